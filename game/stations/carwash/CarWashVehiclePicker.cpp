#include "game/stations/carwash/CarWashVehiclePicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/stations/carwash/MoveVehicle.h"

namespace game {

void CarWashVehiclePicker::Awake() {
    MoveVehicle* mover = GetComponent<MoveVehicle>();
    if (!mover || !randomVehicle || mover->VEHICLES.empty()) return;
    mover->SelectedVehicle = world().random().Range(0, static_cast<int>(mover->VEHICLES.size()));
}

void CarWashVehiclePicker::Reflect(engine::TypeBuilder<CarWashVehiclePicker>& t) {
    t.Name("CarWashVehiclePicker").Base<engine::Component>().Field("randomVehicle", &CarWashVehiclePicker::randomVehicle);
}

}  // namespace game
