// Bodies, joints and ropes: falling with a gravity scale and coming to rest,
// taking a body out of the simulation and back, transforms that move bodies,
// sleep, a hinge that holds (from scene data too), and a rope that hangs.
#include <cmath>

#include "test_physics_world.h"

namespace engine::test {
namespace {

// Tests here set component fields or transforms, call Step to run fixed steps of 0.02 seconds,
// then compare the result with numbers worked out by hand from a gravity of 981 units per second
// squared. The tolerances leave room for solver error, so changing the step length or the gravity
// means working the expected values out again.
class PhysicsBodies : public PhysicsWorld {
protected:
    // The body is static and has no collider, so gravity leaves it in place and whatever hangs
    // from it can swing through its position without a collision.
    GameObject* Anchor(const std::string& name, Vec2 position) {
        GameObject* o = world().CreateObject(name);
        MoveTo(o, position);
        o->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Static;
        return o;
    }
    static Rigidbody2D* Body(GameObject* o) { return o->GetComponent<Rigidbody2D>(); }
};

TEST_F(PhysicsBodies, ADynamicBodyFallsByItsGravityScale) {
    // Box2D integrates velocity first: after n steps of dt, y = -g·s·dt²·n(n+1)/2.
    const float g = -physics().gravity().y, dt = world().time().fixedDeltaTime;
    EXPECT_FLOAT_EQ(g, 981);
    for (float scale : {1.0f, 0.5f, 0.0f, -1.0f}) {
        SCOPED_TRACE(scale);
        GameObject* ball = Ball("Ball", {0, 0}, 10);
        Body(ball)->gravityScale = scale;
        const int n = 25;
        Step(n);
        // At scale 1 the 25 steps give 981 · 0.0004 · 325 = 127.5 units. The continuous ½·g·t²
        // would give only 122.6, so the narrow tolerance also pins the order of integration.
        EXPECT_NEAR(PositionOf(ball).y, -g * scale * dt * dt * n * (n + 1) / 2, 0.05);
        EXPECT_NEAR(Body(ball)->velocity().y, -g * scale * dt * n, 0.05);
        EXPECT_FLOAT_EQ(PositionOf(ball).x, 0);
        // The ball with scale 0 never leaves the origin, so without this the next ball would be
        // created on top of it.
        world().DestroyImmediate(ball);
    }
}

TEST_F(PhysicsBodies, AFallingBodyComesToRestOnAStaticEdge) {
    GameObject* ground = world().CreateObject("Ground");
    ground->AddComponent<EdgeCollider2D>()->SetPoints({{-300, -200}, {300, -200}});
    GameObject* ball = Ball("Ball", {0, 100}, 25);
    GameObject* crate = WorldBox("Crate", {150, 0}, {40, 40});
    crate->AddComponent<Rigidbody2D>();
    // The ball drops 275 units in about 0.75 seconds, which leaves over two of these three seconds
    // to settle and fall asleep.
    Step(150);
    EXPECT_NEAR(PositionOf(ball).y, -175, 1.5);   // resting on the edge, the radius above it
    // Half the crate's height above the edge would be -180; the skin adds about 1.5 units.
    EXPECT_NEAR(PositionOf(crate).y, -178.5, 2);  // solid polygons and edges keep Box2D's thin skin
    EXPECT_NEAR(PositionOf(crate).x, 150, 0.5);
    EXPECT_NEAR(crate->transform().eulerZ(), 0, 0.5);
    EXPECT_NEAR(glm::length(Body(ball)->velocity()), 0, 1);
    // A resting contact must count as one lasting collision: a ball that lost touch and landed
    // again would note a second enter.
    EXPECT_EQ(CountNotes("Ball.CollisionEnter(Ground)"), 1);
    EXPECT_TRUE(Body(ball)->IsSleeping());  // at rest long enough to sleep
}

TEST_F(PhysicsBodies, SimulatedOffFreezesTheBodyAndOnResumesItWithItsVelocity) {
    GameObject* ball = Ball("Ball", {0, 0}, 10);
    Rigidbody2D* body = Body(ball);
    Step(10);
    const Vec2 velocity = body->velocity();
    const Vec2 where = PositionOf(ball);
    body->SetSimulated(false);
    EXPECT_FALSE(body->IsSimulated());
    EXPECT_FALSE(ball->GetComponent<Collider2D>()->IsSimulated());
    Step(10);
    EXPECT_EQ(PositionOf(ball), where);
    EXPECT_EQ(physics().OverlapPoint(where), nullptr);  // out of the simulation, out of queries
    // Velocity stays readable while the body is out of the simulation, which is what lets it
    // resume where it left off.
    EXPECT_EQ(body->velocity(), velocity);
    body->SetSimulated(true);
    Step();
    EXPECT_TRUE(body->IsSimulated());
    // Ten steps gave about -196.2, and this one adds 19.62 more. The ten steps spent switched off
    // must add nothing.
    EXPECT_NEAR(body->velocity().y, velocity.y - 981 * 0.02f, 0.01);
    EXPECT_LT(PositionOf(ball).y, where.y);
}

TEST_F(PhysicsBodies, MovingTheTransformMovesTheBody) {
    struct Case {
        const char* name;
        RigidbodyType2D type;
    };
    for (const Case& c : {Case{"dynamic", RigidbodyType2D::Dynamic}, Case{"kinematic", RigidbodyType2D::Kinematic},
                          Case{"static", RigidbodyType2D::Static}}) {
        SCOPED_TRACE(c.name);
        GameObject* o = Ball("Mover", {0, 0}, 10, c.type);
        Body(o)->gravityScale = 0;
        Body(o)->SetVelocity({100, 0});
        Step();
        // The body has already been simulated once, so the new transform has to replace a position
        // that the physics wrote itself. The velocity survives the move: 100 units per second over
        // one step gives the 2 units expected below.
        MoveTo(o, {500, 300});
        o->transform().SetEulerZ(30);
        Step();
        const float moved = c.type == RigidbodyType2D::Static ? 0.0f : 2.0f;  // a static body has no velocity
        EXPECT_NEAR(Body(o)->position().x, 500 + moved, 1e-2);
        EXPECT_NEAR(Body(o)->position().y, 300, 1e-2);
        EXPECT_NEAR(Body(o)->rotation(), 30, 1e-3);
        EXPECT_NEAR(PositionOf(o).x, 500 + moved, 1e-2);
        EXPECT_EQ(&physics().OverlapPoint({500 + moved, 300})->gameObject(), o);
        world().DestroyImmediate(o);
    }
}

TEST_F(PhysicsBodies, AChildBodyWrittenBackAfterItsParentStaysWhereItFell) {
    GameObject* parent = Ball("Parent", {0, 0}, 10);
    GameObject* child = Ball("Child", {100, 0}, 10);
    // Passing true keeps the child at its world position of (100, 0) under the new parent.
    child->SetParent(parent, true);
    Body(child)->gravityScale = 0.5f;
    Step(20);
    // Each falls by its own scale; the parent's fall does not carry the child off.
    const float dt = 0.02f;
    EXPECT_NEAR(PositionOf(parent).y, -981 * dt * dt * 20 * 21 / 2, 0.05);
    // The parent drops about 82.4 units and the child 41.2, so the child ends up about 41.2 above
    // its parent in local terms. Writing the parent's transform after the child's would drag the
    // child down with it.
    EXPECT_NEAR(PositionOf(child).y, -0.5f * 981 * dt * dt * 20 * 21 / 2, 0.05);
}

TEST_F(PhysicsBodies, SleepKeepsABodyStillUntilWokenAndNeverSleepKeepsItAwake) {
    GameObject* ball = Ball("Ball", {0, 0}, 10);
    Rigidbody2D* body = Body(ball);
    body->Sleep();
    Step(10);
    EXPECT_TRUE(body->IsSleeping());
    EXPECT_EQ(PositionOf(ball).y, 0);
    body->WakeUp();
    Step();
    EXPECT_FALSE(body->IsSleeping());
    EXPECT_LT(PositionOf(ball).y, 0);

    GameObject* target = world().CreateObject("Target");
    auto* targetBody = target->AddComponent<Rigidbody2D>();
    targetBody->bodyType = RigidbodyType2D::Kinematic;
    targetBody->sleepMode = RigidbodySleepMode2D::NeverSleep;
    // Two seconds without motion is well past Box2D's half-second sleep delay, so only the sleep
    // mode can be keeping this body awake.
    Step(100);
    EXPECT_TRUE(targetBody->IsAwake());
    targetBody->sleepMode = RigidbodySleepMode2D::StartAwake;
    Step(100);
    EXPECT_TRUE(targetBody->IsSleeping());  // a still body may sleep again
}

TEST_F(PhysicsBodies, AHingeHoldsABodyAtItsAnchorAndKeepsItsLimits) {
    GameObject* pivot = Anchor("Pivot", {0, 0});
    GameObject* bob = Ball("Bob", {100, 0}, 10);
    auto* hinge = bob->AddComponent<HingeJoint2D>();
    hinge->connectedBody.Reset(Body(pivot));
    // The anchor is in the bob's own space: (100, 0) plus (-100, 0) lands on the pivot at the
    // origin.
    hinge->anchor = {-100, 0};  // at the pivot
    float lowest = 0, farthest = 0, nearest = 1e9f;
    // Released level, the bob needs about 0.6 seconds to reach the bottom, so two seconds surely
    // include the lowest point.
    for (int i = 0; i < 100; ++i) {
        Step();
        const float r = glm::length(PositionOf(bob));
        farthest = std::max(farthest, r);
        nearest = std::min(nearest, r);
        lowest = std::min(lowest, PositionOf(bob).y);
    }
    EXPECT_TRUE(hinge->IsSimulated());
    EXPECT_NEAR(hinge->connectedAnchor.x, 0, 1e-3);  // worked out when made: the pivot's own origin
    EXPECT_GT(nearest, 99);
    EXPECT_LT(farthest, 101);
    EXPECT_NEAR(lowest, -100, 1);  // swung through the bottom

    // Limits: a rod hinged at its end may swing down only 30 degrees.
    world().DestroyImmediate(bob);
    // The rod is 200 long and centred at x = 100, so its left end lies on the pivot and its centre
    // keeps a radius of 100.
    bob = WorldBox("Rod", {100, 0}, {200, 20});
    bob->AddComponent<Rigidbody2D>();
    hinge = bob->AddComponent<HingeJoint2D>();
    hinge->connectedBody.Reset(Body(pivot));
    hinge->anchor = {-100, 0};
    hinge->useLimits = true;
    hinge->lowerAngle = -30;
    hinge->upperAngle = 30;
    // The first swing left about -100 here, which would hide the shallower low point of the
    // limited one.
    lowest = 0;
    for (int i = 0; i < 100; ++i) {
        Step();
        lowest = std::min(lowest, PositionOf(bob).y);
        EXPECT_GE(hinge->jointAngle(), -31);
    }
    EXPECT_NEAR(lowest, -50, 2);  // 100 · sin 30°
}

TEST_F(PhysicsBodies, AHingeMotorTurnsItsBody) {
    physics().SetGravity({0, 0});
    GameObject* pivot = Anchor("Pivot", {0, 0});
    GameObject* wheel = Ball("Wheel", {0, 0}, 30);
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    hinge->connectedBody.Reset(Body(pivot));
    hinge->useMotor = true;
    hinge->motorSpeed = 90;
    // The torque is large enough to reach the motor speed almost at once; the tolerance of 2
    // degrees covers the spin-up.
    hinge->maxMotorTorque = 1e6f;
    Step(50);  // one second
    EXPECT_NEAR(hinge->jointAngle(), 90, 2);
    EXPECT_NEAR(wheel->transform().eulerZ(), 90, 2);
    EXPECT_NEAR(glm::length(PositionOf(wheel)), 0, 0.1);
}

TEST_F(PhysicsBodies, AHingeFromSceneDataFindsItsConnectedBody) {
    Load("Hose", R"({"objects": [
        {"name": "Pump", "position": [0, 0], "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
        {"name": "Segment", "position": [0, -60], "components": [
            {"type": "Rigidbody2D", "mass": 0.2, "sleepMode": "NeverSleep"},
            {"type": "CircleCollider2D", "radius": 10},
            {"type": "HingeJoint2D", "connectedBody": "Pump", "anchor": [0, 60], "useLimits": true,
             "lowerAngle": -20, "upperAngle": 20}]}
    ]})");
    auto* hinge = Obj("Segment")->GetComponent<HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    ASSERT_TRUE(hinge->connectedBody);
    EXPECT_EQ(&hinge->connectedBody->gameObject(), Obj("Pump"));
    // Without limits this push would swing the segment to roughly 76 degrees, since 300² / (2 ·
    // 981) is a rise of about 46 on a radius of 60. The 20 degree limit is therefore really
    // tested.
    Body(Obj("Segment"))->SetVelocity({300, 0});
    Step(50);
    EXPECT_NEAR(glm::length(PositionOf(Obj("Segment"))), 60, 1);
    EXPECT_LE(std::fabs(hinge->jointAngle()), 21);
}

TEST_F(PhysicsBodies, AJointWithoutItsOwnBodyIsReportedAndHoldsNothing) {
    GameObject* o = world().CreateObject("Loose");
    auto* hinge = o->AddComponent<HingeJoint2D>();
    Step(3);
    EXPECT_FALSE(hinge->IsSimulated());
    // Three steps yield one error, so the joint is reported once and not again on every step.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("Loose"), std::string::npos);
}

TEST_F(PhysicsBodies, ARopeHangsBetweenItsEndsAndComesDownAgain) {
    GameObject* start = world().CreateObject("Hose");
    MoveTo(start, {-200, 0});
    GameObject* end = world().CreateObject("Nozzle");
    MoveTo(end, {200, 0});
    auto* rope = start->AddComponent<Rope2D>();
    rope->target.Reset(end);
    rope->slack = 0.2f;
    Step(150);  // three seconds to settle
    ASSERT_TRUE(rope->built());
    const std::vector<Vec3> points = rope->Points();
    ASSERT_EQ(points.size(), 20u);  // 400 units at 0.05 points a unit
    EXPECT_EQ(Vec2(points.front()), Vec2(-200, 0));
    EXPECT_EQ(Vec2(points.back()), Vec2(200, 0));
    // Twenty points make 19 links, and the slack lengthens each by a fifth: 400 / 19 · 1.2 is
    // about 25.3 units, or 480 for the whole rope.
    const float link = 400.0f / 19 * 1.2f;
    float lowest = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(glm::length(Vec2(points[i] - points[i - 1])), link * 1.05f);  // links barely stretch
        EXPECT_GE(points[i].x, -201);
        EXPECT_LE(points[i].x, 201);
        if (i + 1 < points.size()) {
            EXPECT_LT(points[i].y, 0);  // every bead hangs below the ends
        }
        lowest = std::min(lowest, points[i].y);
    }
    EXPECT_LT(lowest, -80);                                    // it sags visibly
    // Index 3 and index 16 are each three links from an end, so they mirror each other.
    EXPECT_NEAR(points[3].y, points[points.size() - 4].y, 5);  // and evenly
    // Moving an end pulls the rope along.
    MoveTo(end, {250, 0});
    Step(100);
    const std::vector<Vec3> moved = rope->Points();
    EXPECT_LE(glm::length(Vec2(moved[moved.size() - 1] - moved[moved.size() - 2])), link * 1.05f);

    rope->DestroyRope();
    EXPECT_TRUE(rope->Points().empty());
    // The points vanish at once, but the bead objects and the lent body are checked only after a
    // step has passed.
    Step();
    EXPECT_EQ(start->childCount(), 0);
    EXPECT_EQ(end->GetComponent<Rigidbody2D>(), nullptr);  // the body it lent the end is gone
    rope->Build();
    // 450 · 0.05 is 22.5, and the fraction is dropped.
    EXPECT_EQ(rope->pointCount(), 22);  // 450 units apart now
}

}  // namespace
}  // namespace engine::test
