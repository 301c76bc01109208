// The art school station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"

namespace game {

void RegisterArtSchoolTypes(engine::TypeRegistry&) {}

void RegisterArtSchoolDriverCommands(engine::Driver&) {}

}  // namespace game
