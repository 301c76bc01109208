// The dress-up station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"

namespace game {

void RegisterDressUpTypes(engine::TypeRegistry&) {}

void RegisterDressUpDriverCommands(engine::Driver&) {}

}  // namespace game
