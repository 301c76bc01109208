// Tests for whole-file reads and atomic replacement, including what is left behind on failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs the atomic writer, the readers and the clean-up of temporaries on real files in a folder
// made for each test. Put plants files through a plain stream, so the starting state does not
// depend on the writer under test, while Get reads back through ReadTextFile. Temps asks
// IsAtomicTemp which neighbours of a target count as its temporaries, and several tests call it
// after a write to see that nothing stayed behind. Log echo is shared by the whole process, so
// SetUp saves and silences it and TearDown puts it back.
class PlatformFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("pw-platform-files-" + std::to_string(::getpid()) + "-" + info->name());
        // Process ids come round again, so a run that died before TearDown may have left a folder
        // of this very name.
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
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string Get(const fs::path& file) {
        // The marker text makes a failed read show up in a comparison instead of dereferencing an
        // empty optional.
        return ReadTextFile(file).value_or("<unreadable>");
    }
    // Every temporary of `file` in its folder.
    static std::vector<std::string> Temps(const fs::path& file) {
        std::vector<std::string> names;
        std::error_code ec;
        // The error_code overloads do not throw: a parent folder that cannot be opened gives an
        // empty list, so an empty result proves something only when the folder exists.
        for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec))
            if (IsAtomicTemp(file, it->path())) names.push_back(it->path().filename());
        return names;
    }
    fs::path dir_;
    bool wasEcho_ = true;
};

TEST_F(PlatformFiles, WrittenBytesReadBackExactly) {
    std::vector<std::uint8_t> large(200 * 1024);  // Several read chunks.
    // 31 is odd, so the low byte takes all 256 values (7, 38, 69, ...) before it repeats; bytes
    // lost or swapped nearby change the content.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31 + 7);
    const std::vector<std::vector<std::uint8_t>> cases = {
        {},
        {0x00},
        {0x00, 0xff, '\n', '\r', 0x80, 0x7f, 0x00},
        large,
    };
    const fs::path file = dir_ / "data.bin";
    // All cases share one path, so from the second on the write replaces a file rather than
    // creating it.
    for (const auto& bytes : cases) {
        std::string error;
        ASSERT_TRUE(WriteFileAtomic(file, bytes, &error)) << error;
        const auto back = ReadFile(file, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, bytes) << bytes.size() << " bytes";
        EXPECT_TRUE(Temps(file).empty());
    }
    // The length is given because a view made from the bare literal would end at the nul, after 4
    // of the 13 bytes.
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("text\0with nul", 13)));
    EXPECT_EQ(ReadTextFile(file), std::string("text\0with nul", 13));
}

TEST_F(PlatformFiles, ReplacesOldContentAndLeavesOtherTemporariesToTheCleanUp) {
    const fs::path file = dir_ / "prefs";
    Put(file, "old");
    // Another writer's temporary (or a killed one's): a write cannot tell which, so keeps it.
    Put(dir_ / "prefs.tmp", "stale garbage from a killed write, longer than the new text");
    ASSERT_TRUE(WriteFileAtomic(file, std::string_view("new")));
    EXPECT_EQ(Get(file), "new");
    EXPECT_EQ(Temps(file), (std::vector<std::string>{"prefs.tmp"}));
    EXPECT_EQ(RemoveStaleTemps(file, "test"), (std::vector<fs::path>{dir_ / "prefs.tmp"}));
    // The one entry left is prefs itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(PlatformFiles, CleanUpRemovesOnlyTemporariesNoLiveWriterHolds) {
    const fs::path file = dir_ / "prefs.txt";
    Put(file, "store");
    // Both accepted forms: the bare suffix, and the suffix followed by a dot and six characters.
    const std::vector<std::string> dead = {"prefs.txt.tmp", "prefs.txt.tmp.a1B2c3"};
    // Near misses that must survive: eight or two characters in place of six, no dot before the X,
    // a suffix cut short, and a temporary of some other file.
    const std::vector<std::string> others = {"prefs.txt.tmp.toolong1", "prefs.txt.tmpX", "prefs.txt.tm",
                                             "other.txt.tmp", "prefs.txt.tmp.ab"};
    for (const auto& name : dead) Put(dir_ / name, "dead");
    for (const auto& name : others) Put(dir_ / name, "not ours");
    Put(dir_ / "prefs.txt.tmp.Held01", "a live writer's");
    const int held = ::open((dir_ / "prefs.txt.tmp.Held01").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file description, not the process, so one taken here can
    // stand for another writer's.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_EQ(::mkfifo((dir_ / "prefs.txt.tmp.Fifo01").c_str(), 0600), 0);  // must not block the clean-up
    Log::Clear();

    std::vector<fs::path> removed = RemoveStaleTemps(file, "test");
    // Directory order is unspecified. Sorting puts dead[0] first, as it is a prefix of dead[1].
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<fs::path>{dir_ / dead[0], dir_ / dead[1]}));
    for (const auto& name : others) EXPECT_EQ(Get(dir_ / name), "not ours") << name;
    EXPECT_EQ(Get(dir_ / "prefs.txt.tmp.Held01"), "a live writer's");
    EXPECT_TRUE(Log::Contains("prefs.txt.tmp.Fifo01: not a regular file"));
    // "Success" is the C library's text for error number 0; it would appear if the FIFO's message
    // were built from an errno no call had set.
    EXPECT_FALSE(Log::Contains("Success"));
    ::close(held);
    // Once its holder is gone it is a leftover like any other.
    EXPECT_EQ(RemoveStaleTemps(file, "test"), (std::vector<fs::path>{dir_ / "prefs.txt.tmp.Held01"}));
    EXPECT_EQ(Get(file), "store");
}

TEST_F(PlatformFiles, WritersNeverShareATemporary) {
    // Threads stand in for processes: each write has its own temporary, so every one lands whole.
    const fs::path file = dir_ / "shared";
    std::vector<std::thread> writers;
    // One slot per thread, so the counters need no lock; they are read only after every join.
    std::vector<int> failures(8, 0);
    for (int w = 0; w < 8; ++w) {
        writers.emplace_back([&, w] {
            const std::string text(4096, static_cast<char>('a' + w));
            for (int i = 0; i < 50; ++i)
                if (!WriteFileAtomic(file, std::string_view(text))) ++failures[static_cast<size_t>(w)];
        });
    }
    for (auto& t : writers) t.join();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
    const std::string text = Get(file);
    ASSERT_EQ(text.size(), 4096u);
    // Which writer came last is unknown, but a whole file holds a single letter from 'a' to 'h'. A
    // mix of two would differ from its own first byte.
    EXPECT_EQ(text, std::string(4096, text[0]));
    EXPECT_TRUE(Temps(file).empty());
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
        EXPECT_EQ(error, "cannot write " + c.target.string() + ": " + c.reason);
        // For the first two targets the parent is no folder, and Temps would be empty whatever the
        // write did.
        if (fs::is_directory(c.target.parent_path())) {
            EXPECT_TRUE(Temps(c.target).empty()) << c.target;
        }
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder" / "inside"));
    EXPECT_EQ(Get(dir_ / "plain"), "x");
    // Without an error out the return value alone must report the failure.
    EXPECT_FALSE(WriteFileAtomic(dir_ / "missing" / "file", std::string_view("no error out")));
}

TEST_F(PlatformFiles, AWriteCutShortNamesTheTemporaryAndKeepsTheOldFile) {
    // A file-size limit fails the write the way a full disk does, also for root.
    const fs::path file = dir_ / "store";
    Put(file, "old");
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit drops; with the hard one untouched, an unprivileged process may raise it
    // again.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    // The result is kept and checked after the limit is restored, since a failing check here could
    // return early or write output under the 16-byte limit.
    const bool ok = WriteFileAtomic(file, std::string_view(std::string(1000, 'x')), &error);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(ok);
    // The suffix of the temporary differs from write to write, so only the two ends of the message
    // are compared.
    EXPECT_TRUE(error.starts_with("cannot write " + (dir_ / "store.tmp.").string())) << error;
    EXPECT_TRUE(error.ends_with(": File too large")) << error;
    EXPECT_EQ(Get(file), "old");
    EXPECT_TRUE(Temps(file).empty());
}

TEST_F(PlatformFiles, RegularReadRefusesWhatCouldBlockOrIsTooLarge) {
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    Put(dir_ / "big", std::string(100, 'x'));
    struct Case {
        fs::path file;
        // SIZE_MAX rules out size as the cause, leaving the kind of file as the only reason to
        // refuse.
        std::size_t maxBytes;
        std::string error;
    };
    const Case cases[] = {
        {dir_ / "fifo", SIZE_MAX, "it is a FIFO, not a regular file"},
        {"/dev/null", SIZE_MAX, "it is a device, not a regular file"},
        {dir_, SIZE_MAX, "Is a directory"},
        {dir_ / "big", 99, "100 bytes, more than the 99 allowed"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadRegularFile(c.file, c.maxBytes, &error)) << c.file;
        EXPECT_EQ(error, "cannot read " + c.file.string() + ": " + c.error);
    }
    // The limit is inclusive: 100 bytes pass at 100 and fail at 99.
    EXPECT_EQ(ReadRegularFile(dir_ / "big", 100)->size(), 100u);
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
