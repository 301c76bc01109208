// The widgets under the pointer: slider values, scrolling with its limits and
// inertia, grid placement, and the root canvas covering the screen.
#include "UiTestWorld.h"

namespace engine::test {
namespace {

// --- slider ----------------------------------------------------------------------

class UiSlider : public UiTestWorld {
protected:
    // 400 wide around the origin: x = -200 is minValue, x = 200 is maxValue.
    Slider* MakeSlider(float min, float max, bool whole = false) {
        // The box is centred on the origin, so the pointer's x maps straight to a value: x = -100
        // lies 100 of 400 along, or 0.25 of the range. No value is set here, and the tests rely on
        // the slider starting at 0.
        Slider* s = ImageBox("Volume", {0, 0}, {400, 40})->AddComponent<Slider>();
        s->minValue = min;
        s->maxValue = max;
        s->wholeNumbers = whole;
        return s;
    }
};

// Each case presses at the first x and checks the value at once, since a press alone must move the
// slider, then checks it again after every move. The value is min + (x + 200) / 400 * (max - min),
// held within the range: on 0..10, x = -96 gives 2.6, and x = 500 is held at 10.
TEST_F(UiSlider, PressingAndDraggingFollowThePointersX) {
    struct Case {
        const char* name;
        bool whole;
        std::vector<float> xs;  // down at the first, then moves
        std::vector<float> values;
    };
    // In the whole-number case the raw values are 2.5, 3.5 and 9.75, which must become 3, 4 and
    // 10. The 2.5 matters: halves go up, where rounding to the nearest even number would give 2.
    const std::vector<Case> cases = {
        {"along the bar", false, {-100, -96, 100}, {2.5f, 2.6f, 7.5f}},
        {"past the ends", false, {0, 500, -900}, {5, 10, 0}},
        {"fractions kept", false, {-100}, {2.5f}},
        {"whole numbers round", true, {-100, -60, 190}, {3, 4, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider* s = MakeSlider(0, 10, c.whole);
        Down({c.xs[0], 5});
        EXPECT_FLOAT_EQ(s->value(), c.values[0]);
        for (size_t i = 1; i < c.xs.size(); ++i) {
            // The step from -100 to -96 is only 4 units long and must already show up as 2.6.
            MoveTo({c.xs[i], 5});  // no drag threshold for sliders
            EXPECT_FLOAT_EQ(s->value(), c.values[i]);
        }
        Up({c.xs.back(), 5});
        // The next case builds its slider in the same place, so this one has to go first or two
        // sliders would lie under the pointer.
        world().DestroyImmediate(&s->gameObject());
    }
}

// Two changes count here, the first tap (0 to 2.5) and SetValue(99), which is clamped to 10. The
// repeated tap and SetValueWithoutNotify add nothing to the journal or the counter, though the
// latter does leave the value at 3.
TEST_F(UiSlider, NotifiesOncePerChangeAndPassesTheValue) {
    Slider* s = MakeSlider(0, 10);
    GameObject* audio = world().CreateObject("Audio");
    // The first call has no argument of its own and receives the slider's value, while the second
    // keeps its fixed 1 whatever the value is. Both run on each change, in list order.
    s->onValueChanged.calls = {CallTo(audio, "Float"), CallTo(audio, "Int", 1)};
    int heard = 0;
    s->onValueChanged.AddListener([&] { ++heard; });
    Tap({-100, 0});
    Tap({-100, 0});  // same value: no news
    s->SetValue(99);
    s->SetValueWithoutNotify(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Audio.Float(2.5)", "Audio.Int(1)", "Audio.Float(10)", "Audio.Int(1)"}));
    EXPECT_EQ(heard, 2);
    EXPECT_FLOAT_EQ(s->value(), 3);
}

// If the pointer were heard, the press would give 0.25 and the end of the drag 0.875, so a value
// still at 0 shows that both were ignored.
TEST_F(UiSlider, NotInteractableIgnoresThePointer) {
    Slider* s = MakeSlider(0, 1);
    s->interactable = false;
    Drag({-100, 0}, {150, 0});
    EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST_F(UiSlider, RangeClampAndFillFollowTheValue) {
    Slider* s = MakeSlider(-1, 3);
    // The fill has no size of its own, so the width measured below comes from the slider alone.
    GameObject* fill = Box("Fill", {0, 0}, {0, 0}, &s->gameObject());
    GameObject* handle = Box("Handle", {0, 0}, {20, 0}, &s->gameObject());
    s->fillRect.Reset(fill);
    s->handleRect.Reset(handle);
    s->SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_FLOAT_EQ(fill->rectTransform()->WorldRect().width, 100);
    EXPECT_FLOAT_EQ(handle->rectTransform()->position().x, -100);
    // Values set from code are clamped like those from the pointer: -7 becomes -1, which is
    // normalized 0 and leaves an empty fill.
    s->SetValue(-7);
    EXPECT_FLOAT_EQ(s->value(), -1);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0);
    EXPECT_FLOAT_EQ(fill->rectTransform()->WorldRect().width, 0);
}

// --- scroll rect -------------------------------------------------------------------

class UiScrollRect : public UiTestWorld {
protected:
    // A 300 x 400 view around the origin (y -200..200) showing the top of a
    // 300 x 1000 content: content y runs 200..-800 at the start.
    void SetUp() override {
        // The base set-up comes first because the boxes below are made in its world.
        UiTestWorld::SetUp();
        GameObject* view = ImageBox("List", {0, 0}, {300, 400});
        view->AddComponent<RectMask2D>();
        scroll_ = view->AddComponent<ScrollRect>();
        scroll_->horizontal = false;
        content_ = Box("Content", {0, 0}, {300, 1000}, view);
        RectTransform* rt = content_->rectTransform();
        // Anchors and pivot all sit at the top centre, so the zero offset set after them puts the
        // content's top edge on the view's top edge, y = 200. The content is 600 taller than the
        // view, so its top can travel from 200 to 800. The normalized position is (800 - top) /
        // 600: 1 at the start, 0 at the end.
        rt->SetAnchorMin({0.5f, 1});
        rt->SetAnchorMax({0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetAnchoredPosition({0, 0});
        scroll_->content.Reset(content_);
    }
    // The upper edge of the content in world units; it grows as the list is scrolled towards its
    // end.
    float Top() const { return content_->rectTransform()->WorldRect().max().y; }
    // Down, past the threshold, then `dy` further in `steps` moves, and up.
    void Fling(float dy, int steps, Vec2 at = {0, 0}) {
        Down(at);
        // These 10 units only get the drag past its threshold and do not move the content, so a
        // fling of dy shifts it by exactly dy while it stays within the limits.
        MoveTo(at + Vec2(0, 10));
        for (int i = 1; i <= steps; ++i) MoveTo(at + Vec2(0, 10 + dy * i / steps));
        Up(at + Vec2(0, 10 + dy));
    }

    ScrollRect* scroll_ = nullptr;
    GameObject* content_ = nullptr;
};

// From a top of 200, 200 up gives 400, and (800 - 400) / 600 is 2/3. The other two drags would end
// at 2200 and -100 and are held at 800 and 200. Inertia is off so that the content stays where the
// pointer left it.
TEST_F(UiScrollRect, DraggingMovesTheContentWithinItsLimits) {
    scroll_->inertia = false;
    struct Case {
        const char* name;
        float dy;
        float top;
        float normalized;
    };
    const std::vector<Case> cases = {
        {"up a little", 200, 400, 2.0f / 3},
        {"up past the end", 2000, 800, 0},
        {"down past the start", -300, 200, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the top again, whatever the one before it left.
        scroll_->SetVerticalNormalizedPosition(1);
        Fling(c.dy, 4);
        EXPECT_FLOAT_EQ(Top(), c.top);
        EXPECT_NEAR(scroll_->verticalNormalizedPosition(), c.normalized, 1e-4);
        EXPECT_FLOAT_EQ(content_->rectTransform()->position().x, 0);  // not horizontal
    }
}

// The order of the checks follows the fling: still moving after release, slower ten ticks later,
// then at rest. The velocity must become exactly 0, not just small, or the last comparison of
// positions could fail.
TEST_F(UiScrollRect, AFlingCoastsSlowsAndComesToRest) {
    Fling(60, 6);  // a gentle one: it rests well before the end
    const float released = Top();
    ASSERT_GT(scroll_->velocity.y, 0);
    Tick(10);
    EXPECT_GT(Top(), released);
    const float speed = scroll_->velocity.y;
    Tick(10);
    EXPECT_LT(scroll_->velocity.y, speed);
    Tick(600);
    EXPECT_EQ(scroll_->velocity.y, 0);
    const float rest = Top();
    // The end is at 800, so resting below 700 shows that the slowing stopped the content and not
    // the limit.
    EXPECT_LT(rest, 700);
    Tick(10);
    EXPECT_EQ(Top(), rest);
}

// The start is 800 - 0.2 * 600 = 680, and 300 more would lead to 980. The content has to rest at
// 800 with no velocity left over that would keep pushing against the limit.
TEST_F(UiScrollRect, AFlingStopsAtTheEnd) {
    scroll_->SetVerticalNormalizedPosition(0.2f);
    Fling(300, 2);
    Tick(120);
    EXPECT_FLOAT_EQ(Top(), 800);
    EXPECT_EQ(scroll_->velocity.y, 0);
}

TEST_F(UiScrollRect, TouchingStopsAFling) {
    Fling(150, 3);
    Tick(2);
    // The fling must still be running here, otherwise the touch would have nothing to stop and the
    // test would prove nothing.
    ASSERT_GT(scroll_->velocity.y, 0);
    // The pointer goes down and is not released, so the ten ticks below check that the content
    // stays put while it is held.
    Down({0, 0});
    EXPECT_EQ(scroll_->velocity.y, 0);
    const float held = Top();
    Tick(10);
    EXPECT_FLOAT_EQ(Top(), held);
}

// Halfway is 800 - 0.5 * 600 = 500. A position of 3 is clamped to 1, which is the top of the list
// again.
TEST_F(UiScrollRect, NormalizedPositionPlacesTheContent) {
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Top(), 500);
    EXPECT_FLOAT_EQ(scroll_->verticalNormalizedPosition(), 0.5f);
    scroll_->SetVerticalNormalizedPosition(3);
    EXPECT_FLOAT_EQ(Top(), 200);
}

TEST_F(UiScrollRect, DraggingAButtonInTheListScrollsInsteadOfClicking) {
    scroll_->inertia = false;
    // The content's centre starts at y = -300: the button starts at y = 0 .. 100.
    Button* b = MakeButton("Level1", {0, 350}, {200, 100}, content_);
    GameObject* menu = world().CreateObject("Menu");
    b->onClick.calls.push_back(CallTo(menu, "Ping"));
    // The press lands on the button and the release at y = 160. By then the button has moved to
    // 100 .. 200, so the pointer is still over it, and only the drag can be why no click comes.
    Fling(100, 2, {0, 50});
    EXPECT_FLOAT_EQ(Top(), 300);
    EXPECT_EQ(CountNotes("Menu.Ping()"), 0);
    Tap({0, 150});  // the button moved up with the content
    EXPECT_EQ(CountNotes("Menu.Ping()"), 1);
}

// The button exists and is active all along; the first tap misses only because y = -500 lies
// outside the view's -200 .. 200. The second tap shows that the same button works once it is
// scrolled into view.
TEST_F(UiScrollRect, ContentOutsideTheViewCannotBeTapped) {
    Button* b = MakeButton("Level9", {0, -200}, {200, 100}, content_);  // y = -550 .. -450
    GameObject* menu = world().CreateObject("Menu");
    b->onClick.calls.push_back(CallTo(menu, "Ping"));
    Tap({0, -500});
    EXPECT_EQ(CountNotes("Menu.Ping()"), 0);
    scroll_->SetVerticalNormalizedPosition(0);  // 600 up: y = 50 .. 150
    Tap({0, 100});
    EXPECT_EQ(CountNotes("Menu.Ping()"), 1);
}

// --- grid ------------------------------------------------------------------------

class UiGridLayout : public UiTestWorld {};

// The grid's upper left corner is (-150, 200), so the first cell centre is (-100, 150) and
// neighbours are 110 apart. Five children in two columns make three rows, a block of 210 x 320.
// Centred, it starts at (-105, 160), which puts the first centre at (-55, 110). From the lower
// right the first centre is (100, -150), and the cells run left and up.
TEST_F(UiGridLayout, PlacesActiveChildrenCellByCell) {
    // The grid's rectangle is 300 x 400 around the origin; cells 100 x 100, spacing 10.
    struct Case {
        const char* name;
        GridConstraint constraint;
        int count;
        GridAxis axis;
        GridCorner corner;
        TextAnchor align;
        std::vector<Vec2> centres;  // of the first children
    };
    // In the flexible case three cells would need 3 * 100 + 2 * 10 = 320, more than the 300
    // available, so two go in a row.
    const std::vector<Case> cases = {
        {"two columns", GridConstraint::FixedColumnCount, 2, GridAxis::Horizontal, GridCorner::UpperLeft,
         TextAnchor::UpperLeft, {{-100, 150}, {10, 150}, {-100, 40}}},
        {"flexible fits two across", GridConstraint::Flexible, 0, GridAxis::Horizontal, GridCorner::UpperLeft,
         TextAnchor::UpperLeft, {{-100, 150}, {10, 150}, {-100, 40}}},
        {"columns first", GridConstraint::FixedRowCount, 2, GridAxis::Vertical, GridCorner::UpperLeft,
         TextAnchor::UpperLeft, {{-100, 150}, {-100, 40}, {10, 150}}},
        {"centred", GridConstraint::FixedColumnCount, 2, GridAxis::Horizontal, GridCorner::UpperLeft,
         TextAnchor::MiddleCenter, {{-55, 110}, {55, 110}, {-55, 0}}},
        {"from the lower right", GridConstraint::FixedColumnCount, 2, GridAxis::Horizontal, GridCorner::LowerRight,
         TextAnchor::LowerRight, {{100, -150}, {-10, -150}, {100, -40}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* grid = Box("Grid", {0, 0}, {300, 400});
        std::vector<GameObject*> kids;
        // The children start at 10 x 10, so the sizes checked below show that the layout gives
        // them the cell size as well as a place.
        for (int i = 0; i < 5; ++i) kids.push_back(Box("Cell" + std::to_string(i), {0, 0}, {10, 10}, grid));
        auto* layout = grid->AddComponent<GridLayoutGroup>();
        layout->spacing = {10, 10};
        layout->constraint = c.constraint;
        layout->constraintCount = c.count;
        layout->startAxis = c.axis;
        layout->startCorner = c.corner;
        layout->childAlignment = c.align;
        // Laying out directly makes the result readable without a tick; the next test leaves it to
        // the frame.
        layout->Layout();
        for (size_t i = 0; i < c.centres.size(); ++i) {
            SCOPED_TRACE(i);
            const Rect r = kids[i]->rectTransform()->WorldRect();
            EXPECT_NEAR(r.center().x, c.centres[i].x, 1e-3);
            EXPECT_NEAR(r.center().y, c.centres[i].y, 1e-3);
            EXPECT_FLOAT_EQ(r.width, 100);
            EXPECT_FLOAT_EQ(r.height, 100);
        }
        world().DestroyImmediate(grid);
    }
}

// Three children fill one row, then the middle one is switched off, and after a tick the third
// must stand where the second stood. The grid then reports 2 x 1 cells although three columns are
// allowed, and 200 x 100 as its preferred size, as no spacing is set.
TEST_F(UiGridLayout, InactiveChildrenLeaveNoGapAfterTheNextFrame) {
    GameObject* grid = Box("Grid", {0, 0}, {300, 400});
    GameObject* a = Box("A", {0, 0}, {10, 10}, grid);
    GameObject* b = Box("B", {0, 0}, {10, 10}, grid);
    GameObject* c = Box("C", {0, 0}, {10, 10}, grid);
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->constraint = GridConstraint::FixedColumnCount;
    layout->constraintCount = 3;
    Tick();
    const Vec2 second = b->rectTransform()->WorldRect().center();
    b->SetActive(false);
    Tick();
    EXPECT_EQ(c->rectTransform()->WorldRect().center(), second);
    EXPECT_EQ(layout->GridCells(), Vec2(2, 1));
    EXPECT_EQ(layout->PreferredSize(), Vec2(200, 100));
    (void)a;
}

// --- canvas ----------------------------------------------------------------------

class UiCanvas : public UiTestWorld {};

// A root canvas takes its size from the screen and not from its own transform. With the scale of 3
// set here left in force, the stretched child would measure 1800 x 3000 instead of 600 x 1000.
TEST_F(UiCanvas, ARootCanvasCoversTheScreenCentredOnTheOrigin) {
    world().SetSceneSettings({{600, 1000}, Orientation::Portrait});
    GameObject* root = world().CreateObject("Screen", nullptr, true);
    root->transform().SetLocalScale({3, 3, 1});
    root->AddComponent<Canvas>();
    GameObject* full = Box("Full", {0, 0}, {0, 0}, root);
    full->rectTransform()->SetAnchorMin({0, 0});
    full->rectTransform()->SetAnchorMax({1, 1});
    const Rect r = full->rectTransform()->WorldRect();
    EXPECT_EQ(r.min(), Vec2(-300, -500));
    EXPECT_EQ(r.max(), Vec2(300, 500));

    // The bottom-left screen pixel is the bottom-left corner of the canvas.
    GameObject* corner = ImageBox("Corner", {0, 0}, {20, 20}, root);
    // Anchors and pivot in the lower left put the image at x -300 .. -280, y -500 .. -480. Screen
    // pixel (5, 5) is world (-295, -495) and so falls inside it.
    corner->rectTransform()->SetAnchorMin({0, 0});
    corner->rectTransform()->SetAnchorMax({0, 0});
    corner->rectTransform()->SetPivot({0, 0});
    const auto hits = events().RaycastAll({5, 5});
    // Stops the test on an empty list, where front() would be undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().object, corner);
    EXPECT_EQ(ScreenToWorld(world(), {5, 5}), Vec2(-295, -495));
    EXPECT_EQ(WorldToScreen(world(), Vec2(-295, -495)), Vec2(5, 5));
}

// Only a root canvas is fitted to the screen; one further down keeps the position and size it was
// given.
TEST_F(UiCanvas, NestedCanvasesKeepTheirLayout) {
    GameObject* inner = Box("Inner", {100, 50}, {200, 100});
    inner->AddComponent<Canvas>();
    const Rect r = inner->rectTransform()->WorldRect();
    EXPECT_EQ(r.center(), Vec2(100, 50));
    EXPECT_EQ(r.width, 200);
}

// Goes the whole way from scene text to a click: the anchors, the position, the button's call with
// its target and argument, and the text settings are all read from the file. The label is
// stretched over the button, so the tap also shows that a child on top does not keep the click
// from it.
TEST_F(UiCanvas, SceneFilesBuildWorkingUi) {
    Load("Title", R"({"resolution": [800, 1400], "objects": [
        {"name": "Menu", "components": [{"type": "UiReceiver"}]},
        {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
            {"name": "Play", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "size": [200, 80]},
             "position": [0, 100],
             "components": [{"type": "Image", "sprite": "ui/play.png", "imageType": "Filled", "fillAmount": 0.5},
                            {"type": "Button", "onClick": [{"target": "Menu", "op": "Int", "arg": 4}]}],
             "children": [{"name": "Label", "rect": {"stretch": true},
                           "components": [{"type": "Text", "text": "Play", "alignment": "MiddleCenter", "fontSize": 40}]}]}]}]})");
    // 100 px above the bottom of a 1400 px screen: world y = -600 .. -520.
    Tap({0, -560});
    EXPECT_EQ(CountNotes("Menu.Int(4)"), 1);
    const Text* label = Obj("Canvas/Play/Label")->GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->fontSize, 40);
}

}  // namespace
}  // namespace engine::test
