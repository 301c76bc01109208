// Shows the drag hint once a game has sat untouched; a moved piece ends it.
#include "game/stations/doctor/DoctorIdleHint.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/interaction/TutorialController.h"
#include "game/stations/doctor/MagicPotionManager.h"

namespace game {

// Counts the time since the component was enabled and, if no watched piece has moved by then, has
// the tutorial drag its hand along one item-target pair. OnEnable resets the state, the first
// Update records where the pieces lie, and later frames compare against that record. A move ends
// the hint until the component is enabled again, while a missing pair or potion only postpones it,
// because Update asks again on the next frame.
void DoctorIdleHint::OnEnable() {
    idle_ = 0;
    shown_ = acted_ = false;
    starts_.clear();
}

// Also called by Update when a piece moves, so it acts only while the hint is up and clears shown_
// first; a second call does nothing.
void DoctorIdleHint::OnDisable() {
    if (!shown_) return;
    shown_ = false;
    if (TutorialController* t = tutorial.get()) t->StopTutorial();
}

// The distance must exceed movedDistance: with 12, a shift of (6, 8) is 10 and does not count,
// while (9, 9) is about 12.7 and does. Empty references are skipped.
bool DoctorIdleHint::AnyMoved() const {
    for (size_t i = 0; i < watched.size() && i < starts_.size(); ++i)
        if (engine::GameObject* w = watched[i].get(); w && glm::distance(w->transform().localPosition(), starts_[i]) > movedDistance)
            return true;
    return false;
}

// With three marks of which only the first is active, the answer is 1. A missing mark counts as
// not done.
int DoctorIdleHint::PairToShow() const {
    if (doneMarks.empty()) return hintIndex;
    for (size_t i = 0; i < doneMarks.size(); ++i)
        if (engine::GameObject* m = doneMarks[i].get(); !m || !m->activeSelf()) return static_cast<int>(i);
    return -1;
}

void DoctorIdleHint::Update() {
    if (acted_) return;
    // Where the pieces lie at the first frame of this opening.
    if (starts_.size() != watched.size()) {
        starts_.clear();
        // An empty reference still gets an entry, which keeps starts_ in step with watched by
        // index.
        for (auto& w : watched) starts_.push_back(w ? w->transform().localPosition() : engine::Vec3{0, 0, 0});
    }
    if (AnyMoved()) {
        acted_ = true;
        OnDisable();
        return;
    }
    if (shown_) return;
    idle_ += world().time().deltaTime();
    if (idle_ < idleSeconds) return;
    TutorialController* t = tutorial.get();
    if (!t) {
        engine::Log::Warning(gameObject().Path() + ": the idle hint has no tutorial to show");
        acted_ = true;
        return;
    }
    const int pair = PairToShow();
    if (pair < 0) return;
    if (MagicPotionManager* potions = potionGame.get()) {
        engine::GameObject* next = potions->NextMissionPotion();
        if (!next) return;  // not dealt yet, or every mission done
        if (pair < static_cast<int>(t->itemTargetPair.size())) t->itemTargetPair[static_cast<size_t>(pair)].item.Reset(next);
    }
    // An earlier stop leaves the hand's animator off; this showing animates it again.
    if (engine::Animator* a = t->anim.get()) a->SetEnabled(true);
    t->DragItemToTarget(pair, 0);
    shown_ = true;
}

void DoctorIdleHint::Reflect(engine::TypeBuilder<DoctorIdleHint>& t) {
    t.Name("DoctorIdleHint")
        .Base<engine::Component>()
        .Field("tutorial", &DoctorIdleHint::tutorial)
        .Field("hintIndex", &DoctorIdleHint::hintIndex)
        .Field("doneMarks", &DoctorIdleHint::doneMarks)
        .Field("watched", &DoctorIdleHint::watched)
        .Field("idleSeconds", &DoctorIdleHint::idleSeconds)
        .Field("movedDistance", &DoctorIdleHint::movedDistance)
        .Field("potionGame", &DoctorIdleHint::potionGame);
}

}  // namespace game
