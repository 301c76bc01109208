// CampFireLevelManager and ProgressBarrFireManager on a tiny scene: phases of
// a few items, their animations, the bar's arrival and departure, the family's
// "Counter", switching items on and off, the badge once, and the cooking bar's
// filling over physics steps.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Slider.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemDrag.h"
#include "game/interaction/OtherBasicEffects.h"
#include "game/map/BadgesScript.h"
#include "game/map/MapModule.h"
#include "game/shell/GlobalVariables.h"
#include "game/stations/StationModules.h"
#include "game/stations/campfire/CampFireLevelManager.h"
#include "game/stations/campfire/ProgressBarrFireManager.h"
#include "tests/engine/UiTestWorld.h"

namespace game::test {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Log;

// The phases and the bar share this controller, so it holds both sets of state names. It lists no
// transitions: a test that sees an arrive or depart state knows the manager's code played it.
constexpr const char* kPhaseController = R"({"default": "PhaseIdle", "states": [
    {"name": "PhaseIdle", "length": 1, "loop": true}, {"name": "PhaseArrive", "length": 0.5},
    {"name": "PhaseDepart", "length": 0.5}, {"name": "CampFireProgressBarArrive", "length": 0.5},
    {"name": "CampFireProgressBarDepart", "length": 0.5}]})";
constexpr const char* kFamilyController = R"({"parameters": [{"name": "Counter", "type": "int"}],
    "default": "FamilyIdle", "states": [{"name": "FamilyIdle", "length": 1, "loop": true}]})";

// The pointers below are filled by Build and point into the world of the current SetUp, so they
// must not be used after TearDown. Build appends to phases without clearing it, so a second Build
// in one test needs phases.clear() first.
class CampFireWorld : public engine::test::UiTestWorld {
protected:
    CampFireLevelManager* manager = nullptr;
    std::vector<GameObject*> phases;
    Animator* bar = nullptr;
    Animator* family = nullptr;

    void SetUp() override {
        UiTestWorld::SetUp();
        // Statics such as GlobalVariables::badges outlive a world, so the run state is reset on
        // both sides of a test. The badge test relies on badge 4 starting unearned.
        RunReset::ResetAll();
        engine::RegisterAnimationTypes(types_);
        world().AddSystem(engine::MakeAnimationSystem());
        RegisterInteractionTypes(types_);
        RegisterMapTypes(types_);
        RegisterCampFireTypes(types_);
        std::filesystem::create_directories(dir_ / "assets" / "anim");
        WriteAsset("anim/phase.json", kPhaseController);
        WriteAsset("anim/family.json", kFamilyController);
    }
    void TearDown() override {
        UiTestWorld::TearDown();
        RunReset::ResetAll();
    }

    // The controller goes by its bare name: "phase" stands for the anim/phase.json written in
    // SetUp.
    static Animator* Animated(GameObject* o, const char* controller) {
        auto* a = o->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }
    // Phases of the given item counts under Canvas/MainMenu, the family and the bar; the
    // manager starts on the next frame.
    void Build(const std::vector<int>& itemCounts, bool withEffects = true) {
        GameObject* menu = Box("MainMenu", {0, 0}, {800, 600});
        // Unlike the bar, this animator is never handed to the manager, which reaches it by itself
        // to set "Counter". Treat the object's name and parent as part of the setup.
        family = Animated(Box("AnimationHolder", {0, 0}, {10, 10}, menu), "family");
        bar = Animated(Box("ProgressBar", {0, 0}, {10, 10}, menu), "phase");
        GameObject* holder = world().CreateObject("CampFireLevelManager", nullptr, true);
        manager = holder->AddComponent<CampFireLevelManager>();
        manager->progressBar.Reset(bar);
        // phases and gamePhases grow in step, so index p means the same phase in the tests and in
        // the manager. A count of 0 still makes an "Items" object, only without children.
        for (size_t p = 0; p < itemCounts.size(); ++p) {
            GameObject* phase = Box("Phase" + std::to_string(p), {0, 0}, {10, 10}, menu);
            Animated(phase, "phase");
            GameObject* items = Box("Items", {0, 0}, {10, 10}, phase);
            for (int i = 0; i < itemCounts[p]; ++i) {
                // Items are 40 wide and 50 apart, which leaves a gap of 10, so neighbours never
                // overlap.
                GameObject* item = ImageBox("Item" + std::to_string(i), {float(i) * 50, 0}, {40, 40}, items);
                item->AddComponent<ItemDrag>();
                if (withEffects) item->AddComponent<OtherBasicEffects>();
            }
            phases.push_back(phase);
            manager->gamePhases.emplace_back(phase);
        }
        // This frame starts the manager, so tests can read its counts and the first phase's state
        // right after Build. Whatever it should find at its start has to exist before this.
        Tick();
    }
    std::string StateOf(Animator* a) const { return a->currentState; }
    std::string PhaseState(size_t p) const { return phases[p]->GetComponent<Animator>()->currentState; }
    bool Draggable(size_t phase, int item) const {
        // The result of Find is used unchecked, so the phase and item must be ones that Build
        // made.
        return phases[phase]->Find("Items/Item" + std::to_string(item))->GetComponent<ItemDrag>()->isDraggable;
    }
    static int Lines(std::string_view text, engine::LogLevel level) {
        int n = 0;
        // The && and the comparison are worked out before +=, so a line adds 1 when both level and
        // text match and 0 otherwise.
        for (const auto& line : Log::Lines()) n += line.level == level && line.text.find(text) != std::string::npos;
        return n;
    }
    void Done(int times = 1) {
        // The calls come back to back with no frame between them, so the manager has to count and
        // change phase inside the call itself. With one item per phase, Done(3) passes through
        // three phases in a single frame.
        for (int i = 0; i < times; ++i) manager->ItemDoneInPhase();
        Tick();
    }
};

// With counts {3, 0, 2}, two calls leave phase 0 open and the third opens phase 1 with its done
// count back at 0. The empty phase then ends on its first call, where 1 is done of 0: a test for
// equal counts after counting would never let it end.
TEST_F(CampFireWorld, APhaseMovesOnExactlyAtItsLastItemAndAnEmptyOneAtItsFirstCall) {
    Build({3, 0, 2});
    EXPECT_EQ(manager->itemsInCurrentPhase, 3);
    EXPECT_EQ(PhaseState(0), "PhaseArrive");
    Done(2);
    EXPECT_EQ(manager->currentPhase, 0);
    Done();
    EXPECT_EQ(manager->currentPhase, 1);
    EXPECT_EQ(PhaseState(0), "PhaseDepart");
    EXPECT_EQ(PhaseState(1), "PhaseArrive");
    EXPECT_EQ(manager->itemsDoneInCurrentPhase, 0);
    EXPECT_EQ(manager->itemsInCurrentPhase, 0);
    Done();
    EXPECT_EQ(manager->currentPhase, 2);
    EXPECT_EQ(manager->itemsInCurrentPhase, 2);
}

TEST_F(CampFireWorld, PhaseOnesItemsWaitUntilTheirPhase) {
    Build({1, 2, 1});
    // The items of phase 1 exist from the start but cannot be dragged until phase 0 is finished.
    // Phase 2 is built too, but its items are not checked here.
    EXPECT_FALSE(Draggable(1, 0));
    EXPECT_FALSE(Draggable(1, 1));
    EXPECT_TRUE(Draggable(0, 0));
    Done();
    EXPECT_TRUE(Draggable(1, 0));
    EXPECT_TRUE(Draggable(1, 1));
}

TEST_F(CampFireWorld, TheFamilyAndTheCookingBarFollowThePhases) {
    // One item per phase makes each call one step forward. Six phases are needed so that phase 5,
    // where the bar departs, is reached while its own item is still open; the five calls therefore
    // must not log "All phases done".
    Build({1, 1, 1, 1, 1, 1});
    // The starting state is read, not assumed, so the check at phase 3 shows only that nothing has
    // moved the bar yet.
    const std::string barAtStart = StateOf(bar);
    Done(3);  // phase 3
    EXPECT_EQ(family->GetInteger("Counter"), 1);
    EXPECT_EQ(StateOf(bar), barAtStart);
    Done();  // phase 4
    EXPECT_EQ(StateOf(bar), "CampFireProgressBarArrive");
    Done();  // phase 5
    EXPECT_EQ(StateOf(bar), "CampFireProgressBarDepart");
    EXPECT_EQ(Lines("All phases done", engine::LogLevel::Info), 0);
}

TEST_F(CampFireWorld, TheLastPhaseEarnsBadgeFourOnceAndOnlyOnce) {
    Build({1, 1});
    // The first call moves to phase 1, the second finishes it. No phase follows, so currentPhase
    // stays at 1, the last valid index.
    Done(2);
    EXPECT_TRUE(manager->allPhasesDone);
    EXPECT_EQ(PhaseState(1), "PhaseDepart");
    EXPECT_EQ(Lines("All phases done", engine::LogLevel::Info), 1);
    // No badge popup in this scene: logged, not a crash.
    EXPECT_EQ(Lines("badge 4 is not earned", engine::LogLevel::Warning), 1);
    // Calls after the end must change nothing: no second log line and no step past the last phase.
    Done(3);
    EXPECT_EQ(Lines("All phases done", engine::LogLevel::Info), 1);
    EXPECT_EQ(manager->currentPhase, 1);
}

TEST_F(CampFireWorld, ABadgePopupInTheSceneGetsBadgeFour) {
    // The popup is made before Build, so it is already in the scene on the manager's first frame.
    GameObject* popups = Box("PopUps", {0, 0}, {10, 10});
    Box("PopUpBadges", {0, 0}, {10, 10}, popups)->AddComponent<BadgesScript>();
    Build({1});
    EXPECT_FALSE(GlobalVariables::badges[4]);
    Done();
    EXPECT_TRUE(GlobalVariables::badges[4]);
}

TEST_F(CampFireWorld, MissingPiecesAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        bool effects;
        const char* warning;
    };
    for (const Case& c : {Case{"one phase only", {2}, true, "there is no phase 1 to switch off"},
                          Case{"items without effects", {1, 2}, false, "has no OtherBasicEffects"},
                          Case{"no phases", {}, true, "gives no gamePhases"}}) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so each case first tears that world down
        // and builds its own; the last one is left to the framework's TearDown. The old phase
        // pointers die with their world and have to be cleared.
        TearDown();
        phases.clear();
        SetUp();
        Build(c.counts, c.effects);
        EXPECT_GE(Lines(c.warning, engine::LogLevel::Warning), 1);
        EXPECT_EQ(Lines("", engine::LogLevel::Error), 0);
        // No case has a phase 7, so the index is out of range each time and must give a warning,
        // not an access.
        manager->SetPhaseEnabled(7, true);
        EXPECT_GE(Lines("there is no phase 7", engine::LogLevel::Warning), 1);
        // Four calls exceed the items of every case (2, 3 and 0), so this also runs past the last
        // phase, or with no phase at all.
        for (int i = 0; i < 4; ++i) manager->ItemDoneInPhase();
        Tick();
        EXPECT_EQ(Lines("", engine::LogLevel::Error), 0);
    }
}

class CampFireBar : public engine::test::UiTestWorld {
protected:
    ProgressBarrFireManager* filler = nullptr;
    engine::Slider* slider = nullptr;

    void SetUp() override {
        UiTestWorld::SetUp();
        RegisterCampFireTypes(types_);
        GameObject* o = Box("ProgressBar", {0, 0}, {200, 20});
        slider = o->AddComponent<engine::Slider>();
        filler = o->AddComponent<ProgressBarrFireManager>();
        // Set before the first frame. At 4 seconds for a full bar, one second of filling adds
        // 0.25.
        filler->fullSlideTime = 4;
        Tick();
    }
    // Time becomes whole frames at 60 a second, rounded to the nearest: 0.98 s is 58.8, so 59
    // frames.
    void Seconds(float s) { Tick(static_cast<int>(s * 60 + 0.5f)); }
    float Value() const { return slider->normalizedValue(); }
};

TEST_F(CampFireBar, FourSecondsOfCookingFillTheBarInOneGoOrInStretches) {
    // The fixture never assigns progressBar; the filler takes the slider on its own object.
    EXPECT_EQ(filler->progressBar.get(), slider);
    filler->UpdateProgressBar_Start();
    Seconds(2);
    // The tolerance of 0.02 is 0.08 s of filling, about five frames, which leaves room for steps
    // that do not line up with frames.
    EXPECT_NEAR(Value(), 0.5f, 0.02f);
    filler->UpdateProgressBar_Stop();
    Seconds(3);
    EXPECT_NEAR(Value(), 0.5f, 0.02f) << "the value stays while nothing cooks";
    filler->UpdateProgressBar_Start();
    Seconds(1);
    filler->UpdateProgressBar_Stop();
    filler->UpdateProgressBar_Start();
    // So far 120 + 60 frames have filled 0.75. These 59 bring it to about 0.996, just short of
    // full, and the next 6 pass the 240 frames a full bar takes.
    Seconds(0.98f);
    EXPECT_LT(Value(), 1.0f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(Value(), 1.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Value(), 1.0f) << "the slider keeps it within 0..1";
}

// Two seconds must give 0.5 however often Start is called. If each call added its own filling, the
// bar would already be at 0.5 after the first second and full before the end.
TEST_F(CampFireBar, StartingTwiceDoesNotFillTwiceAsFast) {
    filler->UpdateProgressBar_Start();
    filler->UpdateProgressBar_Start();
    Seconds(1);
    filler->UpdateProgressBar_Start();
    Seconds(1);
    EXPECT_NEAR(Value(), 0.5f, 0.02f);
}

TEST_F(CampFireBar, ResetEmptiesAndStopsTheBar) {
    filler->UpdateProgressBar_Start();
    Seconds(1);
    filler->UpdateProgressBar_Reset();
    // Read before any frame runs, so Reset has to empty the slider within the call. The second
    // that follows shows that the filling has stopped as well.
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Value(), 0.0f);
    EXPECT_FALSE(filler->IsFilling());
}

}  // namespace
}  // namespace game::test
