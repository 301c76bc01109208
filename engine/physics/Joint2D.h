// Joints between the Rigidbody2D on a joint's own object and its connected
// body (or a fixed world point when there is none). Anchors are in world units:
// `anchor` in the own object's space, `connectedAnchor` in the connected
// object's space, or a world point when nothing is connected.
#pragma once

#include <memory>

#include "engine/core/Component.h"

class b2Joint;
class b2World;
class b2Body;

namespace engine {

class Rigidbody2D;
namespace physics {
struct JointLink;
}

class Joint2D : public Component {
public:
    Joint2D();
    ~Joint2D() override;

    Ref<Rigidbody2D> connectedBody;
    Vec2 anchor{0, 0};
    Vec2 connectedAnchor{0, 0};
    // When set, the connected anchor is worked out when the joint is first made,
    // so that it holds the bodies as they stand then.
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // whether the two bodies still collide with each other

    Rigidbody2D* attachedRigidbody() const;
    bool IsSimulated() const;  // the joint holds its bodies now
    // World positions of the two anchors as the bodies stand now.
    Vec2 WorldAnchor() const;
    Vec2 WorldConnectedAnchor() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Joint2D>& t);

protected:
    friend class PhysicsSystem;
    // Settles what is worked out once, when the joint is first made.
    virtual void Configure(b2Body& connected, b2Body& own, physics::JointLink& link);
    // Makes the Box2D joint between `connected` (body a, or the ground) and `own` (body b).
    virtual b2Joint* Make(b2World& world, b2Body& connected, b2Body& own, physics::JointLink& link) = 0;
    // Applies settings that may change while the joint exists.
    virtual void Refresh(b2Joint&) {}
    b2Joint* joint() const;

private:
    std::unique_ptr<physics::JointLink> link_;
};

// Lets the body turn about the anchor only. Angles are the own body's turn
// relative to the connected one since the joint was made, in degrees.
class HingeJoint2D final : public Joint2D {
public:
    bool useLimits = false;
    float lowerAngle = 0, upperAngle = 0;
    bool useMotor = false;
    float motorSpeed = 0;      // degrees per second
    float maxMotorTorque = 0;  // kilogram world units squared per second squared

    float jointAngle() const;
    float jointSpeed() const;

    static void Reflect(TypeBuilder<HingeJoint2D>& t);

protected:
    b2Joint* Make(b2World& world, b2Body& connected, b2Body& own, physics::JointLink& link) override;
    void Refresh(b2Joint& joint) override;
};

// Keeps the anchors `distance` apart; with maxDistanceOnly they may come closer, like a rope.
class DistanceJoint2D final : public Joint2D {
public:
    float distance = 0;
    bool autoConfigureDistance = true;  // take the distance the anchors have when the joint is made
    bool maxDistanceOnly = false;

    static void Reflect(TypeBuilder<DistanceJoint2D>& t);

protected:
    void Configure(b2Body& connected, b2Body& own, physics::JointLink& link) override;
    b2Joint* Make(b2World& world, b2Body& connected, b2Body& own, physics::JointLink& link) override;
    void Refresh(b2Joint& joint) override;
};

}  // namespace engine
