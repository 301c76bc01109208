// The doctor station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"

namespace game {

void RegisterDoctorTypes(engine::TypeRegistry&) {}

void RegisterDoctorDriverCommands(engine::Driver&) {}

}  // namespace game
