// Joint settings and their Box2D joints. The system decides when a joint can
// exist (both bodies simulated); these build it from the anchors as they stand.
#include "engine/physics/Joint2D.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Units.h"

namespace engine {

using physics::ToMeters;

namespace {
// Torque and force units: kilogram world units, so metres squared or metres scale them.
constexpr float kPixelsPerMeterSquared = physics::kPixelsPerMeter * physics::kPixelsPerMeter;
}  // namespace

// Turns joint settings into Box2D joints and keeps live ones in step. Configure settles the values
// derived from the current pose, Make builds the joint from them and the anchors, and Refresh
// pushes changeable settings onto an existing one. Configure has to come before the first Make,
// which reads the connected anchor, distance or reference angle it leaves. While link_ holds no
// joint, IsSimulated is false and the hinge readings are 0.
Joint2D::Joint2D() : link_(std::make_unique<physics::JointLink>()) {}

Joint2D::~Joint2D() {
    if (link_->system) link_->system->Forget(*this);
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

bool Joint2D::IsSimulated() const { return link_->joint != nullptr; }

b2Joint* Joint2D::joint() const { return link_->joint; }

Vec2 Joint2D::WorldAnchor() const { return Vec2(transform().TransformPoint(Vec3(anchor, 0))); }

Vec2 Joint2D::WorldConnectedAnchor() const {
    const Rigidbody2D* other = connectedBody.get();
    // Without a connected body the anchor already is a world point and needs no transform.
    return other ? Vec2(other->transform().TransformPoint(Vec3(connectedAnchor, 0))) : connectedAnchor;
}

void Joint2D::Configure(b2Body& connected, b2Body& own, physics::JointLink& link) {
    if (autoConfigureConnectedAnchor) {
        const Vec3 world(WorldAnchor(), 0);
        const Rigidbody2D* other = connectedBody.get();
        // Both anchors then name the same world point: with the own anchor at (30, 10) and an
        // unrotated, unscaled body at (10, 10) this stores (20, 0); with no body, (30, 10).
        connectedAnchor = other ? Vec2(other->transform().InverseTransformPoint(world)) : Vec2(world);
    }
    // Box2D subtracts this from the angle between the bodies, so the joint angle starts at 0: own
    // 50 degrees and connected 20 store 30, in radians.
    link.referenceAngle = own.GetAngle() - connected.GetAngle();
}

void Joint2D::OnEnable() {
    if (auto* s = world().GetSystem<PhysicsSystem>()) s->Register(*this);
}

void Joint2D::OnDisable() {
    if (link_->system) link_->system->SwitchedOff(*this);
}

void Joint2D::Reflect(TypeBuilder<Joint2D>& t) {
    t.Name("Joint2D")
        .Base<Component>()
        .Field("connectedBody", &Joint2D::connectedBody)
        .Field("anchor", &Joint2D::anchor)
        .Field("connectedAnchor", &Joint2D::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor)
        .Field("enableCollision", &Joint2D::enableCollision);
}

// --- hinge ------------------------------------------------------------------

b2Joint* HingeJoint2D::Make(b2World& world, b2Body& connected, b2Body& own, physics::JointLink& link) {
    b2RevoluteJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    // Anchors come from the transforms and local points from the bodies, so the two must show the
    // same pose when this runs.
    def.localAnchorA = connected.GetLocalPoint(ToMeters(WorldConnectedAnchor()));
    def.localAnchorB = own.GetLocalPoint(ToMeters(WorldAnchor()));
    def.referenceAngle = link.referenceAngle;
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    // Box2D needs the lower limit not to exceed the upper, so swapped limits are sorted: 45 and
    // -30 become -30 to 45 degrees.
    def.lowerAngle = glm::radians(std::min(lowerAngle, upperAngle));
    def.upperAngle = glm::radians(std::max(lowerAngle, upperAngle));
    def.enableMotor = useMotor;
    def.motorSpeed = glm::radians(motorSpeed);
    def.maxMotorTorque = maxMotorTorque / kPixelsPerMeterSquared;
    return world.CreateJoint(&def);
}

// Anchors, the connected body and enableCollision are read in Make, not here, so this does not
// carry changes to them into a live joint.
void HingeJoint2D::Refresh(b2Joint& joint) {
    auto& hinge = static_cast<b2RevoluteJoint&>(joint);
    hinge.EnableLimit(useLimits);
    hinge.SetLimits(glm::radians(std::min(lowerAngle, upperAngle)), glm::radians(std::max(lowerAngle, upperAngle)));
    hinge.EnableMotor(useMotor);
    hinge.SetMotorSpeed(glm::radians(motorSpeed));
    hinge.SetMaxMotorTorque(maxMotorTorque / kPixelsPerMeterSquared);
}

float HingeJoint2D::jointAngle() const {
    const b2Joint* j = joint();
    return j ? glm::degrees(static_cast<const b2RevoluteJoint*>(j)->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const {
    const b2Joint* j = joint();
    return j ? glm::degrees(static_cast<const b2RevoluteJoint*>(j)->GetJointSpeed()) : 0.0f;
}

void HingeJoint2D::Reflect(TypeBuilder<HingeJoint2D>& t) {
    t.Name("HingeJoint2D")
        .Base<Joint2D>()
        .Field("useLimits", &HingeJoint2D::useLimits)
        .Field("lowerAngle", &HingeJoint2D::lowerAngle)
        .Field("upperAngle", &HingeJoint2D::upperAngle)
        .Field("useMotor", &HingeJoint2D::useMotor)
        .Field("motorSpeed", &HingeJoint2D::motorSpeed)
        .Field("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
}

// --- distance ---------------------------------------------------------------

void DistanceJoint2D::Configure(b2Body& connected, b2Body& own, physics::JointLink& link) {
    // The base goes first because it may rewrite connectedAnchor, which the distance is measured
    // to; world anchors at (0, 0) and (30, 40) give 50.
    Joint2D::Configure(connected, own, link);
    if (autoConfigureDistance) distance = glm::length(WorldAnchor() - WorldConnectedAnchor());
}

b2Joint* DistanceJoint2D::Make(b2World& world, b2Body& connected, b2Body& own, physics::JointLink&) {
    b2DistanceJointDef def;
    def.bodyA = &connected;
    def.bodyB = &own;
    def.localAnchorA = connected.GetLocalPoint(ToMeters(WorldConnectedAnchor()));
    def.localAnchorB = own.GetLocalPoint(ToMeters(WorldAnchor()));
    def.collideConnected = enableCollision;
    // Box2D needs a length above zero, so a distance of 0 or less becomes the small b2_linearSlop.
    def.length = std::max(physics::ToMeters(distance), b2_linearSlop);
    // Equal bounds hold the length fixed; a lower bound of 0 leaves only the upper one.
    def.minLength = maxDistanceOnly ? 0.0f : def.length;
    def.maxLength = def.length;
    return world.CreateJoint(&def);
}

void DistanceJoint2D::Refresh(b2Joint& joint) {
    auto& d = static_cast<b2DistanceJoint&>(joint);
    const float length = std::max(physics::ToMeters(distance), b2_linearSlop);
    // Box2D raises a minimum of 0 to b2_linearSlop, so a minimum above that marks a fixed length;
    // when this equals maxDistanceOnly, the joint is set up for the other mode and the bounds are
    // written again.
    if (d.GetMaxLength() != length || (d.GetMinLength() > b2_linearSlop) == maxDistanceOnly) {
        d.SetMinLength(0);  // Box2D clamps each bound against the other: open up first
        // Shrinking a fixed length from 2 m to 1 m would otherwise stop at the old minimum of 2.
        d.SetMaxLength(length);
        d.SetMinLength(maxDistanceOnly ? 0.0f : length);
        d.SetLength(length);
    }
}

void DistanceJoint2D::Reflect(TypeBuilder<DistanceJoint2D>& t) {
    t.Name("DistanceJoint2D")
        .Base<Joint2D>()
        .Field("distance", &DistanceJoint2D::distance)
        .Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance)
        .Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
}

}  // namespace engine
