// Finding objects and components: active-only name look-ups, paths that
// reach inactive descendants, tags, type searches and references to
// destroyed objects.
#include "TestWorld.h"

namespace engine::test {
namespace {

// Loads a fixture scene before each test, runs look-ups against it and compares paths or Tracker
// values. The cases rest on the scene's load order: Holder with a CAR below it, a root CAR, the
// inactive Sleeper and a root Wheel. Searches by name over the world start from active objects and
// go depth first, while a path from a given object also follows inactive children. The last tests
// destroy things and check that references and searches miss them at once, before the frame ends.
class CoreLookup : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        UseFixtureScene("Lookups");
        ASSERT_TRUE(world().LoadSceneNow("Lookups")) << LastError();
    }
    static std::string PathOf(const GameObject* o) { return o ? o->Path() : "(none)"; }
    static std::vector<int> Values(const std::vector<Tracker*>& ts) {
        std::vector<int> out;
        for (auto* t : ts) out.push_back(t->value);
        return out;
    }
};

TEST_F(CoreLookup, WorldFindByNameAndPath) {
    struct Case {
        const char* query;
        const char* expected;
    };
    // A path has to match as a whole. For CAR/Bubbles/Pop the root CAR is tried first; its Bubbles
    // has no Pop, so the search falls back to Holder/CAR, whose inactive Bubbles may be passed
    // through because just the first segment has to be active.
    const Case cases[] = {
        {"CAR", "Holder/CAR"},                   // first in load order, though not a root
        {"Wheel", "Holder/CAR/Wheel"},           // depth first: before the root Wheel
        {"Bubbles", "CAR/Bubbles"},              // the inactive Holder/CAR/Bubbles is skipped
        {"Pop", "(none)"},                       // under an inactive object
        {"Sleeper", "(none)"},                   // inactive itself
        {"CAR/Bubbles", "CAR/Bubbles"},          // a path tries active roots first
        {"CAR/Bubbles/Pop", "Holder/CAR/Bubbles/Pop"},  // then any active CAR; inactive children are reached
        {"Bubbles/Pop", "(none)"},               // the only Bubbles with a Pop is inactive
        {"Holder/CAR/Wheel", "Holder/CAR/Wheel"},
        {"Sleeper/Wheel", "(none)"},             // the first segment must be active
        {"/CAR/Bubbles", "CAR/Bubbles"},         // a leading slash means a root
        {"CAR/Nope", "(none)"},
        {"Nope", "(none)"},
        {"", "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(PathOf(world().Find(c.query)), c.expected) << "Find(\"" << c.query << "\")";
}

TEST_F(CoreLookup, RelativeFindIncludesInactiveChildren) {
    GameObject* holder = Obj("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(PathOf(holder->Find("CAR/Bubbles/Pop")), "Holder/CAR/Bubbles/Pop");
    // Two dots step up to the parent: from Bubbles back to CAR, then down to its Wheel.
    EXPECT_EQ(PathOf(holder->Find("CAR/Bubbles/../Wheel")), "Holder/CAR/Wheel");
    EXPECT_EQ(PathOf(holder->Find("Bubbles")), "(none)");  // only direct children by name
    GameObject* sleeper = world().roots()[2].get();
    ASSERT_EQ(sleeper->name(), "Sleeper");
    EXPECT_EQ(PathOf(sleeper->Find("Wheel")), "Sleeper/Wheel");
    Transform* wheel = holder->transform().Find("CAR/Wheel");
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->gameObject().Path(), "Holder/CAR/Wheel");
}

TEST_F(CoreLookup, TagsFindActiveObjectsOnly) {
    EXPECT_EQ(PathOf(world().FindWithTag("Vehicle")), "Holder/CAR");
    EXPECT_EQ(PathOf(world().FindWithTag("Round")), "Holder/CAR/Wheel");
    std::vector<std::string> round;
    for (auto* o : world().FindAllWithTag("Round")) round.push_back(o->Path());
    EXPECT_EQ(round, (std::vector<std::string>{"Holder/CAR/Wheel", "Wheel"}));
    EXPECT_EQ(world().FindWithTag("Nothing"), nullptr);
    EXPECT_TRUE(world().FindAllWithTag("Nothing").empty());
}

TEST_F(CoreLookup, TypeSearchesHonourActivityAndIncludeKeptObjects) {
    ASSERT_NE(world().FindObjectOfType<Tracker>(), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Tracker>()->value, 1);
    // The default leaves out 2 and 4; passing true adds them at their place in load order, so 2
    // comes before 3.
    EXPECT_EQ(Values(world().FindObjectsOfType<Tracker>()), (std::vector<int>{1, 3}));
    EXPECT_EQ(Values(world().FindObjectsOfType<Tracker>(true)), (std::vector<int>{1, 2, 3, 4}));

    // Keeping the root CAR lets its tracker 3 survive the next load, while tracker 1 goes with the
    // old scene.
    world().KeepAcrossScenes(world().roots()[1].get());  // the root CAR
    Load("Empty", R"({"objects": [{"name": "Other", "components": [{"type": "Tracker", "value": 9}]}]})");
    ASSERT_NE(world().FindObjectOfType<Tracker>(), nullptr);
    EXPECT_EQ(world().FindObjectOfType<Tracker>()->value, 3);  // kept objects come first in load order
    EXPECT_EQ(Values(world().FindObjectsOfType<Tracker>()), (std::vector<int>{3, 9}));
    EXPECT_EQ(PathOf(Obj("CAR/Bubbles")), "CAR/Bubbles");
}

TEST_F(CoreLookup, ComponentInChildrenAndInParent) {
    GameObject* holder = Obj("Holder");
    GameObject* bubbles = Obj("Holder/CAR/Bubbles");
    GameObject* wheel = Obj("Holder/CAR/Wheel");
    ASSERT_TRUE(holder && bubbles && wheel);
    ASSERT_NE(holder->GetComponentInChildren<Tracker>(), nullptr);
    EXPECT_EQ(holder->GetComponentInChildren<Tracker>()->value, 1);
    // The object the search starts from counts too: Bubbles is itself inactive, so nothing is
    // found without the flag.
    EXPECT_EQ(bubbles->GetComponentInChildren<Tracker>(), nullptr);  // inactive subtree
    ASSERT_NE(bubbles->GetComponentInChildren<Tracker>(true), nullptr);
    EXPECT_EQ(bubbles->GetComponentInChildren<Tracker>(true)->value, 2);
    std::vector<Tracker*> all;
    holder->GetComponentsInChildren<Tracker>(all);
    EXPECT_EQ(Values(all), (std::vector<int>{1}));
    all.clear();
    holder->GetComponentsInChildren<Tracker>(all, true);
    EXPECT_EQ(Values(all), (std::vector<int>{1, 2}));

    ASSERT_NE(wheel->GetComponentInParent<Tracker>(), nullptr);
    EXPECT_EQ(wheel->GetComponentInParent<Tracker>()->value, 1);
    // Holder has no Tracker of its own and no parent, so the upward search ends empty, although
    // one lies below it.
    EXPECT_EQ(holder->GetComponentInParent<Tracker>(), nullptr);
    EXPECT_EQ(bubbles->Find("Pop")->GetComponentInParent<Tracker>()->value, 2);  // itself first
}

TEST_F(CoreLookup, ReferencesToADestroyedSubtreeTestMissingAtOnce) {
    GameObject* car = world().roots()[1].get();
    ASSERT_EQ(car->Path(), "CAR");
    Ref<GameObject> carRef(car);
    Ref<GameObject> childRef(car->Find("Bubbles"));
    Ref<Tracker> trackerRef(car->GetComponent<Tracker>());
    ASSERT_TRUE(carRef && childRef && trackerRef);

    world().Destroy(car);
    // Destroy marks the whole subtree, so references to the object, its child and its component
    // read as missing before anything is freed. Until then raw() still gives the old address for
    // comparing.
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(childRef) << "a child of a destroyed object";
    EXPECT_FALSE(trackerRef) << "a component of a destroyed object";
    // The one active Bubbles was below this CAR; the one below Holder is inactive.
    EXPECT_EQ(Obj("Bubbles"), nullptr);
    EXPECT_EQ(Values(world().FindObjectsOfType<Tracker>()), (std::vector<int>{1}));
    EXPECT_EQ(carRef.raw(), car);  // identity survives until removal

    Tick();
    EXPECT_EQ(world().roots().size(), 3u);
    EXPECT_FALSE(carRef);

    Ref<GameObject> wheelRef(world().roots().back().get());
    // No Tick is needed here: the root is out of the list when the call returns, 3 down to 2.
    world().DestroyImmediate(wheelRef.get());
    EXPECT_FALSE(wheelRef);
    EXPECT_EQ(world().roots().size(), 2u);
}

TEST_F(CoreLookup, DestroyedComponentIsNoLongerFound) {
    GameObject* car = Obj("Holder/CAR");
    Tracker* t = car->GetComponent<Tracker>();
    Ref<Tracker> ref(t);
    world().Destroy(t);
    EXPECT_FALSE(ref);
    // Look-ups by type and by type name both skip the marked component at once, while the
    // component list loses it at the end of the frame and the object lives on.
    EXPECT_EQ(car->GetComponent<Tracker>(), nullptr);
    EXPECT_EQ(car->GetComponentByTypeName("Tracker"), nullptr);
    Tick();
    EXPECT_TRUE(car->components().empty());
    EXPECT_TRUE(car->IsAlive());
}

}  // namespace
}  // namespace engine::test
