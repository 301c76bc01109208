// Vector discs and rectangles written byte by byte into the canvas, and their line routines.
#include "game/painting/tools/VectorBrushesTools.h"

#include "game/painting/tools/BitmapBrushesTools.h"
#include "game/painting/tools/BrushPixels.h"

namespace daubwork::tools {
namespace {

using namespace brush;

// Disc of radius r: offsets dx, dy in -r .. r-1 with dx^2 + dy^2 < r^2, clipped to the canvas.
// source(px, py, t) gives the 4 source bytes of a canvas pixel and sets the blend factor.
template <class SourceFn>
void PaintDisc(Daubwork& e, int x, int y, int r, const Guards& g, bool additive, SourceFn&& source) {
    // With a radius of zero or less no offset could satisfy the disc test, so neither pixels nor
    // dirty rows change.
    if (r <= 0) return;
    // Squared in 64 bits because a large radius overflows int: 50000 squared is 2.5 billion.
    const long long r2 = static_cast<long long>(r) * r;
    // Clipping the offsets up front keeps every index inside the canvas without a test per pixel.
    // With x = 2 and r = 5, dx runs from -2 to 4, so the first column painted is 0.
    const int dyFrom = std::max(-r, -y), dyTo = std::min(r - 1, e.texHeight - 1 - y);
    const int dxFrom = std::max(-r, -x), dxTo = std::min(r - 1, e.texWidth - 1 - x);
    if (dyFrom > dyTo || dxFrom > dxTo) return;
    std::uint8_t* canvas = e.pixels.data();
    for (int dy = dyFrom; dy <= dyTo; ++dy) {
        const int cy = y + dy;
        for (int dx = dxFrom; dx <= dxTo; ++dx) {
            if (static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy >= r2) continue;
            const int cx = x + dx;
            const std::size_t i = Index(e, cx, cy);
            // The guards are asked about each pixel as it stands on the canvas at that moment,
            // before anything is written to it.
            if (!g.Pass(canvas, i)) continue;
            float t = 0;
            const std::uint8_t* src = source(cx, cy, t);
            Write(canvas + i, src, additive, t);
        }
    }
    // Marks the whole clipped band once after the loops, including rows where the guards refused
    // every pixel.
    e.MarkRowsDirty(y + dyFrom, y + dyTo);
}

// Rectangle w x h with its bottom-left corner at (px - w / 2, py - h / 2); clipping only.
template <class SourceFn>
void PaintRectangle(Daubwork& e, int px, int py, SourceFn&& source) {
    // This path does not go through Guards::Prepare, so it must check the canvas size and buffer
    // length itself before writing.
    const int w = e.customBrushWidth, h = e.customBrushHeight;
    if (w <= 0 || h <= 0 || e.texWidth <= 0 || e.texHeight <= 0 || e.pixels.size() < e.CanvasBytes()) return;
    // Integer halving decides where the extra pixel goes: for px = 10 a width of 5 covers 8 to 12,
    // a width of 4 covers 8 to 11.
    const long long left = static_cast<long long>(px) - w / 2, bottom = static_cast<long long>(py) - h / 2;
    const int x0 = int(std::max(0LL, left)), x1 = int(std::min<long long>(e.texWidth - 1, left + w - 1));
    const int y0 = int(std::max(0LL, bottom)), y1 = int(std::min<long long>(e.texHeight - 1, bottom + h - 1));
    if (x0 > x1 || y0 > y1) return;
    std::uint8_t* canvas = e.pixels.data();
    // The four bytes replace the canvas pixel outright; there is no blending and no lock or mask
    // test here.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) std::memcpy(canvas + Index(e, x, y), source(x, y), 4);
    e.MarkRowsDirty(y0, y1);
}

}  // namespace

void VectorBrushesTools::DrawCircle(int x, int y, Daubwork& paintEngine) {
    Daubwork& e = paintEngine;
    Guards g;
    if (!Guards::Prepare(e, true, true, false, "DrawCircle", g)) return;
    if (CentreBlocks(e, x, y)) return;
    const Source paint = Bytes(e.paintColor);
    // One blend factor serves the whole disc: alpha 128 with strength 0.5 gives about 0.25.
    const float t = e.paintColor.a / 255.0f * e.brushAlphaStrength;
    PaintDisc(e, x, y, e.brushSize, g, e.useAdditiveColors, [&](int, int, float& tt) {
        tt = t;
        return paint.b;
    });
}

void VectorBrushesTools::DrawPatternCircle(int x, int y, Daubwork& paintEngine) {
    Daubwork& e = paintEngine;
    PatternLookup pattern;
    if (!PatternLookup::Make(e.patternBrushBytes, e.customPatternWidth, e.customPatternWidth, pattern)) return;
    Guards g;
    if (!Guards::Prepare(e, false, true, false, "DrawPatternCircle", g)) return;
    if (CentreBlocks(e, x, y)) return;
    const float strength = e.brushAlphaStrength;
    // The pattern is looked up by canvas position, not by offset from the disc centre, so
    // overlapping discs continue the same pattern instead of restarting it. The blend factor
    // follows the alpha of each pattern pixel.
    PaintDisc(e, x, y, e.brushSize, g, e.useAdditiveColors, [&](int px, int py, float& t) {
        const std::uint8_t* src = pattern.At(px, py);
        t = src[3] / 255.0f * strength;
        return src;
    });
}

void VectorBrushesTools::DrawRectangle(int px, int py, Daubwork& paintEngine) {
    const Source paint = Bytes(paintEngine.paintColor);
    PaintRectangle(paintEngine, px, py, [&](int, int) { return paint.b; });
}

void VectorBrushesTools::DrawPatternRectangle(int px, int py, Daubwork& paintEngine) {
    engine::Log::Info("DrawPatternRectangle");
    PatternLookup pattern;
    if (!PatternLookup::Make(paintEngine.patternBrushBytes, paintEngine.customPatternWidth,
                             paintEngine.customPatternWidth, pattern))
        return;
    PaintRectangle(paintEngine, px, py, [&](int x, int y) { return pattern.At(x, y); });
}

void VectorBrushesTools::DrawLine(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine) {
    // Spacing is half the radius, so discs of radius 20 are asked for 10 apart and overlap into a
    // solid stroke.
    Walk(start, end, paintEngine.brushSize / 2, [&](int x, int y) { DrawCircle(x, y, paintEngine); });
}

void VectorBrushesTools::DrawLineWithVectorBrush(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine) {
    // The shorter side sets the spacing, so that strokes in either direction stay closed: a 40 x
    // 10 brush uses 5.
    const int spacing = std::min(paintEngine.customBrushWidth / 2, paintEngine.customBrushHeight / 2);
    Walk(start, end, spacing, [&](int x, int y) { DrawRectangle(x, y, paintEngine); });
}

void VectorBrushesTools::DrawLineWithPattern(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine) {
    Walk(start, end, paintEngine.brushSize / 2, [&](int x, int y) { DrawPatternCircle(x, y, paintEngine); });
}

}  // namespace daubwork::tools
