// DragableObject and ItemDragAndDrop: following the finger under the ceiling,
// letting go (by lifting or by the application pausing), the return glide,
// progressive targets, and placing an item into its target for good.
#include <gtest/gtest.h>

#include "tests/game/test_kit_dragable_world.h"

namespace game::test {
namespace {

using KitDragable = DragableKitWorld;

// "Stray" stands in the item's path but is never added to its targets, so touching it must count
// for nothing in each of the three classes.
TEST_F(KitDragable, AnItemWithoutTargetsNeverFinishes) {
    Target("Stray", {0, 100});
    struct Row {
        const char* kind;
        std::function<DragableObject*()> make;
    };
    // The hold item needs only 0.02 s, one physics step, while the loop rests on "Stray" for 0.2
    // s. Were a target that isn't listed counted, this row would finish.
    const std::vector<Row> rows = {
        {"DragableObject", [this] { return MakeItem<DragableObject>("Plain", {0, -200}); }},
        {"ItemDragAndDrop", [this] { return MakeItem<ItemDragAndDrop>("Drop", {0, -200}); }},
        {"ItemHoldForPeriodOfTIme",
         [this] { return MakeItem<ItemHoldForPeriodOfTIme>("Hold", {0, -200}, [](auto& i) { i.timeToHold = 0.02f; }); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        Log::Clear();
        DragableObject* item = row.make();
        Grab({0, -200});
        MoveTo({0, 100});
        Seconds(0.2f);
        Up({0, 100});
        item->TargetDone();  // nothing to mark: an empty list is not "all done"
        EXPECT_TRUE(item->isDragable);
        EXPECT_TRUE(item->targetDone.empty());
        EXPECT_FALSE(Log::Contains("Finish item"));
        // The next row grabs at the same point, so the old item has to be gone or it could take
        // the grab instead.
        world().DestroyImmediate(&item->gameObject());
    }
}

TEST_F(KitDragable, FollowsTheFingerBelowTheTopLimit) {
    auto* item = MakeItem<CountingDragable>("Item", {0, -200});
    EXPECT_EQ(item->topLimit, Vec3(0, kTopLimit, 0));
    Grab({0, -200});
    struct Row {
        Vec2 finger, expected;
    };
    // Only y is capped, and x passes through unchanged: a finger at (120, 500) leaves the item at
    // (120, kTopLimit). The second row sits on the limit itself, and the last one checks that the
    // item comes down again after being held at the ceiling.
    for (const Row& row : std::vector<Row>{{{50, 250}, {50, 250}},
                                           {{50, kTopLimit}, {50, kTopLimit}},
                                           {{120, 500}, {120, kTopLimit}},
                                           {{-400, 900}, {-400, kTopLimit}},
                                           {{-400, -350}, {-400, -350}}}) {
        MoveTo(row.finger);
        EXPECT_EQ(Where(*item), row.expected) << row.finger.x << ", " << row.finger.y;
        EXPECT_EQ(item->transform().position().z, 90);
        EXPECT_EQ(item->targetPosition, Vec3(row.expected, 90));
    }
    EXPECT_EQ(item->gameObject().parent(), canvas());
    EXPECT_EQ(item->begins, 1);
    EXPECT_EQ(item->drags, 6);  // one for the grab's own move
    Up({-400, -350});
    EXPECT_EQ(item->ends, 1);
}

TEST_F(KitDragable, PausingReleasesTheItemAsLiftingTheFingerDoes) {
    // Both ways of letting go run against the same expectations, so a pause has to restore
    // everything that a lift restores: parent, place, scale, size and rotation.
    for (const bool pause : {false, true}) {
        SCOPED_TRACE(pause ? "pause" : "lift");
        // The parent is a shelf away from the origin, so local and world positions differ: local
        // (-50, 20) on a shelf at (100, -200) is (50, -180) in the world. Restoring the wrong one
        // of the two would show below.
        GameObject* shelf = Box(pause ? "ShelfB" : "ShelfA", {100, -200}, {300, 200});
        auto* item = MakeItem<CountingDragable>(
            "Item", {-50, 20},
            [](CountingDragable& i) {
                i.backToStartPosition = true;
                i.scaleWhenGrabbed = true;
                i.scaleVector = {1.5f, 1.5f, 1};
                i.resizeWhenGrabbed = true;
                i.resizeVector = {120, 120};
                i.rotateWenGrabbed = true;
                i.rotationVector = {0, 0, 30};
            },
            shelf);
        const Vec2 start = Where(*item);
        Grab(start);
        MoveTo({-200, 0});
        // While held, the item hangs on the canvas instead of the shelf, and this is what makes
        // the return of the parent worth checking after release.
        EXPECT_EQ(item->gameObject().parent(), canvas());
        EXPECT_EQ(item->transform().localScale(), Vec3(1.5f, 1.5f, 1));
        EXPECT_EQ(item->rectTransform()->sizeDelta(), Vec2(120, 120));
        EXPECT_FLOAT_EQ(item->transform().eulerZ(), 30);
        if (pause) {
            world().SendApplicationPause(true);
            world().SendApplicationPause(false);
            MoveTo({-100, 100});  // the finger is still down: the item must stay put
        }
        Up({-100, 100});
        EXPECT_EQ(item->gameObject().parent(), shelf);
        EXPECT_EQ(item->transform().localPosition(), Vec3(-50, 20, 0));
        EXPECT_EQ(item->transform().localScale(), Vec3(1, 1, 1));
        EXPECT_EQ(item->rectTransform()->sizeDelta(), Vec2(80, 80));
        EXPECT_FLOAT_EQ(item->transform().eulerZ(), 0);
        // The pause pass goes through a pause, a resume and then a real lift, yet the drag may end
        // only once in total.
        EXPECT_EQ(item->ends, 1);
        // The item is a child of the shelf again, so it is destroyed along with it.
        world().DestroyImmediate(shelf);
    }
}

// The point kept under the finger is dragPoint, not the spot where the finger landed. The handle
// sits at (20, -30) in the item, so the offset is its negative, (-20, 30). With the finger at
// (100, 0) the item goes to (80, 30), which puts the handle at (100, 0).
TEST_F(KitDragable, OffsetKeepsTheGrabPointUnderTheFinger) {
    auto* item = MakeItem<DragableObject>("Item", {0, -200}, [](DragableObject& i) { i.offset = true; });
    GameObject* handle = Box("Handle", {20, -30}, {10, 10}, &item->gameObject());
    item->dragPoint.Reset(handle);
    Grab({10, -210});
    EXPECT_EQ(item->offsetVector, Vec3(-20, 30, 0));
    MoveTo({100, 0});
    EXPECT_EQ(Where(handle), Vec2(100, 0));
}

TEST_F(KitDragable, TheReturnGlideWaitsTwoFramesAndArrivesExactly) {
    auto* item = MakeItem<DragableObject>("Item", {0, -200}, [](DragableObject& i) {
        i.backToStartPosition = true;
        i.lepring = true;
        i.draggingSpeed = 90;  // factor 1 per frame: the smoothed follow reaches the finger at once
    });
    Grab({0, -200});
    MoveTo({-300, 100});
    EXPECT_EQ(Where(*item), Vec2(-300, 100));
    Up({-300, 100});
    // Letting go must not move the item by itself; the glide comes with later frames.
    EXPECT_EQ(Where(*item), Vec2(-300, 100));
    Tick();
    const Vec2 afterOne = Where(*item);
    // Home is at x = 0 and the release at x = -300, so -150 is half way. An item that jumped home
    // at once would fail here.
    EXPECT_LT(afterOne.x, -150);  // at most one step of the glide so far
    // The Tick above is already the first frame. The cap of 60 ends the loop if the item never
    // arrives, so that the checks below fail instead of the test hanging.
    int frames = 1;
    while (Where(*item) != Vec2(0, -200) && frames < 60) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(item->transform().localPosition(), Vec3(0, -200, 0));
    EXPECT_LT(frames, 30);
}

TEST_F(KitDragable, ProgressiveTargetsAreDoneInListOrderOnly) {
    struct Row {
        bool progressive;
        std::vector<int> visits;
        std::vector<bool> done;
    };
    // In progressive mode a target counts only once those before it are done. Visiting 1 and 2
    // marks nothing because 0 is still open, and visiting 0 and 2 marks only 0 because 1 was
    // skipped. Without it, order doesn't matter.
    const std::vector<Row> rows = {
        {true, {1, 2}, {false, false, false}},
        {true, {0, 2}, {true, false, false}},
        {true, {0, 1, 2}, {true, true, true}},
        {false, {2, 0}, {true, false, true}},
        {false, {2, 1, 0}, {true, true, true}},
    };
    const std::vector<Vec2> at = {{-300, 100}, {0, 100}, {300, 100}};
    for (size_t r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE("row " + std::to_string(r));
        std::vector<BoxCollider2D*> targets;
        for (size_t i = 0; i < at.size(); ++i) targets.push_back(Target("T" + std::to_string(i), at[i], true));
        // A hold of 0.04 s is two physics steps, and each visit below lasts 0.1 s, so a visit to
        // an open target is long enough to complete it.
        auto* item = MakeItem<ItemHoldForPeriodOfTIme>("Item", {0, -200}, [&](ItemHoldForPeriodOfTIme& i) {
            i.progressiveTargets = row.progressive;
            i.timeToHold = 0.04f;
            for (auto* t : targets) i.targets.emplace_back(t);
        });
        // Progressive mode works through the colliders: at the start only the first target is
        // enabled, so the others can't be touched yet.
        for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i]->enabled(), !row.progressive || i == 0);
        Grab({0, -200});
        for (int v : row.visits) {
            MoveTo(at[static_cast<size_t>(v)]);
            Seconds(0.1f);
            MoveTo({0, -200});
            // A frame is shorter than a physics step, so a single one may pass without any step.
            // Two frames contain at least one, which lets the contact end before the next visit.
            Tick(2);
        }
        Up({0, -200});
        EXPECT_EQ(item->targetDone, row.done);
        const bool all = std::count(row.done.begin(), row.done.end(), true) == 3;
        // Dragging stops only when all three targets are done; a partly finished item can still be
        // picked up.
        EXPECT_EQ(item->isDragable, !all);
        world().DestroyImmediate(&item->gameObject());
        for (auto* t : targets) world().DestroyImmediate(&t->gameObject());
    }
}

TEST_F(KitDragable, TouchingTheTargetPlacesTheItemInItForGood) {
    for (const bool disableTarget : {true, false}) {
        SCOPED_TRACE(disableTarget ? "disableTarget" : "target stays on");
        Log::Clear();
        BoxCollider2D* basket = Target("Basket", {300, 100});
        auto* item = MakeItem<ItemDragAndDrop>("Ball", {0, -200}, [&](ItemDragAndDrop& i) {
            i.targets.emplace_back(basket);
            i.backToStartPosition = true;
            i.disableTarget = disableTarget;
        });
        GameObject* check = Box("Check", {30, 30}, {20, 20}, &item->gameObject());
        check->SetActive(false);
        item->check.Reset(check);
        Grab({0, -200});
        // The finger stops off the basket's centre on purpose, so the local position of zero below
        // shows that the item was snapped into place and not just left where it was dropped.
        MoveTo({280, 90});
        Tick(2);
        EXPECT_TRUE(Log::Contains("Target Done"));
        EXPECT_TRUE(Log::Contains("Finish item"));
        EXPECT_EQ(item->gameObject().parent(), &basket->gameObject());
        EXPECT_EQ(item->transform().localPosition(), Vec3(0, 0, 0));
        // The setup turned backToStartPosition on. Placing the item switches it off and makes the
        // basket its tempParent, so a later release has no way back to the old place.
        EXPECT_EQ(item->tempParent.get(), &basket->gameObject());
        EXPECT_FALSE(item->backToStartPosition);
        EXPECT_FALSE(item->enabled());
        EXPECT_EQ(basket->enabled(), !disableTarget);
        EXPECT_TRUE(check->activeSelf());
        // Finished: further drags, releases and pauses leave it where it is.
        MoveTo({-200, -200});
        Up({-200, -200});
        Grab({300, 100});
        MoveTo({-200, 0});
        Up({-200, 0});
        // These direct calls don't go through the pointer input, so the methods themselves have to
        // leave a finished item alone, even with its component disabled.
        item->DropItem();
        engine::PointerEventData drag;
        // Pointer events carry screen coordinates, so the world point has to be converted first.
        drag.position = engine::WorldToScreen(world(), {-250, -250});
        item->OnBeginDrag(drag);
        item->OnDrag(drag);
        world().SendApplicationPause(true);
        world().SendApplicationPause(false);
        EXPECT_EQ(Where(*item), Vec2(300, 100));
        EXPECT_EQ(item->gameObject().parent(), &basket->gameObject());
        EXPECT_FALSE(item->isDragable);
        EXPECT_TRUE(check->activeSelf());
        world().DestroyImmediate(&basket->gameObject());
    }
}

TEST_F(KitDragable, APlacedItemIsNotPulledOutByAnEarlierReturnGlide) {
    // Large, so that the item still touches it while the glide tugs it back each frame.
    BoxCollider2D* basket = Target("Basket", {300, 100}, false, {260, 260});
    auto* item = MakeItem<ItemDragAndDrop>("Ball", {0, -200}, [&](ItemDragAndDrop& i) {
        i.targets.emplace_back(basket);
        i.backToStartPosition = true;
        i.lepring = true;
        i.draggingSpeed = 90;
    });
    Grab({0, -200});
    MoveTo({-300, 0});
    Up({-300, 0});  // the glide home starts
    // The glide may already have moved the item, so the grab uses its current place and not the
    // release point.
    Grab(Where(*item));
    MoveTo({300, 100});
    Tick(2);
    // If the item was never placed, the check after the wait would mean nothing, so the test stops
    // here.
    ASSERT_EQ(item->gameObject().parent(), &basket->gameObject());
    // A second is 60 frames, while the glide test above gets home in fewer than 30 from a greater
    // distance. A glide still running would have pulled the item out by now.
    Seconds(1);
    EXPECT_EQ(item->transform().localPosition(), Vec3(0, 0, 0));
}

}  // namespace
}  // namespace game::test
