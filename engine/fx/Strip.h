// A polyline widened into a strip of triangles, shared by trails and lines.
#pragma once

#include <span>
#include <vector>

#include "engine/render/RenderContext.h"

namespace engine {

struct StripPoint {
    Vec2 position;    // world units
    float halfWidth;  // world units either side
    Color color;
    float u;          // texture coordinate along the strip
};

// Appends two vertices a point (left side v = 1, right side v = 0) and two
// triangles a segment. Corners are mitred, limited to twice the width, so a
// sharp turn does not spike. Fewer than two points append nothing.
void AppendStrip(std::span<const StripPoint> points, std::vector<Vertex>& vertices, std::vector<int>& indices);

}  // namespace engine
