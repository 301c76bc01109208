// Collider geometry between the components and Box2D: a collider's outline in
// its object's space, the 2D affine map into its body's space, the checked
// conversion into Box2D shapes (bad outlines are reported, never handed on) and
// the exact overlap test that trigger contacts and overlap queries share.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>
#include <glm/mat4x4.hpp>

#include "engine/core/Math.h"

class b2Shape;

namespace engine::physics {

// x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // The larger of the two axis stretches: how much a circle's radius grows.
    float MaxScale() const;
    bool NearlyEquals(const Affine2& o, float tolerance) const;

    static Affine2 FromMatrix(const glm::mat4& m);
    // Where a world point lies relative to a body at `position`, turned by `degrees`.
    static Affine2 InversePose(Vec2 position, float degrees);
    // First `second`, then `first`.
    static Affine2 Compose(const Affine2& first, const Affine2& second);
};

// A collider's outline in its object's local space, world units.
struct ShapeSpec {
    enum class Kind { None, Polygon, Circle, Edges };
    Kind kind = Kind::None;
    std::vector<Vec2> points;  // a polygon's outline (any winding, convex or not) or an edge chain
    Vec2 center{0, 0};         // circles
    float radius = 0;

    bool operator==(const ShapeSpec&) const = default;
};

// Box2D shapes in body space, metres: one for a circle, box or small convex
// polygon, several for a concave polygon or an edge chain. Empty with `problem`
// set when the outline cannot be simulated (too small, degenerate, crossing itself).
std::vector<std::unique_ptr<b2Shape>> BuildShapes(const ShapeSpec& shape, const Affine2& toBody, std::string& problem);

// The exact world bounds of a shape child (Box2D's own add its skin).
b2AABB CoreBounds(const b2Shape& shape, int child, const b2Transform& xf);
// Whether the shape is a box whose edges run along the world axes, so its bounds are its shape.
bool IsAxisAlignedBox(const b2Shape& shape, const b2Transform& xf);

// Whether two shape children overlap, touching included. Polygons are taken
// without Box2D's skin, so a box covers exactly its size.
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB);

}  // namespace engine::physics
