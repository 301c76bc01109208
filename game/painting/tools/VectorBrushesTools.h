// Vector brushes of the painting engine: discs and rectangles in the paint colour or filled
// with the pattern, and the line routines that repeat them along a segment.
#pragma once

#include "engine/core/Math.h"
#include "game/painting/Daubwork.h"

namespace daubwork::tools {

struct VectorBrushesTools {
    // Disc of radius brushSize around (x, y) in paintColor.
    static void DrawCircle(int x, int y, Daubwork& paintEngine);
    // Disc of radius brushSize filled with the pattern.
    static void DrawPatternCircle(int x, int y, Daubwork& paintEngine);
    // customBrushWidth x customBrushHeight centred on (px, py), in paintColor.
    static void DrawRectangle(int px, int py, Daubwork& paintEngine);
    static void DrawPatternRectangle(int px, int py, Daubwork& paintEngine);

    // Shapes every few points of the segment; positions truncated to pixels.
    static void DrawLine(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine);
    static void DrawLineWithVectorBrush(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine);
    static void DrawLineWithPattern(engine::Vec2 start, engine::Vec2 end, Daubwork& paintEngine);
};

}  // namespace daubwork::tools
