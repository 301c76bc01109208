// The map start: buttons laid out by lock type (with swaps), the car and the
// scroll placed by progress, the story message and the congratulation shown
// once, starting a level, and bad indices.
#include <gtest/gtest.h>

#include "game/map/LevelSelectManager.h"
#include "tests/game/test_map_world.h"

namespace game::test {
namespace {

// Tests set up the level table and the prefs first, then call LoadMap and inspect what the map
// start made of them. The helpers search the loaded scene on each call, so they need LoadMap to
// have run.
class MapLayout : public MapWorld {
public:
    // A nine-level table named like the shipped one, with these locks and swaps.
    void WriteLevels(const Locks& locks, const std::vector<int>& swaps = {}) {
        nlohmann::json levels = nlohmann::json::array();
        // `locks` decides the number of levels. `swaps` may be shorter: levels beyond its end get
        // -1, which stands for no swap, so {-1, 2} makes only level 1 swap, with button 2.
        for (size_t i = 0; i < locks.size(); ++i)
            levels.push_back({{"levelName", "L" + std::to_string(i)},
                              {"miniGameLockType", std::string(LockTypeName(locks[i]))},
                              {"swapWithButton", i < swaps.size() ? swaps[i] : -1}});
        WriteAsset("data/LevelTable.json", nlohmann::json{{"gameProgressType", "Progresive"}, {"levels", levels}}.dump());
    }
    engine::Animator* Car() { return world().Find("Canvas/MapScroll/Content/Car")->GetComponent<engine::Animator>(); }
    engine::ScrollRect* Scroll() { return world().Find("Canvas/MapScroll")->GetComponent<engine::ScrollRect>(); }
    float ContentY() { return world().Find("Canvas/MapScroll/Content")->transform().position().y; }
    bool StoryOpen() { return world().Find("Canvas/PopUps/VozorosPopUp")->activeSelf(); }
};

TEST_F(MapLayout, ButtonsFollowTheirLockType) {
    // Buttons 0 to 4 each have a different lock type, and button 5 repeats the type of button 1,
    // so those two rows must agree.
    WriteLevels({U, LP, LT, LV, LC, LP, LP, LP, LP});
    LoadMap();
    struct Row {
        int button;
        bool clickable, lock, clock, animation;
    };
    // Video and coin locks keep the button as the scene built it (clickable, lock mark, animation on).
    const std::vector<Row> rows = {
        {0, true, false, false, true},  {1, false, true, false, false}, {2, false, true, true, false},
        {3, true, true, false, true},   {4, true, true, false, true},   {5, false, true, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        EXPECT_EQ(Clickable(r.button), r.clickable);
        EXPECT_EQ(LockShown(r.button), r.lock);
        EXPECT_EQ(ClockShown(r.button), r.clock);
        EXPECT_EQ(UnlockedAnimationOn(r.button), r.animation);
    }
    EXPECT_TRUE(Log::Contains("Refreshing buttons"));
    // The unlocked animation shows its flag only on open buttons.
    Seconds(0.2f);
    EXPECT_TRUE(MapButton(0)->Find("FlagLevel/LevelUnlocked/AnimationHolder/Flag")->activeSelf());
    EXPECT_FALSE(MapButton(1)->Find("FlagLevel/LevelUnlocked/AnimationHolder/Flag")->activeSelf());
}

TEST_F(MapLayout, AnOpenLevelShowsItsButtonInsteadOfTheOneItSwapsWith) {
    // Level 1 is open and names button 2 as its swap, so button 1 is shown and button 2 hidden,
    // although level 2 has an entry of its own.
    WriteLevels({U, U, LP, LP, LP, LP, LP, LP, LP}, {-1, 2});
    LoadMap();
    EXPECT_TRUE(MapButton(1)->activeSelf());
    // The path lookup comes first so that MapButton(2) is not used when the path finds nothing.
    EXPECT_FALSE(world().Find(std::string(kButtons) + "2") && MapButton(2)->activeSelf());
    EXPECT_FALSE(world().Find("Canvas/MapScroll/Content/Buttons")->Find("Level2")->activeSelf());

    // With the chain finished nothing is swapped.
    Restart();
    // The same table is written again, so the finished flag is what makes the difference to button
    // 2.
    WriteLevels({U, U, LP, LP, LP, LP, LP, LP, LP}, {-1, 2});
    prefs_->SetString("GameFinished", "true");
    prefs_->Save();
    LoadMap();
    EXPECT_TRUE(world().Find("Canvas/MapScroll/Content/Buttons")->Find("Level2")->activeSelf());
}

TEST_F(MapLayout, StoryMessageByProgress) {
    struct Row {
        bool finished, shown;
        int lastUnlocked;
        std::string_view text;
    };
    // While the chain is unfinished the index picks the text and `shown` is ignored; indices
    // outside 0 to 8, such as 9 and -1, give an empty text. Once it is finished the index no
    // longer matters, as 42 shows, and `shown` alone decides between the congratulation and
    // nothing.
    const std::vector<Row> rows = {
        {false, false, 0, MapManager::kStoryMessages[0]},
        {false, false, 3, "Great! Dad is ready to go fishing! Help him catch 15 fish in one minute!"},
        {false, true, 8, "The car is packed! It's time to go home, mom needs to get back to work!"},
        {false, false, 9, ""},
        {false, false, -1, ""},
        {true, false, 8, "Great job! You completed all tasks!"},
        {true, true, 8, ""},
        {true, false, 42, "Great job! You completed all tasks!"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MapManager::StoryMessage(r.finished, r.shown, r.lastUnlocked), r.text)
            << r.finished << r.shown << r.lastUnlocked;
    // The apostrophes are mixed: the first is the plain character and the later ones are U+2019.
    // The comparison is exact, so an edit to the text has to keep that mix.
    EXPECT_EQ(MapManager::kStoryMessages[0],
              "Hello! We\x27re the Vozoros and today we\u2019re going on a big pinewander. There\u2019s so much to be done, so "
              "let\u2019s start packing!");
}

TEST_F(MapLayout, FirstStartStandsTheCarAtHomeAndLeavesTheScroll) {
    LoadMap();
    // The height is read right after the load and compared half a second later, so a scroll that
    // starts late would be noticed too.
    const float sceneY = ContentY();
    EXPECT_EQ(CarState(), "CarMap0");
    EXPECT_EQ(Car()->GetInteger("Counter"), 0);
    EXPECT_GE(Car()->NormalizedTime(), 1.0f) << "the car stands at the end of its drive";
    EXPECT_TRUE(StoryOpen());
    EXPECT_EQ(TextOf(kStoryText), MapManager::kStoryMessages[0]);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), sceneY);
}

TEST_F(MapLayout, FurtherOnTheScrollBringsTheStationIntoView) {
    prefs_->SetInt("LastLevelUnlocked", 5);
    prefs_->Save();
    LoadMap();
    EXPECT_EQ(CarState(), "CarMap5");
    EXPECT_EQ(TextOf(kStoryText), "Let's prepare dinner by the campfire!");
    // The flag is the button's second child. It is the flag, not the button itself, that has to
    // line up with the scroll view, to within half a unit.
    const float flagY = MapButton(5)->GetChild(1)->transform().position().y;
    EXPECT_NEAR(flagY, world().Find("Canvas/MapScroll")->transform().position().y, 0.5f);
    // Near the top of the road the content stops at its edge.
    Restart();
    prefs_->SetInt("LastLevelUnlocked", 7);
    prefs_->Save();
    LoadMap();
    Tick();
    EXPECT_NEAR(Scroll()->verticalNormalizedPosition(), 1.0f, 1e-3f);
}

TEST_F(MapLayout, LastStationScrollsToTheFarEndOfTheRoad) {
    prefs_->SetInt("LastLevelUnlocked", 8);
    prefs_->Save();
    LoadMap();
    EXPECT_EQ(CarState(), "CarMap8");
    // 0 is the opposite limit from the 1 that level 7 reaches, so the last station does not simply
    // continue the scroll in the same direction.
    EXPECT_NEAR(Scroll()->verticalNormalizedPosition(), 0.0f, 1e-3f);
    EXPECT_EQ(TextOf(kStoryText), "The car is packed! It's time to go home, mom needs to get back to work!");
    // Level 8's station is by home: the far end of the road brings it into view.
    const float y = MapButton(8)->transform().position().y;
    // At the limit of the scroll the button cannot be centred, so it only has to lie within 700
    // units of the middle, above or below.
    EXPECT_GT(y, -700.0f);
    EXPECT_LT(y, 700.0f);
}

TEST_F(MapLayout, TheCongratulationIsShownOnce) {
    prefs_->SetInt("LastLevelUnlocked", 8);
    prefs_->SetString("GameFinished", "true");
    prefs_->Save();
    LoadMap();
    EXPECT_TRUE(StoryOpen());
    EXPECT_EQ(TextOf(kStoryText), "Great job! You completed all tasks!");
    // The mark is stored as soon as the message has been shown, which is what keeps the next start
    // from showing it again.
    EXPECT_EQ(prefs_->GetString("GameOverShown"), "true");
    EXPECT_EQ(CarState(), "CarMap9");
    // The finished chain uses 9, one past the last level index 8, for both the car's state and its
    // counter.
    EXPECT_EQ(Car()->GetInteger("Counter"), 9);
    EXPECT_NEAR(Scroll()->verticalNormalizedPosition(), 0.0f, 1e-3f);

    // The prefs survive Restart, so this start sees the finished chain together with the stored
    // mark.
    Restart();
    LoadMap();
    EXPECT_FALSE(StoryOpen());
    EXPECT_EQ(CarState(), "CarHome") << "the car is left as the scene sets it";
    EXPECT_TRUE(Map()->gameOverShown);
    // "GameOverShown" other than "true" does not count.
    Restart();
    prefs_->SetString("GameOverShown", "True");
    prefs_->Save();
    LoadMap();
    EXPECT_TRUE(StoryOpen());
}

TEST_F(MapLayout, StartLevelRecordsThePlayAndLoadsItsScene) {
    prefs_->SetInt("LastLevelUnlocked", 3);
    prefs_->SetString("GameData", "Unlocked#Unlocked#Unlocked#Unlocked");
    prefs_->Save();
    LoadMap();
    // A value other than 0 is set beforehand so that the reset done by starting a level can be
    // seen.
    MiniGameManager::sublevelIndex = 2;
    MapButton(3)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(MiniGameManager::lastLevelPlayedIndex, 3);
    EXPECT_EQ(MiniGameManager::sublevelIndex, 0);
    EXPECT_EQ(GlobalVariables::sceneToLoad, "Fishing");
    EXPECT_TRUE(GlobalVariables::levelIsLoading);
    // A locked button is not pressable.
    MiniGameManager::lastLevelPlayedIndex = 0;
    MapButton(6)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(MiniGameManager::lastLevelPlayedIndex, 0);
}

TEST_F(MapLayout, BadIndicesAreLoggedAndSkipped) {
    LoadMap();
    // Not every argument is out of range: RewardTimeForVideo(0) names a real button that has no
    // timer. PositionMapToLastUnlockedLevel(9) is one past the last level.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"LockButton(42)", [&] { Map()->LockButton(42); }},
        {"StartLevel(-1)", [&] { Map()->StartLevel(-1); }},
        {"UnlockButtonfromTimer(20)", [&] { Map()->UnlockButtonfromTimer(20); }},
        {"RewardTimeForVideo(0), a button without a timer", [&] { Map()->RewardTimeForVideo(0); }},
        {"PositionMapToLastUnlockedLevel(9)", [&] { Map()->PositionMapToLastUnlockedLevel(9); }},
    };
    for (const auto& [name, fn] : calls) {
        // Counting warnings around each call ties a missing one to its call without depending on
        // the wording of the message.
        const std::uint64_t before = Log::Count(LogLevel::Warning);
        fn();
        EXPECT_GT(Log::Count(LogLevel::Warning), before) << name;
    }
    // Besides being logged, the calls must leave no trace: no level recorded, no load begun, and
    // button 0 still clickable.
    EXPECT_EQ(MiniGameManager::lastLevelPlayedIndex, 0);
    EXPECT_FALSE(GlobalVariables::levelIsLoading);
    EXPECT_TRUE(Clickable(0));
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// These tests use a small scene of their own instead of the map, holding just a selector, a
// sparkle and one flag, so LevelSelectManager can be driven directly.
class MapFlagSelector : public MapWorld {
public:
    void SetUp() override {
        // The base set-up goes first, because the tables and scenes written below rely on the
        // world it prepares.
        MapWorld::SetUp();
        WriteTable("Table", {U, LP});
        WriteScene("EmptyScene", R"({"objects": []})");
        WriteScene("Target", R"({"objects": []})");
        // The text is a run of objects with a trailing comma and not a complete JSON document, so
        // it only works inside the scene that LoadStation builds around it. FlagLevel is offset
        // from Flag1, which lets the sparkle test tell the two positions apart.
        LoadStation("Flags", "Table", R"(
            {"name": "Selector", "components": [{"type": "LevelSelectManager", "pinkFlag": "art/pink.png", "grayFlag": "art/gray.png",
              "levelParticle": "Sparkle"}]},
            {"name": "Sparkle", "position": [0, 0]},
            {"name": "Flag1", "position": [120, 300], "children": [{"name": "FlagLevel", "position": [10, 20], "children": [
                {"name": "LevelSelect", "components": [{"type": "Button"}]},
                {"name": "Flag", "components": [{"type": "Image"}]}]}]},)");
    }
    LevelSelectManager* Selector() { return world().Find("Selector")->GetComponent<LevelSelectManager>(); }
};

TEST_F(MapFlagSelector, AStartWithoutTheStoryPopupIsLogged) {
    Tick();
    EXPECT_TRUE(Log::Contains("VozorosPopUp not found in this scene: Flags"));
}

TEST_F(MapFlagSelector, EnablingAFlagColoursItAndMovesTheSparkle) {
    Tick();
    GameObject* flag = world().Find("Flag1");
    Selector()->EnableLevel(flag, true);
    EXPECT_EQ(flag->Find("FlagLevel/Flag")->GetComponent<engine::Image>()->sprite, "art/pink.png");
    EXPECT_TRUE(flag->Find("FlagLevel/LevelSelect")->GetComponent<engine::Button>()->enabled());
    // The sparkle moves to the FlagLevel child and not to the flag object passed in.
    EXPECT_EQ(world().Find("Sparkle")->transform().position(), flag->Find("FlagLevel")->transform().position());
    Selector()->EnableLevel(flag, false);
    EXPECT_EQ(flag->Find("FlagLevel/Flag")->GetComponent<engine::Image>()->sprite, "art/gray.png");
    EXPECT_FALSE(flag->Find("FlagLevel/LevelSelect")->GetComponent<engine::Button>()->enabled());
    // A null flag is logged and skipped, so the call must return before it looks for any children.
    Selector()->EnableLevel(nullptr, true);
    EXPECT_TRUE(Log::Contains("EnableLevel: no level flag given"));
}

TEST_F(MapFlagSelector, SelectingLoadsTheSceneToLoadOnceAndSurvivesABadName) {
    Tick();
    // No scene of this name has been written, so the load is bound to fail after the selection has
    // been accepted.
    GlobalVariables::sceneToLoad = "Nowhere";
    Selector()->SelectLevel(2);
    EXPECT_TRUE(Log::Contains("Usao u SelectLevel! 2"));
    EXPECT_EQ(GlobalVariables::selectedLevelIndex, 2);
    // The chosen index is recorded at once, so the refused second call can be recognised by the
    // index staying at 2.
    Selector()->SelectLevel(3);  // ignored while the first is loading
    EXPECT_EQ(GlobalVariables::selectedLevelIndex, 2);
    Seconds(1.3f);
    EXPECT_EQ(world().activeSceneName(), "Flags");
    EXPECT_FALSE(GlobalVariables::levelIsLoading) << "a failed selection must not block every later load";

    GlobalVariables::sceneToLoad = "Target";
    // The selector that just failed is used again; reaching Target shows that the loading flag was
    // released and a new selection is accepted.
    Selector()->SelectLevel(1);
    Seconds(1.3f);
    EXPECT_EQ(world().activeSceneName(), "Target");
}

}  // namespace
}  // namespace game::test
