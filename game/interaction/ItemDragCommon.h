// Small pieces the kit's draggables share: where the pointer is in the world,
// a clamped interpolation, the "Indicator" child of a target, the look of a
// grabbed item and the glide that brings it back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/platform/Log.h"

namespace engine {
class Collider2D;
class World;
}  // namespace engine

namespace game::itemdrag {

// The main camera's conversion of a screen point at depth 0 (the screen
// centre's mapping when the scene has no camera).
engine::Vec3 ScreenToWorldPoint(const engine::World& world, engine::Vec2 screen);

using engine::Lerp;

// Shows or hides the target's child "Indicator"; a target without one is logged.
void ShowIndicator(engine::Collider2D& target, bool show);

// Two physics steps' pause, then every step a share of the way to `goal` (a local
// position) until within 0.2 units of it, where it lands exactly. While `canMove`
// says no, the item waits where it is.
engine::Task GlideTo(engine::Component& item, engine::Vec3 goal, std::function<bool()> canMove = {});

// The grab look and its undoing, over the fields the kit's draggables share
// (scaleWhenGrabbed, scaleVector, resizeWhenGrabbed, resizeVector, rotateWenGrabbed,
// rotationVector and the start values).
template <class Item>
void RecordStartLook(Item& item) {
    item.startPos = item.transform().localPosition();
    item.startScale = item.transform().localScale();
    if (const engine::RectTransform* rect = item.rectTransform()) item.startDeltaSize = rect->sizeDelta();
    item.startRot = item.transform().eulerZ();
}

template <class Item>
void PutOnGrabLook(Item& item) {
    if (item.scaleWhenGrabbed) item.transform().SetLocalScale(item.scaleVector);
    if (item.resizeWhenGrabbed)
        if (engine::RectTransform* rect = item.rectTransform()) rect->SetSizeDelta(item.resizeVector);
    if (item.rotateWenGrabbed) item.transform().SetEulerZ(item.rotationVector.z);
}

template <class Item>
void PutBackStartLook(Item& item) {
    if (item.scaleWhenGrabbed) item.transform().SetLocalScale(item.startScale);
    if (item.resizeWhenGrabbed)
        if (engine::RectTransform* rect = item.rectTransform()) rect->SetSizeDelta(item.startDeltaSize);
    if (item.rotateWenGrabbed) item.transform().SetEulerZ(item.startRot);
}

// Back under startParent (a gone parent is logged as `kind`'s) with the start look, ready to glide home.
template <class Item>
void ReturnToStart(Item& item, std::string_view kind) {
    if (engine::GameObject* parent = item.startParent.get()) item.gameObject().SetParent(parent, true);
    else
        engine::Log::Warning(std::string(kind) + " " + item.gameObject().name() +
                             ": its start parent is gone; it glides where it is");
    PutBackStartLook(item);
}

}  // namespace game::itemdrag
