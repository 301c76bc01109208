// A viewport onto larger content: dragging moves the content, a release keeps
// its velocity, which decays. The content is kept clamped so it never leaves
// the viewport uncovered (smaller content stays put at its pivot's side).
#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
public:
    Ref<GameObject> content;
    Ref<GameObject> viewport;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second
    Vec2 velocity{0, 0};              // world units per second (unscaled time)

    // 0 = bottom (left), 1 = top (right). Setting stops any movement.
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetVerticalNormalizedPosition(float n) { SetNormalizedPosition(1, n); }
    void SetHorizontalNormalizedPosition(float n) { SetNormalizedPosition(0, n); }
    void StopMovement() { velocity = {0, 0}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData&) override { StopMovement(); }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData&) override { dragging_ = false; }
    void OnDisable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* ContentRect() const;
    RectTransform* ViewRect() const;
    // Moves the content by a world offset on the enabled axes, then clamps; returns the
    // offset that was applied.
    Vec2 MoveContent(Vec2 offset);
    Vec2 ClampOffset() const;  // what brings the content back inside its limits
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float n);

    bool dragging_ = false;
    Vec2 pointerStart_{0, 0};
    Vec2 contentStart_{0, 0};
    Vec2 prevContent_{0, 0};
};

}  // namespace engine
