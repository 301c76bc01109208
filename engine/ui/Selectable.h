// UI elements the player can use: Selectable tracks press and hover (and, being
// a press handler, keeps a press from reaching anything behind it even when it
// is not interactable); Button fires its onClick list when tapped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    bool interactable = true;

    // Interactable, active and enabled, and not switched off by a canvas group.
    bool IsInteractable() const;
    void SetInteractable(bool on) { interactable = on; }
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override { pressed_ = false; }
    void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
    void OnPointerExit(PointerEventData&) override { hovered_ = false; }
    void OnDisable() override { pressed_ = hovered_ = false; }

    static void Reflect(TypeBuilder<Selectable>& t);

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

class Button : public Selectable, public PointerClickHandler {
public:
    EventList onClick;

    // Fires onClick exactly as a tap would: only when interactable.
    void Press();
    void OnPointerClick(PointerEventData&) override { Press(); }

    static void Reflect(TypeBuilder<Button>& t);
};

}  // namespace engine
