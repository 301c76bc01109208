// A station's progress bar: it slides down from above the screen's top edge,
// fills in equal steps and slides back up. Scenes drive it from event lists.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace game {

class GameProgressBar final : public engine::Component {
public:
    // Set in the scene. ProgressFill is a filled image; its fill amount is the progress.
    engine::Ref<engine::Image> ProgressFill;
    int TotalSteps = 1;
    engine::Vec2 hidePos{0, 80};
    engine::Vec2 endPosition{0, -226};

    // Working values.
    float step = 0;  // fill amount of one step
    engine::RectTransform* recTr = nullptr;

    void Start() override;

    void ShowProgressBar();
    void IncreaseBar();
    void HideProgressBar();

    static void Reflect(engine::TypeBuilder<GameProgressBar>& t);

private:
    void ComputeStep();
    void SetFill(float amount);
    void SlideTo(engine::Vec2 position);
    engine::Task Slide(engine::Vec2 position);
    engine::Task FillStep(int generation);

    engine::SequenceHandle slide_;
    int fillGeneration_ = 0;  // a new showing ends the steps still filling
};

}  // namespace game
