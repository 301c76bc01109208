// The packing station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"

namespace game {

void RegisterPackingTypes(engine::TypeRegistry&) {}

void RegisterPackingDriverCommands(engine::Driver&) {}

}  // namespace game
