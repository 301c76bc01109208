// World drawing: sprites at their transform and pixel size, the camera, code-built
// meshes, sorting, materials (cutoff and scrolling) and missing textures.
#include "test_render_world.h"

namespace engine::test {
namespace {

constexpr SDL_Color kPngRed{255, 0, 0, 255}, kPngBlue{0, 0, 255, 255}, kPngGreen{0, 255, 0, 255};

// Tests in this suite share one pattern: build objects in the world, call Frame() to draw it, then
// compare single pixels with At(), which takes units measured from the centre of the reference
// area rather than world coordinates. The two only coincide while no test adds a camera that is
// moved, zoomed or turned.
class RenderSprites : public RenderTestWorld {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand, and first,
        // before the pictures are written.
        RenderTestWorld::SetUp();
        // 40 x 40 pixels under art/: 2 pixels a unit, so 20 x 20 units. Left half red, right half blue.
        WritePng("art/test/halves.png", 40, 40, [](int x, int) { return x < 20 ? kPngRed : kPngBlue; });
        WriteSolidPng("art/test/green.png", 40, 40, kPngGreen);
    }
};

TEST_F(RenderSprites, ASpriteIsDrawnAtItsPositionAtHalfItsPixelSize) {
    AddSprite("Car", "art/test/halves.png", {100, 200, 0});
    Frame();
    // The square spans x 90 to 110 and y 190 to 210, with the colour seam at x = 100. Probing 5
    // units either side of the seam keeps filtering at the edge out of the result.
    EXPECT_RGB_NEAR(At({95, 200}), kRed);
    EXPECT_RGB_NEAR(At({105, 200}), kBlue);
    EXPECT_RGB_NEAR(At({91, 191}), kRed);    // just inside the 20-unit square
    EXPECT_RGB_NEAR(At({109, 209}), kBlue);
    EXPECT_RGB_NEAR(At({88, 200}), kSky);    // just outside it
    EXPECT_RGB_NEAR(At({112, 200}), kSky);
    EXPECT_RGB_NEAR(At({100, 212}), kSky);
    EXPECT_RGB_NEAR(At({0, 0}), kSky);
}

TEST_F(RenderSprites, TransformAndFlipsPlaceThePicture) {
    struct Row {
        const char* name;
        Vec3 scale;
        float rotation;
        bool flipX, flipY;
        Vec2 probe;  // offset from the sprite's position
        Rgb expected;
    } rows[] = {
        {"doubled", {2, 2, 1}, 0, false, false, {-18, 0}, kRed},
        {"doubled edge", {2, 2, 1}, 0, false, false, {18, 0}, kBlue},
        {"doubled outside", {2, 2, 1}, 0, false, false, {22, 0}, kSky},
        {"mirrored by scale", {-1, 1, 1}, 0, false, false, {-5, 0}, kBlue},
        {"flipX", {1, 1, 1}, 0, true, false, {-5, 0}, kBlue},
        {"flipX and mirrored", {-1, 1, 1}, 0, true, false, {-5, 0}, kRed},
        {"turned a quarter", {1, 1, 1}, 90, false, false, {0, -5}, kRed},  // left half now points down
        {"turned a quarter, top", {1, 1, 1}, 90, false, false, {0, 5}, kBlue},
        {"flipY keeps halves", {1, 1, 1}, 0, false, true, {-5, 5}, kRed},
    };
    // Each row gets a sprite of its own at the same place. Doubling turns the half width of 10
    // units into 20, so 18 is still inside and 22 is outside. A negative x scale and flipX each
    // swap the halves, and together they cancel out.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteRenderer* s = AddSprite(row.name, "art/test/halves.png", {-200, 300, 0});
        s->transform().SetLocalScale(row.scale);
        // A positive angle turns counter-clockwise: the point (-5, 0) in the red half lands on (0,
        // -5) after 90 degrees.
        s->transform().SetLocalEulerZ(row.rotation);
        s->flipX = row.flipX;
        s->flipY = row.flipY;
        Frame();
        EXPECT_RGB_NEAR(At(Vec2{-200, 300} + row.probe), row.expected);
        // The sprite must go at once, or it would still be drawn under or over the next row's
        // sprite at the same position.
        world().DestroyImmediate(&s->gameObject());
    }
}

TEST_F(RenderSprites, TheTintMultipliesAndAlphaBlends) {
    AddSprite("Under", "art/test/green.png", {0, 0, 0});
    SpriteRenderer* over = AddSprite("Over", "art/test/halves.png", {0, 0, 0});
    over->color = {1, 1, 1, 0.5f};
    Frame();
    EXPECT_RGB_NEAR(At({-5, 0}), (Rgb{128, 128, 0}));  // half red over green
    // Tinting works per channel: (255, 0, 0) times (0, 1, 1) is black, while (0, 0, 255) stays
    // blue. Alpha is back at 1, so the green sprite below no longer shows through.
    over->color = {0, 1, 1, 1};                            // no red left in red
    Frame();
    EXPECT_RGB_NEAR(At({-5, 0}), kBlack);
    EXPECT_RGB_NEAR(At({5, 0}), kBlue);
}

TEST_F(RenderSprites, SortingLayerThenOrderThenDepthThenHierarchyDecideWhatIsOnTop) {
    struct Row {
        const char* name;
        const char* layerA;
        int orderA;
        float zA;
        const char* layerB;
        int orderB;
        float zB;
        Rgb top;  // A is green and made first, B is red
    } rows[] = {
        {"hierarchy: later on top", "Default", 0, 0, "Default", 0, 0, kRed},
        {"higher order wins", "Default", 3, 0, "Default", 1, 0, kGreen},
        {"order beats hierarchy both ways", "Default", -1, 0, "Default", 0, 0, kRed},
        {"a later layer wins over order", "UI", 0, 0, "Default", 50, 0, kGreen},
        {"an earlier layer loses", "Background", 9, 0, "Default", 0, 0, kRed},
        {"nearer (smaller z) on top", "Default", 0, -5, "Default", 0, 5, kGreen},
    };
    // Later rules only decide when the earlier ones tie. The rows therefore set the weaker rule
    // against the stronger one, such as order 50 on Default losing to order 0 on UI, or order -1
    // losing although its rival has the same layer and depth.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteRenderer* a = AddSprite("A", "art/test/green.png", {0, 0, row.zA});
        a->sortingLayerName = row.layerA;
        a->sortingOrder = row.orderA;
        // B sits 5 units to the right, so it covers x -5 to 15 while A covers -10 to 10. The probe
        // at x = 2 lies in both sprites and in B's left, red half, so the pixel tells which one is
        // on top.
        SpriteRenderer* b = AddSprite("B", "art/test/halves.png", {5, 0, row.zB});
        b->sortingLayerName = row.layerB;
        b->sortingOrder = row.orderB;
        Frame();
        EXPECT_RGB_NEAR(At({2, 0}), row.top);
        world().DestroyImmediate(&a->gameObject());
        world().DestroyImmediate(&b->gameObject());
    }
}

TEST_F(RenderSprites, AnUnknownSortingLayerIsLoggedOnceAndDrawnAsDefault) {
    SpriteRenderer* s = AddSprite("Odd", "art/test/green.png", {0, 0, 0});
    s->sortingLayerName = "Nope";
    Frame();
    // The second frame meets the same bad layer name again, which is what shows that the message
    // is not repeated per frame.
    Frame();
    EXPECT_RGB_NEAR(At({0, 0}), kGreen);
    EXPECT_EQ(LogLinesWith("unknown sorting layer 'Nope'"), 1u);
}

TEST_F(RenderSprites, AMissingTextureIsLoggedOnceAndDrawnAsAPlaceholder) {
    AddSprite("Lost", "art/test/nothing_here.png", {0, 0, 0});
    AddSprite("LostToo", "art/test/nothing_here.png", {200, 0, 0});
    Frame();
    // Two sprites over two frames ask for the missing file four times, yet one log line is
    // expected, so the failure has to be remembered by path and not by sprite.
    Frame();
    EXPECT_EQ(LogLinesWith("art/test/nothing_here.png"), 1u);
    // A 64 x 64 checker of magenta and dark plum, never the background.
    int magenta = 0, plum = 0;
    for (int dx = -30; dx <= 30; dx += 4) {
        const Rgb c = At({static_cast<float>(dx), 5});
        magenta += Near(c, {255, 0, 255});
        plum += Near(c, {48, 0, 48});
    }
    // Sixteen samples are taken 4 units apart along one line. Asking for at least three of each
    // colour proves a pattern without fixing the size or phase of its squares.
    EXPECT_GT(magenta, 2);
    EXPECT_GT(plum, 2);
    EXPECT_RGB_NEAR(At({40, 0}), kSky);
    // The second sprite must show the placeholder too, even though its path adds no log line of
    // its own.
    EXPECT_FALSE(Near(At({200, 0}), kSky));
}

TEST_F(RenderSprites, TheCameraMovesAndZoomsTheWorldButNotTheCanvas) {
    GameObject* cam = world().CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({100, 50, -10});
    Camera* camera = cam->AddComponent<Camera>();
    // The size is half the visible height, so 350 shows 700 units over the 1400-unit reference
    // height, a zoom of two. The sprite stands at the camera's own x and y and thus appears at the
    // screen centre, from -20 to 20.
    camera->orthographicSize = 350;  // half of the default: everything twice as big
    // Black differs from the fixture's sky colour, so the probe beside the sprite also proves that
    // the camera's own background is used.
    camera->backgroundColor = ToColor(kBlack);
    AddSprite("Thing", "art/test/halves.png", {100, 50, 0});
    AddImage("Badge", {300, 600}, {40, 40}, ToColor(kWhite));
    Frame();
    EXPECT_RGB_NEAR(At({-15, 0}), kRed);  // 20 units shown as 40, at the centre
    EXPECT_RGB_NEAR(At({15, 0}), kBlue);
    EXPECT_RGB_NEAR(At({-25, 0}), kBlack);
    EXPECT_RGB_NEAR(At({300, 600}), kWhite);  // the canvas stays in screen space

    // A point the camera maps from the screen is where the sprite shows.
    const Vec3 w = camera->ScreenToWorldPoint({250, 500, 10});
    EXPECT_FLOAT_EQ(w.z, 0);
    AddSprite("Probe", "art/test/green.png", w);
    Frame();
    // Pixel rows count downwards from the top while screen points count upwards, so y = 500 is
    // read at row 900.
    EXPECT_RGB_NEAR(Pixel(250, 1400 - 500), kGreen);
    const Vec3 back = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(back.x, 250, 1e-3);
    EXPECT_NEAR(back.y, 500, 1e-3);
}

TEST_F(RenderSprites, ATurnedCameraTurnsTheWorld) {
    GameObject* cam = world().CreateObject("Camera");
    cam->AddComponent<Camera>();
    // Turning the camera counter-clockwise turns the picture clockwise: a world point (x, y) shows
    // at (y, -x). The sprite at (0, 100) moves to (100, 0), and its red point (-5, 100) to (100,
    // 5).
    cam->transform().SetEulerZ(90);
    AddSprite("Thing", "art/test/halves.png", {0, 100, 0});
    Frame();
    // Seen from a camera turned left, what is above appears to the right, its left half above.
    EXPECT_RGB_NEAR(At({100, 5}), kRed);
    EXPECT_RGB_NEAR(At({100, -5}), kBlue);
}

TEST_F(RenderSprites, AMeshBuiltInCodeIsDrawnThroughItsTransform) {
    GameObject* o = world().CreateObject("Shape");
    o->transform().SetPosition({-100, -100, 0});
    o->transform().SetLocalScale({2, 2, 1});
    // The reference must point at the mesh held by the component, because the texture coordinates
    // added further down are expected to reach the next frame through it.
    Mesh& mesh = o->AddComponent<MeshFilter>()->mesh;
    mesh.vertices = {{0, 0, 0}, {0, 50, 0}, {50, 0, 0}};  // a right triangle, 100 units a side once scaled
    mesh.triangles = {0, 1, 2};
    o->AddComponent<MeshRenderer>()->color = ToColor(kGreen);
    Frame();
    // In world units the corners are (-100, -100), (-100, 0) and (0, -100), so a point is inside
    // the long side when x + y is below -100. The probe (-10, -95) sums to -105 and is just
    // inside; (-10, -10) sums to -20 and is outside.
    EXPECT_RGB_NEAR(At({-80, -80}), kGreen);
    EXPECT_RGB_NEAR(At({-10, -95}), kGreen);
    EXPECT_RGB_NEAR(At({-10, -10}), kSky);  // beyond the long side
    EXPECT_RGB_NEAR(At({-110, -80}), kSky);

    // Here u grows with x from 0 at -100 to 1 at 0, so x = -90 reads u = 0.1 in the red half and x
    // = -30 reads u = 0.7 in the blue one.
    mesh.uv = {{0, 0}, {0, 1}, {1, 0}};
    o->GetComponent<MeshRenderer>()->texture = "art/test/halves.png";
    // The tint has to return to white, since green multiplied with pure red or pure blue would
    // give black on both halves.
    o->GetComponent<MeshRenderer>()->color = ToColor(kWhite);
    Frame();
    EXPECT_RGB_NEAR(At({-90, -50}), kRed);  // u < 0.5
    EXPECT_RGB_NEAR(At({-30, -90}), kBlue);
}

TEST_F(RenderSprites, AMaterialCutoffHidesThePixelsWhoseMaskIsBelowIt) {
    WriteSolidPng("art/test/white.png", 64, 32, {255, 255, 255, 255});
    // Mask value rises left to right: 0 at the left edge, 255 at the right.
    WritePng("art/test/ramp.png", 256, 4, [](int x, int) { return SDL_Color{static_cast<Uint8>(x), 0, 0, 255}; });
    SpriteRenderer* s = AddSprite("Curtain", "art/test/white.png", {0, 0, 0});
    s->transform().SetLocalScale({10, 10, 1});  // 320 x 160 units: x = -160 .. 160
    Material* m = s->gameObject().AddComponent<Material>();
    // The mask has another pixel size than the sprite and is stretched over it, so its value at x
    // is (x + 160) / 320.
    m->SetTexture("_MaskTex", "art/test/ramp.png");
    struct Step {
        float cutoff;
        float probeX;
        Rgb expected;
    } steps[] = {
        {0, -150, kWhite}, {0.5f, -60, kSky}, {0.5f, 60, kWhite},   {0.75f, 60, kSky},
        {0.75f, 100, kWhite}, {0.25f, -100, kSky}, {0.25f, -20, kWhite}, {1.01f, 150, kSky}, {0, -150, kWhite},
    };
    // At x = 60 the mask is 0.69: shown at cutoff 0.5, hidden at 0.75. A cutoff above 1 hides even
    // the brightest end, and 0 shows the darkest. The last step goes back to 0 to check that
    // hiding leaves no lasting state.
    for (const Step& step : steps) {
        SCOPED_TRACE("cutoff " + std::to_string(step.cutoff) + " at x " + std::to_string(step.probeX));
        m->SetFloat("_Cutoff", step.cutoff);
        Frame();
        EXPECT_RGB_NEAR(At({step.probeX, 0}), step.expected);
    }
}

TEST_F(RenderSprites, ATextureOffsetScrollsTheTextureAndRepeatsIt) {
    SpriteRenderer* s = AddSprite("Water", "art/test/halves.png", {0, 0, 0});
    s->transform().SetLocalScale({10, 10, 1});  // 200 units wide: red -100..0, blue 0..100
    Material* m = s->gameObject().AddComponent<Material>();
    // The offset is added to u and wraps at 1. At x = -50, u goes from 0.25 to 0.75, which is
    // blue; at x = 50 it goes from 0.75 to 1.25, which wraps to 0.25 and is red.
    m->SetTextureOffset("_MainTex", {0.5f, 0});
    Frame();
    EXPECT_RGB_NEAR(At({-50, 0}), kBlue);
    EXPECT_RGB_NEAR(At({50, 0}), kRed);
    m->SetTextureOffset("_MainTex", {0.25f, 3.5f});  // v moves nothing on a picture even top to bottom
    Frame();
    // With a quarter offset the seams move to x = -50 and x = 50: -40 reads 0.3 + 0.25 = 0.55,
    // blue, and 60 reads 0.8 + 0.25 = 1.05, wrapped to 0.05, red.
    EXPECT_RGB_NEAR(At({-90, 20}), kRed);
    EXPECT_RGB_NEAR(At({-40, 20}), kBlue);
    EXPECT_RGB_NEAR(At({40, -20}), kBlue);
    EXPECT_RGB_NEAR(At({60, -20}), kRed);
    EXPECT_RGB_NEAR(At({0, 95}), kBlue);
}

TEST_F(RenderSprites, MaterialMainTextureReplacesTheSprite) {
    SpriteRenderer* s = AddSprite("Swap", "art/test/halves.png", {0, 0, 0});
    s->gameObject().AddComponent<Material>()->SetTexture("_MainTex", "art/test/green.png");
    Frame();
    EXPECT_RGB_NEAR(At({-5, 0}), kGreen);
    EXPECT_RGB_NEAR(At({5, 0}), kGreen);
}

TEST_F(RenderSprites, MaterialSlotsReadFromSceneData) {
    Load("Slots", R"({"objects": [{"name": "Curtain", "components": [
        {"type": "SpriteRenderer", "sprite": "art/test/green.png"},
        {"type": "Material", "materialName": "CanvasDefault", "textures": {"_MainTex": "", "_MaskTex": "art/m.png"},
         "floats": {"_Cutoff": 0.25}, "offsets": {"_BumpMap": [0.5, 1]}}]}]})");
    const Material* m = Obj("Curtain")->GetComponent<Material>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->materialName, "CanvasDefault");
    EXPECT_TRUE(m->HasProperty("_MainTex"));
    // A slot counts as present whichever group names it: this one appears under "offsets" alone,
    // while "_Color" appears in none.
    EXPECT_TRUE(m->HasProperty("_BumpMap"));
    EXPECT_FALSE(m->HasProperty("_Color"));
    EXPECT_EQ(m->GetTexture("_MaskTex"), "art/m.png");
    EXPECT_FLOAT_EQ(m->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(m->GetTextureOffset("_BumpMap"), (Vec2{0.5f, 1}));

    // Text in place of a number makes the whole scene fail to load, and the error must name the
    // slot so that the author of the data can find it.
    WriteScene("Bad", R"({"objects": [{"name": "C", "components": [{"type": "Material", "floats": {"_Cutoff": "high"}}]}]})");
    EXPECT_FALSE(world().LoadSceneNow("Bad"));
    EXPECT_NE(LastError().find("slot '_Cutoff'"), std::string::npos) << LastError();
}

}  // namespace
}  // namespace engine::test
