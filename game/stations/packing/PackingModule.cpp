// The packing station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/packing/PackingItem.h"
#include "game/stations/packing/PackingLevelManager.h"

namespace game {

// Hands the packing station's three types to the type registry; the driver hook beside it is
// empty, so the station adds no driver commands there.
void RegisterPackingTypes(engine::TypeRegistry& types) {
    types.Register<PackingLevelManager>();
    types.Register<PackingItem>();
    types.Register<PackingContainerSound>();
}

void RegisterPackingDriverCommands(engine::Driver&) {}

}  // namespace game
