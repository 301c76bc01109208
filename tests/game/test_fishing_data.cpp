// The fishing data's stored forms and rules: the scrambled balance, the spare
// gear, the tutorial bits, the kinds of fish per level, and Init.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/PrefStore.h"
#include "game/RunReset.h"
#include "game/stations/fishing/FishingLevelManager.h"
#include "game/stations/fishing/GameDataFishing.h"

namespace game {
namespace {

// Writes game values to a preference file and reads them back, checking both the stored form and
// what a load does with missing or odd data. The values are static members of GameDataFishing, so
// they are reset around each test, and each test gets its own empty store. Tests often put a
// deliberately wrong number into a static before loading, so that a load which does nothing cannot
// pass.
class FishingData : public ::testing::Test {
protected:
    void SetUp() override {
        RunReset::ResetAll();
        // The process id keeps test processes that run side by side from sharing a file. A
        // leftover of the same name is removed before the store is opened on it.
        file_ = std::filesystem::temp_directory_path() / ("pw-fishdata-" + std::to_string(::getpid()) + ".json");
        std::filesystem::remove(file_);
        prefs_ = std::make_unique<engine::PrefStore>(file_);
    }
    void TearDown() override {
        RunReset::ResetAll();
        std::filesystem::remove(file_);
    }
    std::filesystem::path file_;
    std::unique_ptr<engine::PrefStore> prefs_;
};

TEST_F(FishingData, BalanceRoundTripsThroughData1) {
    // The values sit on both sides of a change in the number of digits, such as 9 and 10 or 999999
    // and 1000000.
    for (int coins : {0, 1, 9, 10, 99, 100, 1234, 56789, 999999, 1000000, 7654321, 9999999, 10000000}) {
        GameDataFishing::TotalCoins = coins;
        GameDataFishing::SetStarsToPP(*prefs_);
        const std::string stored = prefs_->GetString("Data1");
        // The stored text may not contain a single decimal digit, whatever the balance.
        EXPECT_EQ(stored.find_first_of("0123456789"), std::string::npos) << stored;
        GameDataFishing::TotalCoins = -5;
        GameDataFishing::GetStarsFromPP(*prefs_);
        EXPECT_EQ(GameDataFishing::TotalCoins, coins);
    }
}

TEST_F(FishingData, EveryBalanceUpToTenMillionDecodes) {
    // 997 shares no factor with 10, so the last digits keep changing. The last value tried is
    // 9,999,910; ten million itself is covered by the round trip above.
    for (int coins = 0; coins <= 10'000'000; coins += 997)
        ASSERT_EQ(GameDataFishing::DecodeCoins(GameDataFishing::EncodeCoins(coins)), coins);
}

TEST_F(FishingData, TextThatDoesNotDecodeLeavesTheBalance) {
    // Text that fails to decode keeps the 42 already held, unlike a missing key, which gives 0 in
    // the next test.
    for (const char* bad : {"", "hello", "qXqX!", "12ab", "-qX", "99999999999999999999"}) {
        GameDataFishing::TotalCoins = 42;
        prefs_->SetString("Data1", bad);
        GameDataFishing::GetStarsFromPP(*prefs_);
        EXPECT_EQ(GameDataFishing::TotalCoins, 42) << bad;
    }
}

TEST_F(FishingData, MissingData1IsTheStartingBalance) {
    GameDataFishing::TotalCoins = 42;
    GameDataFishing::GetStarsFromPP(*prefs_);
    EXPECT_EQ(GameDataFishing::TotalCoins, 0);
}

TEST_F(FishingData, Data2HoldsNetsAndRods) {
    // The tens digit is the nets and the units digit the rods: 27 is 2 nets and 7 rods, and 3 nets
    // with 0 rods is stored as 30.
    prefs_->SetInt("Data2", 27);
    GameDataFishing::GetBrokenItems(*prefs_);
    EXPECT_EQ(GameDataFishing::NetsLeft, 2);
    EXPECT_EQ(GameDataFishing::FishingRodsLeft, 7);
    GameDataFishing::NetsLeft = 3;
    GameDataFishing::FishingRodsLeft = 0;
    GameDataFishing::SetBrokenItems(*prefs_);
    EXPECT_EQ(prefs_->GetInt("Data2"), 30);
    prefs_->DeleteKey("Data2");
    GameDataFishing::GetBrokenItems(*prefs_);
    // With the key gone both counts load as 3; the rods, set to 0 above, show that the default was
    // really applied.
    EXPECT_EQ(GameDataFishing::NetsLeft, 3);
    EXPECT_EQ(GameDataFishing::FishingRodsLeft, 3);
}

TEST_F(FishingData, TutorialBitsPerTool) {
    struct Case {
        const char* tool;
        int before, after;
    };
    // "pecanje" sets the bit worth 1 and "mreza" the bit worth 2, leaving the other bit alone: 2
    // becomes 3 for the first tool, 1 becomes 3 for the second.
    for (const Case& c : {Case{"pecanje", 0, 1}, Case{"pecanje", 2, 3}, Case{"pecanje", 3, 3}, Case{"pecanje", 1, 1},
                          Case{"mreza", 1, 3}, Case{"mreza", 0, 2}, Case{"mreza", 3, 3}}) {
        GameDataFishing::GameType = c.tool;
        GameDataFishing::TutorialShown = c.before;
        GameDataFishing::SetTutorialShown(*prefs_);
        EXPECT_EQ(GameDataFishing::TutorialShown, c.after) << c.tool << " " << c.before;
        EXPECT_EQ(prefs_->GetInt("TUTORIAL"), c.after);
        EXPECT_TRUE(GameDataFishing::IsTutorialOver());
    }
    GameDataFishing::GameType = "pecanje";
    GameDataFishing::TutorialShown = 2;
    EXPECT_FALSE(GameDataFishing::IsTutorialOver());
    // A tool with no bit of its own is not over even when both bits are set.
    GameDataFishing::GameType = "other";
    GameDataFishing::TutorialShown = 3;
    EXPECT_FALSE(GameDataFishing::IsTutorialOver());
}

TEST_F(FishingData, KindsOfFishFollowTheLevel) {
    // Levels 4 and 5 lie on either side of an unlock. Level 65 gives 18 kinds, which agrees with
    // entry 17 of the catalogue unlocking at 65, and 200 gives all 20.
    for (auto [level, kinds] : {std::pair{1, 5}, {4, 5}, {5, 6}, {14, 7}, {65, 18}, {200, 20}}) {
        GameDataFishing::Level = level;
        GameDataFishing::SetUnlockedFish();
        EXPECT_EQ(GameDataFishing::UnlockedFish, kinds) << level;
    }
}

TEST_F(FishingData, InitLoadsOnceAndKeepsTheCatalogue) {
    prefs_->SetInt("Level", 7);
    prefs_->SetInt("TUTORIAL", 1);
    prefs_->SetInt("Data2", 12);
    prefs_->SetString("Data1", GameDataFishing::EncodeCoins(321));
    GameDataFishing::Init(*prefs_);
    EXPECT_EQ(GameDataFishing::Level, 7);
    EXPECT_EQ(GameDataFishing::TutorialShown, 1);
    EXPECT_EQ(GameDataFishing::NetsLeft, 1);
    EXPECT_EQ(GameDataFishing::FishingRodsLeft, 2);
    EXPECT_EQ(GameDataFishing::TotalCoins, 321);
    GameDataFishing::Level = 9;  // this run's rounds moved on
    prefs_->SetInt("Level", 1);
    // The second call must neither read the stored level 1 over the 9 nor append the catalogue
    // again, which would make 40 entries.
    GameDataFishing::Init(*prefs_);
    EXPECT_EQ(GameDataFishing::Level, 9);
    ASSERT_EQ(GameDataFishing::ItemsDataList.size(), 20u);
    EXPECT_EQ(GameDataFishing::ItemsDataList[5].name, "mantis shrimp");
    EXPECT_EQ(GameDataFishing::ItemsDataList[17].unlocked_level, 65);
}

TEST_F(FishingData, BadData1StillLoadsTheRest) {
    prefs_->SetString("Data1", "not coins");
    prefs_->SetInt("Level", 3);
    GameDataFishing::Init(*prefs_);
    EXPECT_EQ(GameDataFishing::TotalCoins, 0);
    EXPECT_EQ(GameDataFishing::Level, 3);
}

TEST_F(FishingData, TestSwitch) {
    prefs_->SetInt("GINKO_BILOBA", GameDataFishing::kTestSwitchValue);
    GameDataFishing::Init(*prefs_);
    EXPECT_FALSE(GameDataFishing::sTestiranje.empty());
}

TEST_F(FishingData, NewLevelIsStored) {
    GameDataFishing::Level = 4;
    // The method raises the level itself before storing it, so callers must not add one first.
    GameDataFishing::SetNewLevelToPP(*prefs_);
    EXPECT_EQ(GameDataFishing::Level, 5);
    EXPECT_EQ(prefs_->GetInt("Level"), 5);
}

TEST(FishingTimer, TimeTexts) {
    // Seconds are padded to two digits, and a time below zero shows as 0:00.
    for (auto [seconds, text] : {std::pair{65, "1:05"}, {60, "1:00"}, {9, "0:09"}, {10, "0:10"}, {0, "0:00"},
                                 {-1, "0:00"}, {75, "1:15"}}) {
        EXPECT_EQ(GameTimer::TimeText(seconds), text) << seconds;
    }
}

}  // namespace
}  // namespace game
