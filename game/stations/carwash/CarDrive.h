// Counts presses of the "Drive" input on the vehicle's animator.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class CarDrive final : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<CarDrive>& t);
};

}  // namespace game
