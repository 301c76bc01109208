// Press feedback and stars of the car wash buttons.
#include "game/stations/carwash/ButtonSelectTool.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/stations/carwash/CarWashHelpers.h"
#include "game/stations/carwash/CarWashSoundManager.h"

namespace game {

// References set in the scene are kept; only empty ones are filled from the same object.
void ButtonControll::Awake() {
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    if (!btn) btn.Reset(GetComponent<engine::Button>());
}

void ButtonControll::SetAnimBool(bool on) {
    carwash::SetAnimBool(anim.get(), "bPointerIn", on);
}

void ButtonControll::OnPointerDown(engine::PointerEventData&) {
    engine::Button* b = btn.get();
    // With changeInteractable on, a button that is off still takes the press and is switched on
    // below. With it off, such a press is ignored.
    if (!changeInteractable && b && !b->interactable) return;
    // A second press before the release is ignored, so one press starts the animation once.
    if (!bPointerUp) return;
    if (b) b->SetInteractable(true);
    bPointerIn = true;
    bPointerUp = false;
    SetAnimBool(true);
}

void ButtonControll::OnPointerUp(engine::PointerEventData&) {
    bPointerIn = false;
    bPointerUp = true;
    SetAnimBool(false);
}

// bPointerUp is left alone: a press that slides off the button still has to be released before the
// next one counts.
void ButtonControll::OnPointerExit(engine::PointerEventData&) {
    bPointerIn = false;
    SetAnimBool(false);
    // Switches the button off after the pointer leaves; the next press in OnPointerDown switches
    // it on again.
    if (changeInteractable) {
        if (engine::Button* b = btn.get()) b->SetInteractable(false);
        if (engine::Animator* a = anim.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Highlighted");
    }
}

// Lights star n and remembers its number; it does not add up. Numbers outside 1 to 5 are ignored,
// so a caller may count on past five without changing the button.
void ButtonSelectTool::AddStar(int n) {
    if (n < 1 || n > 5) return;
    stars = n;
    if (engine::GameObject* star = gameObject().Find("HolderStars/Star" + std::to_string(n)))
        carwash::SetAnimBool(star->GetComponent<engine::Animator>(), "starAchieved", true);
    if (auto* sound = carwash::Sounds(world())) sound->Play_Sound(sound->Star.get());
    // The fifth star completes the tool. The button goes off until ResetAllStars, or until a press
    // while changeInteractable is on.
    if (n == 5) {
        if (engine::Animator* a = anim.get(); a && a->isActiveAndEnabled()) a->SetTrigger("ActionComplete");
        if (engine::Button* b = btn.get()) b->SetInteractable(false);
    }
}

// Looks up each star by its number, skips missing ones, and makes the button usable again after a
// fifth star.
void ButtonSelectTool::ResetAllStars() {
    for (int i = 1; i <= 5; ++i)
        if (engine::GameObject* star = gameObject().Find("HolderStars/Star" + std::to_string(i)))
            carwash::SetAnimBool(star->GetComponent<engine::Animator>(), "starAchieved", false);
    if (engine::Button* b = btn.get()) b->SetInteractable(true);
}

void ButtonControll::Reflect(engine::TypeBuilder<ButtonControll>& t) {
    t.Name("ButtonControll")
        .Base<engine::Component>()
        .Field("changeInteractable", &ButtonControll::changeInteractable)
        .Field("bPointerIn", &ButtonControll::bPointerIn)
        .Field("bPointerUp", &ButtonControll::bPointerUp)
        .Field("anim", &ButtonControll::anim)
        .Field("btn", &ButtonControll::btn);
}

void ButtonSelectTool::Reflect(engine::TypeBuilder<ButtonSelectTool>& t) {
    t.Name("ButtonSelectTool")
        .Base<ButtonControll>()
        .Field("stars", &ButtonSelectTool::stars)
        .Op("AddStar", &ButtonSelectTool::AddStar)
        .Op("ResetAllStars", &ButtonSelectTool::ResetAllStars);
}

}  // namespace game
