// Tests for whole-file reads and atomic replacement, including what is left behind on failure.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test works in an empty directory of its own: it writes through WriteFileAtomic or the raw
// Put helper, then checks both the bytes that come back and what remains on disk. AtomicTempPath
// names the intermediate file, so a check on it after a write shows whether success or failure
// left anything behind. Log echo is a process-wide setting, so it is saved and switched off before
// a test and restored after it.
class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart and the test name keeps tests within one run
        // apart.
        dir_ = fs::temp_directory_path() /
               ("pw-platform-files-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        wasEcho_ = Log::Echo();
        Log::SetEcho(false);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Log::SetEcho(wasEcho_);
    }
    static void Put(const fs::path& file, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the bytes are on disk before
        // the caller's next step.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Get(const fs::path& file) {
        return ReadTextFile(file).value_or("<unreadable>");
    }
    fs::path dir_;
    bool wasEcho_ = true;
};

TEST_F(PlatformFiles, WrittenBytesReadBackExactly) {
    std::vector<std::uint8_t> large(200 * 1024);  // Several read chunks.
    // The cast keeps the low byte: index 8 gives 255 and index 9 gives 30.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {0x00},
        {0x00, 0xff, '\n', '\r', 0x80, 0x7f, 0x00},
        large,
    };
    const fs::path file = dir_ / "data.bin";
    for (const auto& bytes : cases) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(file, bytes, &error)) << error;
        const auto back = ReadFile(file, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, bytes) << bytes.size() << " bytes";
        EXPECT_FALSE(fs::exists(AtomicTempPath(file)));
    }
    // The length is explicit because a plain literal would stop at the null: 4 + 1 + 8 = 13 bytes.
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("text\0with nul", 13)));
    EXPECT_EQ(ReadTextFile(file), std::string("text\0with nul", 13));
}

TEST_F(PlatformFiles, ReplacesOldContentAndAStaleTemporary) {
    const fs::path file = dir_ / "prefs";
    Put(file, "old");
    // A write that reused this longer file without truncating it would produce "newle garbage..."
    // instead of "new".
    Put(AtomicTempPath(file), "stale garbage from a killed write, longer than the new text");
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("new")));
    EXPECT_EQ(Get(file), "new");
    EXPECT_FALSE(fs::exists(AtomicTempPath(file)));
    // Counting entries also catches a leftover under some other name.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PlatformFiles, FailedWriteLeavesTargetAndNoTemporary) {
    Put(dir_ / "plain", "x");
    fs::create_directories(dir_ / "folder" / "inside");
    struct Case {
        fs::path target;
        std::string reason;
    };
    const Case cases[] = {
        {dir_ / "missing" / "file", "No such file or directory"},
        {dir_ / "plain" / "file", "Not a directory"},
        {dir_ / "folder", "Is a directory"},  // Rename over a non-empty folder fails.
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileAtomic(c.target, std::string_view("data"), &error));
        // The message names the target, not the temporary, followed by the system's reason.
        EXPECT_EQ(error, "cannot write " + c.target.string() + ": " + c.reason);
        EXPECT_FALSE(fs::exists(AtomicTempPath(c.target))) << c.target;
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
    EXPECT_EQ(Get(dir_ / "plain"), "x");
    // The error pointer is optional; failure must still be reported through the return value.
    EXPECT_FALSE(WriteFileAtomic(dir_ / "missing" / "file", std::string_view("no error out")));
}

TEST_F(PlatformFiles, ReadReportsWhyItFailed) {
    struct Case {
        fs::path file;
        std::string reason;
    };
    const Case cases[] = {
        {dir_ / "absent", "No such file or directory"},
        {dir_, "Is a directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadFile(c.file, &error));
        EXPECT_EQ(error, "cannot read " + c.file.string() + ": " + c.reason);
        EXPECT_FALSE(ReadTextFile(c.file));
    }
}

}  // namespace
}  // namespace engine
