// A ribbon behind a moving object: a point is recorded each time the object has
// moved `minVertexDistance` from the last one, and each point fades out over
// `time` seconds. The ribbon always reaches the object's current position.
#pragma once

#include <vector>

#include "engine/fx/EffectRenderer.h"
#include "engine/fx/Strip.h"

namespace engine {

class FxSystem;

class TrailRenderer final : public EffectRenderer {
public:
    // Reflected.
    float time = 1;                 // seconds a point stays
    float startWidth = 20;          // at the object
    float endWidth = 0;             // at the oldest point
    Color startColor{};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 4;    // world units
    bool emitting = true;           // off: no new points; the ribbon lets go of the object

    // Forgets every point: the ribbon starts again from where the object is.
    void Clear();
    // Recorded points, oldest first (the object's own position is not one).
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec2 GetPosition(int index) const;  // (0, 0), logged once, when out of range

    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<TrailRenderer>& t);

private:
    friend class FxSystem;
    struct Point {
        Vec2 position;
        double bornAt;  // on clock_
    };
    void Step(float dt);
    float Lifetime() const;

    std::vector<Point> points_;
    double clock_ = 0;  // seconds this trail has been stepped
    Vec2 lastSeen_{0, 0};  // the object's position at the last step
    bool hasLastSeen_ = false;
    std::vector<StripPoint> strip_;  // drawing scratch, kept between frames
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
