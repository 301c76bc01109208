// Slider value rules and pointer mapping.
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"

namespace engine {

// Keeps a number within its range and shows it through the fill and handle anchors. Pointer input
// becomes a fraction of the slider's width, then a value, and goes through the same setter as
// calls from code, so limits, rounding, visuals and notification are handled in one place. Loading
// is the exception: it clamps and redraws without notifying listeners.
float Slider::Clamp(float v) const {
    // The bounds may be given in reverse, but std::clamp requires the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();  // also when unchanged: fill or handle may have been assigned since
    // Comes last, so a listener that reads the slider sees the new value and visuals.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed bounds work: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0;
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Clamp01(n)); }

void Slider::Awake() {
    value_ = Clamp(value_);  // scene data is not clamped on reading
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    // The base class records the press first; the value then jumps to the pressed point without
    // waiting for a drag.
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) { SetFromPointer(e); }

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* rt = rectTransform();
    if (!rt || !IsInteractable()) return;
    const Vec2 p = ScreenToWorld(world(), e.position);
    const Vec3 local = rt->InverseTransformPoint({p.x, p.y, rt->position().z});
    const Rect r = rt->rect();
    if (r.width <= 0) return;
    // r.x is the left edge in local space: with an edge at -100 and width 200, a local x of -50
    // gives 0.25, which is 2.5 on a range from 0 to 10. Points beyond the ends are clamped.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (GameObject* fill = fillRect.get())
        if (RectTransform* rt = fill->rectTransform()) {
            // The fill spans from the left edge to the fraction, while the handle below has both
            // anchors on it. Vertical anchors are kept as they were.
            rt->SetAnchorMin({0, rt->anchorMin().y});
            rt->SetAnchorMax({n, rt->anchorMax().y});
        }
    if (GameObject* handle = handleRect.get())
        if (RectTransform* rt = handle->rectTransform()) {
            rt->SetAnchorMin({n, rt->anchorMin().y});
            rt->SetAnchorMax({n, rt->anchorMax().y});
        }
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Name("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue)
        .Op("SetNormalizedValue", &Slider::SetNormalizedValue);
}

}  // namespace engine
