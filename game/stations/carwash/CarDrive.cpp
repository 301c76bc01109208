/*
 * Adds one to the animator's "Counter" each time the "Drive" button goes down, so the animator's
 * own states decide what each count shows; presses do nothing while the animator is missing or not
 * running.
 */
#include "game/stations/carwash/CarDrive.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void CarDrive::Start() { anim.Reset(GetComponent<engine::Animator>()); }

void CarDrive::Update() {
    engine::Animator* a = anim.get();
    if (a && a->isActiveAndEnabled() && world().input().GetButtonDown("Drive"))
        a->SetInteger("Counter", a->GetInteger("Counter") + 1);
}

void CarDrive::Reflect(engine::TypeBuilder<CarDrive>& t) { t.Name("CarDrive").Base<engine::Component>(); }

}  // namespace game
