// The campfire station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/campfire/CampFireLevelManager.h"
#include "game/stations/campfire/CampFireSoundManager.h"
#include "game/stations/campfire/ProgressBarrFireManager.h"

namespace game {

// A component of this station that is missing from this list is not registered by the station, so
// a new one needs its line here.
void RegisterCampFireTypes(engine::TypeRegistry& types) {
    types.Register<CampFireLevelManager>();
    types.Register<ProgressBarrFireManager>();
    types.Register<CampFireSoundManager>();
}

// The station has no driver commands of its own; the parameter stays unnamed because it is unused.
void RegisterCampFireDriverCommands(engine::Driver&) {}

}  // namespace game
