// The nine region operations, walked as scanline spans rather than pixel by pixel.
// Each member's test reads only the tested pixel (and its mark), and a taken pixel never passes
// again, so the region is the connected set of passing pixels whatever the walking order; the
// seed joins it only as the neighbour of a taken pixel, which is why the walk starts beside it.
#include "game/painting/tools/FloodFillTools.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// The rows a fill painted go to the next texture upload.
void MarkPainted(Daubwork& e, const Box& box) {
    if (box.x1 >= box.x0) e.MarkRowsDirty(box.y0, box.y1);
}

void RememberMarks(Daubwork& e, const Box& box) {
    RegionScratch& s = e.regionScratch;
    s.boxX0 = box.x0, s.boxY0 = box.y0, s.boxX1 = box.x1, s.boxY1 = box.y1;
}

// Pixel tests. Each answers for one pixel and, where the target has SSE2, for four neighbouring
// pixels at once (bit k for pixel k), which the hot row loops use.
#if defined(__SSE2__)
#define PW_REGION_FOUR 1

__m128i LoadFour(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bit per pixel whose four bytes are all set.
int AllBytes(__m128i bytes) {
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(bytes, _mm_set1_epi32(-1))));
}

// 0xFF in each byte within threshold of the target byte.
__m128i NearBytes(__m128i v, __m128i target, __m128i threshold) {
    const __m128i d = _mm_or_si128(_mm_subs_epu8(v, target), _mm_subs_epu8(target, v));
    return _mm_cmpeq_epi8(_mm_max_epu8(d, threshold), threshold);
}
#endif

struct ExactTest {
    std::uint32_t seed;
    bool operator()(const std::uint8_t* p) const { return Load(p) == seed; }
#ifdef PW_REGION_FOUR
    int FourAt(const std::uint8_t* p) const {
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(LoadFour(p), _mm_set1_epi32(int(seed)))));
    }
#endif
};

bool Near(int v, int target, int threshold) { return std::abs(v - target) <= threshold; }

// Every channel within threshold of the seed's, or (withPaint) of the paint's.
struct NearTest {
    Color32 seed, paint;
    std::uint8_t threshold;
    bool withPaint;
    bool operator()(const std::uint8_t* p) const {
        const std::uint8_t s[4] = {seed.r, seed.g, seed.b, seed.a};
        const std::uint8_t q[4] = {paint.r, paint.g, paint.b, paint.a};
        bool ok = true;
        for (int c = 0; c < 4; ++c) ok &= Near(p[c], s[c], threshold) || (withPaint && Near(p[c], q[c], threshold));
        return ok;
    }
#ifdef PW_REGION_FOUR
    int FourAt(const std::uint8_t* p) const {
        const __m128i v = LoadFour(p), limit = _mm_set1_epi8(char(threshold));
        __m128i ok = NearBytes(v, _mm_set1_epi32(int(Pack(seed))), limit);
        if (withPaint) ok = _mm_or_si128(ok, NearBytes(v, _mm_set1_epi32(int(Pack(paint))), limit));
        return AllBytes(ok);
    }
#endif
};

NearTest WithinTolerance(Color32 seed, int threshold) { return {seed, {}, std::uint8_t(threshold), false}; }

NearTest SeedOrPaint(Color32 seed, Color32 paint, int threshold) {
    return {seed, paint, std::uint8_t(threshold), true};
}

// The smart fill refuses a pixel whose R, G, B are all dark or all the paint's.
struct AutoMaskTest {
    Color32 paint;
    std::uint8_t threshold;
    bool operator()(const std::uint8_t* p) const {
        const bool dark = p[0] < threshold && p[1] < threshold && p[2] < threshold;
        const bool painted = p[0] == paint.r && p[1] == paint.g && p[2] == paint.b;
        return !dark && !painted;
    }
#ifdef PW_REGION_FOUR
    int FourAt(const std::uint8_t* p) const {
        const __m128i v = LoadFour(p), rgb = _mm_set1_epi32(int(Pack({255, 255, 255, 0})));
        // A byte at or above the threshold is light; a pixel with no light R, G or B is dark.
        const __m128i light = _mm_cmpeq_epi8(_mm_subs_epu8(_mm_set1_epi8(char(threshold)), v), _mm_setzero_si128());
        const __m128i dark = _mm_cmpeq_epi32(_mm_and_si128(light, rgb), _mm_setzero_si128());
        const __m128i differs = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi32(int(Pack(paint)))), rgb);
        const __m128i painted = _mm_cmpeq_epi32(differs, _mm_setzero_si128());
        return _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(dark, painted))) ^ 0xF;
    }
#endif
};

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
#ifdef PW_REGION_FOUR
    int AcceptFour(std::size_t p) const {
        const __m128i first = _mm_and_si128(LoadFour(marks + p * 4), _mm_set1_epi32(0xFF));
        const int unmarked = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(first, _mm_setzero_si128())));
        return unmarked & test.FourAt(source + p * 4);
    }
    // The marks' other bytes are zero already: the buffer was cleared before the walk.
    void TakeFour(std::size_t p) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(marks + p * 4), _mm_set1_epi32(1));
        if constexpr (kPaint) _mm_storeu_si128(reinterpret_cast<__m128i*>(canvas + p * 4), _mm_set1_epi32(int(paint)));
    }
#endif
};

// No marks: the paint itself makes a taken pixel fail the test.
template <class Test>
struct Unmarked {
    std::uint8_t* canvas;
    std::uint32_t paint;
    Test test;
    bool Accept(std::size_t p) const { return test(canvas + p * 4); }
    void Take(std::size_t p) const { std::memcpy(canvas + p * 4, &paint, 4); }
#ifdef PW_REGION_FOUR
    int AcceptFour(std::size_t p) const { return test.FourAt(canvas + p * 4); }
    void TakeFour(std::size_t p) const {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(canvas + p * 4), _mm_set1_epi32(int(paint)));
    }
#endif
};

// Span fill of the connected passing pixels around (x, y): each span pushes the row it came
// from only where it overhangs its parent, so most pixels are tested about twice. A pixel's
// test does not depend on its neighbours, so four can be tested before any is taken.
template <class Policy>
void SpanFill(const Policy pol, int w, int h, int x, int y, std::vector<Span>& spans, Box& box) {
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
            bool blocked = false;
#ifdef PW_REGION_FOUR
            while (x1 + 4 <= w) {
                const int ok = pol.AcceptFour(row + std::size_t(x1));
                if (ok == 0xF) {
                    pol.TakeFour(row + std::size_t(x1));
                    x1 += 4;
                    continue;
                }
                const int run = std::countr_one(unsigned(ok));
                for (int k = 0; k < run; ++k) pol.Take(row + std::size_t(x1 + k));
                x1 += run;
                blocked = true;
                break;
            }
#endif
            while (!blocked && x1 < w && pol.Accept(row + std::size_t(x1))) {
                pol.Take(row + std::size_t(x1));
                ++x1;
            }
            if (x1 > left) {
                box.Add(left, x1 - 1, s.y);
                spans.push_back({left, x1 - 1, s.y + s.dy, s.dy});
                if (x1 - 1 > x2) spans.push_back({x2 + 1, x1 - 1, s.y - s.dy, -s.dy});
            }
            ++x1;
#ifdef PW_REGION_FOUR
            while (x1 + 4 <= x2 && pol.AcceptFour(row + std::size_t(x1)) == 0) x1 += 4;
#endif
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
    const Box box = FillAround(pol, e, x, y);
    RememberMarks(e, box);
    if constexpr (kPaint) MarkPainted(e, box);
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
    MarkPainted(paintEngine, FillAround(pol, paintEngine, x, y));
}

void FloodFillTools::FloodFillWithTreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFillWithThreshold");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    if (paintEngine.paintColor == seed) return;
    // Marked pixels are never tested again, so the test only ever sees unpainted colours.
    MarkRegion<NearTest, true>(paintEngine, x, y, paintEngine.pixels,
                               WithinTolerance(seed, paintEngine.paintThreshold));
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
    MarkRegion<NearTest, true>(paintEngine, x, y, paintEngine.maskPixels,
                               WithinTolerance(seed, paintEngine.paintThreshold));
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
                                     AutoMaskTest{paintEngine.paintColor, paintEngine.paintThreshold}};
    MarkPainted(paintEngine, FillAround(pol, paintEngine, x, y));
}

void FloodFillTools::LockAreaFill(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFill");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<NearTest, false>(paintEngine, x, y, paintEngine.pixels,
                                SeedOrPaint(seed, paintEngine.paintColor, 0));
}

void FloodFillTools::LockAreaFillMaskOnly(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFillMaskOnly");
    if (!CanRun(paintEngine, x, y, kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<NearTest, false>(paintEngine, x, y, paintEngine.maskPixels,
                                SeedOrPaint(seed, paintEngine.paintColor, 0));
}

void FloodFillTools::LockAreaFillWithThresholdMaskOnly(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFillWithThresholdMaskOnly");
    if (!CanRun(paintEngine, x, y, kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<NearTest, false>(paintEngine, x, y, paintEngine.maskPixels,
                                WithinTolerance(seed, paintEngine.paintThreshold));
}

void FloodFillTools::LockMaskFillWithThreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockMaskFillWithTreshold");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<NearTest, false>(paintEngine, x, y, paintEngine.pixels,
                                SeedOrPaint(seed, paintEngine.paintColor, paintEngine.paintThreshold));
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
