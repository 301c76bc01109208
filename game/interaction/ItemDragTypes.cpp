#include "engine/core/Reflection.h"
#include "game/interaction/InteractionModule.h"

namespace game {

void RegisterItemDragTypes(engine::TypeRegistry& types) { (void)types; }

}  // namespace game
