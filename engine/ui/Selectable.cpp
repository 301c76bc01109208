// Selectable state and button presses.
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Decides whether a control may be used and applies that to presses: the control's own flag, its
// active state and the canvas groups above it must all agree.
bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// A press on an unusable control also clears the flag.
void Selectable::OnPointerDown(PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Name("Selectable")
        .Base<Component>()
        .Field("interactable", &Selectable::interactable)
        .Op("SetInteractable", &Selectable::SetInteractable);
}

// Asks again at click time, so a control switched off since the press does not fire.
void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Name("Button").Base<Selectable>().Field("onClick", &Button::onClick).Op("Press", &Button::Press);
}

}  // namespace engine
