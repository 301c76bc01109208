// Progression: what MiniGameFinished opens, stores and loads for sub-levels,
// both progress modes, timer-locked neighbours and the completed chain; the
// stored progress on creation; the single holder; the reset.
#include <gtest/gtest.h>

#include "engine/platform/PrefStore.h"
#include "tests/game/test_shell_world.h"

namespace game::test {
namespace {

// Follows a finished mini game through to its results: which lock changes, what is stored and
// which scene is asked for. A test writes a table, loads a station, sets the static
// MiniGameManager fields where it needs a special start, reports the finish and compares LocksNow,
// sceneToLoad and the prefs. The fields are set after loading, because the first holder of a run
// reads lastLevelUnlocked and gameFinished from the store. Where cases must not affect each other,
// NewRun drops the run's state and DeleteAll the stored keys; neither does the work of the other.
class ShellProgress : public ShellWorld {
public:
    // The store as a new run would read it from disk.
    std::unique_ptr<engine::PrefStore> Reread() {
        // Separate from prefs_, so values that were set but not saved stay out of it. It is a
        // snapshot: a later save needs another call.
        auto store = std::make_unique<engine::PrefStore>(dir_ / "prefs.txt");
        store->Load();
        return store;
    }
};

TEST_F(ShellProgress, SubLevelsPlayInOrderBeforeTheLevelCounts) {
    WriteTable("Table", {U, LP, LP}, "Progresive", 0, {"SubA", "SubB"});
    LoadStation("L0");
    Finish();
    EXPECT_EQ(GlobalVariables::sceneToLoad, "SubA");
    // The index counts the sub-levels already handed out. It goes from 0 to 1 with SubA and to 2
    // with SubB; the third finish finds none left, and only then does the level itself count.
    EXPECT_EQ(MiniGameManager::sublevelIndex, 1);
    EXPECT_TRUE(Log::Contains("SubLevelIndex: 1"));
    EXPECT_EQ(LocksNow(), (Locks{U, LP, LP}));
    Finish();
    EXPECT_EQ(GlobalVariables::sceneToLoad, "SubB");
    EXPECT_TRUE(Log::Contains("SubLevelIndex: 2"));
    // Both sub-levels have been requested, but no progress may be stored until the last of them is
    // finished.
    EXPECT_FALSE(prefs_->HasKey("LastLevelUnlocked"));
    Finish();
    EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    EXPECT_EQ(LocksNow(), (Locks{U, U, LP}));
    EXPECT_EQ(MiniGameManager::lastLevelUnlocked, 1);
    EXPECT_EQ(prefs_->GetInt("LastLevelUnlocked"), 1);
}

TEST_F(ShellProgress, NextLevelByModeAndLockType) {
    struct Row {
        const char* name;
        const char* mode;
        Locks start;
        int played;
        int lastUnlockedBefore;
        Locks expected;
        int lastUnlockedAfter;
        bool stored;  // "LastLevelUnlocked" written
    };
    // "OneByOne" closes the played level as the next one opens: {U, LP, LP} becomes {LP, U, LP}.
    // "Progresive" leaves it open. If the next level is not at LP nothing changes, not even the
    // played level. In the replay row level 1 opens, but the stored progress stays at the larger
    // of 3 and 1.
    const std::vector<Row> rows = {
        {"one by one", "OneByOne", {U, LP, LP}, 0, 0, {LP, U, LP}, 1, true},
        {"progressive", "Progresive", {U, LP, LP}, 0, 0, {U, U, LP}, 1, true},
        {"next on a timer", "Progresive", {U, LT, LP}, 0, 0, {U, LT, LP}, 0, false},
        {"next behind a video", "OneByOne", {U, LV, LP}, 0, 0, {U, LV, LP}, 0, false},
        {"next already open", "OneByOne", {U, U, LP}, 0, 1, {U, U, LP}, 1, false},
        {"one by one, played level not open", "OneByOne", {LT, LP, LP}, 0, 0, {LT, U, LP}, 1, true},
        {"last level of the table", "Progresive", {U, U, U}, 2, 1, {U, U, U}, 1, false},
        {"replay never lowers progress", "Progresive", {U, LP, U, U, LP}, 0, 3, {U, U, U, U, LP}, 3, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        NewRun();
        // The rows check whether "LastLevelUnlocked" exists, so a key written by an earlier row
        // must be gone.
        prefs_->DeleteAll();
        // The row's position in the vector gives each row a table file of its own, T0, T1 and so
        // on.
        WriteTable(std::string("T") + std::to_string(&row - rows.data()), row.start, row.mode);
        LoadStation("Station", std::string("T") + std::to_string(&row - rows.data()));
        // Set after the station has loaded, since creating the holder takes lastLevelUnlocked from
        // the store and would overwrite an earlier value.
        MiniGameManager::lastLevelPlayedIndex = row.played;
        MiniGameManager::lastLevelUnlocked = row.lastUnlockedBefore;
        Finish();
        EXPECT_EQ(LocksNow(), row.expected);
        EXPECT_EQ(MiniGameManager::lastLevelUnlocked, row.lastUnlockedAfter);
        EXPECT_EQ(prefs_->HasKey("LastLevelUnlocked"), row.stored);
        if (row.stored) {
            EXPECT_EQ(prefs_->GetInt("LastLevelUnlocked"), row.lastUnlockedAfter);
        }
        EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
        EXPECT_FALSE(MiniGameManager::gameFinished);
    }
}

TEST_F(ShellProgress, ProgressAndLocksAreOnDiskTheMomentTheyChange) {
    WriteTable("Table", {U, LP, LP}, "OneByOne");
    LoadStation("L0");
    Finish();
    // Read back with no pause or save by the test in between, so the finish itself must have
    // written both keys.
    auto disk = Reread();
    EXPECT_EQ(disk->GetInt("LastLevelUnlocked"), 1);
    EXPECT_EQ(disk->GetString("GameData"), "LockedForProgress#Unlocked#LockedForProgress");
    EXPECT_TRUE(Log::Contains("LastUnlocked: 1Last played 0"));
}

TEST_F(ShellProgress, FinishingWithTheLastLevelOpenCompletesTheChain) {
    // 8 is the last level itself and 3 a replay: once the last level is open, finishing either one
    // completes the chain.
    for (int played : {8, 3}) {
        SCOPED_TRACE(played);
        NewRun();
        prefs_->DeleteAll();
        Log::Clear();
        // Nine levels, so index 8 is the last. The LP at 6 and the LT at 7 show which kinds of
        // lock completion opens.
        WriteTable("Table", {U, U, U, U, U, U, LP, LT, U});
        LoadStation("Station");
        MiniGameManager::lastLevelUnlocked = 8;
        MiniGameManager::lastLevelPlayedIndex = played;
        Finish();
        EXPECT_TRUE(MiniGameManager::gameFinished);
        EXPECT_TRUE(Log::Contains("GameProgressCompleted called"));
        EXPECT_EQ(LocksNow(), (Locks{U, U, U, U, U, U, U, LT, U})) << "only progress locks open";
        EXPECT_EQ(MiniGameManager::lastLevelUnlocked, 8);
        auto disk = Reread();
        // Stored as text, in the exact spelling that a new holder accepts as finished.
        EXPECT_EQ(disk->GetString("GameFinished"), "true");
        EXPECT_EQ(disk->GetString("GameData"), "Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#LockedForPeriodOfTime#Unlocked");
        EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    }
}

TEST_F(ShellProgress, AfterTheChainIsDoneFinishingOnlyReturnsToTheMap) {
    WriteTable("Table", {U, LP, LT});
    // Has to be stored before loading, as the flag is read when the holder is created.
    prefs_->SetString("GameFinished", "true");
    LoadStation("Station");
    ASSERT_TRUE(MiniGameManager::gameFinished);
    Finish();
    // An ordinary finish of the first level would have opened position 1.
    EXPECT_EQ(LocksNow(), (Locks{U, LP, LT}));
    EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    EXPECT_FALSE(prefs_->HasKey("LastLevelUnlocked"));
}

TEST_F(ShellProgress, StoredProgressIsReadOnCreation) {
    struct Row {
        const char* finished;  // null: key absent
        int lastUnlocked;      // < 0: key absent
        bool expectFinished;
        int expectLast;
    };
    // Only the exact text "true" counts as finished; "True" and "yes" do not. The last unlocked
    // level is read on its own, whatever the other key says.
    const std::vector<Row> rows = {
        {nullptr, -1, false, 0}, {"true", 4, true, 4}, {"True", 2, false, 2}, {"yes", 0, false, 0}, {"", 7, false, 7},
    };
    WriteTable("Table", {U, LP});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.finished ? row.finished : "(absent)");
        NewRun();
        prefs_->DeleteAll();
        // A null or negative entry leaves its key out, which checks the values used for an empty
        // store: not finished, level 0.
        if (row.finished) prefs_->SetString("GameFinished", row.finished);
        if (row.lastUnlocked >= 0) prefs_->SetInt("LastLevelUnlocked", row.lastUnlocked);
        LoadStation("Station");
        EXPECT_EQ(MiniGameManager::gameFinished, row.expectFinished);
        EXPECT_EQ(MiniGameManager::lastLevelUnlocked, row.expectLast);
    }
}

TEST_F(ShellProgress, BadIndexOrEmptyTableIsLoggedAndGoesToTheMap) {
    WriteTable("Empty", {});
    WriteTable("Table", {U, LP});
    // 2 is the first index past a table of two levels, -1 lies just below it and 40 far outside.
    for (int index : {2, -1, 40}) {
        NewRun();
        LoadStation("Station");
        MiniGameManager::lastLevelPlayedIndex = index;
        Finish();
        EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene") << index;
        EXPECT_EQ(LocksNow(), (Locks{U, LP}));
    }
    // One line from each of the three passes; the log is not cleared by NewRun.
    EXPECT_EQ(LogCount("is not in the table"), 3);
    NewRun();
    // A table without levels takes the same way out to the map, and no lock text is stored for it.
    LoadStation("Station", "Empty");
    Finish();
    EXPECT_EQ(GlobalVariables::sceneToLoad, "MainScene");
    EXPECT_TRUE(Log::Contains("no level table"));
    EXPECT_FALSE(prefs_->HasKey("GameData"));
}

TEST_F(ShellProgress, ASecondReportDuringTheTransitionIsIgnored) {
    WriteTable("Table", {U, LP}, "Progresive", 0, {"SubA", "SubB"});
    LoadStation("L0");
    // Called directly, with no frame in between, so the second report arrives while the first
    // transition is running.
    Progress()->MiniGameFinished();
    Progress()->MiniGameFinished();  // a double tap on Finish
    // If the second report counted, the index would be 2 and SubB would be loaded, with SubA
    // skipped.
    EXPECT_EQ(MiniGameManager::sublevelIndex, 1);
    EXPECT_EQ(GlobalVariables::sceneToLoad, "SubA");
    EXPECT_TRUE(Log::Contains("MiniGameFinished ignored"));
}

TEST_F(ShellProgress, SpaceFinishesTheMiniGameButNotTheMap) {
    WriteTable("Table", {U, LP});
    LoadStation("L0");
    Tick();
    world().input().QueueKey("space", true);
    Tick();
    EXPECT_EQ(LocksNow(), (Locks{U, U}));
    NewRun();
    prefs_->DeleteAll();
    LoadStation("MainScene");
    Tick();
    // The key was left down in the first half of the test. Without this release the next event
    // would not be a new press, and the check would pass for the wrong reason.
    world().input().QueueKey("space", false);
    world().input().QueueKey("space", true);
    Tick();
    // Position 1 would be open if the key had finished a level here.
    EXPECT_EQ(LocksNow(), (Locks{U, LP}));
    EXPECT_FALSE(prefs_->HasKey("LastLevelUnlocked"));
}

TEST_F(ShellProgress, OneHolderPerRun) {
    WriteTable("Table", {U, LP});
    LoadStation("First");
    MiniGameManager* first = Progress();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MiniGameManager::instance.get(), first) << "the first holder caches itself";
    // A scene placing another holder: the copy is removed, the first stays.
    Load("Second", R"({"objects": [{"name": "Extra", "components": [{"type": "MiniGameManager", "gameData": "Table"}]}]})");
    // The whole object goes, not just its component.
    EXPECT_EQ(Obj("Extra"), nullptr);
    EXPECT_EQ(Progress(), first);
    EXPECT_EQ(world().FindObjectsOfType<MiniGameManager>().size(), 1u);
    // Instance finds an uncached holder and caches it.
    MiniGameManager::instance.Reset();
    // With the cached pointer cleared, Instance has to search the world; it must come back with
    // the same holder and not make a new one.
    EXPECT_EQ(MiniGameManager::Instance(world()), first);
    EXPECT_EQ(MiniGameManager::instance.get(), first);
}

TEST_F(ShellProgress, ResetClearsTheWholeStoreAndTheRunsProgress) {
    WriteTable("Table", {U, U, U, LT});
    // Settings and other keys that have nothing to do with levels are stored too, since the reset
    // empties the whole store.
    prefs_->SetInt("SoundOn", 0);
    prefs_->SetInt("MusicOn", 1);
    prefs_->SetString("Data1", "coins");
    prefs_->SetInt("LastLevelUnlocked", 3);
    prefs_->SetString("GameFinished", "true");
    // Puts the keys on disk first, so that the empty file found after the reset proves that it was
    // written again.
    prefs_->Save();
    LoadStation("Station");
    GlobalVariables::badges[2] = true;
    Progress()->ResetGameData();
    EXPECT_TRUE(Log::Contains("Reseting level lock status"));
    EXPECT_TRUE(prefs_->Keys().empty());
    EXPECT_TRUE(Reread()->Keys().empty()) << "the reset is on disk";
    // The reset does not bring back the asset's locks: the first level is open and every other one
    // gets LP, even the one that was LT.
    EXPECT_EQ(LocksNow(), (Locks{U, LP, LP, LP}));
    EXPECT_EQ(GlobalVariables::badges, (std::array<bool, 8>{}));
    EXPECT_EQ(MiniGameManager::lastLevelUnlocked, 0);
    EXPECT_FALSE(MiniGameManager::gameFinished);
    // And the chain plays again from the start.
    MiniGameManager::lastLevelPlayedIndex = 0;
    Finish();
    EXPECT_EQ(LocksNow(), (Locks{U, U, LP, LP}));
    EXPECT_EQ(prefs_->GetInt("LastLevelUnlocked"), 1);
}

TEST_F(ShellProgress, WithoutACanvasTheMapLoadsWithoutTheCurtain) {
    WriteTable("Table", {U, LP});
    // The scene holds only the progress holder, so there is no curtain to wait for.
    Load("Bare", R"({"objects": [{"name": "P", "components": [{"type": "MiniGameManager", "gameData": "Table"}]}]})");
    // Here the map is loaded directly, so it must exist before the finish is reported.
    WriteScene("MainScene", R"({"objects": []})");
    Progress()->MiniGameFinished();
    EXPECT_TRUE(Log::Contains("loads without the curtain"));
    EXPECT_TRUE(Log::Contains("Pokusava da ucita scenu: MainScene"));
    // The request is carried out in the next frame, not inside MiniGameFinished.
    Tick();
    EXPECT_EQ(world().activeSceneName(), "MainScene");
}

}  // namespace
}  // namespace game::test
