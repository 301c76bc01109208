// Lifecycle order of components: Awake/OnEnable/Start/Update, enabling and
// activation, destruction at the end of the frame, and objects created,
// destroyed or deactivated from inside callbacks.
#include "TestWorld.h"

namespace engine::test {
namespace {

// Loads or spawns objects with Probe components, ticks frames and compares the callbacks written
// to the journal with the expected order. Probe notes a callback as name.event and then calls the
// shared hook, through which tests create, destroy or deactivate objects in the middle of a frame.
// Many hooks act on a chosen update count, so that they strike once, after a first Tick has run
// Start. Destroy delivers its callbacks at the end of the frame, DestroyImmediate within the call.
// The small pause counter serves the application message test.
class Pauser final : public Component {
public:
    // Static, so a test can attach its counter without reaching for an instance. Null switches
    // counting off, and resuming is not counted.
    static inline int* count = nullptr;
    void OnApplicationPause(bool paused) override {
        if (paused && count) ++*count;
    }
    static void Reflect(TypeBuilder<Pauser>& t) { t.Name("Pauser"); }
};

class CoreLifecycle : public TestWorld {
protected:
    // Notes of one object, in order, without the frame callbacks unless asked.
    static std::vector<std::string> NotesOf(const std::string& who, bool frames = false) {
        std::vector<std::string> out;
        for (const auto& n : Journal()) {
            // The dot keeps names apart: for who = "A" the note "A1.Awake" is skipped, while
            // "A.Awake" yields "Awake". Notes without the prefix, such as "destroy called", drop
            // out too.
            if (n.rfind(who + ".", 0) != 0) continue;
            const std::string ev = n.substr(who.size() + 1);
            if (!frames && (ev == "Update" || ev == "FixedUpdate" || ev == "LateUpdate")) continue;
            out.push_back(ev);
        }
        return out;
    }
    using Events = std::vector<std::string>;
};

// Three roots for the main cases: A with a child, B with a second component that is disabled and
// noted under its label B2, and C, which is inactive. World look-ups by name pass over inactive
// objects, so tests reach C as roots()[2].
constexpr const char* kThreeObjects = R"({"objects": [
  {"name": "A", "components": [{"type": "Probe"}], "children": [
    {"name": "A1", "components": [{"type": "Probe"}]}
  ]},
  {"name": "B", "components": [{"type": "Probe"}, {"type": "Probe", "label": "B2", "enabled": false}]},
  {"name": "C", "active": false, "components": [{"type": "Probe"}]}
]})";

TEST_F(CoreLifecycle, SceneLoadAwakensEverythingBeforeAnyStart) {
    Load("Three", kThreeObjects);
    // Loading alone: Awake and OnEnable per component, in load order; no Start yet.
    EXPECT_EQ(Journal(), (Events{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable", "B2.Awake"}));
    Tick();
    // Loading wrote 7 notes, so those of the first frame begin at index 7. B2 was awoken but not
    // enabled, and C left no note.
    const Events frame1(Journal().begin() + 7, Journal().end());
    const Events starts(frame1.begin(), frame1.begin() + 3);
    EXPECT_EQ(starts, (Events{"A.Start", "A1.Start", "B.Start"}));
    EXPECT_EQ(CountNotes("B2.Start"), 0) << "a disabled component never starts";
    EXPECT_EQ(CountNotes("C.Awake"), 0) << "an inactive object is not awoken";
    EXPECT_EQ(CountNotes("A.Update"), 1);
    Tick(3);
    EXPECT_EQ(CountNotes("A.Start"), 1);
    EXPECT_EQ(CountNotes("A.Update"), 4);
    EXPECT_EQ(CountNotes("B2.Update"), 0);
}

TEST_F(CoreLifecycle, EnablingAComponentLaterStartsItBeforeItsFirstUpdate) {
    Load("Three", kThreeObjects);
    Tick(2);
    Probe* b2 = Obj("B")->GetComponents<Probe>()[1];
    ASSERT_EQ(b2->Who(), "B2");
    // Enabling outside a frame calls OnEnable at once; Start waits for the next Tick and comes
    // before even FixedUpdate.
    b2->SetEnabled(true);
    EXPECT_EQ(NotesOf("B2"), (Events{"Awake", "OnEnable"}));
    Tick();
    EXPECT_EQ(NotesOf("B2", true), (Events{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
    b2->SetEnabled(false);
    b2->SetEnabled(true);
    Tick();
    EXPECT_EQ(b2->starts, 1);
    EXPECT_EQ(b2->awakes, 1);
    EXPECT_EQ(b2->enables, 2);
    EXPECT_EQ(b2->disables, 1);
}

TEST_F(CoreLifecycle, InactiveObjectAwakensOnFirstActivationOnly) {
    Load("Three", kThreeObjects);
    Tick();
    GameObject* c = world().roots()[2].get();
    Probe* probe = c->GetComponent<Probe>();
    EXPECT_EQ(probe->awakes, 0);
    // The first activation awakens C at once; its Start follows in the next Tick, and toggling
    // later adds neither again.
    c->SetActive(true);
    EXPECT_EQ(NotesOf("C"), (Events{"Awake", "OnEnable"}));
    Tick();
    c->SetActive(false);
    c->SetActive(true);
    Tick();
    EXPECT_EQ(NotesOf("C"), (Events{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable"}));
}

TEST_F(CoreLifecycle, DeactivatingAParentDisablesTheSubtreeAndStopsItsUpdates) {
    Load("Three", kThreeObjects);
    Tick();
    Obj("A")->SetActive(false);
    EXPECT_EQ(NotesOf("A").back(), "OnDisable");
    EXPECT_EQ(NotesOf("A1").back(), "OnDisable");
    // With A inactive, A1 is reached from the root object itself: a world path must begin at an
    // active object, while GameObject::Find also follows inactive ones.
    const int a1Updates = world().roots()[0]->Find("A1")->GetComponent<Probe>()->updates;
    Tick(3);
    EXPECT_EQ(world().roots()[0]->Find("A1")->GetComponent<Probe>()->updates, a1Updates);
    EXPECT_FALSE(world().roots()[0]->Find("A1")->activeInHierarchy());
    EXPECT_TRUE(world().roots()[0]->Find("A1")->activeSelf());
}

TEST_F(CoreLifecycle, DestroyDeliversOnDisableAndOnDestroyAtTheEndOfTheFrame) {
    Load("Three", kThreeObjects);
    Tick();
    Journal().clear();
    // A destroys B during its Update; B comes later in the frame and must not update.
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        if (ev == "Update" && p.Who() == "A") {
            // Destroy only marks B here. The mark alone keeps B out of the rest of this frame's
            // Update and LateUpdate, and the callbacks wait until the frame ends.
            world().Destroy(Obj("B"));
            Note("destroy called");
        }
    };
    Tick();
    const int called = NoteIndex("destroy called");
    const int bDisable = NoteIndex("B.OnDisable");
    ASSERT_GE(called, 0);
    EXPECT_GT(bDisable, NoteIndex("A.LateUpdate")) << "callbacks come at the end of the frame";
    EXPECT_EQ(CountNotes("B.Update"), 0);
    EXPECT_EQ(CountNotes("B.LateUpdate"), 0);
    EXPECT_EQ(NotesOf("B"), (Events{"OnDisable", "OnDestroy"}));
    EXPECT_EQ(NotesOf("B2"), Events{"OnDestroy"}) << "awoken but never enabled: no OnDisable";
    EXPECT_EQ(Obj("B"), nullptr);
}

TEST_F(CoreLifecycle, DestroyOfANeverActiveObjectSendsNoCallbacks) {
    Load("Three", kThreeObjects);
    // C never awoke, so there is nothing to undo and no OnDestroy; the object itself is still
    // removed from the roots.
    world().Destroy(world().roots()[2].get());
    Tick();
    EXPECT_EQ(NotesOf("C"), Events{});
    EXPECT_EQ(world().roots().size(), 2u);
}

TEST_F(CoreLifecycle, DelayedDestroyWaitsScaledTime) {
    Probe* p = Spawn("Later");
    world().Destroy(&p->gameObject(), 0.5f);
    // 0.5 s is 30 frames: after 29 the object is still there, and the 30th removes it.
    Tick(29);
    EXPECT_NE(Obj("Later"), nullptr);
    Tick();
    EXPECT_EQ(Obj("Later"), nullptr);
    EXPECT_EQ(CountNotes("Later.OnDestroy"), 1);
}

TEST_F(CoreLifecycle, ObjectSpawnedInUpdateAwakensAtOnceAndStartsNextFrame) {
    Probe* spawner = Spawn("Spawner");
    Tick();
    Journal().clear();
    std::vector<Ref<Probe>> spawned;
    ProbeHook() = [&](Probe& p, std::string_view ev) {
        // The update counter is raised before the hook runs, so the value 2 picks the second frame
        // and the spawning happens once.
        if (ev == "Update" && p.Who() == "Spawner" && p.updates == 2) {
            // Enough new components to move the world's live list while it is walked.
            for (int i = 0; i < 64; ++i) spawned.emplace_back(Spawn("Kid" + std::to_string(i)));
            Note("spawned");
        }
    };
    Tick();
    // Awake and OnEnable run inside Spawn, right after the spawner's Update note and before the
    // hook goes on. The kids get no Update or LateUpdate in this frame, as their Start has yet to
    // run.
    EXPECT_EQ(Journal()[0], "Spawner.FixedUpdate");
    EXPECT_EQ(Journal()[1], "Spawner.Update");
    EXPECT_EQ(Journal()[2], "Kid0.Awake");
    EXPECT_EQ(Journal()[3], "Kid0.OnEnable");
    EXPECT_EQ(CountNotes("Kid0.Update"), 0);
    EXPECT_EQ(CountNotes("Kid0.LateUpdate"), 0);
    EXPECT_EQ(CountNotes("Kid0.Start"), 0);
    Journal().clear();
    Tick();
    EXPECT_EQ(NoteIndex("Kid0.Start"), 0) << "Start comes before anything else of the next frame";
    EXPECT_LT(NoteIndex("Kid63.Start"), NoteIndex("Spawner.Update"));
    for (auto& k : spawned) {
        ASSERT_TRUE(k);
        EXPECT_EQ(k->updates, 1);
    }
    EXPECT_EQ(spawner->updates, 3);
}

TEST_F(CoreLifecycle, UpdateThatDestroysOthersOnlyAffectsThoseNotYetUpdated) {
    // Update order follows spawn order, so when Killer acts, Early has had its second Update while
    // Late and Later have not.
    for (const char* name : {"Early", "Killer", "Late", "Later"}) Spawn(name);
    Tick();
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        if (ev == "Update" && p.Who() == "Killer" && p.updates == 2) {
            world().Destroy(Obj("Early"));
            world().Destroy(Obj("Late"));
            // Later is freed while the updates are being walked, so the walk must pass over its
            // entry and not touch it.
            world().DestroyImmediate(Obj("Later"));
        }
    };
    Tick();
    EXPECT_EQ(CountNotes("Early.Update"), 2);
    EXPECT_EQ(CountNotes("Late.Update"), 1);
    EXPECT_EQ(CountNotes("Later.Update"), 1);
    EXPECT_EQ(CountNotes("Later.OnDestroy"), 1);
    EXPECT_EQ(CountNotes("Early.OnDestroy"), 1);
    EXPECT_EQ(CountNotes("Late.OnDestroy"), 1);
    Tick();
    ASSERT_EQ(world().roots().size(), 1u);
    EXPECT_EQ(world().roots()[0]->name(), "Killer");
}

TEST_F(CoreLifecycle, ChildThatDeactivatesItsParentStopsTheRestOfTheSubtree) {
    Load("Family", R"({"objects": [
      {"name": "Parent", "components": [{"type": "Probe"}], "children": [
        {"name": "Rebel", "components": [{"type": "Probe"}]},
        {"name": "Sibling", "components": [{"type": "Probe"}]}
      ]},
      {"name": "Outsider", "components": [{"type": "Probe"}]}
    ]})");
    Tick();
    ProbeHook() = [](Probe& p, std::string_view ev) {
        // Parent and Rebel have already had this Update, Sibling has not. Deactivation works at
        // once: Sibling loses its turn and Rebel its LateUpdate, while Outsider goes on.
        if (ev == "Update" && p.Who() == "Rebel" && p.updates == 2) p.gameObject().parent()->SetActive(false);
    };
    Tick();
    EXPECT_EQ(CountNotes("Sibling.Update"), 1);
    EXPECT_EQ(CountNotes("Rebel.LateUpdate"), 1);
    EXPECT_EQ(CountNotes("Outsider.Update"), 2);
    EXPECT_EQ(CountNotes("Parent.OnDisable"), 1);
    EXPECT_EQ(CountNotes("Rebel.OnDisable"), 1);
    EXPECT_EQ(CountNotes("Sibling.OnDisable"), 1);
    ProbeHook() = nullptr;
    world().roots()[0]->SetActive(true);
    Tick();
    EXPECT_EQ(CountNotes("Sibling.Start"), 1);
    EXPECT_EQ(CountNotes("Sibling.Awake"), 1);
    EXPECT_EQ(CountNotes("Sibling.OnEnable"), 2);
    EXPECT_EQ(CountNotes("Sibling.Update"), 2);
}

TEST_F(CoreLifecycle, ObjectThatReplacesItselfInUpdate) {
    Spawn("Phoenix");
    Tick();
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        if (ev == "Update" && p.Who() == "Phoenix") {
            // Phoenix is only marked, so p stays valid for the rest of the callback. Ash awakens
            // now but has its first Update in the next frame, hence 1 and not 2.
            world().Destroy(&p.gameObject());
            Spawn("Ash");
        }
    };
    Tick();
    ProbeHook() = nullptr;
    Tick();
    EXPECT_EQ(Obj("Phoenix"), nullptr);
    ASSERT_NE(ProbeAt("Ash"), nullptr);
    EXPECT_EQ(ProbeAt("Ash")->updates, 1);
}

TEST_F(CoreLifecycle, CallbacksDuringDestructionMayCreateObjects) {
    Probe* dying = Spawn("Dying");
    Spawn("Child", &dying->gameObject());
    Tick();
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        if (ev != "OnDestroy") return;
        if (p.Who() == "Dying") {
            Spawn("Orphan");                       // a new root survives
            Spawn("LateChild", &p.gameObject());   // a new child goes with its parent
        }
        if (p.Who() == "Child") {
            Spawn("Grandchild", &p.gameObject());
            Spawn("Nephew", p.gameObject().parent());  // under a parent whose children are being walked
        }
    };
    // Destruction runs at the end of the frame, so objects born there first update in a later one:
    // Orphan gets 2 from the two ticks that follow.
    world().Destroy(&dying->gameObject());
    Tick();
    ProbeHook() = nullptr;
    Tick(2);
    ASSERT_NE(ProbeAt("Orphan"), nullptr);
    EXPECT_EQ(ProbeAt("Orphan")->updates, 2);
    EXPECT_EQ(world().roots().size(), 1u);
    EXPECT_EQ(CountNotes("LateChild.Update"), 0);
    EXPECT_EQ(CountNotes("Grandchild.Update"), 0);
    EXPECT_EQ(CountNotes("Nephew.Update"), 0);
    // What was awoken while its parent was going is told it goes too.
    EXPECT_EQ(CountNotes("LateChild.Awake"), CountNotes("LateChild.OnDestroy"));
    // Counts are compared with each other, not with fixed numbers: such an object may never
    // awaken, or may awaken and be destroyed, but not awaken and vanish silently.
    EXPECT_EQ(CountNotes("Grandchild.Awake"), CountNotes("Grandchild.OnDestroy"));
}

TEST_F(CoreLifecycle, OnDestroyThatFreesAnotherDoomedObject) {
    GameObject* holder = world().CreateObject("Holder");
    Spawn("X", holder);
    Probe* bomb = Spawn("Bomb");
    Tick();
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        // X goes with Holder here even if its own destroy is still queued; whichever comes first,
        // it must hear OnDestroy just once.
        if (ev == "OnDestroy" && p.Who() == "Bomb") world().DestroyImmediate(Obj("Holder"));
    };
    world().Destroy(holder->Find("X"));  // waits for the end of the frame...
    world().Destroy(bomb);               // ...where this one frees it first
    Tick();
    EXPECT_EQ(CountNotes("X.OnDestroy"), 1);
    EXPECT_EQ(Obj("Holder"), nullptr);
    EXPECT_TRUE(Obj("Bomb")->components().empty());
}

TEST_F(CoreLifecycle, FailedLoadInsideAFrameLeavesTheFrameIntact) {
    WriteScene("Bad", R"({"objects": [{"name": "S", "components": [{"type": "Probe"}]},
                                      {"name": "T", "components": [{"type": "Nope"}]}]})");
    for (const char* name : {"Victim", "Caller", "Next1", "Next2"}) Spawn(name);
    Tick();
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        if (ev == "Update" && p.Who() == "Caller" && p.updates == 2) {
            // The failed load must neither lose this pending destroy nor stop the walk: Victim
            // still goes at the end, and Next1 and Next2 still update.
            world().Destroy(Obj("Victim"));
            EXPECT_FALSE(world().LoadSceneNow("Bad"));
        }
    };
    Tick();
    EXPECT_EQ(CountNotes("Next1.Update"), 2);
    EXPECT_EQ(CountNotes("Next2.Update"), 2);
    EXPECT_EQ(CountNotes("Victim.OnDestroy"), 1);
    // T names an unregistered type, so the load fails as a whole: S before it is not awoken, and
    // the roots left are Caller, Next1 and Next2.
    EXPECT_EQ(CountNotes("S.Awake"), 0);
    EXPECT_EQ(world().roots().size(), 3u);
}

TEST_F(CoreLifecycle, ReparentingFollowsTheNewParentsActivity) {
    GameObject* hidden = world().CreateObject("Hidden");
    hidden->SetActive(false);
    Probe* p = Spawn("Mover");
    Tick();
    // Reparenting changes the effective activity, so callbacks come inside SetParent: OnDisable
    // under the hidden parent, Awake and OnEnable when a newcomer first gets an active place.
    p->gameObject().SetParent(hidden);
    EXPECT_FALSE(p->gameObject().activeInHierarchy());
    EXPECT_EQ(p->disables, 1);
    Probe* q = Spawn("Newcomer", hidden);
    EXPECT_EQ(q->awakes, 0);
    q->gameObject().SetParent(nullptr);
    EXPECT_EQ(q->awakes, 1);
    EXPECT_EQ(q->enables, 1);
    p->gameObject().SetParent(nullptr);
    EXPECT_EQ(p->enables, 2);
    EXPECT_EQ(p->awakes, 1);
}

TEST_F(CoreLifecycle, InstantiateAtAPositionAwakensInPlace) {
    Probe* original = Spawn("Seed");
    original->transform().SetPosition({1, 2, 0});
    GameObject* holder = world().CreateObject("Holder");
    holder->transform().SetPosition({10, 0, 0});
    GameObject* copy = world().Instantiate(original->gameObject(), Vec3(5, 6, 0), 90.0f, holder);
    Probe* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->enables, 1);
    // The given position is in world space and already in place when Awake runs. With the holder
    // at x = 10 the local x becomes 5 - 10 = -5.
    EXPECT_FLOAT_EQ(p->awakePosition.x, 5);
    EXPECT_FLOAT_EQ(p->awakePosition.y, 6);
    EXPECT_NEAR(copy->transform().eulerZ(), 90.0f, 1e-4);
    EXPECT_NEAR(copy->transform().localPosition().x, -5.0f, 1e-4);
    EXPECT_EQ(copy->parent(), holder);
}

TEST_F(CoreLifecycle, AddComponentOnAnActiveObjectCallsAwakeAndOnEnableAtOnce) {
    GameObject* o = world().CreateObject("Fresh");
    o->AddComponent<Probe>();
    EXPECT_EQ(Journal(), (Events{"Fresh.Awake", "Fresh.OnEnable"}));
    GameObject* sleeping = world().CreateObject("Sleeping");
    sleeping->SetActive(false);
    // Under is active itself but sits below an inactive parent, so its Awake waits for the
    // parent's activation.
    GameObject* under = world().CreateObject("Under", sleeping);
    under->AddComponent<Probe>();
    EXPECT_EQ(CountNotes("Under.Awake"), 0);
    sleeping->SetActive(true);
    EXPECT_EQ(CountNotes("Under.Awake"), 1);
}

TEST_F(CoreLifecycle, ShutdownWithCallbacksDisablesAndDestroysEverything) {
    Load("Three", kThreeObjects);
    Tick();
    world().Shutdown(true);
    EXPECT_EQ(CountNotes("A.OnDestroy"), 1);
    EXPECT_EQ(CountNotes("A1.OnDisable"), 1);
    EXPECT_EQ(CountNotes("C.OnDestroy"), 0);
    EXPECT_TRUE(world().roots().empty());
    Tick();  // a shut down world ignores ticks
    EXPECT_EQ(CountNotes("A.Update"), 1);
}

TEST_F(CoreLifecycle, ApplicationMessagesReachActiveEnabledComponents) {
    Load("Three", kThreeObjects);
    Tick();
    int paused = 0;
    types_.Register<Pauser>();
    // Three counters are added but one answers, the one on A: the one on A1 is disabled and the
    // object C is inactive.
    Pauser::count = &paused;
    Obj("A")->AddComponent<Pauser>();
    Obj("A1")->AddComponent<Pauser>()->SetEnabled(false);
    world().roots()[2]->AddComponent<Pauser>();  // inactive object
    world().SendApplicationPause(true);
    EXPECT_EQ(paused, 1);
    // The local counter ends with this test, so the static must not keep its address.
    Pauser::count = nullptr;
}

// A second copy of a run-wide controller removes itself at once in Awake: the
// scene load, instantiation and the rest of the activation must carry on.
TEST_F(CoreLifecycle, ObjectThatDestroysItselfAtOnceInAwake) {
    // Set before Load, since Awake runs inside it. Twin frees itself while its second Probe and
    // the child Inner still wait for their turn, so the activation must notice that the object is
    // gone.
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        if (ev == "Awake" && p.Who() == "Twin") world().DestroyImmediate(&p.gameObject());
    };
    Load("Twins", R"({"objects": [
        {"name": "Twin", "components": [{"type": "Probe"}, {"type": "Probe", "label": "Second"}],
         "children": [{"name": "Inner", "components": [{"type": "Probe"}]}]},
        {"name": "After", "components": [{"type": "Probe"}]}]})");
    EXPECT_EQ(Obj("Twin"), nullptr);
    ASSERT_NE(ProbeAt("After"), nullptr);
    GameObject* templ = world().CreateObject("Template");
    templ->AddComponent<Probe>()->label = "Twin";  // awake already, as "Template"

    // The copy carries the label Twin, so the hook destroys it in its Awake; the caller gets null,
    // not a pointer to a freed object.
    EXPECT_EQ(world().Instantiate(*templ), nullptr);
    ProbeHook() = nullptr;
    Tick();
    EXPECT_EQ(ProbeAt("After")->updates, 1);
}

}  // namespace
}  // namespace engine::test
