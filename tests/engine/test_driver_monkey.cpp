// What the monkey counts as worth pressing, and how --monkey-scenes is read.
#include <functional>

#include "engine/driver/Monkey.h"
#include "engine/ui/Canvas.h"
#include "test_physics_world.h"

namespace engine::test {
namespace {

class DriverMonkeyTargets : public PhysicsWorld {
public:
    using UiTestWorld::MakeButton;
    // A new generator with the same seed on each call makes the chosen points repeatable from case
    // to case.
    std::vector<MonkeyTarget> Targets() {
        Random random(3);
        return FindMonkeyTargets(world(), random);
    }
    // Screen rectangle of a box made with Box(): world centre shifted by half the screen.
    static Rect ScreenRect(Vec2 worldCenter, Vec2 size) {
        const Vec2 c = worldCenter + Vec2(400, 700);
        return Rect{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }
};

// The builder receives the fixture and makes its objects there; draggable is compared only when a
// target is expected.
struct TargetCase {
    const char* name;
    std::function<void(DriverMonkeyTargets&)> build;
    bool found;
    bool draggable;
};

TEST_F(DriverMonkeyTargets, WhatCountsAsATarget) {
    const std::vector<TargetCase> cases = {
        {"interactable button", [](DriverMonkeyTargets& t) { t.MakeButton("B", {0, 0}, {200, 100}); }, true, false},
        {"button switched off", [](DriverMonkeyTargets& t) { t.MakeButton("B", {0, 0}, {200, 100})->interactable = false; }, false, false},
        {"button under a non-interactable group",
         [](DriverMonkeyTargets& t) {
             // The button's own flag stays on here, so the refusal has to come from the group
             // above it.
             GameObject* group = t.Box("Group", {0, 0}, {400, 400});
             group->AddComponent<CanvasGroup>()->interactable = false;
             t.MakeButton("B", {0, 0}, {200, 100}, group);
         },
         false, false},
        {"inactive button", [](DriverMonkeyTargets& t) { t.MakeButton("B", {0, 0}, {200, 100})->gameObject().SetActive(false); }, false, false},
        {"disabled button", [](DriverMonkeyTargets& t) { t.MakeButton("B", {0, 0}, {200, 100})->SetEnabled(false); }, false, false},
        {"button off screen", [](DriverMonkeyTargets& t) { t.MakeButton("B", {0, 1000}, {200, 100}); }, false, false},
        {"picture only", [](DriverMonkeyTargets& t) { t.ImageBox("P", {0, 0}, {200, 100}); }, false, false},
        {"tap handler", [](DriverMonkeyTargets& t) { t.ImageBox("P", {0, 0}, {200, 100})->AddComponent<UiTapProbe>(); }, true, false},
        {"drag handler", [](DriverMonkeyTargets& t) { t.ImageBox("P", {0, 0}, {200, 100})->AddComponent<UiPointerProbe>(); }, true, true},
        {"world collider", [](DriverMonkeyTargets& t) { t.WorldBox("W", {100, -200}, {80, 80}); }, true, true},
        {"collider on Ignore Raycast",
         [](DriverMonkeyTargets& t) { t.WorldBox("W", {100, -200}, {80, 80})->SetLayer(t.world().LayerFromName("Ignore Raycast")); },
         false, false},
        {"inactive collider", [](DriverMonkeyTargets& t) { t.WorldBox("W", {100, -200}, {80, 80})->SetActive(false); }, false, false},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built under the canvas (or as roots), then cleared for the next case.
        c.build(*this);
        // The world runs a step between building and searching, so the search sees objects that
        // have been through a frame.
        Step();
        const std::vector<MonkeyTarget> targets = Targets();
        // Stops the test on a wrong count, because targets[0] is read next. Exactly one target
        // also means that the canvas and the button's other parts are not counted.
        ASSERT_EQ(targets.size(), c.found ? 1u : 0u);
        if (c.found) {
            EXPECT_EQ(targets[0].draggable, c.draggable);
        }
        // The canvas stays for the next case and only its children go; any other root, such as a
        // world collider, is destroyed whole. The loops walk the live lists, so they depend on
        // Destroy leaving those lists unchanged until later; the Step afterwards lets the removal
        // take effect before the next build.
        for (const auto& root : world().roots()) {
            if (root.get() == canvas()) {
                for (const auto& child : canvas()->children()) world().Destroy(child.get());
            } else {
                world().Destroy(root.get());
            }
        }
        Step();
    }
}

TEST_F(DriverMonkeyTargets, PointsFallInsideTheVisiblePartOfTheTarget) {
    // Half of this button hangs over the right edge of the screen.
    MakeButton("Edge", {400, 0}, {200, 300});
    MakeButton("Middle", {-100, 100}, {120, 60});
    Step();
    // Edge covers x 700 to 900, of which 700 to 800 is on screen. Middle has its centre at (300,
    // 800) and covers x 240 to 360 and y 770 to 830.
    const Rect edge = ScreenRect({400, 0}, {200, 300});
    const Rect middle = ScreenRect({-100, 100}, {120, 60});
    // One generator serves all 200 rounds, so each round draws new points instead of repeating the
    // first.
    Random random(11);
    for (int i = 0; i < 200; ++i) {
        const std::vector<MonkeyTarget> targets = FindMonkeyTargets(world(), random);
        ASSERT_EQ(targets.size(), 2u);
        // Contains alone would accept x up to 900, so the screen edge at 800 is checked
        // separately. The targets are expected in the order the buttons were made.
        EXPECT_TRUE(edge.Contains(targets[0].point) && targets[0].point.x <= 800) << targets[0].point.x;
        EXPECT_TRUE(middle.Contains(targets[1].point)) << targets[1].point.x << "," << targets[1].point.y;
        // Hundredths of a pixel: what a recording writes, so a replay sends the same point.
        for (const MonkeyTarget& t : targets) {
            // Rounding again must change nothing: 712.34 becomes 71234 and then 712.34, whereas
            // 712.345 would not survive.
            EXPECT_FLOAT_EQ(t.point.x, std::round(t.point.x * 100.0f) / 100.0f);
            EXPECT_FLOAT_EQ(t.point.y, std::round(t.point.y * 100.0f) / 100.0f);
        }
    }
}

TEST(DriverMonkeyScenes, ReadsAllOrAListOfNames) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<std::string> scenes;
    };
    // "all" is accepted with an empty list, so an empty list stands for no restriction by name. A
    // comma with no name on one side of it refuses the whole text, even when the other names are
    // fine.
    const std::vector<Case> cases = {
        {"all", true, {}},
        {"Packing", true, {"Packing"}},
        {"Packing,CarWash,Doctor", true, {"Packing", "CarWash", "Doctor"}},
        {"", false, {}},
        {"Packing,", false, {}},
        {",Packing", false, {}},
        {"Packing,,Doctor", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with an old entry, so a parser that only appended would fail: "all" has to leave
        // the list empty and "Packing" has to leave one name.
        std::vector<std::string> out{"left over"};
        std::string error;
        EXPECT_EQ(ParseMonkeyScenes(c.text, out, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.scenes);
        } else {
            // The message must name the option, so that a user can tell which argument was
            // refused.
            EXPECT_NE(error.find("--monkey-scenes"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace engine::test
