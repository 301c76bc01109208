// Strip building: each point's offset is the bisector of its two segments.
#include "engine/fx/Strip.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kMinLength = 1e-5f;
constexpr float kMiterLimit = 2;  // in half-widths

Vec2 Perpendicular(Vec2 d) { return {-d.y, d.x}; }

// Unit direction from a to b, or `fallback` when they coincide.
Vec2 Direction(Vec2 a, Vec2 b, Vec2 fallback) {
    const Vec2 d = b - a;
    const float len = glm::length(d);
    return len > kMinLength ? d / len : fallback;
}
}  // namespace

void AppendStrip(std::span<const StripPoint> points, std::vector<Vertex>& vertices, std::vector<int>& indices) {
    const size_t n = points.size();
    if (n < 2) return;
    const int base = static_cast<int>(vertices.size());
    // A direction to fall back on while points coincide: the first real segment's.
    Vec2 previous{1, 0};
    for (size_t i = 1; i < n; ++i)
        if (glm::length(points[i].position - points[0].position) > kMinLength) {
            previous = Direction(points[0].position, points[i].position, previous);
            break;
        }
    for (size_t i = 0; i < n; ++i) {
        const StripPoint& p = points[i];
        const Vec2 in = i > 0 ? Direction(points[i - 1].position, p.position, previous) : previous;
        const Vec2 out = i + 1 < n ? Direction(p.position, points[i + 1].position, in) : in;
        previous = out;
        Vec2 normal = Perpendicular(in + out);
        const float len = glm::length(normal);
        normal = len > kMinLength ? normal / len : Perpendicular(in);
        // Stretch the offset so both edges stay parallel to their segments.
        const float cosHalf = glm::dot(normal, Perpendicular(in));
        const float miter = std::min(1.0f / std::max(cosHalf, 1.0f / kMiterLimit), kMiterLimit);
        const Vec2 offset = normal * (p.halfWidth * miter);
        vertices.push_back({p.position + offset, {p.u, 1}, p.color});
        vertices.push_back({p.position - offset, {p.u, 0}, p.color});
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = base + static_cast<int>(2 * i);
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

}  // namespace engine
