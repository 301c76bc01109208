/*
 * Turns repeated calls into progress towards a limit: each call moves the image's alpha or the rub
 * count on by one step, and a call that finds the limit already reached fires targetDone instead.
 * Enabling the component starts the rub count afresh and looks the image up again.
 */
#include "game/interaction/DragSystemEffects.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"

namespace game {

using engine::Log;

void DragSystemEffects::OnEnable() {
    rubCounter = 0;
    tempImage.Reset(GetComponent<engine::Image>());
}

void DragSystemEffects::FadeImage(float fadeAmount) {
    engine::Image* image = tempImage.get();
    if (!image) {
        Log::Warning("Image component missing!");
        return;
    }
    const float alpha = image->color.a;
    if ((fadeAmount > 0 && alpha < 1) || (fadeAmount < 0 && alpha > 0)) {
        image->color.a += fadeAmount;
        return;
    }
    // The text is built before the event, because no member may be read once a listener has
    // destroyed the component.
    const std::string line = "Aplha limit reached: " + engine::ArgToString(alpha);
    targetDone.Invoke();  // may remove this component
    Log::Info(line);
}

void DragSystemEffects::Rubbing(int rubs) {
    // With rubs = 3 the first three calls count to 3 and the fourth fires targetDone.
    if (rubCounter < rubs) {
        ++rubCounter;
        return;
    }
    const std::string line = "Rub limit reached: " + std::to_string(rubCounter);
    targetDone.Invoke();  // may remove this component
    Log::Info(line);
}

void DragSystemEffects::EnableTarget() { gameObject().SetActive(true); }

void DragSystemEffects::Reflect(engine::TypeBuilder<DragSystemEffects>& t) {
    t.Name("DragSystemEffects")
        .Base<engine::Component>()
        .Field("targetDone", &DragSystemEffects::targetDone)
        .Field("tempImage", &DragSystemEffects::tempImage)
        .Field("rubCounter", &DragSystemEffects::rubCounter)
        .Op("FadeImage", &DragSystemEffects::FadeImage)
        .Op("Rubbing", &DragSystemEffects::Rubbing)
        .Op("EnableTarget", &DragSystemEffects::EnableTarget);
}

}  // namespace game
