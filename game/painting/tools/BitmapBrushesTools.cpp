// The bitmap brush and the line-mode shapes, written byte by byte into the canvas.
#include "game/painting/tools/BitmapBrushesTools.h"

#include "game/painting/tools/BrushPixels.h"

namespace daubwork::tools {
namespace {
using namespace brush;
}  // namespace

// Paints brush images, pattern discs and thick lines straight into the engine's canvas bytes. The
// shapes check their buffers first, keep to the canvas, and report the rows they covered through
// MarkRowsDirty so the next texture upload includes them. The two brush line routines only choose
// points along a segment and leave the painting to DrawCustomBrush2, so its guards and brushMode
// apply to them too. DrawLineBrush writes its own pixels and consults no guards.
void BitmapBrushesTools::DrawCustomBrush2(int px, int py, Daubwork& paintEngine) {
    Daubwork& e = paintEngine;
    const int w = e.customBrushWidth, h = e.customBrushHeight;
    if (w <= 0 || h <= 0) return;
    if (e.customBrushBytes.size() < std::size_t(w) * std::size_t(h) * 4) {
        engine::Log::Warning("DBW: bitmap brush skipped, its bytes do not cover " + std::to_string(w) + " x " +
                             std::to_string(h));
        return;
    }
    Guards g;
    if (!Guards::Prepare(e, true, true, true, "DrawCustomBrush2", g)) return;
    PatternLookup pattern;
    if (e.brushMode == BrushProperties::Pattern &&
        !PatternLookup::Make(e.patternBrushBytes, e.customPatternWidth, e.customPatternHeight, pattern))
        return;

    // 64-bit sums keep far-off positions from overflowing. Halving rounds down, so at px = 10 a
    // width of 5 covers 8 to 12 and a width of 4 covers 8 to 11.
    const long long left = static_cast<long long>(px) - w / 2, bottom = static_cast<long long>(py) - h / 2;
    // Clipping in brush coordinates keeps the inner loop free of canvas bounds tests. With px =
    // 98, width 5 and a 100-pixel canvas, left is 96 and brush columns 0 to 3 remain.
    const int bx0 = int(std::max(0LL, -left)), bx1 = int(std::min<long long>(w - 1, e.texWidth - 1 - left));
    const int by0 = int(std::max(0LL, -bottom)), by1 = int(std::min<long long>(h - 1, e.texHeight - 1 - bottom));
    if (bx0 > bx1 || by0 > by1) return;

    const Source paint = Bytes(e.paintColor), clear = Bytes(e.clearColor);
    const bool additive = e.useAdditiveColors;
    const float colourT = e.paintColor.a / 255.0f * e.brushAlphaStrength;
    std::uint8_t* canvas = e.pixels.data();
    const std::uint8_t* brushBytes = e.customBrushBytes.data();
    for (int by = by0; by <= by1; ++by) {
        const int cy = int(bottom + by);
        for (int bx = bx0; bx <= bx1; ++bx) {
            const std::uint8_t* b = brushBytes + (std::size_t(by) * std::size_t(w) + std::size_t(bx)) * 4;
            // Brush alpha 0 cuts the shape in every mode, even when other pixels are replaced
            // outright.
            if (b[3] == 0) continue;
            const int cx = int(left + bx);
            const std::size_t i = Index(e, cx, cy);
            if (!g.Pass(canvas, i)) continue;
            const std::uint8_t* src = nullptr;
            switch (e.brushMode) {
                case BrushProperties::Clear: src = clear.b; break;
                case BrushProperties::Default: src = paint.b; break;
                case BrushProperties::Simple: src = b; break;
                // Looked up by canvas position, not brush position, so overlapping dabs continue
                // one unbroken pattern.
                case BrushProperties::Pattern: src = pattern.At(cx, cy); break;
            }
            if (!src) continue;
            // Matters only for additive writes: a channel of 100 under a source of 200 with brush
            // alpha 128 becomes 150.
            const float t = e.useCustomBrushAlpha ? b[3] / 255.0f : colourT;
            Write(canvas + i, src, additive, t);
        }
    }
    e.MarkRowsDirty(int(bottom + by0), int(bottom + by1));
}

void BitmapBrushesTools::DrawPatternCircle(int x, int y, const std::vector<std::uint8_t>& patternSource, int size,
                                           Daubwork& paintEngine) {
    Daubwork& e = paintEngine;
    if (size <= 0) return;
    PatternLookup pattern;
    if (!PatternLookup::Make(patternSource, e.customPatternWidth, e.customPatternWidth, pattern)) return;
    Guards g;
    // Only the lock guard is requested, so neither the mask nor black canvas pixels hold the disc
    // back.
    if (!Guards::Prepare(e, false, true, false, "DrawPatternCircle", g)) return;
    const long long r2 = static_cast<long long>(size) * size;
    const int dyFrom = std::max(-size, -y), dyTo = std::min(size - 1, e.texHeight - 1 - y);
    const int dxFrom = std::max(-size, -x), dxTo = std::min(size - 1, e.texWidth - 1 - x);
    if (dyFrom > dyTo || dxFrom > dxTo) return;
    std::uint8_t* canvas = e.pixels.data();
    for (int dy = dyFrom; dy <= dyTo; ++dy) {
        for (int dx = dxFrom; dx <= dxTo; ++dx) {
            // The strict comparison drops the outermost offsets: size 1 paints a single pixel, and
            // size 3 reaches 2 pixels each way along the axes.
            if (static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy >= r2) continue;
            const int cx = x + dx, cy = y + dy;
            const std::size_t i = Index(e, cx, cy);
            if (!g.Pass(canvas, i)) continue;
            const std::uint8_t* src = pattern.At(cx, cy);
            Write(canvas + i, src, e.useAdditiveColors, src[3] / 255.0f * e.brushAlphaStrength);
        }
    }
    e.MarkRowsDirty(y + dyFrom, y + dyTo);
}

void BitmapBrushesTools::DrawLineWithBrush(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine) {
    // The counter must exceed the spacing, so brushSize 24 paints at the 7th, 14th and later
    // multiples of 7 points. The start is not painted, and a segment under 7 points paints
    // nothing; sizes below 4 paint at every point.
    Walk(start, end, paintEngine.brushSize / 4, [&](int x, int y) { DrawCustomBrush2(x, y, paintEngine); });
}

void BitmapBrushesTools::DrawStampLineWithBrush(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine) {
    if (!paintEngine.customBrush) {
        engine::Log::Warning("DBW: stamp line skipped, no brush texture is set");
        return;
    }
    const int width = paintEngine.customBrush->width;
    const int ex = ToPixel(end.x), ey = ToPixel(end.y);
    const float near = 0.9f * float(width);
    // The stop test runs before a point is counted. With width 10 and a line from x = 0 to 40,
    // stamps land at 10 and 21, and the walk ends before the one due at 32. A start already that
    // near the end gets no stamp.
    Walk(
        start, end, width, [&](int x, int y) { DrawCustomBrush2(x, y, paintEngine); },
        [&](int x, int y) { return std::hypot(float(ex - x), float(ey - y)) < near; });
}

void BitmapBrushesTools::DrawLineBrush(engine::Vec2 start, engine::Vec2 end, int size, bool isPattern,
                                       const std::vector<std::uint8_t>& patternSource, Daubwork& paintEngine) {
    Daubwork& e = paintEngine;
    if (size <= 0 || e.texWidth <= 0 || e.texHeight <= 0 || e.pixels.size() < e.CanvasBytes()) return;
    PatternLookup pattern;
    if (isPattern && !PatternLookup::Make(patternSource, e.customPatternWidth, e.customPatternWidth, pattern)) return;
    // Thickness is laid across the main direction: columns for a mostly horizontal line, rows
    // otherwise, including an exact diagonal.
    const bool wide = std::abs(ToPixel(end.x) - ToPixel(start.x)) > std::abs(ToPixel(end.y) - ToPixel(start.y));
    const Source paint = Bytes(e.paintColor);
    std::uint8_t* canvas = e.pixels.data();
    // Starts as an empty range, so a line wholly off the canvas marks no rows.
    int yMin = e.texHeight, yMax = -1;
    auto put = [&](int x, int y) {
        // Must come before Index, where a negative coordinate would turn into a huge unsigned
        // offset.
        if (!OnCanvas(e, x, y)) return;
        // Copies all four bytes, so useAdditiveColors and brushAlphaStrength have no effect here.
        std::memcpy(canvas + Index(e, x, y), isPattern ? pattern.At(x, y) : paint.b, 4);
        yMin = std::min(yMin, y), yMax = std::max(yMax, y);
    };
    Walk(start, end, 0, [&](int x, int y) {
        // Size 5 gives offsets -2 to 2, and size 4 gives -2 to 1.
        const int from = -size / 2;
        for (int k = 0; k < size; ++k) {
            if (wide) put(x, y + from + k);
            else put(x + from + k, y);
        }
    });
    if (yMax >= yMin) e.MarkRowsDirty(yMin, yMax);
}

}  // namespace daubwork::tools
