// The tent-assembly station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/tent/TentAssemblyManager.h"
#include "game/stations/tent/TentMenuEvents.h"
#include "game/stations/tent/TentPaintHelper.h"
#include "game/stations/tent/TentSoundManager.h"
#include "game/stations/tent/TentSpriteFollower.h"

namespace game {

// Makes the tent station's component types known to the registry, from the controller to the small
// helpers beside it. A new tent component needs its own line here; the driver hook below is empty
// and adds no commands.
void RegisterTentTypes(engine::TypeRegistry& types) {
    types.Register<TentAssemblyManager>();
    types.Register<TentMenuEvents>();
    types.Register<TentPaintHelper>();
    types.Register<TentSoundManager>();
    types.Register<TentSpriteFollower>();
}

void RegisterTentDriverCommands(engine::Driver&) {}

}  // namespace game
