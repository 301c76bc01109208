/*
 * Moves a station through its phases while the station itself keeps the counters. The station
 * reports a finished item through ItemDone and, when that returns true, can call MoveOn, which
 * plays the departure, resets the counts and plays the next arrival. The phase list is held by
 * reference, so it must outlive this object, and changes to it are seen at once.
 */
#include "game/interaction/ItemPhases.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/interaction/OtherBasicEffects.h"

namespace game {

using engine::Log;

// An index out of range and an empty entry are treated alike: a warning and null, which the
// callers here take as nothing to do.
engine::GameObject* ItemPhases::Phase(int index, const char* operation) const {
    engine::GameObject* phase =
        index >= 0 && index < static_cast<int>(phases_.size()) ? phases_[static_cast<size_t>(index)].get() : nullptr;
    if (!phase)
        Log::Warning(owner_ + "." + operation + ": there is no phase " + std::to_string(index) + " among " +
                     std::to_string(phases_.size()));
    return phase;
}

int ItemPhases::ItemCount(int index) const {
    engine::GameObject* phase = Phase(index, "ItemCount");
    if (!phase) return 0;
    if (phase->childCount() == 0) {
        Log::Warning(owner_ + ": phase " + phase->Path() + " has no item holder");
        return 0;
    }
    return static_cast<int>(phase->children().front()->childCount());
}

void ItemPhases::Play(int index, const std::string& state) const {
    engine::GameObject* phase = Phase(index, state.c_str());
    if (!phase) return;
    if (auto* anim = phase->GetComponent<engine::Animator>()) anim->Play(state);
}

void ItemPhases::SetItemsEnabled(int index, bool enabled, bool logNames) const {
    engine::GameObject* phase = Phase(index, "SetPhaseEnabled");
    if (!phase) return;
    if (phase->childCount() == 0) {
        Log::Warning(owner_ + ".SetPhaseEnabled: phase " + phase->Path() + " has no item holder");
        return;
    }
    // Switching an item can re-parent or destroy objects: walk a snapshot.
    std::vector<engine::GameObject*> items;
    for (const auto& child : phase->children().front()->children()) items.push_back(child.get());
    for (engine::GameObject* item : items) {
        if (logNames) Log::Info(item->name());
        auto* effects = item->GetComponent<OtherBasicEffects>();
        if (!effects) {
            Log::Warning(owner_ + ".SetPhaseEnabled: " + item->Path() + " has no OtherBasicEffects");
            continue;
        }
        effects->Effect_EnableDragableItem(enabled);
    }
}

// The struct is passed by value but its members are references, so the increment reaches the
// station's own counter. With 3 items the third call returns true; a phase with 0 items is
// complete on the first call.
bool ItemPhases::ItemDone(PhaseProgress p) const {
    // After the last phase nothing is left to count: what it earns is earned once.
    if (p.allPhasesDone) {
        Log::Warning(owner_ + ".ItemDoneInPhase: all phases are already done");
        return false;
    }
    ++p.itemsDoneInCurrentPhase;
    return p.itemsDoneInCurrentPhase >= p.itemsInCurrentPhase;
}

// allPhasesDone is only read here. After kLastDone the station has to set it, or another call
// would play the last departure again.
PhaseStep ItemPhases::MoveOn(PhaseProgress p) const {
    if (p.allPhasesDone) return PhaseStep::kNothing;
    Play(p.currentPhase, "PhaseDepart");
    // The size is cast to int before 1 is taken off, so an empty list gives -1 and ends as
    // kLastDone instead of wrapping round.
    if (p.currentPhase >= static_cast<int>(phases_.size()) - 1) return PhaseStep::kLastDone;
    ++p.currentPhase;
    p.itemsDoneInCurrentPhase = 0;
    p.itemsInCurrentPhase = ItemCount(p.currentPhase);
    Play(p.currentPhase, "PhaseArrive");
    return PhaseStep::kArrived;
}

}  // namespace game
