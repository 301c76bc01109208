// Following the finger and the glide back to the tray.
#include "game/stations/doctor/ItemDragScript.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/interaction/ItemDragCommon.h"
#include "game/stations/doctor/DoctorLevelManager.h"

namespace game {

using engine::Vec3;

// Moves its object toward the pointer while it is held and eases it back to a remembered place
// once it is let go. The pointer events only set flags and scale; Update does the moving, and the
// flags decide between following, gliding and standing still. ItemDragAwake records the start
// position and scale that the glide returns to, so Start calls it unless another object already
// has.
void ItemDragScript::Start() {
    if (engine::GameObject* limit = world().Find("Canvas/TopLimit")) {
        topLimit = limit->transform().position();
        hasTopLimit_ = true;
    } else {
        engine::Log::Warning(gameObject().Path() + ": there is no \"Canvas/TopLimit\"");
    }
    if (!awake_) ItemDragAwake();
}

// Calling it again takes the current local position and scale as the new start, and drops a hold
// or glide under way.
void ItemDragScript::ItemDragAwake() {
    awake_ = true;
    isHoldingItem = false;
    startPosition = transform().localPosition();
    returningToStartPosition = false;
    originalScale = transform().localScale();
}

bool ItemDragScript::StillUseful() const {
    if (auto* treatment = GetComponent<DoctorTreatment>()) return !treatment->CheckIfAllItemsAreFinished();
    // The puzzles' potions and bone pieces carry no treatment of their own.
    return gameObject().GetComponentByTypeName("PotionScript") || gameObject().GetComponentByTypeName("BonePartScript");
}

void ItemDragScript::OnPointerDown(engine::PointerEventData&) {
    // A refused press leaves the flags alone, so a glide already under way carries on.
    if (!StillUseful()) return;
    isHoldingItem = true;
    returningToStartPosition = false;
    if (scaleWhenGrabbed) transform().SetLocalScale(scaleVector);
}

void ItemDragScript::Release() {
    isHoldingItem = false;
    if (scaleWhenGrabbed) transform().SetLocalScale(originalScale);
    returningToStartPosition = true;
}

void ItemDragScript::OnPointerUp(engine::PointerEventData&) { Release(); }

void ItemDragScript::OnApplicationPause(bool) {
    if (isActiveAndEnabled()) Release();
}

void ItemDragScript::Update() {
    const float dt = world().time().deltaTime();
    engine::Transform& t = transform();
    if (isHoldingItem && !world().input().GetMouseButton(0)) {
        // The finger lifted while the level had this item switched off: it lets go now.
        Release();
    }
    if (isHoldingItem) {
        const engine::Vec2 pointer = world().input().mousePosition();
        Vec3 target = itemdrag::ScreenToWorldPoint(world(), pointer + engine::Vec2{offsetVector.x, offsetVector.y});
        target.z = 100;
        // Covers a share of the remaining way: at speed 10 and a frame of 0.02 s that is 0.2, so
        // the item trails the pointer.
        Vec3 p = itemdrag::Lerp(t.position(), target, draggingSpeed * dt);
        if (hasTopLimit_ && p.y >= topLimit.y) p.y = topLimit.y;
        t.SetPosition(p);
        return;
    }
    // With returnToStartPosition off, the item stays where it was dropped.
    if (!returnToStartPosition || !returningToStartPosition) return;
    // The goal is in local space, unlike the drag above, and its z is 10 whatever startPosition
    // holds.
    const Vec3 goal{startPosition.x, startPosition.y, 10};
    Vec3 p = itemdrag::Lerp(t.localPosition(), goal, draggingSpeed * dt / 1.5f);
    // Easing closes only part of the gap each frame, so the last 0.2 is jumped to end the glide.
    if (glm::distance(p, goal) < 0.2f) {
        p = goal;
        returningToStartPosition = false;
        t.SetLocalScale(originalScale);
        if (auto* treatment = GetComponent<DoctorTreatment>(); treatment && treatment->SwapsItemGraphics())
            treatment->ShowActiveGraphics(false);
    }
    t.SetLocalPosition(p);
}

void ItemDragScript::Reflect(engine::TypeBuilder<ItemDragScript>& t) {
    using D = ItemDragScript;
    t.Name("ItemDragScript").Base<Component>()
        .Field("draggingSpeed", &D::draggingSpeed)
        .Field("isHoldingItem", &D::isHoldingItem)
        .Field("startPosition", &D::startPosition)
        .Field("offsetVector", &D::offsetVector)
        .Field("scaleWhenGrabbed", &D::scaleWhenGrabbed)
        .Field("scaleVector", &D::scaleVector)
        .Field("originalScale", &D::originalScale)
        .Field("returnToStartPosition", &D::returnToStartPosition)
        .Field("returningToStartPosition", &D::returningToStartPosition)
        .Field("topLimit", &D::topLimit);
}

}  // namespace game
