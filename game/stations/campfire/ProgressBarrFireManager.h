// The cooking bar of the campfire: while the scene says something is cooking
// it fills on every physics step, so that an uninterrupted fullSlideTime
// seconds (or several stretches adding up to it) fill an empty bar.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Slider;
}

namespace game {

class ProgressBarrFireManager final : public engine::Component {
public:
    float fullSlideTime = 4;                 // set in the scene
    engine::Ref<engine::Slider> progressBar;  // the slider on the same object

    void Awake() override;

    void UpdateProgressBar_Start();
    void UpdateProgressBar_Stop();
    void UpdateProgressBar_Reset();
    bool IsFilling() const { return static_cast<bool>(filling_); }

    static void Reflect(engine::TypeBuilder<ProgressBarrFireManager>& t);

private:
    engine::Task Fill();
    engine::SequenceHandle filling_;
};

}  // namespace game
