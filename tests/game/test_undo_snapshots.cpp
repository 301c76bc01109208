// Snapshot files under fault: missing, truncated, replaced or unreadable snapshots and a cache
// folder that cannot be written. Undo must rebuild the right canvas from an older image, keep
// the history consistent and never touch anything outside the cache folder.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/game/test_undo_script.h"

namespace {

using namespace painttest;
namespace fs = std::filesystem;

class UndoSnapshots : public UndoWorld {};

void WriteBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Fault {
    const char* name;
    void (*apply)(const fs::path& file);
};

const Fault kFaults[] = {
    {"Deleted", [](const fs::path& f) { fs::remove(f); }},
    {"TruncatedToHalf", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    {"TruncatedToNothing", [](const fs::path& f) { fs::resize_file(f, 0); }},
    {"OneByteShort", [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
    {"LongerThanTheCanvas",
     [](const fs::path& f) {
         auto b = ReadBytes(f);
         b.resize(b.size() + 4, 7);
         WriteBytes(f, b);
     }},
    {"ReplacedWithOtherPixelsOfTheRightSize",
     [](const fs::path& f) { WriteBytes(f, std::vector<std::uint8_t>(fs::file_size(f), 0x5a)); }},
    {"OnePixelChanged",
     [](const fs::path& f) {
         auto b = ReadBytes(f);
         b[40] ^= 0xff;
         WriteBytes(f, b);
     }},
    {"ReplacedByAFolder",
     [](const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
     }},
};

struct Scenario {
    const char* name;
    int steps;
    int faulted;  // snapshot number
};

// 13 steps: undo wants snapshot 1 and falls back to the base image.
// 23 steps: undo wants snapshot 2 and falls back to snapshot 1.
// 20 steps: undo drops snapshot 2 and wants snapshot 1: the base image.
// 20 steps with snapshot 2 damaged: the dropped snapshot is never read.
const Scenario kScenarios[] = {
    {"ThirteenStepsSnapshotOne", 13, 1},
    {"TwentyThreeStepsSnapshotTwo", 23, 2},
    {"TwentyStepsSnapshotOne", 20, 1},
    {"TwentyStepsSnapshotTwo", 20, 2},
};

TEST_F(UndoSnapshots, DamagedSnapshotsFallBackToAnOlderImageAndTheHistoryStaysExact) {
    for (const Scenario& s : kScenarios) {
        for (const Fault& f : kFaults) {
            SCOPED_TRACE(std::string(s.name) + " " + f.name);
            TearDown();
            SetUp();
            StartCanvas();
            Play(s.steps, 100u + unsigned(s.steps));
            ASSERT_TRUE(fs::exists(SnapshotFile(s.faulted)));
            f.apply(SnapshotFile(s.faulted));
            engine::Log::Clear();
            while (!undo().steps.empty()) {
                UndoAndCheck(f.name);
                if (HasFatalFailure()) return;
            }
            EXPECT_EQ(engine().pixels, states[0]);
            const bool readTheDamage = !(s.steps == 20 && s.faulted == 2);
            if (readTheDamage) {
                EXPECT_TRUE(engine::Log::Contains("DBW: ")) << "no line says why undo fell back";
            }
            EXPECT_FALSE(undo().doingWork);
        }
    }
}

TEST_F(UndoSnapshots, SnapshotsDamagedBetweenStepsAreRebuiltAroundLaterOnes) {
    StartCanvas();
    Play(12, 21);
    fs::remove(SnapshotFile(1));  // gone while painting goes on
    Play(15, 22);                 // 27 steps: snapshot 2 is whole again
    ASSERT_TRUE(fs::exists(SnapshotFile(2)));
    while (!undo().steps.empty()) {
        UndoAndCheck("snapshot 1 gone");
        if (HasFatalFailure()) return;
    }
}

TEST_F(UndoSnapshots, ABlockedCacheFolderMeansNoSnapshotsButExactUndo) {
    fs::create_directories(dir_ / "data");
    WriteBytes(dir_ / "data" / "DBW_cashe", {1, 2, 3});  // a file where the folder should be
    StartCanvas();
    Play(23, 31);
    EXPECT_TRUE(engine::Log::Contains("DBW: snapshot 1 could not be written"));
    EXPECT_TRUE(engine::Log::Contains("DBW: snapshot 2 could not be written"));
    EXPECT_EQ(undo().totalSnaps, 2);  // the history's count of blocks is unchanged
    while (!undo().steps.empty()) {
        UndoAndCheck("blocked folder");
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(ReadBytes(dir_ / "data" / "DBW_cashe"), (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(UndoSnapshots, AFolderBlockedMidwayOnlyCostsTheSnapshotsAfterIt) {
    StartCanvas();
    Play(14, 41);
    fs::remove_all(CacheDir());
    WriteBytes(CacheDir(), {9});
    Play(12, 42);  // snapshot 2 cannot be written; snapshot 1 went with the folder
    while (!undo().steps.empty()) {
        UndoAndCheck("blocked midway");
        if (HasFatalFailure()) return;
    }
}

TEST_F(UndoSnapshots, WritesAreWholeAndLeaveNoTemporaryFiles) {
    StartCanvas();
    Play(20, 51);
    EXPECT_EQ(CacheFiles(), (std::vector<std::string>{"1.bytes", "2.bytes"}));
    EXPECT_EQ(ReadBytes(SnapshotFile(1)), states[10]);
    EXPECT_EQ(fs::file_size(SnapshotFile(2)), 16u * 16u * 4u);
}

TEST_F(UndoSnapshots, WithNoImageLeftUndoChangesNothing) {
    StartCanvas();
    Play(13, 61);
    fs::remove(SnapshotFile(1));
    engine().undoPixels.clear();  // and no base image either
    const auto canvas = engine().pixels;
    undo().UndoLastStep();
    EXPECT_EQ(engine().pixels, canvas);
    EXPECT_EQ(undo().steps.size(), 13u);
    EXPECT_EQ(undo().totalSnaps, 1);
    EXPECT_FALSE(undo().doingWork);
    EXPECT_TRUE(engine::Log::Contains("DBW: undo skipped"));
}

TEST_F(UndoSnapshots, CreationEmptiesTheCacheFolderAndNothingElse) {
    fs::create_directories(dir_ / "data" / "DBW_cashe" / "nested");
    WriteBytes(dir_ / "data" / "DBW_cashe" / "7.bytes", {1});
    WriteBytes(dir_ / "data" / "DBW_cashe" / "7.bytes.tmp", {1});
    WriteBytes(dir_ / "data" / "DBW_cashe" / "nested" / "keep", {1});
    WriteBytes(dir_ / "data" / "prefs.txt", {1});
    fs::create_directories(dir_ / "outside");
    WriteBytes(dir_ / "outside" / "precious", {4, 2});
    fs::create_symlink(dir_ / "outside" / "precious", dir_ / "data" / "DBW_cashe" / "link");
    StartCanvas();
    EXPECT_FALSE(fs::exists(dir_ / "data" / "DBW_cashe" / "7.bytes"));
    EXPECT_FALSE(fs::exists(dir_ / "data" / "DBW_cashe" / "7.bytes.tmp"));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "DBW_cashe" / "nested" / "keep"));  // folders are not files
    EXPECT_TRUE(fs::exists(dir_ / "data" / "prefs.txt"));
    EXPECT_EQ(ReadBytes(dir_ / "outside" / "precious"), (std::vector<std::uint8_t>{4, 2}));
}

TEST_F(UndoSnapshots, ACacheFolderLinkedOutsideTheDataFolderIsNeverUsed) {
    fs::create_directories(dir_ / "outside");
    WriteBytes(dir_ / "outside" / "1.bytes", {4, 2});
    WriteBytes(dir_ / "outside" / "precious", {4, 2});
    fs::create_directories(dir_ / "data");
    fs::create_directory_symlink(dir_ / "outside", dir_ / "data" / "DBW_cashe");
    StartCanvas();
    Play(13, 71);
    undo().ClearSteps();
    EXPECT_EQ(ReadBytes(dir_ / "outside" / "1.bytes"), (std::vector<std::uint8_t>{4, 2}));
    EXPECT_EQ(ReadBytes(dir_ / "outside" / "precious"), (std::vector<std::uint8_t>{4, 2}));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_ / "outside")) ++files;
    EXPECT_EQ(files, 2u);  // no snapshot was written there either
}

TEST_F(UndoSnapshots, UndoAfterAClearAndAFreshDrawingIgnoresOldFiles) {
    StartCanvas();
    Play(13, 81);
    undo().ClearSteps();
    // A new drawing of another size, as the art school loads the next mandala.
    engine().SetMandalaTexture(Solid(16, 16, kGreen), daubwork::FilterMode::Point);
    states.assign(1, engine().pixels);
    Play(11, 82);
    while (!undo().steps.empty()) {
        UndoAndCheck("fresh drawing");
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(engine().pixels, Solid(16, 16, kGreen)->pixels);
}

}  // namespace
