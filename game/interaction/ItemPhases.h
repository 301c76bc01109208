// Stations built in phases of kit items (the campfire, the tent): each phase
// object's first child holds that phase's items, and the phase may carry an
// Animator with "PhaseArrive" and "PhaseDepart". Misses are logged as warnings
// under the owner's name and skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// A phased station's own counters (its reflected fields), which the kit moves on.
struct PhaseProgress {
    int& currentPhase;
    int& itemsDoneInCurrentPhase;
    int& itemsInCurrentPhase;
    bool& allPhasesDone;
};

// What moving on from a phase came to.
enum class PhaseStep {
    kNothing,   // all phases were already done
    kLastDone,  // the last phase departed; the station finishes
    kArrived,   // the next phase arrived with its count reset
};

class ItemPhases {
public:
    ItemPhases(const std::vector<engine::Ref<engine::GameObject>>& phases, std::string_view owner)
        : phases_(phases), owner_(owner) {}

    // The phase at `index`, or null with a warning naming `operation`.
    engine::GameObject* Phase(int index, const char* operation) const;
    // How many items the phase holds; 0 when it has no item holder.
    int ItemCount(int index) const;
    // Plays `state` on the phase's Animator, if it has one.
    void Play(int index, const std::string& state) const;
    // Switches every item of the phase on or off through its OtherBasicEffects;
    // `logNames` logs each item's name first.
    void SetItemsEnabled(int index, bool enabled, bool logNames = false) const;

    // Counts one more item done; true when that completes the current phase.
    // Once all phases are done nothing is counted (warned as "<owner>.ItemDoneInPhase").
    bool ItemDone(PhaseProgress p) const;
    // Departs the current phase and brings the next one in, unless it was the last.
    PhaseStep MoveOn(PhaseProgress p) const;

private:
    const std::vector<engine::Ref<engine::GameObject>>& phases_;
    std::string owner_;
};

}  // namespace game
