/*
 * Registers ItemsSlider with the type registry it is given, through the type's own Reflect.
 */
#include "engine/core/Reflection.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemsSlider.h"

namespace game {

void RegisterSliderTypes(engine::TypeRegistry& types) { types.Register<ItemsSlider>(); }
}  // namespace game
