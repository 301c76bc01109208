/*
 * Carries an item under the pointer and turns what happens to it into event calls. A grab puts on
 * the grab look, moves the item under the "Canvas" object and remembers the pointer data; a
 * release puts it back under its start parent. Touching a listed target makes that target current
 * and starts a repeating stay event until the item leaves it. The two moves first cancel the
 * running drag, then re-parent the item and start a glide, so they work only after a first grab.
 */
#include "game/interaction/ItemDragEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "game/interaction/DragSystemEffects.h"
#include "game/interaction/ItemDragCommon.h"

namespace game {

using engine::Log;
using engine::Vec3;

// startPos is recorded as a local position, so it is meaningful only under the parent stored here.
// Both must come from the same moment, before a grab moves the item to the canvas.
void ItemDragEvents::Start() {
    startParent.Reset(gameObject().parent());
    itemdrag::RecordStartLook(*this);
}

// --- pointer -------------------------------------------------------------------

void ItemDragEvents::OnBeginDrag(engine::PointerEventData& e) {
    if (isDraggable && glide_) {
        // The finger takes over from a glide still under way.
        StopSequence(glide_);
        glide_ = {};
    }
    itemdrag::PutOnGrabLook(*this);
    if (engine::GameObject* canvas = world().Find("Canvas")) gameObject().SetParent(canvas, true);
    else Log::Warning("ItemDragEvents " + gameObject().name() + ": there is no \"Canvas\" to carry the item");
    // Stored before the event fires, so a listener of itemBeginDrag can already ask for one of the
    // moves. It is not cleared on release: CancelGrab accepts an item that was grabbed at some
    // time, not just one held now.
    currentEventData = e;
    itemBeginDrag.Invoke();
}

void ItemDragEvents::OnDrag(engine::PointerEventData& e) {
    if (!isDraggable) return;
    targetPosition = itemdrag::ScreenToWorldPoint(world(), e.position);
    targetPosition.z = kDragDepth;
    tempVector = targetPosition;
    if (lepring) {
        // The share of the way covered per call: a draggingSpeed of 30 with a fixed step of 0.02 s
        // gives 0.4, so an item 1 unit behind is 0.6 behind afterwards. Closer than 0.2 it jumps
        // onto the pointer, which ends the trailing.
        const float t = draggingSpeed * world().time().fixedDeltaTime / 1.5f;
        const Vec3 next = itemdrag::Lerp(transform().position(), targetPosition, t);
        transform().SetPosition(glm::distance(next, targetPosition) < 0.2f ? targetPosition : next);
    } else {
        transform().SetPosition(targetPosition);
    }
    itemDrag.Invoke();
}

void ItemDragEvents::OnEndDrag(engine::PointerEventData&) {
    // A drag this item cancels itself ends without a release.
    if (cancelling_) return;
    if (engine::GameObject* parent = startParent.get()) gameObject().SetParent(parent, true);
    else Log::Warning("ItemDragEvents " + gameObject().name() + ": its start parent is gone; it stays where it is");
    itemEndDrag.Invoke();
}

// --- targets -------------------------------------------------------------------

bool ItemDragEvents::TargetHit(engine::Collider2D& other) {
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].get() != &other) continue;
        currentTargetIndex = static_cast<int>(i);
        return true;
    }
    return false;
}

void ItemDragEvents::SwitchEffects(engine::Collider2D& target, bool on) {
    if (auto* effects = target.GetComponent<DragSystemEffects>()) effects->SetEnabled(on);
    else Log::Warning("ItemDragEvents: target " + target.gameObject().name() + " has no DragSystemEffects");
}

void ItemDragEvents::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!TargetHit(other)) return;
    // A listener may destroy this item, so the reference is checked after the event and before
    // members are touched again.
    const engine::Ref<ItemDragEvents> self(this);
    SwitchEffects(other, true);
    itemTriggerEnter.Invoke();
    if (!self) return;
    // Set before the stay sequence starts, because its loop runs only while this is true.
    onTargetPlace = true;
    if (stay_) StopSequence(stay_);
    stay_ = StartSequence(StaySequence());
}

void ItemDragEvents::OnTriggerExit2D(engine::Collider2D& other) {
    if (currentTargetIndex < 0 || currentTargetIndex >= static_cast<int>(targets.size())) return;
    const engine::Ref<engine::Collider2D>& current = targets[static_cast<size_t>(currentTargetIndex)];
    // Only leaving the current target counts. If the item touches target 0 and then target 1 while
    // still over 0, the index is 1, and the later exit from 0 does not end the stay on 1.
    if (current.Expired() || current.raw() != &other) return;
    // A collider that is no longer alive still ends the stay below; just its effects are left
    // alone.
    if (other.IsAlive()) SwitchEffects(other, false);
    onTargetPlace = false;
    if (stay_) StopSequence(stay_);
    stay_ = {};
    itemTriggerExit.Invoke();
}

// Fires once as soon as it runs and then after each pause. triggerStayFireRate is the pause in
// seconds, not a frequency: 0.2 gives about five events a second.
engine::Task ItemDragEvents::StaySequence() {
    const engine::Ref<ItemDragEvents> self(this);
    while (onTargetPlace) {
        itemTriggerStay.Invoke();
        if (!self) co_return;
        Log::Info("TriggerStay");
        co_await engine::WaitSeconds{triggerStayFireRate};
    }
}

// --- moves ---------------------------------------------------------------------

bool ItemDragEvents::CancelGrab(const char* operation) {
    if (!currentEventData) {
        Log::Warning(std::string("ItemDragEvents ") + gameObject().name() + ": " + operation +
                     " needs the item to have been grabbed");
        return false;
    }
    if (auto* events = world().GetSystem<engine::EventSystem>()) {
        cancelling_ = true;
        events->CancelDrag(&gameObject());
        cancelling_ = false;
    }
    return true;
}

void ItemDragEvents::BackToStartPosition() {
    if (!CancelGrab("BackToStartPosition")) return;
    // Re-parenting comes before the glide because startPos is local to the start parent.
    itemdrag::ReturnToStart(*this, "ItemDragEvents");
    StartGlide(startPos);
}

void ItemDragEvents::GoToTargetPosition() {
    // The index starts at 0, so before a first touch this picks the first entry of the list. The
    // range check covers an empty list, and get() a target that is gone.
    engine::Collider2D* target = currentTargetIndex >= 0 && currentTargetIndex < static_cast<int>(targets.size())
                                     ? targets[static_cast<size_t>(currentTargetIndex)].get()
                                     : nullptr;
    if (!target) {
        Log::Warning("ItemDragEvents " + gameObject().name() + ": GoToTargetPosition has no target " +
                     std::to_string(currentTargetIndex));
        return;
    }
    if (!CancelGrab("GoToTargetPosition")) return;
    gameObject().SetParent(&target->gameObject(), true);
    // The goal is local to the new parent, so zero is the target's own origin.
    StartGlide({0, 0, 0});
}

void ItemDragEvents::StartGlide(Vec3 goal) {
    // One glide at a time: a later one (to another goal, in another parent) replaces it.
    if (glide_) StopSequence(glide_);
    // No canMove is passed, so the glide also runs while isDraggable is false.
    glide_ = StartSequence(itemdrag::GlideTo(*this, goal));
}

void ItemDragEvents::Reflect(engine::TypeBuilder<ItemDragEvents>& t) {
    t.Name("ItemDragEvents")
        .Base<engine::Component>()
        .Field("isDraggable", &ItemDragEvents::isDraggable)
        .Field("targets", &ItemDragEvents::targets)
        .Field("lepring", &ItemDragEvents::lepring)
        .Field("draggingSpeed", &ItemDragEvents::draggingSpeed)
        .Field("scaleWhenGrabbed", &ItemDragEvents::scaleWhenGrabbed)
        .Field("scaleVector", &ItemDragEvents::scaleVector)
        .Field("resizeWhenGrabbed", &ItemDragEvents::resizeWhenGrabbed)
        .Field("resizeVector", &ItemDragEvents::resizeVector)
        .Field("rotateWenGrabbed", &ItemDragEvents::rotateWenGrabbed)
        .Field("rotationVector", &ItemDragEvents::rotationVector)
        .Field("currentTargetIndex", &ItemDragEvents::currentTargetIndex)
        .Field("startParent", &ItemDragEvents::startParent)
        .Field("startPos", &ItemDragEvents::startPos)
        .Field("startScale", &ItemDragEvents::startScale)
        .Field("startDeltaSize", &ItemDragEvents::startDeltaSize)
        .Field("startRot", &ItemDragEvents::startRot)
        .Field("tempVector", &ItemDragEvents::tempVector)
        .Field("targetPosition", &ItemDragEvents::targetPosition)
        .Field("onTargetPlace", &ItemDragEvents::onTargetPlace)
        .Field("itemBeginDrag", &ItemDragEvents::itemBeginDrag)
        .Field("itemEndDrag", &ItemDragEvents::itemEndDrag)
        .Field("itemDrag", &ItemDragEvents::itemDrag)
        .Field("itemTriggerEnter", &ItemDragEvents::itemTriggerEnter)
        .Field("itemTriggerExit", &ItemDragEvents::itemTriggerExit)
        .Field("itemTriggerStay", &ItemDragEvents::itemTriggerStay)
        .Field("triggerStayFireRate", &ItemDragEvents::triggerStayFireRate)
        .Op("SetItemDraggable", &ItemDragEvents::SetItemDraggable)
        .Op("BackToStartPosition", &ItemDragEvents::BackToStartPosition)
        .Op("GoToTargetPosition", &ItemDragEvents::GoToTargetPosition)
        .Op("ScaleWhenGrabbed", &ItemDragEvents::ScaleWhenGrabbed)
        .Op("ResizeWhenGrabbed", &ItemDragEvents::ResizeWhenGrabbed)
        .Op("RotateWhenGrabbed", &ItemDragEvents::RotateWhenGrabbed);
}

}  // namespace game
