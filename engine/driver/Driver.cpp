// Built-in driver commands. Input commands feed the same raw events as the
// window does; expectations read the live world.
#include "engine/driver/Driver.h"

#include <charconv>
#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <iostream>
#include <set>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// These numbers go to Application::Pointer as its first argument, so they have to agree with the
// kinds it reads.
constexpr int kDown = 0, kMove = 1, kUp = 2;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Numbers go on as floats (positions, scales) or doubles (seconds), so one beyond the float
// range is refused here rather than overflowing later.
bool ToDouble(const std::string& w, double& out) {
    // With nothing to parse, strtod leaves `end` at the start, which for an empty word is also its
    // end, so the test below would accept it as 0.
    if (w.empty()) return false;
    char* end = nullptr;
    out = std::strtod(w.c_str(), &end);
    // The whole word has to be consumed, so "12px" is refused. strtod also reads "inf" and "nan",
    // which isfinite turns away, and "1e39", which fits a double but is past FLT_MAX.
    return end == w.c_str() + w.size() && std::isfinite(out) && std::fabs(out) <= FLT_MAX;
}

bool ToInt(const std::string& w, long long& out) {
    auto r = std::from_chars(w.data(), w.data() + w.size(), out);
    return r.ec == std::errc() && r.ptr == w.data() + w.size();
}

// Checkers call this before a handler uses Int(), whose cast to int keeps the value only inside
// this range.
bool IsInt(const std::string& w) {
    long long i = 0;
    return ToInt(w, i) && i >= INT_MIN && i <= INT_MAX;
}

// The value of a word its command's check accepted: the same reading as the check, never the
// throwing std::sto* (which also refuse what strtod reads as a tiny number).
double Number(const std::string& w) {
    double d = 0;
    ToDouble(w, d);
    return d;
}
float Float(const std::string& w) { return static_cast<float>(Number(w)); }
int Int(const std::string& w) {
    long long i = 0;
    ToInt(w, i);
    // The cast relies on the checker having limited the range first; Int() tests nothing itself.
    return static_cast<int>(i);
}

// Frames in `seconds`, held within int so that a long wait stays long instead of wrapping.
int FrameCount(double seconds, int framesPerSecond) {
    // Rounds to the nearest frame: at 60 frames per second, 0.25 s gives 15, 0.01 s gives 0.6 and
    // so 1, and 0.005 s gives 0.3 and so 0. A negative time also gives 0.
    const double frames = std::round(seconds * framesPerSecond);
    return frames <= 0 ? 0 : frames >= INT_MAX ? INT_MAX : static_cast<int>(frames);
}

std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string out;
    for (size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

// How many words a target takes at `index`: 2 for "X Y", 1 for a path, 0 if none.
size_t TargetWidth(const std::vector<std::string>& words, size_t index) {
    if (index >= words.size()) return 0;
    // Two numbers in a row are read as a point before a path is considered, so in "drag 10 20
    // Door" the first target takes two words and the second takes one. A lone number, as in "tap
    // 5", counts as a path.
    if (index + 1 < words.size() && IsNumber(words[index]) && IsNumber(words[index + 1])) return 2;
    return 1;
}

bool JsonClose(const Json& actual, const Json& expected) {
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>(), e = expected.get<double>();
        // The tolerance grows with the expected value but never drops below 1e-4: an expected 0.1
        // allows 0.0001 either way, an expected 5000 allows 0.5. The expected side sets the scale,
        // so the two arguments are not interchangeable.
        return std::fabs(a - e) <= 1e-4 * std::max(1.0, std::fabs(e));
    }
    if (actual.is_array() && expected.is_array()) {
        // The sizes have to match before the loop indexes both arrays with the same i.
        if (actual.size() != expected.size()) return false;
        for (size_t i = 0; i < actual.size(); ++i)
            if (!JsonClose(actual[i], expected[i])) return false;
        return true;
    }
    // Strings, booleans and whole objects have to match exactly, so numbers nested in an object
    // get no tolerance.
    return actual == expected;
}

Arg ParseArg(const std::string& w) {
    long long i = 0;
    double d = 0;
    // Integers are tried first because every one of them would also parse as a double. "3" becomes
    // an int, "3.5" a float, and "3000000000", too large for int, falls through to float. What is
    // neither a number nor true or false stays a string.
    if (ToInt(w, i) && i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    if (ToDouble(w, d)) return static_cast<float>(d);
    if (w == "true") return true;
    if (w == "false") return false;
    return w;
}

// "#rrggbbaa", or "#rrggbb" for an opaque colour.
bool ParseColourWord(const std::string& w, Rgba8& out) {
    if ((w.size() != 9 && w.size() != 7) || w[0] != '#') return false;
    std::uint8_t c[4] = {0, 0, 0, 255};
    // Steps over pairs of hex digits. With 7 characters i takes 0, 2 and 4, so c[3] keeps its
    // opaque 255; with 9 it also takes 6 and fills the alpha.
    for (size_t i = 0; i + 1 < w.size(); i += 2) {
        unsigned v = 0;
        auto r = std::from_chars(w.data() + 1 + i, w.data() + 3 + i, v, 16);
        // Both digits have to be consumed, otherwise "1g" would pass as 1.
        if (r.ec != std::errc() || r.ptr != w.data() + 3 + i) return false;
        c[i / 2] = static_cast<std::uint8_t>(v);
    }
    // Written only once every pair has parsed, so a refused word leaves the caller's colour
    // untouched.
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

std::string ColourWord(const Rgba8& c) {
    // Room for '#', eight hex digits and the terminating null.
    char text[10];
    std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return text;
}

// Holds word counts for the kinds that Driver::Expect handles itself. A kind added here also needs
// a branch there, or it passes validation and then fails when the line runs. The map is built
// once, on the first call.
const std::map<std::string, std::pair<size_t, size_t>>& ExpectKinds() {
    // kind -> (min, max) words after the kind
    static const std::map<std::string, std::pair<size_t, size_t>> kinds = {
        {"scene", {1, 1}}, {"active", {1, 1}}, {"inactive", {1, 1}}, {"missing", {1, 1}}, {"text", {2, 2}},
        {"pref", {2, 2}},  {"nopref", {1, 1}}, {"anim", {2, 2}},     {"field", {3, 3}},   {"log", {1, 1}},
        {"nolog", {1, 1}}, {"position", {3, 4}}, {"pixel", {2, 4}}};
    return kinds;
}

// Returns an empty string for a good line and the problem otherwise, as the other checkers do.
// `start` is the index of the kind, which lets `expect` and `until` share the check though the
// kind stands at different places in their lines.
std::string CheckBuiltinExpect(const ScriptLine& line, size_t start) {
    if (start >= line.words.size()) return "expect needs a kind (scene, active, text, pref, log, ...)";
    auto it = ExpectKinds().find(line.words[start]);
    if (it == ExpectKinds().end()) return "unknown expectation '" + line.words[start] + "'";
    // Counts the words after the kind: "expect text Title Hello" has 4 words and start 1, so n is
    // 2.
    const size_t n = line.words.size() - start - 1;
    if (n < it->second.first || n > it->second.second)
        return "expect " + it->first + " takes " + std::to_string(it->second.first) +
               (it->second.first == it->second.second ? "" : " to " + std::to_string(it->second.second)) + " argument(s)";
    // The count test above has already made sure that this word exists. Driver::Expect later
    // splits it at the first dot without looking for a missing one.
    if (it->first == "field" && line.words[start + 2].find('.') == std::string::npos)
        return "expect field needs Component.field";
    if (it->first == "pixel") {
        const std::vector<std::string>& w = line.words;
        const char* usage = "expect pixel X Y|PATH #rrggbbaa [TOLERANCE]";
        const size_t colourAt = start + 1 + TargetWidth(w, start + 1);
        // The count alone cannot settle the shape, because the target takes one or two words. In
        // "expect pixel 10 20 #ff0000 3" the colour is at index 4 of 6 words, leaving room for one
        // tolerance. "expect pixel 10 20" passes the count but has no word at index 4, so it is
        // refused here.
        if (colourAt >= w.size() || colourAt + 2 < w.size()) return usage;
        Rgba8 colour;
        if (!ParseColourWord(w[colourAt], colour)) return std::string(usage) + ": '" + w[colourAt] + "' is not a colour";
        long long t = 0;
        if (colourAt + 1 < w.size() && !(ToInt(w[colourAt + 1], t) && t >= 0 && t <= 255))
            return std::string(usage) + ": the tolerance is a whole number from 0 to 255 per channel";
        return {};
    }
    // Starts one past the path, so X, Y and the optional tolerance are the words tested.
    if (it->first == "position")
        for (size_t i = start + 2; i < line.words.size(); ++i)
            if (!IsNumber(line.words[i])) return "expect position PATH X Y [TOLERANCE] needs numbers, got '" + line.words[i] + "'";
    return {};
}

// On success `next` is the index just after the target; on failure it is left alone. `index` is
// taken by value, so a caller may pass the same variable for both.
std::string CheckTarget(const ScriptLine& line, size_t index, size_t& next) {
    const size_t w = TargetWidth(line.words, index);
    if (w == 0) return "missing target (an object path, or X Y)";
    next = index + w;
    return {};
}

}  // namespace

bool IsNumber(const std::string& word) {
    double d = 0;
    return ToDouble(word, d);
}

// The limits leave out the command word itself. A line needs at least one word, since size() - 1
// would wrap around on an empty one.
std::string CheckArgCount(const ScriptLine& line, size_t min, size_t max) {
    const size_t n = line.words.size() - 1;
    if (n < min || n > max) {
        if (min == max) return line.words[0] + " takes " + std::to_string(min) + " argument(s)";
        return line.words[0] + " takes " + std::to_string(min) + " to " + std::to_string(max) + " arguments";
    }
    return {};
}

// The built-ins are registered during construction, so a later Register call with the same name
// replaces one of them.
Driver::Driver(Application& app) : app_(app) { RegisterBuiltins(); }

World& Driver::world() { return app_.world(); }

// Assigning through operator[] means the last registration of a name wins. The handler may index
// words freely as far as its checker has vouched for them.
void Driver::Register(const std::string& name, Checker checker, Handler handler) {
    commands_[name] = Command{std::move(checker), std::move(handler)};
}

// Kinds added here are looked up ahead of the built-in ones, both when a line is checked and when
// it runs, so registering a built-in name overrides it.
void Driver::RegisterExpectation(const std::string& kind, size_t minArgs, size_t maxArgs, Expectation expectation) {
    expectations_[kind] = ExtraExpectation{minArgs, maxArgs, std::move(expectation)};
}

// Has to look in the same order as Expect, extra kinds first and built-ins second. If the two
// differed, a line could be checked against one kind's word counts and run as another.
std::string Driver::CheckExpect(const ScriptLine& line, size_t start) const {
    if (start < line.words.size()) {
        if (auto it = expectations_.find(line.words[start]); it != expectations_.end()) {
            const size_t n = line.words.size() - start - 1;
            if (n < it->second.minArgs || n > it->second.maxArgs)
                return "expect " + it->first + " takes " + std::to_string(it->second.minArgs) + " argument(s)";
            return {};
        }
    }
    return CheckBuiltinExpect(line, start);
}

// Stops at the first bad line and describes it in `error`. A script has to pass here before it is
// played: Play looks the command up with at(), which throws on an unknown name, and the handlers
// index words without testing the count again.
bool Driver::Validate(const Script& script, std::string& error) const {
    for (const ScriptLine& line : script.lines) {
        auto it = commands_.find(line.words[0]);
        std::string problem = it == commands_.end() ? "unknown command '" + line.words[0] + "'" : it->second.check(line);
        if (!problem.empty()) {
            error = line.Where() + ": malformed line: " + problem;
            return false;
        }
    }
    return true;
}

namespace {

// A quit ends the script unless the next line starts the game again, as a player
// relaunching it would (recorded monkey runs go on that way).
bool RelaunchFollows(const Script& script, size_t index) {
    if (index + 1 >= script.lines.size()) return false;
    const std::vector<std::string>& next = script.lines[index + 1].words;
    // The size test comes first because the next line may be a single word such as "release".
    return next.size() >= 2 && next[0] == "app" && (next[1] == "restart" || next[1] == "kill");
}

bool ExpectsFailedSaves(const Script& script) {
    for (const ScriptLine& line : script.lines)
        if (line.words.size() == 2 && line.words[0] == "pref" && line.words[1] == "expect-failed-saves") return true;
    return false;
}

}  // namespace

// Turns an otherwise successful code into 1 when the store failed to save and the script did not
// announce it. A code that is already non-zero is kept. Run does not call this, so its result has
// to be passed in afterwards.
int Driver::Finish(const Script& script, int code) {
    const PrefStore& p = app_.prefs();
    if (p.FailedSaves() == 0 || ExpectsFailedSaves(script)) return code;
    std::cerr << script.file << ": " << p.FailedSaves() << " save(s) of the store failed; the first: "
              << p.FirstFailure() << std::endl;
    return code != 0 ? code : 1;
}

// Begin has to come before the first Play, because the pref command reads the flag it sets. Play
// gives a negative number to go on to the next line, and 0 or 1 to end the run with that code.
int Driver::Run(const Script& script) {
    Begin(script);
    for (size_t i = 0; i < script.lines.size(); ++i)
        if (const int code = Play(script, i); code >= 0) return code;
    return 0;
}

void Driver::Begin(const Script& script) {
    // Wherever the line stands, it covers the whole script.
    savesMayFail_ = ExpectsFailedSaves(script);
}

// Runs one line and returns 1 if it failed, 0 if the script ends here, or -1 to carry on. The
// caller must have called Begin for the same script.
int Driver::Play(const Script& script, size_t i) {
    const ScriptLine& line = script.lines[i];
    if (app_.options().verbose) std::cout << "[play] " << line.Where() << ": " << Join(line.words, 0) << std::endl;
    const CommandResult r = commands_.at(line.words[0]).run(*this, line);
    if (r.status == CommandResult::Status::Failed) {
        std::cerr << line.Where() << ": " << r.message << std::endl;
        return 1;
    }
    // "app quit" leaves through this test, before the relaunch rule below is looked at, so a line
    // after it is not played. The rule below is for a quit raised inside the game.
    if (r.status == CommandResult::Status::Stop) return 0;
    if (app_.QuitRequested() && !RelaunchFollows(script, i)) {
        if (app_.options().verbose) std::cout << "[play] the game quit at " << line.Where() << std::endl;
        return 0;
    }
    return -1;
}

void Driver::Frames(int count) {
    // The quit flag is tested before each step, so a long wait ends as soon as the game quits. A
    // negative count, which the frames command accepts, steps nothing.
    for (int i = 0; i < count && !app_.QuitRequested(); ++i) app_.Step();
}

// Time is counted in steps at the configured rate, not on the wall clock: 2 seconds at 60 frames
// per second are 120 steps however long they take to run.
void Driver::Seconds(double seconds) {
    Frames(FrameCount(seconds, app_.options().framesPerSecond));
}

// Tries the world's own lookup first. With includeInactive, it then walks the objects for one
// whose name is the first part of the path and looks for the rest beneath it, so "Menu/Play"
// searches each "Menu" for "Play". Returns null if nothing matches.
GameObject* Driver::Resolve(const std::string& path, bool includeInactive) const {
    World& w = app_.world();
    if (GameObject* o = w.Find(path)) return o;
    if (!includeInactive) return nullptr;
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    // The test for npos is needed because npos + 1 wraps to 0, and a path without a slash would
    // then come back whole as the rest.
    const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    GameObject* found = nullptr;
    w.ForEachObject([&](GameObject& o) {
        // If an object has the right name but no such child, `found` stays null and the search
        // moves on to the next object of that name.
        if (o.name() == first) found = rest.empty() ? &o : o.Find(rest);
        return found == nullptr;
    });
    return found;
}

Vec2 Driver::ScreenCentre(const GameObject& object) const {
    Vec3 world = object.transform().position();
    // An object with a RectTransform is aimed at by the middle of its world rectangle, which need
    // not be its transform position.
    if (const RectTransform* r = object.rectTransform()) {
        const Rect rect = r->WorldRect();
        world = Vec3(rect.center(), 0);
    }
    return WorldToScreen(app_.world(), Vec2(world));
}

// Reads the target at `index` and moves `index` past it, so a caller can read the next word from
// there: for "drag 10 20 Door 1" it goes from 1 to 3, then to 4, where the seconds are. The index
// must be within the words, which the checkers ensure. Points are taken as written; objects give
// their screen centre.
std::optional<Vec2> Driver::Target(const std::vector<std::string>& words, size_t& index, std::string& error) {
    if (TargetWidth(words, index) == 2) {
        double x = 0, y = 0;
        ToDouble(words[index], x);
        ToDouble(words[index + 1], y);
        index += 2;
        return Vec2(static_cast<float>(x), static_cast<float>(y));
    }
    const std::string& path = words[index++];
    // Inactive objects are included in the search so that the message can tell a hidden object
    // from a missing one. Both still fail the command.
    GameObject* o = Resolve(path, true);
    if (!o) {
        error = "expected object " + Quoted(path) + " to tap, got no such object";
        return std::nullopt;
    }
    if (!o->activeInHierarchy()) {
        error = "expected object " + Quoted(path) + " to be active, got inactive";
        return std::nullopt;
    }
    return ScreenCentre(*o);
}

// Writes one line per object, indented two spaces per level, such as "  Play (inactive) tag=Button
// [Image, Label (disabled)]". The inactive mark shows the object's own flag, so an active child of
// an inactive parent carries no mark. A null root dumps all the roots of the world.
std::string Driver::Dump(const GameObject* root) const {
    std::ostringstream out;
    // A std::function, captured by reference, lets the lambda call itself for the children.
    std::function<void(const GameObject&, int)> walk = [&](const GameObject& o, int depth) {
        out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name() << (o.activeSelf() ? "" : " (inactive)");
        if (o.tag() != "Untagged") out << " tag=" << o.tag();
        out << " [";
        bool first = true;
        for (const auto& c : o.components()) {
            out << (first ? "" : ", ") << c->TypeName() << (c->enabled() ? "" : " (disabled)");
            first = false;
        }
        out << "]\n";
        for (const auto& child : o.children()) walk(*child, depth + 1);
    };
    if (root) walk(*root, 0);
    else
        for (const auto& r : app_.world().roots()) walk(*r, 0);
    return out.str();
}

CommandResult Driver::Expect(const std::vector<std::string>& words, size_t start) {
    const std::string& kind = words[start];
    // Extra kinds have to be handled before the first argument is read below, since one may be
    // registered with no arguments at all.
    if (auto it = expectations_.find(kind); it != expectations_.end())
        return it->second.run(*this, std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(start) + 1, words.end()));
    // This read is in range because each built-in kind takes at least one word, which CheckExpect
    // has enforced.
    const std::string& a = words[start + 1];
    World& w = world();
    if (kind == "scene") {
        if (w.activeSceneName() == a) return CommandResult::Ok();
        return CommandResult::Fail("expected scene " + Quoted(a) + ", got " + Quoted(w.activeSceneName()));
    }
    if (kind == "active" || kind == "inactive" || kind == "missing") {
        GameObject* o = Resolve(a, true);
        // The state takes the parents into account: an object switched on beneath a switched-off
        // parent counts as inactive.
        const std::string state = !o ? "missing" : o->activeInHierarchy() ? "active" : "inactive";
        if (state == kind) return CommandResult::Ok();
        return CommandResult::Fail("expected " + Quoted(a) + " " + kind + ", got " + state);
    }
    if (kind == "text") {
        GameObject* o = Resolve(a, true);
        if (!o) return CommandResult::Fail("expected text " + Quoted(words[start + 2]) + " at " + Quoted(a) + ", got no such object");
        for (const auto& c : o->components()) {
            const FieldInfo* f = c->type().FindField("text");
            // The first component with a string field named "text" decides the result; later
            // components are not consulted, even if theirs would match.
            if (!f || f->kind != "string") continue;
            const std::string text = f->write(*c).get<std::string>();
            if (text == words[start + 2]) return CommandResult::Ok();
            return CommandResult::Fail("expected text " + Quoted(words[start + 2]) + " at " + Quoted(a) + ", got " + Quoted(text));
        }
        return CommandResult::Fail("expected text at " + Quoted(a) + ", got an object with no text");
    }
    if (kind == "pref" || kind == "nopref") {
        PrefStore& p = app_.prefs();
        if (kind == "nopref") {
            if (!p.HasKey(a)) return CommandResult::Ok();
            return CommandResult::Fail("expected no pref " + Quoted(a) + ", got one");
        }
        const std::string& want = words[start + 2];
        if (!p.HasKey(a)) return CommandResult::Fail("expected pref " + Quoted(a) + " = " + Quoted(want) + ", got no such key");
        std::string got;
        bool same = false;
        // Finds the stored type by asking twice with different defaults. A stored int 7 comes back
        // as 7 both times, while a key of another type gives INT_MIN and then INT_MAX. The string
        // test below works the same way, with a default that marks "not a string", and what
        // remains is read as a float. This relies on the getters returning their default when the
        // type differs.
        const int lo = p.GetInt(a, INT_MIN), hi = p.GetInt(a, INT_MAX);
        if (lo == hi) {
            got = std::to_string(lo);
            long long v = 0;
            // The wanted word has to be written as an integer too: "7.0" does not match a stored
            // int 7.
            same = ToInt(want, v) && v == lo;
        } else if (const std::string s = p.GetString(a, "\x01"); s != "\x01") {
            got = s;
            same = s == want;
        } else {
            const float f = p.GetFloat(a);
            got = std::to_string(f);
            double v = 0;
            // Uses the same scale as JsonClose: within 1e-4 of small values, and in proportion to
            // the wanted one above 1.
            same = ToDouble(want, v) && std::fabs(v - f) <= 1e-4 * std::max(1.0, std::fabs(v));
        }
        if (same) return CommandResult::Ok();
        return CommandResult::Fail("expected pref " + Quoted(a) + " = " + Quoted(want) + ", got " + Quoted(got));
    }
    if (kind == "anim") {
        GameObject* o = Resolve(a, true);
        if (!o) return CommandResult::Fail("expected animation state " + Quoted(words[start + 2]) + " on " + Quoted(a) + ", got no such object");
        // The component is reached by type name and its state through the field table, so the
        // driver does not depend on the animator's class. A missing component and one without the
        // field give the same message.
        Component* animator = o->GetComponentByTypeName("Animator");
        const FieldInfo* state = animator ? animator->type().FindField("currentState") : nullptr;
        if (!state) return CommandResult::Fail("expected an animator on " + Quoted(a) + ", got none");
        const std::string got = state->write(*animator).get<std::string>();
        if (got == words[start + 2]) return CommandResult::Ok();
        return CommandResult::Fail("expected animation state " + Quoted(words[start + 2]) + " on " + Quoted(a) + ", got " + Quoted(got));
    }
    if (kind == "field") {
        const std::string& fieldPath = words[start + 2];
        const std::string& want = words[start + 3];
        const size_t dot = fieldPath.find('.');
        GameObject* o = Resolve(a, true);
        if (!o) return CommandResult::Fail("expected " + fieldPath + " on " + Quoted(a) + ", got no such object");
        // Splits at the first dot, which CheckBuiltinExpect has made sure is there; anything after
        // it, further dots included, is the field name.
        Component* c = o->GetComponentByTypeName(fieldPath.substr(0, dot));
        if (!c) return CommandResult::Fail("expected component " + fieldPath.substr(0, dot) + " on " + Quoted(a) + ", got none");
        const FieldInfo* f = c->type().FindField(fieldPath.substr(dot + 1));
        if (!f) return CommandResult::Fail("expected field " + fieldPath + ", got a component without it");
        const Json actual = f->write(*c);
        // Parses without throwing. A bare word such as Hello is not valid JSON and is then taken
        // as a string, so scripts need not quote it a second time.
        Json expected = Json::parse(want, nullptr, false);
        if (expected.is_discarded()) expected = want;
        // The second comparison is for string fields whose text happens to be valid JSON. A field
        // holding the text "5" is compared with a wanted 5 that parsed as a number; JsonClose says
        // no, and the raw word then matches.
        const bool same = JsonClose(actual, expected) || (actual.is_string() && actual.get<std::string>() == want);
        if (same) return CommandResult::Ok();
        return CommandResult::Fail("expected " + fieldPath + " = " + want + " on " + Quoted(a) + ", got " + actual.dump());
    }
    if (kind == "position") {
        // World x and y, within TOLERANCE world units (default 0.5).
        GameObject* o = Resolve(a, true);
        if (!o) return CommandResult::Fail("expected a position of " + Quoted(a) + ", got no such object");
        const double x = std::stod(words[start + 2]), y = std::stod(words[start + 3]);
        const double tolerance = words.size() > start + 4 ? std::stod(words[start + 4]) : 0.5;
        const Vec3 p = o->transform().position();
        // Each axis is tested on its own, so the tolerance is a square: with the default, an
        // object at 0.4 0.4 passes for 0 0. The z position is ignored.
        if (std::fabs(p.x - x) <= tolerance && std::fabs(p.y - y) <= tolerance) return CommandResult::Ok();
        std::ostringstream got;
        got << p.x << " " << p.y;
        return CommandResult::Fail("expected " + Quoted(a) + " at " + words[start + 2] + " " + words[start + 3] + ", got " + got.str());
    }
    if (kind == "pixel") {
        // X Y, or an object's screen centre as tap takes it.
        const size_t colourAt = start + 1 + TargetWidth(words, start + 1);
        Rgba8 want, got;
        ParseColourWord(words[colourAt], want);
        // Blending rounds a little differently on some renderers: 2 per channel unless told.
        const int tolerance = colourAt + 1 < words.size() ? Int(words[colourAt + 1]) : 2;
        const std::string where = Join(std::vector<std::string>(words.begin() + static_cast<std::ptrdiff_t>(start) + 1,
                                                                words.begin() + static_cast<std::ptrdiff_t>(colourAt)), 0);
        Vec2 point;
        // A colour three words after the kind means the target took two, so it is a point; for a
        // path the colour stands two words after.
        if (colourAt == start + 3) {
            point = Vec2(Float(words[start + 1]), Float(words[start + 2]));
        } else {
            GameObject* o = Resolve(a, true);
            // An inactive object is refused, as it is for tap.
            if (!o || !o->activeInHierarchy())
                return CommandResult::Fail("expected pixel at " + Quoted(a) + ", got " + (o ? "an inactive object" : "no such object"));
            point = ScreenCentre(*o);
        }
        std::string error;
        if (!app_.PixelAt(point, got, error))
            return CommandResult::Fail("expected pixel " + where + " " + words[colourAt] + ", got no pixel: " + error);
        // All four channels, alpha included, have to pass. With the default of 2, a wanted 255
        // accepts 253 but not 252.
        const auto near = [tolerance](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)) <= tolerance; };
        if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a)) return CommandResult::Ok();
        // Both colours are printed with eight digits, so a wanted "#ff0000" appears as
        // "#ff0000ff".
        return CommandResult::Fail("expected pixel " + where + " " + ColourWord(want) + " (within " + std::to_string(tolerance) +
                                   "), got " + ColourWord(got));
    }
    if (kind == "log") {
        if (Log::Contains(a)) return CommandResult::Ok();
        return CommandResult::Fail("expected a log line containing " + Quoted(a) + ", got none");
    }
    if (kind == "nolog") {
        if (!Log::Contains(a)) return CommandResult::Ok();
        return CommandResult::Fail("expected no log line containing " + Quoted(a) + ", got one");
    }
    return CommandResult::Fail("unknown expectation " + kind);
}

// Pairs each command with a checker, which returns an empty string when the line is good, and a
// handler, which runs it. What a handler takes for granted, such as word counts and numeric words,
// is what its checker has tested, so the two have to be changed together.
void Driver::RegisterBuiltins() {
    // The limits are captured by value because the checkers are stored in commands_ and outlive
    // this call.
    auto count = [](size_t min, size_t max) { return [=](const ScriptLine& l) { return CheckArgCount(l, min, max); }; };
    auto number = [](size_t min, size_t max) {
        return [=](const ScriptLine& l) -> std::string {
            if (auto e = CheckArgCount(l, min, max); !e.empty()) return e;
            for (size_t i = 1; i < l.words.size(); ++i)
                if (!IsNumber(l.words[i])) return "'" + l.words[i] + "' is not a number";
            return {};
        };
    };

    Register("wait", number(1, 1), [](Driver& d, const ScriptLine& l) {
        d.Seconds(Number(l.words[1]));
        return CommandResult::Ok();
    });
    auto frameCount = [](const ScriptLine& l) -> std::string {
        if (auto e = CheckArgCount(l, 1, 1); !e.empty()) return e;
        return IsInt(l.words[1]) ? "" : "'" + l.words[1] + "' is not a whole number of frames";
    };
    Register("frames", frameCount, [](Driver& d, const ScriptLine& l) {
        d.Frames(Int(l.words[1]));
        return CommandResult::Ok();
    });

    auto oneTarget = [](const ScriptLine& l) -> std::string {
        size_t next = 0;
        if (auto e = CheckTarget(l, 1, next); !e.empty()) return e;
        // The target has to use up the line. "tap 10 20 30" takes two words and leaves one over,
        // and so does an object path split into two words.
        return next == l.words.size() ? "" : "too many words after the target";
    };
    Register("tap", oneTarget, [](Driver& d, const ScriptLine& l) {
        size_t i = 1;
        std::string error;
        auto p = d.Target(l.words, i, error);
        if (!p) return CommandResult::Fail(error);
        d.app().Pointer(kDown, 0, p->x, p->y);
        // One frame runs between down and up, so the game sees the press and the release in
        // separate frames. The position is worked out once, so the release lands on the same point
        // even if the object has moved.
        d.Frames(1);
        d.app().Pointer(kUp, 0, p->x, p->y);
        d.Frames(1);
        d.lastPointer_ = *p;
        return CommandResult::Ok();
    });
    Register("press", oneTarget, [](Driver& d, const ScriptLine& l) {
        size_t i = 1;
        std::string error;
        auto p = d.Target(l.words, i, error);
        if (!p) return CommandResult::Fail(error);
        d.app().Pointer(kDown, 0, p->x, p->y);
        // The pointer stays down after this command. The flag and the position are kept because
        // release takes no target of its own.
        d.pressed_ = true;
        d.lastPointer_ = *p;
        d.Frames(1);
        return CommandResult::Ok();
    });
    Register("release", count(0, 0), [](Driver& d, const ScriptLine&) {
        // Only press sets this flag, so a release after a tap, or after a raw "pointer down",
        // fails here.
        if (!d.pressed_) return CommandResult::Fail("expected a pressed pointer to release, got none");
        d.app().Pointer(kUp, 0, d.lastPointer_.x, d.lastPointer_.y);
        d.pressed_ = false;
        d.Frames(1);
        return CommandResult::Ok();
    });
    Register(
        "drag",
        [](const ScriptLine& l) -> std::string {
            size_t next = 0;
            if (auto e = CheckTarget(l, 1, next); !e.empty()) return e;
            // `next` is both where the second target starts and where its end is stored.
            if (auto e = CheckTarget(l, next, next); !e.empty()) return "drag needs a second target";
            // One word may remain after the targets, the duration tested on the next line.
            if (next + 1 < l.words.size()) return "too many words after the targets";
            if (next < l.words.size() && !IsNumber(l.words[next])) return "'" + l.words[next] + "' is not a number of seconds";
            return {};
        },
        [](Driver& d, const ScriptLine& l) {
            size_t i = 1;
            std::string error;
            auto from = d.Target(l.words, i, error);
            if (!from) return CommandResult::Fail(error);
            // Both ends are worked out before the pointer goes down, so a missing target fails the
            // command without leaving a press behind. The end point is fixed from here on, even if
            // its object moves during the drag.
            auto to = d.Target(l.words, i, error);
            if (!to) return CommandResult::Fail(error);
            const double seconds = i < l.words.size() ? Number(l.words[i]) : 0.5;
            // At least one step, so that a drag of 0 seconds still sends a move to the end point.
            // The default of 0.5 s at 60 frames per second gives 30 moves.
            const int steps = std::max(1, FrameCount(seconds, d.app().options().framesPerSecond));
            d.app().Pointer(kDown, 0, from->x, from->y);
            d.Frames(1);
            for (int s = 1; s <= steps; ++s) {
                // s runs from 1 to steps, so the first move already leaves the start and the last
                // one arrives: from 0 to 100 in 4 steps the moves are at 25, 50, 75 and 100.
                const Vec2 p = *from + (*to - *from) * (static_cast<float>(s) / static_cast<float>(steps));
                d.app().Pointer(kMove, 0, p.x, p.y);
                d.Frames(1);
            }
            d.app().Pointer(kUp, 0, to->x, to->y);
            d.Frames(1);
            d.lastPointer_ = *to;
            return CommandResult::Ok();
        });
    Register(
        "pinch",
        [](const ScriptLine& l) -> std::string {
            if (auto e = CheckArgCount(l, 3, 4); !e.empty()) return e;
            for (size_t i = 1; i < l.words.size(); ++i)
                if (!IsNumber(l.words[i])) return "'" + l.words[i] + "' is not a number";
            // A scale of 0 would bring both pointers together on the centre, and a negative one
            // would make them change sides.
            if (Number(l.words[3]) <= 0) return "the pinch scale must be positive";
            return {};
        },
        [](Driver& d, const ScriptLine& l) {
            const Vec2 centre(Float(l.words[1]), Float(l.words[2]));
            const float scale = Float(l.words[3]);
            const double seconds = l.words.size() > 4 ? Number(l.words[4]) : 0.5;
            const int steps = std::max(1, FrameCount(seconds, d.app().options().framesPerSecond));
            const float startHalf = 100.0f;
            // Sends the same kind of event for pointers 0 and 1, placed level with each other on
            // either side of the centre. Both are sent before a frame runs, so the gesture starts,
            // moves and ends with the two together.
            auto place = [&](float half, int kind) {
                d.app().Pointer(kind, 0, centre.x - half, centre.y);
                d.app().Pointer(kind, 1, centre.x + half, centre.y);
            };
            place(startHalf, kDown);
            d.Frames(1);
            for (int s = 1; s <= steps; ++s) {
                // The distance from the centre changes evenly: with scale 2 in 4 steps it goes
                // from 100 to 125, 150, 175 and 200.
                place(startHalf * (1.0f + (scale - 1.0f) * static_cast<float>(s) / static_cast<float>(steps)), kMove);
                d.Frames(1);
            }
            place(startHalf * scale, kUp);
            d.Frames(1);
            return CommandResult::Ok();
        });
    Register("key", count(1, 1), [](Driver& d, const ScriptLine& l) {
        // Only this command translates "Cancel"; keydown and keyup pass the name on as written.
        const std::string key = l.words[1] == "Cancel" ? "escape" : l.words[1];
        d.app().Key(key, true);
        d.Frames(1);
        d.app().Key(key, false);
        d.Frames(1);
        return CommandResult::Ok();
    });
    Register("scroll", number(1, 1), [](Driver& d, const ScriptLine& l) {
        d.app().Scroll(static_cast<float>(Number(l.words[1])));  // felt at the next frame, as a recorded notch
        return CommandResult::Ok();
    });
    Register("keydown", count(1, 1), [](Driver& d, const ScriptLine& l) {
        // Runs no frame, so several keys can change before the game next steps. A later line has
        // to let frames pass for the key to be held over time.
        d.app().Key(l.words[1], true);
        return CommandResult::Ok();
    });
    Register("keyup", count(1, 1), [](Driver& d, const ScriptLine& l) {
        d.app().Key(l.words[1], false);
        return CommandResult::Ok();
    });
    Register(
        "pointer",
        [](const ScriptLine& l) -> std::string {
            if (auto e = CheckArgCount(l, 3, 4); !e.empty()) return e;
            if (l.words[1] != "down" && l.words[1] != "move" && l.words[1] != "up") return "pointer down|move|up X Y [ID]";
            // The id is optional and is tested separately below, so the loop stops after X and Y.
            for (size_t i = 2; i < 4; ++i)
                if (!IsNumber(l.words[i])) return "'" + l.words[i] + "' is not a number";
            if (l.words.size() > 4 && !IsInt(l.words[4])) return "'" + l.words[4] + "' is not a pointer id";
            return {};
        },
        [](Driver& d, const ScriptLine& l) {
            const int kind = l.words[1] == "down" ? kDown : l.words[1] == "move" ? kMove : kUp;
            const int id = l.words.size() > 4 ? Int(l.words[4]) : 0;
            // A raw event: it runs no frame and leaves pressed_ and lastPointer_ alone, so
            // "release" does not end a press started here.
            d.app().Pointer(kind, id, Float(l.words[2]), Float(l.words[3]));
            return CommandResult::Ok();
        });

    // The checker captures this because it reads expectations_ when a script is validated, so
    // kinds registered after construction are recognised too. It also ties the stored checkers to
    // this Driver object.
    Register("expect", [this](const ScriptLine& l) { return CheckExpect(l, 1); },
             [](Driver& d, const ScriptLine& l) { return d.Expect(l.words, 1); });
    Register(
        "until",
        [this](const ScriptLine& l) -> std::string {
            if (l.words.size() < 3 || !IsNumber(l.words[1])) return "until SECONDS expect ...";
            // The word "expect" may be left out: "until 5 expect scene Main" and "until 5 scene
            // Main" mean the same.
            const size_t start = l.words[2] == "expect" ? 3 : 2;
            return CheckExpect(l, start);
        },
        [](Driver& d, const ScriptLine& l) {
            const size_t start = l.words[2] == "expect" ? 3 : 2;
            const int limit = FrameCount(Number(l.words[1]), d.app().options().framesPerSecond);
            // The first test comes before any frame, so a condition that already holds costs no
            // time, and a limit of 0 frames still tests once. With 2 seconds at 60 frames per
            // second there are up to 120 further tests, one after each frame.
            CommandResult r = d.Expect(l.words, start);
            for (int f = 0; r.status != CommandResult::Status::Ok && f < limit && !d.app().QuitRequested(); ++f) {
                d.Frames(1);
                r = d.Expect(l.words, start);
            }
            // Reports the limit from the script, not the time actually spent, which is shorter if
            // the game quit.
            if (r.status != CommandResult::Status::Ok) r.message += " (after " + l.words[1] + " s)";
            return r;
        });

    Register(
        "pref",
        [](const ScriptLine& l) -> std::string {
            if (l.words.size() >= 2 && l.words[1] == "delete") return CheckArgCount(l, 2, 2);
            if (l.words.size() >= 2 && l.words[1] == "expect-failed-saves") return CheckArgCount(l, 1, 1);
            if (l.words.size() >= 2 && l.words[1] == "set") {
                if (auto e = CheckArgCount(l, 4, 4); !e.empty()) return "pref set KEY int|string|float VALUE";
                const std::string& type = l.words[3];
                long long i = 0;
                // Tested against the range of int here, because the handler's Int() would
                // otherwise cut a larger value down.
                if (type == "int") return ToInt(l.words[4], i) && i >= INT_MIN && i <= INT_MAX ? "" : "'" + l.words[4] + "' is not an int";
                if (type == "float") return IsNumber(l.words[4]) ? "" : "'" + l.words[4] + "' is not a number";
                if (type == "string") return {};
                return "pref set KEY int|string|float VALUE";
            }
            return "pref set KEY TYPE VALUE, pref delete KEY, or pref expect-failed-saves";
        },
        [](Driver& d, const ScriptLine& l) {
            PrefStore& p = d.app().prefs();
            // Nothing to do when the line is reached: Begin has already looked for it in the whole
            // script.
            if (l.words[1] == "expect-failed-saves") return CommandResult::Ok();
            if (l.words[1] == "delete") p.DeleteKey(l.words[2]);
            else if (l.words[3] == "int") p.SetInt(l.words[2], Int(l.words[4]));
            else if (l.words[3] == "float") p.SetFloat(l.words[2], Float(l.words[4]));
            else p.SetString(l.words[2], l.words[4]);
            // Saves after every change, so a failed write is reported at the line that caused it,
            // unless the script said that saves may fail.
            if (!p.Save() && !d.savesMayFail_)
                return CommandResult::Fail("expected the store to save, got a write error (see the log)");
            return CommandResult::Ok();
        });
    Register(
        "clock",
        [](const ScriptLine& l) -> std::string {
            // The date and time have to arrive as one word, hence exactly three words on the line.
            if (l.words.size() == 3 && l.words[1] == "set")
                return ParseDateTime(l.words[2]) ? "" : "clock set \"YYYY-MM-DD HH:MM:SS\"";
            if (l.words.size() == 3 && l.words[1] == "advance") return IsNumber(l.words[2]) ? "" : "clock advance SECONDS";
            return "clock set \"YYYY-MM-DD HH:MM:SS\", or clock advance SECONDS";
        },
        [](Driver& d, const ScriptLine& l) {
            // The result is dereferenced without a test because the checker has already parsed the
            // same word.
            if (l.words[1] == "set") d.app().clock().Set(*ParseDateTime(l.words[2]));
            else d.app().clock().Advance(Number(l.words[2]));
            return CommandResult::Ok();
        });
    Register(
        "app",
        [](const ScriptLine& l) -> std::string {
            static const std::set<std::string> verbs = {"pause", "resume", "restart", "kill", "quit"};
            if (l.words.size() >= 2 && l.words[1] == "focus") {
                if (l.words.size() == 3 && (l.words[2] == "lost" || l.words[2] == "gained")) return {};
                return "app focus lost|gained";
            }
            // Only restart and kill take a third word, the scene to start in.
            const bool startsRun = l.words.size() == 3 && (l.words[1] == "restart" || l.words[1] == "kill");
            if ((l.words.size() != 2 && !startsRun) || !verbs.contains(l.words[1]))
                return "app pause|resume|focus lost|focus gained|restart [SCENE]|kill [SCENE]|quit";
            return {};
        },
        [](Driver& d, const ScriptLine& l) {
            const std::string& verb = l.words[1];
            if (verb == "focus") d.app().Focus(l.words[2] == "gained");
            else if (verb == "pause") d.app().Pause(true);
            else if (verb == "resume") d.app().Pause(false);
            else if (verb == "restart" || verb == "kill") {
                // The old run has to end before the new one starts. The two verbs differ only in
                // how it ends: restart gracefully, kill not.
                d.app().EndRun(verb == "restart" ? RunEnd::Graceful : RunEnd::Kill);
                // A press belongs to the run that has just ended, so a release in the new run
                // needs a press of its own.
                d.pressed_ = false;
                d.app().StartRun(l.words.size() > 2 ? l.words[2] : std::string());
            } else {
                d.app().EndRun(RunEnd::Graceful);
                // Stop makes Play return 0, which ends the script as a success.
                return CommandResult{CommandResult::Status::Stop, {}};
            }
            return CommandResult::Ok();
        });
    Register(
        "call",
        [](const ScriptLine& l) -> std::string {
            if (auto e = CheckArgCount(l, 2, 3); !e.empty()) return "call PATH Component.Operation [ARG|@OBJECT_PATH]";
            if (l.words[2].find('.') == std::string::npos) return "call PATH Component.Operation [ARG|@OBJECT_PATH]";
            if (l.words.size() > 3 && l.words[3] == "@") return "call: @ needs an object path after it";
            return {};
        },
        [](Driver& d, const ScriptLine& l) {
            GameObject* o = d.Resolve(l.words[1], true);
            if (!o) return CommandResult::Fail("expected object " + Quoted(l.words[1]) + " to call, got no such object");
            const size_t dot = l.words[2].find('.');
            Component* c = o->GetComponentByTypeName(l.words[2].substr(0, dot));
            if (!c) return CommandResult::Fail("expected component " + l.words[2].substr(0, dot) + " on " + Quoted(l.words[1]) + ", got none");
            Arg arg;
            // A leading '@' always means an object path, so a plain string argument cannot begin
            // with one. With no fourth word, the argument stays as Arg makes it by default.
            if (l.words.size() > 3 && l.words[3].starts_with('@')) {
                // An object argument, for operations that take a GameObject.
                const std::string path = l.words[3].substr(1);
                GameObject* given = d.Resolve(path, true);
                if (!given)
                    return CommandResult::Fail("expected object " + Quoted(path) + " to pass to " + l.words[2] + ", got no such object");
                arg = Ref<GameObject>(given);
            } else if (l.words.size() > 3) {
                arg = ParseArg(l.words[3]);
            }
            // The operation's name is all that follows the first dot; in "Door.Open" it is "Open".
            if (!c->CallOperation(l.words[2].substr(dot + 1), arg))
                return CommandResult::Fail("expected " + l.words[2] + " to be callable, got an error (see the log)");
            return CommandResult::Ok();
        });
    Register("dump", count(0, 1), [](Driver& d, const ScriptLine& l) {
        const GameObject* root = nullptr;
        if (l.words.size() > 1) {
            root = d.Resolve(l.words[1], true);
            if (!root) return CommandResult::Fail("expected object " + Quoted(l.words[1]) + " to dump, got no such object");
        }
        // Flushed at once so that the dump is not held back in the buffer while later lines run.
        std::cout << d.Dump(root) << std::flush;
        return CommandResult::Ok();
    });
    // screenshot FILE.png [WIDTHxHEIGHT]: the path is taken as written, from the working folder.
    auto outputSize = [](const std::string& word, int& w, int& h) {
        const size_t x = word.find('x');
        long long a = 0, b = 0;
        // Both sides of the first 'x' have to be whole numbers from 1 to 8192, as in "1280x720".
        // "x720" fails on its empty width and "1x2x3" on its height "2x3". The outputs are set
        // only after the tests pass.
        if (x == std::string::npos || !ToInt(word.substr(0, x), a) || !ToInt(word.substr(x + 1), b) || a < 1 || b < 1 ||
            a > 8192 || b > 8192)
            return false;
        w = static_cast<int>(a);
        h = static_cast<int>(b);
        return true;
    };
    Register(
        "screenshot",
        [outputSize](const ScriptLine& l) -> std::string {
            if (auto e = CheckArgCount(l, 1, 2); !e.empty()) return e;
            int w = 0, h = 0;
            if (l.words.size() > 2 && !outputSize(l.words[2], w, h)) return "screenshot FILE.png [WIDTHxHEIGHT]";
            return {};
        },
        [outputSize](Driver& d, const ScriptLine& l) {
            // Without a size on the line, 0 by 0 is passed on to Screenshot.
            int w = 0, h = 0;
            // The result can be ignored because the checker has accepted the same word.
            if (l.words.size() > 2) outputSize(l.words[2], w, h);
            std::string error;
            if (!d.app().Screenshot(l.words[1], w, h, error))
                return CommandResult::Fail("expected a screenshot in " + Quoted(l.words[1]) + ", got an error: " + error);
            return CommandResult::Ok();
        });
}

}  // namespace engine
