// Frame and physics-step time of one world. Game time advances in fixed frame
// ticks, so the same input at the same ticks gives the same game.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    double time = 0;            // scaled seconds since the run started
    double unscaledTime = 0;
    double fixedTime = 0;       // scaled time of the last physics step
    float frameDelta = 0;       // scaled length of this frame
    float unscaledDelta = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;

    // "Frame time" as game code reads it: inside a physics step it is the step.
    float deltaTime() const { return inFixedStep ? fixedDeltaTime : frameDelta; }
};

}  // namespace engine
