// Tool buttons with their five stars, and the same press feedback on the
// scene's other buttons.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Animator;
class Button;
}

namespace game {

// Press state and its animation for one button, driven by the three pointer events.
// ButtonSelectTool builds on it.
class ButtonControll : public engine::Component,
                       public engine::PointerDownHandler,
                       public engine::PointerUpHandler,
                       public engine::PointerExitHandler {
public:
    // On: leaving the button switches it off and a press switches it on. Off: the button's own
    // state decides whether a press counts.
    bool changeInteractable = true;
    bool bPointerIn = false;
    // False from an accepted press until the release, even if the pointer has left meanwhile.
    bool bPointerUp = true;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Button> btn;

    void Awake() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnPointerExit(engine::PointerEventData&) override;

    static void Reflect(engine::TypeBuilder<ButtonControll>& t);

protected:
    void SetAnimBool(bool on);
};

class ButtonSelectTool final : public ButtonControll {
public:
    // Number of the last star lit, 1 to 5, or 0 before the first.
    int stars = 0;

    void AddStar(int n);
    void ResetAllStars();

    static void Reflect(engine::TypeBuilder<ButtonSelectTool>& t);
};

}  // namespace game
