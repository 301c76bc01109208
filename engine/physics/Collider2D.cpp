// Collider settings, outlines and the geometry questions answered from their
// simulated shapes; the physics system does the building.
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Units.h"

namespace engine {

using physics::ShapeSpec;

// Keeps collider settings and answers point, contact and bounds queries from the physics system's
// data, reached through link_. OnEnable hands the collider to that system; link_->system, when
// set, is the way back, and while it is null the setters change only the stored value. Each
// concrete type turns its settings into a local outline in DescribeShape, where an empty returned
// text means success. Lengths here are pixels, so values crossing to or from Box2D go through
// ToMeters and ToPixels.
Collider2D::Collider2D() : link_(std::make_unique<physics::ColliderLink>()) {}

Collider2D::~Collider2D() {
    if (link_->system) link_->system->Forget(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody2D>(); }

bool Collider2D::IsSimulated() const { return !link_->fixtures.empty(); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    // Box2D shapes live in metres, so the point is converted once and tried on the fixtures until
    // one contains it; no fixtures gives false.
    const b2Vec2 p = physics::ToMeters(worldPoint);
    return std::any_of(link_->fixtures.begin(), link_->fixtures.end(),
                       [&](const b2Fixture* f) { return f->TestPoint(p); });
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    PhysicsSystem* s = link_->system;
    if (!s || &other == this) return false;
    const std::uint64_t x = InstanceId(), y = other.InstanceId();
    // Smaller id first, so that both directions use one key: ids 7 and 3 give {3, 7} whichever
    // collider asks.
    const PhysicsSystem::PairKey key{std::min(x, y), std::max(x, y)};
    return s->HasTriggerContact(key) || s->solidContacts_.contains(key);
}

Rect Collider2D::bounds() const {
    if (link_->fixtures.empty()) return {};
    b2AABB box;
    box.lowerBound.SetZero();
    box.upperBound.SetZero();
    bool first = true;
    for (const b2Fixture* f : link_->fixtures)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            b2AABB piece;
            f->GetShape()->ComputeAABB(&piece, f->GetBody()->GetTransform(), child);
            // The first box replaces the zero one; combining with that would stretch the bounds to
            // the world origin.
            if (first) box = piece;
            else box.Combine(piece);
            first = false;
        }
    const Vec2 lo = physics::ToPixels(box.lowerBound), hi = physics::ToPixels(box.upperBound);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Collider2D::OnEnable() {
    if (auto* s = world().GetSystem<PhysicsSystem>()) s->Register(*this);
}

void Collider2D::OnDisable() {
    if (link_->system) link_->system->SwitchedOff(*this);
}

// The setters call this after storing a new value and return early on an equal one, so writing the
// same value again does not trigger it.
void Collider2D::SettingChanged() {
    if (link_->system) link_->system->SettingsChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    SettingChanged();
}

void Collider2D::SetOffset(Vec2 offset) {
    if (offset == offset_) return;
    offset_ = offset;
    SettingChanged();
}

void Collider2D::SetFriction(float friction) {
    if (friction == friction_) return;
    friction_ = friction;
    SettingChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    if (bounciness == bounciness_) return;
    bounciness_ = bounciness;
    SettingChanged();
}

// Fields go through the setters, so a value written by reflection also reaches SettingChanged.
void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Name("Collider2D")
        .Base<Component>()
        .Field("isTrigger", &Collider2D::isTrigger, &Collider2D::SetIsTrigger)
        .Field("offset", &Collider2D::offset, &Collider2D::SetOffset)
        .Field("friction", &Collider2D::friction, &Collider2D::SetFriction)
        .Field("bounciness", &Collider2D::bounciness, &Collider2D::SetBounciness);
}

// --- shapes -----------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 size) {
    if (size == size_) return;
    size_ = size;
    SettingChanged();
}

// Both outputs are written even when the result is false, so callers must check it before using
// them.
bool BoxCollider2D::LocalBox(Vec2& center, Vec2& boxSize) const {
    center = offset();
    boxSize = size_;
    // Only exactly (0, 0) asks for the rectangle; (0, 50) skips this and fails the positive test
    // below.
    if (size_ == Vec2(0, 0)) {
        const RectTransform* rt = rectTransform();
        if (!rt) return false;
        const Rect r = rt->rect();
        // The offset shifts the rectangle's centre: offset (5, 0) with a rectangle centred on (10,
        // 0) gives (15, 0).
        center += r.center();
        boxSize = {r.width, r.height};
    }
    return boxSize.x > 0 && boxSize.y > 0;
}

std::string BoxCollider2D::DescribeShape(ShapeSpec& out) const {
    Vec2 c, s;
    if (!LocalBox(c, s))
        return size_ == Vec2(0, 0) ? "needs a size (only UI objects take their rectangle's)" : "size must be positive";
    const Vec2 h = s * 0.5f;
    out.kind = ShapeSpec::Kind::Polygon;
    // Counter-clockwise from the bottom-left: centre (5, 0) and size (10, 4) give (0, -2), (10,
    // -2), (10, 2), (0, 2).
    out.points.assign({{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
    return {};
}

void BoxCollider2D::Reflect(TypeBuilder<BoxCollider2D>& t) {
    t.Name("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size, &BoxCollider2D::SetSize);
}

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    SettingChanged();
}

std::string CircleCollider2D::DescribeShape(ShapeSpec& out) const {
    out.kind = ShapeSpec::Kind::Circle;
    out.points.clear();
    out.center = offset();
    out.radius = radius_;
    if (radius_ == 0) {
        const RectTransform* rt = rectTransform();
        if (!rt) return "needs a radius (only UI objects fit their rectangle)";
        const Rect r = rt->rect();
        out.center += r.center();
        // The smaller side keeps the circle inside the rectangle: 100 by 40 gives radius 20.
        out.radius = std::min(r.width, r.height) * 0.5f;
    }
    // Also catches a negative radius and a rectangle with an empty side.
    return out.radius > 0 ? std::string() : "radius must be positive";
}

void CircleCollider2D::Reflect(TypeBuilder<CircleCollider2D>& t) {
    t.Name("CircleCollider2D").Base<Collider2D>().Field("radius", &CircleCollider2D::radius, &CircleCollider2D::SetRadius);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    SettingChanged();
}

std::string PolygonCollider2D::DescribeShape(ShapeSpec& out) const {
    out.kind = ShapeSpec::Kind::Polygon;
    out.points.clear();
    for (Vec2 p : points_) out.points.push_back(p + offset());
    // Only the count is checked here, not whether the outline crosses itself or is convex.
    return points_.size() >= 3 ? std::string() : "needs at least three points";
}

void PolygonCollider2D::Reflect(TypeBuilder<PolygonCollider2D>& t) {
    t.Name("PolygonCollider2D").Base<Collider2D>().Field("points", &PolygonCollider2D::points, &PolygonCollider2D::SetPoints);
}

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    if (points == points_) return;
    points_ = std::move(points);
    SettingChanged();
}

std::string EdgeCollider2D::DescribeShape(ShapeSpec& out) const {
    out.kind = ShapeSpec::Kind::Edges;
    out.points.clear();
    for (Vec2 p : points_) out.points.push_back(p + offset());
    // Two points make one segment, the shortest open chain.
    return points_.size() >= 2 ? std::string() : "needs at least two points";
}

void EdgeCollider2D::Reflect(TypeBuilder<EdgeCollider2D>& t) {
    t.Name("EdgeCollider2D").Base<Collider2D>().Field("points", &EdgeCollider2D::points, &EdgeCollider2D::SetPoints);
}

Vec2 CanvasQuadCollider::TextureCoord(Vec2 worldPoint) const {
    Vec2 c, s;
    // Without a valid box the size may be zero, so this returns before the division below.
    if (!LocalBox(c, s)) return {0, 0};
    // Working in local space takes the object's position, rotation and scale out of the result.
    const Vec2 local(transform().InverseTransformPoint(Vec3(worldPoint, 0)));
    // Distance from the bottom-left corner over the size: a box centred on (0, 0) with size (200,
    // 100) maps local (50, -25) to (0.75, 0.25).
    const Vec2 uv = (local - (c - s * 0.5f)) / s;
    return {Clamp01(uv.x), Clamp01(uv.y)};
}

void CanvasQuadCollider::Reflect(TypeBuilder<CanvasQuadCollider>& t) {
    t.Name("CanvasQuadCollider").Base<BoxCollider2D>();
}

}  // namespace engine
