// Prefabs placed by scenes and at run time (overrides, references that stay
// inside the instance) and deep copies made by Instantiate.
#include "TestWorld.h"

namespace engine::test {
namespace {

// Writes two prefabs to disk, places them through scene files or at run time, and checks that each
// instance owns its values and that its references point inside itself. The bubble prefab refers
// to its own children, and the cluster prefab nests two bubbles, one with an override. The later
// tests copy live objects with Instantiate instead, where references within the copied subtree
// move to the copy and those leading out of it stay. Counters and journal notes from the probe
// components show which callbacks ran.
class CorePrefab : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Paths inside a prefab start at its root: "" is the root itself.
        WritePrefab("bubble", R"({"name": "Bubble", "components": [{"type": "Probe", "target": "Pop", "buddy": "Pop"}],
          "children": [
            {"name": "Pop", "components": [{"type": "Probe", "count": 1, "target": "Pop/Spark", "targets": ["", "..", "."]}],
             "children": [{"name": "Spark", "components": [{"type": "Tracker", "value": 1}]}]}
          ]})");
        WritePrefab("cluster", R"({"name": "Cluster", "children": [
            {"prefab": "bubble", "name": "B1"},
            {"prefab": "bubble", "name": "B2", "set": {"Probe.count": 5}}
          ]})");
    }
    // Passes a null object through as null, so a lookup can be handed in directly.
    static Probe* P(GameObject* o) { return o ? o->GetComponent<Probe>() : nullptr; }
};

TEST_F(CorePrefab, SceneInstancesTakeOverridesAndKeepTheirReferencesInside) {
    Load("Bubbles", R"({"objects": [
      {"name": "Sky", "children": [
        {"prefab": "bubble", "name": "Left", "position": [-1, 0], "tag": "Floaty",
         "set": {"Pop/Probe.count": 7, "Pop/Spark/Tracker.value": 42, "Probe.label": "L"}}
      ]},
      {"prefab": "bubble", "name": "Right", "position": [1, 2, 3], "active": false},
      {"name": "Watcher", "components": [{"type": "Probe", "targets": ["Sky/Left/Pop", "Right/Pop/Spark"]}]}
    ]})");
    GameObject* left = Obj("Sky/Left");
    // Roots keep the order of the scene file: Sky, Right, Watcher. The name check below guards the
    // index.
    GameObject* right = world().roots()[1].get();
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(right->name(), "Right");
    EXPECT_EQ(left->tag(), "Floaty");
    EXPECT_EQ(left->transform().localPosition(), Vec3(-1, 0, 0));
    EXPECT_EQ(right->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_FALSE(right->activeSelf());

    // An override key is an object path, then component and field. "Pop/Probe.count" reaches the
    // child, while "Probe.label" has no path and so lands on the instance's root.
    EXPECT_EQ(P(left)->label, "L");
    EXPECT_EQ(P(left->Find("Pop"))->count, 7);
    EXPECT_EQ(left->Find("Pop/Spark")->GetComponent<Tracker>()->value, 42);
    EXPECT_EQ(P(right->Find("Pop"))->count, 1) << "overrides belong to one instance";
    EXPECT_EQ(right->Find("Pop/Spark")->GetComponent<Tracker>()->value, 1);

    // Both instances come from the same text, so a reference resolved by name across the scene
    // could end up in the wrong one. From Pop, "" and ".." both lead to the instance's root, the
    // first as the prefab's start and the second as Pop's parent; "." is Pop itself.
    for (GameObject* inst : {left, right}) {
        SCOPED_TRACE(inst->name());
        GameObject* pop = inst->Find("Pop");
        EXPECT_EQ(P(inst)->target.get(), pop);
        EXPECT_EQ(P(inst)->buddy.get(), P(pop));
        EXPECT_EQ(P(pop)->target.get(), inst->Find("Pop/Spark"));
        ASSERT_EQ(P(pop)->targets.size(), 3u);
        EXPECT_EQ(P(pop)->targets[0].get(), inst);
        EXPECT_EQ(P(pop)->targets[1].get(), inst);
        EXPECT_EQ(P(pop)->targets[2].get(), pop);
    }
    const Probe* watcher = ProbeAt("Watcher");
    EXPECT_EQ(watcher->targets[0].get(), left->Find("Pop"));
    EXPECT_EQ(watcher->targets[1].get(), right->Find("Pop/Spark"));
    // Right was loaded inactive, so its components have not been awakened, though its fields and
    // references are already filled in.
    EXPECT_EQ(P(left)->awakes, 1);
    EXPECT_EQ(P(right)->awakes, 0);
}

TEST_F(CorePrefab, AnOverriddenListOfReferencesResolvesToTheOverride) {
    // The prefab's own list waits for its references too; the override replaces that list
    // (paths in a scene file start at its roots).
    Load("Repoint", R"({"objects": [
      {"prefab": "bubble", "name": "One", "set": {"Pop/Probe.targets": ["One/Pop/Spark", "One/Pop"], "Pop/Probe.target": "One/Pop"}}
    ]})");
    GameObject* one = Obj("One");
    ASSERT_NE(one, nullptr);
    const Probe* pop = P(one->Find("Pop"));
    // The list shrinks from the prefab's three entries to the override's two. If the prefab's
    // waiting references still landed, the first entry would be the instance's root instead of
    // Spark.
    ASSERT_EQ(pop->targets.size(), 2u);
    EXPECT_EQ(pop->targets[0].get(), one->Find("Pop/Spark"));
    EXPECT_EQ(pop->targets[1].get(), one->Find("Pop"));
    EXPECT_EQ(pop->target.get(), one->Find("Pop"));
}

TEST_F(CorePrefab, PrefabsNestInsidePrefabs) {
    // The scene gives no name, so the root takes the prefab's own, Cluster. The override path
    // passes through the nested instance B1 to its child.
    Load("Nest", R"({"objects": [{"prefab": "cluster", "set": {"B1/Pop/Probe.count": 3}}]})");
    GameObject* b1 = Obj("Cluster/B1");
    GameObject* b2 = Obj("Cluster/B2");
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(P(b1)->target.get(), b1->Find("Pop"));
    EXPECT_EQ(P(b2)->target.get(), b2->Find("Pop"));
    // The 5 set by the cluster belongs to B2's root and the 3 set by the scene to B1's Pop. The
    // other two counts keep the bubble's values, which shows that neither override spills over.
    EXPECT_EQ(P(b2)->count, 5);
    EXPECT_EQ(P(b1)->count, 0);
    EXPECT_EQ(P(b1->Find("Pop"))->count, 3);
    EXPECT_EQ(P(b2->Find("Pop"))->count, 1);
}

TEST_F(CorePrefab, RunTimeInstancesAreIndependentAndAwakeAtOnce) {
    Load("Empty", R"({"objects": [{"name": "Tray"}]})");
    GameObject* tray = Obj("Tray");
    GameObject* a = world().InstantiatePrefab("bubble", tray);
    GameObject* b = world().InstantiatePrefab("bubble");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->parent(), tray);
    EXPECT_EQ(b->parent(), nullptr);
    // Awake and enable run inside the InstantiatePrefab call, but Start waits for the next tick,
    // where it is followed by the first Update in the same frame.
    EXPECT_EQ(P(a)->awakes, 1);
    EXPECT_EQ(P(a)->enables, 1);
    EXPECT_EQ(P(a)->starts, 0);
    EXPECT_EQ(P(a)->target.get(), a->Find("Pop"));
    EXPECT_EQ(P(b)->target.get(), b->Find("Pop"));
    P(a->Find("Pop"))->count = 99;
    EXPECT_EQ(P(b->Find("Pop"))->count, 1);
    Tick();
    EXPECT_EQ(P(a)->starts, 1);
    EXPECT_EQ(P(b)->updates, 1);
}

TEST_F(CorePrefab, FailedRunTimeInstanceLeavesNothingBehind) {
    // The unknown component sits in the last child, so the root and Ok with their valid probes
    // come before it in the file and must be undone when the load fails.
    WritePrefab("halfway", R"({"name": "Halfway", "components": [{"type": "Probe"}],
      "children": [{"name": "Ok", "components": [{"type": "Probe"}]}, {"name": "Bad", "components": [{"type": "Nope"}]}]})");
    Load("Empty", R"({"objects": [{"name": "Tray"}]})");
    GameObject* tray = Obj("Tray");
    EXPECT_EQ(world().InstantiatePrefab("ghost", tray), nullptr);
    EXPECT_NE(LastError().find("Prefab 'ghost'"), std::string::npos) << LastError();
    EXPECT_EQ(world().InstantiatePrefab("halfway", tray), nullptr);
    EXPECT_NE(LastError().find("unknown component type 'Nope'"), std::string::npos) << LastError();
    EXPECT_EQ(world().InstantiatePrefab("halfway"), nullptr);
    Tick();
    EXPECT_EQ(tray->childCount(), 0);
    EXPECT_EQ(world().roots().size(), 1u);
    EXPECT_TRUE(world().FindObjectsOfType<Probe>(true).empty());
    // Switching the parent off and on would wake or enable leftovers still attached to it. The
    // empty journal also shows that no callback ran on the half-built objects.
    tray->SetActive(false);
    tray->SetActive(true);
    Tick();
    EXPECT_TRUE(Journal().empty()) << Journal().front();
}

// Covers each direction a reference can take: down to a child and grandchild, to the object
// itself, up from a child to its parent, and out to an unrelated object. Eye is inactive and
// Tracker disabled, so a copy has to carry those states over as well.
constexpr const char* kTemplate = R"({"objects": [
  {"name": "Outside"},
  {"name": "Template", "tag": "Enemy", "layer": 4, "position": [1, 1], "rotation": 45, "scale": [2, 2],
   "components": [
     {"type": "Probe", "count": 5, "label": "T", "target": "Template/Eye", "buddy": "Template/Eye",
      "targets": ["Outside", "Template", "Template/Eye/Pupil"]},
     {"type": "Tracker", "value": 3, "enabled": false}],
   "children": [
     {"name": "Eye", "active": false, "components": [{"type": "Probe", "label": "E", "target": "Outside", "buddy": "Template"}],
      "children": [{"name": "Pupil"}]}
   ]}
]})";

TEST_F(CorePrefab, InstantiateCopiesTheSubtreeAndRepointsInnerReferences) {
    Load("Template", kTemplate);
    GameObject* original = Obj("Template");
    GameObject* outside = Obj("Outside");
    GameObject* copy = world().Instantiate(*original);
    ASSERT_NE(copy, original);
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->tag(), "Enemy");
    EXPECT_EQ(copy->layer(), 4);
    // The template gives only two numbers for position and scale; the third becomes 0 for position
    // and 1 for scale.
    EXPECT_EQ(copy->transform().localPosition(), Vec3(1, 1, 0));
    EXPECT_FLOAT_EQ(copy->transform().localEulerZ(), 45);
    EXPECT_EQ(copy->transform().localScale(), Vec3(2, 2, 1));
    GameObject* eye = copy->Find("Eye");
    ASSERT_NE(eye, nullptr);
    ASSERT_NE(copy->Find("Eye/Pupil"), nullptr);
    EXPECT_FALSE(eye->activeSelf());

    Probe* p = P(copy);
    EXPECT_EQ(p->count, 5);
    EXPECT_EQ(p->label, "T");
    EXPECT_EQ(p->target.get(), eye);
    EXPECT_EQ(p->buddy.get(), P(eye));
    ASSERT_EQ(p->targets.size(), 3u);
    EXPECT_EQ(p->targets[0].get(), outside) << "a reference out of the copy is kept";
    EXPECT_EQ(p->targets[1].get(), copy);
    EXPECT_EQ(p->targets[2].get(), copy->Find("Eye/Pupil"));
    EXPECT_EQ(P(eye)->target.get(), outside);
    EXPECT_EQ(P(eye)->buddy.get(), p);
    auto* tracker = copy->GetComponent<Tracker>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->value, 3);
    EXPECT_FALSE(tracker->enabled());

    // The copy wakes once on its own account, while its Eye is inactive and has not been awakened.
    EXPECT_EQ(p->awakes, 1) << "callback counts are the copy's own";
    EXPECT_EQ(P(eye)->awakes, 0);
    p->count = 1;
    EXPECT_EQ(P(original)->count, 5);
    EXPECT_EQ(P(original)->target.get(), original->Find("Eye"));

    // A piece of the subtree: what it pointed at outside itself stays.
    GameObject* eyeCopy = world().Instantiate(*original->Find("Eye"), outside);
    // Eye's buddy is Template, which lies outside the subtree copied this time, so the reference
    // stays on the original instead of moving to a copy.
    EXPECT_EQ(eyeCopy->parent(), outside);
    EXPECT_FALSE(eyeCopy->activeSelf());
    EXPECT_EQ(P(eyeCopy)->buddy.get(), P(original));
}

TEST_F(CorePrefab, InstantiatedInactiveTemplateChildBecomesActive) {
    // The usual pattern: a hidden template object cloned into a visible list.
    Load("Template", kTemplate);
    // Pupil is active itself and hidden only by its inactive parent Eye, so the probe added to it
    // does not wake.
    GameObject* hidden = Obj("Template")->Find("Eye/Pupil");
    hidden->AddComponent<Probe>()->label = "Pupil";
    EXPECT_EQ(CountNotes("Pupil.Awake"), 0);
    // Under the active Outside nothing hides the copy, so it wakes during the call. Both probes
    // share the label, and a count of one therefore means that the original stayed asleep.
    GameObject* shown = world().Instantiate(*hidden, Obj("Outside"));
    EXPECT_TRUE(shown->activeInHierarchy());
    EXPECT_EQ(CountNotes("Pupil.Awake"), 1);
    Tick();
    EXPECT_EQ(CountNotes("Pupil.Start"), 1);
    EXPECT_EQ(CountNotes("Pupil.Update"), 1);
}

}  // namespace
}  // namespace engine::test
