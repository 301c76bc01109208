// Event lists: running configured calls by name, run-time listeners, and the
// scene data format.
#include "engine/core/EventList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

// Runs calls that are configured by name and converts lists of them to and from JSON. Reading
// fills `calls` at once but leaves target paths to be resolved through the LoadContext; Invoke
// then hands each configured call to RunEventCall, which finds component and operation by name,
// converts the argument and makes the call. Listeners run afterwards and receive no argument. A
// call that doesn't fit is logged and reported as false, so the ones after it still run. Listener
// ids count up from 1 and clearing the listeners doesn't restart them, so an old id can't remove a
// later listener.
int EventList::AddListener(std::function<void()> listener) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

// An id that is not in the list, such as one already removed, changes nothing.
void EventList::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void EventList::RemoveAllListeners() { listeners_.clear(); }

void EventList::Invoke(const Arg& value) const {
    // Copies first: a call may destroy the object that holds this list.
    const std::vector<EventCall> configured = calls;
    // Taken before the first configured call runs, so a listener that a call adds or removes makes
    // a difference from the next Invoke on, not in this one.
    const std::vector<Listener> listeners = listeners_;
    for (const EventCall& call : configured) RunEventCall(call, value);
    // From here on the locals are used instead of members, which may be gone by now. Empty
    // functions are passed over because calling one would throw.
    for (const Listener& l : listeners)
        if (l.fn) l.fn();
}

namespace {

// Prefers the live path, which follows renames and moves, and falls back on the stored one. Gives
// for example `'Canvas/Menu' MenuManager.ShowPopUpMenu`, or `'Canvas/Menu' SetActive` when no
// component is named.
std::string Describe(const EventCall& call) {
    const GameObject* target = call.target.get();
    std::string path = target ? target->Path() : call.targetPath;
    if (path.empty()) path = "(none)";
    return "'" + path + "' " + (call.component.empty() ? "" : call.component + ".") + call.operation;
}

// The result is false in every case, so that callers can log and leave with a single `return
// Skip(...)`.
bool Skip(const EventCall& call, const std::string& why) {
    Log::Warning("Event call " + Describe(call) + " skipped: " + why);
    return false;
}

}  // namespace

bool RunEventCall(const EventCall& call, const Arg& value) {
    GameObject* target = call.target.get();
    // Only a call with no argument at all takes `value`. A configured 0, false or empty string is
    // an argument and wins.
    const Arg& arg = std::holds_alternative<std::monostate>(call.arg) ? value : call.arg;
    if (!target) return Skip(call, "the target object is missing");

    Component* receiver = nullptr;
    const OpInfo* op = nullptr;
    // A named component is matched by type name, base types included, and the first living match
    // is final: if it lacks the operation, the call is skipped without trying a second component.
    if (!call.component.empty() && call.component != "GameObject") {
        receiver = target->GetComponentByTypeName(call.component);
        if (!receiver) return Skip(call, "the target has no component '" + call.component + "'");
        op = receiver->type().FindOp(call.operation);
        if (!op) return Skip(call, "'" + call.component + "' has no operation '" + call.operation + "'");
    } else if (call.component.empty()) {
        // Components are tried in the order they were added. One with its own "SetActive"
        // operation is therefore chosen before the object's switch below.
        for (const auto& c : target->components())
            if (c->IsAlive())
                if (const OpInfo* found = c->type().FindOp(call.operation)) {
                    receiver = c.get();
                    op = found;
                    break;
                }
    }

    // Reached without an operation in two cases: no component was named and none has the
    // operation, or the component is "GameObject".
    if (!op) {
        // Switching objects on and off is the one call on the object itself.
        if (call.operation != "SetActive")
            return Skip(call, call.component.empty() ? "no component of the target has that operation"
                                                     : "objects have no operation '" + call.operation + "'");
        Arg on;
        if (!ConvertArg(arg, ArgKind::Bool, on))
            return Skip(call, "the argument '" + ArgToString(arg) + "' is not true or false");
        // Counts as run even if the object already had that state and nothing changes.
        target->SetActive(std::get<bool>(on));
        return true;
    }

    Arg converted;
    if (!ConvertArg(arg, op->kind, converted))
        return Skip(call, "the operation cannot take the argument '" + ArgToString(arg) + "'");
    // `receiver` is set wherever `op` is, so it can't be null here. The operation may destroy the
    // target, so nothing of it is used afterwards.
    op->call(*receiver, converted);
    return true;
}

// --- scene data --------------------------------------------------------------

namespace {

// The JSON type alone picks the alternative: 3 becomes an int, 3.5 a float, "3" a string. The
// integer test has to come before is_number, which is true for integers as well.
void ReadArg(Arg& out, const Json& j, LoadContext& ctx) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.get<int>();
    else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else if (j.is_null()) out = std::monostate{};
    else if (j.is_object() && j.size() == 1 && j.contains("object")) {
        const Json& path = j["object"];
        // Stored before the path is looked at, so that {"object": null} counts as a configured,
        // empty reference. Left as monostate, it would be replaced by the value given to Invoke.
        out = Ref<GameObject>();
        if (path.is_null()) return;
        if (!path.is_string()) throw FieldError("\"object\" must be an object path, got " + JsonTypeName(path));
        ctx.ResolveLater(path.get<std::string>(), [&out](GameObject* target) {
            out = Ref<GameObject>(target);
            return std::string();
        });
    } else {
        throw FieldError("\"arg\" must be a number, string, boolean or {\"object\": path}, got " + JsonTypeName(j));
    }
}

Json WriteArg(const Arg& arg) {
    struct Visitor {
        Json operator()(std::monostate) const { return nullptr; }
        Json operator()(int v) const { return v; }
        Json operator()(float v) const { return v; }
        Json operator()(const std::string& v) const { return v; }
        Json operator()(bool v) const { return v; }
        Json operator()(const Ref<GameObject>& v) const {
            // An empty reference keeps its wrapper with null inside, so that ReadArg brings back a
            // reference and not a missing argument.
            return Json{{"object", v ? Json(ObjectPathOf(v.get())) : Json(nullptr)}};
        }
    };
    return std::visit(Visitor{}, arg);
}

// `call` is `list.calls[index]`; the target is looked up once the whole file is read.
void ReadCall(EventList& list, size_t index, const std::shared_ptr<int>& token, const Json& j, LoadContext& ctx) {
    EventCall& call = list.calls[index];
    if (!j.is_object()) throw FieldError("expected a call {\"target\", \"component\", \"op\", \"arg\"}, got " + JsonTypeName(j));
    // Unknown keys are refused first, so a misspelt "component" fails loudly instead of quietly
    // selecting the first component with the operation.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg")
            throw FieldError("unknown key '" + it.key() + "' (a call has target, component, op and arg)");
    if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().empty())
        throw FieldError("a call needs \"op\", the operation's name");
    call.operation = j["op"].get<std::string>();
    if (j.contains("component")) {
        if (!j["component"].is_string()) throw FieldError("\"component\" must be a type name");
        call.component = j["component"].get<std::string>();
    }
    if (j.contains("arg")) ReadArg(call.arg, j["arg"], ctx);
    // A missing target and a null one differ. Missing binds the current object at once, with no
    // look-up; null leaves target and path empty, and running the call logs it as "(none)" and
    // skips it.
    if (!j.contains("target")) {
        GameObject* holder = ctx.CurrentObject();
        call.target.Reset(holder);
        call.targetPath = holder ? holder->Path() : std::string();
        return;
    }
    const Json& t = j["target"];
    if (t.is_null()) return;
    if (!t.is_string()) throw FieldError("\"target\" must be an object path or null, got " + JsonTypeName(t));
    call.targetPath = t.get<std::string>();
    // Captures list and index, and just a weak pointer to the token. The list owns the token, so a
    // later Read that replaces it makes this look-up return before it touches the list. The empty
    // string returned means no error.
    ctx.ResolveLater(call.targetPath, [&list, index, weak = std::weak_ptr<int>(token)](GameObject* target) {
        if (weak.expired() || index >= list.calls.size()) return std::string();  // read again since
        EventCall& call = list.calls[index];
        call.target.Reset(target);
        call.targetPath = target->Path();  // the full path, to name the target once it is gone
        return std::string();
    });
}

}  // namespace

void FieldTraits<EventList>::Read(EventList& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of calls, got " + JsonTypeName(j));
    out.calls.clear();
    // Sized before any element is read: ReadArg keeps a reference into its element for a later
    // look-up, and growing the vector would move the elements.
    out.calls.resize(j.size());
    out.readToken_ = std::make_shared<int>(0);
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            ReadCall(out, i, out.readToken_, j[i], ctx);
        } catch (const FieldError& e) {
            // Adds the zero-based position: a third entry without an operation reports `call 2: a
            // call needs "op", the operation's name`.
            throw FieldError("call " + std::to_string(i) + ": " + e.what());
        }
    }
}

Json FieldTraits<EventList>::Write(const EventList& v) {
    Json a = Json::array();
    for (const EventCall& call : v.calls) {
        Json c = Json::object();
        // Written even when null, because Read takes a missing target to mean the holder. A target
        // that is gone is written as null, not as its stored path.
        c["target"] = call.target ? Json(ObjectPathOf(call.target.get())) : Json(nullptr);
        if (!call.component.empty()) c["component"] = call.component;
        c["op"] = call.operation;
        if (!std::holds_alternative<std::monostate>(call.arg)) c["arg"] = WriteArg(call.arg);
        a.push_back(std::move(c));
    }
    return a;
}

// Replaces the configured calls and leaves the run-time listeners of `to` alone. Target and object
// argument are copied as they are, then passed through the map.
void FieldTraits<EventList>::Copy(const EventList& from, EventList& to, const CloneMap& map) {
    to.calls = from.calls;
    for (EventCall& call : to.calls) {
        call.target.Reset(map.Map(call.target.get()));
        if (auto* obj = std::get_if<Ref<GameObject>>(&call.arg)) obj->Reset(map.Map(obj->get()));
        // Without a target the path copied from `from` stays, so messages can still name what is
        // missing.
        if (GameObject* t = call.target.get()) call.targetPath = t->Path();
    }
}

}  // namespace engine
