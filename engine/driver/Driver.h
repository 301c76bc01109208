// The scripted driver: plays a script against the running game with a fixed
// tick, so a script gives the same result every run. Game modules add their
// own commands with Register().
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/driver/Script.h"

namespace engine {

class Application;
class World;
class GameObject;

struct CommandResult {
    enum class Status { Ok, Failed, Stop } status = Status::Ok;
    std::string message;  // for Failed: "expected ..., got ..."
    static CommandResult Ok() { return {}; }
    static CommandResult Fail(std::string m) { return {Status::Failed, std::move(m)}; }
};

class Driver {
public:
    using Handler = std::function<CommandResult(Driver&, const ScriptLine&)>;
    // Returns an error text for a malformed line, or empty.
    using Checker = std::function<std::string(const ScriptLine&)>;

    explicit Driver(Application& app);
    Driver(const Driver&) = delete;  // its validators refer to it
    Driver& operator=(const Driver&) = delete;

    // `name` is the first word; `checker` validates the words before anything runs.
    void Register(const std::string& name, Checker checker, Handler handler);
    // A further kind for `expect KIND ...` and `until`: `args` are the words after the kind.
    using Expectation = std::function<CommandResult(Driver&, const std::vector<std::string>& args)>;
    void RegisterExpectation(const std::string& kind, size_t minArgs, size_t maxArgs, Expectation expectation);

    bool Validate(const Script& script, std::string& error) const;
    int Run(const Script& script);  // 0 all passed, 1 an expectation failed
    // The same a line at a time (a web page plays one line a frame): Begin, then Play for
    // line 0, 1, ... until it returns 0 or 1 (-1: go on; past the last line the script passed).
    void Begin(const Script& script);
    int Play(const Script& script, size_t line);
    // After the run has ended (its last save done): a script in which a store save failed ends
    // with 1 and a line naming the failure, unless it says `pref expect-failed-saves`.
    int Finish(const Script& script, int code);

    // --- for command handlers ---
    Application& app() { return app_; }
    World& world();
    void Frames(int count);
    void Seconds(double seconds);
    // An object by path or name; inactive objects too when asked.
    GameObject* Resolve(const std::string& path, bool includeInactive) const;
    // Reads a target at words[index] (a path, or X Y) and advances index.
    std::optional<Vec2> Target(const std::vector<std::string>& words, size_t& index, std::string& error);
    Vec2 ScreenCentre(const GameObject& object) const;
    std::string Dump(const GameObject* root) const;

private:
    void RegisterBuiltins();
    CommandResult Expect(const std::vector<std::string>& words, size_t start);
    std::string CheckExpect(const ScriptLine& line, size_t start) const;

    struct Command {
        Checker check;
        Handler run;
    };
    Application& app_;
    std::map<std::string, Command> commands_;
    struct ExtraExpectation {
        size_t minArgs, maxArgs;
        Expectation run;
    };
    std::map<std::string, ExtraExpectation> expectations_;
    Vec2 lastPointer_{0, 0};
    bool pressed_ = false;
    bool savesMayFail_ = false;
};

// Checks shared by command validators. Each returns an error text or empty.
std::string CheckArgCount(const ScriptLine& line, size_t min, size_t max);
bool IsNumber(const std::string& word);

}  // namespace engine
