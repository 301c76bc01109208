// Region operations: named cases on small drawn canvases, then the shipped operations held
// byte for byte to the breadth-first reference over many random canvases and call sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "game/painting/PaintTexture.h"
#include "game/painting/tools/FloodFillTools.h"
#include "game/painting/tools/VectorBrushesTools.h"
#include "tests/game/FloodFillReference.h"

namespace daubwork {
// Runs nine region operations from a seed pixel and checks which pixels of the canvas they paint
// and which groups of the lock buffer they mark. Canvas, mask and lock are flat buffers with four
// bytes per pixel. Small cases are drawn as text, turned into buffers, and turned back into text
// for comparison, so a failure prints as a picture. One table pairs each operation with its
// reference, and both the drawn and the random tests go through it. This first function is found
// by GoogleTest through the namespace of Color32, so failed colour checks print as numbers.
void PrintTo(const Color32& c, std::ostream* os) {
    *os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace daubwork

namespace {

using daubwork::BrushProperties;
using daubwork::Color32;
using daubwork::Daubwork;
using daubwork::tools::FloodFillTools;
namespace ref = daubwork::reference;

// One region operation as the tests see it: two implementations with the same signature, and what
// may be expected of either.
struct Op {
    const char* name;
    FloodFillTools::Operation shipped;
    FloodFillTools::Operation reference;
    // The text logged on entry. It is not always the name: FloodFillAutoMaskWithThreshold logs
    // "FloodFill2", and two others differ in the spelling of threshold.
    const char* logLine;
    // Whether the operation writes the paint colour to the canvas.
    bool paints;
    // Whether it rebuilds the lock marks. When false, the lock buffer has to come out byte for
    // byte as it went in.
    bool marks;
};

// RunRandomCase picks rows by the numbers 0 to 8, so adding or removing a row means changing its
// order list and its Below(9) as well.
const Op kOps[] = {
    {"FloodFill", &FloodFillTools::FloodFill, &ref::FloodFill, "FloodFill", true, false},
    {"FloodFillWithTreshold", &FloodFillTools::FloodFillWithTreshold, &ref::FloodFillWithTreshold,
     "FloodFillWithThreshold", true, true},
    {"FloodFillMaskOnly", &FloodFillTools::FloodFillMaskOnly, &ref::FloodFillMaskOnly, "FloodFillMaskOnly", true,
     true},
    {"FloodFillMaskOnlyWithThreshold", &FloodFillTools::FloodFillMaskOnlyWithThreshold,
     &ref::FloodFillMaskOnlyWithThreshold, "FloodFillMaskOnlyWithThreshold", true, true},
    {"FloodFillAutoMaskWithThreshold", &FloodFillTools::FloodFillAutoMaskWithThreshold,
     &ref::FloodFillAutoMaskWithThreshold, "FloodFill2", true, false},
    {"LockAreaFill", &FloodFillTools::LockAreaFill, &ref::LockAreaFill, "LockAreaFill", false, true},
    {"LockAreaFillMaskOnly", &FloodFillTools::LockAreaFillMaskOnly, &ref::LockAreaFillMaskOnly,
     "LockAreaFillMaskOnly", false, true},
    {"LockAreaFillWithThresholdMaskOnly", &FloodFillTools::LockAreaFillWithThresholdMaskOnly,
     &ref::LockAreaFillWithThresholdMaskOnly, "LockAreaFillWithThresholdMaskOnly", false, true},
    {"LockMaskFillWithThreshold", &FloodFillTools::LockMaskFillWithThreshold, &ref::LockMaskFillWithThreshold,
     "LockMaskFillWithTreshold", false, true},
};

const Op& OpNamed(const std::string& name) {
    // Comparing with a std::string compares the text, not the pointers. An unknown name throws, so
    // a misspelt test row fails loudly instead of testing nothing.
    for (const Op& op : kOps)
        if (name == op.name) return op;
    throw std::runtime_error("no operation " + name);
}

// kClear and kBlack differ only in alpha. Line art is made of just these two, so the operations
// have to look at all four channels to tell a line from an open pixel.
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kMark{1, 0, 0, 0};  // a lock mark group

// Art lines are written top row first; buffer row 0 is the last line.
using Art = std::vector<std::string>;

char Symbol(Color32 c) {
    if (c == kClear) return '.';
    if (c == kBlack) return '#';
    if (c == kWhite) return 'w';
    if (c == kRed) return 'r';
    if (c == kGreen) return 'g';
    // Any colour without a symbol becomes '?', so a half-written or blended pixel cannot pass for
    // an expected one.
    return '?';
}

Color32 ColorOf(char s) {
    switch (s) {
        case '.': return kClear;
        case '#': return kBlack;
        case 'w': return kWhite;
        case 'r': return kRed;
        case 'g': return kGreen;
    }
    // Reports the bad symbol without stopping, and returns a colour so that the drawing can be
    // completed.
    ADD_FAILURE() << "unknown art symbol " << s;
    return kClear;
}

void Put(std::vector<std::uint8_t>& b, int w, int x, int y, Color32 c) {
    // Rows are stored one after the other: in a canvas 16 wide, pixel (5, 10) is number 165 and
    // starts at byte 660. The sum is done in size_t, and the coordinates must lie inside the
    // canvas because nothing checks them here.
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
    b[i] = c.r, b[i + 1] = c.g, b[i + 2] = c.b, b[i + 3] = c.a;
}

Color32 Get(const std::vector<std::uint8_t>& b, int w, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 4;
    return {b[i], b[i + 1], b[i + 2], b[i + 3]};
}

std::vector<std::uint8_t> Draw(const Art& art) {
    // The first line sets the width, so the art needs at least one line and all lines must be at
    // least that long.
    const int h = int(art.size()), w = int(art[0].size());
    std::vector<std::uint8_t> b(std::size_t(w) * std::size_t(h) * 4);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) Put(b, w, x, h - 1 - row, ColorOf(art[std::size_t(row)][std::size_t(x)]));
    return b;
}

std::string Picture(const std::vector<std::uint8_t>& b, int w, int h) {
    std::string out;
    // Undoes the flip made by Draw by starting from the highest row. Each row ends in a newline,
    // so a picture has w + 1 characters per row, which matters wherever a test indexes into the
    // text.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) out += Symbol(Get(b, w, x, y));
        out += '\n';
    }
    return out;
}

// Brings art into the form Picture returns, so the two can be compared as strings.
std::string Joined(const Art& art) {
    std::string out;
    for (const std::string& line : art) out += line + '\n';
    return out;
}

// '+' where the first byte of a pixel's group is 1, '.' where the group is all zero.
std::string Marks(const std::vector<std::uint8_t>& lock, int w, int h) {
    std::string out;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const Color32 c = Get(lock, w, x, y);
            // A group counts as marked only if its other three bytes are 0. Anything else becomes
            // '?', which exposes leftovers that a rebuild failed to clear.
            out += c == kMark ? '+' : c == kClear ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// Both buffers drawn (16 x 16 in these cases); the lock holds a previous stroke's leftovers.
// Engines are set up in place: the engine is a scene component and is not copied.
void DrawEngine(Daubwork& e, const Art& canvas, const Art& mask) {
    // The size is taken from the canvas alone, so the mask art must have the same shape.
    e.texWidth = int(canvas[0].size());
    e.texHeight = int(canvas.size());
    e.pixels = Draw(canvas);
    e.maskPixels = Draw(mask);
    // Every byte is 1, which is neither a mark nor a cleared group. An operation that skips some
    // groups therefore leaves '?' in Marks().
    e.lockMaskPixels.assign(e.pixels.size(), 1);
    e.paintColor = kGreen;
}

// The buffers an operation may change, to compare before and after.
struct Buffers {
    // Full copies, not views, so they keep the state from before the operation runs.
    std::vector<std::uint8_t> pixels, maskPixels, lockMaskPixels;
    explicit Buffers(const Daubwork& e)
        : pixels(e.pixels), maskPixels(e.maskPixels), lockMaskPixels(e.lockMaskPixels) {}
};

class FloodFillTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembers the echo setting so that TearDown can restore it for other tests in the
        // process.
        wasEcho_ = engine::Log::Echo();
        engine::Log::SetEcho(false);
        // The error count checked in TearDown starts from here, or from the last Clear() a test
        // makes itself.
        engine::Log::Clear();
    }
    void TearDown() override {
        // No case here is an error: bad input is logged as info or a warning and skipped.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
        engine::Log::SetEcho(wasEcho_);
    }

private:
    bool wasEcho_ = true;
};

// Layouts: 'X' wall, open pixels '.', '+' (in the expected region), '*' the seed in the region,
// 'o' the seed outside any region. Walls are opaque white in the mask and black on the canvas,
// open pixels clear in the mask and white on the canvas, so every member sees the same cells.
struct LayoutCase {
    const char* name;
    Art layout;
};

// The layouts aim at different ways to go wrong. A seed with no open neighbour changes nothing.
// Cells touching only at a corner stay apart. The comb needs many short branches, and the
// staircase a step sideways on each row. The serpentine is a single path of 136 pixels that turns
// back at each side. The ring must close on itself without entering the cells inside it. All are
// 16 x 16, which the test below relies on.
const LayoutCase kLayouts[] = {
    {"OnePixelCellStaysUnpainted",
     {"................", "................", "................", "................", "................",
      "......XXX.......", "......XoX.......", "......XXX.......", "................", "................",
      "................", "................", "................", "................", "................",
      "................"}},
    {"CornerTouchingCellsAreSeparate",
     {"XXXXXXXXXXXXXXXX", "X+++++XXXXXXXXXX", "X+++++XXXXXXXXXX", "X++*++XXXXXXXXXX", "X+++++XXXXXXXXXX",
      "X+++++XXXXXXXXXX", "XXXXXX......XXXX", "XXXXXX......XXXX", "XXXXXX......XXXX", "XXXXXXXXXXX.XXXX",
      "XXXXXXXXXXXX.XXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX", "XXXXXXXXXXXXXXXX",
      "XXXXXXXXXXXXXXXX"}},
    {"ThinCombIsFilledAndStaircaseIsNot",
     {"XXXXXXXXXXXXXXXX", "X+X+X+X+X+X+X+XX", "X+X+X+X+X+X+X+XX", "X+X+X+X+X+X+X+XX", "X+++++++*++++++X",
      "XX+X+X+X+X+X+X+X", "XX+X+X+X+X+X+X+X", "XXXXXXXXXXXXXXXX", "..XXXXXXXXXXXXXX", "X..XXXXXXXXXXXXX",
      "XX..XXXXXXXXXXXX", "XXX..XXXXXXXXXXX", "XXXX..XXXXXXXXXX", "XXXXX..XXXXXXXXX", "XXXXXX.........X",
      "XXXXXXXXXXXXXXXX"}},
    {"ThinStaircaseFromItsFoot",
     {"XXXXXXXXXXXXXXXX", "X.X.X.X.X.X.X.XX", "X.X.X.X.X.X.X.XX", "X.X.X.X.X.X.X.XX", "X..............X",
      "XX.X.X.X.X.X.X.X", "XX.X.X.X.X.X.X.X", "XXXXXXXXXXXXXXXX", "++XXXXXXXXXXXXXX", "X++XXXXXXXXXXXXX",
      "XX++XXXXXXXXXXXX", "XXX++XXXXXXXXXXX", "XXXX++XXXXXXXXXX", "XXXXX++XXXXXXXXX", "XXXXXX++++++++*X",
      "XXXXXXXXXXXXXXXX"}},
    {"SerpentineCorridor",
     {"*+++++++++++++++", "XXXXXXXXXXXXXXX+", "++++++++++++++++", "+XXXXXXXXXXXXXXX", "++++++++++++++++",
      "XXXXXXXXXXXXXXX+", "++++++++++++++++", "+XXXXXXXXXXXXXXX", "++++++++++++++++", "XXXXXXXXXXXXXXX+",
      "++++++++++++++++", "+XXXXXXXXXXXXXXX", "++++++++++++++++", "XXXXXXXXXXXXXXX+", "++++++++++++++++",
      "+XXXXXXXXXXXXXXX"}},
    {"RingAroundInnerRings",
     {"................", ".XXXXXXXXXXXXXX.", ".X++++++++++++X.", ".X+XXXXXXXXXX+X.", ".X+X........X+X.",
      ".X+X.XXXXXX.X+X.", ".X+X.X....X.X+X.", ".X+X.X.XX.X.X+X.", ".X+X.X.XX.X.X+X.", ".X+X.X....X.X+X.",
      ".X+X.XXXXXX.X+X.", ".X+X........X+X.", ".X+XXXXXXXXXX+X.", ".X+++++++++++*X.", ".XXXXXXXXXXXXXX.",
      "................"}},
    {"WholeCanvasRegion",
     {"++++++++++++++++", "++++++++++++++++", "++++++++++++++++", "++++++++++++++++", "++++++++++++++++",
      "++++++++++++++++", "++++++++++++++++", "+++++++++++++++*", "++++++++++++++++", "++++++++++++++++",
      "++++++++++++++++", "++++++++++++++++", "++++++++++++++++", "++++++++++++++++", "++++++++++++++++",
      "++++++++++++++++"}},
};

// Each layout is run through all nine operations. Since walls and open pixels are set up alike in
// canvas and mask, one expected region serves both the operations that read the canvas and those
// that read the mask.
TEST_F(FloodFillTest, EveryMemberTakesExactlyTheCellOfALayout) {
    for (const LayoutCase& c : kLayouts) {
        Art canvas = c.layout, mask = c.layout;
        std::string region;
        int seedX = -1, seedY = -1;
        const int h = int(c.layout.size());
        for (int row = 0; row < h; ++row) {
            for (std::size_t x = 0; x < c.layout[std::size_t(row)].size(); ++x) {
                const char s = c.layout[std::size_t(row)][x];
                const bool wall = s == 'X';
                canvas[std::size_t(row)][x] = wall ? '#' : 'w';
                mask[std::size_t(row)][x] = wall ? 'w' : '.';
                region += (s == '+' || s == '*') ? '+' : '.';
                if (s == '*' || s == 'o') seedX = int(x), seedY = h - 1 - row;
            }
            region += '\n';
        }
        for (const Op& op : kOps) {
            SCOPED_TRACE(std::string(c.name) + " / " + op.name);
            Daubwork e;
            DrawEngine(e, canvas, mask);
            // Taken before the call, to prove that operations which do not mark leave the previous
            // lock bytes alone.
            const std::vector<std::uint8_t> leftovers = e.lockMaskPixels;
            op.shipped(seedX, seedY, e);

            std::string painted = region;
            // Two counters are needed: i walks the text including its newlines, while p counts
            // only pixels. At i = 17, the start of the second line, p is 16, which gives row 1,
            // column 0.
            for (std::size_t i = 0, p = 0; i < painted.size(); ++i) {
                if (painted[i] == '\n') continue;
                const char layout = canvas[p / 16][p % 16];
                // Pixels outside the region, and all pixels under an operation that does not
                // paint, must still show the canvas they had.
                painted[i] = (op.paints && painted[i] == '+') ? 'g' : layout;
                ++p;
            }
            EXPECT_EQ(Picture(e.pixels, 16, 16), painted);
            if (op.marks) {
                // This also shows that the all-ones leftovers were cleared outside the region, as
                // they would read as '?'.
                EXPECT_EQ(Marks(e.lockMaskPixels, 16, 16), region);
            } else {
                EXPECT_EQ(e.lockMaskPixels, leftovers);
            }
            // The mask is input only; no operation may write to it.
            EXPECT_EQ(e.maskPixels, Draw(mask));
        }
    }
}

TEST_F(FloodFillTest, MaskFillRepaintsTheWholeCellWhateverItHolds) {
    // The mask encloses 8 x 6 open pixels, x from 2 to 9. The canvas has no outline there at all,
    // so only the mask can stop the fill.
    const Art mask = {"................", "................", ".##########.....", ".#........#.....",
                      ".#........#.....", ".#........#.....", ".#........#.....", ".#........#.....",
                      ".#........#.....", ".##########.....", "................", "................",
                      "................", "................", "................", "................"};
    // Red and clear pixels lie inside the cell and must be painted over; the red pixel near the
    // top right lies outside and must survive.
    const Art canvas = {"wwwwwwwwwwwwwwww", "wwwwwwwwwwwwrwww", "wwwwwwwwwwwwwwww", "wwrrwwwwwwwwwwww",
                        "wwrrwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwr.wwwwwww", "wwwwwwwwwwwwwwww",
                        "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
                        "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww"};
    const Art painted = {"wwwwwwwwwwwwwwww", "wwwwwwwwwwwwrwww", "wwwwwwwwwwwwwwww", "wwggggggggwwwwww",
                         "wwggggggggwwwwww", "wwggggggggwwwwww", "wwggggggggwwwwww", "wwggggggggwwwwww",
                         "wwggggggggwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
                         "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww"};
    for (const char* name : {"FloodFillMaskOnly", "FloodFillMaskOnlyWithThreshold"}) {
        SCOPED_TRACE(name);
        Daubwork e;
        DrawEngine(e, canvas, mask);
        e.canDrawOnBlack = false;
        OpNamed(name).shipped(5, 10, e);
        EXPECT_EQ(Picture(e.pixels, 16, 16), Joined(painted));
        // Tapping the same cell again paints over the earlier fill.
        e.paintColor = kRed;
        // A different pixel of the same cell. The canvas is green there by now, but the mask still
        // reads clear, so the region found is the same 48 pixels.
        OpNamed(name).shipped(3, 8, e);
        std::string red = Joined(painted);
        for (char& c : red) c = c == 'g' ? 'r' : c;
        EXPECT_EQ(Picture(e.pixels, 16, 16), red);
    }
}

// Canvas and mask all one colour except a probe pixel; the probe is taken or not.
struct ProbeCase {
    // One check of which colours a region accepts. The source buffer is filled with the seed
    // colour, the probe colour sits in a single pixel, and taken says whether that pixel should
    // belong to the region.
    const char* op;
    Color32 seed, paint, probe;
    int threshold;
    bool taken;
};

void ExpectProbe(const ProbeCase& c, bool maskSource) {
    Art plain(16, std::string(16, '.'));
    Daubwork e;
    DrawEngine(e, plain, plain);
    // Only the buffer the operation reads gets the colours; the other one stays fully clear.
    std::vector<std::uint8_t>& source = maskSource ? e.maskPixels : e.pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) Put(source, 16, x, y, c.seed);
    // The probe at (8, 8) is surrounded by seed colour, so the fill from (2, 3) reaches its
    // neighbours with or without it.
    Put(source, 16, 8, 8, c.probe);
    e.paintColor = c.paint;
    e.paintThreshold = std::uint8_t(c.threshold);
    const Op& op = OpNamed(c.op);
    op.shipped(2, 3, e);
    if (op.marks) {
        // A refused probe must read as cleared, not as the all-ones leftover it held before.
        EXPECT_EQ(Get(e.lockMaskPixels, 16, 8, 8), c.taken ? kMark : kClear);
        // The neighbour proves that the operation ran and got that far; without it, an operation
        // that did nothing would pass as having refused the probe.
        EXPECT_EQ(Get(e.lockMaskPixels, 16, 9, 8), kMark);
    }
    if (op.paints) {
        // For a refused probe this works only if its colour differs from the paint, which rows for
        // painting operations have to ensure.
        EXPECT_EQ(Get(e.pixels, 16, 8, 8) == c.paint, c.taken);
        EXPECT_EQ(Get(e.pixels, 16, 9, 8), c.paint);
    }
}

// Goes by the name: "MaskOnly" means the mask is read. LockMaskFillWithThreshold and
// FloodFillAutoMaskWithThreshold lack that word and read the canvas.
bool ReadsMask(const std::string& op) { return op.find("MaskOnly") != std::string::npos; }

TEST_F(FloodFillTest, ToleranceIsInclusiveAtPaintThresholdInEveryChannel) {
    struct Row {
        int threshold, seed, probe;
        bool taken;
    };
    // With threshold 20 and seed 100, the values 80 to 120 are in, while 79 and 121 are out.
    // Threshold 0 demands equality, and 255 takes in everything. The rows at 128 start from 0 and
    // from 255, where byte arithmetic that wraps round would give a wrong answer.
    const Row rows[] = {{20, 100, 120, true}, {20, 100, 121, false}, {20, 100, 80, true},  {20, 100, 79, false},
                        {0, 7, 7, true},      {0, 7, 8, false},      {255, 0, 255, true},  {128, 0, 128, true},
                        {128, 0, 129, false}, {128, 255, 127, true}, {128, 255, 126, false}};
    for (const char* op : {"FloodFillWithTreshold", "FloodFillMaskOnlyWithThreshold",
                           "LockAreaFillWithThresholdMaskOnly", "LockMaskFillWithThreshold"}) {
        for (const Row& r : rows) {
            // Each row is repeated for red, green, blue and alpha, so a channel that is left out
            // of the comparison shows up by number in the trace.
            for (int channel = 0; channel < 4; ++channel) {
                SCOPED_TRACE(std::string(op) + " channel " + std::to_string(channel) + " seed " +
                             std::to_string(r.seed) + " probe " + std::to_string(r.probe) + " threshold " +
                             std::to_string(r.threshold));
                // The other three channels are the same in seed and probe, so the difference in
                // the tested channel decides alone.
                std::uint8_t seed[4] = {60, 70, 80, 90}, probe[4], paint[4];
                seed[channel] = std::uint8_t(r.seed);
                std::copy(seed, seed + 4, probe);
                std::copy(seed, seed + 4, paint);
                probe[channel] = std::uint8_t(r.probe);
                // The paint shares the probed channel with the seed, so only the seed's tolerance decides.
                paint[(channel + 1) % 4] = std::uint8_t(paint[(channel + 1) % 4] + 1);
                ExpectProbe({op, {seed[0], seed[1], seed[2], seed[3]}, {paint[0], paint[1], paint[2], paint[3]},
                             {probe[0], probe[1], probe[2], probe[3]}, r.threshold, r.taken},
                            ReadsMask(op));
            }
        }
    }
}

TEST_F(FloodFillTest, SeedOrPaintTakesWholePixelsOnly) {
    const Color32 seed{10, 20, 30, 40}, paint{200, 210, 220, 230};
    // Lock operations accept a pixel near the seed or near the paint, but all four channels must
    // match the same one of the two. With threshold 5, (205, 215, 225, 235) is near the paint and
    // (15, 15, 25, 45) near the seed, while (205, 15, 225, 45) mixes them and is refused.
    // LockAreaFill and LockAreaFillMaskOnly ignore the threshold: one step off is out even at 128.
    // At 95, (105, 115, 125, 135) is exactly 95 away from both.
    const ProbeCase rows[] = {
        {"LockAreaFill", seed, paint, {200, 210, 220, 230}, 128, true},
        {"LockAreaFill", seed, paint, {200, 20, 30, 40}, 128, false},  // some channels of each
        {"LockAreaFill", seed, paint, {10, 210, 30, 230}, 128, false},
        {"LockAreaFill", seed, paint, {11, 20, 30, 40}, 128, false},
        {"LockAreaFill", seed, paint, {200, 210, 220, 231}, 128, false},
        {"LockAreaFillMaskOnly", seed, paint, {200, 210, 220, 230}, 128, true},
        {"LockAreaFillMaskOnly", seed, paint, {10, 210, 220, 40}, 128, false},
        {"LockAreaFillMaskOnly", seed, paint, {10, 20, 30, 41}, 128, false},
        // Transparent black cells and an opaque paint: the opaque black line stays out.
        {"LockAreaFillMaskOnly", kClear, kGreen, kBlack, 128, false},
        {"LockAreaFillMaskOnly", kClear, kGreen, kGreen, 128, true},
        {"LockMaskFillWithThreshold", seed, paint, {205, 215, 225, 235}, 5, true},
        {"LockMaskFillWithThreshold", seed, paint, {15, 15, 25, 45}, 5, true},
        {"LockMaskFillWithThreshold", seed, paint, {205, 15, 225, 45}, 5, false},
        {"LockMaskFillWithThreshold", seed, paint, {206, 210, 220, 230}, 5, false},
        {"LockMaskFillWithThreshold", seed, paint, {10, 20, 30, 100}, 5, false},
        {"LockMaskFillWithThreshold", seed, paint, {105, 115, 125, 135}, 95, true},
        {"LockMaskFillWithThreshold", kClear, kGreen, kBlack, 128, false},
    };
    for (const ProbeCase& c : rows) {
        SCOPED_TRACE(std::string(c.op) + " probe " + std::to_string(c.probe.r) + "," + std::to_string(c.probe.g) + "," +
                     std::to_string(c.probe.b) + "," + std::to_string(c.probe.a));
        ExpectProbe(c, ReadsMask(c.op));
    }
}

TEST_F(FloodFillTest, SeedOffTheCanvasOrBuffersShortSkipAndLog) {
    const auto always = [](const Op&) { return true; };
    struct Setup {
        const char* what;
        // A plain function pointer, so the lambdas in the table may not capture anything.
        void (*change)(Daubwork&);
        int x, y;
        // Says which operations should refuse this setup, as some can run without the buffer that
        // is missing.
        bool (*skips)(const Op&);
    };
    // The seeds just outside each edge check the limits, and the extreme one checks that the range
    // test comes before any index arithmetic that could overflow. Without a mask, only the
    // operations that read it must stop. With a canvas one pixel short, the two lock operations
    // that read only the mask may still run.
    const Setup setups[] = {
        {"left", [](Daubwork&) {}, -1, 4, always},
        {"right", [](Daubwork&) {}, 16, 4, always},
        {"below", [](Daubwork&) {}, 4, -1, always},
        {"above", [](Daubwork&) {}, 4, 16, always},
        {"far", [](Daubwork&) {}, INT_MIN, INT_MAX, always},
        {"empty canvas",
         [](Daubwork& e) {
             e.texWidth = e.texHeight = 0;
             e.pixels.clear();
             e.maskPixels.clear();
         },
         0, 0, always},
        {"no mask", [](Daubwork& e) { e.maskPixels.clear(); }, 4, 4,
         [](const Op& op) { return ReadsMask(op.name); }},
        {"short canvas", [](Daubwork& e) { e.pixels.resize(e.pixels.size() - 4); }, 4, 4,
         [](const Op& op) { return op.paints || !ReadsMask(op.name); }},
    };
    const Art plain(16, std::string(16, '.'));
    for (const Setup& s : setups) {
        for (const Op& op : kOps) {
            SCOPED_TRACE(std::string(s.what) + " / " + op.name);
            Daubwork e;
            DrawEngine(e, plain, plain);
            s.change(e);
            // Copied after the change, so the comparison is with the buffers the operation was
            // really given.
            const Buffers before(e);
            engine::Log::Clear();
            op.shipped(s.x, s.y, e);
            // Stops here if nothing was logged, because front() needs at least one line.
            ASSERT_FALSE(engine::Log::Lines().empty());
            // The operation's own line comes first even when it refuses to run, so the log shows
            // which call the skip line belongs to.
            EXPECT_EQ(engine::Log::Lines().front().text, op.logLine);
            // Checked both ways: the line must be there when the setup is refused and absent when
            // it is accepted.
            EXPECT_EQ(engine::Log::Contains("DBW: region operation skipped"), s.skips(op));
            if (s.skips(op)) {
                EXPECT_EQ(e.pixels, before.pixels);
                // The old marks stay too; a refused call must not clear the buffer before giving
                // up.
                EXPECT_EQ(e.lockMaskPixels, before.lockMaskPixels);
            }
            EXPECT_EQ(e.maskPixels, before.maskPixels);
        }
    }
}

TEST_F(FloodFillTest, StartRulesOnLineArtAndOpaqueBlack) {
    struct Row {
        const char* op;
        Color32 seed;
        bool canDrawOnBlack;
        bool runs;
    };
    // For most operations the start is refused on pure black with any alpha above 0: (0, 0, 0, 1)
    // stops, (0, 0, 0, 0) and (1, 0, 0, 255) run. FloodFillMaskOnly differs, stopping on (10, 10,
    // 10, 255) but not on (0, 0, 0, 254). Every row with canDrawOnBlack set runs.
    const Row rows[] = {
        {"FloodFillMaskOnly", {10, 10, 10, 255}, false, false},
        {"FloodFillMaskOnly", {10, 10, 10, 255}, true, true},
        {"FloodFillMaskOnly", {0, 0, 0, 254}, false, true},
        {"FloodFillMaskOnlyWithThreshold", {0, 0, 0, 1}, false, false},
        {"FloodFillMaskOnlyWithThreshold", {9, 9, 9, 0}, false, true},
        {"FloodFillMaskOnlyWithThreshold", {0, 0, 0, 1}, true, true},
        {"FloodFill", {0, 0, 0, 1}, false, false},
        {"FloodFill", {0, 0, 0, 0}, false, true},
        {"FloodFill", {1, 0, 0, 255}, false, true},
        {"FloodFill", {0, 0, 0, 255}, true, true},
        {"FloodFillWithTreshold", {0, 0, 0, 255}, false, false},
        {"FloodFillWithTreshold", {0, 0, 1, 255}, false, true},
        {"FloodFillAutoMaskWithThreshold", {0, 0, 0, 255}, false, false},
        {"FloodFillAutoMaskWithThreshold", {0, 0, 0, 255}, true, true},
        {"LockAreaFill", {0, 0, 0, 128}, false, false},
        {"LockAreaFill", {0, 1, 0, 128}, false, true},
        {"LockAreaFillMaskOnly", {0, 0, 0, 255}, false, false},
        {"LockAreaFillMaskOnly", {0, 0, 0, 0}, false, true},
        {"LockAreaFillWithThresholdMaskOnly", {0, 0, 0, 255}, false, false},
        {"LockAreaFillWithThresholdMaskOnly", {0, 0, 0, 255}, true, true},
        {"LockMaskFillWithThreshold", {0, 0, 0, 3}, false, false},
        {"LockMaskFillWithThreshold", {0, 0, 0, 3}, true, true},
    };
    const Art plain(16, std::string(16, '.'));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.op) + " alpha " + std::to_string(r.seed.a) + (r.canDrawOnBlack ? " on black" : ""));
        const Op& op = OpNamed(r.op);
        Daubwork e;
        DrawEngine(e, plain, plain);
        // The whole source has the seed colour, so once the start is allowed there is always a
        // region to change.
        std::vector<std::uint8_t>& source = ReadsMask(r.op) ? e.maskPixels : e.pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) Put(source, 16, x, y, r.seed);
        e.canDrawOnBlack = r.canDrawOnBlack;
        e.paintThreshold = 0;  // nothing is dark to the smart fill
        const Buffers before(e);
        engine::Log::Clear();
        op.shipped(7, 7, e);
        // A run shows in at least one of the two buffers: painting turns clear pixels green, and
        // marking replaces the all-ones leftovers.
        const bool changed = e.pixels != before.pixels || e.lockMaskPixels != before.lockMaskPixels;
        EXPECT_EQ(changed, r.runs);
        // Only FloodFillMaskOnly writes this line when it stops; the other operations stop without
        // a further message.
        EXPECT_EQ(engine::Log::Contains("izaso iz FloodFill"), std::string(r.op) == "FloodFillMaskOnly" && !r.runs);
        if (r.runs && op.paints) {
            EXPECT_EQ(Get(e.pixels, 16, 7, 7), kGreen);
        }
        if (r.runs && op.marks) {
            EXPECT_EQ(Get(e.lockMaskPixels, 16, 7, 7), kMark);
        }
    }
}

TEST_F(FloodFillTest, PaintEqualToSeedStopsAllButMaskOnlyAndPatternSmartFill) {
    struct Row {
        const char* op;
        BrushProperties brush;
        bool runs;
    };
    // Painting a region in the colour it already has is skipped, with two exceptions:
    // FloodFillMaskOnly runs regardless, and the smart fill runs when the brush is a pattern.
    const Row rows[] = {
        {"FloodFill", BrushProperties::Default, false},
        {"FloodFillWithTreshold", BrushProperties::Default, false},
        {"FloodFillMaskOnlyWithThreshold", BrushProperties::Default, false},
        {"FloodFillAutoMaskWithThreshold", BrushProperties::Default, false},
        {"FloodFillAutoMaskWithThreshold", BrushProperties::Pattern, true},
        {"FloodFillMaskOnly", BrushProperties::Default, true},
    };
    const Color32 seed{120, 130, 140, 255};
    const Art plain(16, std::string(16, 'w'));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.op);
        Daubwork e;
        DrawEngine(e, plain, plain);
        // The seed carries the paint colour; around it lies white, reachable by every member.
        Put(e.pixels, 16, 7, 7, seed);
        // Two pixels, one above the other, carry the seed colour. A single one would have no
        // matching neighbour, and then an exact fill changes nothing even without a rule about the
        // paint colour.
        Put(e.maskPixels, 16, 7, 7, seed);
        Put(e.pixels, 16, 7, 8, seed);
        Put(e.maskPixels, 16, 7, 8, seed);
        e.paintColor = seed;
        e.brushMode = r.brush;
        const Buffers before(e);
        OpNamed(r.op).shipped(7, 7, e);
        // One comparison covers both buffers, because FloodFillMaskOnly repaints pixels that
        // already have the colour and so leaves a trace only in its marks.
        EXPECT_EQ(e.lockMaskPixels != before.lockMaskPixels || e.pixels != before.pixels, r.runs);
        if (r.brush == BrushProperties::Pattern) {
            // The white around the seed is taken; the seed, already of the paint colour, is not.
            EXPECT_EQ(Get(e.pixels, 16, 0, 0), seed);
            EXPECT_EQ(Get(e.pixels, 16, 15, 15), seed);
        }
        if (std::string(r.op) == "FloodFillMaskOnly") {
            EXPECT_EQ(Marks(e.lockMaskPixels, 16, 16).find('+') != std::string::npos, true);
            EXPECT_EQ(Get(e.lockMaskPixels, 16, 7, 7), kMark);
        }
    }
}

TEST_F(FloodFillTest, SmartFillStopsAtDarkAndAtPaintColouredPixels) {
    struct Row {
        Color32 wall;
        bool crossed;
    };
    // With a threshold of 100 a pixel is dark when red, green and blue are all below it: (99, 99,
    // 99) stops the fill, and one channel at 100 lets it pass. Alpha plays no part in either test:
    // (0, 0, 0, 0) is dark, and (0, 255, 0, 7) counts as the green paint. One step off in red or
    // blue is no longer the paint.
    const Row rows[] = {
        {{99, 99, 99, 255}, false}, {{100, 99, 99, 255}, true}, {{99, 100, 99, 255}, true},
        {{99, 99, 100, 255}, true}, {{0, 0, 0, 0}, false},      {{0, 255, 0, 7}, false},
        {{1, 255, 0, 255}, true},   {{0, 255, 1, 255}, true},
    };
    const Art plain(16, std::string(16, 'w'));
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.wall.r) + "," + std::to_string(r.wall.g) + "," + std::to_string(r.wall.b) + "," +
                     std::to_string(r.wall.a));
        Daubwork e;
        DrawEngine(e, plain, plain);
        e.paintThreshold = 100;
        // The wall fills all of column 4, so the right-hand side can be reached only through it.
        for (int y = 0; y < 16; ++y) Put(e.pixels, 16, 4, y, r.wall);
        FloodFillTools::FloodFillAutoMaskWithThreshold(1, 9, e);
        for (int x = 0; x < 16; ++x) {
            // Left of the wall is always painted. A wall that holds keeps its own colour, alpha
            // included, and leaves the white behind it; a wall that is crossed is painted as well.
            const Color32 expected = x < 4 || r.crossed ? kGreen : x == 4 ? r.wall : kWhite;
            EXPECT_EQ(Get(e.pixels, 16, x, 3), expected) << "x " << x;
        }
    }
}

TEST_F(FloodFillTest, SmartFillAroundADarkSeedLeavesTheSeed) {
    const Art plain(16, std::string(16, 'w'));
    Daubwork e;
    DrawEngine(e, plain, plain);
    Put(e.pixels, 16, 5, 5, kClear);  // dark but not opaque, so the start rule lets it through
    e.canDrawOnBlack = false;
    // The fill starts from the seed's neighbours without asking whether the seed itself may be
    // painted, so it flows all round a dark seed and leaves it as it was.
    FloodFillTools::FloodFillAutoMaskWithThreshold(5, 5, e);
    std::string expected = Joined(Art(16, std::string(16, 'g')));
    expected[std::size_t(10 * 17 + 5)] = '.';
    EXPECT_EQ(Picture(e.pixels, 16, 16), expected);
}

TEST_F(FloodFillTest, StartRuleStopKeepsThePreviousStrokesMarks) {
    const Art canvas = {"wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "################",
                        "################", "################", "################", "################",
                        "################", "################", "################", "################",
                        "################", "################", "################", "################"};
    Daubwork e;
    DrawEngine(e, canvas, Art(16, std::string(16, '.')));
    e.canDrawOnBlack = false;
    FloodFillTools::LockAreaFill(3, 14, e);
    const std::vector<std::uint8_t> first = e.lockMaskPixels;
    // Three white rows of 16 give 48. A mark puts a single 1 into its group, so counting ones
    // counts pixels, and the total also shows that the all-ones leftovers have gone.
    EXPECT_EQ(std::count(first.begin(), first.end(), 1), 48);
    FloodFillTools::LockAreaFill(3, 3, e);  // on opaque black
    // The start rule has to be checked before the marks are cleared, or a tap on a line would lose
    // the area locked by the last stroke.
    EXPECT_EQ(e.lockMaskPixels, first);
}

TEST_F(FloodFillTest, EachBuildStartsFromCleanMarks) {
    // The top right corner holds a black box of 8 x 4 with 6 x 2 green pixels inside; the rest is
    // white.
    const Art canvas = {"wwwwwwww########", "wwwwwwww#gggggg#", "wwwwwwww#gggggg#", "wwwwwwww########",
                        "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
                        "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww",
                        "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww", "wwwwwwwwwwwwwwww"};
    Daubwork e;
    DrawEngine(e, canvas, Art(16, std::string(16, '.')));
    // Red appears nowhere on this canvas, so the paint adds no pixels to either region.
    e.paintColor = kRed;
    FloodFillTools::LockAreaFill(0, 0, e);  // the white only
    // Captures the engine by reference, so each call counts the marks as they are at that moment.
    const auto count = [&] { return std::count(e.lockMaskPixels.begin(), e.lockMaskPixels.end(), 1); };
    // All 256 pixels without the 32 of the box.
    EXPECT_EQ(count(), 256 - 32);
    // The green cell only: its black outline is neither the seed's colour nor the paint's.
    FloodFillTools::LockAreaFill(10, 13, e);
    // The 6 x 2 green pixels. Marks still left from the first fill would push this far above 12.
    EXPECT_EQ(count(), 12);
    EXPECT_EQ(Get(e.lockMaskPixels, 16, 0, 0), kClear);
    // A buffer given from outside is not trusted to be clean.
    e.lockMaskPixels = std::vector<std::uint8_t>(e.lockMaskPixels.size(), 1);
    FloodFillTools::LockAreaFill(10, 13, e);
    EXPECT_EQ(count(), 12);
}

TEST_F(FloodFillTest, ACanvasOfAnotherShapeStartsFromCleanMarks) {
    Daubwork e;
    DrawEngine(e, Art(16, std::string(16, 'w')), Art(16, std::string(16, '.')));
    FloodFillTools::LockAreaFill(3, 3, e);  // marks all 16 x 16
    // Same byte count, other shape: the old marked rows mean nothing in the new layout.
    e.texWidth = 64;
    e.texHeight = 4;
    // The black row at y = 2 shuts off row 3. Rows 2 and 3 were marked under the old shape, so
    // they come out clear only if the whole buffer was cleared.
    for (int x = 0; x < 64; ++x) Put(e.pixels, 64, x, 2, kBlack);
    FloodFillTools::LockAreaFill(5, 0, e);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x)
            EXPECT_EQ(Get(e.lockMaskPixels, 64, x, y), y < 2 ? kMark : kClear) << x << "," << y;
}

// Byte index of the first byte of every group right of the wall of the 64 x 64 case below.
template <class F>
void ForRightHalf(F&& set) {
    // The wall is column 32, so the right half starts at 33; i points at the byte where a mark
    // would be.
    for (int y = 0; y < 64; ++y)
        for (int x = 33; x < 64; ++x) set((std::size_t(y) * 64 + std::size_t(x)) * 4);
}

// A lock buffer handed in again, even at the address of the last one, is not trusted to hold
// only the marks the operations left: a 64 x 64 canvas split by a wall, marks left on the right.
TEST_F(FloodFillTest, LockBufferHandedInAgainIsClearedWhateverItsAddress) {
    // One way of giving the engine a lock buffer with marks that no operation made. Each row must
    // leave stale ones where the next fill will not write.
    struct HandOver {
        const char* what;
        void (*stale)(Daubwork&);  // leaves 1 in every right-hand group
        // Whether the buffer must still be at its old address afterwards, which is the case where
        // comparing addresses would notice nothing.
        bool sameAddress;
    };
    // Moving a vector out and back keeps its storage, and writing through an index or a raw
    // pointer does not move it either, so four rows keep the address. The last row hands in two
    // new buffers, the first all zero and the second with stale marks.
    const HandOver cases[] = {
        {"moved out, written, moved back",
         [](Daubwork& e) {
             daubwork::LockMarks taken = std::move(e.lockMaskPixels);
             ForRightHalf([&](std::size_t i) { taken[i] = 1; });
             e.lockMaskPixels = std::move(taken);
         },
         true},
        {"written in place", [](Daubwork& e) { ForRightHalf([&](std::size_t i) { e.lockMaskPixels[i] = 1; }); }, true},
        {"written through data()",
         [](Daubwork& e) {
             std::uint8_t* p = e.lockMaskPixels.data();
             ForRightHalf([&](std::size_t i) { p[i] = 1; });
         },
         true},
        {"assigned in place", [](Daubwork& e) { e.lockMaskPixels.assign(e.lockMaskPixels.size(), 1); }, true},
        {"two vectors handed in in a row",
         [](Daubwork& e) {
             e.lockMaskPixels = std::vector<std::uint8_t>(e.lockMaskPixels.size(), 0);
             std::vector<std::uint8_t> second(e.lockMaskPixels.size(), 0);
             ForRightHalf([&](std::size_t i) { second[i] = 1; });
             e.lockMaskPixels = std::move(second);
         },
         false},
    };
    for (const HandOver& c : cases) {
        SCOPED_TRACE(c.what);
        Daubwork e;
        e.texWidth = e.texHeight = 64;
        e.pixels.assign(64 * 64 * 4, 255);
        for (int y = 0; y < 64; ++y) Put(e.pixels, 64, 32, y, kBlack);
        e.paintColor = kGreen;
        e.canDrawOnBlack = false;
        // The first fill marks only the left half, so anything remembered about it covers columns
        // 0 to 31 and says nothing about the right.
        FloodFillTools::LockAreaFill(5, 5, e);
        const std::uint8_t* address = e.lockMaskPixels.data();
        c.stale(e);
        if (c.sameAddress) {
            // Makes sure the row really tests what it claims: had the buffer moved, the fill could
            // notice the change by address alone.
            ASSERT_EQ(e.lockMaskPixels.data(), address);
        }
        FloodFillTools::LockAreaFill(5, 5, e);
        // The left half is 32 columns of 64 pixels, 2048 marks. The next line requires every other
        // byte to be 0, which rules out any third value.
        EXPECT_EQ(std::count(e.lockMaskPixels.begin(), e.lockMaskPixels.end(), 1), 32 * 64);
        EXPECT_EQ(std::count(e.lockMaskPixels.begin(), e.lockMaskPixels.end(), 0), 64 * 64 * 4 - 32 * 64);
        EXPECT_EQ(Get(e.lockMaskPixels, 64, 40, 40), kClear);
    }
}

// Line art as the art school loads it: opaque black 1-px lines on transparent black, here a grid
// of 7 x 7 cells with a diagonal through some of them. The cell at (x, y) is open when the grid
// leaves it open; Cell() lists the pixels 4-connected to a seed without crossing a line.
struct GridArt {
    // Lines fall on 0, 8, 16, 24 and 32, so a side of 33 closes the last cell and gives 4 x 4
    // cells.
    static constexpr int kSize = 33;
    std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(std::size_t(kSize) * kSize * 4, 0);
    GridArt() {
        // The diagonal runs only where x equals y above 16, so it cuts two of the cells into
        // triangles and leaves the others whole. Its pixels touch only at corners, and a fill that
        // moved diagonally would slip through.
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (x % 8 == 0 || y % 8 == 0 || (x == y && x > 16)) Put(bytes, kSize, x, y, kBlack);
    }
    bool Line(int x, int y) const { return Get(bytes, kSize, x, y) == kBlack; }
    // Works out the expected cell with a plain stack, sharing no code with the operations. The
    // seed must not lie on a line, since it is taken without a check.
    std::string Cell(int sx, int sy) const {
        std::vector<char> in(std::size_t(kSize) * kSize, 0);
        std::vector<std::pair<int, int>> todo = {{sx, sy}};
        in[std::size_t(sy) * kSize + std::size_t(sx)] = 1;
        while (!todo.empty()) {
            // Copies the pair, so popping the entry on the next line does not leave x and y
            // dangling.
            const auto [x, y] = todo.back();
            todo.pop_back();
            const int d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& dd : d) {
                const int nx = x + dd[0], ny = y + dd[1];
                if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize || Line(nx, ny)) continue;
                char& seen = in[std::size_t(ny) * kSize + std::size_t(nx)];
                // A pixel is noted when it is pushed, not when it is popped, so it goes on the
                // stack once at most and the loop ends.
                if (!seen) seen = 1, todo.push_back({nx, ny});
            }
        }
        std::string out;
        // Top row first and one newline per row, the same form as Marks(), so the strings can be
        // compared directly.
        for (int y = kSize - 1; y >= 0; --y) {
            for (int x = 0; x < kSize; ++x) out += in[std::size_t(y) * kSize + std::size_t(x)] ? '+' : '.';
            out += '\n';
        }
        return out;
    }
};

TEST_F(FloodFillTest, LockAreaIsTheTappedCellOfTheLineArtAlsoAfterPaintingPartOfIt) {
    const GridArt art;
    constexpr int n = GridArt::kSize;
    struct Seed {
        int x, y;
    };
    // The first three seeds lie in whole cells. (19, 17) lies below the diagonal in a cut cell,
    // where the region is a triangle of 21 pixels.
    const Seed seeds[] = {{3, 3}, {20, 27}, {27, 20}, {19, 17}};
    for (const char* name :
         {"LockAreaFill", "LockAreaFillMaskOnly", "LockAreaFillWithThresholdMaskOnly", "LockMaskFillWithThreshold"}) {
        for (const Seed& seed : seeds) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(seed.x) + "," + std::to_string(seed.y));
            Daubwork e;
            e.texWidth = e.texHeight = n;
            e.pixels = art.bytes;
            // Canvas and mask are the same picture here, so one expected cell fits all four
            // operations.
            e.maskPixels = art.bytes;
            e.paintColor = kGreen;
            // Clear and black differ by 255 in alpha, so the lines hold even with a tolerance this
            // wide.
            e.paintThreshold = 128;
            e.canDrawOnBlack = false;
            const std::string cell = art.Cell(seed.x, seed.y);
            OpNamed(name).shipped(seed.x, seed.y, e);
            EXPECT_EQ(Marks(e.lockMaskPixels, n, n), cell);
            // Paint the cell's lower rows in the paint colour; a stroke starting in the rest
            // still gets the whole cell and nothing beyond it.
            for (int y = seed.y - 3; y < seed.y; ++y)
                for (int x = 0; x < n; ++x)
                    if (y >= 0 && cell[std::size_t((n - 1 - y) * (n + 1) + x)] == '+') Put(e.pixels, n, x, y, kGreen);
            // The seed's own pixel is still clear, since only rows below it were painted. The
            // operations that read the canvas must now accept the paint colour as part of the
            // cell; those that read the mask see no change.
            OpNamed(name).shipped(seed.x, seed.y, e);
            EXPECT_EQ(Marks(e.lockMaskPixels, n, n), cell);
        }
    }
}

TEST_F(FloodFillTest, BrushStrokeInsideALockedCellDoesNotCrossTheLines) {
    const GridArt art;
    constexpr int n = GridArt::kSize;
    Daubwork e;
    e.texWidth = e.texHeight = n;
    e.pixels = art.bytes;
    e.maskPixels = art.bytes;
    e.paintColor = kGreen;
    e.canDrawOnBlack = false;
    e.useLockArea = true;
    e.useAdditiveColors = false;
    // Large enough for the circle to cover the whole cell from (13, 13) and run past its lines, so
    // only the marks can hold the paint back.
    e.brushSize = 12;
    // The marks must be built before the stroke, because the brush only reads them.
    FloodFillTools::LockAreaFill(12, 12, e);  // the cell from (9, 9) to (15, 15)
    daubwork::tools::VectorBrushesTools::DrawCircle(13, 13, e);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool inCell = x >= 9 && x <= 15 && y >= 9 && y <= 15;
            // Outside the cell the art must be exactly as it was, lines black and open pixels
            // clear, even where the circle passed over them.
            const Color32 expected = inCell ? kGreen : art.Line(x, y) ? kBlack : kClear;
            EXPECT_EQ(Get(e.pixels, n, x, y), expected) << x << "," << y;
        }
}

TEST_F(FloodFillTest, ANewCanvasBringsItsLockBufferSoTheFirstTapAllocatesNothing) {
    Daubwork e;
    ASSERT_TRUE(e.SetDrawingTexture(daubwork::MakeSolidTexture("paper", 16, 16, kWhite)));
    // The buffer exists at full size, and all zero, before any operation has run.
    ASSERT_EQ(e.lockMaskPixels.size(), std::size_t(16 * 16 * 4));
    EXPECT_EQ(std::count(e.lockMaskPixels.begin(), e.lockMaskPixels.end(), 0), 16 * 16 * 4);
    const std::uint8_t* address = e.lockMaskPixels.bytes().data();
    const std::uint64_t generation = e.lockMaskPixels.generation();
    e.paintColor = kGreen;
    FloodFillTools::LockAreaFill(3, 3, e);
    // The same address after the fill means the marks went into the buffer that came with the
    // canvas; a new one would have cost an allocation on the first tap.
    EXPECT_EQ(e.lockMaskPixels.bytes().data(), address);
    EXPECT_EQ(e.lockMaskPixels.generation(), generation);
    EXPECT_EQ(std::count(e.lockMaskPixels.begin(), e.lockMaskPixels.end(), 1), 16 * 16);
}

TEST_F(FloodFillTest, EachMemberLogsItsLineOnEntry) {
    const Art plain(16, std::string(16, '.'));
    for (const Op& op : kOps) {
        Daubwork e;
        DrawEngine(e, plain, plain);
        engine::Log::Clear();
        op.shipped(3, 3, e);
        // Exactly one line in a normal run, so an unexpected skip message would fail here too.
        ASSERT_EQ(engine::Log::Lines().size(), 1u) << op.name;
        EXPECT_EQ(engine::Log::Lines()[0].text, op.logLine);
        EXPECT_EQ(engine::Log::Lines()[0].level, engine::LogLevel::Info);
    }
}

TEST_F(FloodFillTest, FlagsPickTheOperation) {
    struct Row {
        bool smart, threshold, maskOnly;
        const char* fill;
        const char* lock;
    };
    // All eight combinations of the three flags. The smart flag overrides the other two for the
    // fill but has no say in the lock builder, so the last four rows repeat the lock column of the
    // first four.
    const Row rows[] = {
        {false, false, false, "FloodFill", "LockAreaFill"},
        {false, false, true, "FloodFillMaskOnly", "LockAreaFillMaskOnly"},
        {false, true, false, "FloodFillWithTreshold", "LockMaskFillWithThreshold"},
        {false, true, true, "FloodFillMaskOnlyWithThreshold", "LockAreaFillWithThresholdMaskOnly"},
        {true, false, false, "FloodFillAutoMaskWithThreshold", "LockAreaFill"},
        {true, false, true, "FloodFillAutoMaskWithThreshold", "LockAreaFillMaskOnly"},
        {true, true, false, "FloodFillAutoMaskWithThreshold", "LockMaskFillWithThreshold"},
        {true, true, true, "FloodFillAutoMaskWithThreshold", "LockAreaFillWithThresholdMaskOnly"},
    };
    for (const Row& r : rows) {
        Daubwork e;
        e.useSmartFloodFill = r.smart;
        e.useThreshold = r.threshold;
        e.useMaskLayerOnly = r.maskOnly;
        // Compares function pointers, so this checks which operation is chosen without running it.
        EXPECT_EQ(FloodFillTools::SelectFill(e), OpNamed(r.fill).shipped) << r.fill;
        EXPECT_EQ(FloodFillTools::SelectLockAreaBuilder(e), OpNamed(r.lock).shipped) << r.lock;
    }
}

// ---- Shipped against reference on random canvases ----

// splitmix64: fixed, and the same on every platform.
struct Rng {
    std::uint64_t state;
    std::uint64_t Next() {
        // The state moves by a fixed step and the shifts and multiplications only mix a copy of
        // it. Unsigned arithmetic wraps by definition, so the overflow is intended and the same
        // everywhere.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Needs n above 0 and gives 0 to n - 1. The standard library's distributions may differ
    // between implementations, so the range is made by hand.
    int Below(int n) { return int(Next() % std::uint64_t(n)); }
    // Both ends are included: Between(2, 5) can give 2, 3, 4 or 5.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    bool Percent(int p) { return Below(100) < p; }
    std::uint8_t Byte() { return std::uint8_t(Next()); }
};

// Inside braces the calls run from left to right, so the channels always get the same bytes of the
// sequence; as function arguments their order would be open.
Color32 RandomColor(Rng& r) { return {r.Byte(), r.Byte(), r.Byte(), r.Byte()}; }

Color32 Jitter(Rng& r, Color32 c, int amount) {
    // Works in int and clamps, so 250 moved by 10 becomes 255 instead of wrapping round to 4. Each
    // channel moves by its own amount.
    auto j = [&](std::uint8_t v) { return std::uint8_t(std::clamp(int(v) + r.Between(-amount, amount), 0, 255)); };
    return {j(c.r), j(c.g), j(c.b), j(c.a)};
}

// Chooses two to five colours that provoke the rules: opaque black, clear, the paint itself, and
// close relatives of an earlier colour. The same colour may turn up twice.
std::vector<Color32> Palette(Rng& r, Color32 paint) {
    std::vector<Color32> p;
    const int n = r.Between(2, 5);
    for (int i = 0; i < n; ++i) {
        switch (r.Below(6)) {
            case 0: p.push_back(kBlack); break;
            case 1: p.push_back(kClear); break;
            case 2: p.push_back(paint); break;
            // A near copy of the colour before it, for tolerances to decide on; the first entry
            // has no predecessor and becomes white.
            case 3: p.push_back(p.empty() ? kWhite : Jitter(r, p.back(), 40)); break;
            case 4: {
                const std::uint8_t v = r.Percent(50) ? 0 : 255;  // binarised mask colours
                p.push_back({r.Percent(50) ? v : std::uint8_t(255 - v), v, v, r.Percent(50) ? std::uint8_t(255) : v});
                break;
            }
            default: p.push_back(RandomColor(r));
        }
    }
    return p;
}

void RandomPicture(Rng& r, std::vector<std::uint8_t>& b, int w, int h, Color32 paint) {
    const std::vector<Color32> pal = Palette(r, paint);
    // May return the background colour as well, in which case the shape drawn with it is
    // invisible, or erases part of an earlier one.
    auto pick = [&] { return pal[std::size_t(r.Below(int(pal.size())))]; };
    const Color32 back = pal[0];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) Put(b, w, x, y, back);
    // Seven numbered kinds and the default, which stands for 7.
    const int kind = r.Below(8);
    switch (kind) {
        case 0: break;  // whole canvas one colour
        case 1: {       // blobs
            const int n = r.Between(1, 10);
            for (int i = 0; i < n; ++i) {
                // A radius of 0 draws a single pixel. The loops below are cut to the canvas, so a
                // blob may hang over the edge.
                const int cx = r.Below(w), cy = r.Below(h), rad = r.Between(0, std::max(w, h) / 3);
                const Color32 c = pick();
                for (int y = std::max(0, cy - rad); y <= std::min(h - 1, cy + rad); ++y)
                    for (int x = std::max(0, cx - rad); x <= std::min(w - 1, cx + rad); ++x)
                        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= rad * rad) Put(b, w, x, y, c);
            }
            break;
        }
        case 2: {  // thin lines, straight and diagonal
            const int n = r.Between(1, 12);
            for (int i = 0; i < n; ++i) {
                const Color32 c = pick();
                int x = r.Below(w), y = r.Below(h);
                // Both steps can be 0, and then the line stays on one pixel for its whole length.
                const int dx = r.Between(-1, 1), dy = r.Between(-1, 1), len = r.Between(1, std::max(w, h));
                for (int k = 0; k < len && x >= 0 && y >= 0 && x < w && y < h; ++k, x += dx, y += dy)
                    Put(b, w, x, y, c);
            }
            break;
        }
        case 3: {  // checkerboards
            // With period 1 and two different colours no pixel has a neighbour of its own colour,
            // so each is a cell of one.
            const int period = r.Between(1, 3);
            const Color32 other = pick();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (((x / period) + (y / period)) % 2) Put(b, w, x, y, other);
            break;
        }
        case 4:  // noise over the palette
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) Put(b, w, x, y, pick());
            break;
        case 5: {  // single pixels
            // The + 1 keeps the upper limit at 1 or more on canvases of fewer than four pixels.
            // The same pixel may be hit again.
            const int n = r.Between(1, w * h / 4 + 1);
            for (int i = 0; i < n; ++i) Put(b, w, r.Below(w), r.Below(h), pick());
            break;
        }
        case 6: {  // small jitter around one colour, where tolerances matter
            // The range runs from differences of one step to wide ones, so pixels fall on both
            // sides of many of the thresholds used.
            const int amount = r.Between(1, 60);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) Put(b, w, x, y, Jitter(r, back, amount));
            break;
        }
        default: {  // rings and spokes
            const int cx = r.Below(w), cy = r.Below(h), gap = r.Between(2, 6);
            const Color32 line = pick();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                    // Counts up to the whole-number square root, so a squared distance of 10 gives
                    // 3. Without floating point, the ring pixels are the same on every platform.
                    int d = 0;
                    while ((d + 1) * (d + 1) <= d2) ++d;
                    // The remainder test is true at distance 0, so the centre is always drawn; the
                    // other conditions add a row, a column and one diagonal through it.
                    if (d % gap == 0 || x == cx || y == cy || x - cx == y - cy) Put(b, w, x, y, line);
                }
        }
    }
}

// Returns an empty string for equal buffers, and otherwise a single line on the first difference.
// Comparing the vectors directly would print thousands of bytes.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int w) {
    if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            // Works back from the byte index: byte 661 in a canvas 16 wide is byte 1 of pixel 165,
            // which is (5, 10).
            const std::size_t p = i / 4;
            return "byte " + std::to_string(i % 4) + " of pixel (" + std::to_string(p % std::size_t(w)) + ", " +
                   std::to_string(p / std::size_t(w)) + "): " + std::to_string(a[i]) + " vs " + std::to_string(b[i]);
        }
    }
    return "";
}

// Gives two engines the same random start, runs the shipped operation on one and the reference on
// the other, and compares after each step. Because the engines are kept for the whole sequence,
// state left over by one operation is tested against all that follow.
void RunRandomCase(Rng& r, int w, int h, int caseIndex) {
    const Color32 paint = RandomColor(r);
    std::vector<std::uint8_t> pixels(std::size_t(w) * std::size_t(h) * 4), mask(pixels.size()), lock;
    RandomPicture(r, pixels, w, h, paint);
    RandomPicture(r, mask, w, h, paint);
    // The lock buffer starts empty, all zero, or with about a third of its bytes random, since an
    // operation may meet any of these.
    switch (r.Below(3)) {
        case 0: break;  // never built
        case 1: lock.assign(pixels.size(), 0); break;
        default:
            lock.resize(pixels.size());
            for (auto& v : lock) v = r.Percent(30) ? r.Byte() : 0;
    }
    Daubwork shipped, reference;
    for (Daubwork* e : {&shipped, &reference}) {
        e->texWidth = w;
        e->texHeight = h;
        e->paintColor = paint;
        e->pixels = pixels;
        e->maskPixels = mask;
        e->lockMaskPixels = lock;
    }

    // Every member once in a shuffled order, then a few more, all on the same engines.
    std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // A Fisher-Yates shuffle: position i swaps with any position from 0 to i, itself included, so
    // every operation still appears once.
    for (int i = 8; i > 0; --i) std::swap(order[std::size_t(i)], order[std::size_t(r.Below(i + 1))]);
    // Adds up to three repeats, for 9 to 12 operations in a sequence.
    for (int extra = r.Below(4); extra > 0; --extra) order.push_back(r.Below(9));

    // Both ends of the range, the middle and its neighbours, and a few values between. The twelve
    // entries go with Below(12) further down.
    const std::uint8_t thresholds[] = {0, 1, 2, 5, 20, 64, 127, 128, 129, 200, 254, 255};
    for (int opIndex : order) {
        const Op& op = kOps[opIndex];
        int x = r.Below(w), y = r.Below(h);
        // Now and then a seed just off the canvas, so that refused calls also happen in the middle
        // of a sequence.
        if (r.Percent(4)) x = r.Percent(50) ? -1 : w;
        if (r.Percent(4)) y = r.Percent(50) ? -1 : h;
        // Half the time the paint stays as it was, so later strokes meet pixels painted in their
        // own colour.
        if (r.Percent(50)) {
            switch (r.Below(4)) {
                case 0: shipped.paintColor = RandomColor(r); break;
                // Borrowing the paint from a pixel on the canvas makes paint equal to seed common;
                // random colours would hardly ever match.
                case 1: shipped.paintColor = Get(shipped.pixels, w, r.Below(w), r.Below(h)); break;
                case 2: shipped.paintColor = Get(shipped.maskPixels, w, r.Below(w), r.Below(h)); break;
                default: shipped.paintColor = Jitter(r, shipped.paintColor, 3);
            }
        }
        shipped.paintThreshold = r.Percent(70) ? thresholds[r.Below(12)] : r.Byte();
        shipped.canDrawOnBlack = r.Percent(50);
        shipped.brushMode = r.Percent(25) ? BrushProperties::Pattern : BrushProperties(r.Below(3));
        // The values are drawn once and copied. Drawing them again for the reference would advance
        // the generator and give the two engines different settings.
        reference.paintColor = shipped.paintColor;
        reference.paintThreshold = shipped.paintThreshold;
        reference.canDrawOnBlack = shipped.canDrawOnBlack;
        reference.brushMode = shipped.brushMode;

        op.shipped(x, y, shipped);
        op.reference(x, y, reference);
        const std::string where = "case " + std::to_string(caseIndex) + " " + std::to_string(w) + "x" +
                                  std::to_string(h) + " " + op.name + " at (" + std::to_string(x) + ", " +
                                  std::to_string(y) + ")";
        // Stops at the first difference, because after it the engines no longer hold the same
        // picture and later mismatches would say nothing.
        ASSERT_EQ(FirstDifference(shipped.pixels, reference.pixels, w), "") << where << ": pixels";
        ASSERT_EQ(FirstDifference(shipped.lockMaskPixels, reference.lockMaskPixels, w), "") << where << ": marks";
        ASSERT_EQ(shipped.maskPixels, reference.maskPixels) << where;
    }
}

TEST_F(FloodFillTest, MatchesTheReferenceOnRandomCanvases) {
    // A fixed seed makes each run the same. The cases share one sequence, so a failing case can be
    // reached only by running those before it.
    Rng r{0x5EEDF111ull};
    for (int c = 0; c < 1500; ++c) {
        // One case in five is forced to a width of 1 to 4, and the height likewise, as narrow
        // strips leave an operation without neighbours on some sides.
        const int w = r.Percent(20) ? r.Between(1, 4) : r.Between(1, 64);
        const int h = r.Percent(20) ? r.Between(1, 4) : r.Between(1, 64);
        RunRandomCase(r, w, h, c);
        // An ASSERT inside the helper leaves only the helper, so the loop has to ask whether it
        // failed.
        if (HasFatalFailure()) return;
    }
    for (int c = 0; c < 6; ++c) {
        // A few larger canvases, wider than 256 so that an x coordinate no longer fits in a byte.
        // Their case numbers repeat some used above, but the size in the message tells them apart.
        RunRandomCase(r, 257, 131, 1000 + c);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
