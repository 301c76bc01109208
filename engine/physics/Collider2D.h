// The 2D collider components: shapes on scene objects, world and UI alike, in
// world units (reference pixels). They hold settings and answer geometry
// questions; the physics system builds, moves and retires their simulation shapes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Rigidbody2D;
class PhysicsSystem;
namespace physics {
struct ShapeSpec;
struct ColliderLink;
}  // namespace physics

struct ContactPoint2D {
    Vec2 point{0, 0};   // world units
    Vec2 normal{0, 0};  // from the other collider towards the receiver
};

// What OnCollisionEnter2D/Exit2D receive, seen from the receiving object.
struct Collision2D {
    Collider2D* collider = nullptr;        // the other object's collider
    Collider2D* otherCollider = nullptr;   // the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;      // the body the other collider moves with, if any
    GameObject* gameObject = nullptr;      // the other collider's object
    Vec2 relativeVelocity{0, 0};           // the other's velocity minus the receiver's, world units per second
    std::vector<ContactPoint2D> contacts;  // where they touched when they met; empty on exit
};

class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    // Settings. Each setter tells the physics system, so that a query made right
    // after a change sees it while queries between changes skip the sync.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }  // in the object's local space
    void SetOffset(Vec2 offset);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body it moves with: the nearest Rigidbody2D on its object or above; null for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Whether it takes part in the simulation now (enabled, active, a valid shape, its body simulated).
    bool IsSimulated() const;
    // Exact tests against the simulated shape; false when not simulated.
    bool OverlapPoint(Vec2 worldPoint) const;
    bool IsTouching(const Collider2D& other) const;  // trigger overlap or solid contact since the last step
    // World-space bounds of the simulated shape; empty when not simulated.
    Rect bounds() const;

    // The outline in the object's local space, world units; a non-empty text says why it cannot be built.
    virtual std::string DescribeShape(physics::ShapeSpec& out) const = 0;
    // What a ray or pick hit at this world point reports as texture coordinates: (0, 0)
    // but on a collider that paints are aimed at.
    virtual Vec2 HitTextureCoord(Vec2 /*worldPoint*/) const { return {0, 0}; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider2D>& t);

protected:
    void SettingChanged();  // what every setter calls

private:
    friend class PhysicsSystem;
    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    float friction_ = 0.4f;
    float bounciness_ = 0;
    std::unique_ptr<physics::ColliderLink> link_;
};

// A rectangle. On a UI object a size of (0, 0) follows the object's rectangle
// (size and centre); everywhere else it must be set.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

    // The box in the object's local space: centre and size; false when it has no size.
    bool LocalBox(Vec2& center, Vec2& boxSize) const;
    std::string DescribeShape(physics::ShapeSpec& out) const override;
    static void Reflect(TypeBuilder<BoxCollider2D>& t);

private:
    Vec2 size_{0, 0};
};

// A circle. On a UI object a radius of 0 fits the rectangle (half its smaller side, at its centre).
class CircleCollider2D final : public Collider2D {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    std::string DescribeShape(physics::ShapeSpec& out) const override;
    static void Reflect(TypeBuilder<CircleCollider2D>& t);

private:
    float radius_ = 0;
};

// A closed outline, convex or not, that must not cross itself.
class PolygonCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    std::string DescribeShape(physics::ShapeSpec& out) const override;
    static void Reflect(TypeBuilder<PolygonCollider2D>& t);

private:
    std::vector<Vec2> points_;
};

// An open chain of line segments (ground, walls); it has no inside, so point tests miss it.
class EdgeCollider2D final : public Collider2D {
public:
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);

    std::string DescribeShape(physics::ShapeSpec& out) const override;
    static void Reflect(TypeBuilder<EdgeCollider2D>& t);

private:
    std::vector<Vec2> points_;
};

// A box that paints can be aimed at: a hit on it also reports where on the box
// it landed, as texture coordinates (u, v in 0..1, v = 0 at the bottom edge).
class CanvasQuadCollider final : public BoxCollider2D {
public:
    // Texture coordinates of a world point on the box (clamped to its edges).
    Vec2 TextureCoord(Vec2 worldPoint) const;
    Vec2 HitTextureCoord(Vec2 worldPoint) const override { return TextureCoord(worldPoint); }
    static void Reflect(TypeBuilder<CanvasQuadCollider>& t);
};

}  // namespace engine
