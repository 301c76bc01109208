// The help hand's steering values and its show, lift and hide.
#include "game/stations/carwash/Tutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/RunReset.h"

namespace game {

void Tutorial::Start() {
    bPause = false;
    const std::string& scene = world().activeSceneName();
    if (scene == "SelectCar") {
        animTutorial.Reset(GetComponent<engine::Animator>());
        tutorialState = "select_car";
        PeriodToShowHelp = 8;
        timeWaitToShowHelp = 8;
    } else if (scene == "Gameplay") {
        bPause = true;
        timeWaitToShowHelp = 10;
        PeriodToShowHelp = 10;
        animTutorial.Reset(GetComponent<engine::Animator>());
        tutorialState.clear();
    }
}

void Tutorial::StartPointing() {
    bHidden = false;
    if (auto* a = animTutorial.get()) a->SetTrigger("moveStart");
    engine::Log::Info("StartPointing");
}

void Tutorial::LiftPointer() {
    if (auto* a = animTutorial.get()) a->SetTrigger("moveEnd");
    engine::Log::Info("LiftPointer");
    bHidden = true;
    timeWaitToShowHelp = PeriodToShowHelp;
}

void Tutorial::HidePointer() {
    if (!bHidden) {
        bHidden = true;
        engine::Log::Info("HidePointer");
        if (auto* a = animTutorial.get()) a->SetTrigger("Hide");
    }
    StopAllSequences();
    timeWaitToShowHelp = PeriodToShowHelp;
}

void Tutorial::ResetClassValues() {
    bTutorial = false;
    bPause = false;
    tutorialState.clear();
    timeWaitToShowHelp = 10;
    PeriodToShowHelp = 8;
}
static const RunReset resetOnNewRun{&Tutorial::ResetClassValues};

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
    t.Name("Tutorial")
        .Base<engine::Component>()
        .Field("animTutorial", &Tutorial::animTutorial)
        .Field("bHidden", &Tutorial::bHidden)
        .Op("StartPointing", &Tutorial::StartPointing)
        .Op("LiftPointer", &Tutorial::LiftPointer)
        .Op("HidePointer", &Tutorial::HidePointer);
}

}  // namespace game
