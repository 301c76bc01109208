#include "game/interaction/TargetItem.h"

#include "engine/core/GameObject.h"  // the component-reference field code its Reflect uses
#include "engine/ui/Graphic.h"

namespace game {

void TargetItem::Reflect(engine::TypeBuilder<TargetItem>& t) {
    t.Name("TargetItem").Base<engine::Component>().Field("imageHolderForAnimatedSprite", &TargetItem::imageHolderForAnimatedSprite);
}

}  // namespace game
