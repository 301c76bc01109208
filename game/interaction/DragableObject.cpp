// Following the finger, letting go, and marking targets done.
#include "game/interaction/DragableObject.h"

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "game/interaction/ItemDragCommon.h"

namespace game {

using engine::Log;
using engine::Vec3;

// Bounds are checked here so that callers can pass an index one past the current target. Null also
// stands for a listed target that no longer exists.
engine::Collider2D* DragableObject::TargetAt(int index) const {
    if (index < 0 || index >= static_cast<int>(targets.size())) return nullptr;
    return targets[static_cast<size_t>(index)].get();
}

void DragableObject::Start() {
    // The parent is remembered because a grab moves the item under the canvas; DropItem puts it
    // back under this one.
    parent.Reset(gameObject().parent());
    itemdrag::RecordStartLook(*this);
    // One flag per target, in the same order as targets. The list is sized only here, so targets
    // added later would have no flag to set.
    targetDone.assign(targets.size(), false);
    itemAnimator.Reset(GetComponent<engine::Animator>());
    // In progressive mode only target 0 starts enabled. TargetDone switches on the next one as
    // each is done.
    if (progressiveTargets)
        for (size_t i = 1; i < targets.size(); ++i)
            if (engine::Collider2D* target = targets[i].get()) target->SetEnabled(false);
    if (engine::GameObject* limit = world().Find("Canvas/TopLimit")) {
        topLimit = limit->transform().position();
        hasTopLimit_ = true;
    } else {
        Log::Error(gameObject().Path() + ": there is no \"Canvas/TopLimit\"; the item is dragged without a ceiling");
    }
}

void DragableObject::OnBeginDrag(engine::PointerEventData&) {
    if (!isDragable) return;
    dragging_ = true;
    engine::Transform& t = transform();
    // Measured before the grab look and the new parent are applied, so it describes the item at
    // rest. With the item at (5, 2) and dragPoint at (5, 1) the offset is (0, 1), which keeps
    // dragPoint under the finger. Without a dragPoint the offsetVector set in the scene stays in
    // use.
    if (offset && dragPoint) offsetVector = t.position() - dragPoint->transform().position();
    itemdrag::PutOnGrabLook(*this);
    // Under the canvas itself the item draws above the siblings it lay among.
    if (engine::GameObject* canvas = world().Find("Canvas")) gameObject().SetParent(canvas, true);
    else Log::Warning(gameObject().Path() + ": there is no \"Canvas\" to lift the item onto");
    // Called last, so a subclass finds the item already in its grab look.
    BeginDragMethod();
}

void DragableObject::OnDrag(engine::PointerEventData& data) {
    if (!isDragable) return;
    tempVector = itemdrag::ScreenToWorldPoint(world(), data.position);
    if (offset) tempVector += offsetVector;
    // The depth is fixed after the offset is added, so the z of offsetVector has no effect.
    tempVector.z = 90;
    // The ceiling limits the item's own position, offset included, and not the finger's. Without
    // hasTopLimit_ the zero default of topLimit would act as a ceiling at y 0.
    if (hasTopLimit_ && tempVector.y > topLimit.y) tempVector.y = topLimit.y;
    targetPosition = tempVector;
    engine::Transform& t = transform();
    if (lepring) {
        // Each drag event covers a share of the distance left: with draggingSpeed 15 and a frame
        // of 0.02 s that is 15 * 0.02 / 1.5 = 0.2, a fifth. The share shrinks the gap without
        // closing it, hence the snap below 0.2 units.
        t.SetPosition(itemdrag::Lerp(t.position(), targetPosition, draggingSpeed * world().time().deltaTime() / 1.5f));
        if (glm::distance(t.position(), targetPosition) < 0.2f) t.SetPosition(targetPosition);
    } else {
        t.SetPosition(targetPosition);
    }
    DragMethod();
}

void DragableObject::OnEndDrag(engine::PointerEventData&) {
    dragging_ = false;
    DropItem();
}

void DragableObject::OnApplicationPause(bool paused) {
    if (!paused) return;
    if (dragging_) {
        // A finger still down after the pause must not pick the item up again.
        // Ending the drag delivers the release, which drops the item.
        if (auto* events = world().GetSystem<engine::EventSystem>()) events->CancelDrag(&gameObject());
        // OnEndDrag clears dragging_ and drops the item itself. If the flag is still set, no
        // release arrived, and the drop has to be made here.
        if (!dragging_) return;
        dragging_ = false;
    }
    DropItem();
}

bool DragableObject::TargetHit(const engine::Collider2D* collider) {
    // The slot of a target that is gone reads as null too, so a null collider would match it and
    // change the current index.
    if (!collider) return false;
    for (size_t i = 0; i < targets.size(); ++i)
        if (targets[i].get() == collider) {
            currentTargetIndex = static_cast<int>(i);
            return true;
        }
    return false;
}

void DragableObject::TargetDone() {
    Log::Info("Target Done");
    // Guards the write below. An item with an empty target list ends here, since index 0 is
    // already out of range.
    if (currentTargetIndex < 0 || currentTargetIndex >= static_cast<int>(targetDone.size())) {
        Log::Warning(gameObject().Path() + ": TargetDone with no target " + std::to_string(currentTargetIndex));
        return;
    }
    targetDone[static_cast<size_t>(currentTargetIndex)] = true;
    // With three targets, finishing index 0 turns collider 0 off and collider 1 on. After the last
    // index there is no next one, and its collider stays enabled.
    if (progressiveTargets && currentTargetIndex + 1 < static_cast<int>(targets.size())) {
        if (engine::Collider2D* current = CurrentTarget()) current->SetEnabled(false);
        if (engine::Collider2D* next = TargetAt(currentTargetIndex + 1)) next->SetEnabled(true);
    }
    // The item finishes only when every flag is set, whatever order the targets were done in.
    for (bool done : targetDone)
        if (!done) return;
    FinishItem();
}

void DragableObject::FinishItem() {
    Log::Info("Finish item");
    // Must come before isDragable is cleared, because DropItem does nothing for an item that is
    // not dragable. For the same reason the end-drag that follows a finish in mid-drag does not
    // drop the item twice.
    DropItem();
    isDragable = false;
    if (check) check->SetActive(true);
}

void DragableObject::DropItem() {
    if (!isDragable) return;
    engine::Transform& t = transform();
    // The old parent comes back first, as startPos is applied below as a local position and would
    // mean another place under the canvas.
    if (engine::GameObject* home = parent.get()) gameObject().SetParent(home, true);
    else Log::Warning(gameObject().Path() + ": the item's parent is gone; it stays where it is");
    if (backToStartPosition) {
        itemdrag::PutBackStartLook(*this);
        if (lepring) {
            // A glide left from an earlier drop is ended first, so that two sequences never move
            // the item at once.
            StopGlide();
            glide_ = StartSequence(LerpToTargetPos(startPos));
        } else {
            t.SetLocalPosition(startPos);
        }
    }
    // Runs on each accepted drop, also when the item stays where it was let go. With lepring on,
    // the glide has only been started at this point.
    EndDragMethod();
}

// The handle is cleared as well, so a second call finds nothing to stop.
void DragableObject::StopGlide() {
    if (glide_) StopSequence(glide_);
    glide_ = {};
}

engine::Task DragableObject::LerpToTargetPos(Vec3 localTargetPos) {
    co_await engine::EndOfFrame{};
    co_await engine::EndOfFrame{};
    for (;;) {
        engine::Transform& t = transform();
        // The factor is 20 times the frame time: at 1/60 s a third of the remaining way. From 10
        // units off, the distance goes 6.7, 4.4, 3.0 and so on, and falls below 0.2 at the tenth
        // step.
        t.SetLocalPosition(itemdrag::Lerp(t.localPosition(), localTargetPos, world().time().deltaTime() * 30 / 1.5f));
        if (glm::distance(t.localPosition(), localTargetPos) < 0.2f) {
            t.SetLocalPosition(localTargetPos);
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
}

// The working values are registered along with the scene settings, but glide_, hasTopLimit_ and
// dragging_ are not. The strings repeat the member names exactly, odd spellings included.
void DragableObject::Reflect(engine::TypeBuilder<DragableObject>& t) {
    t.Name("DragableObject")
        .Base<engine::Component>()
        .Field("isDragable", &DragableObject::isDragable)
        .Field("backToStartPosition", &DragableObject::backToStartPosition)
        .Field("lepring", &DragableObject::lepring)
        .Field("draggingSpeed", &DragableObject::draggingSpeed)
        .Field("progressiveTargets", &DragableObject::progressiveTargets)
        .Field("targets", &DragableObject::targets)
        .Field("offset", &DragableObject::offset)
        .Field("offsetVector", &DragableObject::offsetVector)
        .Field("dragPoint", &DragableObject::dragPoint)
        .Field("scaleWhenGrabbed", &DragableObject::scaleWhenGrabbed)
        .Field("scaleVector", &DragableObject::scaleVector)
        .Field("resizeWhenGrabbed", &DragableObject::resizeWhenGrabbed)
        .Field("resizeVector", &DragableObject::resizeVector)
        .Field("rotateWenGrabbed", &DragableObject::rotateWenGrabbed)
        .Field("rotationVector", &DragableObject::rotationVector)
        .Field("check", &DragableObject::check)
        .Field("itemAnimator", &DragableObject::itemAnimator)
        .Field("currentTargetIndex", &DragableObject::currentTargetIndex)
        .Field("parent", &DragableObject::parent)
        .Field("startPos", &DragableObject::startPos)
        .Field("startScale", &DragableObject::startScale)
        .Field("startDeltaSize", &DragableObject::startDeltaSize)
        .Field("startRot", &DragableObject::startRot)
        .Field("targetDone", &DragableObject::targetDone)
        .Field("tempVector", &DragableObject::tempVector)
        .Field("targetPosition", &DragableObject::targetPosition)
        .Field("topLimit", &DragableObject::topLimit)
        .Op("TargetDone", &DragableObject::TargetDone)
        .Op("FinishItem", &DragableObject::FinishItem)
        .Op("DropItem", &DragableObject::DropItem);
}

}  // namespace game
