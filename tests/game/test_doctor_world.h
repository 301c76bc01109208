// A physics world with the doctor's, the kit's and the map's types, animation running and
// the run's class-wide values reset around each test.
#pragma once

#include <filesystem>

#include "engine/anim/Animation.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/map/MapModule.h"
#include "game/stations/StationModules.h"
#include "tests/engine/test_physics_world.h"

namespace game::test {

class DoctorTestWorld : public engine::test::PhysicsWorld {
protected:
    void SetUp() override {
        PhysicsWorld::SetUp();
        RunReset::ResetAll();
        engine::RegisterAnimationTypes(types_);
        world().AddSystem(engine::MakeAnimationSystem());
        RegisterInteractionTypes(types_);
        RegisterMapTypes(types_);
        RegisterDoctorTypes(types_);
        std::filesystem::create_directories(dir_ / "assets" / "anim");
    }
    void TearDown() override {
        PhysicsWorld::TearDown();
        RunReset::ResetAll();
    }
};

}  // namespace game::test
