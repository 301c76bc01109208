/*
 * Moves an item with the pointer between two height limits and counts the targets it completes
 * through trigger contacts. Touching a listed collider makes its condition current, listens to
 * that condition's done event and judges it once or on every physics step. When the event fires,
 * TargetDone counts the target and disconnects; once the count equals targetsToBeDone, ItemDone
 * switches the item off and itemDone follows after a wait. The current condition, its listener and
 * the running evaluation are set up in TargetHit and taken down together in DisconnectFromTarget,
 * so a new way of leaving a target should go through it.
 */
#include "game/interaction/ItemDrag.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "game/interaction/ItemDragCommon.h"
#include "game/interaction/TargetConditionBase.h"

namespace game {

using engine::Log;
using engine::Vec3;

namespace {

// A condition that still exists, even if it is being destroyed this frame: a
// done event may remove its own target before the item has counted it.
TargetConditionBase* Existing(const engine::Ref<TargetConditionBase>& ref) {
    return ref.Expired() ? nullptr : ref.raw();
}

// An object set in the scene wins over the one looked up by path. A found object is stored back
// into `limit`, so the reference itself later tells OnDrag whether the limit exists; the zeros
// returned for a missing one are only a filler.
Vec3 ReadLimit(engine::World& world, engine::Ref<engine::GameObject>& limit, const char* path, const char* missing) {
    if (!limit) {
        if (engine::GameObject* found = world.Find(path)) limit.Reset(found);
    }
    if (!limit) {
        Log::Warning(missing);
        return {0, 0, 0};
    }
    return limit->transform().position();
}

}  // namespace

void ItemDrag::Start() {
    startParent.Reset(gameObject().parent());
    itemdrag::RecordStartLook(*this);
    targetsDone = 0;
    // Both limits are read once, so moving the limit objects later does not move the bounds.
    topLimit = ReadLimit(world(), topLimitTransform, "Canvas/TopLimit", "There is no 'TopLimit' game object on the scene!");
    botLimit = ReadLimit(world(), botLimitTransform, "Canvas/BotLimit", "There is no 'BotLimit' game object on the scene!");
}

// --- pointer -------------------------------------------------------------------

void ItemDrag::OnBeginDrag(engine::PointerEventData& e) {
    if (!isDraggable) return;
    // A new grab takes the item over from a glide still bringing it back.
    for (engine::SequenceHandle glide : glides_) StopSequence(glide);
    // The list can hold more than one glide, because ItemDone and OnEndDrag may each have started
    // one.
    glides_.clear();
    itemdrag::PutOnGrabLook(*this);
    if (engine::GameObject* canvas = world().Find("Canvas")) gameObject().SetParent(canvas, true);
    else Log::Warning("ItemDrag " + gameObject().name() + ": there is no \"Canvas\" to carry the item");
    // Gives rubbing its first point of comparison: movement is measured from where the item was
    // grabbed.
    lastFramePointerPos = Vec3(e.position, 0);
    ShowIndicators(true);
    beginDragEvent.Invoke();
}

void ItemDrag::OnDrag(engine::PointerEventData& e) {
    if (!isDraggable) return;
    tempVector = itemdrag::ScreenToWorldPoint(world(), e.position);
    tempVector.z = kDragDepth;
    // The reference is tested because a missing limit reads as zeros. Without the test an item at
    // y 3 would be pulled down to y 0.
    if (topLimitTransform && tempVector.y > topLimit.y) tempVector.y = topLimit.y;
    if (botLimitTransform && tempVector.y < botLimit.y) tempVector.y = botLimit.y;
    targetMovePosition = tempVector;
    if (lepring) {
        Log::Info("Lerping...");
        // The share depends on the fixed step and not on the frame time: draggingSpeed 15 with a
        // step of 0.02 s gives 15 * 0.02 / 1.5 = 0.2, a fifth of the remaining distance per drag
        // event.
        const float t = draggingSpeed * world().time().fixedDeltaTime / 1.5f;
        transform().SetPosition(itemdrag::Lerp(transform().position(), targetMovePosition, t));
    } else {
        transform().SetPosition(targetMovePosition);
    }
}

void ItemDrag::OnEndDrag(engine::PointerEventData&) {
    // There is no isDraggable test here, unlike in the other two handlers. An item that got done
    // in mid-drag must still leave the canvas, hide its indicators and report the end of the drag.
    if (backToStartPosition) {
        BackToStartPosition();
    } else if (engine::GameObject* parent = startParent.get()) {
        gameObject().SetParent(parent, true);
    } else {
        Log::Warning("ItemDrag " + gameObject().name() + ": its start parent is gone; it stays where it is");
    }
    ShowIndicators(false);
    endDragEvent.Invoke();
}

void ItemDrag::ShowIndicators(bool show) {
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::Collider2D* target = targets[i].get();
        if (!target) {
            Log::Warning("ItemDrag " + gameObject().name() + ": target " + std::to_string(i) + " is missing");
            continue;
        }
        // A target whose collider is disabled is passed over, both when showing and when hiding.
        if (target->enabled()) itemdrag::ShowIndicator(*target, show);
    }
}

// --- targets -------------------------------------------------------------------

void ItemDrag::OnTriggerEnter2D(engine::Collider2D& other) { TargetHit(other); }

void ItemDrag::OnTriggerExit2D(engine::Collider2D& other) {
    // Only leaving the current target counts. If the item went from A to B while touching both, B
    // has replaced A, and the later exit from A is ignored.
    if (CurrentTargetCollider() != &other || !Existing(currentTarget)) return;
    // The effects are stopped only on a condition that is not being destroyed, but the disconnect
    // below is needed in either case to drop the listener.
    if (TargetConditionBase* condition = currentTarget.get()) condition->TargetEffects_Stop();
    DisconnectFromTarget();
}

engine::Collider2D* ItemDrag::CurrentTargetCollider() const {
    if (currentTargetIndex < 0 || currentTargetIndex >= static_cast<int>(targets.size())) return nullptr;
    const engine::Ref<engine::Collider2D>& target = targets[static_cast<size_t>(currentTargetIndex)];
    // Uses raw() so that a collider being destroyed this frame can still be matched by address and
    // have its indicator hidden.
    return target.Expired() ? nullptr : target.raw();
}

bool ItemDrag::TargetHit(engine::Collider2D& other) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].get() != &other) continue;
        // One target at a time: a target reached while another is still current replaces it.
        if (Existing(currentTarget)) DisconnectFromTarget();
        // Set even when the condition turns out to be missing; currentTarget, not the index, tells
        // whether a target is connected.
        currentTargetIndex = static_cast<int>(i);
        TargetConditionBase* condition = other.GetComponent<TargetConditionBase>();
        if (!condition) {
            currentTarget.Reset();
            Log::Error("You are missing a TargetCondition component");
            return false;
        }
        currentTarget.Reset(condition);
        listenedCondition_.Reset(condition);
        // Listening starts before the switch, since TargetCondition may report done at once and a
        // later listener would miss it. The listener holds a reference and not a bare `this`, so
        // an event fired after the item is gone does nothing.
        listenerId_ = condition->event_TargetDone.AddListener([self = engine::Ref<ItemDrag>(this)] {
            if (ItemDrag* item = self.get()) item->TargetDone();
        });
        const engine::Ref<engine::Collider2D> target(&other);
        switch (condition->effectTriggerEnum) {
            case EEffectTriggerEnum::OnTriggerEnter:
                // Judged once per contact, with no sequence. If this reports done, the target is
                // already disconnected when TargetHit returns true.
                condition->TargetCondition();
                break;
            case EEffectTriggerEnum::OnTriggerStay:
                // Evaluation loops only while this flag is true, so it has to be set before the
                // sequence starts.
                onTargetPlace = true;
                StopEvaluation();
                lastCoroutine = StartSequence(Evaluation(target, false));
                break;
            case EEffectTriggerEnum::OnRub:
                Log::Info("OnRub switch");
                onTargetPlace = true;
                StopEvaluation();
                lastCoroutine = StartSequence(Evaluation(target, true));
                break;
            default:
                Log::Info("EffectTriggerEnum type not handeled");
                break;
        }
        return true;
    }
    return false;
}

void ItemDrag::StopEvaluation() {
    // May be reached from inside the evaluation itself, when TargetCondition fires the done event.
    if (lastCoroutine) StopSequence(lastCoroutine);
    lastCoroutine = {};
}

// Judges the touched target every physics step; rubbing, only on steps the pointer moved.
engine::Task ItemDrag::Evaluation(engine::Ref<engine::Collider2D> target, bool rub) {
    // Lets the loop notice that a done event has destroyed the item while TargetCondition was
    // running.
    const engine::Ref<ItemDrag> self(this);
    while (onTargetPlace) {
        // Looked up again on each step, because the target or its condition may disappear between
        // two steps.
        TargetConditionBase* condition = target ? target->GetComponent<TargetConditionBase>() : nullptr;
        if (!condition) {
            // The target went away while touched: there is nothing left to evaluate.
            onTargetPlace = false;
            co_return;
        }
        if (rub) currentPointerPos = Vec3(world().input().mousePosition(), 0);
        // The distance is squared, so the pointer has to move more than about 0.71 units in one
        // step: a move of 1 counts, while 0.6 gives 0.36 and does not.
        if (!rub || glm::distance2(lastFramePointerPos, currentPointerPos) > 0.5f) {
            condition->TargetCondition();
            // Leaves before any member is touched again; the lines below would read an item that
            // no longer exists.
            if (!self) co_return;
        }
        // Updated on small moves too, so slow drift does not add up: two steps of 0.6 count as two
        // small moves and not as one of 1.2.
        if (rub) lastFramePointerPos = currentPointerPos;
        co_await engine::NextPhysicsStep{};
    }
}

void ItemDrag::DisconnectFromTarget() {
    TargetConditionBase* condition = Existing(currentTarget);
    // Makes repeated calls harmless: the second finds no current target and changes nothing.
    if (!condition) return;
    Log::Info("DisconnectFromTarget");
    onTargetPlace = false;
    StopEvaluation();
    // Without the removal, touching the same target again would add a second listener and one done
    // event would count twice. After TargetDone this runs while the event is still being fired.
    if (TargetConditionBase* listened = Existing(listenedCondition_)) listened->event_TargetDone.RemoveListener(listenerId_);
    listenedCondition_.Reset();
    listenerId_ = 0;
    // currentTargetIndex keeps its old value, which is why OnTriggerExit2D checks currentTarget as
    // well as the collider.
    currentTarget.Reset();
}

void ItemDrag::TargetDone() {
    Log::Info("Target done");
    if (engine::Collider2D* target = CurrentTargetCollider()) itemdrag::ShowIndicator(*target, false);
    // Counting comes before the disconnect, which clears currentTarget. A condition with
    // countTarget off is disconnected like the others but leaves the count unchanged.
    if (const TargetConditionBase* condition = Existing(currentTarget); condition && condition->countTarget) ++targetsDone;
    DisconnectFromTarget();
    if (targetsToBeDone == targetsDone) ItemDone();
}

void ItemDrag::DecreseTargetsToBeDone() {
    --targetsToBeDone;
    // Lowering the goal can finish the item with no further contact: with 2 targets done, going
    // from 3 to 2 calls ItemDone right here.
    if (targetsToBeDone == targetsDone) ItemDone();
}

// --- done and return -----------------------------------------------------------

void ItemDrag::ItemDone() {
    Log::Info("Item is done: " + gameObject().name());
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(false);
    // Cleared before the return below, because the glide asks isDraggable whether it may move. It
    // also makes OnDrag ignore a finger that is still down.
    isDraggable = false;
    if (backToStartPosition) BackToStartPosition();
    Log::Info("crtn started");
    StartSequence(ItemDoneSequence());
}

engine::Task ItemDrag::ItemDoneSequence() {
    // The wait runs from ItemDone, so listeners of itemDone find dragging, collider and body
    // already switched off unless something turned them on again meanwhile.
    co_await engine::WaitSeconds{waitBeforeItemDone};
    itemDone.Invoke();
}

void ItemDrag::BackToStartPosition() {
    // The handle of the glide started next is kept in glides_, where the next grab finds and stops
    // it; otherwise glide and finger would both move the item.
    itemdrag::ReturnToStart(*this, "ItemDrag");
    // A done item is not draggable: it waits where it was left until something frees it.
    glides_.push_back(StartSequence(itemdrag::GlideTo(*this, startPos, [this] { return isDraggable; })));
}

// Settings and working values are registered under their exact member names. The glide list, the
// evaluation handle and the listener's bookkeeping are left out.
void ItemDrag::Reflect(engine::TypeBuilder<ItemDrag>& t) {
    t.Name("ItemDrag")
        .Base<engine::Component>()
        .Field("isDraggable", &ItemDrag::isDraggable)
        .Field("targetsToBeDone", &ItemDrag::targetsToBeDone)
        .Field("targets", &ItemDrag::targets)
        .Field("topLimitTransform", &ItemDrag::topLimitTransform)
        .Field("botLimitTransform", &ItemDrag::botLimitTransform)
        .Field("lepring", &ItemDrag::lepring)
        .Field("draggingSpeed", &ItemDrag::draggingSpeed)
        .Field("backToStartPosition", &ItemDrag::backToStartPosition)
        .Field("scaleWhenGrabbed", &ItemDrag::scaleWhenGrabbed)
        .Field("scaleVector", &ItemDrag::scaleVector)
        .Field("resizeWhenGrabbed", &ItemDrag::resizeWhenGrabbed)
        .Field("resizeVector", &ItemDrag::resizeVector)
        .Field("rotateWenGrabbed", &ItemDrag::rotateWenGrabbed)
        .Field("rotationVector", &ItemDrag::rotationVector)
        .Field("waitBeforeItemDone", &ItemDrag::waitBeforeItemDone)
        .Field("itemDone", &ItemDrag::itemDone)
        .Field("beginDragEvent", &ItemDrag::beginDragEvent)
        .Field("endDragEvent", &ItemDrag::endDragEvent)
        .Field("startParent", &ItemDrag::startParent)
        .Field("startPos", &ItemDrag::startPos)
        .Field("startScale", &ItemDrag::startScale)
        .Field("startDeltaSize", &ItemDrag::startDeltaSize)
        .Field("startRot", &ItemDrag::startRot)
        .Field("tempVector", &ItemDrag::tempVector)
        .Field("targetMovePosition", &ItemDrag::targetMovePosition)
        .Field("onTargetPlace", &ItemDrag::onTargetPlace)
        .Field("lastFramePointerPos", &ItemDrag::lastFramePointerPos)
        .Field("currentPointerPos", &ItemDrag::currentPointerPos)
        .Field("topLimit", &ItemDrag::topLimit)
        .Field("botLimit", &ItemDrag::botLimit)
        .Field("currentTarget", &ItemDrag::currentTarget)
        .Field("currentTargetIndex", &ItemDrag::currentTargetIndex)
        .Field("targetsDone", &ItemDrag::targetsDone)
        .Op("TargetDone", &ItemDrag::TargetDone)
        .Op("ItemDone", &ItemDrag::ItemDone)
        .Op("DisconnectFromTarget", &ItemDrag::DisconnectFromTarget)
        .Op("BackToStartPosition", &ItemDrag::BackToStartPosition)
        .Op("DecreseTargetsToBeDone", &ItemDrag::DecreseTargetsToBeDone);
}

}  // namespace game
