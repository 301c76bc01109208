// The level table and its storage: reading the shipped asset, the stored
// "GameData" text in and out, one shared table per run, and the art-school
// lock patterns.
#include <gtest/gtest.h>

#include "engine/platform/PrefStore.h"
#include "tests/game/test_shell_world.h"

namespace game::test {
namespace {

// Checks how level lock states travel between the shipped table, the stored "GameData" text and
// the one table a run shares. Most tests write a small table, optionally preset the stored text,
// load a station and then compare the live locks. The stored text has to be in place before the
// station loads, because that is when it is laid over the asset's locks. Other tests call the
// parser, the text writer or the art-school lock arrays directly. Those arrays are static, so they
// outlive a single world and depend on the run reset.
class ShellGameData : public ShellWorld {};

// Parts are matched to levels by index alone. "Unlocked#Unlocked#Bogus" opens levels 0 and 1, logs
// Bogus and leaves level 2 as it was, while level 3 has no part and also keeps its asset lock.
TEST_F(ShellGameData, StoredLockTextsApplyByPosition) {
    struct Row {
        const char* stored;
        Locks expected;
        std::vector<std::string> unknown;  // logged as "Unknown lock type: ..."
    };
    // Levels 1 to 3 start as LP, so a part that is skipped or missing shows up as an unchanged LP.
    const Locks asset{U, LP, LP, LP};
    const std::vector<Row> rows = {
        {"Unlocked#Unlocked#Bogus", {U, U, LP, LP}, {"Bogus"}},
        {"Unlocked#LockedForProgress#LockedForPeriodOfTime#LockedForVideo", {U, LP, LT, LV}, {}},
        {"LockedForCoins#Unlocked", {LC, U, LP, LP}, {}},
        {"Unlocked#Unlocked#Unlocked#Unlocked#Unlocked#Unlocked", {U, U, U, U}, {}},  // extra parts ignored
        {"unlocked#UNLOCKED#Unlocked", {U, LP, U, LP}, {"unlocked", "UNLOCKED"}},     // names are case-sensitive
        {"Unlocked##Unlocked", {U, LP, U, LP}, {""}},                                  // an empty part keeps its place
        {"", {U, LP, LP, LP}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // The count below is per row, so messages from the previous row must be gone first.
        Log::Clear();
        GameDataScriptableObj table;
        for (auto lock : asset) table.levels.push_back({"S", {}, EMiniGameType::Packing, lock, -1});
        GlobalVariables::ApplyStoredLockStates(table, row.stored);
        Locks got;
        for (const auto& l : table.levels) got.push_back(l.miniGameLockType);
        EXPECT_EQ(got, row.expected);
        // The exact count also proves that valid names and surplus parts log nothing.
        EXPECT_EQ(LogCount("Unknown lock type: "), static_cast<int>(row.unknown.size()));
        for (const auto& name : row.unknown) EXPECT_TRUE(Log::Contains("Unknown lock type: " + name));
    }
}

TEST_F(ShellGameData, SavedFormJoinsNamesWithoutTrailingSeparator) {
    GameDataScriptableObj table;
    EXPECT_EQ(GlobalVariables::LockStatesText(table), "");
    GlobalVariables::StoreLockStates(*prefs_, table);
    EXPECT_FALSE(prefs_->HasKey("GameData")) << "an empty table is never saved";
    for (int i = 0; i < 3; ++i) table.levels.push_back({"S", {}, EMiniGameType::Packing, U, -1});
    GlobalVariables::StoreLockStates(*prefs_, table);
    EXPECT_EQ(prefs_->GetString("GameData"), "Unlocked#Unlocked#Unlocked");
    // Different locks at each position show that the saved order follows the table.
    table.levels[1].miniGameLockType = LP;
    table.levels[2].miniGameLockType = LT;
    GlobalVariables::StoreLockStates(*prefs_, table);
    // Saved to disk at once, not at the next pause.
    engine::PrefStore reread(dir_ / "prefs.txt");
    // A second store on the same file sees only what reached the disk, so values still held in
    // prefs_ cannot make this pass.
    reread.Load();
    EXPECT_EQ(reread.GetString("GameData"), "Unlocked#LockedForProgress#LockedForPeriodOfTime");
}

TEST_F(ShellGameData, HolderKeepsAssetLocksWithoutStoredText) {
    WriteTable("Table", {U, LP, LT});
    LoadStation("Station");
    EXPECT_EQ(LocksNow(), (Locks{U, LP, LT}));
}

// A bad name in the stored text must not stop the load: the good parts apply, and the bad one is
// logged and keeps its asset lock.
TEST_F(ShellGameData, HolderAppliesStoredTextAndSharesOneTable) {
    WriteTable("Table", {U, LP, LP, LP});
    prefs_->SetString("GameData", "Unlocked#Unlocked#Bogus");
    LoadStation("Station");
    EXPECT_EQ(LocksNow(), (Locks{U, U, LP, LP}));
    EXPECT_TRUE(Log::Contains("Unknown lock type: Bogus"));
    auto* holder = Obj("GlobalVariables")->GetComponent<GlobalVariables>();
    // Pointers are compared, not contents: a copy would hold equal locks now but miss later
    // unlocks.
    EXPECT_EQ(holder->levelDataSO.get(), Progress()->gameData.get()) << "both holders share the table";
    EXPECT_EQ(GlobalVariables::LevelTable(world()), Progress()->gameData.get());
}

// The change is made only in memory, so the stored text can come only from the pause, which writes
// all three levels and not just the changed one.
TEST_F(ShellGameData, PauseWritesTheLockStates) {
    WriteTable("Table", {U, LP, LP});
    LoadStation("Station");
    Table().levels[2].miniGameLockType = LT;
    world().SendApplicationPause(true);
    EXPECT_EQ(prefs_->GetString("GameData"), "Unlocked#LockedForProgress#LockedForPeriodOfTime");
}

TEST_F(ShellGameData, LaterHoldersNeitherRereadNorReplaceTheRunsTable) {
    WriteTable("Table", {U, LP, LP});
    prefs_->SetString("GameData", "Unlocked#LockedForProgress#LockedForProgress");
    LoadStation("First");
    GameDataScriptableObj* first = &Table();
    // Both the file and the stored text still say LP here, so rereading either one at the second
    // load would lose this unlock.
    first->levels[1].miniGameLockType = U;  // changed since the last save
    LoadStation("Second");
    Tick();
    EXPECT_EQ(world().FindObjectsOfType<GlobalVariables>().size(), 1u);
    EXPECT_EQ(world().FindObjectsOfType<MiniGameManager>().size(), 1u);
    // The same address means the table itself survived the scene change, rather than being rebuilt
    // with equal values.
    EXPECT_EQ(&Table(), first);
    EXPECT_EQ(LocksNow(), (Locks{U, U, LP}));
}

TEST_F(ShellGameData, NewRunReadsTheShippedTableAgain) {
    WriteTable("Table", {U, LP, LP});
    LoadStation("Station");
    Table().levels[1].miniGameLockType = U;  // never stored
    // Without a new run the shared table would live on and level 1 would stay U, as the previous
    // test shows.
    NewRun();
    LoadStation("Station");
    EXPECT_EQ(LocksNow(), (Locks{U, LP, LP}));
}

TEST_F(ShellGameData, TableFileIsReadStrictly) {
    struct Row {
        const char* text;
        const char* complaint;
    };
    // Each text is refused for one fault, such as an unknown enum name, a wrong JSON type, an
    // unknown key or cut-off text. "Progressive" fails too, since the enumerator is spelled
    // Progresive.
    const std::vector<Row> rows = {
        {R"({"levels": [{"levelName": "A", "miniGameLockType": "Locked"}]})", "miniGameLockType"},
        {R"({"levels": [{"levelName": "A", "miniGameType": "Racing"}]})", "miniGameType"},
        {R"({"levels": [{"levelName": ""}]})", "levelName"},
        {R"({"levels": [{"levelName": "A", "subLevelNames": "B"}]})", "subLevelNames"},
        {R"({"levels": [{"levelName": "A", "swapWith": 2}]})", "swapWith"},
        {R"({"gameProgressType": "Progressive", "levels": []})", "gameProgressType"},
        {R"({"levels": {}})", "levels"},
        {R"({"levels": [)", "syntax error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::string error;
        EXPECT_EQ(GameDataScriptableObj::FromText(row.text, "data/T.json", error), nullptr);
        // Only the offending key or the kind of error is looked for, so the rest of the message
        // can be reworded freely.
        EXPECT_NE(error.find(row.complaint), std::string::npos) << error;
    }
    std::string error;
    auto ok = GameDataScriptableObj::FromText(
        R"({"gameProgressType": "OneByOne", "levels": [{"levelName": "A", "subLevelNames": ["B", "C"], "miniGameType": "Mandala",
            "miniGameLockType": "LockedForPeriodOfTime", "swapWithButton": 3}, {"levelName": "D"}]})",
        "data/T.json", error);
    ASSERT_NE(ok, nullptr) << error;
    EXPECT_EQ(ok->gameProgressType, EGameProgress::OneByOne);
    ASSERT_EQ(ok->levels.size(), 2u);
    EXPECT_EQ(ok->levels[0].subLevelNames, (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(ok->levels[0].miniGameType, EMiniGameType::Mandala);
    EXPECT_EQ(ok->levels[0].miniGameLockType, LT);
    EXPECT_EQ(ok->levels[0].swapWithButton, 3);
    // Level D gives only its name, so this line and the next pin the defaults: unlocked, and -1
    // for no swap button.
    EXPECT_EQ(ok->levels[1].miniGameLockType, U);
    EXPECT_EQ(ok->levels[1].swapWithButton, -1);
}

// A missing table fails the whole scene load, and the error gives the path built from the name:
// "Nope" becomes data/Nope.json.
TEST_F(ShellGameData, SceneNamingAMissingTableDoesNotLoad) {
    WriteScene("Broken", R"({"objects": [{"name": "G", "components": [{"type": "GlobalVariables", "levelDataSO": "Nope"}]}]})");
    EXPECT_FALSE(world().LoadSceneNow("Broken"));
    EXPECT_NE(LastError().find("data/Nope.json"), std::string::npos) << LastError();
}

TEST_F(ShellGameData, ShippedTableFollowsTheStory) {
    UseGameTable();
    std::string error;
    auto table = GameDataScriptableObj::Load(world(), "LevelTable", error);
    ASSERT_NE(table, nullptr) << error;
    ASSERT_EQ(table->levels.size(), 9u);
    const std::vector<std::string> scenes{"Packing", "CarWash", "TentAssembly", "Fishing", "ArtSchool",
                                          "CampFire", "Doctor", "PackingHome", "DressUpDad"};
    for (size_t i = 0; i < scenes.size(); ++i) {
        EXPECT_EQ(table->levels[i].levelName, scenes[i]);
        // Only the first level starts open; the other eight wait for progress.
        EXPECT_EQ(table->levels[i].miniGameLockType, i == 0 ? U : LP);
        EXPECT_EQ(table->levels[i].swapWithButton, -1);
    }
    EXPECT_EQ(table->levels[0].subLevelNames, (std::vector<std::string>{"DressUpBoy", "DressUpGirl"}));
    EXPECT_EQ(table->levels[8].subLevelNames, (std::vector<std::string>{"DressUpMom"}));
    EXPECT_EQ(table->levels[4].miniGameType, EMiniGameType::Mandala);
    EXPECT_EQ(table->gameProgressType, EGameProgress::Progresive);
    // The second load must return the very same table, because holders in later scenes rely on
    // sharing it.
    EXPECT_EQ(GameDataScriptableObj::Load(world(), "LevelTable", error), table) << "read once per run";
}

TEST_F(ShellGameData, ArtSchoolLocksStartFromTheirPatternEveryRun) {
    WriteTable("Table", {U});
    LoadStation("Station");
    Tick();  // the holder's first frame
    // A reference, so the checks below see each update and the reset without fetching the array
    // again.
    const auto& shades = GlobalVariables::shadesLockIndices;
    // In both arrays 1 means locked. Shades are open at every third index from 0, and stickers are
    // the reverse, locked at every third.
    for (const auto& row : shades) EXPECT_EQ(row, (std::array<int, 10>{0, 1, 1, 0, 1, 1, 0, 1, 1, 0}));
    int lockedStickers = 0;
    for (int j = 0; j < 65; ++j) {
        EXPECT_EQ(GlobalVariables::stickersLockIndices[static_cast<size_t>(j)], j % 3 == 0 ? 1 : 0) << j;
        lockedStickers += GlobalVariables::stickersLockIndices[static_cast<size_t>(j)];
    }
    // Indices 0, 3, ... 63 are locked: 63 / 3 + 1 = 22.
    EXPECT_EQ(lockedStickers, 22);

    EXPECT_EQ(shades[5][1], 1);
    // The update calls take no arguments. They read these static selections, so the selections
    // must be set first: colour picks the row and shade the column.
    GlobalVariables::colorToUnlock = 5;
    GlobalVariables::shadeToUnlock = 1;
    GlobalVariables::UpdateShadeIndices();
    EXPECT_EQ(shades[5][1], 0);
    // 63 is a multiple of 3, so this sticker starts locked and the change to 0 is a real one.
    GlobalVariables::stickerToUnlock = 63;
    GlobalVariables::UpdateStickerIndices();
    EXPECT_EQ(GlobalVariables::stickersLockIndices[63], 0);

    // Out of range: logged, nothing written.
    GlobalVariables::colorToUnlock = 12;
    GlobalVariables::UpdateShadeIndices();
    GlobalVariables::stickerToUnlock = -1;
    GlobalVariables::UpdateStickerIndices();
    // One message for each rejected call; the two valid updates above added none.
    EXPECT_EQ(LogCount("to unlock"), 2);

    // A new run starts from the pattern again (the locks are never stored).
    RunReset::ResetAll();
    // Both entries were unlocked above, so reading 1 again proves that the reset rewrote the
    // static arrays.
    EXPECT_EQ(shades[5][1], 1);
    EXPECT_EQ(GlobalVariables::stickersLockIndices[63], 1);
}

}  // namespace
}  // namespace game::test
