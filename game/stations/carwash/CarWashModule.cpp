// The car wash station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/carwash/ButtonSelectTool.h"
#include "game/stations/carwash/CarDrive.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/CarWashVehiclePicker.h"
#include "game/stations/carwash/MoveVehicle.h"
#include "game/stations/carwash/Tutorial.h"
#include "game/stations/carwash/WaterTools.h"

namespace game {

void RegisterCarWashTypes(engine::TypeRegistry& types) {
    types.Register<CarWashLevelManager>();
    types.Register<CarWashSoundManager>();
    types.Register<CarWashVehiclePicker>();
    types.Register<MoveVehicle>();
    types.Register<CarDrive>();
    types.Register<WaterHose>();
    types.Register<WaterGun>();
    types.Register<Sponge>();
    types.Register<WaterScript>();
    types.Register<WashWater>();
    types.Register<ButtonSelectTool>();
    types.Register<ButtonControll>();
    types.Register<Tutorial>();
}

void RegisterCarWashDriverCommands(engine::Driver&) {}

}  // namespace game
