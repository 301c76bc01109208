// The flag canvas's pointer hooks and the colour buttons' check marks.
#include "game/stations/tent/TentPaintHelper.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"

namespace game {

// Finishes a flood fill when the pointer is lifted and clears the colour buttons' check marks on
// request. The press is only logged; the release looks up the painting engine on the same object,
// so both components must sit together.
void TentPaintHelper::OnPointerDown(engine::PointerEventData&) { engine::Log::Info("PointerDown"); }

void TentPaintHelper::OnPointerUp(engine::PointerEventData&) {
    auto* engine = GetComponent<daubwork::Daubwork>();
    if (!engine) {
        engine::Log::Warning("TentPaintHelper: " + gameObject().Path() + " has no Daubwork");
        return;
    }
    // In other draw modes the release does nothing here.
    if (engine->drawMode == daubwork::DrawMode::FloodFill) engine->DrawOnPointerUp();
}

void TentPaintHelper::DisableColorCheckMarks() {
    engine::GameObject* holder = colorButtonsHolder.get();
    if (!holder) {
        engine::Log::Warning("TentPaintHelper.DisableColorCheckMarks: no colorButtonsHolder");
        return;
    }
    for (const auto& button : holder->children()) {
        // A button without children is skipped, so the rest are still cleared and front() is not
        // called on an empty list.
        if (button->childCount() == 0) {
            engine::Log::Warning("TentPaintHelper: colour button " + button->Path() + " has no check mark");
            continue;
        }
        // Only the first child is hidden, so the check mark must stay first.
        button->children().front()->SetActive(false);
    }
}

void TentPaintHelper::Reflect(engine::TypeBuilder<TentPaintHelper>& t) {
    t.Name("TentPaintHelper")
        .Base<engine::Component>()
        .Field("colorButtonsHolder", &TentPaintHelper::colorButtonsHolder)
        .Op("DisableColorCheckMarks", &TentPaintHelper::DisableColorCheckMarks);
}

}  // namespace game
