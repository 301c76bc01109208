// Sits on the flag canvas beside its painting engine: a fill lands when the
// finger is lifted, and the colour buttons' check marks are cleared together.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace game {

class TentPaintHelper final : public engine::Component,
                              public engine::PointerDownHandler,
                              public engine::PointerUpHandler {
public:
    // Set in the scene: each colour button's first child is its check mark.
    engine::Ref<engine::GameObject> colorButtonsHolder;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void DisableColorCheckMarks();

    static void Reflect(engine::TypeBuilder<TentPaintHelper>& t);
};

}  // namespace game
