// Chooses which vehicle comes to the wash: sits ahead of MoveVehicle on the
// same object and sets its SelectedVehicle before MoveVehicle places it.
// The choice follows the run's seed and how many washes the run has had,
// not what other scenes drew before, so a seed always brings the same cars.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CarWashVehiclePicker final : public engine::Component {
public:
    static inline int visits = 0;
    bool randomVehicle = true;

    void Awake() override;
    static void ResetClassValues() { visits = 0; }
    static void Reflect(engine::TypeBuilder<CarWashVehiclePicker>& t);
};

}  // namespace game
