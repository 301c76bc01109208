// A picture of a tent part shown in a second place (the part set up on the
// tent, the part lying in the tray) wears whatever sprite its source wears,
// so both take the tent colour the player chose.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class TentSpriteFollower final : public engine::Component {
public:
    engine::Ref<engine::Image> source;  // set in the scene

    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

    static void Reflect(engine::TypeBuilder<TentSpriteFollower>& t);

private:
    void Follow();
};

}  // namespace game
