// Event lists: call order and arguments, calls that must be skipped, listeners
// changing things mid-call, scene data and copies.
#include "UiTestWorld.h"

namespace engine::test {
namespace {

class UiEventList : public UiTestWorld {};

TEST_F(UiEventList, RunsConfiguredCallsInOrderThenListeners) {
    GameObject* a = world().CreateObject("A");
    GameObject* b = world().CreateObject("B");
    EventList list;
    // The operations cover text, int, float, bool, an object reference and no argument. Text
    // handed to Int is converted, so "7" is noted as A.Int(7).
    list.calls = {CallTo(b, "Say", std::string("first")), CallTo(a, "Int", 3), CallTo(b, "Float", 2.5f),
                  CallTo(a, "Flag", true), CallTo(a, "Object", Ref<GameObject>(b)), CallTo(a, "Int", std::string("7")),
                  CallTo(a, "Ping")};
    list.AddListener([] { Note("listener 1"); });
    list.AddListener([] { Note("listener 2"); });
    list.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Say(first)", "A.Int(3)", "B.Float(2.5)", "A.Flag(true)",
                                                   "A.Object(B)", "A.Int(7)", "A.Ping()", "listener 1", "listener 2"}));
    EXPECT_TRUE(Warnings().empty());
}

// In each case a call that cannot run stands in front of a good one. Invoke must carry on to the
// good call and leave one warning that names the target's path, the operation and the reason.
TEST_F(UiEventList, SkipsAndNamesCallsThatCannotRun) {
    struct Case {
        const char* name;
        std::function<EventCall(GameObject*)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"destroyed target",
         [this](GameObject* t) {
             // The call is built while the target still lives, and the target is destroyed before
             // Invoke. The warning must still contain the path Holder/Target although the object
             // is gone.
             EventCall c = CallTo(t, "Ping");
             world().DestroyImmediate(t);
             return c;
         },
         "missing"},
        {"unknown component", [](GameObject* t) {
             EventCall c = CallTo(t, "Ping");
             c.component = "Nope";
             return c;
         }, "no component 'Nope'"},
        {"component without the op", [](GameObject* t) {
             // With a component named, the reason is the operation that component lacks. The next
             // case names none, so the reason is that no component offers it.
             EventCall c = CallTo(t, "Fly");
             c.component = "UiReceiver";
             return c;
         }, "no operation 'Fly'"},
        {"no component has the op", [](GameObject* t) { return CallTo(t, "Fly"); }, "no component"},
        {"argument does not convert", [](GameObject* t) { return CallTo(t, "Int", std::string("seven")); }, "seven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal and the log outlive a case, so both are emptied here; otherwise an earlier
        // warning would break the count of one.
        Journal().clear();
        Log::Clear();
        GameObject* holder = world().CreateObject("Holder");
        GameObject* target = world().CreateObject("Target", holder);
        GameObject* ok = world().CreateObject("Ok");
        EventList list;
        list.calls = {c.make(target), CallTo(ok, "Ping")};
        list.Invoke();
        EXPECT_EQ(Journal(), std::vector<std::string>{"Ok.Ping()"});
        const auto warnings = Warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("Holder/Target"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(list.calls[0].operation), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(c.reason), std::string::npos) << warnings[0];
        // Takes Target along as its child. In the first case Target is already gone and just the
        // holder is left.
        world().DestroyImmediate(holder);
        world().DestroyImmediate(ok);
    }
}

TEST_F(UiEventList, SetActiveSwitchesTheTargetObject) {
    GameObject* panel = world().CreateObject("Panel");
    EventList list;
    // No component is named here, and SetActive still acts on the target object itself. Below,
    // naming "GameObject" as the component reaches the same operation, and the call works although
    // the panel is inactive by then.
    EventCall off;
    off.target.Reset(panel);
    off.operation = "SetActive";
    off.arg = false;
    list.calls = {off};
    list.Invoke();
    EXPECT_FALSE(panel->activeSelf());
    list.calls[0].component = "GameObject";
    list.calls[0].arg = true;
    list.Invoke();
    EXPECT_TRUE(panel->activeSelf());
}

// In the first Invoke the first listener removes the second and adds another, yet the second still
// runs and the new one waits. In the second Invoke the removed one stays silent and the new one
// runs once. That leaves the first listener plus two added ones, so the count is 3.
TEST_F(UiEventList, ListenersChangedDuringInvokeTakeEffectNextTime) {
    EventList list;
    int second = 0, secondId = 0, added = 0;
    const int firstId = list.AddListener([&] {
        // The id is captured by reference because it is assigned after this lambda is made. On the
        // second Invoke it names a listener that is already gone, which must do no harm.
        list.RemoveListener(secondId);
        if (list.ListenerCount() < 8) list.AddListener([&] { ++added; });
    });
    secondId = list.AddListener([&] { ++second; });
    list.Invoke();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 0);
    list.Invoke();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(list.ListenerCount(), 3u);
    list.RemoveListener(firstId);
    list.RemoveAllListeners();
    EXPECT_EQ(list.ListenerCount(), 0u);
}

// The first call destroys the button that owns the list being run. The second call and the
// listener must still run, so Invoke may not depend on the list living until it returns.
TEST_F(UiEventList, ACallMayDestroyTheObjectHoldingTheList) {
    Button* button = MakeButton("Doomed", {0, 0}, {100, 100});
    GameObject* other = world().CreateObject("Other");
    button->onClick.calls = {CallTo(&button->gameObject(), "DestroyMe"), CallTo(other, "Ping")};
    button->onClick.AddListener([] { Note("listener"); });
    button->Press();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Doomed.DestroyMe()", "Other.Ping()", "listener"}));
    EXPECT_EQ(world().Find("Canvas/Doomed"), nullptr);
}

TEST_F(UiEventList, ReadsAndWritesSceneData) {
    // The Say call has no target key and falls back to the object holding the button, hence
    // Holder.Say(self). An explicit null is different: it stays without a target, and the call is
    // skipped with a warning.
    Load("Menu", R"({"objects": [
        {"name": "Menu", "components": [{"type": "UiReceiver"}]},
        {"name": "Holder", "components": [
            {"type": "UiReceiver"},
            {"type": "Button", "onClick": [
                {"target": "Menu", "component": "UiReceiver", "op": "Int", "arg": 3},
                {"op": "Say", "arg": "self"},
                {"target": "Menu", "op": "Object", "arg": {"object": "Holder/Child"}},
                {"target": "Menu", "op": "Float", "arg": 1.5},
                {"target": "Menu", "op": "Flag", "arg": false},
                {"target": null, "op": "Ping"}]}],
         "children": [{"name": "Child"}]}]})");
    Button* button = Obj("Holder")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu.Int(3)", "Holder.Say(self)", "Menu.Object(Holder/Child)",
                                                   "Menu.Float(1.5)", "Menu.Flag(false)"}));
    EXPECT_EQ(Warnings().size(), 1u);  // the call without a target
    // Writing keeps the calls in order and leaves out a component that was not named. The one
    // change is the Say call, whose implied target comes back as an explicit "Holder"; the null
    // target stays null.
    const Json written = FieldTraits<EventList>::Write(button->onClick);
    EXPECT_EQ(written, Json::parse(R"([
        {"target": "Menu", "component": "UiReceiver", "op": "Int", "arg": 3},
        {"target": "Holder", "op": "Say", "arg": "self"},
        {"target": "Menu", "op": "Object", "arg": {"object": "Holder/Child"}},
        {"target": "Menu", "op": "Float", "arg": 1.5},
        {"target": "Menu", "op": "Flag", "arg": false},
        {"target": null, "op": "Ping"}])"));
}

// The cases are a value that is no list, a call without an op, an unknown key, an argument of an
// unsupported kind, and an unknown object as target and as argument. Each must refuse the whole
// scene with an error that names both the culprit and the onClick field.
TEST_F(UiEventList, RejectsMalformedSceneData) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"op": "Ping"})", "list"},
        {R"([{"target": "Menu"}])", "\"op\""},
        {R"([{"op": "Ping", "when": 1}])", "'when'"},
        {R"([{"op": "Ping", "arg": [1, 2]}])", "\"arg\""},
        {R"([{"op": "Ping", "target": "Nowhere"}])", "'Nowhere'"},
        {R"([{"op": "Ping", "arg": {"object": "Nowhere"}}])", "'Nowhere'"},
    };
    for (const auto& [onClick, expected] : cases) {
        SCOPED_TRACE(onClick);
        WriteScene("Bad", std::string(R"({"objects": [{"name": "Menu", "components": [{"type": "Button", "onClick": )") +
                              onClick + "}]}]}");
        EXPECT_FALSE(world().LoadSceneNow("Bad"));
        EXPECT_NE(LastError().find(expected), std::string::npos) << LastError();
        EXPECT_NE(LastError().find("onClick"), std::string::npos) << LastError();
    }
}

TEST_F(UiEventList, CopiesPointIntoTheCopyAndDropListeners) {
    GameObject* outside = world().CreateObject("Outside");
    Button* button = MakeButton("Panel", {0, 0}, {100, 100});
    GameObject* inner = world().CreateObject("Inner", &button->gameObject(), true);
    // References sit in two places, the target and the argument, and copying has to redirect both.
    // Inner lies within the copied tree, so it maps to the copy's own Inner; Outside does not, so
    // the copy keeps pointing at the same object.
    button->onClick.calls = {CallTo(inner, "Ping"), CallTo(outside, "Object", Ref<GameObject>(inner))};
    button->onClick.AddListener([] { Note("listener"); });

    GameObject* copy = world().Instantiate(button->gameObject(), canvas());
    const EventList& copied = copy->GetComponent<Button>()->onClick;
    ASSERT_EQ(copied.calls.size(), 2u);
    EXPECT_EQ(copied.calls[0].target.get(), copy->Find("Inner"));
    EXPECT_EQ(copied.calls[1].target.get(), outside);
    EXPECT_EQ(std::get<Ref<GameObject>>(copied.calls[1].arg).get(), copy->Find("Inner"));
    EXPECT_EQ(copied.ListenerCount(), 0u);
    // Redirecting must happen in the copy alone; the source button still calls its own Inner.
    EXPECT_EQ(button->onClick.calls[0].target.get(), inner);
}

}  // namespace
}  // namespace engine::test
