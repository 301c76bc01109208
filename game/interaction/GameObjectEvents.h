// Object operations for animation events and event lists: destroy the object
// or its parent. The sound hooks are kept for the scenes that name them; they
// play nothing.
#pragma once

#include "engine/core/Component.h"

namespace game {

class GameObjectEvents final : public engine::Component {
public:
    void DestroyGameObject();
    void DestroyParentGameObject();
    void PlayMouthBacteriaJumpSound() {}
    void PlayBacteriaSquashedSound() {}
    void PlayLoadingSwooshSound() {}
    void PlayLoadingTextComeSound() {}
    void PLayLoadingTextJumpSound() {}

    static void Reflect(engine::TypeBuilder<GameObjectEvents>& t);
};

}  // namespace game
