// Outline checks and conversions. Box2D asserts on (or silently replaces)
// degenerate polygons, so every outline is cleaned and measured here first.
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/Units.h"

namespace engine::physics {

namespace {

// Box2D welds polygon points closer than half a linear slop; we keep them further apart.
constexpr float kWeld = 0.6f * b2_linearSlop;
constexpr float kMinArea = 1e-6f;    // square metres (0.01 square pixels)
constexpr float kMinRadius = 1e-3f;  // metres
constexpr float kMinEdge = b2_linearSlop;

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a, zero when all three are in line. For (0,0), (1,0), (0,1) it is 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise outline and zero for an empty one; the modulo
// joins the last point to the first.
float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& u = p[i];
        const b2Vec2& v = p[(i + 1) % p.size()];
        area += u.x * v.y - v.x * u.y;
    }
    return area * 0.5f;
}

// Drops points that sit on (or almost on) the previous one, the last against the first too.
std::vector<b2Vec2> WithoutRepeats(const std::vector<b2Vec2>& in) {
    // Each point is measured against the last one kept, not its neighbour in the input. With
    // Box2D's default slop of 5 mm the limit is 3 mm, so points at 0, 2 and 4 mm leave 0 and 4.
    std::vector<b2Vec2> out;
    for (const b2Vec2& p : in)
        if (out.empty() || b2Distance(out.back(), p) > kWeld) out.push_back(p);
    while (out.size() > 1 && b2Distance(out.front(), out.back()) <= kWeld) out.pop_back();
    return out;
}

// Counter-clockwise hull without collinear points (monotone chain).
std::vector<b2Vec2> Hull(std::vector<b2Vec2> p) {
    std::sort(p.begin(), p.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<b2Vec2> h(2 * p.size());
    size_t k = 0;
    // Left to right for the lower chain. A point is popped when the new one makes no left turn
    // past it, and a turn of zero pops too, which removes collinear points.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    // Right to left for the upper chain; t keeps the pops from eating into the finished lower
    // chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry is dropped.
    h.resize(k - 1);
    return WithoutRepeats(h);
}

// One convex piece of at most b2_maxPolygonVertices points, or null when it is too thin.
std::unique_ptr<b2Shape> ConvexPiece(const std::vector<b2Vec2>& points) {
    const std::vector<b2Vec2> hull = Hull(points);
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || SignedArea(hull) < kMinArea) return nullptr;
    auto shape = std::make_unique<b2PolygonShape>();
    shape->Set(hull.data(), static_cast<int32>(hull.size()));
    return shape;
}

// Needs counter-clockwise order, where no corner may turn right. The small negative limit lets
// straight runs pass despite rounding.
bool IsConvex(const std::vector<b2Vec2>& ccw) {
    const size_t n = ccw.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-9f) return false;
    return true;
}

// Needs a counter-clockwise triangle. A point on the border counts as inside, so a corner whose
// triangle is touched by another point is not clipped as an ear.
bool InsideTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; false when it crosses itself.
bool Triangulate(std::vector<b2Vec2> p, std::vector<std::vector<b2Vec2>>& triangles) {
    // Each round removes one point, either as the tip of an ear or as part of a straight run,
    // until a triangle is left.
    while (p.size() > 3) {
        const size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const b2Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            const float turn = Cross(a, b, c);
            if (std::fabs(turn) < 1e-9f) {  // a straight run: the point adds nothing
                p.erase(p.begin() + static_cast<long>(i));
                clipped = true;
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j)
                if (j != i && j != (i + n - 1) % n && j != (i + 1) % n && InsideTriangle(p[j], a, b, c)) empty = false;
            if (!empty) continue;
            triangles.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
        }
        // A full pass with nothing removed would repeat forever, so the outline is given up.
        if (!clipped) return false;
    }
    if (p.size() == 3) triangles.push_back(p);
    return true;
}

void AddPolygon(const ShapeSpec& shape, const Affine2& toBody, std::vector<std::unique_ptr<b2Shape>>& out,
                std::string& problem) {
    std::vector<b2Vec2> pts;
    // Points go to body space in metres first, so that the size limits apply to the outline as it
    // will be simulated, scaling included.
    for (Vec2 p : shape.points) pts.push_back(ToMeters(toBody.Apply(p)));
    pts = WithoutRepeats(pts);
    if (pts.size() < 3) {
        problem = "needs at least three distinct points";
        return;
    }
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());  // mirrored objects flip the winding
    if (std::fabs(SignedArea(pts)) < kMinArea) {
        problem = "encloses no area";
        return;
    }
    if (IsConvex(pts)) {
        // A fan of pieces sharing the first point when there are more points than Box2D takes.
        for (size_t start = 1; start + 1 < pts.size(); start += b2_maxPolygonVertices - 2) {
            // Each piece takes pts[0] and a run of further points, and the next run starts at the
            // last point of this one so that no gap opens. With Box2D's default limit of 8, twelve
            // points give 0 with 1 to 7, then 0 with 7 to 11.
            std::vector<b2Vec2> piece{pts[0]};
            for (size_t i = start; i < pts.size() && piece.size() < b2_maxPolygonVertices; ++i) piece.push_back(pts[i]);
            if (auto s = ConvexPiece(piece)) out.push_back(std::move(s));
        }
    } else {
        std::vector<std::vector<b2Vec2>> triangles;
        if (!Triangulate(pts, triangles)) {
            problem = "outline crosses itself";
            return;
        }
        for (const auto& t : triangles)
            if (auto s = ConvexPiece(t)) out.push_back(std::move(s));  // slivers are dropped
    }
    if (out.empty()) problem = "is too small to simulate";
}

}  // namespace

// These are the lengths of the mapped x and y axes, so rotation does not affect them; scaling by 2
// and 3 gives 3.
float Affine2::MaxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

// The tolerance covers only the offset; the linear part, which carries no length unit, has its own
// fixed limit.
bool Affine2::NearlyEquals(const Affine2& o, float tolerance) const {
    const float linear = 1e-5f;
    return std::fabs(a - o.a) <= linear && std::fabs(b - o.b) <= linear && std::fabs(c - o.c) <= linear &&
           std::fabs(d - o.d) <= linear && std::fabs(tx - o.tx) <= tolerance && std::fabs(ty - o.ty) <= tolerance;
}

// glm indexes by column first: columns 0 and 1 hold the axes, column 3 the offset. Depth is
// dropped.
Affine2 Affine2::FromMatrix(const glm::mat4& m) { return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}; }

Affine2 Affine2::InversePose(Vec2 position, float degrees) {
    const float r = glm::radians(degrees);
    const float cs = std::cos(r), sn = std::sin(r);
    // The rotation is transposed, which inverts it, and the offset is the position turned the same
    // way and negated. For a body at (100, 0) turned by 90 degrees, the world point (100, 50)
    // becomes (50, 0).
    return {cs, -sn, sn, cs, -(cs * position.x + sn * position.y), sn * position.x - cs * position.y};
}

Affine2 Affine2::Compose(const Affine2& f, const Affine2& s) {
    return {f.a * s.a + f.c * s.b, f.b * s.a + f.d * s.b,          f.a * s.c + f.c * s.d,
            f.b * s.c + f.d * s.d, f.a * s.tx + f.c * s.ty + f.tx, f.b * s.tx + f.d * s.ty + f.ty};
}

std::vector<std::unique_ptr<b2Shape>> BuildShapes(const ShapeSpec& shape, const Affine2& toBody, std::string& problem) {
    std::vector<std::unique_ptr<b2Shape>> out;
    problem.clear();
    // The absolute value is tested because a mirrored object has a negative determinant and can
    // still be simulated.
    if (std::fabs(toBody.Determinant()) < 1e-12f) {
        problem = "is scaled to nothing";
        return out;
    }
    switch (shape.kind) {
        case ShapeSpec::Kind::None: problem = "has no shape"; break;
        case ShapeSpec::Kind::Polygon: AddPolygon(shape, toBody, out, problem); break;
        case ShapeSpec::Kind::Circle: {
            // Uneven scaling still gives a circle, sized by the larger stretch: radius 20 under
            // scales 1.5 and 1 becomes 30 pixels, or 0.3 m.
            const float radius = ToMeters(shape.radius * toBody.MaxScale());
            if (!(radius >= kMinRadius)) {
                problem = "radius is too small to simulate";
                break;
            }
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_p = ToMeters(toBody.Apply(shape.center));
            circle->m_radius = radius;
            out.push_back(std::move(circle));
            break;
        }
        case ShapeSpec::Kind::Edges: {
            for (size_t i = 0; i + 1 < shape.points.size(); ++i) {
                const b2Vec2 p = ToMeters(toBody.Apply(shape.points[i]));
                const b2Vec2 q = ToMeters(toBody.Apply(shape.points[i + 1]));
                if (b2Distance(p, q) < kMinEdge) continue;
                auto edge = std::make_unique<b2EdgeShape>();
                edge->SetTwoSided(p, q);
                out.push_back(std::move(edge));
            }
            if (out.empty()) problem = "needs two points apart";
            break;
        }
    }
    return out;
}

b2AABB CoreBounds(const b2Shape& shape, int child, const b2Transform& xf) {
    b2AABB box;
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& polygon = static_cast<const b2PolygonShape&>(shape);
        // Only the vertices are taken, without the polygon radius that ComputeAABB would add.
        box.lowerBound = box.upperBound = b2Mul(xf, polygon.m_vertices[0]);
        for (int32 i = 1; i < polygon.m_count; ++i) {
            const b2Vec2 v = b2Mul(xf, polygon.m_vertices[i]);
            box.lowerBound = b2Min(box.lowerBound, v);
            box.upperBound = b2Max(box.upperBound, v);
        }
        return box;
    }
    shape.ComputeAABB(&box, xf, child);  // circles have no skin; edges' is thin enough
    return box;
}

bool IsAxisAlignedBox(const b2Shape& shape, const b2Transform& xf) {
    if (shape.GetType() != b2Shape::e_polygon) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(shape);
    if (polygon.m_count != 4) return false;
    for (int32 i = 0; i < 4; ++i) {
        // Position cannot change an edge's direction, so only the rotation is applied. An edge
        // along an axis has almost no x or almost no y part.
        const b2Vec2 edge = b2Mul(xf.q, polygon.m_vertices[(i + 1) % 4] - polygon.m_vertices[i]);
        if (std::fabs(edge.x) > 1e-6f && std::fabs(edge.y) > 1e-6f) return false;
    }
    return true;
}

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xfA, const b2Shape& b, int childB,
                   const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(&a, childA);
    input.proxyB.Set(&b, childB);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = false;  // cores only; circles add their radius below
    b2SimplexCache cache;
    // Zero tells Box2D there is no earlier result to start from.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    const float ra = a.GetType() == b2Shape::e_circle ? a.m_radius : 0.0f;
    const float rb = b.GetType() == b2Shape::e_circle ? b.m_radius : 0.0f;
    // A circle's core is its centre, so radii of 0.2 and 0.3 reach across 0.5 m. The small margin
    // makes touching shapes count despite rounding.
    return output.distance <= ra + rb + 10.0f * b2_epsilon;
}

}  // namespace engine::physics
