// The tent-assembly station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"

namespace game {

void RegisterTentTypes(engine::TypeRegistry&) {}

void RegisterTentDriverCommands(engine::Driver&) {}

}  // namespace game
