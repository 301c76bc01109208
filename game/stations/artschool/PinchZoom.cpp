/*
 * Zooms and pans one holder object by pinch, mouse wheel or one-finger drag, and tells the
 * painting engine when a press is meant to draw. Pointer presses record the grab offset and, for a
 * second finger, the geometry of the pinch; Update then works from these while exactly two touches
 * last. Each change of position goes through PlaceClamped, which needs clamper computed for the
 * current scale beforehand.
 */
#include "game/stations/artschool/PinchZoom.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/stations/artschool/SubMenusController.h"

namespace game {

using daubwork::DrawMode;
using engine::Vec2;
using engine::Vec3;

namespace {
// The furthest a pointer may end from where it was pressed for a flood-fill press to count as a
// tap and not a pan.
constexpr float kTapDistance = 10.0f;

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

engine::Transform* PinchZoom::Holder() const { return objectToScale ? &objectToScale->transform() : nullptr; }

// The unscaled width. Without a rectangle it is 0, which also makes the pan limit 0.
float PinchZoom::Width() const {
    const engine::RectTransform* rect = objectToScale ? objectToScale->rectTransform() : nullptr;
    return rect ? rect->sizeDelta().x : 0.0f;
}

float PinchZoom::ScaleX() const {
    engine::Transform* h = Holder();
    return h ? h->localScale().x : 1.0f;
}

// Keeps the scale from 1 up to scaleMax; a NaN or infinite value falls back to 1.
void PinchZoom::SetScale(float s) {
    engine::Transform* h = Holder();
    if (!h) return;
    if (!std::isfinite(s) || s < 1) s = 1;
    if (s > scaleMax) s = scaleMax;
    h->SetLocalScale({s, s, 1});
}

// A non-finite target or limit leaves the holder where it is. A negative limit counts as 0, since
// std::clamp needs its lower bound not to exceed the upper.
void PinchZoom::PlaceClamped(Vec3 p) {
    engine::Transform* h = Holder();
    if (!h || !Finite(p) || !std::isfinite(clamper)) return;
    const float c = std::max(clamper, 0.0f);
    h->SetLocalPosition({std::clamp(p.x, -c, c), std::clamp(p.y, -c, c), 0});
}

void PinchZoom::OnPointerDown(engine::PointerEventData& e) {
    oneFingerZoom = true;
    pointerDownPos = e.position;
    engine::Transform* h = Holder();
    if (e.pointerId <= 0) {
        touchInside = true;
        // Adding a later pointer position to this offset gives the holder's new place. With the
        // holder at (20, 0) and a press at (100, 50) it is (-80, -50), so a drag to (130, 50) asks
        // for (50, 0).
        if (h) offsetVector = h->localPosition() - Vec3(e.pressPosition.x, e.pressPosition.y, 0);
        if (!SubMenusController::StickerMode && Engine()) Engine()->drawEnabled = true;
    } else if (e.pointerId == 1) {
        const engine::Input& in = world().input();
        // The event's own position stands in when the second touch is not in the input list yet.
        const Vec2 a = in.GetTouch(0).position, b = in.touchCount() > 1 ? in.GetTouch(1).position : e.position;
        midX = (a.x + b.x) * 0.5f;
        midY = (a.y + b.y) * 0.5f;
        if (h) {
            offsetVector = h->localPosition() - Vec3(midX, midY, 0);
            const Vec2 screen = engine::WorldToScreen(world(), Vec2(h->position()));
            preNorm = Vec3(screen.x, screen.y, 0) - Vec3(midX, midY, 0);
            preNorm.z = 0;
            const float len = glm::length(preNorm);
            // A pinch centred on the holder has no direction to keep.
            norm = len > 1e-6f ? preNorm / len : Vec3(0, 0, 0);
            const float size = Width() * ScaleX();
            // The distance from pinch centre to holder as a fraction of the displayed width, so
            // that Update can rescale it after a zoom.
            magnitudeFactor = size > 1e-6f && std::isfinite(size) ? len / size : 0.0f;
        }
        inputUpdated = true;
    }
    CancelInvoke("DrawIsIntended");
    if (Engine()) {
        // A fill happens on release, so it can be armed at once. A brush waits briefly, which lets
        // a second finger cancel the stroke in Update before it starts.
        if (Engine()->drawMode == DrawMode::FloodFill) Engine()->drawIntended = true;
        else Invoke("DrawIsIntended", 0.05f);
    }
}

void PinchZoom::OnBeginDrag(engine::PointerEventData& e) {
    CancelInvoke("DrawIsIntended");
    // A drag arms the brush without waiting out the delay; in flood-fill mode a drag pans instead.
    if (Engine() && Engine()->drawMode != DrawMode::FloodFill && e.pointerId == 0) Engine()->drawIntended = true;
}

void PinchZoom::OnDrag(engine::PointerEventData& e) {
    if (!oneFingerZoom || world().input().touchCount() != 1 || !Engine() || Engine()->drawMode != DrawMode::FloodFill)
        return;
    // Half of the width gained by zooming: 1000 wide at scale 1.5 may move 250 either way, and at
    // scale 1 not at all.
    clamper = Width() * 0.5f * (ScaleX() - 1);
    preClampedPosition = Vec3(e.position.x, e.position.y, 0) + offsetVector;
    PlaceClamped(preClampedPosition);
}

void PinchZoom::OnPointerUp(engine::PointerEventData& e) {
    pointerUpPos = e.position;
    CancelInvoke("DrawIsIntended");
    if (daubwork::Daubwork* eng = Engine(); eng && eng->drawMode == DrawMode::FloodFill) {
        // Must run before the two flags are cleared below.
        if (glm::distance(pointerDownPos, pointerUpPos) <= kTapDistance) eng->DrawOnPointerUp();
        // A pan, or a tap on the line art, fills nothing: it must leave nothing armed for the
        // next press (which arms again itself).
        eng->drawIntended = false;
        eng->drawEnabled = false;
    }
    if (e.pointerId <= 0) {
        touchInside = false;
        offsetVector = {0, 0, 0};
    }
    oneFingerZoom = false;
    // Lifting a finger ends the pinch; a new second press has to record fresh geometry before
    // Update zooms again.
    inputUpdated = false;
}

void PinchZoom::DrawIsIntended() {
    if (Engine()) Engine()->drawIntended = true;
}

void PinchZoom::Update() {
    const engine::Input& in = world().input();
    if (const float notches = in.mouseScrollDelta(); notches != 0 && in.touchCount() == 0) {
        const engine::RectTransform* area = rectTransform();
        const Vec2 at = in.mousePosition();
        if (area && engine::RectContainsWorldPoint(*area, engine::ScreenToWorld(world(), at))) Wheel(notches, at);
    }
    if (in.touchCount() != 2 || !inputUpdated) return;
    oneFingerZoom = false;
    t0 = in.GetTouch(0);
    t1 = in.GetTouch(1);
    CancelInvoke("DrawIsIntended");
    // Disarmed before the touchInside check, so two fingers do not draw even when the pinch itself
    // is ignored.
    if (Engine()) Engine()->drawIntended = false;
    if (!touchInside || !Holder()) return;
    t0PrevPos = t0.position - t0.deltaPosition;
    t1PrevPos = t1.position - t1.deltaPosition;
    prevTouchDeltaMag = glm::length(t0PrevPos - t1PrevPos);
    touchDeltaMag = glm::length(t0.position - t1.position);
    deltaMagnitudeDiff = prevTouchDeltaMag - touchDeltaMag;
    // Negative while the fingers spread: from 200 to 220 apart gives -20, which at a zoomSpeed of
    // 0.01 is -0.2 and raises the scale from 1 to 1.2.
    factor = deltaMagnitudeDiff * zoomSpeed;
    if (!std::isfinite(factor)) factor = 0;
    SetScale(ScaleX() - factor);
    const float s = ScaleX();
    clamper = Width() * 0.5f * (s - 1);
    midX = (t0.position.x + t1.position.x) * 0.5f;
    midY = (t0.position.y + t1.position.y) * 0.5f;
    lenghtX = Width() * s;
    // The last two terms move the holder away from the pinch centre as it grows. A distance of 100
    // at displayed width 1000 gives a factor of 0.1; at width 2000 that is 200 - 100, a shift of
    // 100 along norm.
    preClampedPosition = Vec3(midX, midY, 0) + offsetVector + norm * magnitudeFactor * lenghtX - preNorm;
    // Fingers sliding in parallel leave their distance unchanged, so they do not pan.
    if (factor != 0) PlaceClamped(preClampedPosition);
}

void PinchZoom::Wheel(float notches, Vec2 at) {
    engine::Transform* h = Holder();
    if (!h || !std::isfinite(notches) || notches == 0) return;
    const float before = ScaleX();
    SetScale(before * (1 + wheelStep * notches));
    const float after = ScaleX();
    // Keep the point under the pointer where it is.
    const Vec2 pointer = engine::ScreenToWorld(world(), at);
    const Vec3 parentPoint = h->parent() ? h->parent()->InverseTransformPoint({pointer.x, pointer.y, 0}) : Vec3(pointer, 0);
    const Vec3 p = h->localPosition();
    // Scales the holder's distance from the pointer by the real change, after limits. With the
    // pointer at 100, the holder at 0 and a scale going from 1 to 1.5, it moves to -50; at a scale
    // limit the ratio is 1 and nothing shifts.
    const Vec3 moved = Vec3(parentPoint.x, parentPoint.y, 0) + (p - Vec3(parentPoint.x, parentPoint.y, 0)) * (after / before);
    clamper = Width() * 0.5f * (after - 1);
    PlaceClamped(moved);
}

void PinchZoom::OnApplicationPause(bool paused) {
    (void)paused;
    // Stops an interrupted pinch from zooming on until the first pointer is pressed again.
    touchInside = false;
}

void PinchZoom::Reflect(engine::TypeBuilder<PinchZoom>& t) {
    t.Name("PinchZoom")
        .Base<engine::Component>()
        .Field("zoomSpeed", &PinchZoom::zoomSpeed)
        .Field("scaleMax", &PinchZoom::scaleMax)
        .Field("objectToScale", &PinchZoom::objectToScale)
        .Field("paintEngine", &PinchZoom::paintEngine)
        .Field("wheelStep", &PinchZoom::wheelStep)
        .Field("touchInside", &PinchZoom::touchInside)
        .Field("oneFingerZoom", &PinchZoom::oneFingerZoom)
        .Field("inputUpdated", &PinchZoom::inputUpdated)
        .Field("magnitudeFactor", &PinchZoom::magnitudeFactor)
        .Field("factor", &PinchZoom::factor)
        .Field("prevTouchDeltaMag", &PinchZoom::prevTouchDeltaMag)
        .Field("touchDeltaMag", &PinchZoom::touchDeltaMag)
        .Field("deltaMagnitudeDiff", &PinchZoom::deltaMagnitudeDiff)
        .Field("clamper", &PinchZoom::clamper)
        .Field("midX", &PinchZoom::midX)
        .Field("midY", &PinchZoom::midY)
        .Field("lenghtX", &PinchZoom::lenghtX)
        .Field("offsetVector", &PinchZoom::offsetVector)
        .Field("preClampedPosition", &PinchZoom::preClampedPosition)
        .Field("preNorm", &PinchZoom::preNorm)
        .Field("norm", &PinchZoom::norm)
        .Field("pointerDownPos", &PinchZoom::pointerDownPos)
        .Field("pointerUpPos", &PinchZoom::pointerUpPos)
        .Op("DrawIsIntended", &PinchZoom::DrawIsIntended);
}

}  // namespace game
