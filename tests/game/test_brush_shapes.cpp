// Brushes on small drawn canvases: the pixel sets of discs, rectangles and bitmap brushes,
// their guards (clipping, black, mask, lock), the write rule, pattern tiling and the spacing
// of the line routines.
#include <gtest/gtest.h>

#include <cmath>

#include "game/painting/tools/BitmapBrushesTools.h"
#include "game/painting/tools/VectorBrushesTools.h"
#include "tests/game/test_paint_world.h"

namespace {

using namespace painttest;
using daubwork::BrushProperties;
using daubwork::tools::BitmapBrushesTools;
using daubwork::tools::VectorBrushesTools;

// Fixture for the brush tests, built around one Daubwork object. Canvas or Blank sizes and fills
// its pixels and resets the guards, SetBrush or ReadCurrentCustomPattern supplies the source, a
// static tool routine paints into it, and Now or At reads the result back. gtest builds a new
// fixture for each TEST_F, but the rows of a table inside one test share the object, so each row
// has to redraw its canvas before it turns guards on.
class BrushTest : public ::testing::Test {
protected:
    // The echo flag belongs to the log, not to the fixture, so it is saved here and put back in
    // TearDown for the tests that follow. Clearing the lines makes a later Log::Contains answer
    // for this test alone.
    void SetUp() override {
        wasEcho_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Log::SetEcho(wasEcho_); }

    // A canvas of the art's size (the art's colours), no mask, every guard off.
    void Canvas(const Art& art) {
        // The width comes from the first row, so the art needs at least one row and all rows of
        // equal length.
        e.texWidth = int(art[0].size());
        e.texHeight = int(art.size());
        e.pixels = Draw(art);
        // Painting is red unless a test sets another colour after this call. Brush, pattern, brush
        // size and strength are left as they were, so they carry over from one canvas to the next
        // within a test.
        e.paintColor = kRed;
        e.useAdditiveColors = false;
        // These flags are reset on every call, so a test that wants a guard must set it after
        // Canvas or Blank, not before.
        e.canDrawOnBlack = true;
        e.useMaskLayerOnly = false;
        e.useLockArea = false;
    }
    // Builds h rows of w white pixels; the order of the arguments is width first, while Art takes
    // the row count first.
    void Blank(int w, int h) { Canvas(Art(std::size_t(h), std::string(std::size_t(w), 'w'))); }
    std::string Now() const { return Picture(e.pixels, e.texWidth, e.texHeight); }
    Color32 At(int x, int y) const { return Get(e.pixels, e.texWidth, x, y); }
    void SetBrush(const Art& art, BrushProperties mode = BrushProperties::Default) {
        e.customBrush = TextureOf(art, "brush");
        // Fills customBrushBytes and the brush width and height from the texture just assigned.
        // Without this call the tools would go on using the bytes of the previous brush.
        e.ReadCurrentCustomBrush();
        e.brushMode = mode;
    }

    Daubwork e;

private:
    bool wasEcho_ = true;
};

// Ten rows of ten white pixels, used both as a starting canvas and as the expected picture where
// nothing may be painted.
const Art kBlank10(10, "wwwwwwwwww");

// --- discs ----------------------------------------------------------------------------------

struct DiscCase {
    const char* name;
    // The centre counts y from the bottom, while the art lists the top row first: on the ten-row
    // canvas y = 3 is expected[6].
    int radius, x, y;
    Art expected;
};

// Offsets run from -r to r - 1 and the pixel is in when dx^2 + dy^2 < r^2, so a disc of
// radius r reaches r - 1 pixels from its centre in every direction.
const DiscCase kDiscs[] = {
    {"RadiusOneIsTheCentreOnly", 1, 3, 3,
     {"wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwrwwwwww",
      "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww"}},
    {"RadiusTwoIsAThreeBlock", 2, 3, 3,
     {"wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwrrrwwwww", "wwrrrwwwww",
      "wwrrrwwwww", "wwwwwwwwww", "wwwwwwwwww"}},
    {"RadiusFourCutsTheCorners", 4, 5, 5,
     {"wwwwwwwwww", "wwwrrrrrww", "wwrrrrrrrw", "wwrrrrrrrw", "wwrrrrrrrw", "wwrrrrrrrw", "wwrrrrrrrw",
      "wwwrrrrrww", "wwwwwwwwww", "wwwwwwwwww"}},
    {"ClippedAtTheOrigin", 3, 0, 0,
     {"wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww",
      "rrrwwwwwww", "rrrwwwwwww", "rrrwwwwwww"}},
    {"CentreOneColumnRightOfTheCanvas", 3, 10, 5,
     {"wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwrr", "wwwwwwwwrr", "wwwwwwwwrr", "wwwwwwwwrr", "wwwwwwwwrr",
      "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww"}},
    {"WhollyOffTheCanvas", 3, -5, 20, kBlank10},
    {"RadiusZeroPaintsNothing", 0, 5, 5, kBlank10},
};

// Compares whole pictures, so a pixel painted outside the disc fails as surely as a missing one.
// Radius 4 shows the strict rule: offset (3, 2) gives 13 < 16 and is in, (3, 3) gives 18 and is
// out, which cuts the corners.
TEST_F(BrushTest, DiscPixelSets) {
    for (const DiscCase& c : kDiscs) {
        SCOPED_TRACE(c.name);
        Canvas(kBlank10);
        e.brushSize = c.radius;
        VectorBrushesTools::DrawCircle(c.x, c.y, e);
        EXPECT_EQ(Now(), Picture(c.expected));
    }
}

// The off-canvas centre of the last-but-one case has no pixel to test for black: the disc
// still paints its part on the canvas.
TEST_F(BrushTest, DiscWithItsCentreOffTheCanvasIgnoresTheBlackGuard) {
    Canvas(kBlank10);
    e.canDrawOnBlack = false;
    e.brushSize = 3;
    // Column 10 is one past the last column. An index worked out without a bounds check, (5 * 10 +
    // 10) * 4 = 240, would land on the first pixel of row 6, so the guard would judge the wrong
    // pixel.
    VectorBrushesTools::DrawCircle(10, 5, e);
    EXPECT_EQ(At(9, 5), kRed);
    VectorBrushesTools::DrawCircle(10, 9, e);  // the centre's byte index would lie past the buffer
    EXPECT_EQ(At(9, 9), kRed);
}

// One run of the black guard: the canvas before, the flag, and the canvas after a radius-2 disc at
// (3, 3), whose full shape is the 3 x 3 block around the middle.
struct BlackCase {
    const char* name;
    Art canvas;
    bool canDrawOnBlack;
    Art expected;
};

// The centre decides for the whole disc; black elsewhere under it is painted over.
const BlackCase kBlackCases[] = {
    {"CentreOnBlackDrawsNothing",
     {"wwwwwww", "wwwwwww", "wwwwwww", "www#www", "wwwwwww", "wwwwwww", "wwwwwww"}, false,
     {"wwwwwww", "wwwwwww", "wwwwwww", "www#www", "wwwwwww", "wwwwwww", "wwwwwww"}},
    {"BlackBesideTheCentreIsPaintedOver",
     {"wwwwwww", "wwwwwww", "wwwwwww", "wwww#ww", "wwwwwww", "wwwwwww", "wwwwwww"}, false,
     {"wwwwwww", "wwwwwww", "wwrrrww", "wwrrrww", "wwrrrww", "wwwwwww", "wwwwwww"}},
    {"CentreOnBlackWhenAllowed",
     {"wwwwwww", "wwwwwww", "wwwwwww", "www#www", "wwwwwww", "wwwwwww", "wwwwwww"}, true,
     {"wwwwwww", "wwwwwww", "wwrrrww", "wwrrrww", "wwrrrww", "wwwwwww", "wwwwwww"}},
    {"TransparentBlackIsNotBlack",
     {"wwwwwww", "wwwwwww", "wwwwwww", "www.www", "wwwwwww", "wwwwwww", "wwwwwww"}, false,
     {"wwwwwww", "wwwwwww", "wwrrrww", "wwrrrww", "wwrrrww", "wwwwwww", "wwwwwww"}},
};

// The guard looks at the centre pixel alone and needs it to be opaque black; the last row has zero
// alpha there and is painted. With canDrawOnBlack set the centre is not a reason to skip.
TEST_F(BrushTest, DiscBlackGuard) {
    for (const BlackCase& c : kBlackCases) {
        SCOPED_TRACE(c.name);
        Canvas(c.canvas);
        e.canDrawOnBlack = c.canDrawOnBlack;
        e.brushSize = 2;
        VectorBrushesTools::DrawCircle(3, 3, e);
        EXPECT_EQ(Now(), Picture(c.expected));
    }
}

// The first disc is centred on the black pixel and must leave the picture alone. The second is
// centred on white at (2, 2) and reaches (3, 3) at offset (1, 1), 2 < 4, so the same black pixel
// is painted over.
TEST_F(BrushTest, PatternDiscHasTheCentreBlackGuardToo) {
    Canvas({"wwwwwww", "wwwwwww", "wwwwwww", "www#www", "wwwwwww", "wwwwwww", "wwwwwww"});
    e.canDrawOnBlack = false;
    e.brushSize = 2;
    e.ReadCurrentCustomPattern(TextureOf({"g"}));
    const std::string before = Now();
    VectorBrushesTools::DrawPatternCircle(3, 3, e);
    EXPECT_EQ(Now(), before);
    VectorBrushesTools::DrawPatternCircle(2, 2, e);
    EXPECT_EQ(At(3, 3), kGreen);
}

// --- mask and lock guards -------------------------------------------------------------------

const Art kLineArtColumn = {"....#..", "....#..", "....#..", "....#..", "....#..", "....#..", "....#.."};

struct MaskCase {
    const char* name;
    // The line art is spared only with canDrawOnBlack false and useMaskLayerOnly true together;
    // the other two rows each break one of these conditions.
    bool canDrawOnBlack, useMaskLayerOnly;
    bool lineCovered;
};

const MaskCase kMaskCases[] = {
    {"MaskGuardOn", false, true, false},
    {"MaskLayerOff", false, false, true},
    {"DrawingOnBlackAllowed", true, true, true},
};

// Runs both shapes through the same table. The radius-3 disc and the 5 x 5 brush cover the same
// square, columns and rows 1 to 5, so one pair of expected pictures serves both; the line art in
// column 4 is the only difference between them.
TEST_F(BrushTest, DiscAndBitmapBrushKeepOffTheLineArtOnlyWithTheMaskGuard) {
    for (const MaskCase& c : kMaskCases) {
        for (int shape = 0; shape < 2; ++shape) {
            SCOPED_TRACE(std::string(c.name) + (shape == 0 ? " disc" : " bitmap"));
            Canvas(Art(7, "wwwwwww"));
            // The mask is a separate buffer: the line is in maskPixels while the canvas itself
            // stays white, so the black guard cannot be what protects column 4.
            e.maskPixels = Draw(kLineArtColumn);
            e.canDrawOnBlack = c.canDrawOnBlack;
            e.useMaskLayerOnly = c.useMaskLayerOnly;
            e.brushSize = 3;
            if (shape == 0) {
                VectorBrushesTools::DrawCircle(3, 3, e);
            } else {
                SetBrush({"rrrrr", "rrrrr", "rrrrr", "rrrrr", "rrrrr"});
                BitmapBrushesTools::DrawCustomBrush2(3, 3, e);
            }
            const Art lineCovered = {"wwwwwww", "wrrrrrw", "wrrrrrw", "wrrrrrw", "wrrrrrw", "wrrrrrw", "wwwwwww"};
            const Art lineKept = {"wwwwwww", "wrrrwrw", "wrrrwrw", "wrrrwrw", "wrrrwrw", "wrrrwrw", "wwwwwww"};
            EXPECT_EQ(Now(), Picture(c.lineCovered ? lineCovered : lineKept));
        }
    }
}

// A mask pixel with alpha 1 out of 255 is enough to keep paint off. It lies under the disc's
// centre, yet the neighbour at (0, 1) turns red: the mask is tested pixel by pixel and does not
// cancel the whole shape.
TEST_F(BrushTest, AnyMaskAlphaAboveZeroIsLineArt) {
    Canvas(Art(3, "www"));
    e.maskPixels = Draw(Art(3, "..."));
    Put(e.maskPixels, 3, 1, 1, {0, 0, 0, 1});
    e.canDrawOnBlack = false;
    e.useMaskLayerOnly = true;
    e.brushSize = 2;
    VectorBrushesTools::DrawCircle(1, 1, e);
    EXPECT_EQ(At(1, 1), kWhite);
    EXPECT_EQ(At(0, 1), kRed);
}

// Uses the same mask and flags that protect column 4 from DrawCircle, but DrawPatternCircle does
// not apply the mask, so (4, 3) takes the pattern colour. Sharing one guard between the two
// routines would change this.
TEST_F(BrushTest, PatternDiscPaintsOverTheLineArt) {
    Canvas(Art(7, "wwwwwww"));
    e.maskPixels = Draw(kLineArtColumn);
    e.canDrawOnBlack = false;
    e.useMaskLayerOnly = true;
    e.brushSize = 3;
    e.ReadCurrentCustomPattern(TextureOf({"g"}));
    VectorBrushesTools::DrawPatternCircle(3, 3, e);
    EXPECT_EQ(At(4, 3), kGreen);
}

// Four routines must respect the same lock. Each would cover columns 1 to 5, the lock opens
// columns 0 to 2, and the overlap is columns 1 and 2. The pattern is a single red pixel, so all
// four give the same picture.
TEST_F(BrushTest, LockAreaBoundsDiscsPatternDiscsAndBitmapBrushes) {
    const Art lockArt = {"+++....", "+++....", "+++....", "+++....", "+++....", "+++....", "+++...."};
    const Art expected = {"wwwwwww", "wrrwwww", "wrrwwww", "wrrwwww", "wrrwwww", "wrrwwww", "wwwwwww"};
    for (int shape = 0; shape < 4; ++shape) {
        SCOPED_TRACE(shape);
        Canvas(Art(7, "wwwwwww"));
        e.useLockArea = true;
        e.lockMaskPixels.assign(e.pixels.size(), 0);
        // Marks an open pixel with 1 in the first of its four bytes and leaves the other three at
        // 0. Row 6 - y turns the art, top row first, into canvas rows counted from the bottom.
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                if (lockArt[std::size_t(6 - y)][std::size_t(x)] == '+') e.lockMaskPixels[(std::size_t(y) * 7 + std::size_t(x)) * 4] = 1;
        e.brushSize = 3;
        e.ReadCurrentCustomPattern(TextureOf({"r"}));
        SetBrush({"rrrrr", "rrrrr", "rrrrr", "rrrrr", "rrrrr"});
        if (shape == 0) VectorBrushesTools::DrawCircle(3, 3, e);
        if (shape == 1) VectorBrushesTools::DrawPatternCircle(3, 3, e);
        if (shape == 2) BitmapBrushesTools::DrawCustomBrush2(3, 3, e);
        if (shape == 3) BitmapBrushesTools::DrawPatternCircle(3, 3, e.patternBrushBytes, 3, e);
        // A 5 x 5 square is what the radius-3 disc and the 5-pixel brush share here.
        EXPECT_EQ(Now(), Picture(expected));
    }
}

// With useLockArea set but no lock bytes there is nothing to test against. The disc is then
// dropped whole and a line is logged, rather than painted as if the area were open.
TEST_F(BrushTest, LockAreaMissingSkipsTheShape) {
    Canvas(Art(7, "wwwwwww"));
    e.useLockArea = true;
    e.lockMaskPixels.clear();
    e.brushSize = 3;
    const std::string before = Now();
    VectorBrushesTools::DrawCircle(3, 3, e);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(engine::Log::Contains("DBW: "));
}

// --- rectangles -----------------------------------------------------------------------------

TEST_F(BrushTest, RectangleSizeAndCornerFollowTheVectorBrushSettings) {
    Canvas(kBlank10);
    // sizeX gives the height and the disc radius, sizeY the width.
    e.SetVectorBrush(daubwork::VectorBrush::Rectangular, 2, 5, Float(kRed), nullptr, false, true, false, true);
    EXPECT_EQ(e.customBrushWidth, 5);
    EXPECT_EQ(e.customBrushHeight, 2);
    EXPECT_EQ(e.brushSize, 2);
    // Width 5 and height 2 are placed from the centre minus half the size in integer division:
    // columns 5 - 2 = 3 to 7, rows 5 - 1 = 4 to 5. An even size therefore reaches one pixel
    // further down than up.
    VectorBrushesTools::DrawRectangle(5, 5, e);
    EXPECT_EQ(Now(), Picture({"wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwrrrrrww", "wwwrrrrrww",
                              "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww", "wwwwwwwwww"}));
}

// All guards are on at once, and additive strength is only 0.1, yet the rectangle writes plain
// red. Size 8 around (1, 0) spans columns -3 to 4, so all five columns are painted, while the top
// row, y = 4, lies just outside and stays black.
TEST_F(BrushTest, RectangleIgnoresEveryGuardButClipping) {
    Canvas({"#####", "#####", "#####", "#####", "#####"});
    e.maskPixels = Draw({"#####", "#####", "#####", "#####", "#####"});
    e.canDrawOnBlack = false;
    e.useMaskLayerOnly = true;
    e.useLockArea = true;
    e.lockMaskPixels.assign(e.pixels.size(), 0);
    e.useAdditiveColors = true;
    e.brushAlphaStrength = 0.1f;
    e.customBrushWidth = 8;
    e.customBrushHeight = 8;
    VectorBrushesTools::DrawRectangle(1, 0, e);  // rows -4 .. 3
    EXPECT_EQ(Now(), Picture({"#####", "rrrrr", "rrrrr", "rrrrr", "rrrrr"}));
}

// The 4 x 4 rectangle around (2, 2) covers the canvas exactly, so the picture shows two full
// repeats of the 2 x 2 pattern each way, with its bottom row on canvas row 0.
TEST_F(BrushTest, PatternRectangleTakesThePatternAndLogs) {
    Canvas(Art(4, "wwww"));
    e.ReadCurrentCustomPattern(TextureOf({"rg", "bw"}));
    e.customBrushWidth = 4;
    e.customBrushHeight = 4;
    VectorBrushesTools::DrawPatternRectangle(2, 2, e);
    EXPECT_EQ(Now(), Picture({"rgrg", "bwbw", "rgrg", "bwbw"}));
    EXPECT_TRUE(engine::Log::Contains("DrawPatternRectangle"));
}

// --- the write rule -------------------------------------------------------------------------

struct BlendCase {
    // Each row blends one pixel towards the paint by a factor of paint alpha / 255 * strength,
    // held between 0 and 1. HalfWay takes red from 100 to 200 at 0.5, giving 150; at 0.3 a channel
    // going from 0 to 255 gives 76.5, stored as 76. The alpha channel is blended like the others.
    const char* name;
    Color32 pixel, paint;
    float strength;
    Color32 expected;
};

const BlendCase kBlends[] = {
    {"HalfWay", {100, 100, 100, 255}, {200, 0, 50, 255}, 0.5f, {150, 50, 75, 255}},
    {"TruncatedTowardZero", {0, 0, 0, 0}, {255, 255, 255, 255}, 0.3f, {76, 76, 76, 76}},
    {"PaintAlphaScalesTheFactor", {0, 0, 0, 0}, {200, 200, 200, 0}, 1.0f, {0, 0, 0, 0}},
    {"FactorAboveOneIsOne", {10, 20, 30, 40}, {200, 100, 0, 255}, 3.0f, {200, 100, 0, 255}},
    {"NegativeFactorIsZero", {10, 20, 30, 40}, {200, 100, 0, 255}, -1.0f, {10, 20, 30, 40}},
};

TEST_F(BrushTest, AdditiveDiscBlendsEachChannel) {
    for (const BlendCase& c : kBlends) {
        SCOPED_TRACE(c.name);
        Blank(3, 3);
        Put(e.pixels, 3, 1, 1, c.pixel);
        e.paintColor = c.paint;
        e.useAdditiveColors = true;
        e.brushAlphaStrength = c.strength;
        // Radius 1 paints the centre alone, so the pixel put at (1, 1) is the one pixel the blend
        // touches.
        e.brushSize = 1;
        VectorBrushesTools::DrawCircle(1, 1, e);
        EXPECT_EQ(At(1, 1), c.expected);
    }
}

TEST_F(BrushTest, BitmapBrushBlendFactor) {
    struct Case {
        const char* name;
        bool additive, useBrushAlpha;
        std::uint8_t brushAlpha;
        Color32 expected;
    };
    const Case cases[] = {
        {"AlphaOneStillPaintsFullColourWhenReplacing", false, true, 1, {0, 0, 255, 255}},
        {"BrushAlphaIsTheFactor", true, true, 51, {0, 0, 51, 51}},
        {"PaintAlphaAndStrengthWithoutBrushAlpha", true, false, 51, {0, 0, 127, 127}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blank(1, 1);
        Put(e.pixels, 1, 0, 0, {0, 0, 0, 0});
        e.paintColor = kBlue;
        e.useAdditiveColors = c.additive;
        e.useCustomBrushAlpha = c.useBrushAlpha;
        e.brushAlphaStrength = 0.5f;
        // The grey 9 should never reach the canvas: in Default mode the brush texture gives shape
        // and alpha, and the colour is paintColor.
        auto brush = daubwork::MakeSolidTexture("b", 1, 1, {9, 9, 9, c.brushAlpha});
        e.customBrush = brush;
        e.ReadCurrentCustomBrush();
        e.brushMode = BrushProperties::Default;
        BitmapBrushesTools::DrawCustomBrush2(0, 0, e);
        EXPECT_EQ(At(0, 0), c.expected);
    }
}

// --- bitmap brush ---------------------------------------------------------------------------

TEST_F(BrushTest, BitmapBrushSourceFollowsTheBrushMode) {
    // Four sources are given four different colours, so the painted pixel tells which one the mode
    // chose: clearColor, paintColor, the brush's own pixels or the pattern.
    struct Case {
        BrushProperties mode;
        Color32 expected;
    };
    const Case cases[] = {{BrushProperties::Clear, kBlack},
                          {BrushProperties::Default, kRed},
                          {BrushProperties::Simple, kGreen},
                          {BrushProperties::Pattern, kBlue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        Blank(3, 3);
        e.clearColor = kBlack;
        e.ReadCurrentCustomPattern(TextureOf({"b"}));
        SetBrush({"g"}, c.mode);
        BitmapBrushesTools::DrawCustomBrush2(1, 1, e);
        EXPECT_EQ(At(1, 1), c.expected);
        EXPECT_EQ(At(0, 0), kWhite);
    }
}

TEST_F(BrushTest, BitmapBrushIsPlacedBottomRowFirstAroundItsCentre) {
    Blank(8, 8);
    // Bottom-left brush pixel blue, the row above red, green, clear.
    SetBrush({"rg.", "b.."}, BrushProperties::Simple);
    // The brush is 3 wide and 2 high, so its bottom-left pixel lands at (5 - 1, 5 - 1) = (4, 4).
    BitmapBrushesTools::DrawCustomBrush2(5, 5, e);
    EXPECT_EQ(At(4, 4), kBlue);
    EXPECT_EQ(At(4, 5), kRed);
    EXPECT_EQ(At(5, 5), kGreen);
    EXPECT_EQ(At(5, 4), kWhite);  // transparent brush pixels are skipped
    EXPECT_EQ(At(6, 5), kWhite);
}

// Unlike the disc, which asks only its centre, the bitmap brush tests each pixel it is about to
// write, so the black ones survive in a checkered result.
TEST_F(BrushTest, BitmapBrushSkipsEveryBlackPixelWhenNotAllowed) {
    Canvas({"w#w", "#w#", "w#w"});
    e.canDrawOnBlack = false;
    SetBrush({"rrr", "rrr", "rrr"});
    BitmapBrushesTools::DrawCustomBrush2(1, 1, e);
    EXPECT_EQ(Now(), Picture({"r#r", "#r#", "r#r"}));
}

// A 24-pixel brush at (0, 0) runs from -12 to 11 on both axes. Only 0 to 11 is on the canvas,
// which makes 12 * 12 = 144 pixels; the part at negative coordinates must be clipped and not wrap
// to another row.
TEST_F(BrushTest, LargeBrushAtTheOriginPaintsTheQuarterOnTheCanvas) {
    Blank(16, 16);
    e.customBrush = daubwork::MakeSolidTexture("b24", 24, 24, kRed);
    e.ReadCurrentCustomBrush();
    e.brushMode = BrushProperties::Default;
    BitmapBrushesTools::DrawCustomBrush2(0, 0, e);
    int painted = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool inQuarter = x < 12 && y < 12;
            EXPECT_EQ(At(x, y) == kRed, inQuarter) << x << ", " << y;
            painted += At(x, y) == kRed;
        }
    EXPECT_EQ(painted, 144);
}

TEST_F(BrushTest, BrushWhoseBytesDoNotCoverItsSizePaintsNothing) {
    Blank(4, 4);
    SetBrush({"rr", "rr"});
    // A 3 x 2 brush needs 24 bytes, but the 2 x 2 texture supplied 16. Reading by the larger size
    // would run past the buffer, so the whole brush is skipped and logged.
    e.customBrushWidth = 3;  // larger than the bytes read from the texture
    const std::string before = Now();
    BitmapBrushesTools::DrawCustomBrush2(2, 2, e);
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(engine::Log::Contains("DBW: bitmap brush skipped"));
}

// --- patterns -------------------------------------------------------------------------------

TEST_F(BrushTest, PatternTilesInCanvasSpace) {
    Blank(8, 8);
    e.ReadCurrentCustomPattern(TextureOf({"rg", "bw"}));
    e.brushSize = 3;
    // The tile is chosen by canvas coordinates, not by distance from the disc's centre, so
    // neighbouring discs join without a seam. At (6, 7) both remainders by 2 give column 0, row 1
    // of the pattern, which is red.
    VectorBrushesTools::DrawPatternCircle(5, 5, e);
    EXPECT_EQ(At(4, 4), kBlue);
    EXPECT_EQ(At(5, 4), kWhite);
    EXPECT_EQ(At(4, 5), kRed);
    EXPECT_EQ(At(5, 5), kGreen);
    EXPECT_EQ(At(6, 7), kRed);
}

// Discs and rectangles take the pattern row from py mod customPatternWidth (the bitmap brush
// from py mod customPatternHeight), as the engine has always done.
TEST_F(BrushTest, DiscPatternRowsRepeatWithThePatternWidth) {
    Blank(3, 6);
    e.ReadCurrentCustomPattern(TextureOf({"g", "b", "r"}));  // 1 wide, 3 tall: rows r, b, g from the bottom
    // Radius 4 around (1, 2) covers rows 0 to 5 in column 1. With a pattern width of 1, py mod 1
    // is 0 on each of them, so only the bottom pattern row, red, appears.
    e.brushSize = 4;
    VectorBrushesTools::DrawPatternCircle(1, 2, e);
    for (int y = 0; y < 6; ++y) EXPECT_EQ(At(1, y), kRed) << y;

    // Blank leaves the pattern in place, so the bitmap brush tiles the same three rows. It uses
    // the height, 3, and shows them in turn.
    Blank(3, 6);
    SetBrush(Art(6, "rrr"), BrushProperties::Pattern);
    BitmapBrushesTools::DrawCustomBrush2(1, 3, e);
    const Color32 rows[] = {kRed, kBlue, kGreen, kRed, kBlue, kGreen};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(At(1, y), rows[y]) << y;
}

TEST_F(BrushTest, AdditivePatternDiscUsesThePatternAlpha) {
    Blank(3, 3);
    Put(e.pixels, 3, 1, 1, {0, 0, 0, 0});
    e.ReadCurrentCustomPattern(daubwork::MakeSolidTexture("p", 1, 1, {200, 100, 50, 102}));
    e.useAdditiveColors = true;
    e.brushAlphaStrength = 0.5f;
    e.brushSize = 1;
    VectorBrushesTools::DrawPatternCircle(1, 1, e);
    // The factor applies to the pattern's own channels: 200, 100 and 50 become 40, 20 and 10, and
    // alpha 102 * 0.2 = 20.4 is stored as 20.
    EXPECT_EQ(At(1, 1), (Color32{40, 20, 10, 20}));  // factor 102 / 255 * 0.5 = 0.2
}

TEST_F(BrushTest, EmptyPatternOrBrushDrawsNothing) {
    Blank(4, 4);
    const std::string before = Now();
    e.brushSize = 2;
    // Bytes and sizes are emptied together. The pattern row and column are remainders by these
    // sizes, so the routines have to leave before they divide by zero.
    e.patternBrushBytes.clear();
    e.customPatternWidth = e.customPatternHeight = 0;
    VectorBrushesTools::DrawPatternCircle(2, 2, e);
    VectorBrushesTools::DrawPatternRectangle(2, 2, e);
    BitmapBrushesTools::DrawPatternCircle(2, 2, e.patternBrushBytes, 2, e);
    e.customBrushBytes.clear();
    e.customBrushWidth = e.customBrushHeight = 0;
    BitmapBrushesTools::DrawCustomBrush2(2, 2, e);
    EXPECT_EQ(Now(), before);
}

// --- lines ----------------------------------------------------------------------------------

std::vector<int> RedColumns(const Daubwork& e, int y) {
    std::vector<int> xs;
    for (int x = 0; x < e.texWidth; ++x)
        if (Get(e.pixels, e.texWidth, x, y) == kRed) xs.push_back(x);
    return xs;
}

TEST_F(BrushTest, ShortLineDrawsNoDisc) {
    Blank(16, 16);
    e.brushSize = 24;  // a shape every 13th point; this segment has 4
    VectorBrushesTools::DrawLine({5, 5}, {8, 5}, e);
    // One disc of radius 24 would have covered the whole row, so an empty list proves that no disc
    // was drawn, not even at the ends of the segment.
    EXPECT_EQ(RedColumns(e, 5), std::vector<int>{});
}

TEST_F(BrushTest, BrushLineDrawsOnEverySpacingPlusOnePoint) {
    Blank(16, 16);
    SetBrush({"r"});
    e.brushSize = 8;  // spacing 2
    // The ends are cut to whole pixels, not rounded: 0.9 becomes 0 and both heights become 8.
    // Points 0 to 15 are walked and each third one is stamped, starting with column 2. Rounding
    // would start at column 1 and shift the stamps.
    BitmapBrushesTools::DrawLineWithBrush({0.9f, 8.7f}, {15.2f, 8.1f}, e);
    EXPECT_EQ(RedColumns(e, 8), (std::vector<int>{2, 5, 8, 11, 14}));
}

TEST_F(BrushTest, StepCounterRestartsWithEveryLine) {
    Blank(16, 16);
    SetBrush({"r"});
    e.brushSize = 8;
    BitmapBrushesTools::DrawLineWithBrush({0, 8}, {7, 8}, e);
    // The first line stamps 2 and 5 and has counted two more points when it ends. Starting again
    // from zero puts the next stamp at 9; a carried count would put one at 7.
    BitmapBrushesTools::DrawLineWithBrush({7, 8}, {15, 8}, e);
    EXPECT_EQ(RedColumns(e, 8), (std::vector<int>{2, 5, 9, 12, 15}));
}

// Only the middle pixel of the brush is opaque, so each red column is the centre of a stamp. Every
// fourth point would be 3, 7, 11 and 15, but 15 is the end itself and is dropped.
TEST_F(BrushTest, StampLineSpacesByTheBrushWidthAndStopsShortOfTheEnd) {
    Blank(16, 16);
    SetBrush({".r."});  // 3 wide: a stamp every 4th point, none within 2.7 of the end
    BitmapBrushesTools::DrawStampLineWithBrush({0, 8}, {15, 8}, e);
    EXPECT_EQ(RedColumns(e, 8), (std::vector<int>{3, 7, 11}));

    Blank(16, 16);
    // The brush from above is still loaded. This segment has three points, 5 to 7, and never
    // reaches a fourth.
    BitmapBrushesTools::DrawStampLineWithBrush({5, 8}, {7, 8}, e);
    EXPECT_EQ(RedColumns(e, 8), std::vector<int>{});
}

// The line is taller than wide, so it must step along y: each row gets exactly one pixel, and x
// moves by at most one to the right between rows. Stepping along x would leave gaps.
TEST_F(BrushTest, SteepLineVisitsOnePixelPerRow) {
    Blank(16, 16);
    SetBrush({"r"});
    e.brushSize = 3;  // spacing 0: every point
    BitmapBrushesTools::DrawLineWithBrush({0, 0}, {3, 15}, e);
    int lastX = 0;
    for (int y = 0; y < 16; ++y) {
        const auto xs = RedColumns(e, y);
        ASSERT_EQ(xs.size(), 1u) << "row " << y;
        EXPECT_GE(xs[0], lastX);
        EXPECT_LE(xs[0] - lastX, 1);
        lastX = xs[0];
    }
    EXPECT_EQ(RedColumns(e, 0), std::vector<int>{0});
    EXPECT_EQ(RedColumns(e, 15), std::vector<int>{3});
}

// A flat line is thickened vertically and a steep one horizontally, with no extra length at the
// ends. Spans start at minus half the size: size 3 at row 8 covers 7 to 9, size 4 covers 6 to 9. A
// line of zero length takes the horizontal span, so size 5 at column 5 covers 3 to 7.
TEST_F(BrushTest, ThickLinePaintsSpansAcrossItsMinorAxis) {
    struct Case {
        const char* name;
        Vec2 from, to;
        int size;
        int x0, x1, y0, y1;  // the painted box
    };
    const Case cases[] = {
        {"WideOddSize", {2, 8}, {12, 8}, 3, 2, 12, 7, 9},
        {"WideEvenSize", {2, 8}, {12, 8}, 4, 2, 12, 6, 9},
        {"TallOddSize", {8, 2}, {8, 12}, 3, 7, 9, 2, 12},
        {"DotIsAHorizontalSpan", {5, 5}, {5, 5}, 5, 3, 7, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blank(16, 16);
        BitmapBrushesTools::DrawLineBrush(c.from, c.to, c.size, false, {}, e);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_EQ(At(x, y) == kRed, x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1) << x << ", " << y;
    }
}

// The buffer loses its last pixel, (3, 3), while the canvas size still claims it. Each routine
// aims at that corner and must paint nothing at all, not just leave out the missing pixel.
TEST_F(BrushTest, ShapesOnAShortBufferAreSkipped) {
    Blank(4, 4);
    e.pixels.resize(e.pixels.size() - 4);
    e.brushSize = 3;
    SetBrush({"rrr", "rrr", "rrr"});
    VectorBrushesTools::DrawCircle(3, 3, e);
    BitmapBrushesTools::DrawCustomBrush2(3, 3, e);
    VectorBrushesTools::DrawRectangle(3, 3, e);
    BitmapBrushesTools::DrawLineBrush({0, 3}, {3, 3}, 3, false, {}, e);
    for (std::size_t i = 0; i + 3 < e.pixels.size(); i += 4) EXPECT_EQ(e.pixels[i + 1], 255) << i;
}

}  // namespace
