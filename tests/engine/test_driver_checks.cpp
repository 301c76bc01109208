// Driver script checks: a number a command cannot hold is a malformed line
// before anything runs (it used to stop the program when the line played);
// focus, object arguments and pixels, played through the application.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "engine/driver/Script.h"
#include "engine/platform/Log.h"

namespace {

// Registers no types, yet the line `call Probe Probe.Pick @Canvas/Red` below is accepted:
// validation judges the form of a line, not whether its component or object exists.
class NoGame final : public engine::Module {
public:
    void RegisterTypes(engine::TypeRegistry&) override {}
    void ResetRunState() override {}
};

// Each line is parsed and validated but never played, so a rejected line is caught before any
// command has had an effect.
TEST(DriverChecks, NumbersEachCommandCanHold) {
    struct Case {
        const char* line;
        // Text after the `t.play:1: malformed line: ` prefix, compared whole.
        const char* problem;  // empty: accepted
    };
    // Too large is refused, too small is not: 1e39 lies beyond the largest float (about 3.4e38),
    // while 1e-40 is below the smallest normal float and 1e-400 below even a double, yet both
    // pass. 2147483648 is one more than a 32-bit int holds. For pixels, an argument that is not a
    // number is taken as a path, so in `Canvas/Red 2 #ff8800ff` the 2 stands where the colour
    // belongs.
    const Case cases[] = {
        {"frames 12", ""},
        {"frames -1", ""},
        {"frames 99999999999", "'99999999999' is not a whole number of frames"},
        {"frames 1e3", "'1e3' is not a whole number of frames"},
        {"frames 2.5", "'2.5' is not a whole number of frames"},
        {"wait 1e-400", ""},
        {"wait 1e39", "'1e39' is not a number"},
        {"pointer down 1e-40 2 3", ""},
        {"pointer down 1 2 99999999999", "'99999999999' is not a pointer id"},
        {"pointer move 1e39 2", "'1e39' is not a number"},
        {"pinch 0 0 1e39", "'1e39' is not a number"},
        {"pinch 0 0 1e-30 0.2", ""},
        {"pref set K float 1e39", "'1e39' is not a number"},
        {"pref set K float 1e-40", ""},
        {"pref set K int 2147483648", "'2147483648' is not an int"},
        {"clock advance 1e-400", ""},
        {"app focus lost", ""},
        {"app focus gained", ""},
        {"app focus", "app focus lost|gained"},
        {"app focus away", "app focus lost|gained"},
        {"call Probe Probe.Pick @Canvas/Red", ""},
        {"call Probe Probe.Pick @", "call: @ needs an object path after it"},
        {"expect pixel 1 2 #ff8800ff", ""},
        {"expect pixel 1 2 #FF8800 255", ""},
        {"expect pixel 1 2 #ff8800ff # a comment after the colour", ""},
        {"expect pixel 1 2 #ff88 3", "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]: '#ff88' is not a colour"},
        {"expect pixel 1 2 red", "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]: 'red' is not a colour"},
        {"expect pixel 1 2 #ff8800gg", "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]: '#ff8800gg' is not a colour"},
        {"expect pixel 1 2 #ff8800ff 256", "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]: the tolerance is a whole number from 0 to 255 per channel"},
        {"expect pixel 1 2 #ff8800ff 1.5", "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]: the tolerance is a whole number from 0 to 255 per channel"},
        {"expect pixel Canvas/Red #ff8800ff 4", ""},
        {"expect pixel Canvas/Red 2 #ff8800ff", "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]: '2' is not a colour"},
        {"expect pixel 1 2 #ff8800ff 4 5", "expect pixel takes 2 to 4 argument(s)"},
        {"until 1 expect pixel 1 2", "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]"},
        {"until 1 expect pixel 1", "expect pixel takes 2 to 4 argument(s)"},
    };
    // One driver serves every case. The application is never run, so no scene is loaded when a
    // line is judged.
    NoGame game;
    engine::Application app(game, engine::AppOptions{});
    engine::Driver driver(app);
    for (const Case& c : cases) {
        engine::Script script;
        std::string error;
        // Malformed arguments must still get through parsing, since finding them is Validate's
        // part. A parse failure ends the test, as there would be no script to validate.
        ASSERT_TRUE(engine::ParseScript(c.line, "t.play", script, error)) << error;
        const bool ok = driver.Validate(script, error);
        if (*c.problem == '\0') {
            EXPECT_TRUE(ok) << c.line << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.line;
            // The file name is the one handed to ParseScript, and the line is 1 because each case
            // is a single line.
            EXPECT_EQ(error, std::string("t.play:1: malformed line: ") + c.problem) << c.line;
        }
    }
}

// Counts the application callbacks and takes an object argument.
class Probe final : public engine::Component {
public:
    int focusLost = 0, focusGained = 0, pauses = 0;
    // Differs from the "null" that Pick stores, so a call that never arrived can be told from one
    // that passed no object.
    std::string picked = "nothing";
    // Both counters are ints, so the conditional yields the counter itself and the increment
    // changes the chosen one.
    void OnApplicationFocus(bool focused) override { ++(focused ? focusGained : focusLost); }
    // Adds 1 for a pause and 0 for a resume, so a pause and resume pair counts once.
    void OnApplicationPause(bool paused) override { pauses += paused; }
    void Pick(engine::GameObject* o) { picked = o ? o->Path() : "null"; }
    static void Reflect(engine::TypeBuilder<Probe>& t) {
        // Scripts and scenes reach the component through these names: `Probe.focusLost` in an
        // `expect field` line, `"type": "Probe"` in Look.json.
        t.Name("Probe")
            .Field("focusLost", &Probe::focusLost)
            .Field("focusGained", &Probe::focusGained)
            .Field("pauses", &Probe::pauses)
            .Field("picked", &Probe::picked)
            .Op("Pick", &Probe::Pick);
    }
};

// Look.json has a component of type Probe, which the engine knows only through this registration.
class ProbeGame final : public engine::Module {
public:
    void RegisterTypes(engine::TypeRegistry& types) override { types.Register<Probe>(); }
    void ResetRunState() override {}
};

// A 200 x 100 screen: red on the left half, half-transparent white on the blue right half.
class DriverPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time out of each other's
        // files. Clearing the folder first removes what an earlier run with the same id may have
        // left.
        dir_ = std::filesystem::temp_directory_path() /
               ("pw-driver-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets/scenes");
        Write("assets/game.json", R"({"title": "Probe", "firstScene": "Look", "scenes": ["Look"]})");
        // Positions count from the canvas centre: Red covers x 0 to 100, Blue 100 to 200, and Veil
        // the upper half of Blue, y 50 to 100. Veil's alpha 0x80 is 128/255, so white over blue
        // gives red and green of 128: #8080ffff.
        Write("assets/scenes/Look.json", R"({"resolution": [200, 100], "objects": [
            {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
              {"name": "Red", "rect": {"size": [100, 100]}, "position": [-50, 0], "components": [{"type": "Image", "color": "#ff0000"}]},
              {"name": "Blue", "rect": {"size": [100, 100]}, "position": [50, 0], "components": [{"type": "Image", "color": "#0000ff"}],
               "children": [{"name": "Veil", "rect": {"size": [100, 50]}, "position": [0, 25],
                             "components": [{"type": "Image", "color": "#ffffff80"}]}]}]},
            {"name": "Probe", "components": [{"type": "Probe"}]}]})");
        // The echo setting is shared by the whole process, so the old value is kept for TearDown
        // to put back.
        wasEcho_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::Log::SetEcho(wasEcho_);
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before an application reads it. The folder must already exist.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }

    struct Outcome {
        int code = -1;
        std::string err;
    };
    // Runs the script in a fresh application, so component state does not carry over between
    // calls; the data folder does, within one test. `window` is WIDTHxHEIGHT, and empty keeps the
    // default size: "400x200" splits at index 3 into 400 and 200.
    Outcome Play(const std::string& script, const std::string& window = {}) {
        Write("t.play", script);
        engine::AppOptions o;
        o.headless = true;
        o.seed = 1;
        o.script = (dir_ / "t.play").string();
        o.dataDir = dir_ / "data";
        o.assetDir = dir_ / "assets";
        if (!window.empty()) {
            o.windowWidth = std::stoi(window.substr(0, window.find('x')));
            o.windowHeight = std::stoi(window.substr(window.find('x') + 1));
        }
        // Declared before the application that uses it, so it is destroyed after it.
        ProbeGame game;
        engine::Application app(game, o);
        ::testing::internal::CaptureStderr();
        Outcome r;
        r.code = app.Run();
        // Ends the capture begun before Run; googletest allows one stderr capture at a time, so
        // each Play must finish its own.
        r.err = ::testing::internal::GetCapturedStderr();
        return r;
    }

    std::filesystem::path dir_;
    bool wasEcho_ = true;
};

// The first loss leaves pauses at 0, and the resume leaves focusGained at 1, so neither event is
// reported as the other.
TEST_F(DriverPlay, FocusReachesComponentsApartFromPause) {
    const Outcome r = Play(R"(frames 1
app focus lost
expect field Probe Probe.focusLost 1
expect field Probe Probe.pauses 0
app focus gained
app focus lost
expect field Probe Probe.focusLost 2
expect field Probe Probe.focusGained 1
app pause
app resume
expect field Probe Probe.pauses 1
expect field Probe Probe.focusGained 1
)");
    EXPECT_EQ(r.code, 0) << r.err;
}

// A missing argument arrives as null, while a path that names no object stops the script with code
// 1.
TEST_F(DriverPlay, CallPassesAnObjectByPath) {
    struct Case {
        const char* script;
        int code;
        // Searched for within stderr; an empty text is found in any output, so it demands nothing.
        const char* err;
    };
    const Case cases[] = {
        {"call Probe Probe.Pick @Canvas/Blue/Veil\nexpect field Probe Probe.picked \"Canvas/Blue/Veil\"\n", 0, ""},
        {"call Probe Probe.Pick\nexpect field Probe Probe.picked \"null\"\n", 0, ""},
        {"call Probe Probe.Pick @Canvas/Nothing\n", 1,
         "t.play:1: expected object \"Canvas/Nothing\" to pass to Probe.Pick, got no such object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome r = Play(c.script);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// The points sit on either side of each edge: x 99.9 is red and 100 blue, y 49 is plain blue and
// 50 veiled. #7f7fffff passes with tolerance 1 because the screen holds 0x80.
TEST_F(DriverPlay, PixelsAtScreenPointsAtAnyOutputSize) {
    // Screen points as tap takes them: reference pixels, origin bottom-left.
    const std::string checks = R"(expect pixel 0 0 #ff0000ff 0
expect pixel 99.9 99.9 #ff0000ff 0
expect pixel 100 10 #0000ffff 0
expect pixel 199 99 #8080ffff
expect pixel 150 49 #0000ff
expect pixel 150 50 #7f7fffff 1
expect pixel Canvas/Red #ff0000ff 0
expect pixel Canvas/Blue/Veil #8080ffff
)";
    // 300x300 does not have the scene's 2:1 shape, and 100x50 has half its pixels each way, yet
    // the same reference points must give the same colours.
    for (const std::string window : {"", "400x200", "300x300", "100x50"}) {
        SCOPED_TRACE(window);
        const Outcome r = Play(checks, window);
        EXPECT_EQ(r.code, 0) << r.err;
    }
}

// The default tolerance is 2 per channel: against 0x80, 0x82 passes, 0x83 passes only with an
// explicit 3, and the third line fails, hence `t.play:3`. The screen ends before x 200, so that
// point is already off it. Canvas/Blue reads the veiled colour, because the check takes what is on
// the screen, not the object's own colour.
TEST_F(DriverPlay, APixelThatDiffersPrintsTheColourItGot) {
    struct Case {
        const char* script;
        const char* err;
    };
    const Case cases[] = {
        {"expect pixel 50 50 #00ff00ff\n", "t.play:1: expected pixel 50 50 #00ff00ff (within 2), got #ff0000ff"},
        {"expect pixel 150 80 #8282ffff\nexpect pixel 150 80 #8383ffff 3\nexpect pixel 150 80 #8383ffff\n",
         "t.play:3: expected pixel 150 80 #8383ffff (within 2), got #8080ffff"},
        {"expect pixel 200 50 #ff0000ff\n", "t.play:1: expected pixel 200 50 #ff0000ff, got no pixel: the point is off the screen (0 0 to 200 100)"},
        {"expect pixel -1 50 #ff0000ff\n", "got no pixel: the point is off the screen"},
        {"until 0.1 expect pixel 50 50 #000000ff\n", "got #ff0000ff (after 0.1 s)"},
        {"expect pixel Canvas/Blue #0000ffff\n", "t.play:1: expected pixel Canvas/Blue #0000ffff (within 2), got #8080ffff"},
        {"expect pixel Canvas/Pink #0000ffff\n", "t.play:1: expected pixel at \"Canvas/Pink\", got no such object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const Outcome r = Play(c.script);
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

}  // namespace
