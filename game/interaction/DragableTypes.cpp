/*
 * Hands seven component types to the registry in one call, DragableObject first. A type added to
 * this group needs its header included here and a Register line of its own.
 */
#include "engine/core/Reflection.h"
#include "game/interaction/DragableObject.h"
#include "game/interaction/GameProgressBar.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemDragAndDrop.h"
#include "game/interaction/ItemHoldForPeriodOfTIme.h"
#include "game/interaction/KitDemo.h"
#include "game/interaction/TutorialController.h"

namespace game {

void RegisterDragableTypes(engine::TypeRegistry& types) {
    types.Register<DragableObject>();
    types.Register<ItemDragAndDrop>();
    types.Register<ItemHoldForPeriodOfTIme>();
    types.Register<TutorialController>();
    types.Register<GameProgressBar>();
    types.Register<KitDemoHint>();
    types.Register<KitDemoEvents>();
}

}  // namespace game
