// Marks a drag target and names the image that shows its animated sprite.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class TargetItem final : public engine::Component {
public:
    engine::Ref<engine::Image> imageHolderForAnimatedSprite;

    static void Reflect(engine::TypeBuilder<TargetItem>& t);
};

}  // namespace game
