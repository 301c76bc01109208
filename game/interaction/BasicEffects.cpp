/*
 * Provides three independent components that turn simple calls and physics contacts into effects.
 * One steps an integer on an Animator, one passes 2D trigger callbacks on as events, and one walks
 * through a list of objects and raises an event at its end. They share no state and don't call
 * each other; what ties them to a scene is the fields, events and operations named in their
 * Reflect functions. Problems such as a missing component or item are logged, and the effect
 * concerned is skipped.
 */
#include "game/interaction/BasicEffects.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"

namespace game {

using engine::Log;

// --- AnimatorStateManager -------------------------------------------------------

void BasicEffects_AnimatorStateManager::Start() {
    // An animator that is already set wins, so the component can drive one on another object.
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    if (!anim) Log::Error("There is no Animator set or attached to the object " + gameObject().name());
}

// Reads the animator's own "Counter" and writes it back changed, so no copy is kept here that
// could drift from it. There are no limits: a decrease at 0 gives -1.
void BasicEffects_AnimatorStateManager::StepCounter(int by) {
    engine::Animator* animator = anim.get();
    if (!animator) {
        Log::Warning("BasicEffects_AnimatorStateManager on " + gameObject().name() + " has no Animator");
        return;
    }
    animator->SetInteger("Counter", animator->GetInteger("Counter") + by);
}

void BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter() { StepCounter(1); }

void BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter() { StepCounter(-1); }

void BasicEffects_AnimatorStateManager::Reflect(engine::TypeBuilder<BasicEffects_AnimatorStateManager>& t) {
    t.Name("BasicEffects_AnimatorStateManager")
        .Base<engine::Component>()
        .Field("anim", &BasicEffects_AnimatorStateManager::anim)
        .Op("Effect_IncreaseStateCounter", &BasicEffects_AnimatorStateManager::Effect_IncreaseStateCounter)
        .Op("Effect_DecreaseStateCounter", &BasicEffects_AnimatorStateManager::Effect_DecreaseStateCounter);
}

// --- ExposeTriggerEvents --------------------------------------------------------

void BasicEffects_ExposeTriggerEvents::Start() {
    // Only reports the problem; the component stays in place.
    if (!GetComponent<engine::Collider2D>())
        Log::Error("There is no Collider2D attached to the object " + gameObject().name());
}

void BasicEffects_ExposeTriggerEvents::OnTriggerEnter2D(engine::Collider2D& other) {
    // Stored before the event is raised, so a listener that calls Effect_DestroyOther already
    // finds the collider.
    otherCollider.Reset(&other);
    triggerEnter.Invoke();
}

// Leaves otherCollider as the last enter or exit set it.
void BasicEffects_ExposeTriggerEvents::OnTriggerStay2D(engine::Collider2D&) { triggerStay.Invoke(); }

void BasicEffects_ExposeTriggerEvents::OnTriggerExit2D(engine::Collider2D&) {
    // Emptied before the event, so listeners of triggerExit find no collider here.
    otherCollider.Reset();
    triggerExit.Invoke();
}

void BasicEffects_ExposeTriggerEvents::Effect_DestroyOther() {
    // Destroys the whole object that carries the collider, and does nothing when none is held.
    if (engine::Collider2D* other = otherCollider.get()) world().Destroy(&other->gameObject());
}

void BasicEffects_ExposeTriggerEvents::Reflect(engine::TypeBuilder<BasicEffects_ExposeTriggerEvents>& t) {
    t.Name("BasicEffects_ExposeTriggerEvents")
        .Base<engine::Component>()
        .Field("triggerEnter", &BasicEffects_ExposeTriggerEvents::triggerEnter)
        .Field("triggerStay", &BasicEffects_ExposeTriggerEvents::triggerStay)
        .Field("triggerExit", &BasicEffects_ExposeTriggerEvents::triggerExit)
        .Field("otherCollider", &BasicEffects_ExposeTriggerEvents::otherCollider)
        .Op("Effect_DestroyOther", &BasicEffects_ExposeTriggerEvents::Effect_DestroyOther);
}

// --- ItemGroupManager -----------------------------------------------------------

void BasicEffects_ItemGroupManager::Start() { counter = 0; }

// Returns null both for a counter outside the list and for an entry whose object is gone; the
// warning tells the two apart and names the calling operation.
engine::GameObject* BasicEffects_ItemGroupManager::ItemAtCounter(const char* operation) const {
    const bool inList = counter >= 0 && counter < static_cast<int>(items.size());
    engine::GameObject* item = inList ? items[static_cast<size_t>(counter)].get() : nullptr;
    if (!item)
        Log::Warning(std::string("BasicEffects_ItemGroupManager.") + operation + ": no item " + std::to_string(counter) +
                     (inList ? " (it is gone)" : " in a list of " + std::to_string(items.size())));
    return item;
}

void BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward(bool destroyPrevious) {
    // Must run before the counter moves on, while it still points at the previous item.
    if (destroyPrevious)
        if (engine::GameObject* previous = ItemAtCounter("Effect_ActivateOneByOneForward")) world().Destroy(previous);
    // The counter moves first, so the first call activates item 1; item 0 is never activated here.
    // With 3 items, two calls show items 1 and 2 and the third finishes the group.
    ++counter;
    const int count = static_cast<int>(items.size());
    Log::Info("Counter: " + std::to_string(counter) + " List count: " + std::to_string(count));
    if (counter < count) {
        if (engine::GameObject* next = ItemAtCounter("Effect_ActivateOneByOneForward")) next->SetActive(true);
    } else {
        // Reached for any counter at or past the end, so each further call raises the event again
        // until the counter is set back.
        finishedGroupOfItems.Invoke();
        Log::Info("Group of items finished");
    }
}

void BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward(bool destroyPrevious) {
    // Works on the current item before moving on, so unlike the activating walk it starts with
    // item 0.
    if (engine::GameObject* current = ItemAtCounter("Effect_DeactivateOneByOneForward")) {
        current->SetActive(false);
        if (destroyPrevious) world().Destroy(current);
    }
    // Moves on even if the item was missing, so one lost object doesn't block the rest.
    ++counter;
    // The exact match raises the event once as the counter reaches the end: with 3 items on the
    // third call, not on a fourth.
    if (counter == static_cast<int>(items.size())) finishedGroupOfItems.Invoke();
}

void BasicEffects_ItemGroupManager::Reflect(engine::TypeBuilder<BasicEffects_ItemGroupManager>& t) {
    // The counter is listed along with both walks because they share it, so mixing them continues
    // from the same position.
    t.Name("BasicEffects_ItemGroupManager")
        .Base<engine::Component>()
        .Field("items", &BasicEffects_ItemGroupManager::items)
        .Field("finishedGroupOfItems", &BasicEffects_ItemGroupManager::finishedGroupOfItems)
        .Field("counter", &BasicEffects_ItemGroupManager::counter)
        .Op("SetCounterToZero", &BasicEffects_ItemGroupManager::SetCounterToZero)
        .Op("SetCounterToMax", &BasicEffects_ItemGroupManager::SetCounterToMax)
        .Op("Effect_ActivateOneByOneForward", &BasicEffects_ItemGroupManager::Effect_ActivateOneByOneForward)
        .Op("Effect_DeactivateOneByOneForward", &BasicEffects_ItemGroupManager::Effect_DeactivateOneByOneForward);
}

}  // namespace game
