// A list of calls configured in scene data ("on click: MenuManager.ShowPopUpMenu(3)
// on Canvas/Menu") plus listeners added by code at run time, fired together by Invoke.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

struct EventCall {
    Ref<GameObject> target;
    std::string targetPath;  // names the target in messages once it is gone
    std::string component;   // empty: the first component of the target that has the operation
    std::string operation;
    Arg arg;
};

class EventList {
public:
    std::vector<EventCall> calls;

    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    // The configured calls in order, then the listeners. Calls whose target, component,
    // operation or argument don't fit are logged and skipped. Safe against calls that
    // remove listeners or destroy the object holding this list.
    void Invoke() const { Invoke(Arg{}); }
    // The same, passing `value` (a slider's new value, say) to calls that configure no argument.
    void Invoke(const Arg& value) const;
    // Run-time listeners only; `calls.size()` counts the configured ones.
    size_t ListenerCount() const { return listeners_.size(); }

private:
    template <class M, class Enable>
    friend struct FieldTraits;
    // Renewed by each read from scene data: a prefab's list overridden by the scene is
    // read twice, and the first read's pending target look-ups must then come to nothing.
    std::shared_ptr<int> readToken_;

    struct Listener {
        int id;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int nextId_ = 1;
};

// Runs one configured call; false (and a warning) when it had to be skipped.
// `value` stands in for the argument when the call configures none.
bool RunEventCall(const EventCall& call, const Arg& value = {});

// Scene data: [{"target": "Canvas/Menu", "component": "MenuManager", "op": "ShowPopUpMenu", "arg": 3}].
// No "target" means the object holding the field; "target": null is a call with no target.
// "arg" is a number, string, boolean or {"object": "path"}. Besides component
// operations, "SetActive" (component omitted or "GameObject") switches the target on or off.
template <>
struct FieldTraits<EventList> {
    static std::string Kind() { return "event list"; }
    static void Read(EventList& out, const Json& j, LoadContext& ctx);
    static Json Write(const EventList& v);
    static void Copy(const EventList& from, EventList& to, const CloneMap& map);
};

}  // namespace engine
