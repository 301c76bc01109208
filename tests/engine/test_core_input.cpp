// Polled input: keys and buttons across frames, the mouse and the first touch
// standing in for it, touch phases, and what a frame's events leave behind.
#include "TestWorld.h"
#include "engine/input/Input.h"

#include <limits>

namespace engine::test {
namespace {

// Queues raw key, scroll and pointer events, runs a frame, and then checks the polled state that
// the frame leaves. The order matters in every test: queue first, tick second, read last, since
// press and release edges, scroll and movement hold for a single frame. Held keys, touches and the
// pointer position carry over from one tick to the next, so later steps of a test build on the
// earlier ones.
class CoreInput : public TestWorld {
protected:
    Input& in() { return world().input(); }
    void Key(const char* name, bool down) { in().QueueKey(name, down); }
    void Pointer(PointerInput::Kind kind, int id, Vec2 at) { in().QueuePointer(kind, id, at); }
};

TEST_F(CoreInput, KeysAcrossFrames) {
    struct Step {
        std::vector<std::pair<const char*, bool>> queued;  // events before the frame
        bool down, held, up;
    };
    // The rows are consecutive frames of one run, not separate cases: row 2 is held with nothing
    // queued because row 1 pressed the key. Reordering or removing a row changes what the
    // following rows should expect.
    const Step steps[] = {
        {{{"space", true}}, true, true, false},
        {{}, false, true, false},
        {{{"space", true}}, false, true, false},  // a repeat while held is not a new press
        {{{"space", false}}, false, false, true},
        {{}, false, false, false},
        {{{"space", true}, {"space", false}}, true, false, true},  // both within one frame
        {{{"space", false}}, false, false, false},                 // a release without a press
    };
    int frame = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        for (const auto& [name, down] : s.queued) Key(name, down);
        Tick();
        EXPECT_EQ(in().GetKeyDown("space"), s.down);
        EXPECT_EQ(in().GetKey("space"), s.held);
        EXPECT_EQ(in().GetKeyUp("space"), s.up);
        EXPECT_FALSE(in().GetKey("d"));
    }
}

TEST_F(CoreInput, WheelNotchesCountForOneFrame) {
    in().QueueScroll(1);
    in().QueueScroll(2);
    world().Tick(kFrame);
    EXPECT_FLOAT_EQ(in().mouseScrollDelta(), 3.0f);
    world().Tick(kFrame);
    EXPECT_FLOAT_EQ(in().mouseScrollDelta(), 0.0f);
    // A non-finite notch must add nothing; summed in like the 1 + 2 = 3 above, it would leave the
    // delta infinite.
    in().QueueScroll(std::numeric_limits<float>::infinity());
    world().Tick(kFrame);
    EXPECT_FLOAT_EQ(in().mouseScrollDelta(), 0.0f);
}

TEST_F(CoreInput, CancelIsEscapeOrBack) {
    for (const char* key : {"escape", "AC Back"}) {
        SCOPED_TRACE(key);
        Key(key, true);
        Tick();
        EXPECT_TRUE(in().GetButtonDown("Cancel"));
        EXPECT_TRUE(in().GetButton("Cancel"));
        Key(key, false);
        Tick();
        EXPECT_FALSE(in().GetButton("Cancel"));
    }
    // Any other key leaves Cancel alone, and a plain key name also works as a button name.
    Key("space", true);
    Tick();
    EXPECT_FALSE(in().GetButtonDown("Cancel"));
    EXPECT_TRUE(in().GetButtonDown("space"));
}

TEST_F(CoreInput, FirstTouchDrivesTheMouseThroughItsPhases) {
    using K = PointerInput::Kind;
    Pointer(K::Down, 0, {10, 20});
    Tick();
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(in().GetMouseButtonDown(0));
    EXPECT_TRUE(in().GetMouseButton(0));
    EXPECT_FALSE(in().GetMouseButton(1));
    EXPECT_EQ(in().mousePosition(), Vec2(10, 20));
    EXPECT_TRUE(in().AnyPointerHeld());

    Tick();
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(in().GetMouseButtonDown(0));
    EXPECT_TRUE(in().GetMouseButton(0));

    // The delta spans the whole frame, not the last event: from (10, 20) through (13, 20) to (15,
    // 24) gives (5, 4). The mouse axes are a tenth of that, 0.5 and 0.4, while both moves stay
    // separate in the frame's event list.
    Pointer(K::Move, 0, {13, 20});
    Pointer(K::Move, 0, {15, 24});
    Tick();
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in().GetTouch(0).deltaPosition, Vec2(5, 4));
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse X"), 0.5f);
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse Y"), 0.4f);
    EXPECT_EQ(in().frameEvents().size(), 2u);

    // A lifted touch stays listed for one frame with phase Ended, so pollers can see the release;
    // the next tick drops it.
    Pointer(K::Up, 0, {15, 24});
    Tick();
    EXPECT_EQ(in().GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(in().GetMouseButtonUp(0));
    EXPECT_FALSE(in().GetMouseButton(0));
    EXPECT_FALSE(in().AnyPointerHeld());

    Tick();
    EXPECT_EQ(in().touchCount(), 0);
    EXPECT_FALSE(in().GetMouseButtonUp(0));
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse X"), 0.0f);
    EXPECT_TRUE(in().frameEvents().empty());
}

TEST_F(CoreInput, SecondTouchIsIgnoredWithoutMultiTouch) {
    using K = PointerInput::Kind;
    in().multiTouchEnabled = false;
    Pointer(K::Down, 0, {1, 1});
    Pointer(K::Down, 1, {50, 50});
    Tick();
    EXPECT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().mousePosition(), Vec2(1, 1));
    EXPECT_EQ(in().frameEvents().size(), 1u);
    in().multiTouchEnabled = true;
    // Finger 1 has to go down again, as its first press was dropped rather than kept for later.
    // Finger 0 was never lifted, which makes the count 2.
    Pointer(K::Down, 1, {50, 50});
    Tick();
    EXPECT_EQ(in().touchCount(), 2);
    EXPECT_EQ(in().mousePosition(), Vec2(1, 1)) << "only the first touch moves the mouse";
    EXPECT_EQ(in().GetTouch(1).fingerId, 1);
    EXPECT_EQ(in().GetTouch(7).fingerId, 0) << "out of range gives the first touch";
}

TEST_F(CoreInput, MouseIsNotATouch) {
    using K = PointerInput::Kind;
    Pointer(K::Down, Input::kMouse, {3, 4});
    Tick();
    EXPECT_EQ(in().touchCount(), 0);
    EXPECT_TRUE(in().GetMouseButtonDown(0));
    // Moving from x = 3 to x = 6 gives 3 * 0.1 = 0.3 on the axis, the same scale as for a touch.
    Pointer(K::Move, Input::kMouse, {6, 4});
    Tick();
    EXPECT_FLOAT_EQ(in().GetAxis("Mouse X"), 0.3f);
    EXPECT_TRUE(in().GetMouseButton(0));
}

}  // namespace
}  // namespace engine::test
