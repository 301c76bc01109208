// UI drawing: letterboxing, anchors at several output sizes, blending and canvas
// groups, canvas sorting, masks, sliced, filled and tiled images, text and the
// look of a pressed button.
#include "test_render_world.h"

namespace engine::test {
namespace {

// Builds small UI scenes in a test world, draws them into an off-screen picture and compares
// single pixels with the expected colours. A test adds objects, calls Frame to draw, and then
// reads the result through Pixel, in output pixels from the top left, or At, in world units from
// the centre with y up. Both read the picture of the last Frame, so a changed property shows in a
// probe only after another Frame. Probes sit a few units to either side of an expected edge, and
// colours may differ by 3 per channel.
class RenderUi : public RenderTestWorld {};

// The scale is the smaller of the two room-to-window ratios and is never above 1, and fractions
// are cut off rather than rounded. For 600 x 1400 in 1440 x 900 it is 900 / 1400, which gives a
// width of 385.7, so 385. A room of 0 x 0 must not shrink the window to nothing.
TEST(WindowFit, ATurnedWindowShrinksToTheRoomKeepingItsShape) {
    struct Row {
        const char* name;
        int width, height, roomWidth, roomHeight;
        int wantWidth, wantHeight;
    } rows[] = {
        {"fits: kept", 600, 1050, 1440, 900 * 2, 600, 1050},
        {"wide window turned on a wide screen: as tall as the room", 600, 1400, 1440, 900, 385, 900},
        {"too wide and too tall: the tighter side decides", 2000, 1000, 1000, 800, 1000, 500},
        {"no room known: kept", 600, 1400, 0, 0, 600, 1400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PixelRect fit = FitWindowSize(row.width, row.height, row.roomWidth, row.roomHeight);
        EXPECT_EQ(fit.w, row.wantWidth);
        EXPECT_EQ(fit.h, row.wantHeight);
    }
}

// The expected areas come from the smaller ratio of output to reference size, with the rest split
// evenly and fractions dropped. 800 x 1400 in 1000 x 1000 scales by 1000 / 1400, so the width is
// 571 and the left bar is (1000 - 571) / 2 = 214.
TEST_F(RenderUi, TheReferenceAreaIsLetterboxedIntoAnyOutput) {
    struct Row {
        const char* name;
        Vec2 resolution;
        int width, height;
        PixelRect area;  // where the reference area must land
    } rows[] = {
        {"portrait, exact", {800, 1400}, 800, 1400, {0, 0, 800, 1400}},
        {"portrait in a square: bars left and right", {800, 1400}, 1000, 1000, {214, 0, 571, 1000}},
        {"portrait in a wide window", {800, 1400}, 1400, 800, {471, 0, 457, 800}},
        {"landscape in a portrait window: bars above and below", {1400, 800}, 800, 1400, {0, 471, 800, 457}},
        {"landscape, half size", {1400, 800}, 700, 400, {0, 0, 700, 400}},
    };
    // Larger than both reference resolutions in each direction, so a bar can stay dark only if
    // drawing is cut off at the viewport.
    AddImage("Fill", {0, 0}, {5000, 5000}, ToColor(kWhite));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        world().SetSceneSettings({row.resolution, row.resolution.x > row.resolution.y ? Orientation::Landscape : Orientation::Portrait});
        // The canvas outlives the change of reference resolution, so it is fitted again before
        // each row is drawn.
        canvas()->GetComponent<Canvas>()->FitToScreen();
        Renderer& r = Frame(row.width, row.height);
        EXPECT_EQ(r.viewport(), row.area);
        const PixelRect& a = row.area;
        // The oversized image covers the area and nothing beyond it.
        EXPECT_RGB_NEAR(Pixel(a.x + 1, a.y + 1), kWhite);
        EXPECT_RGB_NEAR(Pixel(a.x + a.w - 2, a.y + a.h - 2), kWhite);
        // Bars are probed only where the row has them. With a.x at 0 the probe would fall outside
        // the picture, where Pixel returns -1 in each channel and the comparison fails. The last
        // column of the area is a.x + a.w - 1, so + 1 reads the second column of the right bar.
        if (a.x > 0) {
            EXPECT_RGB_NEAR(Pixel(a.x - 2, a.y + a.h / 2), kBars);
            EXPECT_RGB_NEAR(Pixel(a.x + a.w + 1, a.y + a.h / 2), kBars);
        }
        if (a.y > 0) {
            EXPECT_RGB_NEAR(Pixel(a.x + a.w / 2, a.y - 2), kBars);
            EXPECT_RGB_NEAR(Pixel(a.x + a.w / 2, a.y + a.h + 1), kBars);
        }
    }
}

// Works from the viewport that the renderer reports, so the same probes hold for an output with
// bars: 1000 x 1400 has scale 1 and 100 pixels of bar on either side.
TEST_F(RenderUi, AnchoredRectanglesKeepTheirCornersAtEveryOutputSize) {
    // 100 x 60 boxes 10 units in from each corner of the canvas.
    struct Corner {
        Vec2 anchor;
        Rgb color;
    } corners[] = {{{0, 0}, kRed}, {{1, 0}, kGreen}, {{0, 1}, kBlue}, {{1, 1}, kWhite}};
    for (const Corner& c : corners) {
        GameObject* o = Box("Corner", {}, {100, 60});
        RectTransform* rt = o->rectTransform();
        rt->SetAnchorMin(c.anchor);
        rt->SetAnchorMax(c.anchor);
        rt->SetPivot(c.anchor);
        // Anchor and pivot are the same corner, so the anchored position is the gap between the
        // box's corner and the canvas's. It has to point inwards, which is negative at the right
        // and top edges.
        rt->SetAnchoredPosition({c.anchor.x > 0 ? -10.0f : 10.0f, c.anchor.y > 0 ? -10.0f : 10.0f});
        o->AddComponent<Image>()->color = ToColor(c.color);
    }
    for (auto [w, h] : {std::pair{800, 1400}, {400, 700}, {1200, 2100}, {1000, 1400}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Renderer& r = Frame(w, h);
        const PixelRect a = r.viewport();
        // Output pixels per canvas unit, taken from the area's width and not the output's: 1000 x
        // 1400 gives 800 / 800 = 1, 400 x 700 gives 0.5.
        const float s = a.w / 800.0f;
        // A point `in` units inside a corner box, measured from the canvas corner.
        auto probe = [&](Vec2 anchor, Vec2 in) {
            const float x = anchor.x > 0 ? a.x + a.w - in.x * s : a.x + in.x * s;
            // Pixel rows count downwards while anchors count upwards, so an anchor with y = 1
            // measures from the top row and one with y = 0 from the bottom.
            const float y = anchor.y > 0 ? a.y + in.y * s : a.y + a.h - in.y * s;
            return Pixel(static_cast<int>(x), static_cast<int>(y));
        };
        for (const Corner& c : corners) {
            // Each box covers 10 to 110 units across and 10 to 70 up or down from its corner. The
            // first two probes lie 2 units inside opposite corners of the box, the last two 4
            // units outside its sides.
            EXPECT_RGB_NEAR(probe(c.anchor, {12, 12}), c.color);
            EXPECT_RGB_NEAR(probe(c.anchor, {108, 68}), c.color);
            EXPECT_RGB_NEAR(probe(c.anchor, {6, 40}), kSky);
            EXPECT_RGB_NEAR(probe(c.anchor, {114, 40}), kSky);
        }
    }
}

// The effective alpha is the product of the image's own and that of each enabled group above it.
// With all three at 0.5 it is 0.125, so red is 255 * 0.125 = 32 and the blue beneath keeps 223.
TEST_F(RenderUi, AlphaBlendsAndCanvasGroupsMultiplyIt) {
    struct Row {
        const char* name;
        float imageAlpha, groupAlpha, innerGroupAlpha;
        Rgb expected;  // red over blue
    } rows[] = {
        {"half red over blue", 0.5f, 1, 1, {128, 0, 127}},
        {"a half group", 1, 0.5f, 1, {128, 0, 127}},
        {"groups nest", 1, 0.5f, 0.5f, {64, 0, 191}},
        {"all three", 0.5f, 0.5f, 0.5f, {32, 0, 223}},
        {"a group at zero hides", 1, 0, 1, kBlue},
    };
    // Lies outside both groups and is made first, so it stays opaque and underneath while the
    // alphas of the red image change.
    AddImage("Under", {0, 0}, {200, 200}, ToColor(kBlue));
    GameObject* outer = Box("Outer", {0, 0}, {200, 200});
    CanvasGroup* g1 = outer->AddComponent<CanvasGroup>();
    GameObject* inner = Box("Inner", {0, 0}, {200, 200}, outer);
    CanvasGroup* g2 = inner->AddComponent<CanvasGroup>();
    Image* over = AddImage("Over", {0, 0}, {100, 100}, ToColor(kRed), inner);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        over->color.a = row.imageAlpha;
        g1->alpha = row.groupAlpha;
        g2->alpha = row.innerGroupAlpha;
        Frame();
        EXPECT_RGB_NEAR(At({0, 0}), row.expected);
        // Inside the blue square, which reaches 100 units from the centre, but outside the red
        // one, which reaches 50. It shows that the group alphas leave the backdrop alone.
        EXPECT_RGB_NEAR(At({80, 0}), kBlue);
    }
    // The outer group still holds the alpha of 0 from the last row, so red can appear only if a
    // disabled group is left out of the product.
    g1->SetEnabled(false);  // a disabled group does nothing
    g2->alpha = 1;
    over->color.a = 1;
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kRed);
}

// Tries 27 combinations of centre, side and output scale (0.6, 0.7 and 0.9) to move the diagonal
// across the pixel grid. One blend gives {128, 0, 127}; a gap would leave {0, 0, 255} and a double
// blend about {191, 0, 64}, both far beyond the tolerance.
TEST_F(RenderUi, EveryPixelOfATintedQuadIsBlendedOnceAtAnyScale) {
    // Two triangles share each quad's diagonal; where pixel centres fall on it, one must
    // draw them and the other not (a gap shows the background, a double a darker line).
    AddImage("Under", {0, 0}, {800, 1400}, ToColor(kBlue));
    WriteSolidPng("art/test/white.png", 64, 64, {255, 255, 255, 255});
    Image* over = AddImage("Over", {0, 0}, {80, 80}, ToColor(kRed, 0.5f));
    over->sprite = "art/test/white.png";
    // Bad pixels are counted and checked once at the end, so a broken diagonal gives one failure
    // with a total instead of one for each pixel.
    int wrong = 0;
    for (Vec2 centre : {Vec2{-155, 440}, Vec2{-100, 100}, Vec2{37, -251}})
        for (float side : {50.0f, 80.0f, 120.0f})
            for (auto [w, h] : {std::pair{480, 840}, {560, 980}, {720, 1260}}) {
                over->rectTransform()->SetAnchoredPosition(centre);
                over->rectTransform()->SetSizeDelta({side, side});
                const Renderer& r = Frame(w, h);
                const float s = r.outputScale();
                // The quad's top left corner in output pixels: the canvas centre (400, 700) plus
                // the position with y flipped, less half the side, then scaled. For centre {-100,
                // 100}, side 80 and scale 0.6 that is (260, 560) * 0.6 = (156, 336).
                const Vec2 lo = (Vec2{400, 700} + Vec2{centre.x, -centre.y} - side * 0.5f) * s;
                // The loops stay a little inside the quad, because a scaled edge can fall between
                // pixels. In the example above, where 48 pixels start at row 336, they run from
                // 338 to 382.
                for (int y = static_cast<int>(lo.y) + 2; y < static_cast<int>(lo.y + side * s) - 1; ++y)
                    for (int x = static_cast<int>(lo.x) + 2; x < static_cast<int>(lo.x + side * s) - 1; ++x)
                        wrong += !Near(Pixel(x, y), {128, 0, 127});
            }
    EXPECT_EQ(wrong, 0);
}

// The images share one centre, so the pixel there names whichever canvas was drawn last. The steps
// build on each other: each one changes the order left by the one before.
TEST_F(RenderUi, CanvasesDrawBySortingOrderAndNestedOverridesSortOnTheirOwn) {
    // Three overlapping full-size images, each under its own canvas.
    auto makeCanvas = [&](const std::string& name, int order, Rgb color, GameObject* parent, bool override) {
        // Without a parent the canvas is a root of its own; with one it becomes a box inside that
        // canvas, which is what makes the override flag matter.
        GameObject* c = parent ? Box(name, {0, 0}, {800, 1400}, parent) : world().CreateObject(name, nullptr, true);
        Canvas* canvas = c->AddComponent<Canvas>();
        canvas->sortingOrder = order;
        canvas->overrideSorting = override;
        AddImage(name + "Image", {0, 0}, {300, 300}, ToColor(color), c);
        return canvas;
    };
    Canvas* a = makeCanvas("A", 5, kRed, nullptr, false);
    Canvas* b = makeCanvas("B", 1, kGreen, nullptr, false);
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kRed);  // higher order on top though made first
    a->sortingOrder = 0;
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kGreen);

    // Nested in B (order 1): drawn with B unless it overrides.
    Canvas* nested = makeCanvas("Nested", -3, kBlue, &b->gameObject(), false);
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kBlue);  // later in B's hierarchy
    nested->overrideSorting = true;      // now at -3: under A (0) and B (1)
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kGreen);
    b->gameObject().SetActive(false);
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kRed);

    // Canvases sort on the Default layer: a drawable there sorts by order among them,
    // one on a later layer goes over all of them whatever its order.
    WriteSolidPng("art/test/white.png", 20, 20, {255, 255, 255, 255});
    SpriteRenderer* s = AddSprite("Spark", "art/test/white.png", {0, 0, 0});
    // Below A's order of 0, so red stays on top while both are on the same layer. The order
    // remains -1 when the layer changes, so the layer alone brings the white to the front.
    s->sortingOrder = -1;
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kRed);
    s->sortingLayerName = "UI";
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kWhite);
}

// The window covers 0 to 200 on both axes and its content -200 to 400, so green beyond the window
// means that clipping failed. The spark is 10 units wide round x = 200, which puts 197 and 203 on
// its two halves.
TEST_F(RenderUi, MasksClipWhatIsBelowThem) {
    GameObject* window = Box("Window", {100, 100}, {200, 200});
    RectMask2D* rectMask = window->AddComponent<RectMask2D>();
    AddImage("Content", {0, 0}, {600, 600}, ToColor(kGreen), window);
    WriteSolidPng("art/test/white.png", 20, 20, {255, 255, 255, 255});
    SpriteRenderer* spark = AddSprite("Spark", "art/test/white.png", {200, 100, 0}, window);  // straddles the edge
    spark->sortingLayerName = "UI";
    Frame();
    EXPECT_RGB_NEAR(At({100, 100}), kGreen);
    EXPECT_RGB_NEAR(At({5, 195}), kGreen);
    EXPECT_RGB_NEAR(At({-5, 100}), kSky);
    EXPECT_RGB_NEAR(At({100, 205}), kSky);
    EXPECT_RGB_NEAR(At({197, 100}), kWhite);
    EXPECT_RGB_NEAR(At({203, 100}), kSky);  // the drawable is clipped too

    // The content reaches x = -200, so with the clip gone it shows at -5. The component stays
    // disabled from here on, so the later steps depend on Mask alone.
    rectMask->SetEnabled(false);
    Frame();
    EXPECT_RGB_NEAR(At({-5, 100}), kGreen);

    // Mask: clips the same way; its own graphic shows only when asked.
    window->AddComponent<Image>()->color = ToColor(kRed);
    Mask* mask = window->AddComponent<Mask>();
    mask->showMaskGraphic = false;
    spark->gameObject().SetActive(false);
    Image* content = Obj("Window/Content")->GetComponent<Image>();
    // Shrunk to cover 50 to 150, so that x = 30 lies in the window but off the content and shows
    // the mask's own graphic or the sky behind it.
    content->rectTransform()->SetSizeDelta({100, 100});
    Frame();
    EXPECT_RGB_NEAR(At({100, 100}), kGreen);
    EXPECT_RGB_NEAR(At({30, 100}), kSky);  // the mask's own red is hidden
    EXPECT_RGB_NEAR(At({-5, 100}), kSky);
    mask->showMaskGraphic = true;
    Frame();
    EXPECT_RGB_NEAR(At({30, 100}), kRed);
    EXPECT_RGB_NEAR(At({100, 100}), kGreen);
}

class RenderImages : public RenderTestWorld {
protected:
    // The base set-up comes first, since the files are written into the asset folder of the test
    // world.
    void SetUp() override {
        RenderTestWorld::SetUp();
        // 60 x 60 units (120 pixels at 2 a unit): a red frame 20 units wide round a green middle.
        WritePng("art/test/panel.png", 120, 120, [](int x, int y) {
            // 40 pixels at 2 a unit make the 20-unit frame: columns 0 to 39 and 80 to 119 are red,
            // 40 to 79 green. The borders of 20 in the sprite data are therefore units, not
            // pixels.
            const bool frame = x < 40 || y < 40 || x >= 80 || y >= 80;
            return frame ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 255, 0, 255};
        });
        WriteAsset("art/sprites.json", R"({"art/test/panel.png": {"border": [20, 20, 20, 20]}})");
    }
    // The image is tinted white, which leaves the sprite's own red and green unchanged for the
    // probes.
    Image* Panel(Vec2 size, ImageType type) {
        Image* image = AddImage("Panel", {0, 0}, size, ToColor(kWhite));
        image->sprite = "art/test/panel.png";
        image->imageType = type;
        return image;
    }
};

TEST_F(RenderImages, SlicedKeepsTheBordersAtTheirSizeAndStretchesTheMiddle) {
    Panel({400, 100}, ImageType::Sliced);
    Frame();
    // The rectangle runs from -200 to 200, so the borders end at -180 and 180; the probes lie 10
    // units outside and 5 units inside those lines.
    EXPECT_RGB_NEAR(At({-190, 0}), kRed);
    EXPECT_RGB_NEAR(At({-175, 0}), kGreen);  // stretched whole, the left third would reach x = -67
    EXPECT_RGB_NEAR(At({0, 0}), kGreen);
    EXPECT_RGB_NEAR(At({175, 0}), kGreen);
    EXPECT_RGB_NEAR(At({190, 0}), kRed);
    // The same check upwards: the top border covers 30 to 50.
    EXPECT_RGB_NEAR(At({0, 45}), kRed);
    EXPECT_RGB_NEAR(At({0, 25}), kGreen);
}

// The two side borders want 40 units and get 20, so each shrinks to 10 and they meet at x = 0. No
// green middle is left, not even at the centre.
TEST_F(RenderImages, SlicedBordersShrinkWhenTheRectangleIsTooSmall) {
    Panel({20, 100}, ImageType::Sliced);  // the two 20-unit borders share 20 units
    Frame();
    EXPECT_RGB_NEAR(At({-7, 0}), kRed);
    EXPECT_RGB_NEAR(At({7, 0}), kRed);
    EXPECT_RGB_NEAR(At({0, 0}), kRed);
}

TEST_F(RenderImages, WithoutABorderSlicedIsSimple) {
    Image* image = Panel({300, 300}, ImageType::Sliced);
    // This sprite has no entry in the sprite data and so no border. Stretched whole over 300
    // units, its colours meet at x = 0.
    image->sprite = "art/test/plain.png";
    WritePng("art/test/plain.png", 120, 120, [](int x, int) { return x < 60 ? SDL_Color{255, 0, 0, 255} : SDL_Color{0, 0, 255, 255}; });
    Frame();
    EXPECT_RGB_NEAR(At({-10, 0}), kRed);
    EXPECT_RGB_NEAR(At({10, 0}), kBlue);
}

TEST_F(RenderImages, TiledRepeatsTheSpriteAtItsSize) {
    Panel({180, 60}, ImageType::Tiled);  // three 60-unit tiles from the left
    Frame();
    // Each tile repeats the whole panel, so 5 units from its left edge is frame and 30 units is
    // the green middle. One stretched copy would put the middle only between -30 and 30.
    for (float tileLeft : {-90.0f, -30.0f, 30.0f}) {
        EXPECT_RGB_NEAR(At({tileLeft + 5, 0}), kRed);
        EXPECT_RGB_NEAR(At({tileLeft + 30, 0}), kGreen);
    }
}

// Linear fills show the given share of 200 units: 0.25 from the left covers -100 to -50, so -60 is
// in and -40 is out. Radial fills sweep that share of a full turn: 0.05 is 18 degrees clockwise
// from the bottom, which includes {-10, -90} at about 6 degrees and excludes {-90, -10} at about
// 84.
TEST_F(RenderImages, FilledImagesShowTheirFillAmount) {
    struct Row {
        const char* name;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Vec2 in, out;  // a point shown and one not, in a 200 x 200 image at the origin
    } rows[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.25f, {-60, 0}, {-40, 0}},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.25f, {60, 0}, {40, 0}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, {0, -10}, {0, 10}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.3f, {0, 50}, {0, 30}},
        {"radial from the bottom, clockwise: bottom left first", FillMethod::Radial360, 0, true, 0.25f, {-50, -50}, {50, -50}},
        {"radial, counter-clockwise: bottom right first", FillMethod::Radial360, 0, false, 0.25f, {50, -50}, {-50, -50}},
        {"radial, three quarters leaves the bottom right", FillMethod::Radial360, 0, true, 0.75f, {50, 50}, {50, -50}},
        {"radial from the top", FillMethod::Radial360, 2, true, 0.25f, {50, 50}, {-50, 50}},
        {"radial, a sliver still misses the side", FillMethod::Radial360, 0, true, 0.05f, {-10, -90}, {-90, -10}},
    };
    Image* image = AddImage("Gauge", {0, 0}, {200, 200}, ToColor(kGreen));
    image->imageType = ImageType::Filled;
    // The method, origin and direction live on this component, while the amount is set on the
    // image itself.
    ImageFill* fill = image->gameObject().AddComponent<ImageFill>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fill->method = row.method;
        fill->origin = row.origin;
        fill->clockwise = row.clockwise;
        image->fillAmount = row.amount;
        Frame();
        EXPECT_RGB_NEAR(At(row.in), kGreen);
        EXPECT_RGB_NEAR(At(row.out), kSky);
    }
    // The radial fill of the last row is still set, and this probe lies in the quarter it would
    // fill first, 45 degrees from its start.
    image->fillAmount = 0;
    Frame();
    EXPECT_RGB_NEAR(At({-50, -50}), kSky);
    image->fillAmount = 1;
    Frame();
    EXPECT_RGB_NEAR(At({90, 90}), kGreen);
}

// The frame takes a third of the fitted square, about 33 units, so -45 is red; the square ends at
// -50, so -60 is sky although it is inside the rectangle.
TEST_F(RenderImages, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    Image* image = Panel({300, 100}, ImageType::Simple);
    image->preserveAspect = true;  // a square sprite: 100 x 100 in the middle
    Frame();
    EXPECT_RGB_NEAR(At({-45, 0}), kRed);
    EXPECT_RGB_NEAR(At({0, 0}), kGreen);
    EXPECT_RGB_NEAR(At({-60, 0}), kSky);
}

class RenderText : public RenderTestWorld {
protected:
    // Counts pixels in a box of world units that differ from the background.
    int Ink(Vec2 lo, Vec2 hi, float scale = 1) const {
        // The box has to lie within the output: a point outside reads as -1 in each channel, which
        // is far from the sky and would count as ink.
        int count = 0;
        // Steps of 1 / scale visit each output pixel once, so a 400 x 100 box at scale 3 takes
        // 1200 x 300 probes. The tolerance of 40 ignores faint edge pixels.
        for (float y = lo.y; y < hi.y; y += 1 / scale)
            for (float x = lo.x; x < hi.x; x += 1 / scale)
                if (!Near(At({x, y}, scale), kSky, 40)) ++count;
        return count;
    }
    Text* Label(const std::string& text, Vec2 center, Vec2 size, TextAnchor alignment, int fontSize = 40) {
        GameObject* o = Box("Label", center, size);
        Text* t = o->AddComponent<Text>();
        t->text = text;
        t->fontSize = fontSize;
        t->alignment = alignment;
        t->color = ToColor(kBlack);
        return t;
    }
};

TEST_F(RenderText, TextDrawsInsideItsRectangleInItsColour) {
    Label("Hello world", {0, 0}, {400, 100}, TextAnchor::MiddleCenter);
    Frame();
    const int inside = Ink({-200, -50}, {200, 50});
    EXPECT_GT(inside, 400);
    EXPECT_EQ(Ink({-400, 60}, {400, 160}), 0);
    EXPECT_EQ(Ink({-400, -160}, {400, -60}), 0);
    // The darkest pixel is the text's colour.
    int darkest = 255 * 3;
    // Edge pixels mix text and sky, so the test looks for the minimum over the rectangle. Black
    // sums to 0 over three channels, and the limit of 30 allows only a slight tint.
    for (float x = -200; x < 200; ++x)
        for (float y = -50; y < 50; ++y) {
            const Rgb c = At({x, y});
            darkest = std::min(darkest, c.r + c.g + c.b);
        }
    EXPECT_LT(darkest, 30);
}

TEST_F(RenderText, AlignmentPlacesTheTextInTheRectangle) {
    struct Row {
        TextAnchor alignment;
        Vec2 inkyBox[2];
        Vec2 emptyBox[2];
    } rows[] = {
        {TextAnchor::UpperLeft, {{-300, 50}, {-150, 100}}, {{100, -100}, {300, 0}}},
        {TextAnchor::LowerRight, {{150, -100}, {300, -50}}, {{-300, 0}, {-100, 100}}},
        {TextAnchor::MiddleCenter, {{-60, -25}, {60, 25}}, {{-300, 50}, {-160, 100}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.alignment));
        Text* t = Label("Abcdef", {0, 0}, {600, 200}, row.alignment);
        Frame();
        EXPECT_GT(Ink(row.inkyBox[0], row.inkyBox[1]), 100);
        EXPECT_EQ(Ink(row.emptyBox[0], row.emptyBox[1]), 0);
        // Each row adds its own label in the same place, so the old one must be gone before the
        // next Frame or its ink would land in the next row's empty box.
        world().DestroyImmediate(&t->gameObject());
    }
}

TEST_F(RenderText, LongTextWrapsWithinTheRectangleWidth) {
    Label("one two three four five six seven eight", {0, 0}, {200, 400}, TextAnchor::UpperLeft, 30);
    Frame();
    EXPECT_EQ(Ink({100, -200}, {400, 200}), 0);  // nothing right of the rectangle
    // This band starts 100 units below the rectangle's top at y = 200, more than three times the
    // font size of 30, so a single line could not reach it.
    EXPECT_GT(Ink({-100, 0}, {100, 100}), 100);   // several lines down
}

TEST_F(RenderText, TextIsRasterisedAtTheOutputSize) {
    // At three times the output, the text covers about nine times as many pixels.
    Label("Sharp", {0, 0}, {400, 100}, TextAnchor::MiddleCenter);
    Frame(800, 1400);
    const int small = Ink({-200, -50}, {200, 50});
    Frame(2400, 4200);
    const int large = Ink({-200, -50}, {200, 50}, 3);
    // Three times the width and height gives nine times the area. The bounds of 7 and 11 leave
    // room for soft edge pixels, which do not grow in the same proportion.
    EXPECT_GT(large, small * 7);
    EXPECT_LT(large, small * 11);
}

TEST_F(RenderUi, APressedButtonDarkensAndADisabledOneFades) {
    Button* b = MakeButton("Go", {0, 0}, {200, 100});
    b->GetComponent<Image>()->color = ToColor(kWhite);
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kWhite);
    Down({0, 0});
    Frame();
    // The white image is multiplied by the pressed tint of 78 %: 255 * 0.78 = 199.
    EXPECT_RGB_NEAR(At({0, 0}), (Rgb{199, 199, 199}));
    // The press is released before the button is disabled, so the last picture shows the disabled
    // look on its own.
    Up({0, 0});
    b->SetInteractable(false);
    Frame();
    // 78 % grey at half alpha over the sky.
    EXPECT_RGB_NEAR(At({0, 0}), (Rgb{(199 + 142) / 2, (199 + 214) / 2, (199 + 245) / 2}));
}

}  // namespace
}  // namespace engine::test
