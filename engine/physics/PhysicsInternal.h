// What the physics system keeps inside each physics component: its Box2D
// handles and the settings they were built from, so that a sync can tell what
// changed. Only the system writes these; the components read them.
#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include <box2d/b2_fixture.h>

#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Shapes.h"

class b2Body;
class b2Joint;

namespace engine {
class PhysicsSystem;
class Collider2D;
}  // namespace engine

namespace engine::physics {

// Every fixture we make carries its collider.
inline Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

struct ColliderLink {
    PhysicsSystem* system = nullptr;   // set while registered; cleared if the system goes first
    std::vector<b2Fixture*> fixtures;  // empty: not in the simulation
    b2Body* host = nullptr;            // the body carrying the fixtures
    b2Body* ownBody = nullptr;         // the static body of a collider without a Rigidbody2D
    Rigidbody2D* attached = nullptr;
    // What the fixtures were built from.
    ShapeSpec shape;
    Affine2 toBody;
    bool trigger = false;
    float friction = 0, bounciness = 0;
    int layer = 0;
    Vec2 ownPosition{0, 0};  // the own body's pose as last synced
    float ownAngle = 0;
    std::string problem;  // the last shape problem logged, so it is logged once
    // The poses the last full sync saw: while they and the settings stay the
    // same, a sync has nothing to do for this collider.
    bool poseSynced = false;
    glm::mat4 syncedMatrix{1.0f};
    glm::mat4 syncedHostMatrix{1.0f};
    float syncedHostAngle = 0;
    // Exact world bounds, worked out once per trigger pass.
    std::uint64_t boundsPass = 0;
    b2AABB bounds;
    bool axisAlignedBox = false;  // then the bounds are the shape
};

struct BodyLink {
    PhysicsSystem* system = nullptr;
    b2Body* body = nullptr;
    Vec2 syncedPosition{0, 0};  // the transform's pose when the body last matched it
    float syncedAngle = 0;
    int depth = 0;  // ancestors of its object, for parent-first write-back
    bool simulatedSeen = false;  // `simulated` as the last sync saw it
    // What the body was built with.
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;
    float mass = 0;
    bool massDirty = true;
    // Kept while there is no body, applied when it is made.
    Vec2 velocity{0, 0};
    float angularVelocity = 0;
    bool asleep = false;
};

struct JointLink {
    PhysicsSystem* system = nullptr;
    b2Joint* joint = nullptr;
    b2Body* connected = nullptr;  // the bodies it was made between
    b2Body* own = nullptr;
    bool configured = false;   // anchors and reference angle worked out once
    float referenceAngle = 0;  // radians
    bool warned = false;       // a missing body was logged
};

}  // namespace engine::physics
