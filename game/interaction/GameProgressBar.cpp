// Sliding the bar in and out and filling it step by step.
#include "game/interaction/GameProgressBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"

namespace game {

using engine::Log;

void GameProgressBar::Start() {
    SetFill(0);
    ComputeStep();
    recTr = rectTransform();
    if (recTr) recTr->SetAnchoredPosition(hidePos);
    else Log::Error(gameObject().Path() + ": a progress bar must be a UI rectangle");
}

void GameProgressBar::ComputeStep() {
    if (TotalSteps > 0) {
        step = 1.0f / static_cast<float>(TotalSteps);
        return;
    }
    Log::Error(gameObject().Path() + ": TotalSteps must be above 0; one step fills the bar");
    step = 1;
}

void GameProgressBar::SetFill(float amount) {
    if (engine::Image* fill = ProgressFill.get()) fill->SetFillAmount(amount);
}

void GameProgressBar::ShowProgressBar() {
    // Steps still filling would carry the old progress into the emptied bar.
    ++fillGeneration_;
    SetFill(0);
    ComputeStep();
    if (!recTr) recTr = rectTransform();
    if (recTr) recTr->SetAnchoredPosition(hidePos);
    SlideTo(endPosition);
}

void GameProgressBar::HideProgressBar() { SlideTo(hidePos); }

void GameProgressBar::IncreaseBar() {
    if (!ProgressFill) {
        Log::Warning(gameObject().Path() + ": the progress bar has no ProgressFill");
        return;
    }
    if (step <= 0) ComputeStep();
    StartSequence(FillStep(fillGeneration_));
}

void GameProgressBar::SlideTo(engine::Vec2 position) {
    if (!recTr) {
        Log::Warning(gameObject().Path() + ": a progress bar must be a UI rectangle");
        return;
    }
    // A new slide takes over from one still moving.
    if (slide_) StopSequence(slide_);
    slide_ = StartSequence(Slide(position));
}

engine::Task GameProgressBar::Slide(engine::Vec2 position) {
    float t = 0;
    while (t < 1) {
        t += world().time().deltaTime();
        const engine::Vec2 from = recTr->anchoredPosition();
        recTr->SetAnchoredPosition(from + (position - from) * engine::Clamp01(t));
        co_await engine::EndOfFrame{};
    }
    recTr->SetAnchoredPosition(position);
}

engine::Task GameProgressBar::FillStep(int generation) {
    // A step ends just past its share, so that TotalSteps steps always fill the
    // bar: with even frame times the share can be hit exactly but for rounding.
    const float share = step * (1 + 1e-4f);
    float added = 0;
    while (added <= share && generation == fillGeneration_) {
        const float inc = step * world().time().deltaTime() * 2;
        if (engine::Image* fill = ProgressFill.get()) fill->SetFillAmount(fill->fillAmount + inc);
        added += inc;
        co_await engine::EndOfFrame{};
    }
}

void GameProgressBar::Reflect(engine::TypeBuilder<GameProgressBar>& t) {
    t.Name("GameProgressBar")
        .Base<engine::Component>()
        .Field("ProgressFill", &GameProgressBar::ProgressFill)
        .Field("TotalSteps", &GameProgressBar::TotalSteps)
        .Field("step", &GameProgressBar::step)
        .Field("hidePos", &GameProgressBar::hidePos)
        .Field("endPosition", &GameProgressBar::endPosition)
        .Op("ShowProgressBar", &GameProgressBar::ShowProgressBar)
        .Op("IncreaseBar", &GameProgressBar::IncreaseBar)
        .Op("HideProgressBar", &GameProgressBar::HideProgressBar);
}

}  // namespace game
