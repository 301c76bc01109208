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

private:
    const std::vector<engine::Ref<engine::GameObject>>& phases_;
    std::string owner_;
};

}  // namespace game
