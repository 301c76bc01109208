// Kit behaviour the campfire relies on, checked through its controller: an
// item over two overlapping targets counts each once and reports one item
// done, a fade target without an image does nothing, and the cooking target's
// three outcomes (too short, burnt, just right) as the campfire wires them.
#include <gtest/gtest.h>

#include "game/stations/StationModules.h"
#include "game/stations/campfire/CampFireLevelManager.h"
#include "tests/game/test_kit_itemdrag_world.h"

namespace game::test {
namespace {

// Drags an item over trigger targets in a small physics world and reads the outcome from the item,
// the target and a real level manager. Targets are built first because their colliders are passed
// to the item, then Manage puts the item into a phase and wires its done event to the manager.
// After that a test alternates Place and Step, as contacts begin and end during physics steps. The
// manager's phase number is the final witness: one finished item moves it from 0 to 1.
constexpr Vec2 kCampAway{-300, 0};
constexpr Vec2 kCampFire{100, 0};

class CampFireTargets : public KitWorld {
public:
    CampFireLevelManager* manager = nullptr;

    void SetUp() override {
        KitWorld::SetUp();
        RegisterCampFireTypes(types_);
    }
    // A manager with one phase holding `item` (re-parented under its item holder) and a second, empty phase.
    void Manage(ItemDrag* item) {
        GameObject* phase = Box("Phase0", {0, 0}, {10, 10});
        GameObject* holder = Box("Items", {0, 0}, {10, 10}, phase);
        item->gameObject().SetParent(holder, true);
        // The empty phase gives the manager somewhere to go, so finishing the item shows up as
        // currentPhase 1.
        GameObject* next = Box("Phase1", {0, 0}, {10, 10});
        Box("Items", {0, 0}, {10, 10}, next);
        manager = world().CreateObject("CampFireLevelManager", nullptr, true)->AddComponent<CampFireLevelManager>();
        manager->gamePhases = {engine::Ref<GameObject>(phase), engine::Ref<GameObject>(next)};
        // The listener reads manager through this when the event fires, so Manage has to be
        // finished before the item touches a target.
        item->itemDone.AddListener([this] { manager->ItemDoneInPhase(); });
        Step();
    }
};

TEST_F(CampFireTargets, OverlappingTargetsCountOnceEachAndTheItemFinishesOnce) {
    auto* a = Target<TargetCondition_DragToPlace>("StackA", kCampFire);
    auto* b = Target<TargetCondition_DragToPlace>("StackB", kCampFire + Vec2(20, 0));
    ItemDrag* item = Item("Log", kCampAway, {ColliderOf(a), ColliderOf(b)});
    item->targetsToBeDone = 2;
    Manage(item);
    // The item lands at x 110, between centres 100 and 120, and so touches both. Passes two and
    // three revisit finished targets; counting contacts would reach 6 instead of 2.
    for (int pass = 0; pass < 3; ++pass) {
        Place(item, kCampFire + Vec2(10, 0));
        Step(3);
        Place(item, kCampAway);
        Step(3);
    }
    EXPECT_EQ(item->targetsDone, 2);
    EXPECT_EQ(manager->currentPhase, 1);
    EXPECT_EQ(manager->itemsDoneInCurrentPhase, 0) << "one item done, not one per contact";
}

TEST_F(CampFireTargets, AFadeTargetWithoutAnImageDoesNothingWhenTouched) {
    GameObject* bare = Box("Bare", kCampFire, {200, 200});
    bare->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    auto* fade = bare->AddComponent<TargetCondition_FadeOut>();
    fade->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    fade->fadeAmount = 500;
    ItemDrag* item = Item("Cloth", kCampAway, {bare->GetComponent<BoxCollider2D>()});
    item->targetsToBeDone = 1;
    Manage(item);
    Place(item, kCampFire);
    // Thirty steps of contact give the stay trigger repeated chances to act, so an unchanged
    // target is not a matter of too little time.
    Step(30);
    EXPECT_FALSE(fade->targetDone);
    EXPECT_EQ(item->targetsDone, 0);
    EXPECT_EQ(manager->currentPhase, 0);
}

struct CookCase {
    const char* name;
    std::vector<int> visits;  // physics steps over the fire, one entry per visit
    int itemsDone, good, burnt, fails;
};

class CampFireCooking : public CampFireTargets, public ::testing::WithParamInterface<CookCase> {};

TEST_P(CampFireCooking, OnlyTakingItOutGoldenCounts) {
    const CookCase& c = GetParam();
    auto* fire = Target<TargetCondition_RightAmountOfTime>("CookSausage", kCampFire);
    fire->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    fire->minTime = 2;
    fire->maxTime = 4;
    int good = 0, burnt = 0, fails = 0;
    fire->event_BecameGoodDone.AddListener([&] { ++good; });
    fire->event_BecameOverDone.AddListener([&] { ++burnt; });
    fire->event_TargetFail.AddListener([&] { ++fails; });
    ItemDrag* skewer = Item("SkewerSausage", kCampAway, {ColliderOf(fire)});
    skewer->targetsToBeDone = 1;
    Manage(skewer);
    for (int steps : c.visits) {
        Place(skewer, kCampFire);
        Step(steps);
        Place(skewer, kCampAway);
        Step(2);
    }
    Step(5);
    // With one item in phase 0, the phase number equals the number of items done.
    EXPECT_EQ(manager->currentPhase, c.itemsDone);
    EXPECT_EQ(good, c.good);
    EXPECT_EQ(burnt, c.burnt);
    EXPECT_EQ(fails, c.fails);
}

// Taking a step as 0.02 s, the visits last 1, 1.2 plus 1.2, 3, and 5 then 3 seconds against a
// window of 2 to 4. Time adds up over short visits. The 5 second visit passes through good before
// it burns, which is why the last case counts good twice, with one failure in between.
INSTANTIATE_TEST_SUITE_P(Outcomes, CampFireCooking,
                         ::testing::Values(CookCase{"TooShort", {50}, 0, 0, 0, 0},
                                           CookCase{"ShortTwiceAddsUp", {60, 60}, 1, 1, 0, 0},
                                           CookCase{"Golden", {150}, 1, 1, 0, 0},
                                           CookCase{"BurntThenGolden", {250, 150}, 1, 2, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
