// The campfire station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"

namespace game {

void RegisterCampFireTypes(engine::TypeRegistry&) {}

void RegisterCampFireDriverCommands(engine::Driver&) {}

}  // namespace game
