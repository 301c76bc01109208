// Driver scripts: tokenising and the command checks that run before anything
// plays. Every line kept has words and a growing line number.
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/driver/Driver.h"
#include "engine/driver/Script.h"
#include "game/GameModule.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// One Checker is built on the first input and kept for the whole run, so scripts are validated
// against one driver that has the audio and game commands registered. Its members are declared in
// the order they depend on each other: the module feeds the application, which feeds the driver.
// An input is parsed first, and just a parsed script reaches Validate.
struct Checker {
    game::PinewanderModule module;
    engine::Application app{module, engine::AppOptions{}};
    engine::Driver driver{app};
    Checker() {
        engine::RegisterAudioDriverCommands(driver);
        module.RegisterDriverCommands(driver);
    }
};

}  // namespace

PW_FUZZ_TARGET(script) {
    static Checker checker;
    engine::Script script;
    std::string error;
    if (!engine::ParseScript(std::string(pw::fuzz::Text(data, size)), "fuzz.play", script, error)) {
        PW_FUZZ_CHECK(error.starts_with("fuzz.play:"), "error without file and line: " + error);
        return 0;
    }
    // Starting from 0 with a strict comparison means the first kept line must be numbered 1 or
    // higher; gaps between numbers are fine.
    int last = 0;
    for (const auto& line : script.lines) {
        PW_FUZZ_CHECK(!line.words.empty(), "a kept line without words");
        PW_FUZZ_CHECK(line.line > last, "line numbers out of order");
        last = line.line;
    }
    if (!checker.driver.Validate(script, error))
        PW_FUZZ_CHECK(error.starts_with("fuzz.play:"), "error without file and line: " + error);
    return 0;
}
