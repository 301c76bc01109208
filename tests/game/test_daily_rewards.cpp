// Daily rewards: which days follow on from which (month and year ends, gaps,
// a clock set back), the reward day sequence, and the popup on the map:
// arrival, the counted coins, once per popup and once per day.
#include <gtest/gtest.h>

#include "game/ads/DailyRewards.h"
#include "tests/game/test_map_world.h"

namespace game::test {
namespace {

using Step = DailyRewards::DayStep;

// Noon is the default hour, so rows that leave it out differ only in their date and none of them
// sits near midnight.
DateTime Day(int y, int m, int d, int h = 12, int min = 0) { return DateTime{y, m, d, h, min, 0}; }

// The step has to follow the calendar date, not the hours elapsed: 23:59 to 00:01 is two minutes
// and continues, while 08:00 to 20:00 on one day is twelve hours and stops.
TEST(DailyDays, WhichDaysFollowOn) {
    struct Row {
        const char* name;
        DateTime quit, today;
        Step step;
    };
    // The rows tell two restarts apart. A gap inside one month, 14 to 16 March, gives
    // RestartWithDayOne; a gap that ends in another month gives plain Restart.
    const std::vector<Row> rows = {
        {"next day", Day(2026, 3, 14), Day(2026, 3, 15), Step::Continue},
        {"same day", Day(2026, 3, 14, 8), Day(2026, 3, 14, 20), Step::Stop},
        {"two days later", Day(2026, 3, 14), Day(2026, 3, 16), Step::RestartWithDayOne},
        {"late at night to early morning", Day(2026, 3, 14, 23, 59), Day(2026, 3, 15, 0, 1), Step::Continue},
        {"31 January to 1 February", Day(2026, 1, 31), Day(2026, 2, 1), Step::Continue},
        {"30 January to 1 February", Day(2026, 1, 30), Day(2026, 2, 1), Step::Restart},
        {"28 February to 1 March", Day(2026, 2, 28), Day(2026, 3, 1), Step::Continue},
        {"27 February to 1 March", Day(2026, 2, 27), Day(2026, 3, 1), Step::Restart},
        {"29 February to 1 March, leap year", Day(2024, 2, 29), Day(2024, 3, 1), Step::Continue},
        {"30 April to 1 May", Day(2026, 4, 30), Day(2026, 5, 1), Step::Continue},
        {"29 April to 1 May", Day(2026, 4, 29), Day(2026, 5, 1), Step::Restart},
        {"31 March to 2 April", Day(2026, 3, 31), Day(2026, 4, 2), Step::Restart},
        {"31 July to 1 August", Day(2026, 7, 31), Day(2026, 8, 1), Step::Continue},
        {"31 December to 1 January", Day(2025, 12, 31), Day(2026, 1, 1), Step::Continue},
        {"30 December to 1 January", Day(2025, 12, 30), Day(2026, 1, 1), Step::Restart},
        {"31 December to 2 January", Day(2025, 12, 31), Day(2026, 1, 2), Step::Restart},
        // A month or a year skipped is not the next day.
        {"31 January to 1 March", Day(2026, 1, 31), Day(2026, 3, 1), Step::Restart},
        {"31 March to 1 April a year later", Day(2025, 3, 31), Day(2026, 4, 1), Step::Restart},
        {"31 December to 1 January two years later", Day(2024, 12, 31), Day(2026, 1, 1), Step::Restart},
        // A clock set back grants nothing.
        {"clock set back a day", Day(2026, 3, 15), Day(2026, 3, 14), Step::Stop},
        {"clock set back a year", Day(2027, 3, 15), Day(2026, 3, 16), Step::Stop},
    };
    for (const Row& r : rows) EXPECT_EQ(DailyRewards::Decide(r.quit, r.today), r.step) << r.name;
}

TEST(DailyDays, RewardDaySequence) {
    struct Row {
        int current;
        Step step;
        int next;
    };
    // A current day of 0 continues to day 1, and day 6 wraps to 1. Either restart gives 1 whatever
    // the current day, and Stop hands the current day back unchanged.
    const std::vector<Row> rows = {{0, Step::Continue, 1}, {2, Step::Continue, 3},       {5, Step::Continue, 6},
                                   {6, Step::Continue, 1}, {4, Step::Restart, 1},        {5, Step::RestartWithDayOne, 1},
                                   {3, Step::Stop, 3}};
    for (const Row& r : rows) EXPECT_EQ(DailyRewards::NextRewardDay(r.current, r.step), r.next) << r.current;
    // Six consecutive days from a first day, across a month end, then round again.
    int day = 1;
    // Adding a day at a time from 28 January reaches 1 February on the fourth step, where day 4
    // must become 5. The last two steps show the wrap from 6 to 1 and on to 2.
    DateTime quit = Day(2026, 1, 28);
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        const DateTime today = quit + TimeSpan::FromDays(1);
        day = DailyRewards::NextRewardDay(day, DailyRewards::Decide(quit, today));
        seen.push_back(day);
        // Without this the loop would repeat 28 to 29 January and never cross the month end.
        quit = today;
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 1, 2}));
}

class DailyPopup : public MapWorld {
public:
    // Puts the store in the state that a game left at this time would have. Call it before
    // LoadMap(), because the popup decides from both values when the map loads.
    void Leave(const DateTime& when, int rewardDay) {
        prefs_->SetString("VremeQuit", engine::FormatDateTime(when));
        prefs_->SetInt("LevelReward", rewardDay);
        prefs_->Save();
    }
    // Looked up on each call, since tests restart and reload the scene and a kept pointer could
    // outlast its object.
    DailyRewards* Daily() { return world().Find("Canvas/DailyReward")->GetComponent<DailyRewards>(); }
    std::string PopupState() { return world().Find("Canvas/DailyReward")->GetComponent<engine::Animator>()->currentState; }
    std::string DayState(const std::string& name) {
        return world().Find("Canvas/DailyReward/AnimationHolder/Body/Days/" + name)->GetComponent<engine::Animator>()->currentState;
    }
    // Only exactly opaque white counts as lit, so false covers every other tint, not one
    // particular dimmed colour.
    bool DayLit(int d) {
        return world().Find("Canvas/DailyReward/AnimationHolder/Body/Days/Day" + std::to_string(d) + "/Image")
                   ->GetComponent<engine::Image>()
                   ->color == engine::Color{1, 1, 1, 1};
    }
    std::string Coins() { return TextOf("Canvas/DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text"); }
};

TEST_F(DailyPopup, FirstRunOffersNothingButRemembersTheDay) {
    clock_.Set(Day(2026, 3, 14, 9));
    LoadMap();
    // The -1 default tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs_->GetInt("LevelReward", -1), 0);
    EXPECT_EQ(PopupState(), "DailyRewardHidden");
    EXPECT_EQ(Coins(), "0");
    // Stored now, so a game closed from a station (or killed) still counts the day.
    EXPECT_EQ(engine::ParseDateTime(prefs_->GetString("VremeQuit"))->day, 14);
}

TEST_F(DailyPopup, NextDayCountsThatDaysCoinsOnce) {
    Leave(Day(2026, 3, 14, 18), 2);
    clock_.Set(Day(2026, 3, 15, 9));
    LoadMap();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 3);
    EXPECT_EQ(DailyRewards::LevelReward, 3);
    EXPECT_TRUE(DayLit(3));
    EXPECT_FALSE(DayLit(2));
    EXPECT_EQ(DayState("Day3"), "DailyRewardDay");
    EXPECT_EQ(DayState("Day2"), "Idle");
    Seconds(0.6f);
    EXPECT_EQ(PopupState(), "DailyRewardShown");

    Daily()->Collect();
    // The first step shows at once, before any time passes: a tenth of the third day's 300.
    EXPECT_EQ(Coins(), "30");
    Daily()->TakeReward();  // pressed again: the counter runs once
    Seconds(1.0f);
    EXPECT_EQ(Coins(), "300");
    Seconds(0.6f);
    EXPECT_EQ(PopupState(), "DailyRewardHidden");
    EXPECT_TRUE(Daily()->rewardCompleted);

    // Back on the map later that day: nothing more.
    Restart();
    clock_.Set(Day(2026, 3, 15, 17));
    LoadMap();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 3);
    EXPECT_EQ(PopupState(), "DailyRewardHidden");
}

TEST_F(DailyPopup, ComingBackToTheMapTheSameDayGrantsNothingMore) {
    Leave(Day(2026, 3, 14, 18), 2);
    clock_.Set(Day(2026, 3, 15, 9));
    LoadMap();
    // The rest proves nothing unless the first load granted day 3. That load must also have stored
    // 15 March: with 14 March still in place, the second load would see a new day and move on to
    // 4.
    ASSERT_EQ(prefs_->GetInt("LevelReward"), 3);
    // The popup closed without collecting, a station played, the map again: no pause in between.
    ASSERT_TRUE(world().LoadSceneNow("MainScene"));
    Tick();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 3);
    EXPECT_EQ(PopupState(), "DailyRewardHidden");
}

TEST_F(DailyPopup, SameDayChangesNothing) {
    Leave(Day(2026, 3, 15, 8), 2);
    clock_.Set(Day(2026, 3, 15, 9));
    LoadMap();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 2);
    // The text still says 08:00, so arriving at 09:00 on the same day must not rewrite it.
    EXPECT_EQ(prefs_->GetString("VremeQuit"), "03/15/2026 08:00:00");
    EXPECT_EQ(PopupState(), "DailyRewardHidden");
}

TEST_F(DailyPopup, AGapStartsOverWithTheDayOneMark) {
    Leave(Day(2026, 3, 14), 4);
    clock_.Set(Day(2026, 3, 16));
    LoadMap();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 1);
    EXPECT_TRUE(DayLit(1));
    // 14 to 16 March is a gap within one month. The Day1 picture is lit, but the animation plays
    // on the separate DayOne object.
    EXPECT_EQ(DayState("DayOne"), "DailyRewardDay");
    EXPECT_EQ(DayState("Day1"), "Idle");
    Daily()->Collect();
    Seconds(1.0f);
    EXPECT_EQ(Coins(), "100");
}

TEST_F(DailyPopup, AfterTheSixthDayTheNextIsDayOne) {
    Leave(Day(2026, 3, 14), 5);
    clock_.Set(Day(2026, 3, 15));
    LoadMap();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 6);
    EXPECT_EQ(DayState("Day6"), "DailyRewardDay");
    Daily()->Collect();
    Seconds(1.0f);
    EXPECT_EQ(Coins(), "0") << "the sixth day's amount is not counted";
    EXPECT_TRUE(Daily()->rewardCompleted);
    // No coins are counted for the sixth day, so the test closes this popup with a call of its
    // own.
    Daily()->HideAfterSixtDay();
    Seconds(0.5f);
    EXPECT_EQ(PopupState(), "DailyRewardHidden");

    Restart();
    clock_.Set(Day(2026, 3, 16));
    LoadMap();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 1);
    // Going from day 6 to the next date is a Continue, so the ordinary Day1 mark plays, not the
    // DayOne mark of a gap.
    EXPECT_EQ(DayState("Day1"), "DailyRewardDay");
}

TEST_F(DailyPopup, UnreadableOrOutOfRangeStoresAreSurvived) {
    prefs_->SetString("VremeQuit", "yesterday-ish");
    prefs_->SetInt("LevelReward", 2);
    prefs_->Save();
    clock_.Set(Day(2026, 3, 15));
    LoadMap();
    // A leaving time that cannot be parsed grants nothing and leaves the reward day as it was.
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 2);
    EXPECT_EQ(PopupState(), "DailyRewardHidden");
    EXPECT_TRUE(engine::ParseDateTime(prefs_->GetString("VremeQuit")).has_value()) << "a fresh leaving time replaces it";

    Restart();
    // Seeded after Restart(), so nothing done there can replace the values. The dates are one day
    // apart, so 99 takes the Continue path and has to come out as 1, not 100.
    Leave(Day(2026, 3, 15), 99);
    clock_.Set(Day(2026, 3, 16));
    LoadMap();
    EXPECT_EQ(prefs_->GetInt("LevelReward"), 1);
}

TEST_F(DailyPopup, PauseAndQuitStoreTheLeavingTime) {
    clock_.Set(Day(2026, 3, 14, 9));
    LoadMap();
    // Three different clock times are used, so each stored text can come from one event only:
    // 21:30 from the pause and 22:00 from the quit.
    clock_.Set(Day(2026, 3, 14, 21, 30));
    world().SendApplicationPause(true);
    EXPECT_EQ(prefs_->GetString("VremeQuit"), "03/14/2026 21:30:00");
    clock_.Set(Day(2026, 3, 14, 22, 0));
    world().SendApplicationQuit();
    EXPECT_EQ(prefs_->GetString("VremeQuit"), "03/14/2026 22:00:00");
}

TEST_F(DailyPopup, AnAmountThatTenDoesNotDivideStillEndsOnIt) {
    // Reward day 0 continues to day 1, so index 1 is the amount counted. Ten equal whole steps end
    // on 100 or 110, never 105, so the count has to finish on the amount itself.
    DailyRewards::DailyRewardAmount[1] = 105;
    Leave(Day(2026, 3, 14), 0);
    clock_.Set(Day(2026, 3, 15));
    LoadMap();
    Daily()->TakeReward();
    Seconds(2.0f);
    EXPECT_EQ(Coins(), "105");
    EXPECT_EQ(PopupState(), "DailyRewardHidden");
}

}  // namespace
}  // namespace game::test
