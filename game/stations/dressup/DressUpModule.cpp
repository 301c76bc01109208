// The dress-up station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/dressup/DressUpLogic.h"

namespace game {

// CharacterStruct is not registered here because it is a field value handled through FieldTraits,
// not a component.
void RegisterDressUpTypes(engine::TypeRegistry& types) {
    types.Register<DressUpLogic>();
    types.Register<SaveClothes>();
    types.Register<CharacterSetUp>();
    types.Register<DressUpManager>();
}

// Empty because this station adds no driver commands.
void RegisterDressUpDriverCommands(engine::Driver&) {}

}  // namespace game
