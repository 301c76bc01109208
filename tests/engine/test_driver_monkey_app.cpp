// Monkey runs of a small game through the application: a seed plays the same
// run every time, its recording replays to the same state (through the quits
// the back key causes), error-level log lines fail the run, and named scenes
// are played in turn.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/app/Module.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"

namespace engine::test {
namespace {

// Counts presses of its button in the store, with the local time of the last one.
class Tally final : public Component {
public:
    // Stores the time beside the count, so two runs have equal preferences only if the presses
    // match in number and the last one came at the same clock time.
    void Count() {
        prefs().SetInt("taps", prefs().GetInt("taps") + 1);
        prefs().SetString("lastTap", FormatDateTime(world().clock().Now()));
    }
    // These strings tie the class to the scene files: "type": "Tally" creates it, and a button's
    // "op": "Count" calls the method.
    static void Reflect(TypeBuilder<Tally>& t) { t.Name("Tally").Op("Count", &Tally::Count); }

private:
    PrefStore& prefs() { return world().prefs(); }
};

// The back key quits, as on the game's map.
class Quitter final : public Component {
public:
    void Update() override {
        // Only the Play scene carries this component, so the back key ends the game there and not
        // in Room or Broken.
        if (world().input().GetButtonDown("Cancel")) world().platform().Quit();
    }
    static void Reflect(TypeBuilder<Quitter>& t) { t.Name("Quitter"); }
};

// The target scene is a reflected field filled from the scene file, so the same class leads from
// Play to Room and back.
class Door final : public Component {
public:
    std::string scene;
    void Open() { world().LoadScene(scene); }
    static void Reflect(TypeBuilder<Door>& t) { t.Name("Door").Field("scene", &Door::scene).Op("Open", &Door::Open); }
};

// Its press does nothing but write an error-level line, which is enough to make a monkey run fail.
class Complainer final : public Component {
public:
    void Complain() { Log::Error("the monkey broke it"); }
    static void Reflect(TypeBuilder<Complainer>& t) { t.Name("Complainer").Op("Complain", &Complainer::Complain); }
};

// Registers the component types that the scene files below name. The game keeps no state outside
// its components, so there is nothing to reset between runs.
class SmallGame final : public Module {
public:
    void RegisterTypes(TypeRegistry& types) override {
        types.Register<Tally>();
        types.Register<Quitter>();
        types.Register<Door>();
        types.Register<Complainer>();
    }
    void ResetRunState() override {}
};

// A button of 200 x 150 at (x, y) that calls `op` on the canvas's `component`.
std::string ButtonJson(const std::string& name, int x, int y, const std::string& component, const std::string& op) {
    // The raw strings are closed and reopened around each value. Values go in without escaping, so
    // callers must pass text that is valid inside a JSON string. The press finds its target by the
    // name "Canvas", so each scene's root must carry that name.
    return R"({"name": ")" + name + R"(", "rect": {"size": [200, 150]}, "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "components": [{"type": "Image", "color": "#336699"}, {"type": "Button", "onClick": [
           {"target": "Canvas", "component": ")" + component + R"(", "op": ")" + op + R"("}]}]})";
}

class DriverMonkeyApp : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run side by side out of each
        // other's folder. Leftovers are removed first, so old preferences cannot affect a run.
        dir_ = std::filesystem::temp_directory_path() / ("pw-monkey-" + std::to_string(::getpid()) + "-" +
                                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets/scenes");
        Write("assets/game.json", R"({"title": "Monkey", "firstScene": "Play", "scenes": ["Play", "Room", "Broken"]})");
        // The two buttons cover x -250 to -50 and 50 to 250, so they don't overlap and a press
        // reaches one or the other: Go counts, Room opens the door.
        Write("assets/scenes/Play.json",
              R"({"resolution": [800, 1400], "objects": [{"name": "Canvas", "rect": {}, "components": [
                 {"type": "Canvas"}, {"type": "Tally"}, {"type": "Quitter"}, {"type": "Door", "scene": "Room"}],
                 "children": [)" +
                  ButtonJson("Go", -150, 200, "Tally", "Count") + ", " + ButtonJson("Room", 150, -200, "Door", "Open") +
                  "]}]}");
        // Room is landscape while Play is portrait, so going through a door also changes the
        // resolution in the middle of a run.
        Write("assets/scenes/Room.json",
              R"({"resolution": [1400, 800], "objects": [{"name": "Canvas", "rect": {}, "components": [
                 {"type": "Canvas"}, {"type": "Tally"}, {"type": "Door", "scene": "Play"}], "children": [)" +
                  ButtonJson("Go", 300, 0, "Tally", "Count") + ", " + ButtonJson("Out", -300, 0, "Door", "Open") + "]}]}");
        Write("assets/scenes/Broken.json",
              R"({"resolution": [800, 1400], "objects": [{"name": "Canvas", "rect": {}, "components": [
                 {"type": "Canvas"}, {"type": "Complainer"}], "children": [)" +
                  ButtonJson("Trap", 0, 0, "Complainer", "Complain") + "]}]}");
        // The echo setting belongs to Log as a whole and would outlast this test, so the old value
        // is kept and TearDown puts it back.
        wasEcho_ = Log::Echo();
        Log::SetEcho(false);
    }
    void TearDown() override {
        Log::SetEcho(wasEcho_);
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete before an app reads it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
    // A file that doesn't exist reads as an empty string.
    std::string Read(const std::string& relative) const {
        std::ifstream in(dir_ / relative);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    struct Outcome {
        // Stays -1 until the application has returned its own code.
        int code = -1;
        std::string out, err;
    };
    // One headless run on its own data folder (`data` under the test folder).
    Outcome Run(AppOptions o, const std::string& data) {
        // Sets the shared options over whatever the caller passed. The seed defaults to 1, so a
        // recorded run and its replay start from the same value without each test setting it.
        o.headless = true;
        o.dataDir = dir_ / data;
        o.assetDir = dir_ / "assets";
        if (!o.seed) o.seed = 1;
        SmallGame game;
        Application app(game, o);
        Outcome r;
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        // Both streams are captured just around the run. Both captures must be ended before
        // returning, because the test library allows one capture of a stream at a time and the
        // next Run starts new ones.
        r.code = app.Run();
        r.err = ::testing::internal::GetCapturedStderr();
        r.out = ::testing::internal::GetCapturedStdout();
        return r;
    }
    // The recording goes to the test folder, not to the run's data folder, and none is made when
    // no name is given. Without scene names the list stays empty.
    Outcome Monkey(std::uint64_t seed, int steps, const std::string& data, const std::string& record = {},
                   std::vector<std::string> scenes = {}) {
        AppOptions o;
        o.monkey = seed;
        o.monkeySteps = steps;
        o.monkeyScenes = std::move(scenes);
        if (!record.empty()) o.record = (dir_ / record).string();
        return Run(o, data);
    }
    static int CountLines(const std::string& text, const std::string& prefix) {
        int n = 0;
        std::istringstream in(text);
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test; its true or false adds 1 or 0.
        for (std::string line; std::getline(in, line);) n += line.rfind(prefix, 0) == 0;
        return n;
    }

    std::filesystem::path dir_;
    bool wasEcho_ = true;
};

TEST_F(DriverMonkeyApp, ASeedPlaysTheSameRunEveryTime) {
    // Each run has its own data folder. With a shared one, the second run would start from the
    // taps saved by the first and the comparison would mean nothing.
    const Outcome a = Monkey(5, 300, "a", "a.play");
    const Outcome b = Monkey(5, 300, "b", "b.play");
    const Outcome c = Monkey(6, 300, "c", "c.play");
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(b.code, 0);
    EXPECT_EQ(Read("a.play"), Read("b.play"));
    // Another seed must give another recording; otherwise the equality above could come from a
    // monkey that ignores its seed.
    EXPECT_NE(Read("a.play"), Read("c.play"));
    // The folder and recording names differ between the two runs, so equal output also means that
    // neither is printed.
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("monkey: seed 5, 300 steps, "), std::string::npos) << a.out;
    // The buttons were found and pressed.
    EXPECT_NE(Read("a/preferences.txt").find("taps"), std::string::npos);
}

TEST_F(DriverMonkeyApp, ItsRecordingReplaysToTheSameStateThroughQuitsAndScenes) {
    // 600 steps give the run enough length to quit more than twice, which the checks below need.
    const Outcome played = Monkey(9, 600, "played", "rec.play");
    ASSERT_EQ(played.code, 0) << played.err;
    const std::string rec = Read("rec.play");
    // The back key quit the game now and then; each time the run started again.
    EXPECT_GT(CountLines(rec, "app restart Play"), 2) << played.out;
    // And the player left the game for a while now and then.
    EXPECT_GT(CountLines(rec, "clock advance "), 0);
    // Equal counts mean that no pause is left open when the recording ends.
    EXPECT_EQ(CountLines(rec, "app pause"), CountLines(rec, "app resume"));
    EXPECT_NE(played.out.find("Room"), std::string::npos) << played.out;
    const size_t at = played.out.find("ended in ");
    ASSERT_NE(at, std::string::npos);
    // "ended in " has 9 characters, so the name starts at at + 9 and runs to the line's end. With
    // at = 50 and the newline at 63, the length is 63 - 50 - 9 = 4, as for "Room".
    const std::string finalScene = played.out.substr(at + 9, played.out.find('\n', at) - at - 9);

    // The added line makes the replay check its own last scene, so exit code 0 covers the scene as
    // well as the run.
    Write("replay.play", rec + "expect scene " + finalScene + "\n");
    AppOptions o;
    // The replay is driven by the script with no monkey set, and starts on an empty data folder as
    // the recorded run did.
    o.script = (dir_ / "replay.play").string();
    const Outcome replayed = Run(o, "replayed");
    EXPECT_EQ(replayed.code, 0) << replayed.err;
    // Compares the whole files, so the number of taps and the time of the last one must both
    // match. The next check makes sure there was a tap to compare.
    EXPECT_EQ(Read("played/preferences.txt"), Read("replayed/preferences.txt"));
    EXPECT_NE(Read("played/preferences.txt").find("lastTap"), std::string::npos);
}

TEST_F(DriverMonkeyApp, AnErrorLineFailsTheRunAndIsPrinted) {
    // The scene's single button logs an error, so the run must return 1, print the logged text and
    // give the options that repeat it.
    const Outcome broken = Monkey(2, 200, "broken", {}, {"Broken"});
    EXPECT_EQ(broken.code, 1);
    EXPECT_NE(broken.err.find("monkey:   the monkey broke it"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("--monkey 2 --monkey-steps 200"), std::string::npos) << broken.err;
    // The same seed and number of steps pass in Room, so the failure above comes from the scene
    // and not from the monkey.
    const Outcome fine = Monkey(2, 200, "fine", {}, {"Room"});
    EXPECT_EQ(fine.code, 0) << fine.err;
    EXPECT_NE(fine.out.find(", 0 errors,"), std::string::npos) << fine.out;
}

TEST_F(DriverMonkeyApp, NamedScenesArePlayedInTurnAndUnknownOnesRefused) {
    const Outcome r = Monkey(4, 100, "turns", "turns.play", {"Room", "Broken"});
    EXPECT_EQ(r.code, 1);  // the trap in the second scene was pressed
    const std::string rec = Read("turns.play");
    // find gives the first start of each scene, which is what the order check needs. Both must be
    // found first, since a missing one would give npos, the largest value, and "room < broken"
    // could hold by accident.
    const size_t room = rec.find("app restart Room"), broken = rec.find("app restart Broken");
    ASSERT_NE(room, std::string::npos);
    ASSERT_NE(broken, std::string::npos);
    EXPECT_LT(room, broken);
    // Broken has no Quitter to end the game, so its turn is a single start.
    EXPECT_EQ(CountLines(rec, "app restart Broken"), 1);

    const Outcome unknown = Monkey(4, 100, "unknown", {}, {"Room", "Nowhere"});
    // Code 2 marks a refused request, apart from 1 for a run that found errors. One unknown name
    // is enough, even though Room exists and comes first.
    EXPECT_EQ(unknown.code, 2);
    EXPECT_NE(unknown.err.find("no scene 'Nowhere'"), std::string::npos) << unknown.err;
}

TEST(DriverMonkeyOptions, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        // Without a value the program should carry on; a value is the code to leave with.
        std::optional<int> exit;
        const char* message;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--monkey", "3"}, std::nullopt, ""},
        {{"--headless", "--monkey", "3", "--monkey-steps", "50", "--monkey-scenes", "A,B"}, std::nullopt, ""},
        {{"--monkey", "3"}, 2, "--monkey plays headless"},
        {{"--headless", "--monkey", "3", "--script", "x.play"}, 2, "--monkey plays headless and without a script"},
        {{"--headless", "--monkey", "-1"}, 2, "--monkey expects"},
        {{"--headless", "--monkey", "3", "--monkey-steps", "0"}, 2, "--monkey-steps expects"},
        {{"--headless", "--monkey", "3", "--monkey-scenes", "A,"}, 2, "--monkey-scenes expects"},
    };
    for (const Case& c : cases) {
        // Cases are labelled by their last argument.
        SCOPED_TRACE(c.args.back());
        AppOptions o;
        std::string message;
        EXPECT_EQ(ParseOptions(c.args, o, message), c.exit);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    AppOptions o;
    std::string message;
    // The same arguments are accepted in the second case above, so the result is not checked again
    // here; this part looks at the values stored.
    ParseOptions({"--headless", "--monkey", "3", "--monkey-steps", "50", "--monkey-scenes", "A,B"}, o, message);
    EXPECT_EQ(o.monkey, 3u);
    EXPECT_EQ(o.monkeySteps, 50);
    EXPECT_EQ(o.monkeyScenes, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace engine::test
