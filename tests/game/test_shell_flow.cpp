// Scene flow: the splash's launch counter, the in-between scene's orientation
// and its way out, the plain loads, and the animation-event receivers.
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "game/GameModule.h"
#include "game/shell/SceneFlow.h"
#include "tests/game/test_shell_world.h"

namespace game::test {
namespace {

// Adds nothing to ShellWorld beyond a suite name. The tests put scene files in place, load one and
// let game time run, then look at the active scene, the log and the recorded platform calls.
class ShellFlow : public ShellWorld {};

TEST_F(ShellFlow, SplashCountsLaunchesAndOpensTheMap) {
    WriteScene("MainScene", R"({"objects": []})");
    const std::string splash = R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScene"}]}]})";
    // Each pass is a fresh run, yet the stored count must go on from the last one: 1 after the
    // first launch, 5 after the fifth. The prefs therefore have to outlive NewRun, and a single
    // tick must be enough to count the launch.
    for (int launch = 1; launch <= 5; ++launch) {
        NewRun();
        Load("Splash", splash);
        Tick();
        EXPECT_EQ(prefs_->GetInt("appStartedNumber"), launch);
    }
    // The fifth run's splash is still active here, so the timing below continues from its one
    // tick: still there after 0.45 s more, gone by 0.6 s.
    EXPECT_EQ(Obj("Splash")->GetComponent<SplashScene>()->sceneToLoad, "MainScene");
    Seconds(0.45f);
    EXPECT_EQ(world().activeSceneName(), "Splash");
    Seconds(0.15f);
    EXPECT_EQ(world().activeSceneName(), "MainScene");
    EXPECT_TRUE(Log::Contains("Pokusava da ucita scenu: MainScene"));
}

TEST_F(ShellFlow, InBetweenSceneTurnsTheScreenForTheTarget) {
    // The one flag decides each orientation-dependent value below: the resolution, the platform
    // call, the canvas match and the curtain picture.
    struct Row {
        const char* target;
        bool landscape;
    };
    UseGameScene("EmptyScene");
    for (const Row& row : std::vector<Row>{{"Fishing", true}, {"CarWash", true}, {"MainScene", false}, {"Doctor", false}}) {
        SCOPED_TRACE(row.target);
        NewRun();
        // The calls are compared as a whole list further down, so calls left from an earlier row
        // would fail this one.
        platform_.calls.clear();
        WriteScene(row.target, R"({"objects": []})");
        // Must be set before the load: the orientation is checked straight after it, with no tick
        // in between.
        GlobalVariables::sceneToLoad = row.target;
        ASSERT_TRUE(world().LoadSceneNow("EmptyScene"));
        const auto& settings = world().sceneSettings();
        EXPECT_EQ(settings.referenceResolution, row.landscape ? engine::Vec2(1400, 800) : engine::Vec2(800, 1400));
        EXPECT_EQ(platform_.calls, (std::vector<std::string>{row.landscape ? "SetOrientation landscape" : "SetOrientation portrait"}));
        auto* canvas = Obj("Canvas")->GetComponent<engine::Canvas>();
        EXPECT_EQ(canvas->referenceResolution, settings.referenceResolution);
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, row.landscape ? 0 : 1);
        EXPECT_EQ(Obj("Canvas")->rectTransform()->sizeDelta(), settings.referenceResolution);
        // The first tick leaves the animator off, and the curtain must then stand fully closed:
        // picture filled, cutoff 0 and logo at full scale.
        Tick();
        EXPECT_FALSE(world().Find("Canvas/TransitionScreen")->GetComponent<engine::Animator>()->enabled());
        auto* picture = world().Find("Canvas/TransitionScreen/Curtain/Background")->GetComponent<engine::Image>();
        EXPECT_FLOAT_EQ(picture->fillAmount, 1);
        const auto* wipe = picture->GetComponent<engine::Material>();
        ASSERT_NE(wipe, nullptr);
        EXPECT_FLOAT_EQ(wipe->GetFloat("_Cutoff"), 0);  // shown whole, whatever the scene file says
        EXPECT_EQ(picture->sprite, row.landscape ? "art/ui/curtain_landscape.png" : "art/ui/curtain_portrait.png");
        EXPECT_EQ(world().Find("Canvas/TransitionScreen/Curtain/Logo")->transform().localScale(), engine::Vec3(1, 1, 1));
        // The target replaces this scene between about 0.45 s and 0.55 s after the first tick.
        Seconds(0.45f);
        EXPECT_EQ(world().activeSceneName(), "EmptyScene");
        Seconds(0.1f);
        EXPECT_EQ(world().activeSceneName(), row.target);
    }
}

TEST_F(ShellFlow, AMissingTargetFallsBackToTheMap) {
    UseGameScene("EmptyScene");
    GlobalVariables::sceneToLoad = "Nowhere";
    ASSERT_TRUE(world().LoadSceneNow("EmptyScene"));
    // MainScene is not written until later in this test, so both the target and the fallback fail
    // here. Writing it earlier would turn the expected quit into an ordinary fallback.
    Seconds(0.6f);
    EXPECT_EQ(PlatformCalls("Quit"), 1) << "no map either: the game stops";
    EXPECT_TRUE(Log::Contains("Can't load scene: there is no scene named 'Nowhere'"));
    WriteScene("MainScene", R"({"objects": []})");
    // This file exists but names an unregistered component type, so a scene that fails to load
    // must take the same way out as one that is absent. In both cases sceneToLoad ends up naming
    // the map too.
    WriteScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
    for (const char* target : {"Nowhere", "Broken"}) {
        SCOPED_TRACE(target);
        NewRun();
        GlobalVariables::sceneToLoad = target;
        ASSERT_TRUE(world().LoadSceneNow("EmptyScene"));
        Seconds(0.6f);
        EXPECT_EQ(world().activeSceneName(), "MainScene");
        EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    }
}

TEST_F(ShellFlow, PlainLoadsCheckTheName) {
    WriteTable("Table", {U});
    WriteScene("Other", R"({"objects": []})");
    LoadStation("Station");
    Menus()->LoadScene("");
    EXPECT_TRUE(Log::Contains("Can't load scene: Level name to set"));
    Menus()->LoadSceneAsync("");
    // Both calls log the same text, so only a count of 2 proves that the asynchronous load refuses
    // an empty name as well.
    EXPECT_EQ(LogCount("Can't load scene: Level name to set"), 2);
    // A name that is not empty is announced first and found missing afterwards, so both lines
    // appear. The tick then shows that no scene change was left pending.
    Menus()->LoadScene("Nope");
    EXPECT_TRUE(Log::Contains("Pokusava da ucita scenu: Nope"));
    EXPECT_TRUE(Log::Contains("Can't load scene: there is no scene named 'Nope'"));
    Tick();
    EXPECT_EQ(world().activeSceneName(), "Station");
    Menus()->LoadSceneAsync("Other");
    // The asynchronous load is given four frames; the test fixes only that it is done by then, not
    // in which frame.
    Tick(4);
    EXPECT_EQ(world().activeSceneName(), "Other");
}

TEST_F(ShellFlow, StartUpChainFollowsTheAnimations) {
    PinewanderModule().RegisterTypes(types_);  // the first scene also holds the ads layer
    for (const char* scene : {"Intro", "Loading", "Splash"}) UseGameScene(scene);
    UseGameTable();
    WriteScene("MainScene", R"({"objects": []})");
    ASSERT_TRUE(world().LoadSceneNow("Intro"));
    // Running total: Intro still at 2.5 s, Loading by 2.7 s, Splash by 4.2 s and the map by 4.8 s.
    Seconds(2.5f);
    EXPECT_EQ(world().activeSceneName(), "Intro");
    Seconds(0.2f);
    EXPECT_EQ(world().activeSceneName(), "Loading");
    Seconds(1.5f);
    EXPECT_EQ(world().activeSceneName(), "Splash");
    Seconds(0.6f);
    EXPECT_EQ(world().activeSceneName(), "MainScene");
    // The run-wide controllers came with the first scene and are still the only ones.
    EXPECT_EQ(world().FindObjectsOfType<GlobalVariables>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<MiniGameManager>().size(), 1u);
    EXPECT_NE(world().Find("AdsManager"), nullptr);
    // Passing through Splash once in the chain counts as exactly one launch.
    EXPECT_EQ(prefs_->GetInt("appStartedNumber"), 1);
}

TEST_F(ShellFlow, ThermometerCountsUpInTenths) {
    Load("Doc", R"({"objects": [{"name": "Thermo", "rect": {"size": [100, 40]},
        "components": [{"type": "Text"}, {"type": "AnimEvents", "thermometerText": "Thermo"}]}]})");
    auto* events = Obj("Thermo")->GetComponent<AnimEvents>();
    auto* text = Obj("Thermo")->GetComponent<engine::Text>();
    std::vector<std::string> shown;
    // Each call moves the reading by 0.2 and rewrites the text at once, without a tick. The
    // strings are compared exactly, so the display must keep to one decimal even if the sum picks
    // up rounding error.
    for (int i = 0; i < 3; ++i) {
        events->AddValueToThemometer();
        shown.push_back(text->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"35.9", "36.1", "36.3"}));
}

TEST_F(ShellFlow, AnimationReceiversActOnTheirObjects) {
    // The receiver sits on Car, between the canvas on its parent and the animator on its child:
    // the car calls reach down to Wheels, while the sorting call reaches up to Holder.
    Load("Anim", R"({"objects": [{"name": "Holder", "rect": {"size": [10, 10]}, "components": [{"type": "Canvas"}],
        "children": [{"name": "Car", "components": [{"type": "AnimEvents"}],
                      "children": [{"name": "Wheels", "components": [{"type": "Animator", "controller": "PopUp"}]}]}]}]})");
    auto* events = Obj("Car")->GetComponent<AnimEvents>();
    auto* wheels = world().Find("Holder/Car/Wheels")->GetComponent<engine::Animator>();
    events->CarTurnOff();
    EXPECT_FALSE(wheels->enabled());
    events->CarTurnOn();
    EXPECT_TRUE(wheels->enabled());
    events->SetOrderInLayer();
    auto* canvas = Obj("Holder")->GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 2);
    events->PlaySound("Scissors");  // no doctor sound controller here: logged
    EXPECT_TRUE(Log::Contains("No doctor sound controller to play Scissors"));
}

}  // namespace
}  // namespace game::test
