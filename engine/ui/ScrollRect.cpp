// Scrolling: drags, inertia and the content limits, all in world units.
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

namespace engine {

namespace {
// Moves a content rectangle behind a view and keeps it within limits. A drag records where pointer
// and content began, later drag events place the content from those starting points, and the
// per-frame update measures the content's speed; after release that speed carries the content on
// while it decays. Drags and inertia share one move-then-clamp step, and its result tells inertia
// when a limit was hit. Setting a normalized position writes the content position directly.
Vec2 XY(const Vec3& v) { return {v.x, v.y}; }
}  // namespace

RectTransform* ScrollRect::ContentRect() const {
    GameObject* c = content.get();
    return c ? c->rectTransform() : nullptr;
}

RectTransform* ScrollRect::ViewRect() const {
    GameObject* v = viewport.get();
    return v ? v->rectTransform() : rectTransform();
}

Vec2 ScrollRect::ClampOffset() const {
    const RectTransform* c = ContentRect();
    const RectTransform* v = ViewRect();
    if (!c || !v) return {0, 0};
    const Rect view = v->WorldRect(), box = c->WorldRect();
    Vec2 offset{0, 0};
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? horizontal : vertical)) continue;
        const float vmin = view.min()[a], vmax = view.max()[a];
        float cmin = box.min()[a], cmax = box.max()[a];
        // Content smaller than the view counts as view-sized, grown around its pivot.
        const float shortBy = (vmax - vmin) - (cmax - cmin);
        // For a view from 0 to 400 and content from 100 to 400 with pivot 1, the missing 100 is
        // added below, giving 0 to 400 and no correction.
        if (shortBy > 0) {
            cmin -= shortBy * c->pivot()[a];
            cmax += shortBy * (1 - c->pivot()[a]);
        }
        // The box is now at least as large as the view, so closing a gap on one side cannot open
        // one on the other. Content from 50 to 900 in a view from 0 to 400 is moved by -50.
        if (cmin > vmin) offset[a] = vmin - cmin;
        else if (cmax < vmax) offset[a] = vmax - cmax;
    }
    return offset;
}

Vec2 ScrollRect::MoveContent(Vec2 offset) {
    RectTransform* c = ContentRect();
    if (!c) return {0, 0};
    if (!horizontal) offset.x = 0;
    if (!vertical) offset.y = 0;
    const Vec3 start = c->position();
    if (offset != Vec2(0, 0)) c->SetPosition(start + Vec3(offset, 0));
    // Clamping runs even for a zero offset, which lets callers use such a call just to restore the
    // limits.
    const Vec2 back = ClampOffset();
    if (back != Vec2(0, 0)) c->SetPosition(c->position() + Vec3(back, 0));
    return XY(c->position() - start);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const RectTransform* c = ContentRect();
    if (!c) return;
    dragging_ = true;
    pointerStart_ = ScreenToWorld(world(), e.position);
    contentStart_ = XY(c->position());
    prevContent_ = contentStart_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    const RectTransform* c = ContentRect();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag, not from the last event, so the pointer's overshoot
    // counts: if content stops at 50 while the pointer has moved 80, it stays there until the
    // pointer is back under 50.
    const Vec2 target = contentStart_ + (ScreenToWorld(world(), e.position) - pointerStart_);
    MoveContent(target - XY(c->position()));
}

// Drag events that arrive after this are ignored until a new drag begins.
void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

void ScrollRect::LateUpdate() {
    const RectTransform* c = ContentRect();
    if (!c) return;
    const float dt = world().time().unscaledDelta;
    if (!horizontal) velocity.x = 0;
    if (!vertical) velocity.y = 0;
    if (dragging_) {
        // Smoothed so that one uneven frame doesn't decide the fling.
        if (inertia && dt > 0) {
            const Vec2 frameVelocity = (XY(c->position()) - prevContent_) / dt;
            // The weight grows with frame time, about 0.17 at 60 frames per second, and is capped
            // at 1 from 0.1 seconds up, so a long frame cannot overshoot the measured speed.
            velocity = glm::mix(velocity, frameVelocity, std::min(1.0f, dt * 10));
        }
    } else if (inertia && velocity != Vec2(0, 0) && dt > 0) {
        // The power makes decay independent of frame rate: at 0.135, half a second keeps about
        // 0.37, and two such steps keep 0.135.
        const float keep = std::pow(decelerationRate, dt);
        for (int a = 0; a < 2; ++a) {
            velocity[a] *= keep;
            // Multiplying alone would leave an ever smaller speed, so anything below one unit per
            // second ends the movement.
            if (std::fabs(velocity[a]) < 1) velocity[a] = 0;
        }
        const Vec2 wanted = velocity * dt;
        const Vec2 moved = MoveContent(wanted);
        // Axes are compared separately, so hitting a side limit does not stop vertical movement.
        // The tolerance absorbs float rounding in the positions.
        for (int a = 0; a < 2; ++a)
            if (std::fabs(moved[a] - wanted[a]) > 1e-3f) velocity[a] = 0;  // ran into a limit
    } else {
        if (!inertia) StopMovement();
        MoveContent({0, 0});  // content or view may have changed size
    }
    // Updated whether or not a drag is on, so the next speed measurement covers one frame only.
    prevContent_ = XY(c->position());
}

float ScrollRect::NormalizedPosition(int axis) const {
    const RectTransform* c = ContentRect();
    const RectTransform* v = ViewRect();
    if (!c || !v) return 0;
    const Rect view = v->WorldRect(), box = c->WorldRect();
    const float hidden = (box.max()[axis] - box.min()[axis]) - (view.max()[axis] - view.min()[axis]);
    // With nothing to scroll there is no range to divide by; the result is 1 only if the content's
    // low edge lies below the view's.
    if (hidden <= 0) return view.min()[axis] > box.min()[axis] + 1e-3f ? 1.0f : 0.0f;
    // A view from 0 to 400 over content from -150 to 850 hides 600, so the position is 150 / 600 =
    // 0.25.
    return (view.min()[axis] - box.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float n) {
    RectTransform* c = ContentRect();
    const RectTransform* v = ViewRect();
    if (!c || !v) return;
    StopMovement();
    const Rect view = v->WorldRect(), box = c->WorldRect();
    const float hidden = (box.max()[axis] - box.min()[axis]) - (view.max()[axis] - view.min()[axis]);
    if (hidden <= 0) return;
    Vec3 offset{0, 0, 0};
    offset[axis] = view.min()[axis] - Clamp01(n) * hidden - box.min()[axis];
    c->SetPosition(c->position() + offset);
    // Keeps this jump from being measured as drag speed in the next update.
    prevContent_ = XY(c->position());
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Name("ScrollRect")
        .Base<Component>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("velocity", &ScrollRect::velocity)
        .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Op("StopMovement", &ScrollRect::StopMovement);
}

}  // namespace engine
