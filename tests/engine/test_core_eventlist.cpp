// Event lists held by scene and prefab components: calls run in order on the
// right instance, a destroyed target is logged and skipped at once, and
// listeners added at run time come after the configured calls.
// (Argument conversion, SetActive and malformed data: test_ui_eventlist.cpp.)
#include "TestWorld.h"
#include "engine/core/EventList.h"

namespace engine::test {
namespace {

class Relay final : public Component {
public:
    EventList onFire;
    static void Reflect(TypeBuilder<Relay>& t) { t.Name("Relay").Field("onFire", &Relay::onFire); }
};

class CoreEventList : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        types_.Register<Relay>();
        WritePrefab("lever", R"({"name": "Lever", "components": [
            {"type": "Relay", "onFire": [
              {"target": "Lamp", "op": "Add", "arg": 2},
              {"op": "Ping"},
              {"target": "Lamp", "component": "Probe", "op": "Rename", "arg": "lit"}]},
            {"type": "Probe"}],
          "children": [{"name": "Lamp", "components": [{"type": "Probe"}]}]})");
        Load("Levers", R"({"objects": [{"prefab": "lever", "name": "L1"}, {"prefab": "lever", "name": "L2"}]})");
    }
    static std::vector<std::string> Warnings() {
        std::vector<std::string> out;
        for (const auto& l : Log::Lines())
            if (l.level == LogLevel::Warning) out.push_back(l.text);
        return out;
    }
};

TEST_F(CoreEventList, CallsRunInOrderOnTheirOwnInstanceThenListeners) {
    Relay* relay = Obj("L1")->GetComponent<Relay>();
    ProbeHook() = [](Probe& p, std::string_view ev) {
        if (ev == "Add" || ev == "Ping") Note(p.gameObject().Path() + " " + std::string(ev) + " label=" + p.label);
    };
    const int id = relay->onFire.AddListener([] { Note("listener"); });
    Journal().clear();
    relay->onFire.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Lamp.Add", "L1/Lamp Add label=", "L1.Ping", "L1 Ping label=", "listener"}));
    EXPECT_EQ(ProbeAt("L1/Lamp")->count, 2);
    EXPECT_EQ(ProbeAt("L1/Lamp")->label, "lit");
    EXPECT_EQ(ProbeAt("L2/Lamp")->count, 0);
    EXPECT_EQ(ProbeAt("L2")->pings, 0);

    relay->onFire.RemoveListener(id);
    Journal().clear();
    relay->onFire.Invoke();
    EXPECT_EQ(CountNotes("listener"), 0);
    EXPECT_EQ(ProbeAt("L1/Lamp")->count, 4);
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CoreEventList, ASceneOverridingAPrefabsListCallsOnlyItsOwnTargets) {
    // The prefab's list is read first and its targets wait for the end of the file;
    // the override replaces the list, longer than before, and those waits must not land.
    Load("Override", R"({"objects": [
      {"name": "Spot", "components": [{"type": "Probe"}]},
      {"prefab": "lever", "name": "L3", "set": {"Relay.onFire": [
        {"target": "Spot", "op": "Add", "arg": 5}, {"target": "Spot", "op": "Add", "arg": 1},
        {"target": "L3/Lamp", "op": "Add", "arg": 10}, {"target": "Spot", "op": "Ping"}]}}
    ]})");
    Relay* relay = Obj("L3")->GetComponent<Relay>();
    ASSERT_EQ(relay->onFire.calls.size(), 4u);
    relay->onFire.Invoke();
    EXPECT_EQ(ProbeAt("Spot")->count, 6);
    EXPECT_EQ(ProbeAt("Spot")->pings, 1);
    EXPECT_EQ(ProbeAt("L3/Lamp")->count, 10);
    EXPECT_EQ(ProbeAt("L3/Lamp")->label, "");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(CoreEventList, DestroyedTargetIsSkippedAndNamedAtOnce) {
    Relay* relay = Obj("L1")->GetComponent<Relay>();
    world().Destroy(Obj("L1/Lamp"));  // still there until the end of the frame, but gone for calls
    relay->onFire.Invoke();
    EXPECT_EQ(ProbeAt("L1")->pings, 1) << "the other calls still run";
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("'L1/Lamp' Add"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("missing"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'L1/Lamp' Probe.Rename"), std::string::npos) << warnings[1];
    EXPECT_EQ(CountNotes("Lamp.Add"), 0);
}

}  // namespace
}  // namespace engine::test
