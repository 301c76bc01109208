// A physics world with the doctor's, the kit's and the map's types, animation running and
// the run's class-wide values reset around each test.
#pragma once

#include <filesystem>
#include <vector>

#include "engine/anim/Animation.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/map/MapModule.h"
#include "game/stations/StationModules.h"
#include "game/stations/doctor/DoctorLevelManager.h"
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
public:
    // A level manager with the given quests a phase and its two buttons, hidden.
    DoctorLevelManager* Manager(std::vector<int> quests) {
        engine::GameObject* o = world().CreateObject("DoctorLevelManager", nullptr, true);
        auto* m = o->AddComponent<DoctorLevelManager>();
        m->phaseQuests = quests;
        m->phaseQuestsCompleted.assign(quests.size(), 0);
        m->nextPhaseButton.Reset(Box("NextPhaseButton", {0, 0}, {10, 10}));
        m->nextPhaseButton->SetActive(false);
        m->finishButton.Reset(Box("CameraButton", {0, 0}, {10, 10}));
        m->finishButton->SetActive(false);
        return m;
    }
};

}  // namespace game::test
