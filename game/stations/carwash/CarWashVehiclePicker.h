// Chooses which vehicle comes to the wash: sits ahead of MoveVehicle on the
// same object and sets its SelectedVehicle before MoveVehicle places it.
#pragma once

#include "engine/core/Component.h"

namespace game {

class CarWashVehiclePicker final : public engine::Component {
public:
    bool randomVehicle = true;

    void Awake() override;
    static void Reflect(engine::TypeBuilder<CarWashVehiclePicker>& t);
};

}  // namespace game
