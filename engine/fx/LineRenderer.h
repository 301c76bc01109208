// A line through a list of points (a rope, a hose, a pointer's path), its width
// and colour running from the first point to the last.
#pragma once

#include <vector>

#include "engine/fx/EffectRenderer.h"
#include "engine/fx/Strip.h"

namespace engine {

class LineRenderer final : public EffectRenderer {
public:
    // Reflected.
    std::vector<Vec3> positions;
    float startWidth = 4;
    float endWidth = 4;
    Color startColor{};
    Color endColor{};
    bool useWorldSpace = true;  // false: the points are in the object's frame and move with it

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin; a negative count is logged once and taken as 0.
    void SetPositionCount(int count);
    // An index out of range is logged (once per line) and the call does nothing.
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;  // the origin, logged once, when out of range
    void SetPositions(std::vector<Vec3> points) { positions = std::move(points); }

    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<LineRenderer>& t);

private:
    std::vector<StripPoint> strip_;  // drawing scratch, kept between frames
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
