/*
 * Picks the car for a wash visit: on waking it writes a random index into the SelectedVehicle of
 * the MoveVehicle on the same object, seeded from the run's seed and a static visit count that
 * goes back to zero through RunReset.
 */
#include "game/stations/carwash/CarWashVehiclePicker.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/RunReset.h"
#include "game/stations/carwash/MoveVehicle.h"

namespace game {

void CarWashVehiclePicker::Awake() {
    MoveVehicle* mover = GetComponent<MoveVehicle>();
    if (!mover || !randomVehicle || mover->VEHICLES.empty()) return;
    // Multiplying by 1000003 keeps the visits of neighbouring seeds apart: seed 2, visit 3 gives
    // 2000009. The count rises only when a pick is really made, since the early return comes
    // first.
    engine::Random pick(world().random().Seed() * 1000003u + static_cast<std::uint64_t>(visits++));
    mover->SelectedVehicle = pick.Range(0, static_cast<int>(mover->VEHICLES.size()));
}

static const RunReset resetOnNewRun{&CarWashVehiclePicker::ResetClassValues};

void CarWashVehiclePicker::Reflect(engine::TypeBuilder<CarWashVehiclePicker>& t) {
    t.Name("CarWashVehiclePicker").Base<engine::Component>().Field("randomVehicle", &CarWashVehiclePicker::randomVehicle);
}

}  // namespace game
