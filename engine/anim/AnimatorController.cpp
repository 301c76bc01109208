// Reading controller files. Parsing is strict (unknown keys, unknown state or
// parameter names, wrong value types are errors) so that a typo in a file shows
// up as one clear message instead of an animation that silently never plays.
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include "engine/platform/Files.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

// Turns the JSON of a controller into one immutable AnimatorController, or into a null pointer and
// one error message. Load reads the file and passes its text to FromText, which parses it and
// passes the document to FromJson. There the Parse helpers build parameters first, then states,
// then transitions, because conditions and transitions store indices found by name in the lists
// already filled. A helper that meets bad data throws ParseError through Fail, and FromJson
// catches it, so nested helpers need no error returns. Evaluate later samples the curves and
// relies on the non-empty, sorted keys that ParseCurve guarantees.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Being noreturn, it lets callers end an if/else chain or a switch case with it and go on as if
// the value were valid. An empty `where` drops the prefix instead of leaving a stray colon.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
    throw ParseError(where.empty() ? message : where + ": " + message);
}

// Each Parse helper calls this before it reads a field. Once it returns, `j` is known to be an
// object, which the key lookups in List, String, Number and Bool depend on.
void CheckKeys(const Json& j, std::initializer_list<std::string_view> allowed, const std::string& where) {
    // Must come before the loop: key() on an iterator works only for objects and throws a
    // different exception type for a list.
    if (!j.is_object()) Fail(where, "expected an object, got " + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) {
            std::string list;
            for (auto k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
            // A parameter with the key "defualt" gives "unknown key 'defualt' (keys: name, type,
            // default)".
            Fail(where, "unknown key " + Quote(it.key()) + " (keys: " + list + ")");
        }
}

// Returns a reference into `j`, or to the shared empty list when the key is absent, so `j` must
// outlive the result. A key that is present but null is an error, not an empty list.
const Json& List(const Json& j, const char* key, const std::string& where) {
    // Static so that the returned reference stays valid after the call.
    static const Json empty = Json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) Fail(where, std::string("\"") + key + "\" must be a list");
    return j[key];
}

std::string String(const Json& j, const char* key, const std::string& where) {
    // The order matters: a const lookup needs the key to exist, and get<std::string>() needs a
    // string. A missing key, a wrong type and "" all end in the same message.
    if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty())
        Fail(where, std::string("\"") + key + "\" must be a non-empty string");
    return j[key].get<std::string>();
}

// The fallback is returned unchecked; only values from the file go through the type and range
// tests.
float Number(const Json& j, const char* key, float fallback, const std::string& where, bool nonNegative = true) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    const float v = j[key].get<float>();
    // Tested after narrowing to float, so 1e39, which is finite as a double, is refused here as
    // infinite.
    if (!std::isfinite(v) || (nonNegative && v < 0)) Fail(where, std::string("\"") + key + "\" must be a number >= 0");
    return v;
}

bool Bool(const Json& j, const char* key, bool fallback, const std::string& where) {
    if (!j.contains(key)) return fallback;
    // 0 and 1 are refused too; only the JSON literals true and false pass.
    if (!j[key].is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

// Builds the location prefix for messages, one level per call: with "anim/door.json", "states" and
// 2 it gives "anim/door.json: states[2] 'Open'". That result becomes the `where` of the next level
// down.
std::string Item(const std::string& where, const char* list, size_t i, const Json& j) {
    std::string s = where + ": " + list + "[" + std::to_string(i) + "]";
    // Runs before the item has been validated, so it must cope with any JSON type and with a
    // missing or non-string name.
    if (j.is_object() && j.contains("name") && j["name"].is_string()) s += " " + Quote(j["name"].get<std::string>());
    return s;
}

// Sets only the default that belongs to the type; the other two keep the values from
// AnimParameter.
AnimParameter ParseParameter(const Json& j, const std::string& where) {
    CheckKeys(j, {"name", "type", "default"}, where);
    AnimParameter p;
    p.name = String(j, "name", where);
    const std::string type = String(j, "type", where);
    if (type == "bool") p.type = AnimParamType::Bool;
    else if (type == "int") p.type = AnimParamType::Int;
    else if (type == "float") p.type = AnimParamType::Float;
    else if (type == "trigger") p.type = AnimParamType::Trigger;
    else Fail(where, "\"type\" must be bool, int, float or trigger, got " + Quote(type));
    // Without a "default" the parameter starts as false, 0 or 0.0, as the struct initialises it.
    if (!j.contains("default")) return p;
    const Json& d = j["default"];
    switch (p.type) {
        case AnimParamType::Bool:
        case AnimParamType::Trigger:
            // Triggers share boolDefault with bools, so a file may have a trigger that starts out
            // set.
            if (!d.is_boolean()) Fail(where, "\"default\" of a " + type + " must be true or false");
            p.boolDefault = d.get<bool>();
            break;
        case AnimParamType::Int:
            // A number written as 2.0 is a float to the JSON parser and is refused here, while a
            // float parameter accepts both 2 and 2.5.
            if (!d.is_number_integer()) Fail(where, "\"default\" of an int must be an integer");
            p.intDefault = d.get<int>();
            break;
        case AnimParamType::Float:
            if (!d.is_number()) Fail(where, "\"default\" of a float must be a number");
            p.floatDefault = d.get<float>();
            break;
    }
    return p;
}

// "position.x", "scale.y", "rotation.z", "active", "anchoredPosition.x", "size.y",
// or "Component.field" with an optional ".x"/".r"-style channel or, for a field of
// named slots, a slot name of two or more characters ("Material.floats._Cutoff").
void ParseProperty(AnimCurve& c, const std::string& where) {
    std::vector<std::string> parts;
    std::stringstream ss(c.property);
    for (std::string part; std::getline(ss, part, '.');) parts.push_back(part);
    // getline yields no empty last part, so "position." would split into just "position"; the
    // back() test catches that. The any_of test catches empty parts elsewhere, as in ".x" or
    // "a..b".
    if (c.property.empty() || c.property.back() == '.' || parts.empty() ||
        std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p.empty(); }))
        Fail(where, "bad property " + Quote(c.property));
    const std::string& head = parts[0];
    // Empty unless there are exactly two parts, so "position.x.y" cannot pass as "position.x".
    const std::string axis = parts.size() == 2 ? parts[1] : "";
    // Either sets the target or throws; it never returns with the target unset. The message lists
    // the accepted spellings from the same table, so a new axis needs only one more entry there.
    auto pick = [&](std::initializer_list<std::pair<const char*, CurveTarget>> axes) {
        if (parts.size() == 2)
            for (auto& [name, target] : axes)
                if (axis == name) {
                    c.target = target;
                    return;
                }
        std::string list;
        for (auto& [name, target] : axes) list += (list.empty() ? "" : ", ") + head + "." + name;
        Fail(where, "bad property " + Quote(c.property) + " (expected " + list + ")");
    };
    if (head == "position") return pick({{"x", CurveTarget::PositionX}, {"y", CurveTarget::PositionY}, {"z", CurveTarget::PositionZ}});
    if (head == "scale") return pick({{"x", CurveTarget::ScaleX}, {"y", CurveTarget::ScaleY}, {"z", CurveTarget::ScaleZ}});
    if (head == "anchoredPosition") return pick({{"x", CurveTarget::AnchoredX}, {"y", CurveTarget::AnchoredY}});
    if (head == "size") return pick({{"x", CurveTarget::SizeX}, {"y", CurveTarget::SizeY}});
    if (head == "rotation") {
        // Plain "rotation" and "rotation.z" mean the same curve.
        if (parts.size() == 1 || (parts.size() == 2 && axis == "z")) {
            c.target = CurveTarget::RotationZ;
            return;
        }
        Fail(where, "bad property " + Quote(c.property) + " (rotation is about z only: rotation.z)");
    }
    if (head == "active") {
        if (parts.size() != 1) Fail(where, "bad property " + Quote(c.property) + " (expected active)");
        c.target = CurveTarget::Active;
        // An on/off value has nothing between its keys. ParseCurve only ever turns `step` on, so
        // "interpolation": "linear" does not undo this.
        c.step = true;
        return;
    }
    // What is left must be a component field: component and field names, plus at most one channel
    // or slot.
    if (parts.size() < 2 || parts.size() > 3)
        Fail(where, "bad property " + Quote(c.property) +
                        " (expected position.x, scale.x, rotation.z, active, anchoredPosition.x, size.x or Component.field)");
    c.target = CurveTarget::Field;
    c.component = parts[0];
    c.field = parts[1];
    // The length of the third part decides: "Image.color.a" sets channel 'a', while
    // "Material.floats._Cutoff" sets the slot "_Cutoff". At most one of the two is ever set.
    if (parts.size() == 3 && parts[2].size() > 1) {
        c.slot = parts[2];
    } else if (parts.size() == 3) {
        // Exactly one character is left at this point, since empty parts were refused above and
        // longer ones became slots.
        if (std::string_view("xyzrgba").find(parts[2][0]) == std::string_view::npos)
            Fail(where, "bad channel " + Quote(parts[2]) + " in " + Quote(c.property) + " (x, y, z, r, g, b or a)");
        c.channel = parts[2][0];
    }
}

AnimCurve ParseCurve(const Json& j, const std::string& where) {
    CheckKeys(j, {"path", "property", "keys", "interpolation"}, where);
    AnimCurve c;
    if (j.contains("path")) {
        // Absent, the path stays empty, which addresses the animated object itself.
        if (!j["path"].is_string()) Fail(where, "\"path\" must be a string");
        c.path = j["path"].get<std::string>();
    }
    c.property = String(j, "property", where);
    ParseProperty(c, where);
    if (j.contains("interpolation")) {
        const Json& i = j["interpolation"];
        // Comparing the JSON value directly is enough: a number or list equals neither word and
        // falls through to the error.
        if (i == "constant") c.step = true;
        else if (i != "linear") Fail(where, "\"interpolation\" must be \"linear\" or \"constant\"");
    }
    // Evaluate and ParseState call front() or back() on the keys without testing, so an empty list
    // must not get past this point.
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
        Fail(where, "\"keys\" must be a non-empty list of [time, value]");
    for (const Json& k : j["keys"]) {
        // The size is tested before k[0] and k[1] are touched.
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !(k[1].is_number() || k[1].is_boolean()))
            Fail(where, "each key must be [time, value] with a number or true/false value, got " + k.dump());
        Keyframe key;
        key.time = k[0].get<float>();
        // Booleans become 1 and 0, so that curves on on/off values use the same float keys as the
        // rest.
        key.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.0f : 0.0f) : k[1].get<float>();
        if (!std::isfinite(key.time) || key.time < 0 || !std::isfinite(key.value))
            Fail(where, "key times must be >= 0 and values finite, got " + k.dump());
        c.keys.push_back(key);
    }
    // Stable, so two keys at one time keep their file order and make a jump. With (0,0), (1,0),
    // (1,5), (2,5) the value is 0 until just before 1 and 5 from 1 on.
    std::stable_sort(c.keys.begin(), c.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return c;
}

AnimEvent ParseEvent(const Json& j, const std::string& where) {
    CheckKeys(j, {"time", "op", "arg"}, where);
    AnimEvent e;
    // Checked separately because Number would quietly put a missing time at 0.
    if (!j.contains("time")) Fail(where, "\"time\" (seconds into the state) is required");
    e.time = Number(j, "time", 0, where);
    e.op = String(j, "op", where);
    if (j.contains("arg")) {
        const Json& a = j["arg"];
        // Integers are tested first because is_number() is true for them as well: 2 stays an int
        // and 2.5 becomes a float. Without "arg" the event keeps a default Arg.
        if (a.is_number_integer()) e.arg = a.get<int>();
        else if (a.is_number()) e.arg = a.get<float>();
        else if (a.is_string()) e.arg = a.get<std::string>();
        else if (a.is_boolean()) e.arg = a.get<bool>();
        else Fail(where, "\"arg\" must be a number, string or true/false");
    }
    return e;
}

AnimState ParseState(const Json& j, const std::string& where) {
    CheckKeys(j, {"name", "length", "loop", "speed", "curves", "events"}, where);
    AnimState s;
    s.name = String(j, "name", where);
    s.loop = Bool(j, "loop", false, where);
    s.speed = Number(j, "speed", 1, where);
    const Json& curves = List(j, "curves", where);
    for (size_t i = 0; i < curves.size(); ++i) s.curves.push_back(ParseCurve(curves[i], Item(where, "curves", i, curves[i])));
    const Json& events = List(j, "events", where);
    for (size_t i = 0; i < events.size(); ++i) s.events.push_back(ParseEvent(events[i], Item(where, "events", i, events[i])));
    // Sorted only after parsing, so the events[i] in a message counts positions in the file, not
    // in time order.
    std::stable_sort(s.events.begin(), s.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    // Without an explicit length the state lasts until its last key or event.
    float last = 0;
    // back() is the latest key because ParseCurve has sorted them.
    for (const auto& c : s.curves) last = std::max(last, c.keys.back().time);
    for (const auto& e : s.events) last = std::max(last, e.time);
    // Keys up to 1.5 s and an event at 2 s give a length of 2. An explicit length wins even when
    // it is shorter, and a state with no keys, events or length gets 0.
    s.length = Number(j, "length", last, where);
    if (s.loop)
        for (const auto& e : s.events)
            if (e.time > s.length)
                Fail(where, "event " + Quote(e.op) + " at " + std::to_string(e.time) + " s is past the end of a looping state");
    return s;
}

// Needs the controller's parameter list to be complete. The parameter's type decides which modes
// and value types are accepted.
AnimCondition ParseCondition(const Json& j, const AnimatorController& c, const std::string& where) {
    CheckKeys(j, {"param", "mode", "value"}, where);
    AnimCondition cond;
    const std::string name = String(j, "param", where);
    cond.param = c.FindParameter(name);
    // Must stop here on -1, since the next line uses the index unchecked.
    if (cond.param < 0) Fail(where, "unknown parameter " + Quote(name));
    const AnimParamType type = c.parameters[static_cast<size_t>(cond.param)].type;
    // An empty `mode` stands for "not given" in the switch below; a mode of the wrong type is
    // refused on the next line.
    const std::string mode = j.contains("mode") && j["mode"].is_string() ? j["mode"].get<std::string>() : "";
    if (j.contains("mode") && !j["mode"].is_string()) Fail(where, "\"mode\" must be a string");
    const Json* value = j.contains("value") ? &j["value"] : nullptr;
    switch (type) {
        case AnimParamType::Trigger:
            if (!mode.empty() || value) Fail(where, "a trigger condition has only \"param\"");
            cond.mode = CondMode::If;
            break;
        case AnimParamType::Bool:
            if (!mode.empty() && mode != "equals") Fail(where, "a bool condition is {\"param\", \"value\": true|false}");
            if (!value || !value->is_boolean()) Fail(where, "a bool condition needs \"value\": true or false");
            // The wanted value is folded into the mode, so {"param": "Open", "value": false}
            // becomes IfNot and needs no stored value.
            cond.mode = value->get<bool>() ? CondMode::If : CondMode::IfNot;
            break;
        case AnimParamType::Int:
            // Ints default to equals when no mode is given; floats below have no default and no
            // equality test.
            if (mode.empty() || mode == "equals") cond.mode = CondMode::Equals;
            else if (mode == "notEqual") cond.mode = CondMode::NotEqual;
            else if (mode == "greater") cond.mode = CondMode::Greater;
            else if (mode == "less") cond.mode = CondMode::Less;
            else Fail(where, "an int condition's \"mode\" is equals, notEqual, greater or less, got " + Quote(mode));
            if (!value || !value->is_number_integer()) Fail(where, "an int condition needs an integer \"value\"");
            cond.intValue = value->get<int>();
            break;
        case AnimParamType::Float:
            if (mode == "greater") cond.mode = CondMode::Greater;
            else if (mode == "less") cond.mode = CondMode::Less;
            else Fail(where, "a float condition's \"mode\" is greater or less");
            if (!value || !value->is_number()) Fail(where, "a float condition needs a number \"value\"");
            cond.floatValue = value->get<float>();
            break;
    }
    return cond;
}

// Needs all states and parameters in place, since it replaces their names with indices.
AnimTransition ParseTransition(const Json& j, const AnimatorController& c, const std::string& where) {
    CheckKeys(j, {"from", "to", "conditions", "exitTime", "duration", "toSelf"}, where);
    AnimTransition t;
    const std::string from = String(j, "from", where);
    const std::string to = String(j, "to", where);
    // "any" is a keyword only in "from"; it leaves the index at -1, which is why an unknown name
    // must fail instead of being stored as -1.
    if (from != "any") {
        t.from = c.FindState(from);
        if (t.from < 0) Fail(where, "unknown state " + Quote(from) + " in \"from\" (states: " + c.StateNames() + ")");
    }
    t.to = c.FindState(to);
    if (t.to < 0) Fail(where, "unknown state " + Quote(to) + " in \"to\" (states: " + c.StateNames() + ")");
    const Json& conditions = List(j, "conditions", where);
    for (size_t i = 0; i < conditions.size(); ++i)
        t.conditions.push_back(ParseCondition(conditions[i], c, Item(where, "conditions", i, conditions[i])));
    // Switches are always instant; a duration is accepted so that files may carry one.
    Number(j, "duration", 0, where);
    t.toSelf = Bool(j, "toSelf", false, where);
    if (j.contains("exitTime")) {
        // The flag records that the key was present, so an exitTime of 0 differs from having none.
        t.hasExitTime = true;
        t.exitTime = Number(j, "exitTime", 0, where);
    } else if (t.conditions.empty()) {
        // Nothing else would ever hold it back: leave when the state has played once.
        t.hasExitTime = true;
        // In normalised time, 1 is the end of the first pass.
        t.exitTime = 1;
    }
    // Checks the conditions alone, so an explicit exitTime does not excuse an any-state transition
    // from needing one.
    if (t.from < 0 && t.conditions.empty())
        Fail(where, "a transition from \"any\" needs conditions (it would fire from every state)");
    return t;
}

}  // namespace

std::string_view AnimParamTypeName(AnimParamType type) {
    switch (type) {
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Int: return "int";
        case AnimParamType::Float: return "float";
        case AnimParamType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// Needs non-empty keys sorted by time. With keys (0,0) and (2,10), time 0.5 gives 0 + 10 * (0.5 /
// 2) = 2.5, or 0 when stepped.
float AnimCurve::Evaluate(float time, bool stepped) const {
    // Together with the next line this leaves only times strictly between the first and last key,
    // so the search below finds neither begin() nor end() and `next - 1` is valid.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; there is one before it too.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // For sorted keys b.time is always later than a.time; the test keeps the division from ever
    // seeing zero.
    if (stepped || b.time <= a.time) return a.value;
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

// Exact, case-sensitive match. The -1 for "not found" is also the any-state mark in
// AnimTransition::from, so callers must test it before storing it.
int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return static_cast<int>(i);
    return -1;
}

std::string AnimatorController::StateNames() const {
    std::string out;
    for (const auto& s : states) out += (out.empty() ? "" : ", ") + s.name;
    return out;
}

// Validates the whole document and stops at the first problem; `error` is written only on failure.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& doc, const std::string& label,
                                                                       std::string& error) {
    // Filled through a mutable pointer here and handed out as pointer to const, so sharing
    // animators cannot alter it.
    auto c = std::make_shared<AnimatorController>();
    c->name = label;
    try {
        CheckKeys(doc, {"parameters", "states", "default", "transitions"}, label);
        const Json& params = List(doc, "parameters", label);
        for (size_t i = 0; i < params.size(); ++i) {
            AnimParameter p = ParseParameter(params[i], Item(label, "parameters", i, params[i]));
            // Lookups return the first match, so a second parameter of the same name could never
            // be reached.
            if (c->FindParameter(p.name) >= 0) Fail(Item(label, "parameters", i, params[i]), "a second parameter of that name");
            c->parameters.push_back(std::move(p));
        }
        const Json& states = List(doc, "states", label);
        // Also keeps defaultState valid: its initial 0 needs a first state to point at.
        if (states.empty()) Fail(label, "\"states\" must list at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            AnimState s = ParseState(states[i], Item(label, "states", i, states[i]));
            if (c->FindState(s.name) >= 0) Fail(Item(label, "states", i, states[i]), "a second state of that name");
            c->states.push_back(std::move(s));
        }
        // Without "default" the first state in the file is the default one.
        if (doc.contains("default")) {
            const std::string name = String(doc, "default", label);
            c->defaultState = c->FindState(name);
            if (c->defaultState < 0) Fail(label, "unknown default state " + Quote(name) + " (states: " + c->StateNames() + ")");
        }
        const Json& transitions = List(doc, "transitions", label);
        for (size_t i = 0; i < transitions.size(); ++i)
            c->transitions.push_back(ParseTransition(transitions[i], *c, Item(label, "transitions", i, transitions[i])));
        // Moves any-state transitions to the front while both groups keep file order: A to B, any
        // to C, B to A, any to D becomes any to C, any to D, A to B, B to A.
        std::stable_partition(c->transitions.begin(), c->transitions.end(), [](const AnimTransition& t) { return t.from < 0; });
    } catch (const ParseError& e) {
        // The half-built controller is dropped; a caller never receives part of one.
        error = e.what();
        return nullptr;
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromText(const std::string& text, const std::string& label,
                                                                       std::string& error) {
    Json doc;
    if (!ParseJsonText(text, label, doc, error)) return nullptr;
    return FromJson(doc, label, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& assetRoot,
                                                                   std::string_view name, std::string& error) {
    // Checked before the name becomes part of a path.
    if (!SceneLoader::IsValidName(name)) {
        error = "invalid animation controller name " + Quote(name);
        return nullptr;
    }
    const auto path = assetRoot / "anim" / (std::string(name) + ".json");
    const auto text = ReadTextFile(path);
    if (!text) {
        error = "unknown animation controller " + Quote(name) + " (no file " + path.string() + ")";
        return nullptr;
    }
    // Messages carry this short label instead of the full path on disk.
    return FromText(*text, "anim/" + std::string(name) + ".json", error);
}

}  // namespace engine
