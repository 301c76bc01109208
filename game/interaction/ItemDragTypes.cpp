// Registration of ItemDrag, its target conditions, ItemDragEvents and the effect components.
#include "engine/core/Reflection.h"
#include "game/interaction/BasicEffects.h"
#include "game/interaction/DragSystemEffects.h"
#include "game/interaction/GameObjectEvents.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemDrag.h"
#include "game/interaction/ItemDragEvents.h"
#include "game/interaction/OtherBasicEffects.h"
#include "game/interaction/TargetConditions.h"
#include "game/interaction/TargetItem.h"

namespace game {

// Makes the component types of this group known to the registry passed in. A new type needs its
// own Register line here, and a static Reflect like ItemDragEvents::Reflect, which supplies the
// name, fields and operations.
void RegisterItemDragTypes(engine::TypeRegistry& types) {
    types.Register<ItemDrag>();
    // The base goes in ahead of the five TargetCondition_ types that follow; ItemDrag refers to it
    // through its currentTarget field.
    types.Register<TargetConditionBase>();
    types.Register<TargetCondition_DragToPlace>();
    types.Register<TargetCondition_FadeIn>();
    types.Register<TargetCondition_FadeOut>();
    types.Register<TargetCondition_FinishAfterPeriodOfTime>();
    types.Register<TargetCondition_RightAmountOfTime>();
    types.Register<TargetItem>();
    types.Register<ItemDragEvents>();
    types.Register<DragSystemEffects>();
    types.Register<OtherBasicEffects>();
    types.Register<BasicEffects_AnimatorStateManager>();
    types.Register<BasicEffects_ExposeTriggerEvents>();
    types.Register<BasicEffects_ItemGroupManager>();
    types.Register<GameObjectEvents>();
}

}  // namespace game
