/*
 * Registers the kit's component types in one registry, group by group.
 */
#include "game/interaction/InteractionModule.h"

namespace game {

void RegisterInteractionTypes(engine::TypeRegistry& types) {
    RegisterItemDragTypes(types);
    RegisterDragableTypes(types);
    RegisterSliderTypes(types);
}

}  // namespace game
