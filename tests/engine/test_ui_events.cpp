// Pointer routing: what gets the press, when a release clicks, drags and their
// threshold, hover, blocking groups and masks, extra raycasters, several pointers.
#include "UiTestWorld.h"

namespace engine::test {
namespace {

// Clicks are counted through a separate Menu object that the buttons call, so a count also works
// for a button that is destroyed by its own click.
class UiRouting : public UiTestWorld {
protected:
    // A button whose clicks note "Menu.Ping()".
    Button* PingButton(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        Button* b = MakeButton(name, center, size, parent);
        b->onClick.calls.push_back(CallTo(Menu(), "Ping"));
        return b;
    }
    // Created on first use and shared by the buttons of a test. It has no parent, so it survives
    // when a test clears the canvas between cases.
    GameObject* Menu() {
        if (!menu_) menu_ = world().CreateObject("Menu");
        return menu_;
    }
    // The probe notes the pointer events its object receives as "name.event", for instance
    // "Card.down" or "Card.begin". It handles both presses and drags, so such a box can take
    // either from what lies beneath it.
    GameObject* ProbeBox(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = ImageBox(name, center, size, parent);
        o->AddComponent<UiPointerProbe>();
        return o;
    }
    // Counts since the journal was last cleared, not since the last tap.
    int Clicks() { return CountNotes("Menu.Ping()"); }

private:
    GameObject* menu_ = nullptr;
};

TEST_F(UiRouting, TappingAButtonRunsItsOnClickForEveryKindOfPointer) {
    PingButton("Play", {0, 0}, {200, 100});
    // The journal is not cleared between pointers, so the expected count runs on: 1 for the mouse,
    // then 2 and 3 for the two fingers. The button reaches 100 units to each side, which puts x =
    // 90 inside and x = 110 outside.
    int expected = 0;
    for (int id : {Input::kMouse, 0, 3}) {
        SCOPED_TRACE(id);
        Tap({90, -40}, id);
        EXPECT_EQ(Clicks(), ++expected);
        Tap({110, 0}, id);  // just outside
        EXPECT_EQ(Clicks(), expected);
    }
}

// Without a drag target, moving does not matter and the release point alone decides: leaving the
// button and coming back still clicks. On the draggable list a drag ends the press, so a release
// at the centre of the button does not click. The list wobble moves 6 and then 7 units from the
// press point, both under the threshold of 10, although the path walked is about 15; distance is
// measured from the press.
TEST_F(UiRouting, ReleaseClicksUnlessSomethingElseStartedDragging) {
    struct Case {
        const char* name;
        bool inList;  // the button sits on a draggable list
        std::vector<Vec2> moves;
        Vec2 release;
        bool clicks;
    };
    const std::vector<Case> cases = {
        {"tap", false, {}, {0, 0}, true},
        {"wobble", false, {{5, 3}, {-4, 2}}, {0, 0}, true},
        {"long move over the button", false, {{60, 0}, {80, 30}}, {80, 30}, true},
        {"released off the button", false, {{60, 0}, {200, 0}}, {200, 0}, false},
        {"off and back", false, {{200, 0}}, {10, 0}, true},
        {"list: wobble under the threshold", true, {{6, 0}, {0, 7}}, {0, 0}, true},
        {"list: drag", true, {{0, 40}, {0, 60}}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        GameObject* parent = c.inList ? ProbeBox("List", {0, 0}, {600, 600}) : nullptr;
        Button* b = PingButton("Play", {0, 0}, {200, 100}, parent);
        // Notes Play.down and Play.up, which must come exactly once in each case, whether the
        // press ends in a click, off the button or in a drag.
        b->gameObject().AddComponent<UiTapProbe>();
        Down({0, 0});
        for (Vec2 m : c.moves) MoveTo(m);
        Up(c.release);
        EXPECT_EQ(Clicks(), c.clicks ? 1 : 0);
        EXPECT_EQ(CountNotes("Play.down"), 1);
        EXPECT_EQ(CountNotes("Play.up"), 1);
        EXPECT_EQ(CountNotes("List.down"), 0);  // the button took the press
        if (c.inList) {
            EXPECT_EQ(CountNotes("List.begin"), c.clicks ? 0 : 1);
        }
        // Destroying the list takes the button with it; without a list the button goes by itself.
        world().DestroyImmediate(parent ? parent : &b->gameObject());
    }
}

TEST_F(UiRouting, ADragElsewhereEndsThePressAtOnceAndGoesToTheDragTarget) {
    ProbeBox("List", {0, 0}, {600, 600});
    GameObject* item = ImageBox("Item", {0, 0}, {100, 100}, Obj("Canvas/List"));
    item->AddComponent<UiTapProbe>();  // no drag handler of its own: the drag goes to the list
    Down({0, 0});
    MoveTo({0, 9});  // under the 10 px threshold
    MoveTo({0, 10});
    MoveTo({0, 30});
    Up({0, 30});
    // The move to 9 leaves no note. The move to 10 reaches the threshold and gives List.begin,
    // Item.up and the first List.drag at once; the move to 30 gives the second. The release then
    // ends the drag and sends the exits, with no second Item.up.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Item.enter", "List.enter", "Item.down", "List.begin", "Item.up",
                                                   "List.drag", "List.drag", "List.end", "Item.exit", "List.exit"}));
}

TEST_F(UiRouting, DragThresholdIsAField) {
    ProbeBox("Card", {0, 0}, {200, 200});
    // With the threshold at 30 a move of 25 stays a click and a move of 31 becomes a drag. The
    // card reaches 100 units up, so both releases are still over it.
    events().pixelDragThreshold = 30;
    Drag({0, 0}, {0, 25}, 1);
    EXPECT_EQ(CountNotes("Card.begin"), 0);
    EXPECT_EQ(CountNotes("Card.click"), 1);
    Drag({0, 0}, {0, 31}, 1);
    EXPECT_EQ(CountNotes("Card.begin"), 1);
    EXPECT_EQ(CountNotes("Card.end"), 1);
    EXPECT_EQ(CountNotes("Card.click"), 2);  // dragging itself does not stop its own click
}

// The label is the topmost graphic but handles no pointer events, so the press climbs to the
// button. The badge is a child of the button too, but its probe handles presses, so the climb
// stops there and the button's count stays at 1.
TEST_F(UiRouting, PressesBubbleToTheFirstHandlerAbove) {
    Button* b = PingButton("Play", {0, 0}, {200, 100});
    GameObject* label = Box("Label", {0, 0}, {200, 100}, &b->gameObject());
    label->AddComponent<Text>()->text = "Play";
    Tap({0, 0});
    EXPECT_EQ(Clicks(), 1);

    // A handler nearer the hit keeps the press from the button.
    ProbeBox("Badge", {50, 0}, {50, 50}, &b->gameObject());
    Tap({50, 0});
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(CountNotes("Badge.click"), 1);
}

// Handles clicks and nothing else.
class ClickOnly final : public Component, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData& e) override {
        // Also notes which object the event system holds as pressed, so the test can tell a proper
        // press from a bare click.
        Note(gameObject().name() + ".click by " + (e.pointerPress ? e.pointerPress->name() : "nobody"));
    }
    static void Reflect(TypeBuilder<ClickOnly>& t) { t.Name("ClickOnly"); }
};

// The picture is hit and has no handler, and nothing above it handles presses. The nearest click
// handler, the card, then becomes the pressed object; without that the release would have nothing
// to click.
TEST_F(UiRouting, AClickHandlerWithoutAPressHandlerIsPressedItself) {
    GameObject* card = ImageBox("Card", {0, 0}, {200, 200});
    card->AddComponent<ClickOnly>();
    ImageBox("Picture", {0, 0}, {100, 100}, card);
    Tap({0, 0});
    EXPECT_EQ(Journal(), std::vector<std::string>{"Card.click by Card"});
}

// Each case builds overlapping boxes around the centre and names the one that must win. The
// raycast order is checked first, then a tap shows that the winner alone gets the click.
TEST_F(UiRouting, TheTopmostGraphicGetsThePress) {
    struct Case {
        const char* name;
        std::function<void()> build;
        const char* top;
    };
    const std::vector<Case> cases = {
        {"later sibling", [this] {
             ProbeBox("Back", {0, 0}, {200, 200});
             ProbeBox("Front", {50, 0}, {200, 200});
         }, "Front"},
        {"child over parent", [this] {
             GameObject* back = ProbeBox("Back", {0, 0}, {200, 200});
             ProbeBox("Front", {0, 0}, {50, 50}, back);
         }, "Front"},
        {"a later sibling's child over an earlier sibling's child", [this] {
             // A's whole subtree sorts before its later sibling. Front therefore covers Back,
             // although Back lies deeper in the hierarchy.
             GameObject* a = ProbeBox("A", {0, 0}, {200, 200});
             ProbeBox("Back", {0, 0}, {100, 100}, a);
             ProbeBox("Front", {0, 0}, {300, 300});
         }, "Front"},
        {"higher canvas order beats later hierarchy", [this] {
             canvas()->GetComponent<Canvas>()->sortingOrder = 5;
             ProbeBox("Front", {0, 0}, {100, 100});
             GameObject* later = world().CreateObject("Later", nullptr, true);
             later->AddComponent<Canvas>();
             ProbeBox("Back", {0, 0}, {100, 100}, later);
         }, "Front"},
        {"a nested canvas sorts with its parent", [this] {
             // The nested canvas counts with its parent's 5, which beats the other canvas at 3. If
             // its own -3 counted, Back would win.
             canvas()->GetComponent<Canvas>()->sortingOrder = 5;
             GameObject* sub = Box("Sub", {0, 0}, {100, 100});
             sub->AddComponent<Canvas>()->sortingOrder = -3;  // ignored without overrideSorting
             ProbeBox("Front", {0, 0}, {100, 100}, sub);
             GameObject* later = world().CreateObject("Later", nullptr, true);
             later->AddComponent<Canvas>()->sortingOrder = 3;
             ProbeBox("Back", {0, 0}, {100, 100}, later);
         }, "Front"},
        {"nested canvas sorting below its parent", [this] {
             ProbeBox("Front", {0, 0}, {100, 100});
             GameObject* sub = Box("Sub", {0, 0}, {100, 100});
             Canvas* c = sub->AddComponent<Canvas>();
             // With the override on, -1 does count. It puts Back beneath the parent canvas
             // although it is the later child.
             c->overrideSorting = true;
             c->sortingOrder = -1;
             ProbeBox("Back", {0, 0}, {100, 100}, sub);
         }, "Front"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        c.build();
        const std::vector<RaycastHit> hits = events().RaycastAll(WorldToScreen(world(), {0, 0}));
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().object->name(), c.top);
        Tap({0, 0});
        EXPECT_EQ(NotesEndingWith(".click"), std::vector<std::string>{std::string(c.top) + ".click"});
        // "Later" is a root outside the canvas, so emptying the canvas would leave it behind to
        // cover the next case. Cases that do not create it give null here and are skipped.
        for (GameObject* root : {world().Find("Later")})
            if (root) world().DestroyImmediate(root);
        while (canvas()->childCount() > 0) world().DestroyImmediate(canvas()->GetChild(0));
        // Two cases raise the order to 5, and the canvas is shared by the whole list.
        canvas()->GetComponent<Canvas>()->sortingOrder = 0;
    }
}

TEST_F(UiRouting, ABlockingGroupOverEverythingCatchesTouches) {
    for (bool blocks : {true, false}) {
        SCOPED_TRACE(blocks);
        Journal().clear();
        PingButton("Play", {0, 0}, {200, 100});
        // A zero size with anchors from 0 to 1 stretches the box over its parent, and the shade
        // inside does the same. The group itself has no graphic; the shade is what gets hit.
        GameObject* blockAll = Box("BlockAll", {0, 0}, {0, 0});
        blockAll->rectTransform()->SetAnchorMin({0, 0});
        blockAll->rectTransform()->SetAnchorMax({1, 1});
        blockAll->AddComponent<CanvasGroup>()->blocksRaycasts = blocks;
        Box("Shade", {0, 0}, {0, 0}, blockAll)->AddComponent<Image>()->color.a = 0;  // invisible still hits
        Obj("Canvas/BlockAll/Shade")->rectTransform()->SetAnchorMin({0, 0});
        Obj("Canvas/BlockAll/Shade")->rectTransform()->SetAnchorMax({1, 1});

        Tap({0, 0});
        EXPECT_EQ(Clicks(), blocks ? 0 : 1);
        // The button ends at 100 by 50 units, so at this corner only the shade can be under the
        // finger. The answer thus depends on the group's setting alone.
        Down({350, 650});  // a corner far from the button
        EXPECT_EQ(events().IsPointerOverUI(0), blocks);
        Up({350, 650});
        while (canvas()->childCount() > 0) world().DestroyImmediate(canvas()->GetChild(0));
    }
}

// No tap clicks in any of the cases, but for two kinds of reason. Either the button is unusable
// and Press() does nothing as well, or the pointer merely cannot hit it and Press() still fires.
TEST_F(UiRouting, ButtonsThatCannotBeUsedDoNotClick) {
    struct Case {
        const char* name;
        std::function<void(Button&)> disable;
        bool pressFires;  // Press() only asks whether the button is usable
    };
    const std::vector<Case> cases = {
        {"inactive", [](Button& b) { b.gameObject().SetActive(false); }, false},
        {"parent inactive", [](Button& b) { b.gameObject().parent()->SetActive(false); }, false},
        {"component disabled", [](Button& b) { b.SetEnabled(false); }, false},
        {"not interactable", [](Button& b) { b.interactable = false; }, false},
        {"group not interactable", [](Button& b) { b.gameObject().parent()->AddComponent<CanvasGroup>()->interactable = false; }, false},
        {"group lets raycasts through", [](Button& b) { b.gameObject().parent()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
        {"not a raycast target", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; }, true},
        {"canvas disabled", [this](Button&) { canvas()->GetComponent<Canvas>()->SetEnabled(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        GameObject* panel = Box("Panel", {0, 0}, {400, 400});
        Button* b = PingButton("Play", {0, 0}, {200, 100}, panel);
        c.disable(*b);
        Tap({0, 0});
        EXPECT_EQ(Clicks(), 0);
        // Skips the raycast and the routing, which separates "cannot be used" from "cannot be
        // hit".
        b->Press();
        EXPECT_EQ(Clicks(), c.pressFires ? 1 : 0);
        world().DestroyImmediate(panel);
        // The last case disables the canvas itself, which destroying the panel does not undo.
        canvas()->GetComponent<Canvas>()->SetEnabled(true);
    }
}

// The button takes the press and then ignores it. If it let the press go on, tapping a disabled
// button would click the panel behind it.
TEST_F(UiRouting, ANonInteractableButtonStillTakesThePress) {
    ProbeBox("Panel", {0, 0}, {400, 400});
    Button* b = PingButton("Play", {0, 0}, {200, 100}, Obj("Canvas/Panel"));
    b->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(Clicks(), 0);
    EXPECT_EQ(CountNotes("Panel.down"), 0);
    EXPECT_EQ(CountNotes("Panel.click"), 0);
}

// The drag has begun when the card is switched off. From then on it gets nothing more, not even
// end, up or exit, and it makes no difference whether the object or just the probe component is
// off.
TEST_F(UiRouting, NothingReachesObjectsSwitchedOffDuringAPress) {
    for (bool deactivate : {true, false}) {
        SCOPED_TRACE(deactivate ? "object inactive" : "component disabled");
        Journal().clear();
        GameObject* card = ProbeBox("Card", {0, 0}, {200, 200});
        Down({0, 0});
        MoveTo({0, 50});
        if (deactivate) card->SetActive(false);
        else card->GetComponent<UiPointerProbe>()->SetEnabled(false);
        MoveTo({0, 80});
        Up({0, 80});
        EXPECT_EQ(Journal(), (std::vector<std::string>{"Card.enter", "Card.down", "Card.begin", "Card.drag"}));
        world().DestroyImmediate(card);
    }
}

// Enter notes run from the innermost object outwards. Moving from the item to bare panel exits the
// item alone, because the panel is still under the pointer; moving to the other box exits the
// panel before entering the new one.
TEST_F(UiRouting, HoverEntersAndExitsAlongTheHierarchy) {
    GameObject* panel = ProbeBox("Panel", {0, 0}, {400, 400});
    ProbeBox("Item", {100, 100}, {100, 100}, panel);
    ProbeBox("Other", {0, 500}, {100, 100});
    const int mouse = Input::kMouse;
    MoveTo({100, 100}, mouse);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Item.enter", "Panel.enter"}));
    Journal().clear();
    MoveTo({-100, -100}, mouse);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Item.exit"});
    Journal().clear();
    MoveTo({0, 500}, mouse);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Panel.exit", "Other.enter"}));
    Journal().clear();
    Tap({0, 500}, mouse);  // the mouse keeps hovering after a click
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Other.down", "Other.up", "Other.click"}));

    // The mouse still hovers over Other, and no Other.exit appears below: each pointer keeps its
    // own hover state.
    Journal().clear();
    Tap({100, 100}, 0);  // a finger leaves everything when it lifts
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Item.enter", "Panel.enter", "Item.down", "Item.up", "Item.click",
                                                   "Item.exit", "Panel.exit"}));
}

// The first cancel ends the drag and returns true; the second finds no drag and returns false
// without another end note. The press goes on to Card.up, but the release over the card gives no
// click, unlike after a drag that was not cancelled.
TEST_F(UiRouting, CancelDragEndsItOnceAndThePressDoesNotClick) {
    GameObject* card = ProbeBox("Card", {0, 0}, {200, 200});
    Down({0, 0});
    MoveTo({0, 20});
    EXPECT_TRUE(events().CancelDrag(card));
    EXPECT_FALSE(events().CancelDrag(card));
    MoveTo({0, 40});
    Up({0, 0});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Card.enter", "Card.down", "Card.begin", "Card.drag", "Card.end",
                                                   "Card.up", "Card.exit"}));
    Journal().clear();
    Tap({0, 0});  // the next press is a fresh one
    EXPECT_EQ(CountNotes("Card.click"), 1);
}

// The view reaches 100 units from the centre. Inside lies within that; Outside spans 250 to 350 in
// y, so the mask hides it from the raycast although it is a child of the view.
TEST_F(UiRouting, MasksClipWhatCanBeHit) {
    GameObject* view = ImageBox("View", {0, 0}, {200, 200});
    view->AddComponent<RectMask2D>();
    ProbeBox("Inside", {0, 50}, {100, 100}, view);
    ProbeBox("Outside", {0, 300}, {100, 100}, view);
    Tap({0, 50});
    Tap({0, 300});
    EXPECT_EQ(NotesEndingWith(".click"), std::vector<std::string>{"Inside.click"});
    EXPECT_TRUE(events().RaycastAll(WorldToScreen(world(), {0, 300})).empty());
}

// The bar is 200 by 20, so it reaches 100 along x and 10 along y. Turned by 90 degrees these swap,
// and (0, 90) becomes a hit while (90, 0) becomes a miss. Doubled, it reaches 200 and covers x =
// 180. At scale zero even its own centre must miss.
TEST_F(UiRouting, HitsFollowRotationAndScale) {
    struct Case {
        const char* name;
        float degrees;
        Vec3 scale;
        Vec2 point;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"plain, inside", 0, {1, 1, 1}, {90, 0}, true},
        {"plain, outside", 0, {1, 1, 1}, {0, 90}, false},
        {"rotated, now along y", 90, {1, 1, 1}, {0, 90}, true},
        {"rotated, no longer along x", 90, {1, 1, 1}, {90, 0}, false},
        {"scaled up", 0, {2, 2, 1}, {180, 0}, true},
        {"scaled to nothing", 0, {0, 0, 1}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* bar = ImageBox("Bar", {0, 0}, {200, 20});
        bar->transform().SetLocalEulerZ(c.degrees);
        bar->transform().SetLocalScale(c.scale);
        EXPECT_EQ(!events().RaycastAll(WorldToScreen(world(), c.point)).empty(), c.hit);
        world().DestroyImmediate(bar);
    }
}

// Stands in for a world raycaster (physics): anything named "Thing" under the point.
class ThingRaycaster final : public PointerRaycaster {
public:
    GameObject* thing = nullptr;
    // The point is not looked at: while `thing` is set it is reported at any position, and the hit
    // is not marked as UI.
    void Raycast(World&, Vec2, std::vector<RaycastHit>& out) override {
        if (thing) out.push_back({thing, {0, 0}, 0, 0, false});
    }
};

TEST_F(UiRouting, WorldRaycastersComeAfterTheUi) {
    ThingRaycaster things;
    things.thing = world().CreateObject("Thing");
    things.thing->AddComponent<UiPointerProbe>();
    events().AddRaycaster(things);
    GameObject* button = ProbeBox("Button", {0, 0}, {100, 100});

    const auto hits = events().RaycastAll(WorldToScreen(world(), {0, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, button);
    EXPECT_TRUE(hits[0].ui);
    EXPECT_EQ(hits[1].object, things.thing);
    EXPECT_FALSE(hits[1].ui);

    // Both objects are hit at the centre and the UI wins. At (300, 300) the button, which ends at
    // 50, is out of reach and the thing gets the click.
    Tap({0, 0});
    Tap({300, 300});
    EXPECT_EQ(NotesEndingWith(".click"), (std::vector<std::string>{"Button.click", "Thing.click"}));
    Down({300, 300});
    EXPECT_FALSE(events().IsPointerOverUI(0));  // over the thing, not over UI
    Up({300, 300});
    // The raycaster is a local of this test, so it is taken out before it goes out of scope.
    events().RemoveRaycaster(things);
}

// Finger 1 goes down last and lifts first, while finger 0 is still down and moving inside its own
// button. Both click, in the order of lifting.
TEST_F(UiRouting, EachPointerKeepsItsOwnPress) {
    PingButton("Left", {-200, 0}, {100, 100});
    Button* right = MakeButton("Right", {200, 0}, {100, 100});
    right->onClick.calls.push_back(CallTo(Menu(), "Int", 2));
    Down({-200, 0}, 0);
    Down({200, 0}, 1);
    MoveTo({-180, 10}, 0);
    Up({200, 0}, 1);
    Up({-180, 10}, 0);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Menu.Int(2)", "Menu.Ping()"}));
    // Released over the other finger's button: neither clicks.
    Journal().clear();
    Down({-200, 0}, 0);
    Up({200, 0}, 0);
    EXPECT_TRUE(Journal().empty());
}

// Down and up arrive within one frame. The touch stays known after that tick, so code running in
// the frame can still ask whether a very short tap was over UI; the next tick forgets it.
TEST_F(UiRouting, ATouchIsKnownUntilTheFrameAfterItLifts) {
    ImageBox("Panel", {0, 0}, {200, 200});
    EXPECT_FALSE(events().IsPointerOverUI(0));
    Queue(PointerInput::Kind::Down, {0, 0}, 0);
    Queue(PointerInput::Kind::Up, {0, 0}, 0);
    Tick();
    EXPECT_TRUE(events().IsPointerOverUI(0));
    ASSERT_NE(events().PointerData(0), nullptr);
    Tick();
    EXPECT_FALSE(events().IsPointerOverUI(0));
    EXPECT_EQ(events().PointerData(0), nullptr);
}

TEST_F(UiRouting, AButtonMayDestroyItselfWhenClicked) {
    Button* b = PingButton("Once", {0, 0}, {100, 100});
    // Put in front of the Ping call, so the button is destroyed first and Ping must still run. The
    // second tap then finds nothing to hit, and the count stays at 1.
    b->onClick.calls.insert(b->onClick.calls.begin(), CallTo(&b->gameObject(), "DestroyMe"));
    b->gameObject().AddComponent<UiPointerProbe>();
    Tap({0, 0});
    EXPECT_EQ(Clicks(), 1);
    EXPECT_EQ(NoteIndex("Once.click"), -1);  // destroyed before the probe's turn
    Tap({0, 0});
    EXPECT_EQ(Clicks(), 1);
}

// Switching off in mid-drag gives end, up and exit but no click, and the tap made meanwhile leaves
// no note. After switching on again, the move of the old finger is ignored, and the next tap
// starts from a new enter.
TEST_F(UiRouting, SwitchingTheSystemOffEndsPressesWithoutClicks) {
    ProbeBox("Card", {0, 0}, {200, 200});
    Down({0, 0});
    MoveTo({0, 50});
    events().enabled = false;
    Up({0, 50});
    Tap({0, 0});
    events().enabled = true;
    MoveTo({0, 80});  // the finger that went down before is forgotten
    Tap({0, 0});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Card.enter", "Card.down", "Card.begin", "Card.drag", "Card.end",
                                                   "Card.up", "Card.exit", "Card.enter", "Card.down", "Card.up",
                                                   "Card.click", "Card.exit"}));
}

// The card survives the load because its root is kept, but the press does not: the drag gets its
// end, up and exit without a click. The later move and release of the same finger add nothing.
TEST_F(UiRouting, SceneChangeEndsDragsOfKeptObjects) {
    GameObject* keeper = world().CreateObject("Keeper", nullptr, true);
    keeper->AddComponent<Canvas>();
    ProbeBox("Card", {0, 0}, {200, 200}, keeper);
    world().KeepAcrossScenes(keeper);
    Down({0, 0});
    MoveTo({0, 50});
    Load("Next", R"({"objects": []})");
    MoveTo({0, 80});
    Up({0, 80});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Card.enter", "Card.down", "Card.begin", "Card.drag", "Card.end",
                                                   "Card.up", "Card.exit"}));
}

}  // namespace
}  // namespace engine::test
