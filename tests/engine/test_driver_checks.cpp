// Driver script checks: a number a command cannot hold is a malformed line
// before anything runs (it used to stop the program when the line played).
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/driver/Driver.h"
#include "engine/driver/Script.h"

namespace {

// Application needs a module to be built; this one adds no types, as the test checks script lines
// and never runs the app.
class NoGame final : public engine::Module {
public:
    void RegisterTypes(engine::TypeRegistry&) override {}
    void ResetRunState() override {}
};

TEST(DriverChecks, NumbersEachCommandCanHold) {
    struct Case {
        const char* line;
        const char* problem;  // empty: accepted
    };
    // The limits come from the type each command stores: 1e39 is above the largest float, about
    // 3.4e38, and 2147483648 is one more than the largest int. Values too small to hold, such as
    // 1e-400, are accepted rather than refused.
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
    };
    // The app keeps to this game and the driver to this app, so they are declared in this order
    // and destroyed in reverse.
    NoGame game;
    engine::Application app(game, engine::AppOptions{});
    engine::Driver driver(app);
    for (const Case& c : cases) {
        engine::Script script;
        std::string error;
        // Parsing has to succeed even for the bad numbers: refusing them is the job of Validate.
        ASSERT_TRUE(engine::ParseScript(c.line, "t.play", script, error)) << error;
        const bool ok = driver.Validate(script, error);
        if (*c.problem == '\0') {
            EXPECT_TRUE(ok) << c.line << ": " << error;
        } else {
            EXPECT_FALSE(ok) << c.line;
            // The message must name the script and its line; each case is a script of one line,
            // hence ":1:".
            EXPECT_EQ(error, std::string("t.play:1: malformed line: ") + c.problem) << c.line;
        }
    }
}

}  // namespace
