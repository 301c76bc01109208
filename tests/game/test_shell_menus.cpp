// Popups, the back key, the map start-up, the rate popup and the input
// blocker, on the game's own popup prefabs.
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/platform/PrefStore.h"
#include "game/shell/BlockClicks.h"
#include "game/shell/Rate.h"
#include "tests/game/test_shell_world.h"

namespace game::test {
namespace {

// Drives the popups, the curtain, the back key, the map start and the rating popup in scenes
// loaded by each test. Most tests load a station, tick once so that its components start, then
// call Menus() or queue input and step time with Seconds until animations and delayed changes are
// due. Results are read from the scene objects, the static GlobalVariables, the log, the recorded
// platform calls and the journal that watched buttons write to. Popups a test adds itself go into
// disabledObjects, the list whose order decides which one the back key answers.
class ShellMenus : public ShellWorld {
public:
    void SetUp() override {
        ShellWorld::SetUp();
        WriteTable("Table", {U, LP});
        // The transition lands in this scene once the curtain has closed, while sceneToLoad keeps
        // the real target. It has to exist for the tests that wait for the scene change.
        WriteScene("EmptyScene", R"({"objects": []})");
    }
    void Back() {
        // Press and release go into separate frames, so that calling this twice gives two distinct
        // presses. One call therefore takes two ticks.
        world().input().QueueKey("escape", true);
        Tick();
        world().input().QueueKey("escape", false);
        Tick();
    }
    engine::Button* ButtonAt(const std::string& path) {
        // Gives null both for a missing object and for one without a button. WatchButton uses the
        // result directly, so its path must lead to a real button.
        GameObject* o = world().Find(path);
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    std::string TextAt(const std::string& path) {
        GameObject* o = world().Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // A wrong path gives "(none)", which shows up in the failed comparison instead of ending
        // the run.
        return t ? t->text : "(none)";
    }
    std::string CurtainState() { return world().Find("Canvas/TransitionScreen")->GetComponent<engine::Animator>()->currentState; }
    // Adds a note-taking call to a button's click list.
    void WatchButton(const std::string& path, const std::string& note) {
        // The note is captured by copy because the listener outlives this call. It is added beside
        // the button's own action, so a watched button still closes its popup.
        ButtonAt(path)->onClick.AddListener([note] { engine::test::Note(note); });
    }
};

TEST_F(ShellMenus, PopupsStartHiddenWithTheirContentInPlace) {
    LoadStation("Station");
    Tick();
    for (const char* name : {"PopUpMessage", "PopUpDialog"}) {
        GameObject* popup = Popup(name);
        ASSERT_NE(popup, nullptr) << name;
        EXPECT_FALSE(popup->activeSelf()) << name;
        // The CanvasGroup is reached by child position, so the popup prefabs must keep it at index
        // 1.
        EXPECT_FLOAT_EQ(popup->GetChild(1)->GetComponent<engine::CanvasGroup>()->alpha, 0) << name;
        EXPECT_EQ(popup->Find("AnimationHolder/Body")->transform().localPosition(), engine::Vec3(0, -45, 0)) << name;
    }
    EXPECT_FALSE(GlobalVariables::levelIsLoading);
}

TEST_F(ShellMenus, MessageAndDialogFillTheirTextsAndOpen) {
    LoadStation("Station");
    Tick();
    Menus()->ShowPopUpMessage("Hello", "Pack the bags!");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "Hello");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"), "Pack the bags!");
    EXPECT_TRUE(Popup("PopUpMessage")->activeSelf());
    EXPECT_EQ(Menus()->currentPopUpMenu.get(), Popup("PopUpMessage")->GetComponent<Menu>());
    // Half a second is enough for the open animation to bring the alpha from 0 to 1.
    Seconds(0.5f);
    EXPECT_TRUE(Popup("PopUpMessage")->GetComponent<Menu>()->IsOpen());
    EXPECT_FLOAT_EQ(Popup("PopUpMessage")->GetChild(1)->GetComponent<engine::CanvasGroup>()->alpha, 1) << "open animation played";

    // The dialog is filled in two calls and the second one opens it, so the title has to come
    // first or the popup would appear with its old header.
    Menus()->ShowPopUpDialogTitleText("Leave?");
    EXPECT_FALSE(Popup("PopUpDialog")->activeSelf()) << "the title alone does not open it";
    Menus()->ShowPopUpDialogCustomMessageText("Go back to the map?");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/HeaderHolder/TextHeader"), "Leave?");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ContentHolder/TextBG/TextDialog"), "Go back to the map?");
    EXPECT_TRUE(Popup("PopUpDialog")->activeSelf());

    // The ads notice: title first, then the custom text into the message body.
    Menus()->ShowPopUpMessageTitleText("Sorry");
    // The message popup is still open from the first part, so this also checks that new texts
    // replace those already on show.
    Menus()->ShowPopUpMessageCustomMessageText("Video is currently unavailable, please try again later");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader"), "Sorry");
    EXPECT_EQ(TextAt("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage"),
              "Video is currently unavailable, please try again later");
}

TEST_F(ShellMenus, ClosingTakesTheCloseAnimationThenHides) {
    LoadStation("Station");
    Tick();
    GameObject* message = Popup("PopUpMessage");
    Menus()->ShowPopUpMenu(message);
    // Lets the open animation finish, so that the times below are measured from a fully open
    // popup.
    Seconds(0.5f);
    Menus()->ClosePopUpMenu(message);
    // The menu counts as closed at once, although its object stays active for the animation. The
    // checks below place the hiding between 1.1 and 1.3 seconds after the call.
    EXPECT_FALSE(message->GetComponent<Menu>()->IsOpen());
    Seconds(1.1f);
    EXPECT_TRUE(message->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(message->activeSelf());
}

TEST_F(ShellMenus, APopupOpenedAgainWhileClosingStaysOpen) {
    LoadStation("Station");
    Tick();
    GameObject* message = Popup("PopUpMessage");
    Menus()->ShowPopUpMenu(message);
    Seconds(0.5f);
    Menus()->ClosePopUpMenu(message);
    // Less than the 1.1 seconds for which a closing popup is sure to be active, so the hide is
    // still pending when the popup is shown again.
    Seconds(0.6f);
    Menus()->ShowPopUpMenu(message);
    // Well past the moment the first close would have hidden it; a hide that was not called off
    // would show here.
    Seconds(2);
    EXPECT_TRUE(message->activeSelf());
    EXPECT_TRUE(message->GetComponent<Menu>()->IsOpen());
}

TEST_F(ShellMenus, BackKeyAnswersTheTopmostOpenPopup) {
    LoadStation("Station");
    Tick();
    WatchButton("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonNo", "dialog no");
    // "Yes" is watched although it must never run: its note in the journal would show that the
    // back key took the wrong button.
    WatchButton("Canvas/PopUps/PopUpDialog/AnimationHolder/Body/ButtonsHolder/ButtonYes", "dialog yes");
    WatchButton("Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ButtonsHolder/ButtonOk", "message ok");
    Menus()->ShowPopUpMenu(Popup("PopUpMessage"));
    Menus()->ShowPopUpMenu(Popup("PopUpDialog"));
    Seconds(0.5f);
    Back();
    // The dialog comes later in disabledObjects: its "No" runs, the message is left alone.
    EXPECT_EQ(engine::test::Journal(), (std::vector<std::string>{"dialog no"}));
    EXPECT_FALSE(Popup("PopUpDialog")->GetComponent<Menu>()->IsOpen());
    EXPECT_TRUE(Log::Contains("Back pressed"));
    Back();  // the dialog is on its way out: not answered again
    EXPECT_EQ(engine::test::Journal(), (std::vector<std::string>{"dialog no"}));
    // Long enough for the dialog to be hidden, which leaves the message as the only popup for the
    // next press.
    Seconds(1.3f);
    Back();
    EXPECT_EQ(engine::test::Journal(), (std::vector<std::string>{"dialog no", "message ok"}));
    EXPECT_FALSE(GlobalVariables::levelIsLoading) << "closing popups does not leave the scene";
    EXPECT_EQ(world().activeSceneName(), "Station");
}

TEST_F(ShellMenus, BackKeyPressesTheExitButtonOfOtherPopups) {
    LoadStation("Station");
    // A popup with an exit button, and one without any.
    GameObject* popups = world().Find("Canvas/PopUps");
    ASSERT_NE(world().InstantiatePrefab("VozorosPopUp", popups), nullptr);
    GameObject* bare = world().CreateObject("PopUpPlain", popups, true);
    // A menu without buttons below it, for the case where the back key finds an open popup but
    // nothing to press.
    bare->AddComponent<Menu>();
    // The back key looks through this list, so a popup created by the test has to be entered by
    // hand.
    Menus()->disabledObjects.emplace_back(popups->Find("VozorosPopUp"));
    Tick();
    WatchButton("Canvas/PopUps/VozorosPopUp/AnimationHolder/Body/ButtonExit", "story exit");
    Menus()->ShowVozorosPopUp("Let's prepare dinner by the campfire!");
    EXPECT_EQ(TextAt("Canvas/PopUps/VozorosPopUp/AnimationHolder/Body/ContentHolder/BodyHolder/TextBG/TextHeader"),
              "Let's prepare dinner by the campfire!");
    Seconds(0.5f);
    Back();
    EXPECT_EQ(engine::test::Journal(), (std::vector<std::string>{"story exit"}));
    Seconds(1.3f);
    // The exit button's own action ran as well as the note: the popup has closed and gone.
    EXPECT_FALSE(world().Find("Canvas/PopUps/VozorosPopUp")->activeSelf());

    Menus()->disabledObjects.emplace_back(bare);
    Menus()->ShowPopUpMenu(bare);
    Back();  // nothing to press: nothing happens, and the scene stays
    // An open popup without an exit button still takes the back key, so the press neither closes
    // it nor starts the way home.
    EXPECT_TRUE(bare->activeSelf());
    EXPECT_FALSE(GlobalVariables::levelIsLoading);
}

TEST_F(ShellMenus, BackKeyInAStationGoesHomeWithOneAdvert) {
    // The extra object ends in a comma because it is put in front of other entries in the scene's
    // object list.
    LoadStation("Station", "Table", R"({"name": "AdsManager", "components": [{"type": "AdsProbe"}]},)");
    Tick();
    Back();
    EXPECT_EQ(AdsProbe::interstitials, 1);
    EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    // The flag is set with the press, long before the scene changes, and it is what tells a
    // running transition from an idle scene.
    EXPECT_TRUE(GlobalVariables::levelIsLoading);
    EXPECT_EQ(CurtainState(), "TransitionArrival");
    Back();  // during the transition the back key does nothing more
    EXPECT_EQ(AdsProbe::interstitials, 1);
    // The change comes between this point and 0.3 seconds later, so the curtain has time to arrive
    // while the station is still loaded.
    Seconds(1.0f);
    EXPECT_EQ(world().activeSceneName(), "Station");
    Seconds(0.3f);
    EXPECT_EQ(world().activeSceneName(), "EmptyScene");
}

TEST_F(ShellMenus, BackKeyWithoutAnAdsLayerStillGoesHome) {
    LoadStation("Station");
    Tick();
    Back();
    EXPECT_TRUE(Log::Contains("AdsManager not found"));
    // A missing ads object costs only a log line; the request for the map goes out all the same.
    EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    EXPECT_TRUE(GlobalVariables::levelIsLoading);
}

TEST_F(ShellMenus, BackKeyOnTheMapQuits) {
    LoadStation("MainScene");
    Tick();
    Back();
    // On the map there is nowhere further back to go, so the key ends the application and no
    // transition starts.
    EXPECT_EQ(PlatformCalls("Quit"), 1);
    EXPECT_FALSE(GlobalVariables::levelIsLoading);
}

TEST_F(ShellMenus, TwoRequestsMakeOneTransitionToTheNewestScene) {
    LoadStation("Station");
    Tick();
    Menus()->LoadSceneAndShowTransitionScreen("CarWash");
    // Still inside the first transition, which is what makes the next call a second request and
    // not a new transition.
    Seconds(0.5f);
    Menus()->LoadSceneAndShowTransitionScreen("Fishing");
    EXPECT_EQ(GlobalVariables::sceneToLoad, "Fishing");
    // 0.5 + 0.8 = 1.3 seconds after the first request. Had the second one started the wait again,
    // only 0.8 seconds would have passed and the station would still be loaded.
    Seconds(0.8f);
    EXPECT_EQ(LogCount("Scene load requested: EmptyScene"), 1);
    EXPECT_EQ(world().activeSceneName(), "EmptyScene");
    EXPECT_EQ(GlobalVariables::sceneToLoad, "Fishing");
}

TEST_F(ShellMenus, TheCurtainLeavesWhenTheNextSceneStarts) {
    LoadStation("Station");
    Tick();
    // A station starts with the curtain moving away; a second later the animator has reached
    // "Hidden" and the curtain object is switched off.
    EXPECT_EQ(CurtainState(), "TransitionDeparting");
    Seconds(1);
    EXPECT_EQ(CurtainState(), "Hidden");
    EXPECT_FALSE(world().Find("Canvas/TransitionScreen/Curtain")->activeSelf());
}

TEST_F(ShellMenus, MapStartCountsAndShowsTheStoryPopup) {
    const std::string map = R"({"name": "MapManager", "components": [{"type": "MapProbe"}]},)";
    LoadStation("MainScene", "Table", map);
    Tick();
    EXPECT_EQ(MenuManager::mainSceneLoadCount, 1);
    EXPECT_EQ(CurtainState(), "Hidden") << "the first map start comes from the splash: no curtain";
    EXPECT_EQ(MapProbe::storyRequests, 1);
    EXPECT_EQ(PlatformCalls("SetOrientation portrait"), 1);
    // The same run goes on, so the static load count reaches 2 and the curtain is used this time.
    LoadStation("MainScene", "Table", map);
    Tick();
    EXPECT_EQ(MenuManager::mainSceneLoadCount, 2);
    EXPECT_EQ(CurtainState(), "TransitionDeparting");
    EXPECT_EQ(MapProbe::storyRequests, 2);
}

TEST_F(ShellMenus, SixthLaunchOfAPlayerWhoNeverRatedSkipsTheStoryOnce) {
    const std::string map = R"({"name": "MapManager", "components": [{"type": "MapProbe"}]},)";
    // Must be stored before the map loads, as the map start reads it. At 6 the counter goes back
    // to 0 and the story request is left out.
    prefs_->SetInt("appStartedNumber", 6);
    LoadStation("MainScene", "Table", map);
    Tick();
    EXPECT_EQ(prefs_->GetInt("appStartedNumber"), 0);
    EXPECT_EQ(MapProbe::storyRequests, 0);
    LoadStation("MainScene", "Table", map);
    Tick();
    // The counter is 0 now, so the second map start of the same run asks for the story as usual.
    EXPECT_EQ(MapProbe::storyRequests, 1);
    EXPECT_EQ(CurtainState(), "TransitionDeparting");

    // Someone who rated is never counted.
    NewRun();
    prefs_->SetInt("alreadyRated", 1);
    // Above the limit of 6, yet left as it is because alreadyRated is 1.
    prefs_->SetInt("appStartedNumber", 9);
    LoadStation("MainScene", "Table", map);
    Tick();
    EXPECT_EQ(prefs_->GetInt("appStartedNumber"), 9);
    // The probe's counter carries on across NewRun: one request from before and one from this
    // start.
    EXPECT_EQ(MapProbe::storyRequests, 2);
}

TEST_F(ShellMenus, MissingStoryPopupIsLogged) {
    LoadStation("MainScene");
    Tick();
    EXPECT_TRUE(Log::Contains("MapManager not found"));
    // Without the popup in the scene the call only logs, giving the scene's name, and returns.
    Menus()->ShowVozorosPopUp("Hello!");
    EXPECT_TRUE(Log::Contains("VozorosPopUp not found in this scene: MainScene"));
}

TEST_F(ShellMenus, RatingLightsTheStarsOpensTheStoreAndCloses) {
    LoadStation("MainScene");
    GameObject* rate = world().InstantiatePrefab("PopUpRate", world().Find("Canvas/PopUps"));
    ASSERT_NE(rate, nullptr);
    // Entered before the first tick, like the other popups a test adds.
    Menus()->disabledObjects.emplace_back(rate);
    Tick();
    Menus()->ShowPopUpMenu(rate);
    Tick();
    Rate* r = rate->GetComponent<Rate>();
    r->RateClicked(3);
    for (int i = 1; i <= 5; ++i) {
        // The star objects are numbered from 1, so RateClicked(3) must light StarBG1 to StarBG3
        // and leave 4 and 5 dark.
        auto* star = world().Find("PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + std::to_string(i) + "/Star")
                         ->GetComponent<engine::Image>();
        EXPECT_EQ(star->enabled(), i <= 3) << i;
    }
    EXPECT_EQ(PlatformCalls("OpenURL market://details?id=com.brightowl.pinewander"), 1);
    // Read from a separate store while the popup is still open: the rating is on disk before the
    // player can leave for the store page.
    engine::PrefStore disk(dir_ / "prefs.txt");
    disk.Load();
    EXPECT_EQ(disk.GetInt("alreadyRated"), 1);
    r->RateClicked(5);  // a second press is ignored
    EXPECT_EQ(PlatformCalls("OpenURL market://details?id=com.brightowl.pinewander"), 1);
    // The popup stays open for about half a second after the rating, with the stars lit; the two
    // checks put its closing between 0.45 and 0.55 seconds.
    Seconds(0.45f);
    EXPECT_TRUE(rate->GetComponent<Menu>()->IsOpen());
    Seconds(0.1f);
    EXPECT_FALSE(rate->GetComponent<Menu>()->IsOpen());
    Seconds(1.3f);
    EXPECT_FALSE(rate->activeSelf());
    EXPECT_EQ(Rate::alreadyRated, 1);
}

TEST_F(ShellMenus, NoThanksNeverAsksAgain) {
    LoadStation("MainScene");
    GameObject* rate = world().InstantiatePrefab("PopUpRate", world().Find("Canvas/PopUps"));
    Menus()->disabledObjects.emplace_back(rate);
    Tick();
    Menus()->ShowPopUpMenu(rate);
    Seconds(0.5f);
    Back();  // its exit button is "no thanks"
    // Declining sets the same flag as rating does, which is what stops the launches from being
    // counted.
    EXPECT_EQ(prefs_->GetInt("alreadyRated"), 1);
    EXPECT_FALSE(rate->GetComponent<Menu>()->IsOpen());
    EXPECT_EQ(PlatformCalls("OpenURL market://details?id=com.brightowl.pinewander"), 0);
}

TEST_F(ShellMenus, PrivacyLinkIsTheBuildSetting) {
    std::filesystem::create_directories(dir_ / "assets" / "config");
    // The link comes from this config file, written here before the station loads.
    WriteAsset("config/ads.json", R"({"privacyPolicyLink": "https://privacy.example/pw"})");
    LoadStation("Station");
    Menus()->OpenPrivacyPolicyLink();
    EXPECT_EQ(PlatformCalls("OpenURL https://privacy.example/pw"), 1);
    // The call opens whatever the field holds at that moment, so a changed link applies without
    // loading again.
    Menus()->privacyPolicyLink = "https://other.example/p";
    Menus()->OpenPrivacyPolicyLink();
    EXPECT_EQ(PlatformCalls("OpenURL https://other.example/p"), 1);
}

TEST_F(ShellMenus, BlockerIgnoresTouchesForAWhile) {
    LoadStation("Station");
    GameObject* canvas = world().Find("Canvas");
    // A button under the blocker.
    GameObject* target = world().CreateObject("Target", canvas, true);
    // Later children of the canvas lie above earlier ones, so index 0 puts the target below the
    // blocker.
    target->transform().SetSiblingIndex(0);
    target->rectTransform()->SetSizeDelta({200, 200});
    target->AddComponent<engine::Image>();
    auto* button = target->AddComponent<engine::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Seconds(1);  // the curtain has gone
    auto tap = [&] {
        // World position 0, 0 is the middle of the 200 by 200 target. Down and up go to the same
        // point in separate frames, so one tap takes two ticks.
        const engine::Vec2 at = engine::WorldToScreen(world(), {0, 0});
        world().input().QueuePointer(engine::PointerInput::Kind::Down, 0, at);
        Tick();
        world().input().QueuePointer(engine::PointerInput::Kind::Up, 0, at);
        Tick();
    };
    // Shows that the target can be reached with no block set; otherwise the unchanged count below
    // would prove nothing.
    tap();
    EXPECT_EQ(clicks, 1);
    BlockClicks* blocker = BlockClicks::Instance.get();
    ASSERT_NE(blocker, nullptr);
    blocker->SetBlockAll(true);
    blocker->SetBlockAllDelay(2, false);
    blocker->SetBlockAllDelay(1, false);  // only the newest delayed change applies
    tap();
    EXPECT_EQ(clicks, 1);
    // Past the delay of 1 second but well short of 2, so a counted tap means that the newer change
    // was the one applied.
    Seconds(1);
    tap();
    EXPECT_EQ(clicks, 2);
    blocker->SetBlockAll(true);
    blocker->SetBlockAllDelay(0.5f, true);
    blocker->SetBlockAllDelay(0.2f, false);
    // Later than both delays. If the change due at 0.5 were still alive it would block again after
    // the release at 0.2, and the tap would not count.
    Seconds(0.6f);
    tap();
    EXPECT_EQ(clicks, 3) << "the cancelled change to 'blocked' never came";
}

}  // namespace
}  // namespace game::test
