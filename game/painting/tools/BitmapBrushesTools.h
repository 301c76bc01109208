// Bitmap brushes of the painting engine: the brush image as a stencil or colour source, its
// line and stamp-line routines, and the pattern disc and thick line of the line mode.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "game/painting/Daubwork.h"

namespace daubwork::tools {

struct BitmapBrushesTools {
    // The brush image centred on (px, py); the source colour follows brushMode.
    static void DrawCustomBrush2(int px, int py, Daubwork& paintEngine);
    // Disc of radius `size` filled from the given pattern bytes.
    static void DrawPatternCircle(int x, int y, const std::vector<std::uint8_t>& patternSource, int size,
                                  Daubwork& paintEngine);
    // Brush images every brushSize / 4 points of the segment.
    static void DrawLineWithBrush(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine);
    // Stamps spaced by the brush texture's width, stopping 0.9 widths short of the end.
    static void DrawStampLineWithBrush(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine);
    // A solid line `size` pixels thick, in paintColor or from patternSource.
    static void DrawLineBrush(engine::Vec2 start, engine::Vec2 end, int size, bool isPattern,
                              const std::vector<std::uint8_t>& patternSource, Daubwork& paintEngine);
};

}  // namespace daubwork::tools
