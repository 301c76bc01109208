// The pointer on colliders: OnMouseDown, OnMouseDrag and OnMouseUp through
// queued input and frames, the topmost collider taking the press, and world
// colliders answering the event system's presses below the UI.
#include "test_physics_world.h"

namespace engine::test {
namespace {

class PhysicsPointerTest : public PhysicsWorld {
protected:
    void Queue(PointerInput::Kind kind, Vec2 at, int id = Input::kMouse) {
        world().input().QueuePointer(kind, id, WorldToScreen(world(), at));
    }
    void Frame() { world().Tick(1 / 60.f); }
    std::vector<std::string> MouseNotes() {
        std::vector<std::string> out;
        for (const auto& n : Journal())
            if (n.find(".Mouse") != std::string::npos) out.push_back(n);
        return out;
    }
};

TEST_F(PhysicsPointerTest, PressDragAndReleaseGoToTheColliderPressed) {
    for (int id : {Input::kMouse, 0}) {
        SCOPED_TRACE(id);
        Journal().clear();
        GameObject* hose = WorldBox("Hose", {100, 100}, {80, 40});
        WorldBox("Gun", {400, 100}, {80, 40});
        Queue(PointerInput::Kind::Down, {110, 90}, id);
        Frame();
        EXPECT_EQ(MouseNotes(), (std::vector<std::string>{"Hose.MouseDown"}));
        Frame();                                          // held still: it is still a drag
        Queue(PointerInput::Kind::Move, {400, 100}, id);  // over the gun now
        Frame();
        Queue(PointerInput::Kind::Move, {600, 600}, id);  // over nothing
        Queue(PointerInput::Kind::Move, {610, 600}, id);
        Frame();
        Queue(PointerInput::Kind::Up, {400, 100}, id);
        Frame();
        Frame();
        EXPECT_EQ(MouseNotes(), (std::vector<std::string>{"Hose.MouseDown", "Hose.MouseDrag", "Hose.MouseDrag",
                                                          "Hose.MouseDrag", "Hose.MouseUp"}));
        world().DestroyImmediate(hose);
        world().DestroyImmediate(Obj("Gun"));
    }
}

TEST_F(PhysicsPointerTest, TheTopmostColliderTakesThePressWhateverLiesAbove) {
    GameObject* below = WorldBox("Below", {0, 0}, {200, 200});
    GameObject* above = WorldBox("Above", {0, 0}, {100, 100}, true);  // later in the hierarchy, a trigger
    GameObject* ignored = WorldBox("Ignored", {0, 0}, {50, 50});
    ignored->SetLayer(world().LayerFromName("Ignore Raycast"));
    // A UI potion with its own collider, under a UI image: the mouse callbacks still reach it.
    ImageBox("Panel", {300, 0}, {200, 200});
    GameObject* potion = UiCollider("Potion", {300, 0}, {50, 50}, true);
    struct Case {
        Vec2 at;
        std::string pressed;
    };
    for (const Case& c :
         {Case{{0, 0}, "Above"}, Case{{80, 80}, "Below"}, Case{{300, 0}, "Potion"}, Case{{-500, 0}, ""}}) {
        SCOPED_TRACE(c.pressed);
        Journal().clear();
        Queue(PointerInput::Kind::Down, c.at);
        Queue(PointerInput::Kind::Up, c.at);  // a quick tap: down and up in one frame, no drag
        Frame();
        const std::vector<std::string> expected =
            c.pressed.empty() ? std::vector<std::string>{}
                              : std::vector<std::string>{c.pressed + ".MouseDown", c.pressed + ".MouseUp"};
        EXPECT_EQ(MouseNotes(), expected);
    }
    // Only enabled components of active objects hear it.
    above->GetComponent<ContactProbe>()->SetEnabled(false);
    Journal().clear();
    Queue(PointerInput::Kind::Down, {0, 0});
    Frame();
    EXPECT_TRUE(MouseNotes().empty());
    (void)below;
    (void)potion;
}

TEST_F(PhysicsPointerTest, ACalleeThatHidesItselfGetsNoMoreAndTheReleaseIsNotLost) {
    GameObject* patch = WorldBox("Patch", {0, 0}, {100, 100});
    ContactHook() = [&](ContactProbe&, std::string_view event, Collider2D*) {
        if (event == "MouseDrag") patch->SetActive(false);
    };
    Queue(PointerInput::Kind::Down, {0, 0});
    Frame();
    Frame();
    Frame();
    patch->SetActive(true);
    Queue(PointerInput::Kind::Up, {0, 0});
    Frame();
    EXPECT_EQ(MouseNotes(), (std::vector<std::string>{"Patch.MouseDown", "Patch.MouseDrag", "Patch.MouseUp"}));
}

TEST_F(PhysicsPointerTest, TheEventSystemPressesWorldCollidersBelowTheUi) {
    GameObject* bacterium = WorldBox("Bacterium", {0, 0}, {60, 60});
    bacterium->AddComponent<PressProbe>();
    GameObject* uiItem = UiCollider("UiItem", {300, 0}, {60, 60}, false);  // a UI collider without a graphic
    uiItem->AddComponent<PressProbe>();
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(CountNotes("Bacterium.down"), 1);
    Down({300, 0});  // UI colliders are not the world raycaster's
    Up({300, 0});
    EXPECT_EQ(CountNotes("UiItem.down"), 0);
    ImageBox("Cover", {0, 0}, {100, 100});  // the UI comes first
    Down({0, 0});
    Up({0, 0});
    EXPECT_EQ(CountNotes("Bacterium.down"), 1);
    const std::vector<RaycastHit> all = events().RaycastAll(WorldToScreen(world(), {0, 0}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].ui);
    EXPECT_EQ(all[1].object, bacterium);
    EXPECT_FALSE(all[1].ui);
}

}  // namespace
}  // namespace engine::test
