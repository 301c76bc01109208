// Tests for the preference store: exact round-trips of awkward keys and values, dirty tracking,
// recovery from interrupted saves, and setting aside files that cannot be read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Drives PrefStore against a real prefs.txt in a folder made for each test, which starts out
// empty. Tests either fill a store, save it and read the result through a second store from
// Loaded, so that values must have come from the file, or plant bytes with Put and look at what
// Load makes of them. FolderNames then shows which files remain, set-aside copies included. The
// clock stands at a fixed moment, which makes the names of those copies predictable. The log is
// shared by the process, so it is emptied before each test and again inside loops that count its
// lines.
class PlatformPrefStore : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("pw-platform-prefs-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.txt";
        // This moment becomes the suffix 20260315-093000 on files set aside. It does not advance
        // between calls, so two copies in one test compete for the same name.
        clock_.Set({2026, 3, 15, 9, 30, 0});
        wasEcho_ = Log::Echo();
        Log::SetEcho(false);
        Log::Clear();
    }
    void TearDown() override {
        fs::remove_all(dir_);
        Log::SetEcho(wasEcho_);
        Log::Clear();
    }
    static void Put(const fs::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary) << bytes;
    }
    static std::string Get(const fs::path& file) { return ReadTextFile(file).value_or("<none>"); }
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
        // Directory order is unspecified; sorting lets tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }
    PrefStore Loaded() const {
        PrefStore store(file_, &clock_);
        store.Load();
        return store;
    }

    fs::path dir_;
    fs::path file_;
    Clock clock_;
    bool wasEcho_ = true;
};

// Texts that collide with the file's own syntax: tabs and newlines that separate, backslashes that
// escape, and entries such as "end\t3" or "i\tkey\t1" that look like whole lines. Each also serves
// as a key, so the entries must stay distinct and must not take the form "value 0".
const std::vector<std::string> kAwkwardText = {
    "",
    " ",
    "plain",
    "with space",
    " leading and trailing ",
    "quote \" and ' apostrophe",
    "# not a comment",
    "key=value",
    "tab\there",
    "new\nline",
    "carriage\rreturn",
    "crlf\r\n",
    "\n",
    "\t",
    "back\\slash",
    "\\",
    "\\n is not a newline",
    "trailing backslash\\",
    "end\t3",
    "i\tkey\t1",
    "héllo wörld ✓ 日本",
    "\xff\xfe invalid \xc3 utf-8 \x80",
    std::string("nul\0inside", 10),
    std::string(5000, 'x'),
};

TEST_F(PlatformPrefStore, AwkwardStringsRoundTripAsKeysAndValues) {
    {
        PrefStore store(file_, &clock_);
        store.Load();
        for (std::size_t i = 0; i < kAwkwardText.size(); ++i) {
            // Keys are paired with the list read backwards, so the empty key gets the 5000 x's and
            // the 5000 x's get the empty value. The second call stores the same texts under
            // harmless keys, which tells a fault in values from one in keys.
            store.SetString(kAwkwardText[i], kAwkwardText[kAwkwardText.size() - 1 - i]);
            store.SetString("value " + std::to_string(i), kAwkwardText[i]);
        }
        ASSERT_TRUE(store.Save());
    }
    const PrefStore store = Loaded();
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    // Two keys per text, 48 for the 24 entries. Fewer would mean that two keys had merged into
    // one.
    ASSERT_EQ(store.Keys().size(), kAwkwardText.size() * 2);
    for (std::size_t i = 0; i < kAwkwardText.size(); ++i) {
        SCOPED_TRACE(testing::PrintToString(kAwkwardText[i]));
        EXPECT_TRUE(store.HasKey(kAwkwardText[i]));
        // The default is not in the list, so a lost key cannot pass for a stored empty string.
        EXPECT_EQ(store.GetString(kAwkwardText[i], "<missing>"), kAwkwardText[kAwkwardText.size() - 1 - i]);
        EXPECT_EQ(store.GetString("value " + std::to_string(i), "<missing>"), kAwkwardText[i]);
    }
}

TEST_F(PlatformPrefStore, NumbersRoundTripExactly) {
    const int ints[] = {0, 1, -1, 42, INT_MAX, INT_MIN};
    // Values at the edges of printing and parsing: both zeros, the largest, the smallest normal
    // and the smallest subnormal numbers, and the neighbour of 1, which differs only in its last
    // bit. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already 16777216.
    const float floats[] = {0.0f,    -0.0f,   0.1f,          1.0f / 3.0f,
                            -2.5e-3f, FLT_MAX, -FLT_MAX,      FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            16777217.0f,     std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    {
        // Setting and saving work without a Load first; the store simply starts empty.
        PrefStore store(file_);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.SetInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i) store.SetFloat("f" + std::to_string(i), floats[i]);
        // NaN is stored apart from the table because the check is only that a NaN comes back, not
        // that its bits or sign do.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("negative nan", -std::numeric_limits<float>::quiet_NaN());
        ASSERT_TRUE(store.Save());
    }
    const PrefStore store = Loaded();
    for (std::size_t i = 0; i < std::size(ints); ++i) {
        // 7 is not among the stored numbers, so a missing key cannot look like a match.
        EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), ints[i]);
    }
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float got = store.GetFloat("f" + std::to_string(i), 7.0f);
        // Bits are compared because 0.0f == -0.0f holds, and a lost sign would go unseen.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(floats[i]))
            << floats[i] << " came back as " << got;
    }
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_TRUE(std::isnan(store.GetFloat("negative nan")));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PlatformPrefStore, TypeMismatchGivesDefaultAndSetReplacesType) {
    PrefStore store(file_);
    store.SetInt("n", 5);
    store.SetFloat("f", 1.5f);
    store.SetString("s", "12");
    // The stored int 5 is not turned into 5.0f: a getter of another type acts as if the key were
    // absent.
    EXPECT_EQ(store.GetFloat("n", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("n", "def"), "def");
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("s", -1), -1);  // No conversion from text either.
    EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetString("absent"), "");

    // A key has one value of one type, so the text takes the place of the int, and the file must
    // carry only the new entry.
    store.SetString("n", "now text");
    EXPECT_EQ(store.GetInt("n", -1), -1);
    EXPECT_EQ(store.GetString("n"), "now text");
    ASSERT_TRUE(store.Save());
    const PrefStore again = Loaded();
    EXPECT_EQ(again.GetString("n"), "now text");
    EXPECT_EQ(again.GetInt("n", -1), -1);
    EXPECT_EQ(again.GetFloat("f"), 1.5f);
    // Keys come back sorted, not in the order n, f, s in which they were set.
    EXPECT_EQ(again.Keys(), (std::vector<std::string>{"f", "n", "s"}));
}

TEST_F(PlatformPrefStore, WritesTheDocumentedFormat) {
    PrefStore store(file_);
    store.SetInt("b", -5);
    store.SetString("a", "x\ty\\");
    store.SetFloat("c", 0.1f);
    ASSERT_TRUE(store.Save());
    // Entries are sorted by key though b was set first. Each line is type letter, key and value,
    // parted by tabs, and the end line counts the entries, here 3. In the value of a, the tab
    // becomes backslash t and the single backslash becomes two. 0.1f is written as 0.1, not as the
    // longer decimal it really holds.
    EXPECT_EQ(Get(file_), "pinewander-prefs\t1\ns\ta\tx\\ty\\\\\ni\tb\t-5\nf\tc\t0.1\nend\t3\n");

    // And reads a hand-written one.
    Put(file_, "pinewander-prefs\t1\ni\tvolume\t80\ns\tname\tPip\\nPop\nend\t2\n");
    const PrefStore hand = Loaded();
    EXPECT_EQ(hand.GetInt("volume"), 80);
    EXPECT_EQ(hand.GetString("name"), "Pip\nPop");
}

TEST_F(PlatformPrefStore, DirtyTracksRealChangesAndSaveSkipsCleanStores) {
    PrefStore store(file_);
    store.Load();
    EXPECT_FALSE(store.Dirty());
    ASSERT_TRUE(store.Save());  // Clean but missing: written anyway.
    EXPECT_TRUE(fs::exists(file_));

    store.SetInt("a", 1);
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());

    // Storing an equal value or deleting an absent key changes nothing, so neither may mark the
    // store dirty.
    store.SetInt("a", 1);
    store.DeleteKey("absent");
    EXPECT_FALSE(store.Dirty());
    store.SetFloat("a", 1.0f);  // Same number, other type.
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    // Saved first as plain zero, so that the next call differs from it in the sign bit alone.
    store.SetFloat("z", 0.0f);
    ASSERT_TRUE(store.Save());
    store.SetFloat("z", -0.0f);  // Compares bit for bit.
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());

    // A clean store does not rewrite its file.
    Put(file_, "pinewander-prefs\t1\nend\t0\n");
    ASSERT_TRUE(store.Save());
    // The store still holds a and z in memory; a rewrite would have put them back into the file.
    EXPECT_EQ(Get(file_), "pinewander-prefs\t1\nend\t0\n");
}

TEST_F(PlatformPrefStore, DeleteKeyAndDeleteAllPersist) {
    PrefStore store(file_);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    ASSERT_TRUE(store.Save());
    store.DeleteKey("b");
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(Loaded().Keys(), (std::vector<std::string>{"a", "c"}));

    store.DeleteAll();
    EXPECT_TRUE(store.Dirty());
    EXPECT_TRUE(store.Keys().empty());
    ASSERT_TRUE(store.Save());
    const PrefStore empty = Loaded();
    EXPECT_TRUE(empty.Keys().empty());
    EXPECT_FALSE(empty.Dirty());
    // A saved store with no entries is a valid file with a count of 0, unlike a file of zero
    // bytes, which is set aside.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PlatformPrefStore, LoadReplacesUnsavedChanges) {
    PrefStore store(file_);
    store.SetInt("kept", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("unsaved", 2);
    // Load starts over from the file instead of merging, so "unsaved" is gone and memory and file
    // agree again.
    store.Load();
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(store.Dirty());
}

TEST_F(PlatformPrefStore, SaveKilledBeforeRenameLeavesOldFileAndLoadCleansUp) {
    {
        PrefStore store(file_);
        store.SetInt("level", 3);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = Get(file_);
    // Six characters after ".tmp." make this a temporary of prefs.txt, and no process holds a lock
    // on it, so Load may remove it.
    const fs::path temp = dir_ / "prefs.txt.tmp.k1lled";
    Put(temp, "pinewander-prefs\t1\ni\tlevel\t4\n");  // Cut off mid-write.

    const PrefStore store = Loaded();
    // The value 4 in the temporary is never taken over, even though it is newer.
    EXPECT_EQ(store.GetInt("level"), 3);
    EXPECT_EQ(Get(file_), before);
    EXPECT_EQ(FolderNames(), (std::vector<std::string>{"prefs.txt"}));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_TRUE(Log::Contains("preferences: removed " + temp.string() + " left by an interrupted save"));
}

TEST_F(PlatformPrefStore, MissingFileIsAnEmptyStoreWithoutComplaint) {
    const PrefStore store = Loaded();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_FALSE(store.Dirty());
    // Loading alone does not create the file.
    EXPECT_TRUE(FolderNames().empty());
    // A first start is normal, so not even a line of a lower level is logged.
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(PlatformPrefStore, UnusableFilesAreSetAsideByteForByte) {
    // Three cases cut this text from the back. Its last 12 bytes are "hello", "end\t2" and their
    // newlines, so cutting 12 stops just after the tab before hello; cutting 2 leaves an end line
    // without its count; cutting 1 takes only the final newline.
    const std::string good = "pinewander-prefs\t1\ni\ta\t1\ns\tb\thello\nend\t2\n";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The reader is strict: a count that is off by one, a stray carriage return or a plus sign is
    // enough to reject the whole file. 2147483648 is one more than INT_MAX. The garbage text is
    // given its length, 16, because it contains nuls.
    const Case cases[] = {
        {"empty file", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"cut mid-line", good.substr(0, good.size() - 12)},
        {"cut before the end line", good.substr(0, good.find("end"))},
        {"cut inside the end line", good.substr(0, good.size() - 2)},
        {"no final newline", good.substr(0, good.size() - 1)},
        {"header only", "pinewander-prefs\t1\n"},
        {"no header", "i\ta\t1\nend\t1\n"},
        {"newer version", "pinewander-prefs\t2\nend\t0\n"},
        {"count too high", "pinewander-prefs\t1\ni\ta\t1\nend\t2\n"},
        {"count too low", "pinewander-prefs\t1\ni\ta\t1\nend\t0\n"},
        {"count not a number", "pinewander-prefs\t1\nend\tx\n"},
        {"count negative", "pinewander-prefs\t1\nend\t-1\n"},
        {"unknown escape", "pinewander-prefs\t1\ns\ta\tb\\q\nend\t1\n"},
        {"escape cut off", "pinewander-prefs\t1\ns\ta\tb\\\nend\t1\n"},
        {"escape in key", "pinewander-prefs\t1\ns\ta\\\tb\nend\t1\n"},
        {"raw carriage return", "pinewander-prefs\t1\ns\ta\tb\r\nend\t1\n"},
        {"windows line endings", "pinewander-prefs\t1\r\nend\t0\r\n"},
        {"unknown type", "pinewander-prefs\t1\nx\ta\t1\nend\t1\n"},
        {"long type", "pinewander-prefs\t1\nint\ta\t1\nend\t1\n"},
        {"missing value field", "pinewander-prefs\t1\ni\ta\nend\t1\n"},
        {"extra field", "pinewander-prefs\t1\ni\ta\t1\t2\nend\t1\n"},
        {"blank line", "pinewander-prefs\t1\n\nend\t0\n"},
        {"int with junk", "pinewander-prefs\t1\ni\ta\t12a\nend\t1\n"},
        {"int with plus", "pinewander-prefs\t1\ni\ta\t+1\nend\t1\n"},
        {"int empty", "pinewander-prefs\t1\ni\ta\t\nend\t1\n"},
        {"int overflow", "pinewander-prefs\t1\ni\ta\t2147483648\nend\t1\n"},
        {"float junk", "pinewander-prefs\t1\nf\ta\t1.5f\nend\t1\n"},
        {"float with space", "pinewander-prefs\t1\nf\ta\t 1.5\nend\t1\n"},
        {"float out of range", "pinewander-prefs\t1\nf\ta\t1e999\nend\t1\n"},
        {"duplicate key", "pinewander-prefs\t1\ni\ta\t1\ni\ta\t2\nend\t2\n"},
        {"text after end", "pinewander-prefs\t1\nend\t0\ni\ta\t1\n"},
        {"two end lines", "pinewander-prefs\t1\nend\t0\nend\t0\n"},
    };
    const std::string aside = file_.string() + ".corrupt-20260315-093000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put(file_, c.bytes);
        Log::Clear();
        const PrefStore store = Loaded();
        // All or nothing: the duplicate-key file has a good first entry, yet none of it is kept.
        EXPECT_TRUE(store.Keys().empty());
        // The bad file is moved, not copied, which frees the name for the next save.
        EXPECT_FALSE(fs::exists(file_));
        EXPECT_EQ(Get(aside), c.bytes);
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::Contains(file_.string() + " is unusable"));
        EXPECT_TRUE(Log::Contains(aside));
        // The clock stands still, so a copy left here would push the next case's to a name ending
        // in -2.
        fs::remove(aside);
    }
}

TEST_F(PlatformPrefStore, RepeatedCorruptionKeepsEveryCopyAndSaveStartsFresh) {
    const std::string stem = file_.string() + ".corrupt-20260315-093000";
    for (const char* bytes : {"first", "second", "third"}) {
        Put(file_, bytes);
        PrefStore store = Loaded();
        EXPECT_FALSE(store.Dirty());
        store.SetInt("fresh", 1);
        // This puts a valid file under the original name; the next round overwrites it with bad
        // bytes again.
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(Loaded().GetInt("fresh"), 1);
    }
    EXPECT_EQ(Get(stem), "first");
    // All three copies fall in the same second. The first takes the plain name and later ones
    // count up from -2, so no copy overwrites another.
    EXPECT_EQ(Get(stem + "-2"), "second");
    EXPECT_EQ(Get(stem + "-3"), "third");
    // Three copies and the freshly saved prefs.txt.
    EXPECT_EQ(FolderNames().size(), 4u);
}

TEST_F(PlatformPrefStore, UnreadableFileIsSetAsideToo) {
    fs::create_directories(file_ / "inner");  // A folder where the file should be.
    const PrefStore store = Loaded();
    EXPECT_TRUE(store.Keys().empty());
    // Finding inner shows that the folder was moved whole, contents and all.
    EXPECT_TRUE(fs::is_directory(file_.string() + ".corrupt-20260315-093000/inner"));
    EXPECT_FALSE(fs::exists(file_));
    EXPECT_TRUE(Log::Contains("Is a directory"));
}

TEST_F(PlatformPrefStore, AStoreThatIsNoRegularFileIsSetAsideWithoutWaiting) {
    struct Case {
        const char* what;
        // Returns 0 on success. The lambdas below capture nothing, so they convert to plain
        // function pointers.
        int (*make)(const char* path);
    };
    const Case cases[] = {
        {"FIFO", [](const char* p) { return ::mkfifo(p, 0600); }},
        {"socket", [](const char* p) { return ::mknod(p, S_IFSOCK | 0600, 0); }},
    };
    for (const Case& c : cases) {
        // The round before leaves a saved prefs.txt, on which creating the next node would fail,
        // and a set-aside copy that would change the expected name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_EQ(c.make(file_.c_str()), 0) << c.what;
        Log::Clear();
        PrefStore store = Loaded();  // a FIFO with no writer would block a plain open for ever
        EXPECT_TRUE(store.Keys().empty()) << c.what;
        EXPECT_EQ(FolderNames(), (std::vector<std::string>{"prefs.txt.corrupt-20260315-093000"})) << c.what;
        EXPECT_TRUE(Log::Contains("not a regular file")) << c.what;
        // With the odd node out of the way, the name must be usable again for an ordinary save and
        // load.
        store.SetInt("level", 2);
        ASSERT_TRUE(store.Save()) << c.what;
        EXPECT_EQ(Loaded().GetInt("level"), 2) << c.what;
    }
}

TEST_F(PlatformPrefStore, CorruptNameUsesSystemTimeWithoutAClock) {
    Put(file_, "junk");
    // The year is read before and after the load, so the test also holds when a new year begins in
    // between.
    const int yearBefore = SystemLocalNow().year;
    PrefStore store(file_);
    store.Load();
    const int yearAfter = SystemLocalNow().year;
    const std::vector<std::string> names = FolderNames();
    // Only the set-aside copy remains; prefs.txt itself is gone.
    ASSERT_EQ(names.size(), 1u);
    // prefs.txt.corrupt-YYYYMMDD-HHMMSS
    ASSERT_EQ(names[0].size(), std::string("prefs.txt.corrupt-20260315-093000").size()) << names[0];
    // The fixed part is 18 characters long and the year is the next four.
    EXPECT_EQ(names[0].substr(0, 18), "prefs.txt.corrupt-");
    const std::string year = names[0].substr(18, 4);
    EXPECT_TRUE(year == std::to_string(yearBefore) || year == std::to_string(yearAfter)) << year;
}

TEST_F(PlatformPrefStore, FailedSaveLogsAndKeepsTheStoreDirty) {
    // A plain file where a folder is needed makes the save fail for root too, which missing
    // permissions would not.
    Put(dir_ / "not-a-folder", "x");
    PrefStore store(dir_ / "not-a-folder" / "prefs.txt");
    store.Load();
    store.SetString("name", "Pip");
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(store.Dirty());
    EXPECT_EQ(store.GetString("name"), "Pip");
    // The one error comes from Save, so the Load above must not have logged any for this path.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains(store.File().string()));
    EXPECT_TRUE(Log::Contains("Not a directory"));
    EXPECT_EQ(Get(dir_ / "not-a-folder"), "x");
    EXPECT_EQ(store.FailedSaves(), 1);
    // The store's own prefix comes first, then the writer's message unchanged, which is why the
    // path appears twice.
    EXPECT_EQ(store.FirstFailure(), "preferences not saved to " + store.File().string() + ": cannot write " +
                                        store.File().string() + ": Not a directory");
    // The store is still dirty, so a second call tries again, and each failed try is counted.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.FailedSaves(), 2);
}

}  // namespace
}  // namespace engine
