// PackingItem: which triggers count as a container slot, and that a packed
// item stays in its container whatever the finger or the application does.
#include <gtest/gtest.h>

#include "game/stations/packing/PackingItem.h"
#include "game/stations/packing/PackingLevelManager.h"
#include "tests/game/test_kit_dragable_world.h"

namespace game::test {
namespace {

// The tests build containers and items in code, drag them with a simulated finger and check where
// an item ends up. A packed item becomes a child of the slot's "Place" object, the "Phase" of the
// container's animator goes up by one, and the manager's itemsInPlace counts it. This happens
// during the drag, before the finger is lifted. SetUp prepares what the tests share: the
// registered types, the animation file and one manager.
class PackingItems : public DragableKitWorld {
protected:
    void SetUp() override {
        DragableKitWorld::SetUp();
        types_.Register<PackingLevelManager>();
        types_.Register<PackingItem>();
        types_.Register<PackingContainerSound>();
        // Containers name "packing_container" as their controller, so the shipped file is copied
        // into the asset folder of this test. Overwriting keeps the copy from failing when the
        // file is already there.
        std::filesystem::copy_file(std::filesystem::path(PW_ASSET_DIR) / "anim" / "packing_container.json",
                                   dir_ / "assets" / "anim" / "packing_container.json",
                                   std::filesystem::copy_options::overwrite_existing);
        GameObject* holder = world().CreateObject(PackingLevelManager::kObjectName);
        manager = holder->AddComponent<PackingLevelManager>();
        // Tests that pack a single item stay one short of this total; only the one with Sock and
        // Hat reaches it.
        manager->numberOfItems = 2;
    }

    // A container at `at` with one trigger slot of `tag`: the slot's first child
    // holds packed items and the container carries the "Phase" animator.
    GameObject* Container(const std::string& name, Vec2 at, const std::string& tag, bool place = true,
                          bool animator = true) {
        GameObject* box = Box(name, at, {200, 200});
        if (animator) box->AddComponent<engine::Animator>()->controller = "packing_container";
        // The slot is a child of the box, so {0, 0} centres it there. The resulting chain is box,
        // slot, Place, item, and the tag sits on the slot, not on the box.
        GameObject* slot = Box(name + "Slot", {0, 0}, {120, 120}, box);
        slot->SetTag(tag);
        auto* trigger = slot->AddComponent<BoxCollider2D>();
        trigger->SetIsTrigger(true);
        if (place) Box("Place", {0, 10}, {10, 10}, slot);
        return slot;
    }
    PackingItem* Item(const std::string& name, Vec2 at, const std::string& tag) {
        return MakeItem<PackingItem>(name, at, [&](PackingItem& i) {
            i.gameObject().SetTag(tag);
            // The refusal rows depend on this: they expect the item back near y = -200 after the
            // finger is lifted.
            i.backToStartPosition = true;
            i.lepring = true;
            i.draggingSpeed = 90;
        });
    }
    // Leaves the finger down, so the caller decides when to call Up. The 0.1 seconds give the item
    // frames in which to follow the finger and meet the trigger.
    void DragOnto(Vec2 from, Vec2 to) {
        Grab(from);
        MoveTo(to);
        Seconds(0.1f);
    }

    PackingLevelManager* manager = nullptr;
};

TEST_F(PackingItems, OnlyAContainerSlotOfTheSameTagTakesTheItem) {
    struct Row {
        const char* what;
        std::function<void()> build;
        bool packs;
    };
    // Each refusal row takes away one thing a slot needs, and the last row has them all. The first
    // row offers the right tag, a trigger, an animator and a child, but on another item instead of
    // a container slot.
    const std::vector<Row> rows = {
        {"another item of the same tag, as a trigger",
         [this] {
             PackingItem* other = Item("Other", {0, 100}, "Clothes");
             other->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
             other->gameObject().AddComponent<engine::Animator>();
             Box("Inner", {0, 0}, {5, 5}, &other->gameObject());
         },
         false},
        {"a slot of another tag", [this] { Container("Box", {0, 100}, "Toys"); }, false},
        {"a slot with nowhere to put the item", [this] { Container("Box", {0, 100}, "Clothes", false); }, false},
        {"a slot of a container without an animator",
         [this] { Container("Box", {0, 100}, "Clothes", true, false); }, false},
        {"a slot of the same tag", [this] { Container("Box", {0, 100}, "Clothes"); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.build();
        PackingItem* item = Item("Shirt", {0, -200}, "Clothes");
        DragOnto({0, -200}, {0, 100});
        Up({0, 100});
        Seconds(0.5f);
        EXPECT_EQ(item->isDragable, !row.packs);
        EXPECT_EQ(manager->itemsInPlace, row.packs ? 1 : 0);
        if (row.packs) {
            EXPECT_EQ(item->gameObject().parent()->name(), "Place");
            EXPECT_EQ(item->currentAnimPhase, 0);
            // Three steps up from the item's parent chain: Place, then the slot, then the box that
            // carries the animator. The item keeps the phase it found, 0, while the animator
            // already shows 1.
            EXPECT_EQ(item->gameObject().parent()->parent()->parent()->GetComponent<engine::Animator>()->GetInteger("Phase"), 1);
        } else {
            EXPECT_NEAR(Where(*item).y, -200, 0.5f);  // glided back
        }
        // All rows share one world and reuse these names, so leftovers would be found or touched
        // by the next row. Destroying "Box" takes its slot along, and the shared manager's count
        // is put back by hand.
        for (const char* name : {"Other", "Box", "Shirt"})
            while (GameObject* o = world().Find(name)) world().DestroyImmediate(o);
        manager->itemsInPlace = 0;
    }
}

TEST_F(PackingItems, TwoItemsOfOneTagFillTwoSlotsAndThePhaseCountsEach) {
    GameObject* first = Container("Case", {-150, 100}, "Clothes");
    GameObject* caseObject = first->parent();
    // Local x 150 in a box at x = -150 puts this slot at {0, 100}, where the Hat is dragged. The
    // slots are 120 wide, so they span -210 to -90 and -60 to 60 and do not overlap.
    GameObject* second = Box("CaseSlot2", {150, 0}, {120, 120}, caseObject);
    second->SetTag("Clothes");
    second->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    Box("Place", {0, 0}, {10, 10}, second);
    PackingItem* a = Item("Sock", {-150, -250}, "Clothes");
    PackingItem* b = Item("Hat", {150, -250}, "Clothes");
    DragOnto({-150, -250}, {-150, 100});
    Up({-150, 100});
    Grab({150, -250});
    MoveTo({0, 100});  // the first slot is closed now; the second one is beside it
    // Cleared before the frames that pack the Hat, so a message found later can only come from the
    // completed set.
    Log::Clear();
    Seconds(0.1f);
    Up({0, 100});
    EXPECT_EQ(a->currentAnimPhase, 0);
    // The Sock finds phase 0 and raises it to 1; the Hat finds 1 and raises it to 2.
    EXPECT_EQ(b->currentAnimPhase, 1);
    EXPECT_EQ(caseObject->GetComponent<engine::Animator>()->GetInteger("Phase"), 2);
    EXPECT_EQ(manager->itemsInPlace, 2);
    // With the 0.1 seconds above, about 0.8 seconds have passed without praise; it must arrive by
    // about 1.1 seconds.
    Seconds(0.7f);
    EXPECT_FALSE(Log::Contains("family's message"));
    Seconds(0.3f);
    EXPECT_TRUE(Log::Contains("family's message"));  // the praise came, in a world without a MenuManager
}

TEST_F(PackingItems, APackedItemStaysWhereverTheFingerGoesAndThroughAPause) {
    Container("Bag", {0, 100}, "Clothes");
    PackingItem* item = Item("Shirt", {0, -200}, "Clothes");
    DragOnto({0, -200}, {0, 100});
    // Taken while the finger is still down, as the reference for the check after the pause and the
    // release.
    GameObject* place = item->gameObject().parent();
    ASSERT_EQ(place->name(), "Place");
    MoveTo({300, -300});  // the finger is still down and moves on
    world().SendApplicationPause(true);
    world().SendApplicationPause(false);
    Up({300, -300});
    Seconds(0.5f);
    EXPECT_EQ(item->gameObject().parent(), place);
    // A zero local position means the item sits exactly on Place and did not follow the finger to
    // {300, -300}.
    EXPECT_EQ(item->transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(item->isDragable);
    EXPECT_FALSE(item->enabled());
    EXPECT_FALSE(item->GetComponent<BoxCollider2D>()->enabled());
    EXPECT_EQ(manager->itemsInPlace, 1);
}

}  // namespace
}  // namespace game::test
