// The application and its data folder: one copy per folder, the refused copy touching nothing,
// and no silent fallback to the default folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

// Registers no types and keeps no run state, so a run started with it ends as the script and the
// data folder decide, with no game code taking part.
class NoGame final : public engine::Module {
public:
    void RegisterTypes(engine::TypeRegistry&) override {}
    void ResetRunState() override {}
};

class AppDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder, and
        // the removal that follows clears what an earlier process with the same id may have left.
        dir_ = fs::temp_directory_path() / ("pw-app-data-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        std::ofstream(dir_ / "quit.play") << "frames 2\napp quit\n";
        std::ofstream(Store(), std::ios::binary) << kStore;
        // The witness for both start-up tests: a refused start must leave this file where it is,
        // and a successful start must remove it.
        std::ofstream(dir_ / "data" / "preferences.txt.tmp.Dead01") << "cut short";
        wasEcho_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Log::SetEcho(wasEcho_);
    }
    fs::path Store() const { return dir_ / "data" / "preferences.txt"; }
    // Runs a whole application on the test folder and returns its exit code, handing over what it
    // wrote to stderr if asked. The script quits after two frames, so a start that is not refused
    // still ends by itself.
    int Play(std::string* err = nullptr) {
        engine::AppOptions o;
        o.headless = true;
        o.script = (dir_ / "quit.play").string();
        o.dataDir = dir_ / "data";
        o.assetDir = PW_TEST_FIXTURES;
        o.builtAssetDir = PW_TEST_FIXTURES;
        NoGame game;
        engine::Application app(game, o);
        ::testing::internal::CaptureStderr();
        const int code = app.Run();
        const std::string text = ::testing::internal::GetCapturedStderr();
        if (err) *err = text;
        return code;
    }
    static constexpr const char* kStore = "pinewander-prefs\t1\ni\tLastLevelUnlocked\t5\nend\t1\n";
    fs::path dir_;
    bool wasEcho_ = true;
};

TEST_F(AppDataFolder, ASecondCopyIsRefusedBeforeItTouchesAnything) {
    // Lives to the end of the test, so the lock is still held while Play starts the second copy
    // and while the files are checked afterwards.
    engine::DataFolder running(dir_ / "data");
    ASSERT_EQ(running.Lock(), engine::DataFolder::LockResult::Held);
    std::string err;
    EXPECT_EQ(Play(&err), engine::kExitAlreadyRunning);
    EXPECT_NE(err.find("the game is already running with the data folder " + (dir_ / "data").string()),
              std::string::npos)
        << err;
    // Neither the store nor the running copy's temporary was read, moved or removed.
    EXPECT_EQ(engine::ReadTextFile(Store()), std::string(kStore));
    EXPECT_TRUE(fs::exists(dir_ / "data" / "preferences.txt.tmp.Dead01"));
}

TEST_F(AppDataFolder, AFreeFolderStartsAndCleansUpWhatADeadCopyLeft) {
    EXPECT_EQ(Play(), 0);
    EXPECT_FALSE(fs::exists(dir_ / "data" / "preferences.txt.tmp.Dead01"));
    // A store that cannot be read becomes an empty string here, so the check fails cleanly instead
    // of reading an empty optional.
    EXPECT_NE(engine::ReadTextFile(Store()).value_or("").find("i\tLastLevelUnlocked\t5\n"), std::string::npos);
    // The lock went with the run.
    engine::DataFolder after(dir_ / "data");
    EXPECT_EQ(after.Lock(), engine::DataFolder::LockResult::Held);
}

TEST(AppOptions, AnEmptyDataFolderNameIsAUsageError) {
    engine::AppOptions o;
    std::string message;
    // The result is an optional exit code: 2 ends the program with a usage error, while an empty
    // optional, as for the good folder below, means carry on.
    EXPECT_EQ(engine::ParseOptions({"--headless", "--data", ""}, o, message), 2);
    EXPECT_NE(message.find("--data needs a folder name"), std::string::npos) << message;
    EXPECT_EQ(engine::ParseOptions({"--data", "./saves"}, o, message), std::nullopt);
    EXPECT_EQ(o.dataDir, fs::path("./saves"));
}

}  // namespace
