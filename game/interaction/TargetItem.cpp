/*
 * Registers TargetItem; the Graphic include supplies the Image type its header only
 * forward-declares.
 */
#include "game/interaction/TargetItem.h"

#include "engine/ui/Graphic.h"

namespace game {

void TargetItem::Reflect(engine::TypeBuilder<TargetItem>& t) {
    t.Name("TargetItem").Base<engine::Component>().Field("imageHolderForAnimatedSprite", &TargetItem::imageHolderForAnimatedSprite);
}

}  // namespace game
