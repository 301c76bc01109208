// The nine region operations, walked as scanline spans rather than pixel by pixel.
// Each member's test reads only the tested pixel (and its mark), and a taken pixel never passes
// again, so the region is the connected set of passing pixels whatever the walking order; the
// seed joins it only as the neighbour of a taken pixel, which is why the walk starts beside it.
#include "game/painting/tools/FloodFillTools.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/platform/Log.h"

namespace daubwork::tools {
namespace {

using Span = RegionScratch::Span;
static_assert(sizeof(Color32) == 4, "Color32 must be one pixel's 4 bytes");

std::uint32_t Pack(Color32 c) {
    std::uint32_t v;
    std::memcpy(&v, &c, 4);
    return v;
}

std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::size_t CanvasBytes(const Daubwork& e) { return std::size_t(e.texWidth) * std::size_t(e.texHeight) * 4; }

Color32 ColorAt(const std::vector<std::uint8_t>& buffer, const Daubwork& e, int x, int y) {
    const std::uint8_t* p = buffer.data() + (std::size_t(y) * std::size_t(e.texWidth) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool OpaqueBlack(Color32 c) { return c.a != 0 && c.r == 0 && c.g == 0 && c.b == 0; }

enum Reads : unsigned { kCanvas = 1, kMask = 2 };

// A bad seed or a buffer that does not cover the canvas skips the operation instead of
// reading past the end.
bool CanRun(const Daubwork& e, int x, int y, unsigned reads) {
    if (e.texWidth <= 0 || e.texHeight <= 0) {
        engine::Log::Info("DBW: region operation skipped, the canvas is empty");
        return false;
    }
    if (x < 0 || y < 0 || x >= e.texWidth || y >= e.texHeight) {
        engine::Log::Info("DBW: region operation skipped, seed (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") is off the " + std::to_string(e.texWidth) + " x " + std::to_string(e.texHeight) +
                          " canvas");
        return false;
    }
    const std::size_t need = CanvasBytes(e);
    if ((reads & kCanvas) && e.pixels.size() < need) {
        engine::Log::Warning("DBW: region operation skipped, pixels do not cover the canvas");
        return false;
    }
    if ((reads & kMask) && e.maskPixels.size() < need) {
        engine::Log::Warning("DBW: region operation skipped, maskPixels do not cover the canvas");
        return false;
    }
    return true;
}

struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    void Add(int xa, int xb, int y) {
        if (x1 < x0) {
            x0 = xa, x1 = xb, y0 = y1 = y;
            return;
        }
        x0 = std::min(x0, xa), x1 = std::max(x1, xb);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

#ifndef NDEBUG
// Debug builds check the promise that nobody else writes marks in place.
bool MarksOutsideBox(const std::vector<std::uint8_t>& marks, const RegionScratch& s) {
    const std::size_t width = std::size_t(s.marksWidth);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (marks[i] == 0) continue;
        const std::size_t pixel = i / 4;
        const int x = int(pixel % width), y = int(pixel / width);
        if (x < s.boxX0 || x > s.boxX1 || y < s.boxY0 || y > s.boxY1) return true;
    }
    return false;
}
#endif

// Gives lockMaskPixels as a zeroed canvas-sized buffer. When it is the buffer these operations
// last wrote, only the box they marked is cleared.
std::uint8_t* FreshMarks(Daubwork& e) {
    RegionScratch& s = e.regionScratch;
    std::vector<std::uint8_t>& marks = e.lockMaskPixels;
    const std::size_t size = CanvasBytes(e);
    bool known = marks.size() == size && marks.data() == s.marksData && s.marksSize == size &&
                 s.marksWidth == e.texWidth;
#ifndef NDEBUG
    if (known && MarksOutsideBox(marks, s)) {
        engine::Log::Error("DBW: lockMaskPixels was changed in place outside the region operations");
        known = false;
    }
#endif
    if (known) {
        const std::size_t rowBytes = std::size_t(s.boxX1 - s.boxX0 + 1) * 4;
        for (int y = s.boxY0; y <= s.boxY1; ++y) {
            std::memset(marks.data() + (std::size_t(y) * std::size_t(e.texWidth) + std::size_t(s.boxX0)) * 4, 0,
                        rowBytes);
        }
    } else {
        marks.assign(size, 0);
    }
    s.marksData = marks.data();
    s.marksSize = size;
    s.marksWidth = e.texWidth;
    s.boxX0 = s.boxY0 = 0;
    s.boxX1 = s.boxY1 = -1;
    return marks.data();
}

void RememberMarks(Daubwork& e, const Box& box) {
    RegionScratch& s = e.regionScratch;
    s.boxX0 = box.x0, s.boxY0 = box.y0, s.boxX1 = box.x1, s.boxY1 = box.y1;
}

// Tests on the 4 bytes of one pixel.
struct ExactTest {
    std::uint32_t seed;
    bool operator()(const std::uint8_t* p) const { return Load(p) == seed; }
};

// Per-channel acceptance, all four channels must accept.
struct ChannelTables {
    std::uint8_t accept[4][256];
};

struct TableTest {
    const ChannelTables* t;
    bool operator()(const std::uint8_t* p) const {
        return (t->accept[0][p[0]] & t->accept[1][p[1]] & t->accept[2][p[2]] & t->accept[3][p[3]]) != 0;
    }
};

bool Near(int v, int target, int threshold) { return std::abs(v - target) <= threshold; }

ChannelTables WithinTolerance(Color32 seed, int threshold) {
    const std::uint8_t s[4] = {seed.r, seed.g, seed.b, seed.a};
    ChannelTables t;
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) t.accept[c][v] = Near(v, s[c], threshold);
    return t;
}

ChannelTables SeedOrPaint(Color32 seed, Color32 paint, int threshold) {
    const std::uint8_t s[4] = {seed.r, seed.g, seed.b, seed.a};
    const std::uint8_t q[4] = {paint.r, paint.g, paint.b, paint.a};
    ChannelTables t;
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) t.accept[c][v] = Near(v, s[c], threshold) || Near(v, q[c], threshold);
    return t;
}

// The smart fill refuses a pixel whose R, G, B are all dark (bit 0) or all the paint's (bit 1).
struct AutoMaskTest {
    std::uint8_t refuse[3][256];
    bool operator()(const std::uint8_t* p) const {
        return (refuse[0][p[0]] & refuse[1][p[1]] & refuse[2][p[2]]) == 0;
    }
};

AutoMaskTest AutoMask(Color32 paint, int threshold) {
    const std::uint8_t q[3] = {paint.r, paint.g, paint.b};
    AutoMaskTest t;
    for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) t.refuse[c][v] = std::uint8_t((v < threshold ? 1 : 0) | (v == q[c] ? 2 : 0));
    return t;
}

// Visited marks in lockMaskPixels; optionally paints what it takes.
template <class Test, bool kPaint>
struct Marked {
    std::uint8_t* marks;
    const std::uint8_t* source;
    std::uint8_t* canvas;
    std::uint32_t paint;
    Test test;
    bool Accept(std::size_t p) const { return marks[p * 4] == 0 && test(source + p * 4); }
    void Take(std::size_t p) const {
        marks[p * 4] = 1;
        if constexpr (kPaint) std::memcpy(canvas + p * 4, &paint, 4);
    }
};

// No marks: the paint itself makes a taken pixel fail the test.
template <class Test>
struct Unmarked {
    std::uint8_t* canvas;
    std::uint32_t paint;
    Test test;
    bool Accept(std::size_t p) const { return test(canvas + p * 4); }
    void Take(std::size_t p) const { std::memcpy(canvas + p * 4, &paint, 4); }
};

// Span fill of the connected passing pixels around (x, y): each span pushes the row it came
// from only where it overhangs its parent, so most pixels are tested about twice.
template <class Policy>
void SpanFill(const Policy& pol, int w, int h, int x, int y, std::vector<Span>& spans, Box& box) {
    if (!pol.Accept(std::size_t(y) * std::size_t(w) + std::size_t(x))) return;
    spans.clear();
    spans.push_back({x, x, y, 1});
    spans.push_back({x, x, y - 1, -1});
    while (!spans.empty()) {
        const Span s = spans.back();
        spans.pop_back();
        if (s.y < 0 || s.y >= h) continue;
        const std::size_t row = std::size_t(s.y) * std::size_t(w);
        int x1 = s.x1;
        const int x2 = s.x2;
        int left = x1;
        if (pol.Accept(row + std::size_t(left))) {
            while (left > 0 && pol.Accept(row + std::size_t(left - 1))) {
                --left;
                pol.Take(row + std::size_t(left));
            }
            if (left < x1) spans.push_back({left, x1 - 1, s.y - s.dy, -s.dy});
        }
        while (x1 <= x2) {
            while (x1 < w && pol.Accept(row + std::size_t(x1))) {
                pol.Take(row + std::size_t(x1));
                ++x1;
            }
            if (x1 > left) {
                box.Add(left, x1 - 1, s.y);
                spans.push_back({left, x1 - 1, s.y + s.dy, s.dy});
                if (x1 - 1 > x2) spans.push_back({x2 + 1, x1 - 1, s.y - s.dy, -s.dy});
            }
            ++x1;
            while (x1 < x2 && !pol.Accept(row + std::size_t(x1))) ++x1;
            left = x1;
        }
    }
}

// The seed itself is taken only as some taken pixel's neighbour, so a lone passing seed stays
// untouched; starting from each neighbour gives exactly that.
template <class Policy>
Box FillAround(const Policy& pol, Daubwork& e, int x, int y) {
    const int w = e.texWidth, h = e.texHeight;
    std::vector<Span>& spans = e.regionScratch.spans;
    Box box;
    if (y - 1 >= 0) SpanFill(pol, w, h, x, y - 1, spans, box);
    if (x + 1 < w) SpanFill(pol, w, h, x + 1, y, spans, box);
    if (x - 1 >= 0) SpanFill(pol, w, h, x - 1, y, spans, box);
    if (y + 1 < h) SpanFill(pol, w, h, x, y + 1, spans, box);
    return box;
}

// Shared tail of the members with visited marks.
template <class Test, bool kPaint>
void MarkRegion(Daubwork& e, int x, int y, const std::vector<std::uint8_t>& source, const Test& test) {
    std::uint8_t* marks = FreshMarks(e);
    const Marked<Test, kPaint> pol{marks, source.data(), e.pixels.data(), Pack(e.paintColor), test};
    RememberMarks(e, FillAround(pol, e, x, y));
}

}  // namespace

void FloodFillTools::FloodFill(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFill");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    // Also what ends the fill: painted pixels no longer match the seed.
    if (paintEngine.paintColor == seed) return;
    const Unmarked<ExactTest> pol{paintEngine.pixels.data(), Pack(paintEngine.paintColor), ExactTest{Pack(seed)}};
    FillAround(pol, paintEngine, x, y);
}

void FloodFillTools::FloodFillWithTreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFillWithThreshold");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    if (paintEngine.paintColor == seed) return;
    // Marked pixels are never tested again, so the test only ever sees unpainted colours.
    const ChannelTables tables = WithinTolerance(seed, paintEngine.paintThreshold);
    MarkRegion<TableTest, true>(paintEngine, x, y, paintEngine.pixels, TableTest{&tables});
}

void FloodFillTools::FloodFillMaskOnly(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFillMaskOnly");
    if (!CanRun(paintEngine, x, y, kCanvas | kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (seed.a == 255 && !paintEngine.canDrawOnBlack) {
        engine::Log::Info("izaso iz FloodFill");
        return;
    }
    MarkRegion<ExactTest, true>(paintEngine, x, y, paintEngine.maskPixels, ExactTest{Pack(seed)});
}

void FloodFillTools::FloodFillMaskOnlyWithThreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFillMaskOnlyWithThreshold");
    if (!CanRun(paintEngine, x, y, kCanvas | kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (seed.a != 0 && !paintEngine.canDrawOnBlack) return;
    if (paintEngine.paintColor == seed) return;
    const ChannelTables tables = WithinTolerance(seed, paintEngine.paintThreshold);
    MarkRegion<TableTest, true>(paintEngine, x, y, paintEngine.maskPixels, TableTest{&tables});
}

void FloodFillTools::FloodFillAutoMaskWithThreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFill2");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    if (paintEngine.brushMode != BrushProperties::Pattern && paintEngine.paintColor == seed) return;
    // The seed need not pass itself (it may be dark or of the paint's colour): then the regions
    // of its passing neighbours are painted around it.
    const Unmarked<AutoMaskTest> pol{paintEngine.pixels.data(), Pack(paintEngine.paintColor),
                                     AutoMask(paintEngine.paintColor, paintEngine.paintThreshold)};
    FillAround(pol, paintEngine, x, y);
}

void FloodFillTools::LockAreaFill(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFill");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    const ChannelTables tables = SeedOrPaint(seed, paintEngine.paintColor, 0);
    MarkRegion<TableTest, false>(paintEngine, x, y, paintEngine.pixels, TableTest{&tables});
}

void FloodFillTools::LockAreaFillMaskOnly(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFillMaskOnly");
    if (!CanRun(paintEngine, x, y, kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    const ChannelTables tables = SeedOrPaint(seed, paintEngine.paintColor, 0);
    MarkRegion<TableTest, false>(paintEngine, x, y, paintEngine.maskPixels, TableTest{&tables});
}

void FloodFillTools::LockAreaFillWithThresholdMaskOnly(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFillWithThresholdMaskOnly");
    if (!CanRun(paintEngine, x, y, kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    const ChannelTables tables = WithinTolerance(seed, paintEngine.paintThreshold);
    MarkRegion<TableTest, false>(paintEngine, x, y, paintEngine.maskPixels, TableTest{&tables});
}

void FloodFillTools::LockMaskFillWithThreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockMaskFillWithTreshold");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    const ChannelTables tables = SeedOrPaint(seed, paintEngine.paintColor, paintEngine.paintThreshold);
    MarkRegion<TableTest, false>(paintEngine, x, y, paintEngine.pixels, TableTest{&tables});
}

FloodFillTools::Operation FloodFillTools::SelectFill(const Daubwork& paintEngine) {
    if (paintEngine.useSmartFloodFill) return &FloodFillAutoMaskWithThreshold;
    if (paintEngine.useThreshold)
        return paintEngine.useMaskLayerOnly ? &FloodFillMaskOnlyWithThreshold : &FloodFillWithTreshold;
    return paintEngine.useMaskLayerOnly ? &FloodFillMaskOnly : &FloodFill;
}

FloodFillTools::Operation FloodFillTools::SelectLockAreaBuilder(const Daubwork& paintEngine) {
    if (paintEngine.useThreshold)
        return paintEngine.useMaskLayerOnly ? &LockAreaFillWithThresholdMaskOnly : &LockMaskFillWithThreshold;
    return paintEngine.useMaskLayerOnly ? &LockAreaFillMaskOnly : &LockAreaFill;
}

}  // namespace daubwork::tools
