// Line points to one strip of triangles, through the object's frame unless in world space.
#include "engine/fx/LineRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Keeps an editable list of points and turns it into triangles on each draw. The setters and the
// getter check their arguments and log a bad one once per component; Draw then maps the points to
// world space if needed, gives each its width and colour, and has AppendStrip build the mesh in
// buffers reused between frames.
enum Problem : std::uint32_t {
    kBadIndex = 1u << 0,
    kBadCount = 1u << 1,
};
}  // namespace

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        WarnOnce(kBadCount, "positionCount must be 0 or more, not " + std::to_string(count));
        count = 0;
    }
    // Growing or shrinking keeps the points that remain; only the added ones start at the origin.
    positions.resize(static_cast<size_t>(count), Vec3(0, 0, 0));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0 || index >= positionCount()) {
        WarnOnce(kBadIndex, "SetPosition: no point " + std::to_string(index) + " (it has " +
                                std::to_string(positionCount()) + "); skipped");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index >= 0 && index < positionCount()) return positions[static_cast<size_t>(index)];
    WarnOnce(kBadIndex, "GetPosition: no point " + std::to_string(index) + " (it has " + std::to_string(positionCount()) + ")");
    return {0, 0, 0};
}

void LineRenderer::Draw(RenderContext& context) {
    // At least two points are needed for a line, and this also keeps the divisor below at 1 or
    // more.
    if (!isActiveAndEnabled() || positions.size() < 2) return;
    const glm::mat4& toWorld = transform().LocalToWorld();
    const float last = static_cast<float>(positions.size() - 1);
    strip_.clear();
    for (size_t i = 0; i < positions.size(); ++i) {
        // The fraction goes by point index, not by distance, so unevenly spaced points still share
        // the width and colour change equally.
        const float f = static_cast<float>(i) / last;
        const Vec2 p = useWorldSpace ? Vec2(positions[i]) : Vec2(toWorld * glm::vec4(positions[i], 1.0f));
        // Stores half the width: with 5 points and widths 4 to 8, point 1 has f = 0.25 and gets
        // 2.5. The object's scale moves the points but does not change the width.
        strip_.push_back({p, 0.5f * (startWidth + (endWidth - startWidth) * f), Color::Lerp(startColor, endColor, f), f});
    }
    vertices_.clear();
    indices_.clear();
    AppendStrip(strip_, vertices_, indices_);
    context.DrawTriangles(ResolveTexture(context), vertices_, indices_);
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    using L = LineRenderer;
    t.Name("LineRenderer")
        .Base<EffectRenderer>()
        .Field("positions", &L::positions)
        .Field("startWidth", &L::startWidth)
        .Field("endWidth", &L::endWidth)
        .Field("startColor", &L::startColor)
        .Field("endColor", &L::endColor)
        .Field("useWorldSpace", &L::useWorldSpace)
        .Op("SetPositionCount", &L::SetPositionCount);
}

}  // namespace engine
