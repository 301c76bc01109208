// The time lock of map button 4: starting after a play, resuming across
// restarts and clock jumps (forwards, backwards, unreadable), the 30-minute
// video reward, and the countdown text.
#include <gtest/gtest.h>

#include "tests/game/test_map_world.h"

namespace game::test {
namespace {

class MapTimers : public MapWorld {};

TEST_F(MapTimers, CountdownTextIsTheSpanCutToEightCharacters) {
    const std::vector<std::pair<TimeSpan, std::string>> rows = {
        {TimeSpan::FromMinutes(29) + TimeSpan::FromSeconds(59), "00:29:59"},
        {TimeSpan::FromSeconds(45), "00:00:45"},
        {TimeSpan{}, "00:00:00"},
        {TimeSpan::FromDays(1) + TimeSpan::FromHours(2), "1.02:00:"},
        {TimeSpan::FromDays(12), "12.00:00"},
    };
    for (const auto& [span, text] : rows) EXPECT_EQ(MapButtonTimer::CountdownText(span), text) << span.ToString();
}

TEST_F(MapTimers, ReturningFromLevelFourLocksItAndStoresTheEnd) {
    WriteMapScene(0, 30, 0);
    StoreTimeLockedProgress();
    prefs_->SetString("GameData", "Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#LockedForProgress#LockedForProgress#LockedForProgress");
    prefs_->Save();
    MiniGameManager::lastLevelPlayedIndex = 4;
    const DateTime start = Now();
    LoadMap();
    EXPECT_EQ(LockOf(4), EMiniGameLockType::LockedForPeriodOfTime);
    EXPECT_FALSE(Clickable(4));
    EXPECT_TRUE(LockShown(4));
    EXPECT_TRUE(ClockShown(4));
    EXPECT_FALSE(UnlockedAnimationOn(4));
    EXPECT_EQ(StoredEnd(), start + TimeSpan::FromMinutes(30));
    // The lock itself is stored at once, not only at the next pause.
    EXPECT_EQ(prefs_->GetString("GameData"),
              "Unlocked#Unlocked#Unlocked#Unlocked#LockedForPeriodOfTime#Unlocked#LockedForProgress#LockedForProgress#LockedForProgress");
    EXPECT_TRUE(Log::Contains("Timer Start"));
    EXPECT_TRUE(Log::Contains("CTimer started"));
    EXPECT_EQ(TimerText(), "00:29:59");
    Seconds(3);
    EXPECT_EQ(TimerText(), "00:29:56");

    // A second start while it is pending neither restarts nor extends it.
    clock_.Advance(600);
    Timer()->StartButtonTimer();
    EXPECT_EQ(StoredEnd(), start + TimeSpan::FromMinutes(30));
}

struct ResumeRow {
    const char* name;
    std::int64_t closedSeconds;  // clock moved while the game was closed (negative: set back)
    const char* storedOverride;  // stored text instead of the real end, or null
    bool opensAtStart;
    std::int64_t remainingSeconds;  // when still locked: what is left right after the map start
};

TEST_F(MapTimers, ResumesAcrossRestartsAndClockJumps) {
    const std::vector<ResumeRow> rows = {
        {"closed for ten minutes", 600, nullptr, false, 20 * 60},
        {"closed for a moment", 5, nullptr, false, 30 * 60 - 5},
        {"closed longer than the wait", 31 * 60, nullptr, true, 0},
        {"closed for days", 3 * 86400, nullptr, true, 0},
        {"clock set back five minutes", -300, nullptr, false, 30 * 60},
        {"clock set back a day", -86400, nullptr, false, 30 * 60},
        {"unreadable stored end", 60, "soon, probably", true, 0},
        {"empty stored end", 60, "", true, 0},
    };
    for (const ResumeRow& row : rows) {
        SCOPED_TRACE(row.name);
        WriteMapScene(0, 30, 0);
        clock_.Set({2026, 3, 15, 9, 30, 0});
        const DateTime end = DateTime{2026, 3, 15, 10, 0, 0};
        StoreTimeLockedProgress();
        if (row.storedOverride) {
            prefs_->SetString(kTimerKey, row.storedOverride);
            prefs_->Save();
        } else {
            StoreEnd(end);
        }
        clock_.Advance(static_cast<double>(row.closedSeconds));
        const DateTime now = Now();
        LoadMap();
        if (row.opensAtStart) {
            EXPECT_FALSE(prefs_->HasKey(kTimerKey));
            EXPECT_TRUE(Clickable(4));
            EXPECT_FALSE(LockShown(4));
            EXPECT_FALSE(ClockShown(4));
            EXPECT_TRUE(UnlockedAnimationOn(4));
            EXPECT_EQ(LockOf(4), EMiniGameLockType::Unlocked);
            EXPECT_EQ(prefs_->GetString("GameData").substr(0, 40), "Unlocked#Unlocked#Unlocked#Unlocked#Unlo");
            EXPECT_TRUE(Log::Contains("CTimer finished"));
        } else {
            EXPECT_TRUE(prefs_->HasKey(kTimerKey));
            EXPECT_FALSE(Clickable(4));
            EXPECT_TRUE(ClockShown(4));
            EXPECT_EQ(StoredEnd() - now, TimeSpan::FromSeconds(row.remainingSeconds));
            // The text shows the first tick, one second after the start.
            EXPECT_EQ(TimerText(), MapButtonTimer::CountdownText(TimeSpan::FromSeconds(row.remainingSeconds - 1)));
        }
        Restart();
        prefs_->DeleteAll();
        prefs_->Save();
        Log::Clear();
    }
}

TEST_F(MapTimers, VideoTakesThirtyMinutesOffAcrossRestarts) {
    WriteMapScene(1, 0, 0);
    StoreTimeLockedProgress();
    const DateTime start = Now();
    StoreEnd(start + TimeSpan::FromMinutes(45));
    LoadMap();
    Map()->RewardTimeForVideo(4);
    EXPECT_TRUE(Log::Contains("Time rewarded"));
    EXPECT_EQ(StoredEnd(), start + TimeSpan::FromMinutes(15));
    EXPECT_FALSE(Clickable(4));
    Seconds(2.1f);
    EXPECT_EQ(TimerText().substr(0, 5), "00:14") << "the display follows on the next tick";

    // The shortened end is what the next run resumes from.
    Restart();
    clock_.Advance(5 * 60);
    LoadMap();
    EXPECT_FALSE(Clickable(4));
    EXPECT_EQ(StoredEnd(), start + TimeSpan::FromMinutes(15));
    EXPECT_EQ(TimerText().substr(0, 5), "00:09");

    // Less than 30 minutes left: the video opens the station at once.
    Map()->RewardTimeForVideo(4);
    EXPECT_FALSE(prefs_->HasKey(kTimerKey));
    EXPECT_TRUE(Clickable(4));
    EXPECT_EQ(LockOf(4), EMiniGameLockType::Unlocked);
    const std::string text = TimerText();
    Seconds(3);
    EXPECT_EQ(TimerText(), text) << "the countdown stopped";
}

TEST_F(MapTimers, ExactlyThirtyMinutesLeftStaysLockedAtZero) {
    StoreTimeLockedProgress();
    StoreEnd(Now() + TimeSpan::FromMinutes(50));
    LoadMap();
    // The running "now" is advanced by ticks; set an end exactly 30 minutes after it.
    Timer()->endTime = Timer()->currentTime + TimeSpan::FromMinutes(30);
    Map()->RewardTimeForVideo(4);
    EXPECT_TRUE(prefs_->HasKey(kTimerKey));
    EXPECT_EQ(Timer()->endTime, Timer()->currentTime);
    Seconds(1.1f);
    EXPECT_TRUE(Clickable(4)) << "the next tick finds nothing left";
    EXPECT_FALSE(prefs_->HasKey(kTimerKey));
}

TEST_F(MapTimers, VideoWithoutAPendingTimerOpensNothing) {
    LoadMap();
    ASSERT_EQ(LockOf(4), EMiniGameLockType::LockedForProgress);
    Map()->RewardTimeForVideo(4);
    EXPECT_EQ(LockOf(4), EMiniGameLockType::LockedForProgress);
    EXPECT_FALSE(Clickable(4));
    EXPECT_FALSE(prefs_->HasKey(kTimerKey));
}

TEST_F(MapTimers, TimerRunningOutOnTheMapOpensTheButton) {
    WriteMapScene(0, 0, 3);
    StoreTimeLockedProgress(3);
    prefs_->SetString("GameData", "Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#LockedForProgress#LockedForProgress#LockedForProgress#LockedForProgress");
    prefs_->Save();
    MiniGameManager::lastLevelPlayedIndex = 4;
    LoadMap();
    EXPECT_FALSE(Clickable(4));
    EXPECT_EQ(TimerText(), "00:00:02");
    Seconds(1.05f);
    EXPECT_EQ(TimerText(), "00:00:01");
    EXPECT_FALSE(Clickable(4));
    Seconds(1.05f);
    EXPECT_TRUE(Clickable(4));
    EXPECT_FALSE(ClockShown(4));
    EXPECT_FALSE(LockShown(4));
    EXPECT_FALSE(prefs_->HasKey(kTimerKey));
    EXPECT_EQ(prefs_->GetString("GameData").substr(0, 45), "Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#");
}

TEST_F(MapTimers, CountdownFollowsTicksNotTheClock) {
    WriteMapScene(0, 30, 0);
    StoreTimeLockedProgress();
    StoreEnd(Now() + TimeSpan::FromMinutes(30));
    LoadMap();
    const std::string before = TimerText();
    clock_.Advance(3600);
    Seconds(1.05f);
    EXPECT_FALSE(Clickable(4));
    EXPECT_EQ(TimerText(), "00:29:58") << before;
}

TEST_F(MapTimers, TimeLockWithoutItsTimerOpens) {
    // A lock stored without its end (an older save, or a store edited by hand).
    StoreTimeLockedProgress();
    LoadMap();
    EXPECT_EQ(LockOf(4), EMiniGameLockType::Unlocked);
    EXPECT_TRUE(Clickable(4));
    EXPECT_TRUE(Log::Contains("is locked for time with no timer pending"));
}

}  // namespace
}  // namespace game::test
