// A horizontal value picker: pressing or dragging on it sets the value from the
// pointer's x along its rectangle (left = minValue, right = maxValue).
#pragma once

#include "engine/core/EventList.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable,
               public InitializePotentialDragHandler,
               public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventList onValueChanged;  // after every change; calls without an argument get the value
    // Optional: the fill is stretched from the left to the value, the handle placed at it.
    Ref<GameObject> fillRect;
    Ref<GameObject> handleRect;

    float value() const { return value_; }
    // Clamped to the range (and rounded for whole numbers); fires onValueChanged when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDrag(PointerEventData& e) override;

    static void Reflect(TypeBuilder<Slider>& t);

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& e);
    void UpdateVisuals();

    float value_ = 0;
};

}  // namespace engine
