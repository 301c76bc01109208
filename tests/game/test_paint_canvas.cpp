// The canvas engine around its tools: the pointer-to-texture-coordinate mapping, colour
// conversion, loading canvas images and masks, start-up from scene settings, clearing, and
// the upload of changed rows through the display seam.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Graphic.h"
#include "tests/game/test_paint_world.h"

namespace {

using namespace painttest;
using daubwork::CanvasRayHit;
using daubwork::FilterMode;
using daubwork::QuadPointToTextureCoord;
using daubwork::RayHitKind;

// --- the quad mapping -----------------------------------------------------------------------

struct QuadCase {
    const char* name;
    // The corners stand for texture coordinates (0,0), (0,1), (1,1) and (1,0) in this order,
    // wherever they lie in the world. Turning or mirroring the quad is therefore done by listing
    // other points in the same four places.
    std::array<Vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    Vec2 point;
    bool inside;
    // Compared only when inside is true; the rows that miss leave it empty.
    Vec2 uv;
};

// Except in the degenerate rows, u is the share of the way from bottom-left to bottom-right and v
// the share towards top-left. StretchedAndMoved: u = (200 + 100) / 400 = 0.75 and v = (65 - 50) /
// 20 = 0.75. QuarterTurn: the bottom edge runs from (10,0) to (10,10), so u = 3 / 10 = 0.3, and v
// = (10 - 8) / 10 = 0.2. Mirrored: u = (10 - 2) / 10 = 0.8. Points on the border count as inside,
// while a quad without width or area has no inside at all, even for a point lying on it.
const QuadCase kQuads[] = {
    {"CentreOfAnAxisAlignedSquare", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {5, 5}, true, {0.5f, 0.5f}},
    {"LowerTriangle", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {7.5f, 2.5f}, true, {0.75f, 0.25f}},
    {"UpperTriangle", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {2.5f, 7.5f}, true, {0.25f, 0.75f}},
    {"BottomLeftCorner", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {0, 0}, true, {0, 0}},
    {"TopRightCornerGivesOne", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {10, 10}, true, {1, 1}},
    {"RightEdge", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {10, 4}, true, {1, 0.4f}},
    {"JustOutside", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {10.01f, 4}, false, {}},
    {"Below", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}}, {5, -1}, false, {}},
    {"StretchedAndMoved", {{{-100, 50}, {-100, 70}, {300, 70}, {300, 50}}}, {200, 65}, true, {0.75f, 0.75f}},
    // Turned a quarter to the left: the texture's bottom edge runs up the right side.
    {"QuarterTurn", {{{10, 0}, {0, 0}, {0, 10}, {10, 10}}}, {8, 3}, true, {0.3f, 0.2f}},
    // Mirrored left to right (a negative x scale).
    {"Mirrored", {{{10, 0}, {10, 10}, {0, 10}, {0, 0}}}, {2, 6}, true, {0.8f, 0.6f}},
    {"NoWidth", {{{0, 0}, {0, 10}, {0, 10}, {0, 0}}}, {0, 5}, false, {}},
    {"NoArea", {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}, {0, 0}, false, {}},
};

TEST(PaintQuadMapping, WorldPointToTextureCoordinate) {
    for (const QuadCase& c : kQuads) {
        SCOPED_TRACE(c.name);
        const auto uv = QuadPointToTextureCoord(c.corners, c.point);
        // A mismatch ends the test here, because the lines after it dereference the optional,
        // which must not happen when it is empty.
        ASSERT_EQ(uv.has_value(), c.inside);
        if (!c.inside) continue;
        EXPECT_NEAR(uv->x, c.uv.x, 1e-5f);
        EXPECT_NEAR(uv->y, c.uv.y, 1e-5f);
        // The near-checks would let a value a hair below 0 or above 1 pass; these bounds have no
        // tolerance, so edge and corner points must come out within the range exactly.
        EXPECT_GE(uv->x, 0.0f);
        EXPECT_LE(uv->x, 1.0f);
    }
}

TEST(PaintQuadMapping, TextureCoordinateOfOneIsOnePastTheLastPixel) {
    // The coordinate is multiplied by the size: 1.0 x 16 = 16 and 0.5 x 8 = 4. The columns of a
    // 16-wide texture end at 15, so code that indexes pixels with this result has to deal with 16
    // itself.
    const Vec2 p = daubwork::TextureCoordToPixel({1.0f, 0.5f}, 16, 8);
    EXPECT_EQ(p.x, 16.0f);
    EXPECT_EQ(p.y, 4.0f);
}

// --- colours --------------------------------------------------------------------------------

TEST(PaintColour, FloatChannelsAreTruncatedAndHeldToTheirRange) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    // Truncation shows in 0.5 x 255 = 127.5, which gives 127, and in 0.999 x 255 = 254.7, which
    // gives 254; rounding would give 128 and 255. Values beyond the range are held to 0 or 255,
    // and not-a-number has to become 0 because converting it to an integer directly is undefined.
    const Case cases[] = {{0.0f, 0},     {1.0f, 255},  {0.5f, 127},  {0.999f, 254},
                          {1.7f, 255},   {-0.2f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0},
                          {100.0f / 255.0f, 100}};
    for (const Case& c : cases) EXPECT_EQ(daubwork::ChannelToByte(c.in), c.out) << c.in;
    // Truncation loses a whole step if a product lands just under an integer, so all 256 byte
    // values are sent through the float form and must come back unchanged.
    for (int v = 0; v < 256; ++v) EXPECT_EQ(daubwork::ChannelToByte(float(v) / 255.0f), v) << "byte round trip";
}

// --- loading --------------------------------------------------------------------------------

class PaintCanvas : public PaintWorld {};

TEST_F(PaintCanvas, MaskChannelsAreBinarisedAtThreeTenths) {
    Daubwork& e = MakeCanvas(false);
    auto mask = Solid(16, 16, kClear);
    // The threshold is 0.3 x 255 = 76.5, so 76 has to become 0 and 77 has to become 255. Each
    // channel is judged by itself, alpha included: the second pixel (255, 1, 78, 76) turns into
    // (255, 0, 255, 0).
    mask->SetPixel(0, 0, {76, 77, 0, 255});
    mask->SetPixel(1, 0, {255, 1, 78, 76});
    ASSERT_TRUE(e.SetMandalaMask(mask, FilterMode::Bilinear));
    EXPECT_EQ(Get(e.maskPixels, 16, 0, 0), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Get(e.maskPixels, 16, 1, 0), (Color32{255, 0, 255, 0}));
    ASSERT_TRUE(e.maskToShow);
    EXPECT_EQ(e.maskToShow->pixels, e.maskPixels);  // what is shown is what blocks the paint
    EXPECT_EQ(e.maskToShow->filterMode, FilterMode::Bilinear);

    // The same texture through the other loader keeps 76 and 77 as they are, so the two calls are
    // not interchangeable for a mask with soft edges.
    ASSERT_TRUE(e.SetDrawingMask(mask));  // unconverted
    EXPECT_EQ(Get(e.maskPixels, 16, 0, 0), (Color32{76, 77, 0, 255}));
}

TEST_F(PaintCanvas, MandalaMaskIsShownOnTheFirstChild) {
    // The panel is built by hand here because the test needs children under it. Mask is created
    // before Other, which makes it the first child; the second one is there to show that the
    // choice goes by position.
    canvasObject_ = world().CreateObject("PaintPanel", nullptr, true);
    engine::GameObject* maskChild = world().CreateObject("Mask", canvasObject_, true);
    world().CreateObject("Other", canvasObject_, true);
    engine_ = canvasObject_->AddComponent<Daubwork>();
    engine_->SetMandalaTexture(Solid(16, 16, kWhite), FilterMode::Point);
    engine_->SetMandalaMask(Solid(16, 16, kBlack), FilterMode::Point);
    const auto it = std::find_if(display_->shown.begin(), display_->shown.end(),
                                 [](const auto& s) { return s.slot == "MaskImage"; });
    // The iterator is dereferenced next, so a missing entry must end the test instead of reading
    // past the end of the list.
    ASSERT_NE(it, display_->shown.end());
    EXPECT_EQ(it->where, maskChild);
    EXPECT_EQ(it->texture, engine_->maskToShow);
}

TEST_F(PaintCanvas, LoadingACanvasImageResetsTheUndoBaseAndTheFilter) {
    Daubwork& e = MakeCanvas(true);
    EXPECT_TRUE(e.undoEnabled);
    // Twelve columns by eight rows: with unequal sides, a mix-up of width and height would show in
    // the checks below.
    auto image = TextureOf(Art(8, "rrrrrrrrrrrr"));
    ASSERT_TRUE(e.SetMandalaTexture(image, FilterMode::Trilinear));
    EXPECT_EQ(e.texWidth, 12);
    EXPECT_EQ(e.texHeight, 8);
    EXPECT_EQ(e.pixels, image->pixels);
    // The undo base is replaced together with the canvas. If it kept the previous picture, its
    // contents and its size would no longer belong to the pixels being painted.
    EXPECT_EQ(e.undoPixels, image->pixels);
    EXPECT_EQ(e.tex->filterMode, FilterMode::Trilinear);
    EXPECT_EQ(e.tex->pixels, image->pixels);

    ASSERT_TRUE(e.SetDrawingTexture(Solid(4, 4, kGreen)));
    EXPECT_EQ(e.tex->filterMode, FilterMode::Trilinear);  // unchanged
    // A null texture is refused by returning false, and the 4-pixel width of the previous load
    // shows that the canvas was left alone.
    EXPECT_FALSE(e.SetDrawingTexture(nullptr));
    EXPECT_EQ(e.texWidth, 4);
}

TEST_F(PaintCanvas, BrushAndPatternAreReadOnceWhenSet) {
    Daubwork& e = MakeCanvas(false);
    auto brush = TextureOf({"rg", "b."});
    auto pattern = TextureOf({"rg", "bw"});
    ASSERT_TRUE(e.SetBitmapBrush(brush, daubwork::BrushProperties::Simple, true, false, {0, 1, 0, 1}, true, false,
                                 pattern));
    EXPECT_EQ(e.brushSize, 2);
    EXPECT_EQ(e.customBrushWidth, 2);
    EXPECT_EQ(e.customBrushHeight, 2);
    EXPECT_EQ(e.customBrushWidthHalf, 1);
    EXPECT_EQ(e.customBrushBytes, brush->pixels);  // row by row
    EXPECT_EQ(e.paintColor, kGreen);
    EXPECT_TRUE(e.useLockArea && e.useMaskLayerOnly && e.useThreshold);
    EXPECT_FALSE(e.useCustomBrushAlpha);
    EXPECT_FALSE(e.canDrawOnBlack);
    EXPECT_TRUE(e.useAdditiveColors);
    // Column by column: (x * height + y) * 4.
    const std::vector<std::uint8_t> columns = {0, 0, 255, 255, 255, 0, 0, 255, 255, 255, 255, 255, 0, 255, 0, 255};
    // The bytes read blue, red, white, green: column 0 from the bottom up, then column 1. Row 0 is
    // thus the last string given to TextureOf. The brush bytes above run row by row instead, so
    // the two arrays cannot share one index formula.
    EXPECT_EQ(e.patternBrushBytes, columns);
    EXPECT_EQ(e.pattenTexture, pattern);

    EXPECT_FALSE(e.SetBitmapBrush(nullptr, daubwork::BrushProperties::Default, false, true, {}, false, true, nullptr));
    EXPECT_EQ(e.customBrush, brush);  // a missing brush changes nothing
}

TEST_F(PaintCanvas, FloodFillAndLineBrushSettings) {
    Daubwork& e = MakeCanvas(false);
    // Set beforehand so that the check below proves that choosing the fill brush switches line
    // painting off.
    e.isLinePaint = true;
    ASSERT_TRUE(e.SetFloodFIllBrush({0, 0, 1, 1}, true));
    EXPECT_EQ(e.drawMode, daubwork::DrawMode::FloodFill);
    EXPECT_EQ(e.paintColor, kBlue);
    EXPECT_TRUE(e.useLockArea);
    EXPECT_FALSE(e.isLinePaint);

    // An edge size of 2 is given while both textures are null. The call still takes effect: line
    // painting is on and the edge size is stored, but the line is not a pattern line and the
    // absent edge pattern is only logged.
    e.SetLineBrush(5, 2, {1, 0, 0, 1}, nullptr, nullptr);
    EXPECT_TRUE(e.isLinePaint);
    EXPECT_FALSE(e.isPatternLine);
    EXPECT_EQ(e.customBrushWidth, 5);
    EXPECT_EQ(e.lineEdgeSize, 2);
    EXPECT_TRUE(engine::Log::Contains("Line edge set, but no pattern for line edge assigned!"));
}

// --- start-up -------------------------------------------------------------------------------

TEST_F(PaintCanvas, StartUpTakesTheSlotTextureAsTheClearingImage) {
    std::filesystem::create_directories(dir_ / "assets" / "art");
    auto image = TextureOf({"rg", "bw"});
    ASSERT_TRUE(daubwork::SavePng(dir_ / "assets" / "art" / "start.png", 2, 2, image->pixels));
    canvasObject_ = world().CreateObject("PaintPanel", nullptr, true);
    engine_ = canvasObject_->AddComponent<Daubwork>();
    // The path is relative to the assets folder, where the picture was just saved. The component
    // already exists at this point, so start-up reads the setting during the Tick that follows,
    // and it must be set before that.
    engine_->canvasTextureAsset = "art/start.png";
    Tick();
    EXPECT_TRUE(engine_->usingClearingImage);
    EXPECT_EQ(engine_->texWidth, 2);
    EXPECT_EQ(engine_->pixels, image->pixels);
    EXPECT_EQ(engine_->clearPixels, image->pixels);
    EXPECT_EQ(engine_->pixelUVs.size(), 20u);

    // One pixel is spoiled first; without a difference from the start picture, the comparison
    // after ClearImage would pass even if clearing did nothing.
    Put(engine_->pixels, 2, 0, 0, kBlack);
    engine_->ClearImage();
    EXPECT_EQ(engine_->pixels, image->pixels);
}

TEST_F(PaintCanvas, StartUpWithoutAnImageClearsToTheClearColour) {
    canvasObject_ = world().CreateObject("PaintPanel", nullptr, true);
    engine_ = canvasObject_->AddComponent<Daubwork>();
    engine_->useMaskImage = true;
    // With no canvas picture set, the size comes from this mask. Its sides differ, 4 by 3, so
    // swapped dimensions would be noticed.
    engine_->maskTex = Solid(4, 3, kClear);
    engine_->clearColor = kGreen;
    Tick();
    EXPECT_FALSE(engine_->usingClearingImage);
    EXPECT_EQ(engine_->texWidth, 4);  // the mask gives the size
    EXPECT_EQ(engine_->texHeight, 3);
    EXPECT_EQ(engine_->pixels, Solid(4, 3, kGreen)->pixels);
    EXPECT_EQ(engine_->maskPixels, engine_->maskTex->pixels);
}

TEST_F(PaintCanvas, StartUpReportsWhatTheSceneLacks) {
    // One start-up problem: setUp changes the new component before its first Tick, line is the
    // text that must appear in the log, and after checks the state that start-up left behind.
    struct Case {
        const char* name;
        std::function<void(Daubwork&)> setUp;
        std::string line;
        std::function<bool(const Daubwork&)> after;
    };
    const Case cases[] = {
        {"NoMaskTexture", [](Daubwork& e) { e.useMaskImage = true; },
         "maskImage is not assigned. Setting 'useMaskImage' to false", [](const Daubwork& e) { return !e.useMaskImage; }},
        {"MaterialWithoutMaskSupport",
         [](Daubwork& e) {
             // Both flags and a mask are set because start-up must undo all three for this
             // material; turning off just one would leave the component half configured.
             e.useMaskImage = e.useMaskLayerOnly = true;
             e.maskTex = Solid(2, 2, kClear);
             e.materialName = "CanvasDefaultOpaque";
         },
         "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskLayerOnly'",
         [](const Daubwork& e) { return !e.useMaskImage && !e.useMaskLayerOnly && !e.maskTex; }},
        {"UnknownSlot", [](Daubwork& e) { e.targetTexture = "_Paint"; },
         "Fatal error: Current shader doesn't have a property: '_Paint'", [](const Daubwork&) { return true; }},
        {"MissingPicture", [](Daubwork& e) { e.canvasTextureAsset = "art/none.png"; }, "DBW: canvas texture not loaded",
         [](const Daubwork& e) { return !e.usingClearingImage; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is emptied for each case so that a line written by an earlier one cannot satisfy
        // the check. The objects of earlier cases are not removed and stay in the world.
        engine::Log::Clear();
        engine::GameObject* o = world().CreateObject(c.name, nullptr, true);
        Daubwork* e = o->AddComponent<Daubwork>();
        c.setUp(*e);
        Tick();
        EXPECT_TRUE(engine::Log::Contains(c.line));
        EXPECT_TRUE(c.after(*e));
    }
}

TEST_F(PaintCanvas, SceneSettingsAreReadByName) {
    // The two colours use the two accepted notations: a hex string, whose last pair 80 is alpha
    // 128, and an array of byte values. Enum settings are given by the names of their values.
    LoadScene("Paint", R"({"objects": [{"name": "PaintPanel", "rect": {"size": [16, 16]}, "components": [
        {"type": "Daubwork", "paintColor": "#00ff0080", "clearColor": [1, 2, 3, 4], "drawMode": "FloodFill",
         "brushMode": "Pattern", "vectorBrushType": "Rectangular", "filterMode": "Bilinear", "brushSize": 7},
        {"type": "PaintUndoManager", "snapshotFrequency": 5}]}]})");
    engine::GameObject* o = world().Find("PaintPanel");
    ASSERT_NE(o, nullptr);
    Daubwork* e = o->GetComponent<Daubwork>();
    PaintUndoManager* u = o->GetComponent<PaintUndoManager>();
    ASSERT_TRUE(e && u);
    EXPECT_EQ(e->paintColor, (Color32{0, 255, 0, 128}));
    EXPECT_EQ(e->clearColor, (Color32{1, 2, 3, 4}));
    EXPECT_EQ(e->drawMode, daubwork::DrawMode::FloodFill);
    EXPECT_EQ(e->brushMode, daubwork::BrushProperties::Pattern);
    EXPECT_EQ(e->vectorBrushType, daubwork::VectorBrush::Rectangular);
    EXPECT_EQ(e->brushSize, 7);
    EXPECT_EQ(u->snapshotFrequency, 5);
    EXPECT_TRUE(e->undoEnabled);  // the manager found the engine beside it
    EXPECT_EQ(e->undoController.get(), u);
}

// --- clearing -------------------------------------------------------------------------------

TEST_F(PaintCanvas, ClearingWithAnImageOfAnotherSizeFallsBackToTheClearColour) {
    std::filesystem::create_directories(dir_ / "assets" / "art");
    ASSERT_TRUE(daubwork::SavePng(dir_ / "assets" / "art" / "start.png", 2, 2, Solid(2, 2, kRed)->pixels));
    canvasObject_ = world().CreateObject("PaintPanel", nullptr, true);
    engine_ = canvasObject_->AddComponent<Daubwork>();
    engine_->canvasTextureAsset = "art/start.png";
    engine_->clearColor = kBlue;
    Tick();
    // The canvas grows to 16 x 16 while the clearing image stays 2 x 2, which is 1024 bytes
    // against 16. Clearing must notice the difference and fill with clearColor, since copying the
    // small image would leave the pixel buffer at the wrong size.
    ASSERT_TRUE(engine_->SetMandalaTexture(Solid(16, 16, kWhite), FilterMode::Point));
    engine_->ClearImageWithImage();
    EXPECT_EQ(engine_->pixels, Solid(16, 16, kBlue)->pixels);
    EXPECT_TRUE(engine::Log::Contains("DBW: the clearing image does not match the canvas size"));
}

// --- changed rows ---------------------------------------------------------------------------

TEST_F(PaintCanvas, OnlyChangedRowsAreUploadedOnceAFrame) {
    Daubwork& e = MakeCanvas(false);
    ASSERT_FALSE(display_->uploads.empty());  // the loaded canvas went up whole
    EXPECT_EQ(display_->uploads.back().firstRow, 0);
    EXPECT_EQ(display_->uploads.back().rowCount, 16);
    // Dropping the upload made while loading lets the count below cover the stroke alone.
    display_->uploads.clear();

    UseBitmapBrush(kRed);
    e.drawEnabled = e.drawIntended = true;
    Down(Screen(8, 5));
    Tick();
    ASSERT_EQ(display_->uploads.size(), 1u);
    EXPECT_EQ(display_->uploads[0].texture, e.tex.get());
    EXPECT_EQ(display_->uploads[0].firstRow, 4);  // the 3 x 3 plus around row 5
    EXPECT_EQ(display_->uploads[0].rowCount, 3);
    EXPECT_EQ(e.tex->pixels, e.pixels);
    // The flag has to be reset after the upload, or the next frame would send the canvas again
    // without any change.
    EXPECT_FALSE(e.textureNeedsUpdate);

    display_->uploads.clear();
    // The pointer is still down from the stroke above; only the intent to draw is withdrawn, so
    // this frame must produce no upload.
    e.drawIntended = false;  // holding without painting changes nothing
    Tick();
    EXPECT_TRUE(display_->uploads.empty());
}

TEST_F(PaintCanvas, SeparateChangesUploadAsSeparateRuns) {
    Daubwork& e = MakeCanvas(false);
    display_->uploads.clear();
    // Both ends of a range are included, and ranges are cut to the canvas rows 0 to 15. So -5..0
    // becomes row 0 and joins 1..2 into one run of three rows, although it is marked later, and
    // 15..99 becomes row 15 alone. Rows 3 to 9 and 11 to 14 are untouched and separate the three
    // runs, which are uploaded from the lowest row up.
    e.MarkRowsDirty(1, 2);
    e.MarkRowsDirty(10, 10);
    e.MarkRowsDirty(-5, 0);
    e.MarkRowsDirty(15, 99);
    e.textureNeedsUpdate = true;
    e.UpdateTexture();
    ASSERT_EQ(display_->uploads.size(), 3u);
    EXPECT_EQ((std::pair{display_->uploads[0].firstRow, display_->uploads[0].rowCount}), (std::pair{0, 3}));
    EXPECT_EQ((std::pair{display_->uploads[1].firstRow, display_->uploads[1].rowCount}), (std::pair{10, 1}));
    EXPECT_EQ((std::pair{display_->uploads[2].firstRow, display_->uploads[2].rowCount}), (std::pair{15, 1}));
}

TEST_F(PaintCanvas, AFlagWithoutRowsUploadsTheWholeCanvas) {
    Daubwork& e = MakeCanvas(false);
    display_->uploads.clear();
    Put(e.pixels, 16, 3, 12, kBlack);  // written outside the tools
    // The direct write marks no rows, so the flag is the only sign of a change. With no row
    // information to go by, the update has to send all 16 rows or the write would never reach the
    // texture.
    e.textureNeedsUpdate = true;
    e.UpdateTexture();
    EXPECT_EQ(display_->RowsUploaded(), 16);
    EXPECT_EQ(e.tex->pixels, e.pixels);
}

TEST_F(PaintCanvas, FillUploadsTheRowsOfItsRegion) {
    Daubwork& e = MakeCanvas(false);
    // The first string is the top row, 15, so the two solid lines at string positions 2 and 13 are
    // canvas rows 13 and 2. The open band between them is rows 3 to 12, ten rows.
    e.SetMandalaMask(TextureOf({"................", "................", "################", "................",
                                "................", "................", "................", "................",
                                "................", "................", "................", "................",
                                "................", "################", "................", "................"}),
                     FilterMode::Point);
    e.useMaskLayerOnly = true;
    e.SetFloodFIllBrush(Float(kRed), false);
    display_->uploads.clear();
    Tap(4, 7);  // the band between the two lines: rows 3 .. 12
    ASSERT_FALSE(display_->uploads.empty());
    EXPECT_EQ(display_->uploads[0].firstRow, 3);
    EXPECT_EQ(display_->RowsUploaded(), 10);
    EXPECT_EQ(Get(e.pixels, 16, 0, 3), kRed);
    // Row 2 is a mask line: it stops the fill and keeps its own white.
    EXPECT_EQ(Get(e.pixels, 16, 0, 2), kWhite);
}

// --- other entry points ---------------------------------------------------------------------

TEST_F(PaintCanvas, RaycastInsideMaskReadsTheLockArea) {
    Daubwork& e = MakeCanvas(false);
    e.lockMaskPixels.assign(e.pixels.size(), 0);
    // The lock area is read from the first byte of a pixel, and any nonzero value such as 1 counts
    // as inside. Pixel (5, 3) starts at (3 x 16 + 5) x 4 = byte 212.
    e.lockMaskPixels[(std::size_t(3) * 16 + 5) * 4] = 1;
    // A trap for the right-edge check below: column 16 of row 3 would be pixel 3 x 16 + 16 = 64,
    // which is also column 0 of row 4. With that pixel marked, a missing column check would
    // wrongly answer true.
    e.lockMaskPixels[(std::size_t(4) * 16 + 0) * 4] = 1;
    EXPECT_TRUE(e.IsRaycastInsideMask(Screen(5, 3)));
    EXPECT_FALSE(e.IsRaycastInsideMask(Screen(6, 3)));
    EXPECT_FALSE(e.IsRaycastInsideMask(OffCanvas()));
    // The right edge (u = 1) is one past the last column, not the next row's first pixel.
    EXPECT_FALSE(e.IsRaycastInsideMask(Screen(15.5f, 3)));
    // Eight bytes hold two pixels, so byte 212 for pixel (5, 3) now lies beyond the end, and the
    // length must be checked before reading.
    e.lockMaskPixels.resize(8);  // shorter than the canvas: no crash, no answer
    EXPECT_FALSE(e.IsRaycastInsideMask(Screen(5, 3)));
}

TEST_F(PaintCanvas, ImmediateDrawPaintsUnderTheRaySource) {
    Daubwork& e = MakeCanvas(false);
    e.drawMode = daubwork::DrawMode::Default;
    e.brushMode = daubwork::BrushProperties::Default;
    e.paintColor = kRed;
    e.useAdditiveColors = false;
    e.brushSize = 1;
    engine::GameObject* source = world().CreateObject("Nozzle");
    // The 16 x 16 canvas is centred on the origin with one world unit per pixel, so its lower-left
    // corner is at (-8, -8). Adding 3.5 and 9.5 aims at the middle of pixel (3, 9), away from the
    // borders where a small rounding error could pick a neighbour.
    source->transform().SetPosition({-8 + 3.5f, -8 + 9.5f, -5});
    e.ImmediateDraw(source);
    EXPECT_EQ(Get(e.pixels, 16, 3, 9), kRed);
    EXPECT_EQ(Get(e.tex->pixels, 16, 3, 9), kRed);  // uploaded at once

    source->transform().SetPosition({100, 100, 0});
    e.ImmediateDraw(source);
    EXPECT_TRUE(engine::Log::Contains("WENT OUTSIDE COLLIDER"));
    // The source goes back over the canvas for this case, so that the ray hits and the unsupported
    // mode is what gets reported, not a miss.
    e.drawMode = daubwork::DrawMode::Stamp;
    source->transform().SetPosition({0, 0, 0});
    e.ImmediateDraw(source);
    EXPECT_TRUE(engine::Log::Contains("DBW: Unknown drawing mode:Stamp"));
}

TEST_F(PaintCanvas, RayLayerMaskExcludesTheCanvas) {
    Daubwork& e = MakeCanvas(false);
    canvasObject_->SetLayer(5);
    // All layers except 5, the one the canvas is on. The second cast uses the same point with only
    // bit 5 set, so the mask alone decides between miss and hit.
    e.paintLayerMask = ~(1 << 5);
    EXPECT_EQ(e.CastWorldPointOntoRect({0, 0}).kind, RayHitKind::Miss);
    e.paintLayerMask = 1 << 5;
    EXPECT_EQ(e.CastWorldPointOntoRect({0, 0}).kind, RayHitKind::Canvas);
}

// A turned and scaled canvas maps pointers through its corners.
TEST_F(PaintCanvas, TurnedCanvasMapsThePointerThroughItsCorners) {
    Daubwork& e = MakeCanvas(false);
    canvasObject_->transform().SetLocalEulerZ(90);
    canvasObject_->transform().SetLocalScale({2, 2, 1});
    // Texture u now runs up the screen and v to the left; the canvas spans -16 .. 16.
    const CanvasRayHit h = e.CastWorldPointOntoRect({-12, 4});
    ASSERT_EQ(h.kind, RayHitKind::Canvas);
    // The point is (-12, 4) on a canvas 32 units wide. u is measured upwards from the bottom: (4 +
    // 16) / 32 = 0.625. v is measured leftwards from the right side: (16 + 12) / 32 = 0.875.
    EXPECT_NEAR(h.textureCoord.x, 0.625f, 1e-5f);
    EXPECT_NEAR(h.textureCoord.y, 0.875f, 1e-5f);
}

}  // namespace
