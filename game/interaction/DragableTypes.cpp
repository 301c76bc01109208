#include "engine/core/Reflection.h"
#include "game/interaction/InteractionModule.h"

namespace game {

void RegisterDragableTypes(engine::TypeRegistry& types) { (void)types; }

}  // namespace game
