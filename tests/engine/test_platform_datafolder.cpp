// Tests for the data folder: containment of hostile paths (lexical and through symlinks) and
// the file operations on top of it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder `base_` holding a data root `root_` and, beside it, files that
// no DataFolder call may reach. Tests build their own DataFolder on `root_`, since SetUp only
// names that path and leaves its creation to the constructor.
class PlatformDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test processes running side by side out of each
        // other's folders; the remove_all below clears leftovers if the same name comes up again.
        base_ = fs::temp_directory_path() /
                ("pw-platform-data-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(base_);
        fs::create_directories(base_ / "outside");
        // Both files lie outside `root_`, so a path that escapes has something real to read,
        // overwrite or delete.
        Put(base_ / "secret", "secret");
        Put(base_ / "outside" / "secret", "secret");
        root_ = base_ / "data";
        // The echo setting outlives the fixture, so it is saved here and put back in TearDown.
        // Clearing the log lets tests count warnings from zero.
        wasEcho_ = Log::Echo();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        fs::remove_all(base_);
        Log::SetEcho(wasEcho_);
        Log::Clear();
    }
    static void Put(const fs::path& file, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // Put returns.
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path base_;
    fs::path root_;
    bool wasEcho_ = true;
};

TEST_F(PlatformDataFolder, CreatesMissingRootAndMakesItAbsolute) {
    const DataFolder folder(root_ / "nested" / "deeper/");
    EXPECT_TRUE(fs::is_directory(root_ / "nested" / "deeper"));
    EXPECT_TRUE(folder.Root().is_absolute());
    // A std::filesystem path with a trailing slash differs from the same path without one, so this
    // also checks that the slash of "deeper/" is gone.
    EXPECT_EQ(folder.Root(), root_ / "nested" / "deeper");
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(PlatformDataFolder, RootThatCannotBeCreatedFailsQuietlyLater) {
    const DataFolder folder(base_ / "secret" / "data");  // Parent is a regular file.
    EXPECT_TRUE(Log::Contains("cannot create"));
    EXPECT_FALSE(folder.WriteAtomic("a.txt", std::string_view("x")));
    EXPECT_FALSE(folder.Read("a.txt"));
}

TEST_F(PlatformDataFolder, HostilePathsAreRejectedAndTouchNothing) {
    const DataFolder folder(root_);
    fs::create_directories(root_ / "sub");
    fs::create_directory_symlink(base_ / "outside", root_ / "out");
    fs::create_symlink(base_ / "secret", root_ / "secret-link");
    // The target is relative to `root_/sub`, so two steps up lead to `base_`, and "sub/up/secret"
    // names the outer secret file.
    fs::create_directory_symlink("../..", root_ / "sub" / "up");
    // "dangling-target" does not exist, so the system cannot follow this link, yet collapsing its
    // ".." parts as text gives `base_/secret`. Resolve must refuse it even though there is no file
    // to find.
    fs::create_symlink(root_ / "dangling-target" / ".." / ".." / "secret", root_ / "dangling");

    // The explicit length 10 keeps the embedded null and ".png"; built from a plain literal, the
    // string would end at "a.txt", an acceptable name.
    const std::vector<std::string> hostile = {
        "/etc/passwd",
        "/",
        std::string(base_ / "secret"),
        "..",
        "../secret",
        "./../secret",
        "sub/../../secret",
        "sub/..",
        "sub/../a.txt",  // Stays inside, but ".." is refused outright.
        "a//..//secret",
        "..\\secret",
        "sub\\a.txt",
        std::string("a.txt\0.png", 10),
        std::string("\0", 1),
        "out",
        "out/secret",
        "out/new.txt",
        "secret-link",
        "sub/up/secret",
        "dangling",
    };
    for (const std::string& path : hostile) {
        SCOPED_TRACE(testing::PrintToString(path));
        Log::Clear();
        EXPECT_FALSE(folder.Resolve(path));
        // Counted right after Resolve and before the other operations, so the single warning
        // belongs to this one call.
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(Log::Contains("rejected path"));
        EXPECT_FALSE(folder.Read(path));
        EXPECT_FALSE(folder.WriteAtomic(path, std::string_view("pwned")));
        EXPECT_FALSE(folder.Delete(path));
        EXPECT_FALSE(folder.Exists(path));
        // With ".." this would create `base_/made`, and with "out" a folder inside `outside`; the
        // checks after the loop look for both.
        EXPECT_FALSE(folder.CreateFolder(path + "/made"));
        EXPECT_TRUE(folder.ListFiles(path).empty());
    }
    EXPECT_EQ(ReadTextFile(base_ / "secret"), "secret");
    EXPECT_EQ(ReadTextFile(base_ / "outside" / "secret"), "secret");
    // `outside` started with one entry, its secret file, so a second would mean something was
    // created through the "out" link.
    EXPECT_EQ(std::distance(fs::directory_iterator(base_ / "outside"), fs::directory_iterator()), 1);
    EXPECT_FALSE(fs::exists(base_ / "made"));
}

TEST_F(PlatformDataFolder, SafePathsResolveBelowTheRoot) {
    const DataFolder folder(root_);
    fs::create_directories(root_ / "sub");
    fs::create_directory_symlink(root_ / "sub", root_ / "alias");  // Inside to inside is fine.
    struct Case {
        std::string relative;
        fs::path expected;
    };
    // Only a component that is exactly ".." is refused, so "..a", "a.." and "..." are ordinary
    // names. The alias row shows that the result keeps the link's name instead of its target.
    const Case cases[] = {
        {"", root_},
        {".", root_},
        {"a.txt", root_ / "a.txt"},
        {"./a.txt", root_ / "a.txt"},
        {"sub/a.txt", root_ / "sub" / "a.txt"},
        {"sub//a.txt", root_ / "sub" / "a.txt"},
        {"sub/", root_ / "sub"},
        {"alias/a.txt", root_ / "alias" / "a.txt"},
        {"..a", root_ / "..a"},
        {"a..", root_ / "a.."},
        {"...", root_ / "..."},
        {"with space #1=ü.txt", root_ / "with space #1=ü.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(folder.Resolve(c.relative), c.expected) << '"' << c.relative << '"';
    }
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_F(PlatformDataFolder, FileOperationsNeedAFileNotTheRoot) {
    const DataFolder folder(root_);
    // Resolve accepts "" and "." as the root itself, so Read, WriteAtomic and Delete have to turn
    // it down on their own.
    for (const char* path : {"", ".", "./", "sub/.."}) {
        EXPECT_FALSE(folder.Read(path)) << path;
        EXPECT_FALSE(folder.WriteAtomic(path, std::string_view("x"))) << path;
        EXPECT_FALSE(folder.Delete(path)) << path;
    }
    EXPECT_TRUE(fs::is_directory(root_));
    EXPECT_TRUE(folder.Exists(""));
}

TEST_F(PlatformDataFolder, WriteReadListAndDelete) {
    const DataFolder folder(root_);
    ASSERT_TRUE(folder.CreateFolder("saves/slots"));
    ASSERT_TRUE(folder.WriteAtomic("saves/b.sav", std::string_view("two")));
    // The leading zero byte would expose a write or read that treats the data as null-terminated
    // text.
    ASSERT_TRUE(folder.WriteAtomic("saves/a.sav", std::vector<std::uint8_t>{0, 1, 2}));
    ASSERT_TRUE(folder.WriteAtomic("saves/C.sav", std::string_view("three")));
    fs::create_symlink(root_ / "saves" / "a.sav", root_ / "saves" / "link.sav");

    EXPECT_EQ(folder.Read("saves/a.sav"), (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(folder.ReadText("saves/b.sav"), "two");
    EXPECT_TRUE(folder.Exists("saves/slots"));
    // Byte order, folders and symlinks left out.
    EXPECT_EQ(folder.ListFiles("saves"), (std::vector<std::string>{"C.sav", "a.sav", "b.sav"}));
    // The root holds nothing but the folder "saves", so an empty list also shows that files
    // further down are not gathered.
    EXPECT_TRUE(folder.ListFiles("").empty());
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);

    EXPECT_TRUE(folder.Delete("saves/b.sav"));
    EXPECT_FALSE(folder.Exists("saves/b.sav"));
    // Deleting a missing file and deleting a folder both fail with a warning, which makes the two
    // counted below.
    EXPECT_FALSE(folder.Delete("saves/b.sav"));
    EXPECT_FALSE(folder.Delete("saves/slots"));
    EXPECT_TRUE(fs::is_directory(root_ / "saves" / "slots"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 2u);
}

TEST_F(PlatformDataFolder, FailuresAreWarningsNotExceptions) {
    const DataFolder folder(root_);
    ASSERT_TRUE(folder.WriteAtomic("file", std::string_view("x")));
    struct Case {
        const char* what;
        bool ok;
    };
    // The operations run while this array is built, in row order, so all five warnings are logged
    // before the loop starts. The last row is negated so that false is the expected value there
    // too.
    const Case cases[] = {
        {"write into missing folder", folder.WriteAtomic("nowhere/a.txt", std::string_view("x"))},
        {"read missing file", folder.Read("absent.txt").has_value()},
        {"create folder over a file", folder.CreateFolder("file")},
        {"create folder below a file", folder.CreateFolder("file/sub")},
        {"list a file", !folder.ListFiles("file").empty()},
    };
    for (const Case& c : cases) EXPECT_FALSE(c.ok) << c.what;
    EXPECT_EQ(Log::Count(LogLevel::Warning), std::size(cases));
    EXPECT_TRUE(Log::Contains("absent.txt"));

    Log::Clear();
    // A missing folder lists as empty without a warning, whereas listing a regular file above
    // logged one.
    EXPECT_TRUE(folder.ListFiles("not-yet-created").empty());  // First start: no saves yet.
    EXPECT_FALSE(folder.Exists("absent.txt"));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(PlatformDataFolder, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    {
        DataFolder first(root_);
        // Both objects live in one process, so Busy shows that the lock belongs to the DataFolder
        // holding it and not to the process.
        DataFolder second(root_ / "." / "");  // the same folder, written another way
        std::string error;
        EXPECT_EQ(first.Lock(&error), DataFolder::LockResult::Held) << error;
        EXPECT_EQ(first.Lock(), DataFolder::LockResult::Held);  // asking again is harmless
        EXPECT_EQ(second.Lock(&error), DataFolder::LockResult::Busy);
        EXPECT_EQ(error, root_.string() + " is in use by another running copy");
    }
    // Released with its holder, and nothing was left in the folder to mark it.
    DataFolder again(root_);
    EXPECT_EQ(again.Lock(), DataFolder::LockResult::Held);
    // An empty folder rules out a leftover lock file.
    EXPECT_TRUE(fs::is_empty(root_));
}

TEST_F(PlatformDataFolder, AKilledHoldersLockGoesWithIt) {
    // The child reports through this pipe once it has tried to lock, so the parent's blocking read
    // keeps it from testing the lock too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must never return into the test runner, where it would run TearDown and delete the
    // folder under the parent. It leaves only through _exit or the kill, and the loop is there
    // because pause returns after a handled signal.
    if (child == 0) {
        DataFolder held(root_);
        const char ok = held.Lock() == DataFolder::LockResult::Held ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
        for (;;) ::pause();
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    {
        DataFolder other(root_);
        EXPECT_EQ(other.Lock(), DataFolder::LockResult::Busy);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // SIGKILL runs no destructors, and waitpid has confirmed the child's end, so the lock can only
    // have gone with the process itself.
    DataFolder after(root_);
    EXPECT_EQ(after.Lock(), DataFolder::LockResult::Held);
}

TEST_F(PlatformDataFolder, AFolderThatCannotBeOpenedIsUnavailableNotBusy) {
    DataFolder folder(base_ / "secret" / "data");
    std::string error;
    // The parent is a regular file, so the folder never came into being; a caller can tell this
    // from a folder that another copy holds.
    EXPECT_EQ(folder.Lock(&error), DataFolder::LockResult::Unavailable);
    EXPECT_TRUE(error.starts_with("cannot open ")) << error;
}

TEST_F(PlatformDataFolder, ReadsRefuseAFifoInsteadOfWaitingOnIt) {
    DataFolder folder(root_);
    // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here,
    // so a plain open would hang the test.
    ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(folder.Read("pipe"));
    EXPECT_TRUE(Log::Contains("it is a FIFO, not a regular file"));
}

}  // namespace
}  // namespace engine
