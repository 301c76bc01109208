// The nine region operations, walked as scanline spans rather than pixel by pixel.
// Each member's test reads only the tested pixel, and a taken pixel is never taken again, so the
// region is the connected set of passing pixels whatever the walking order; the seed joins it
// only as the neighbour of a taken pixel, which is why the walk starts beside it.
#include "game/painting/tools/FloodFillTools.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

// SSE2 is always there on x86-64; other targets (or PW_REGION_SCALAR) take the plain path.
#if defined(__SSE2__) && !defined(PW_REGION_SCALAR)
#define PW_REGION_SIMD 1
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
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
    bool Empty() const { return y1 < y0; }
    void Add(int xa, int xb, int y) {
        if (Empty()) {
            x0 = xa, x1 = xb, y0 = y1 = y;
            return;
        }
        x0 = std::min(x0, xa), x1 = std::max(x1, xb);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};

// Writes one 4-byte value into n consecutive pixel groups. The whole cache lines of long runs
// bypass the cache, as a large copy does (they need not be read in first); the partial lines at
// either end are stored normally, since a partial streamed line costs a read at the memory.
void FillGroups(std::uint8_t* p, std::size_t n, std::uint32_t value) {
    std::size_t i = 0;
#ifdef PW_REGION_SIMD
    if (n >= 64) {
        std::uint8_t* const end = p + n * 4;
        std::uint8_t* q = p;
        while ((reinterpret_cast<std::uintptr_t>(q) & 63) != 0) {
            std::memcpy(q, &value, 4);
            q += 4;
        }
        const __m128i v = _mm_set1_epi32(int(value));
        for (; q + 64 <= end; q += 64) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(q), v);
            _mm_stream_si128(reinterpret_cast<__m128i*>(q + 16), v);
            _mm_stream_si128(reinterpret_cast<__m128i*>(q + 32), v);
            _mm_stream_si128(reinterpret_cast<__m128i*>(q + 48), v);
        }
        for (; q < end; q += 4) std::memcpy(q, &value, 4);
        return;
    }
    const __m128i v = _mm_set1_epi32(int(value));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i * 4), v);
#endif
    for (; i < n; ++i) std::memcpy(p + i * 4, &value, 4);
}

// --- visited bits -----------------------------------------------------------------------------
// A walk takes whole runs: every run it takes is a maximal run of passing pixels in its row. So
// a pixel is visited exactly when its run is, one bit answers for the run, and the row scans
// read the tested buffer only.

struct Visited {
    std::uint64_t* bits;
    std::size_t stride;  // words a row; the last one is never set, which ends every search
    bool Test(int x, std::size_t row) const { return (bits[row + std::size_t(x) / 64] >> (x % 64)) & 1; }
    // The first pixel at or after x whose bit is clear.
    int NextClear(int x, std::size_t row) const {
        std::size_t wi = std::size_t(x) / 64;
        std::uint64_t word = ~bits[row + wi] & (~0ull << (x % 64));
        while (word == 0) word = ~bits[row + ++wi];
        return int(wi * 64 + std::size_t(std::countr_zero(word)));
    }
    // The first pixel at or after x whose bit is set, or limit + 1 when none is up to limit.
    int NextSet(int x, int limit, std::size_t row) const {
        std::size_t wi = std::size_t(x) / 64;
        const std::size_t last = std::size_t(limit) / 64;
        std::uint64_t word = bits[row + wi] & (~0ull << (x % 64));
        while (word == 0) {
            if (++wi > last) return limit + 1;
            word = bits[row + wi];
        }
        return std::min(limit + 1, int(wi * 64 + std::size_t(std::countr_zero(word))));
    }
    template <bool kSet>
    void Range(int x1, int x2, std::size_t row) const {
        std::size_t a = std::size_t(x1), b = std::size_t(x2) + 1;  // [a, b)
        while (a < b) {
            const std::size_t wi = a / 64, lo = a % 64, hi = std::min<std::size_t>(64, lo + (b - a));
            const std::uint64_t m = (hi == 64 ? ~0ull : (1ull << hi) - 1) & (~0ull << lo);
            if constexpr (kSet) bits[row + wi] |= m;
            else bits[row + wi] &= ~m;
            a += hi - lo;
        }
    }
};

// --- marks ------------------------------------------------------------------------------------

void ShapeVisited(RegionScratch& s, int w, int h) {
    if (s.visitedWidth == w && s.visitedHeight == h) return;
    s.visited.assign((std::size_t(w) / 64 + 1) * std::size_t(h), 0);
    s.visitedWidth = w, s.visitedHeight = h;
}

Visited VisitedOf(RegionScratch& s) { return {s.visited.data(), std::size_t(s.visitedWidth) / 64 + 1}; }

// Makes lockMaskPixels a canvas-sized buffer whose only non-zero bytes are the marks of
// s.runs. A buffer these operations did not leave is cleared in full.
std::uint8_t* KnownMarks(Daubwork& e) {
    RegionScratch& s = e.regionScratch;
    std::vector<std::uint8_t>& marks = e.lockMaskPixels.UncountedBytes();
    const std::size_t size = CanvasBytes(e);
    const bool known = s.marksKnown && s.marksGeneration == e.lockMaskPixels.generation() && marks.size() == size &&
                       s.marksWidth == e.texWidth && s.marksHeight == e.texHeight;
    if (!known) {
        if (marks.size() == size) std::memset(marks.data(), 0, size);
        else marks.assign(size, 0);
        s.runs.clear();
        s.marksKnown = true;
        s.marksGeneration = e.lockMaskPixels.generation();
        s.marksWidth = e.texWidth, s.marksHeight = e.texHeight;
    }
    ShapeVisited(s, e.texWidth, e.texHeight);
    return marks.data();
}

// Runs of consecutive pixel groups, written as one where a run goes on where the last ended
// (a row's last run and the next row's first often do).
struct GroupWriter {
    std::uint8_t* base;
    std::uint32_t value;
    std::size_t start = 0, count = 0;
    void Add(std::size_t first, std::size_t n) {
        if (count > 0 && first == start + count) {
            count += n;
            return;
        }
        Flush();
        start = first, count = n;
    }
    void Flush() {
        if (count > 0) FillGroups(base + start * 4, count, value);
        count = 0;
    }
};

// After a walk that set visited bits: the previous marks outside the new region go, the region
// is marked (and painted, with a canvas) in address order, and the bits are cleared again.
void SettleMarks(Daubwork& e, std::uint8_t* marks, std::uint8_t* canvas, std::uint32_t paint, const Box& box) {
    RegionScratch& s = e.regionScratch;
    const Visited vis = VisitedOf(s);
    const std::size_t w = std::size_t(e.texWidth);
    for (const RegionScratch::Run& r : s.runs) {
        const std::size_t row = std::size_t(r.y) * vis.stride;
        int x = r.x1;
        while (x <= r.x2) {
            x = vis.NextClear(x, row);
            if (x > r.x2) break;
            const int end = vis.NextSet(x, r.x2, row);  // first marked again, or r.x2 + 1
            std::memset(marks + (std::size_t(r.y) * w + std::size_t(x)) * 4, 0, std::size_t(end - x) * 4);
            x = end;
        }
    }
    s.newRuns.clear();
    if (!box.Empty()) {
        for (int y = box.y0; y <= box.y1; ++y) {
            const std::size_t row = std::size_t(y) * vis.stride;
            for (int x = box.x0;;) {
                x = vis.NextSet(x, box.x1, row);
                if (x > box.x1) break;
                const int end = vis.NextClear(x, row);  // one past the run
                s.newRuns.push_back({y, x, end - 1});
                x = end;
            }
            std::memset(vis.bits + row + std::size_t(box.x0) / 64, 0,
                        (std::size_t(box.x1) / 64 - std::size_t(box.x0) / 64 + 1) * sizeof(std::uint64_t));
        }
        // One buffer at a time: two interleaved streams of stores slow each other down.
        const auto write = [&](std::uint8_t* base, std::uint32_t value) {
            GroupWriter out{base, value};
            for (const RegionScratch::Run& r : s.newRuns)
                out.Add(std::size_t(r.y) * w + std::size_t(r.x1), std::size_t(r.x2 - r.x1 + 1));
            out.Flush();
        };
        write(marks, 1);
        if (canvas) write(canvas, paint);
    }
    s.runs.swap(s.newRuns);
    s.newRuns.clear();
}

// --- pixel tests --------------------------------------------------------------------------------
// Each answers for one pixel, and where the target has SSE2 for four at once as 32-bit lanes of
// all ones (passes) or zeros, which the row scans pack sixteen pixels to a 16-bit mask.
#ifdef PW_REGION_SIMD

// How far ahead of a row scan its lines are asked for: runs cross pages, where the hardware
// stops guessing.
constexpr int kRowsAhead = 3;

__m128i LoadFour(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Lanes whose four bytes all lie in [lo, hi]: a saturating subtract each way and a compare.
__m128i InRange(__m128i v, __m128i lo, __m128i hi) {
    return _mm_cmpeq_epi32(_mm_or_si128(_mm_subs_epu8(v, hi), _mm_subs_epu8(lo, v)), _mm_setzero_si128());
}
#endif

struct ExactTest {
    std::uint32_t seed;
    bool One(const std::uint8_t* p) const { return Load(p) == seed; }
#ifdef PW_REGION_SIMD
    __m128i Lanes(const std::uint8_t* p) const { return _mm_cmpeq_epi32(LoadFour(p), _mm_set1_epi32(int(seed))); }
#endif
};

// Whole pixels: the seed's colour or the paint's.
struct SeedOrPaintTest {
    std::uint32_t seed, paint;
    bool One(const std::uint8_t* p) const {
        const std::uint32_t v = Load(p);
        return v == seed || v == paint;
    }
#ifdef PW_REGION_SIMD
    __m128i Lanes(const std::uint8_t* p) const {
        const __m128i v = LoadFour(p);
        return _mm_or_si128(_mm_cmpeq_epi32(v, _mm_set1_epi32(int(seed))), _mm_cmpeq_epi32(v, _mm_set1_epi32(int(paint))));
    }
#endif
};

// The per-channel bounds [colour - threshold, colour + threshold], clipped to bytes.
struct Bounds {
    std::uint8_t lo[4], hi[4];
    Bounds(Color32 c, int threshold) {
        const std::uint8_t v[4] = {c.r, c.g, c.b, c.a};
        for (int k = 0; k < 4; ++k) {
            lo[k] = std::uint8_t(std::max(0, int(v[k]) - threshold));
            hi[k] = std::uint8_t(std::min(255, int(v[k]) + threshold));
        }
    }
    bool Holds(const std::uint8_t* p) const {
        bool ok = true;
        for (int k = 0; k < 4; ++k) ok &= p[k] >= lo[k] && p[k] <= hi[k];
        return ok;
    }
#ifdef PW_REGION_SIMD
    __m128i Lo() const { return _mm_set1_epi32(int(Load(lo))); }
    __m128i Hi() const { return _mm_set1_epi32(int(Load(hi))); }
#endif
};

// Every channel within threshold of the seed's; with a paint, or every channel within
// threshold of the paint's.
struct NearTest {
    Bounds seed, paint;
    bool withPaint;
    bool One(const std::uint8_t* p) const { return seed.Holds(p) || (withPaint && paint.Holds(p)); }
#ifdef PW_REGION_SIMD
    __m128i Lanes(const std::uint8_t* p) const {
        const __m128i v = LoadFour(p);
        const __m128i ok = InRange(v, seed.Lo(), seed.Hi());
        return withPaint ? _mm_or_si128(ok, InRange(v, paint.Lo(), paint.Hi())) : ok;
    }
#endif
};

NearTest WithinTolerance(Color32 seed, int threshold) { return {{seed, threshold}, {seed, threshold}, false}; }

NearTest SeedOrPaintNear(Color32 seed, Color32 paint, int threshold) {
    return {{seed, threshold}, {paint, threshold}, true};
}

// The smart fill refuses a pixel whose R, G, B are all dark or all the paint's.
struct AutoMaskTest {
    Color32 paint;
    std::uint8_t threshold;
    bool One(const std::uint8_t* p) const {
        const bool dark = p[0] < threshold && p[1] < threshold && p[2] < threshold;
        const bool painted = p[0] == paint.r && p[1] == paint.g && p[2] == paint.b;
        return !dark && !painted;
    }
#ifdef PW_REGION_SIMD
    __m128i Lanes(const std::uint8_t* p) const {
        const __m128i v = LoadFour(p), rgb = _mm_set1_epi32(int(Pack({255, 255, 255, 0})));
        // A byte at or above the threshold is light; a pixel with no light R, G or B is dark.
        const __m128i light = _mm_cmpeq_epi8(_mm_subs_epu8(_mm_set1_epi8(char(threshold)), v), _mm_setzero_si128());
        const __m128i dark = _mm_cmpeq_epi32(_mm_and_si128(light, rgb), _mm_setzero_si128());
        const __m128i differs = _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi32(int(Pack(paint)))), rgb);
        const __m128i painted = _mm_cmpeq_epi32(differs, _mm_setzero_si128());
        return _mm_andnot_si128(_mm_or_si128(dark, painted), _mm_set1_epi32(-1));
    }
#endif
};

// --- row scans ----------------------------------------------------------------------------------

template <class Test>
struct Rows {
    const std::uint8_t* source;
    int w;
    Test test;

#ifdef PW_REGION_SIMD
    // Bit k for pixel k of the sixteen from p.
    unsigned Sixteen(const std::uint8_t* p) const {
        const __m128i a = _mm_packs_epi32(test.Lanes(p), test.Lanes(p + 16));
        const __m128i b = _mm_packs_epi32(test.Lanes(p + 32), test.Lanes(p + 48));
        return unsigned(_mm_movemask_epi8(_mm_packs_epi16(a, b)));
    }
    unsigned Four(const std::uint8_t* p) const { return unsigned(_mm_movemask_ps(_mm_castsi128_ps(test.Lanes(p)))); }
#endif

    bool Passes(const std::uint8_t* row, int x) const { return test.One(row + std::size_t(x) * 4); }

    // The first pixel at or after x that fails, or w.
    int RunEnd(const std::uint8_t* row, int x) const {
#ifdef PW_REGION_SIMD
        for (; x + 16 <= w; x += 16) {
            const unsigned m = Sixteen(row + std::size_t(x) * 4);
            if (m != 0xFFFF) return x + std::countr_one(m);
        }
        for (; x + 4 <= w; x += 4) {
            const unsigned m = Four(row + std::size_t(x) * 4);
            if (m != 0xF) return x + std::countr_one(m);
        }
#endif
        while (x < w && Passes(row, x)) ++x;
        return x;
    }
    // The first pixel of the passing run that ends at x (x passes).
    int RunStart(const std::uint8_t* row, int x) const {
#ifdef PW_REGION_SIMD
        for (; x >= 16; x -= 16) {
            const unsigned m = Sixteen(row + std::size_t(x - 16) * 4);
            if (m != 0xFFFF) return x - std::countl_one(std::uint16_t(m));
        }
        for (; x >= 4; x -= 4) {
            const unsigned m = Four(row + std::size_t(x - 4) * 4);
            if (m != 0xF) return x - std::countl_one(std::uint8_t(m << 4));
        }
#endif
        while (x > 0 && Passes(row, x - 1)) --x;
        return x;
    }
    // The first passing pixel in [x, limit], or a value beyond limit.
    int NextPass(const std::uint8_t* row, int x, int limit) const {
#ifdef PW_REGION_SIMD
        for (; x + 16 <= w && x <= limit; x += 16) {
            const unsigned m = Sixteen(row + std::size_t(x) * 4);
            if (m != 0) return x + std::countr_zero(m);
        }
        for (; x + 4 <= w && x <= limit; x += 4) {
            const unsigned m = Four(row + std::size_t(x) * 4);
            if (m != 0) return x + std::countr_zero(m);
        }
#endif
        while (x <= limit && !Passes(row, x)) ++x;
        return x;
    }
};

// What a walk does with a run it takes: paint it, mark it, or both.
struct Writes {
    std::uint8_t* canvas = nullptr;
    std::uint32_t paint = 0;
    void Take(std::size_t first, int count) const {
        if (canvas) FillGroups(canvas + first * 4, std::size_t(count), paint);
    }
};

// Span fill of the connected passing pixels around (x, y). Each taken run is the whole passing
// run of its row; it sends a span to the row beyond and, where it overhangs its parent, to the
// row it came from. With kVisited the taken runs are remembered in the visited bits (the test
// reads a buffer the walk does not change); without, the paint makes taken pixels fail.
template <bool kVisited, class Test>
void Walk(const Rows<Test>& rows, const Writes& out, int h, int x, int y, RegionScratch& s, Box& box) {
    const int w = rows.w;
    const Visited vis = kVisited ? VisitedOf(s) : Visited{nullptr, 0};
    std::vector<Span>& spans = s.spans;
    const auto rowOf = [&](int yy) { return rows.source + std::size_t(yy) * std::size_t(w) * 4; };
    const auto visited = [&](int xx, int yy) {
        if constexpr (kVisited) return vis.Test(xx, std::size_t(yy) * vis.stride);
        else return false;
    };
    const auto take = [&](int x1, int x2, int yy, [[maybe_unused]] int dir) {
#ifdef PW_REGION_SIMD
        // The span this run sends on is walked soon after: ask for its lines now, so that the
        // next row does not start with a wait for memory.
        const int ny = yy + kRowsAhead * dir;
        if (ny >= 0 && ny < h) {
            const std::uint8_t* p = rows.source + (std::size_t(ny) * std::size_t(w) + std::size_t(x1)) * 4;
            const std::uint8_t* end = p + std::size_t(x2 - x1 + 1) * 4;
            for (; p < end; p += 64) _mm_prefetch(reinterpret_cast<const char*>(p), _MM_HINT_T0);
        }
#endif
        // With visited bits the writes wait for the walk's end, to go out in address order.
        if constexpr (kVisited) vis.Range<true>(x1, x2, std::size_t(yy) * vis.stride);
        out.Take(std::size_t(yy) * std::size_t(w) + std::size_t(x1), x2 - x1 + 1);
        box.Add(x1, x2, yy);
    };

    if (!rows.Passes(rowOf(y), x) || visited(x, y)) return;
    spans.clear();
    {
        const int left = rows.RunStart(rowOf(y), x), right = rows.RunEnd(rowOf(y), x) - 1;
        take(left, right, y, 1);
        spans.push_back({left, right, y + 1, 1});
        spans.push_back({left, right, y - 1, -1});
    }
    while (!spans.empty()) {
        const Span sp = spans.back();
        spans.pop_back();
        if (sp.y < 0 || sp.y >= h) continue;
        const std::uint8_t* row = rowOf(sp.y);
        int cx = sp.x1;
        // Only a run through the span's first pixel can reach left of the span.
        if (rows.Passes(row, cx) && !visited(cx, sp.y)) {
            const int left = rows.RunStart(row, cx), right = rows.RunEnd(row, cx) - 1;
            take(left, right, sp.y, sp.dy);
            spans.push_back({left, right, sp.y + sp.dy, sp.dy});
            if (left < sp.x1) spans.push_back({left, sp.x1 - 1, sp.y - sp.dy, -sp.dy});
            if (right > sp.x2) spans.push_back({sp.x2 + 1, right, sp.y - sp.dy, -sp.dy});
            cx = right + 2;
        }
        while (cx <= sp.x2) {
            cx = rows.NextPass(row, cx, sp.x2);
            if (cx > sp.x2) break;
            if constexpr (kVisited) {
                if (vis.Test(cx, std::size_t(sp.y) * vis.stride)) {
                    // Past the taken run; the pixel after it fails.
                    cx = vis.NextClear(cx, std::size_t(sp.y) * vis.stride) + 1;
                    continue;
                }
            }
            const int right = rows.RunEnd(row, cx) - 1;
            take(cx, right, sp.y, sp.dy);
            spans.push_back({cx, right, sp.y + sp.dy, sp.dy});
            if (right > sp.x2) spans.push_back({sp.x2 + 1, right, sp.y - sp.dy, -sp.dy});
            cx = right + 2;
        }
    }
}

// The seed itself is taken only as some taken pixel's neighbour, so a lone passing seed stays
// untouched; starting from each neighbour gives exactly that.
template <bool kVisited, class Test>
Box FillAround(const Rows<Test>& rows, const Writes& out, Daubwork& e, int x, int y) {
    const int w = e.texWidth, h = e.texHeight;
    RegionScratch& s = e.regionScratch;
    Box box;
    if (y - 1 >= 0) Walk<kVisited>(rows, out, h, x, y - 1, s, box);
    if (x + 1 < w) Walk<kVisited>(rows, out, h, x + 1, y, s, box);
    if (x - 1 >= 0) Walk<kVisited>(rows, out, h, x - 1, y, s, box);
    if (y + 1 < h) Walk<kVisited>(rows, out, h, x, y + 1, s, box);
    return box;
}

// Streamed stores are ordered before anything after the operation.
void Fence() {
#ifdef PW_REGION_SIMD
    _mm_sfence();
#endif
}

// The rows a fill painted go to the next texture upload.
void MarkPainted(Daubwork& e, const Box& box) {
    if (!box.Empty()) e.MarkRowsDirty(box.y0, box.y1);
}

// Fills without marks: the paint ends them.
template <class Test>
void PaintRegion(Daubwork& e, int x, int y, const Test& test) {
    const Rows<Test> rows{e.pixels.data(), e.texWidth, test};
    const Writes out{e.pixels.data(), Pack(e.paintColor)};
    const Box box = FillAround<false>(rows, out, e, x, y);
    Fence();
    MarkPainted(e, box);
}

// Shared tail of the members with visited marks.
template <bool kPaint, class Test>
void MarkRegion(Daubwork& e, int x, int y, const std::vector<std::uint8_t>& source, const Test& test) {
    std::uint8_t* marks = KnownMarks(e);
    const Rows<Test> rows{source.data(), e.texWidth, test};
    // A fill that tests the canvas paints each run as it leaves it, while its lines are at hand;
    // the walk's visited bits, not the colours, keep it from taking a pixel twice.
    const bool paintNow = kPaint && source.data() == e.pixels.data();
    const Writes now{paintNow ? e.pixels.data() : nullptr, Pack(e.paintColor)};
    const Box box = FillAround<true>(rows, now, e, x, y);
    SettleMarks(e, marks, kPaint && !paintNow ? e.pixels.data() : nullptr, Pack(e.paintColor), box);
    Fence();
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
    PaintRegion(paintEngine, x, y, ExactTest{Pack(seed)});
}

void FloodFillTools::FloodFillWithTreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFillWithThreshold");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    if (paintEngine.paintColor == seed) return;
    // Marked pixels are never tested again, so the test only ever sees unpainted colours.
    MarkRegion<true>(paintEngine, x, y, paintEngine.pixels,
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
    MarkRegion<true>(paintEngine, x, y, paintEngine.maskPixels, ExactTest{Pack(seed)});
}

void FloodFillTools::FloodFillMaskOnlyWithThreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("FloodFillMaskOnlyWithThreshold");
    if (!CanRun(paintEngine, x, y, kCanvas | kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (seed.a != 0 && !paintEngine.canDrawOnBlack) return;
    if (paintEngine.paintColor == seed) return;
    MarkRegion<true>(paintEngine, x, y, paintEngine.maskPixels,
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
    PaintRegion(paintEngine, x, y, AutoMaskTest{paintEngine.paintColor, paintEngine.paintThreshold});
}

void FloodFillTools::LockAreaFill(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFill");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<false>(paintEngine, x, y, paintEngine.pixels,
                      SeedOrPaintTest{Pack(seed), Pack(paintEngine.paintColor)});
}

void FloodFillTools::LockAreaFillMaskOnly(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFillMaskOnly");
    if (!CanRun(paintEngine, x, y, kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<false>(paintEngine, x, y, paintEngine.maskPixels,
                      SeedOrPaintTest{Pack(seed), Pack(paintEngine.paintColor)});
}

void FloodFillTools::LockAreaFillWithThresholdMaskOnly(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockAreaFillWithThresholdMaskOnly");
    if (!CanRun(paintEngine, x, y, kMask)) return;
    const Color32 seed = ColorAt(paintEngine.maskPixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<false>(paintEngine, x, y, paintEngine.maskPixels,
                      WithinTolerance(seed, paintEngine.paintThreshold));
}

void FloodFillTools::LockMaskFillWithThreshold(int x, int y, Daubwork& paintEngine) {
    engine::Log::Info("LockMaskFillWithTreshold");
    if (!CanRun(paintEngine, x, y, kCanvas)) return;
    const Color32 seed = ColorAt(paintEngine.pixels, paintEngine, x, y);
    if (OpaqueBlack(seed) && !paintEngine.canDrawOnBlack) return;
    MarkRegion<false>(paintEngine, x, y, paintEngine.pixels,
                      SeedOrPaintNear(seed, paintEngine.paintColor, paintEngine.paintThreshold));
}

void FloodFillTools::PrepareMarks(Daubwork& paintEngine) {
    if (paintEngine.texWidth <= 0 || paintEngine.texHeight <= 0) return;
    std::uint8_t* marks = KnownMarks(paintEngine);
    RegionScratch& s = paintEngine.regionScratch;
    const std::size_t w = std::size_t(paintEngine.texWidth);
    for (const RegionScratch::Run& r : s.runs)
        std::memset(marks + (std::size_t(r.y) * w + std::size_t(r.x1)) * 4, 0, std::size_t(r.x2 - r.x1 + 1) * 4);
    s.runs.clear();
    // Room for the runs and spans of a region with a few runs a row, written once so that its
    // pages are there before the first walk.
    const std::size_t room = std::size_t(paintEngine.texHeight) * 4;
    const auto makeRoom = [room](auto& list) {
        if (list.capacity() >= room) return;
        list.resize(room);
        list.clear();
    };
    makeRoom(s.spans);
    makeRoom(s.runs);
    makeRoom(s.newRuns);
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
