// The campfire's cooking bar.
#include "game/stations/campfire/ProgressBarrFireManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Slider.h"

namespace game {

// Replaces whatever the scene put in progressBar, because the slider must be the one on this
// object.
void ProgressBarrFireManager::Awake() {
    progressBar.Reset(GetComponent<engine::Slider>());
    if (!progressBar) engine::Log::Warning("ProgressBarrFireManager: " + gameObject().Path() + " has no Slider");
}

void ProgressBarrFireManager::UpdateProgressBar_Start() {
    // A second start replaces the first, so the bar never fills twice as fast.
    if (filling_) StopSequence(filling_);
    filling_ = StartSequence(Fill());
}

// Leaves the slider where it is, so the next start goes on from there. Emptying the handle is what
// makes IsFilling answer false.
void ProgressBarrFireManager::UpdateProgressBar_Stop() {
    if (filling_) StopSequence(filling_);
    filling_ = {};
}

// Stops first; a fill still running would add to the zero on the next physics step.
void ProgressBarrFireManager::UpdateProgressBar_Reset() {
    UpdateProgressBar_Stop();
    if (engine::Slider* bar = progressBar.get()) bar->SetNormalizedValue(0);
}

// Runs until it is stopped or the slider goes. A full bar does not end it, so IsFilling stays true
// then.
engine::Task ProgressBarrFireManager::Fill() {
    co_await engine::NextPhysicsStep{};
    for (;;) {
        // Fetched anew on each step, because the slider may be destroyed during the wait.
        engine::Slider* bar = progressBar.get();
        if (!bar) {
            engine::Log::Warning("ProgressBarrFireManager: the slider is gone; the bar stops filling");
            filling_ = {};
            co_return;
        }
        // A bar set to fill in no time is full at once.
        const float step = fullSlideTime > 0 ? world().time().fixedDeltaTime / fullSlideTime : 1.0f;
        // With a physics step of 0.02 s and fullSlideTime 4, step is 0.005, so an empty bar takes
        // 200 steps.
        bar->SetNormalizedValue(bar->normalizedValue() + step);
        co_await engine::NextPhysicsStep{};
    }
}

void ProgressBarrFireManager::Reflect(engine::TypeBuilder<ProgressBarrFireManager>& t) {
    t.Name("ProgressBarrFireManager")
        .Base<engine::Component>()
        .Field("fullSlideTime", &ProgressBarrFireManager::fullSlideTime)
        .Field("progressBar", &ProgressBarrFireManager::progressBar)
        .Op("UpdateProgressBar_Start", &ProgressBarrFireManager::UpdateProgressBar_Start)
        .Op("UpdateProgressBar_Stop", &ProgressBarrFireManager::UpdateProgressBar_Stop)
        .Op("UpdateProgressBar_Reset", &ProgressBarrFireManager::UpdateProgressBar_Reset);
}

}  // namespace game
