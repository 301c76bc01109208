// The car wash station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"

namespace game {

void RegisterCarWashTypes(engine::TypeRegistry&) {}

void RegisterCarWashDriverCommands(engine::Driver&) {}

}  // namespace game
