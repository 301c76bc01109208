// The region operations as the engine's rules write them: two FIFO queues of x and y, the
// neighbours below, right, left, above, and each member's tests taken literally. Kept slow and
// plain on purpose; it does not log. Seeds off the canvas and buffers that do not cover it are
// skipped as the shipped code skips them, so both can be run on the same cases.
#include "tests/game/FloodFillReference.h"

#include <cstddef>
#include <queue>

namespace daubwork::reference {
namespace {

// Fills regions of a canvas from a seed pixel, giving a plain answer for each region operation
// that another implementation can be compared with. Each public function first has Runs check the
// seed and buffers, then reads the seed's colour and may refuse it. What remains goes to Walk,
// which spreads through the four neighbours using the function's own accept test and take action.
// The fills write paintColor into the canvas, while the lock variants write marks into
// lockMaskPixels alone. A walk ends because taking a pixel makes accept reject it from then on,
// through a mark or the new colour.
std::size_t CanvasBytes(const Daubwork& e) { return std::size_t(e.texWidth) * std::size_t(e.texHeight) * 4; }

// The seed must lie on the canvas, and each buffer the operation touches must hold at least width
// * height * 4 bytes; a longer buffer passes. The indexing further down has no bounds checks of
// its own and relies on this.
bool Runs(const Daubwork& e, int x, int y, bool readsCanvas, bool readsMask) {
    if (x < 0 || y < 0 || x >= e.texWidth || y >= e.texHeight) return false;
    if (readsCanvas && e.pixels.size() < CanvasBytes(e)) return false;
    if (readsMask && e.maskPixels.size() < CanvasBytes(e)) return false;
    return true;
}

// Rows are stored one after another, four bytes per pixel. On a canvas 16 wide, pixel (3, 2)
// starts at byte (2 * 16 + 3) * 4 = 140.
Color32 ColorAt(const std::vector<std::uint8_t>& buffer, const Daubwork& e, int x, int y) {
    const std::size_t i = (std::size_t(y) * std::size_t(e.texWidth) + std::size_t(x)) * 4;
    return {buffer[i], buffer[i + 1], buffer[i + 2], buffer[i + 3]};
}

// Any alpha above zero counts, so {0, 0, 0, 1} is black here, while fully transparent black is not
// and may be filled.
bool OpaqueBlack(Color32 c) { return c.a != 0 && c.r == 0 && c.g == 0 && c.b == 0; }

bool Exact(const std::vector<std::uint8_t>& b, std::size_t i, Color32 seed) {
    return b[i] == seed.r && b[i + 1] == seed.g && b[i + 2] == seed.b && b[i + 3] == seed.a;
}

// All four channels, alpha included, must pass the engine's own CompareThreshold, so the meaning
// of the tolerance stays with the engine.
bool WithinTolerance(const Daubwork& e, const std::vector<std::uint8_t>& b, std::size_t i, Color32 seed) {
    return e.CompareThreshold(b[i], seed.r) && e.CompareThreshold(b[i + 1], seed.g) &&
           e.CompareThreshold(b[i + 2], seed.b) && e.CompareThreshold(b[i + 3], seed.a);
}

// Whole pixels: all four channels the seed's, or all four the paint's.
bool SeedOrPaint(const std::vector<std::uint8_t>& b, std::size_t i, Color32 seed, Color32 paint) {
    return Exact(b, i, seed) || Exact(b, i, paint);
}

// The two colours are not mixed across channels: a pixel whose red is near the seed and whose
// green is near the paint alone fails both halves.
bool SeedOrPaintWithinTolerance(const Daubwork& e, const std::vector<std::uint8_t>& b, std::size_t i, Color32 seed,
                                Color32 paint) {
    return WithinTolerance(e, b, i, seed) || WithinTolerance(e, b, i, paint);
}

void Paint(Daubwork& e, std::size_t i) {
    e.pixels[i] = e.paintColor.r;
    e.pixels[i + 1] = e.paintColor.g;
    e.pixels[i + 2] = e.paintColor.b;
    e.pixels[i + 3] = e.paintColor.a;
}

// The shared skeleton: accept(i) and take(i) get the byte index of a neighbour.
template <class Accept, class Take>
void Walk(Daubwork& e, int x, int y, Accept accept, Take take) {
    // The size is read once; accept and take may change pixels and marks but must leave the canvas
    // dimensions alone.
    const int w = e.texWidth, h = e.texHeight;
    std::queue<int> qx, qy;
    // The seed is queued without passing through accept or take. It is taken later, when an
    // accepted neighbour looks back at it and the test still holds.
    qx.push(x);
    qy.push(y);
    while (!qx.empty()) {
        const int cx = qx.front(), cy = qy.front();
        qx.pop();
        qy.pop();
        auto examine = [&](int nx, int ny) {
            const std::size_t i = (std::size_t(ny) * std::size_t(w) + std::size_t(nx)) * 4;
            // take runs before the next neighbour is examined, so a pixel reachable from two sides
            // is queued once. If it ran when the pixel left the queue, duplicates would pile up.
            if (accept(i)) {
                qx.push(nx);
                qy.push(ny);
                take(i);
            }
        };
        // Below means y - 1 here. The edge checks come before examine because it turns the
        // coordinates straight into an unsigned index.
        if (cy - 1 >= 0) examine(cx, cy - 1);
        if (cx + 1 < w) examine(cx + 1, cy);
        if (cx - 1 >= 0) examine(cx - 1, cy);
        if (cy + 1 < h) examine(cx, cy + 1);
    }
}

// Replaces the whole buffer, so marks from an earlier operation never block this one. Callers do
// this after their refusals, which leaves the old marks in place when nothing runs.
void NewMarks(Daubwork& e) { e.lockMaskPixels = std::vector<std::uint8_t>(CanvasBytes(e), 0); }

}  // namespace

void FloodFill(int x, int y, Daubwork& e) {
    if (!Runs(e, x, y, true, false)) return;
    const Color32 seed = ColorAt(e.pixels, e, x, y);
    if (OpaqueBlack(seed) && !e.canDrawOnBlack) return;
    // This walk keeps no marks: painting a pixel is what stops it matching the seed. With equal
    // colours it would go on matching and the queue would never empty.
    if (e.paintColor == seed) return;
    Walk(
        e, x, y, [&](std::size_t i) { return Exact(e.pixels, i, seed); }, [&](std::size_t i) { Paint(e, i); });
}

void FloodFillWithTreshold(int x, int y, Daubwork& e) {
    if (!Runs(e, x, y, true, false)) return;
    const Color32 seed = ColorAt(e.pixels, e, x, y);
    if (OpaqueBlack(seed) && !e.canDrawOnBlack) return;
    if (e.paintColor == seed) return;
    // Marks are needed because the paint may lie within tolerance of the seed; a painted pixel
    // would then be accepted again and again.
    NewMarks(e);
    Walk(
        e, x, y,
        [&](std::size_t i) { return e.lockMaskPixels[i] == 0 && WithinTolerance(e, e.pixels, i, seed); },
        [&](std::size_t i) {
            // One byte of the pixel's four carries the mark, the same byte that accept reads.
            e.lockMaskPixels[i] = 1;
            Paint(e, i);
        });
}

void FloodFillMaskOnly(int x, int y, Daubwork& e) {
    // Both buffers are required: the mask decides where the fill goes, and Paint writes to the
    // canvas.
    if (!Runs(e, x, y, true, true)) return;
    const Color32 seed = ColorAt(e.maskPixels, e, x, y);
    // Only a fully opaque mask pixel refuses the seed. An alpha of 128 starts a fill here but is
    // refused by FloodFillMaskOnlyWithThreshold, which asks for zero.
    if (seed.a == 255 && !e.canDrawOnBlack) return;
    NewMarks(e);
    Walk(
        e, x, y, [&](std::size_t i) { return e.lockMaskPixels[i] == 0 && Exact(e.maskPixels, i, seed); },
        [&](std::size_t i) {
            e.lockMaskPixels[i] = 1;
            Paint(e, i);
        });
}

void FloodFillMaskOnlyWithThreshold(int x, int y, Daubwork& e) {
    if (!Runs(e, x, y, true, true)) return;
    const Color32 seed = ColorAt(e.maskPixels, e, x, y);
    if (seed.a != 0 && !e.canDrawOnBlack) return;
    if (e.paintColor == seed) return;
    NewMarks(e);
    Walk(
        e, x, y,
        [&](std::size_t i) { return e.lockMaskPixels[i] == 0 && WithinTolerance(e, e.maskPixels, i, seed); },
        [&](std::size_t i) {
            e.lockMaskPixels[i] = 1;
            Paint(e, i);
        });
}

void FloodFillAutoMaskWithThreshold(int x, int y, Daubwork& e) {
    if (!Runs(e, x, y, true, false)) return;
    const Color32 seed = ColorAt(e.pixels, e, x, y);
    if (OpaqueBlack(seed) && !e.canDrawOnBlack) return;
    // In Pattern mode a seed that already has the paint colour still starts the walk, so
    // differently coloured neighbours can be reached.
    if (e.brushMode != BrushProperties::Pattern && e.paintColor == seed) return;
    const int t = e.paintThreshold;
    const Color32 paint = e.paintColor;
    Walk(
        e, x, y,
        [&](std::size_t i) {
            const std::uint8_t r = e.pixels[i], g = e.pixels[i + 1], b = e.pixels[i + 2];
            // A pixel is a wall when all three colour channels are below the threshold. With a
            // threshold of 128, (100, 90, 20) stops the fill and (100, 90, 200) does not.
            const bool dark = r < t && g < t && b < t;
            // Stands in for marks: Paint makes this true for the pixel, so it is not accepted
            // twice. The seed's colour plays no part, and the fill crosses any mix of colours up
            // to a wall.
            const bool painted = r == paint.r && g == paint.g && b == paint.b;
            return !dark && !painted;
        },
        [&](std::size_t i) { Paint(e, i); });
}

void LockAreaFill(int x, int y, Daubwork& e) {
    if (!Runs(e, x, y, true, false)) return;
    const Color32 seed = ColorAt(e.pixels, e, x, y);
    if (OpaqueBlack(seed) && !e.canDrawOnBlack) return;
    NewMarks(e);
    // Nothing is painted, so the marks alone end the walk. Accepting the paint colour as well lets
    // the area continue across parts already coloured with it.
    Walk(
        e, x, y,
        [&](std::size_t i) { return e.lockMaskPixels[i] == 0 && SeedOrPaint(e.pixels, i, seed, e.paintColor); },
        [&](std::size_t i) { e.lockMaskPixels[i] = 1; });
}

void LockAreaFillMaskOnly(int x, int y, Daubwork& e) {
    // The canvas is neither read nor written here, so its size is not checked.
    if (!Runs(e, x, y, false, true)) return;
    const Color32 seed = ColorAt(e.maskPixels, e, x, y);
    if (OpaqueBlack(seed) && !e.canDrawOnBlack) return;
    NewMarks(e);
    Walk(
        e, x, y,
        [&](std::size_t i) { return e.lockMaskPixels[i] == 0 && SeedOrPaint(e.maskPixels, i, seed, e.paintColor); },
        [&](std::size_t i) { e.lockMaskPixels[i] = 1; });
}

void LockAreaFillWithThresholdMaskOnly(int x, int y, Daubwork& e) {
    if (!Runs(e, x, y, false, true)) return;
    const Color32 seed = ColorAt(e.maskPixels, e, x, y);
    if (OpaqueBlack(seed) && !e.canDrawOnBlack) return;
    NewMarks(e);
    Walk(
        e, x, y,
        [&](std::size_t i) { return e.lockMaskPixels[i] == 0 && WithinTolerance(e, e.maskPixels, i, seed); },
        [&](std::size_t i) { e.lockMaskPixels[i] = 1; });
}

void LockMaskFillWithThreshold(int x, int y, Daubwork& e) {
    if (!Runs(e, x, y, true, false)) return;
    const Color32 seed = ColorAt(e.pixels, e, x, y);
    if (OpaqueBlack(seed) && !e.canDrawOnBlack) return;
    NewMarks(e);
    Walk(
        e, x, y,
        [&](std::size_t i) {
            return e.lockMaskPixels[i] == 0 && SeedOrPaintWithinTolerance(e, e.pixels, i, seed, e.paintColor);
        },
        [&](std::size_t i) { e.lockMaskPixels[i] = 1; });
}

}  // namespace daubwork::reference
