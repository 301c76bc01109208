// The quad mapping: barycentric coordinates within each of the quad's two triangles.
#include "game/painting/CanvasSeams.h"

#include <algorithm>
#include <cmath>

namespace daubwork {
namespace {

using engine::Vec2;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Weights of `p` against triangle (a, b, c); none when the triangle is degenerate or `p` lies
// outside it by more than a rounding tolerance.
std::optional<std::array<float, 3>> Barycentric(Vec2 a, Vec2 b, Vec2 c, Vec2 p) {
    const float area = Cross(b - a, c - a);
    const float scale = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(c.x - a.x),
                                  std::fabs(c.y - a.y), 1e-30f});
    if (std::fabs(area) <= 1e-9f * scale * scale) return std::nullopt;
    const float wb = Cross(p - a, c - a) / area;
    const float wc = Cross(b - a, p - a) / area;
    const float wa = 1.0f - wb - wc;
    constexpr float kEdge = -1e-5f;
    if (wa < kEdge || wb < kEdge || wc < kEdge) return std::nullopt;
    return std::array<float, 3>{wa, wb, wc};
}

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

std::optional<Vec2> QuadPointToTextureCoord(const std::array<Vec2, 4>& corners, Vec2 point) {
    static constexpr Vec2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr int kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (const auto& tri : kTriangles) {
        const auto w = Barycentric(corners[tri[0]], corners[tri[1]], corners[tri[2]], point);
        if (!w) continue;
        const Vec2 uv = kUv[tri[0]] * (*w)[0] + kUv[tri[1]] * (*w)[1] + kUv[tri[2]] * (*w)[2];
        // Rounding at an edge must not give a coordinate just outside 0..1.
        return Vec2{Clamp01(uv.x), Clamp01(uv.y)};
    }
    return std::nullopt;
}

}  // namespace daubwork
