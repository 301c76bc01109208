// The blood-pressure readout on a taping treatment: it rolls random values from
// the first tap and freezes on the last ones once the last tap is made.
#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Text;
}

namespace game {

class BloodPressureGenerator final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr float kChangeEvery = 0.1f;
    static constexpr float kStopAfter = 0.7f;

    int upperPressure = 0, lowerPressure = 0, heartRate = 0;
    engine::Ref<engine::Text> bloodPressureText;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override {}

    void StartChangingValues();

    static void Reflect(engine::TypeBuilder<BloodPressureGenerator>& t);

private:
    engine::Task ChangeValues();
    engine::Task StopChangingValues();
    engine::SequenceHandle changing_{};
};

}  // namespace game
