// Keeping Box2D in line with the scene, stepping it and delivering contacts.
// No game code runs while Box2D works: its callbacks only collect, and every
// delivery happens afterwards with liveness checked before each call.
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsPointer.h"
#include "engine/physics/RayIndex.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Units.h"
#include "engine/platform/Log.h"

namespace engine {

using physics::Affine2;
using physics::ColliderOf;
using physics::ShapeSpec;
using physics::ToMeters;
using physics::ToPixels;

namespace {

// Below this (world units, degrees) a transform has not moved.
constexpr float kPoseTolerance = 1e-3f;

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// The comparison is with the pose last synced, not the last one seen, so a slow drift adds up
// until it passes the tolerance and is then taken over in one go. Angles are compared as plain
// numbers: 0 and 360 degrees count as a move, which only costs a repeated SetTransform.
bool Moved(Vec2 position, float angle, Vec2 syncedPosition, float syncedAngle) {
    return glm::length(position - syncedPosition) > kPoseTolerance || std::fabs(angle - syncedAngle) > kPoseTolerance;
}

// A root object gives 0, its child 1. WriteBack sorts by this number.
int Depth(const GameObject& o) {
    int depth = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++depth;
    return depth;
}

std::string Where(const Component& c) { return c.TypeName() + " on '" + c.gameObject().Path() + "'"; }

// This depends on the numeric values of EventKind: the kinds at 0 and 1 are taken as exits, so
// reordering the enum changes which events may still reach colliders that are being destroyed.
bool IsExit(int kind) { return kind == 0 || kind == 1; }

}  // namespace

// Box2D's callbacks, turned into calls on the system.
struct PhysicsSystem::Listener final : b2ContactListener, b2ContactFilter, b2DestructionListener {
    explicit Listener(PhysicsSystem& s) : system(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return system.SolidPairAllowed(*a, *b); }
    void BeginContact(b2Contact* contact) override { system.OnContact(*contact, true); }
    void EndContact(b2Contact* contact) override { system.OnContact(*contact, false); }
    // Box2D calls this when a joint dies along with one of its bodies, not when DestroyJoint is
    // called directly. Without it the link would keep a pointer to a freed joint.
    void SayGoodbye(b2Joint* joint) override { system.OnJointGone(*joint); }
    void SayGoodbye(b2Fixture*) override {}
    PhysicsSystem& system;
};

GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// --- life ---------------------------------------------------------------------

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world),
      listener_(std::make_unique<Listener>(*this)),
      scratch_(std::make_unique<ShapeSpec>()),
      rayIndex_(std::make_unique<physics::RayIndex>()),
      pointer_(std::make_unique<PhysicsPointer>(*this)) {
    // Starts with each layer meeting each other one. This has to come before ReadSettings, which
    // clears bits for the ignored pairs.
    meets_.fill(0xFFFFFFFFu);
    // Read before the Box2D world is made, because gravity_ goes into its constructor. Ignoring
    // layers at this point is fine without a world: Refilter walks colliders_, which is still
    // empty.
    ReadSettings();
    b2_ = std::make_unique<b2World>(ToMeters(gravity_));
    b2_->SetContactListener(listener_.get());
    b2_->SetContactFilter(listener_.get());
    b2_->SetDestructionListener(listener_.get());
    b2BodyDef groundDef;
    // A static body at the origin without fixtures. SyncJoint uses it as the other end of a joint
    // that names no connected body.
    ground_ = b2_->CreateBody(&groundDef);
    ConnectPointer();
    // Components enabled before the system came register now.
    world_.ForEachObject([this](GameObject& o) {
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* collider = dynamic_cast<Collider2D*>(c.get())) Register(*collider);
            else if (auto* body = dynamic_cast<Rigidbody2D*>(c.get())) Register(*body);
            else if (auto* joint = dynamic_cast<Joint2D*>(c.get())) Register(*joint);
        }
        return true;
    });
}

PhysicsSystem::~PhysicsSystem() {
    // Components may outlive the system: they must not reach into the freed Box2D world.
    for (Collider2D* c : colliders_) *c->link_ = physics::ColliderLink{};
    // Only the two pointers are cleared here, unlike for colliders and joints, so the velocity and
    // sleep state kept in the link survive the system.
    for (Rigidbody2D* b : bodies_) {
        b->link_->system = nullptr;
        b->link_->body = nullptr;
    }
    for (Joint2D* j : joints_) *j->link_ = physics::JointLink{};
    // Freed in the destructor's body, while the listener that the Box2D world points to still
    // exists and after the links have let go of its bodies, fixtures and joints.
    b2_.reset();
}

// A missing file or a missing "physics" section leaves the defaults as they are. Inside the
// section a bad entry is logged and skipped while the others still apply. Layer names are resolved
// right away, so the world must know its layers before this system is made.
void PhysicsSystem::ReadSettings() {
    const std::filesystem::path file = world_.services().assetRoot / "game.json";
    if (world_.services().assetRoot.empty() || !std::filesystem::is_regular_file(file)) return;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests for.
    const Json j = Json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("physics")) return;  // the application reports a bad file
    const std::string where = "game.json: physics: ";
    const Json& settings = j["physics"];
    if (!settings.is_object()) {
        Log::Error(where + "expected an object");
        return;
    }
    for (const auto& [key, value] : settings.items()) {
        if (key == "gravity") {
            if (value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number())
                gravity_ = {value[0].get<float>(), value[1].get<float>()};
            else Log::Error(where + "gravity: expected [x, y] in world units per second squared");
        } else if (key == "queriesHitTriggers") {
            if (value.is_boolean()) queriesHitTriggers = value.get<bool>();
            else Log::Error(where + "queriesHitTriggers: expected true or false");
        } else if (key == "ignoreLayerCollisions") {
            if (!value.is_array()) {
                Log::Error(where + "ignoreLayerCollisions: expected a list of layer pairs");
                continue;
            }
            for (const Json& pair : value) {
                if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
                    IgnoreLayerCollision(pair[0].get<std::string>(), pair[1].get<std::string>(), true);
                else Log::Error(where + "ignoreLayerCollisions: expected [\"LayerA\", \"LayerB\"], got " + pair.dump());
            }
        } else {
            Log::Error(where + "unknown setting '" + key + "'");
        }
    }
}

// This is tried again from the constructor, FixedStep, BeforeUpdate and SceneChanged, because the
// event system may be added after this one. The flag keeps the raycaster from being added twice.
void PhysicsSystem::ConnectPointer() {
    if (pointerConnected_) return;
    if (auto* events = world_.GetSystem<EventSystem>()) {
        events->AddRaycaster(*pointer_);
        pointerConnected_ = true;
    }
}

// --- settings -------------------------------------------------------------------

void PhysicsSystem::SetGravity(Vec2 g) {
    gravity_ = g;
    b2_->SetGravity(ToMeters(g));
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers are 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // Row a holds one bit per layer that a meets. Both rows are written so that the table stays
    // symmetric: ignoring 3 and 5 clears bit 5 of row 3 and bit 3 of row 5, and LayersMeet gives
    // the same answer either way round.
    const auto set = [ignore](std::uint32_t& row, int bit) {
        if (ignore) row &= ~(1u << bit);
        else row |= 1u << bit;
    };
    set(meets_[static_cast<size_t>(a)], b);
    set(meets_[static_cast<size_t>(b)], a);
    // Box2D keeps the contacts it has already let through until it is told to filter again.
    // Trigger pairs need no such nudge, since FindTriggerContacts asks LayersMeet on each pass.
    Refilter();
}

bool PhysicsSystem::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    const int la = world_.LayerFromName(a), lb = world_.LayerFromName(b);
    if (la < 0 || lb < 0) {
        Log::Error("IgnoreLayerCollision: unknown layer '" + std::string(la < 0 ? a : b) + "'");
        return false;
    }
    IgnoreLayerCollision(la, lb, ignore);
    return true;
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const { return !LayersMeet(a, b); }

// Layers 0 and 3 give 1 | 8 = 9. An empty list, or one with only unknown names, gives 0, which
// matches no layer.
int PhysicsSystem::GetMask(std::initializer_list<std::string_view> layerNames) const {
    int mask = 0;
    for (std::string_view name : layerNames) {
        const int layer = world_.LayerFromName(name);
        if (layer < 0 || layer > 31) Log::Warning("GetMask: unknown layer '" + std::string(name) + "' is left out");
        else mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

// A layer outside 0 to 31 is treated as layer 0, which also keeps the index and the shift in
// range.
bool PhysicsSystem::LayersMeet(int a, int b) const {
    if (a < 0 || a > 31) a = 0;
    if (b < 0 || b > 31) b = 0;
    return (meets_[static_cast<size_t>(a)] >> b) & 1u;
}

// Two colliders on the same Rigidbody2D do not meet. Having no body at all is not the same body,
// hence the null test. The layers are those stored at the last sync, not the objects' current
// ones.
bool PhysicsSystem::Meet(const Collider2D& a, const Collider2D& b) const {
    const auto& la = *a.link_;
    const auto& lb = *b.link_;
    if (la.attached && la.attached == lb.attached) return false;
    return LayersMeet(la.layer, lb.layer);
}

bool PhysicsSystem::SolidPairAllowed(const b2Fixture& a, const b2Fixture& b) const {
    if (a.IsSensor() || b.IsSensor()) return false;  // trigger contacts are found by FindTriggerContacts
    const Collider2D* ca = ColliderOf(&a);
    const Collider2D* cb = ColliderOf(&b);
    return ca && cb && Meet(*ca, *cb);
}

// Box2D only marks the contacts and proxies here; the filter is asked again during the next step.
void PhysicsSystem::Refilter() {
    for (Collider2D* c : colliders_)
        for (b2Fixture* f : c->link_->fixtures) f->Refilter();
}

// --- components come and go -----------------------------------------------------------

void PhysicsSystem::Register(Collider2D& c) {
    // Set even for a collider that is already registered: being switched on again has to make the
    // next query sync.
    stale_ = true;
    // The link keeps its system while the component is merely switched off, so switching it on
    // again does not add a second entry to the list.
    if (c.link_->system) return;
    c.link_->system = this;
    colliders_.push_back(&c);
}

void PhysicsSystem::Register(Rigidbody2D& b) {
    stale_ = true;
    if (b.link_->system) return;
    b.link_->system = this;
    bodies_.push_back(&b);
}

void PhysicsSystem::Register(Joint2D& j) {
    stale_ = true;
    if (j.link_->system) return;
    j.link_->system = this;
    joints_.push_back(&j);
}

// The collider stays in colliders_, as it may be switched on again. Its exits are delivered only
// after the removal is complete, so callbacks, which may run before this returns, find the system
// in a consistent state.
void PhysicsSystem::SwitchedOff(Collider2D& c) {
    stale_ = true;
    std::vector<ContactEvent> exits;
    RemoveCollider(c, &exits);
    Deliver(exits);
}

void PhysicsSystem::SwitchedOff(Rigidbody2D& b) {
    stale_ = true;
    std::vector<ContactEvent> exits;
    RemoveBody(b, &exits);
    Deliver(exits);
}

void PhysicsSystem::SwitchedOff(Joint2D& j) { RemoveJoint(j); }

// For a collider that leaves for good. Passing no list drops its contacts without sending exits,
// and clearing the system pointer afterwards lets a later Register add it anew.
void PhysicsSystem::Forget(Collider2D& c) {
    stale_ = true;
    RemoveCollider(c, nullptr);
    std::erase(colliders_, &c);
    c.link_->system = nullptr;
}

void PhysicsSystem::Forget(Rigidbody2D& b) {
    stale_ = true;
    RemoveBody(b, nullptr);
    std::erase(bodies_, &b);
    b.link_->system = nullptr;
}

// Removing a joint creates no contact events, so unlike the other two there is no list to pass on.
void PhysicsSystem::Forget(Joint2D& j) {
    RemoveJoint(j);
    std::erase(joints_, &j);
    j.link_->system = nullptr;
}

// --- keeping Box2D in line with the scene ------------------------------------------

void PhysicsSystem::SyncTransforms() { Sync(); }

void PhysicsSystem::Sync() {
    // Guards against a nested sync while one is under way, which would work on half-updated links
    // and change the lists being walked.
    if (syncing_ || !b2_) return;
    ++syncing_;
    // Taken first: whatever changes from here on (callbacks below included) makes the next query sync again.
    syncedChanges_ = world_.changeCount();
    stale_ = false;
    // Marks anything built from the earlier layout, such as the ray index, as out of date.
    ++layout_;
    std::vector<ContactEvent> exits;
    // The order matters. Bodies come first because colliders attach their fixtures to them, masses
    // come after the fixtures they are computed from, and joints come last because they need both
    // of their bodies.
    for (Rigidbody2D* b : bodies_) SyncBody(*b, exits);
    const Owners owners = CollectOwners();
    for (Collider2D* c : colliders_) SyncCollider(*c, owners, exits);
    for (Rigidbody2D* b : bodies_)
        if (b->link_->body && b->link_->massDirty) UpdateMass(*b);
    for (Joint2D* j : joints_) SyncJoint(*j);
    ConsumeRaw(&exits);
    // Lowered before the delivery, so that a callback which moves something and then makes a query
    // gets a real sync instead of being turned away by the guard.
    --syncing_;
    Deliver(exits);  // game code may run from here on
}

void PhysicsSystem::SyncForQuery() {
    if (!SceneUnchanged()) Sync();
}

PhysicsSystem::Owners PhysicsSystem::CollectOwners() {
    Owners owners;
    for (Rigidbody2D* b : bodies_)  // one body to an object: its first, as SyncBody has it
        if (b->IsAlive()) owners.emplace(&b->gameObject(), b->gameObject().GetComponent<Rigidbody2D>());
    return owners;
}

// Searches from the object itself upwards, so the nearest body wins. That body is returned even if
// it has no Box2D body at the moment; SyncCollider then leaves the collider out instead of tying
// it to a more distant ancestor.
Rigidbody2D* PhysicsSystem::OwnerOf(const GameObject& object, const Owners& owners) const {
    if (owners.empty()) return nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto it = owners.find(o); it != owners.end()) return it->second;
    return nullptr;
}

void PhysicsSystem::SyncBody(Rigidbody2D& rb, std::vector<ContactEvent>& exits) {
    auto& link = *rb.link_;
    // Recorded even when the body is not wanted, because SceneUnchanged compares against it; a
    // skipped update would make each query sync again.
    link.simulatedSeen = rb.simulated;
    GameObject& o = rb.gameObject();
    const bool first = rb.IsAlive() && o.GetComponent<Rigidbody2D>() == &rb;
    const bool want = first && rb.enabled() && o.activeInHierarchy() && rb.simulated;
    if (!want) {
        if (link.body) RemoveBody(rb, &exits);
        return;
    }
    // CreateBody stores the settings it used in the link, so the comparisons below find little to
    // do for a new body.
    if (!link.body) CreateBody(rb);
    b2Body& body = *link.body;
    // Taken on each sync because the object may have been given another parent.
    link.depth = Depth(o);
    if (rb.bodyType != link.type) {
        // Box2D ends the body's contacts when its type changes. The ends gather in raw_ and become
        // exit events when ConsumeRaw next runs, at the latest at the end of Sync.
        body.SetType(ToBox2D(rb.bodyType));
        link.type = rb.bodyType;
        link.massDirty = true;
    }
    body.SetGravityScale(rb.gravityScale);
    body.SetLinearDamping(std::max(0.0f, rb.linearDrag));
    body.SetAngularDamping(std::max(0.0f, rb.angularDrag));
    if (body.IsFixedRotation() != rb.freezeRotation) {
        body.SetFixedRotation(rb.freezeRotation);  // resets the mass
        link.massDirty = true;
    }
    if (rb.sleepMode != link.sleepMode) {
        body.SetSleepingAllowed(rb.sleepMode != RigidbodySleepMode2D::NeverSleep);
        link.sleepMode = rb.sleepMode;
    }
    if (rb.mass != link.mass) link.massDirty = true;
    // Moved by code (or with a moving parent): the body jumps there.
    const Vec2 position(o.transform().position());
    const float angle = o.transform().eulerZ();
    // WriteBack stores the pose it wrote as the synced one, so movement by the simulation itself
    // is not mistaken here for a move by code.
    if (Moved(position, angle, link.syncedPosition, link.syncedAngle)) {
        body.SetTransform(ToMeters(position), glm::radians(angle));
        // A sleeping body would not react to what it finds at its new place.
        if (body.GetType() != b2_staticBody) body.SetAwake(true);
        link.syncedPosition = position;
        link.syncedAngle = angle;
    }
}

// Uses the velocity and sleep state that the link kept while there was no body, so one that
// RemoveBody took out goes on with the speed it had. The mass is left to UpdateMass, because there
// are no fixtures yet.
void PhysicsSystem::CreateBody(Rigidbody2D& rb) {
    auto& link = *rb.link_;
    const Transform& t = rb.transform();
    b2BodyDef def;
    def.type = ToBox2D(rb.bodyType);
    link.syncedPosition = Vec2(t.position());
    link.syncedAngle = t.eulerZ();
    def.position = ToMeters(link.syncedPosition);
    def.angle = glm::radians(link.syncedAngle);
    def.linearVelocity = ToMeters(link.velocity);
    def.angularVelocity = glm::radians(link.angularVelocity);
    def.gravityScale = rb.gravityScale;
    def.linearDamping = std::max(0.0f, rb.linearDrag);
    def.angularDamping = std::max(0.0f, rb.angularDrag);
    def.fixedRotation = rb.freezeRotation;
    def.allowSleep = rb.sleepMode != RigidbodySleepMode2D::NeverSleep;
    // Either reason is enough to start asleep: the body slept when it was last removed, or its
    // mode asks for it.
    def.awake = !link.asleep && rb.sleepMode != RigidbodySleepMode2D::StartAsleep;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    link.body = b2_->CreateBody(&def);
    link.type = rb.bodyType;
    link.sleepMode = rb.sleepMode;
    link.massDirty = true;
}

void PhysicsSystem::UpdateMass(Rigidbody2D& rb) {
    auto& link = *rb.link_;
    // Cleared before the early return, so a static or kinematic body is not looked at again on
    // each sync. A change of type sets the flag anew.
    link.massDirty = false;
    link.mass = rb.mass;
    b2Body& body = *link.body;
    if (body.GetType() != b2_dynamicBody) return;
    float mass = rb.mass;
    // Written as a negation so that NaN is caught along with zero and negative values.
    if (!(mass > 0)) {
        Log::Error(Where(rb) + ": mass must be positive; 1 is used");
        mass = 1;
    }
    // Gives the mass, centre and inertia that follow from the fixtures, which are made with
    // density 1. This undoes any earlier SetMassData, so the scaling below does not pile up.
    body.ResetMassData();
    b2MassData data;
    body.GetMassData(&data);
    if (body.GetFixtureList() && data.mass > 0) {
        // Fixture density sets the shape of the inertia; the body's mass setting its size.
        data.I *= mass / data.mass;
        // The inertia had to be scaled first, while data.mass still held the computed value. If
        // the fixtures give mass 4 and inertia 2 and the setting is 1, the factor is 0.25 and the
        // inertia becomes 0.5. The centre stays where the fixtures put it.
        data.mass = mass;
    } else {
        data.mass = mass;
        // Without fixtures there is no shape to derive an inertia from. Box2D then uses an inverse
        // inertia of 0, so torques do not turn the body.
        data.I = 0;
        data.center.SetZero();
    }
    body.SetMassData(&data);
}

// Decides whether the collider takes part, finds the body to carry it, and rebuilds its fixtures
// only when shape, placement or material changed. SyncBody must have run for the bodies first,
// because this reads their Box2D bodies.
void PhysicsSystem::SyncCollider(Collider2D& c, const Owners& owners, std::vector<ContactEvent>& exits) {
    auto& link = *c.link_;
    GameObject& o = c.gameObject();
    Rigidbody2D* rb = OwnerOf(o, owners);
    ShapeSpec& shape = *scratch_;
    // Below a Rigidbody2D that has no Box2D body the collider is left out; it does not fall back
    // to a static body of its own.
    bool want = c.IsAlive() && c.enabled() && o.activeInHierarchy() && (!rb || rb->link_->body);
    if (want) {
        // Fills the shared scratch shape and returns an empty string when the shape is usable. The
        // scratch is overwritten by the next collider, so whatever must last is copied into the
        // link by BuildFixtures.
        const std::string problem = c.DescribeShape(shape);
        if (!problem.empty()) {
            if (problem != link.problem) Log::Error(Where(c) + " " + problem + "; it is left out of the simulation");
            link.problem = problem;
            want = false;
        }
    }
    if (!want) {
        if (link.host) RemoveCollider(c, &exits);
        return;
    }

    // Its body: the Rigidbody2D's, or a static one of its own.
    const Transform& hostTransform = rb ? rb->transform() : c.transform();
    const glm::mat4& ownMatrix = c.transform().LocalToWorld();
    const glm::mat4& hostMatrix = hostTransform.LocalToWorld();
    const float hostAngle = hostTransform.eulerZ();
    // Nothing moved and nothing was changed since the last full sync: the work
    // below would come to the same (no move, the same fixtures), bar a new layer.
    const bool sameHost = rb ? link.host == rb->link_->body && !link.ownBody : link.ownBody && link.host == link.ownBody;
    if (link.poseSynced && !link.fixtures.empty() && link.attached == rb && sameHost && ownMatrix == link.syncedMatrix &&
        hostMatrix == link.syncedHostMatrix && hostAngle == link.syncedHostAngle && shape == link.shape &&
        link.trigger == c.isTrigger() && link.friction == c.friction() && link.bounciness == c.bounciness()) {
        // Fixtures do not store the layer; the filter reads it from the link. A new layer
        // therefore needs only a refilter, not a rebuild.
        if (o.layer() != link.layer) {
            link.layer = o.layer();
            for (b2Fixture* f : link.fixtures) f->Refilter();
        }
        return;
    }
    // Cleared until the end of the work below, so the shortcut above is not taken on the strength
    // of an older pose.
    link.poseSynced = false;
    const Vec2 hostPosition(hostMatrix[3]);
    b2Body* host = nullptr;
    if (rb) {
        host = rb->link_->body;
        if (link.ownBody) {
            // The collider has come under a Rigidbody2D. The fixtures go before the static body,
            // since destroying that body would free them and leave dangling pointers in
            // link.fixtures.
            DestroyFixtures(c, &exits);
            b2_->DestroyBody(link.ownBody);
            link.ownBody = nullptr;
        }
    } else if (!link.ownBody) {
        // A host without an own body was a Rigidbody2D's. It still exists at this point, because
        // RemoveBody clears the host of the colliders it carried.
        if (link.host) DestroyFixtures(c, &exits);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToMeters(hostPosition);
        def.angle = glm::radians(hostAngle);
        link.ownBody = b2_->CreateBody(&def);
        link.ownPosition = hostPosition;
        link.ownAngle = hostAngle;
        host = link.ownBody;
    } else {
        host = link.ownBody;
        if (Moved(hostPosition, hostAngle, link.ownPosition, link.ownAngle)) {
            host->SetTransform(ToMeters(hostPosition), glm::radians(hostAngle));
            link.ownPosition = hostPosition;
            link.ownAngle = hostAngle;
        }
    }
    // Covers a move from one Rigidbody2D to another. It must run before link.host changes, because
    // DestroyFixtures removes the fixtures through the old host.
    if (link.host && link.host != host) DestroyFixtures(c, &exits);
    link.host = host;
    link.attached = rb;

    // Maps the collider's local points into the body's frame, undoing only the body's position and
    // angle, so scale ends up in the shape. With the host at (100, 0), unrotated, and the collider
    // at (110, 0) with scale 2, local (1, 0) is (112, 0) in the world and (12, 0) on the body.
    const Affine2 toBody = Affine2::Compose(Affine2::InversePose(hostPosition, hostAngle), Affine2::FromMatrix(ownMatrix));
    const bool unchanged = shape == link.shape && toBody.NearlyEquals(link.toBody, kPoseTolerance) &&
                           link.trigger == c.isTrigger() && link.friction == c.friction() &&
                           link.bounciness == c.bounciness();
    const int layer = o.layer();
    // Missing fixtures without a recorded problem mean they were taken away and must be made
    // again. With a problem recorded, the same input would fail the same way, so it is not tried
    // until something changes.
    if (!unchanged || (link.fixtures.empty() && link.problem.empty())) {
        BuildFixtures(c, *host, shape, toBody, exits);
    } else if (layer != link.layer) {
        link.layer = layer;
        for (b2Fixture* f : link.fixtures) f->Refilter();
    }
    link.syncedMatrix = ownMatrix;
    link.syncedHostMatrix = hostMatrix;
    link.syncedHostAngle = hostAngle;
    link.poseSynced = !link.fixtures.empty();
}

void PhysicsSystem::BuildFixtures(Collider2D& c, b2Body& host, const ShapeSpec& shape, const Affine2& toBody,
                                  std::vector<ContactEvent>& exits) {
    auto& link = *c.link_;
    // A rebuild ends the solid contacts, and touching pairs begin anew in a later step. Trigger
    // contacts are kept in triggerContacts_ and not touched here, so a rebuilt trigger that still
    // overlaps goes on with stays.
    DestroyFixtures(c, &exits);
    // What the fixtures are built from is recorded even if building fails, which is how
    // SyncCollider knows not to try the same input again.
    link.shape = shape;
    link.toBody = toBody;
    link.trigger = c.isTrigger();
    link.friction = c.friction();
    link.bounciness = c.bounciness();
    link.layer = c.gameObject().layer();
    std::string problem;
    const auto shapes = physics::BuildShapes(shape, toBody, problem);
    if (shapes.empty()) {
        // Kept out until its outline or transform changes; its contacts end now.
        if (problem != link.problem) Log::Error(Where(c) + " " + problem + "; it is left out of the simulation");
        link.problem = problem;
        // Withdraw and not RemoveCollider: the host and the recorded shape have to stay, or the
        // next sync would see a change and try again.
        Withdraw(c, &exits);
        return;
    }
    link.problem.clear();
    for (const auto& shape : shapes) {
        b2FixtureDef def;
        // CreateFixture copies the shape, so the ones in shapes may be freed when this method
        // returns.
        def.shape = shape.get();
        def.density = 1;
        def.friction = std::max(0.0f, c.friction());
        def.restitution = std::max(0.0f, c.bounciness());
        def.isSensor = c.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        link.fixtures.push_back(host.CreateFixture(&def));
    }
    // Adding fixtures makes Box2D recompute the body's mass from density, so the configured mass
    // has to be put back by UpdateMass, which Sync runs after the colliders.
    if (link.attached) link.attached->link_->massDirty = true;
}

// Ends the solid contacts but leaves trigger contacts alone; Withdraw deals with both. With no
// list, contacts are still counted down but nothing is reported.
void PhysicsSystem::DestroyFixtures(Collider2D& c, std::vector<ContactEvent>* exits) {
    auto& link = *c.link_;
    if (link.fixtures.empty()) return;
    // The ray index holds pointers to these shapes, so it must count as out of date before they
    // are freed.
    ++layout_;
    for (b2Fixture* f : link.fixtures) link.host->DestroyFixture(f);  // Box2D ends their contacts here
    link.fixtures.clear();
    if (link.attached) link.attached->link_->massDirty = true;
    // Consumed at once because raw contacts hold plain collider pointers, and the caller may be
    // about to free this collider.
    ConsumeRaw(exits);
}

// Takes a collider out of its contacts, solid and trigger, and out of events still waiting in the
// current step. Exits are put into the list for the caller to deliver; without a list they are
// dropped.
void PhysicsSystem::Withdraw(Collider2D& c, std::vector<ContactEvent>* exits) {
    DestroyFixtures(c, exits);
    const std::uint64_t id = c.InstanceId();
    // Remembers where the trigger exits begin, so the sort below leaves alone what was in the list
    // before them.
    const size_t firstTriggerExit = exits ? exits->size() : 0;
    std::erase_if(triggerContacts_, [&](const TriggerContact& tc) {
        if (tc.key.older != id && tc.key.newer != id) return false;
        // A pair whose enter was not delivered yet never met as far as anyone knows.
        if (exits && !CancelPendingEnter(tc.key, EventKind::TriggerEnter) && !tc.older.Expired() && !tc.newer.Expired())
            exits->push_back(MakeEvent(EventKind::TriggerExit, *tc.older.raw(), *tc.newer.raw()));
        return true;
    });
    if (exits)  // in key order, as the contacts are kept
        std::sort(exits->begin() + static_cast<long>(firstTriggerExit), exits->end(),
                  [](const ContactEvent& a, const ContactEvent& b) { return a.key < b.key; });
    // Exits of this step not yet delivered must go now, before the collider may be freed.
    for (const std::vector<ContactEvent>* list : inFlight_) {
        // The entries are null outside FixedStep's delivery, when nothing is pending.
        if (!list) continue;
        for (const ContactEvent& e : *list)
            if (!e.done && (e.key.older == id || e.key.newer == id)) {
                // The copy must be taken before the original is marked done, or Deliver would skip
                // the copy too. Waiting enters and stays are only marked, so they are not sent.
                if (exits && IsExit(static_cast<int>(e.kind))) exits->push_back(e);
                e.done = true;
            }
    }
}

void PhysicsSystem::RemoveCollider(Collider2D& c, std::vector<ContactEvent>* exits) {
    auto& link = *c.link_;
    // Comes before the own body is destroyed, since the fixtures are removed through it.
    Withdraw(c, exits);
    if (link.ownBody) b2_->DestroyBody(link.ownBody);
    link.ownBody = nullptr;
    link.host = nullptr;
    link.attached = nullptr;
    // An empty shape makes a returning collider count as changed, so its fixtures are built again.
    link.shape = {};
}

// Takes out whatever depends on the body before the body itself: first the colliders it carries,
// then the joints at either end. Done the other way round, Box2D would free the fixtures while the
// links still pointed at them.
void PhysicsSystem::RemoveBody(Rigidbody2D& rb, std::vector<ContactEvent>* exits) {
    auto& link = *rb.link_;
    if (!link.body) return;
    for (Collider2D* c : colliders_)
        if (c->link_->host == link.body) RemoveCollider(*c, exits);
    for (Joint2D* j : joints_)
        if (j->link_->joint && (j->link_->own == link.body || j->link_->connected == link.body)) RemoveJoint(*j);
    // Saved while the body still exists, in world units and degrees, for CreateBody to use if the
    // body comes back.
    link.velocity = ToPixels(link.body->GetLinearVelocity());
    link.angularVelocity = glm::degrees(link.body->GetAngularVelocity());
    // Static bodies are left out because they are not awake in Box2D, and a body later turned
    // dynamic would otherwise start asleep.
    link.asleep = link.body->GetType() != b2_staticBody && !link.body->IsAwake();
    b2_->DestroyBody(link.body);
    link.body = nullptr;
    ConsumeRaw(exits);
}

void PhysicsSystem::SyncJoint(Joint2D& j) {
    auto& link = *j.link_;
    Rigidbody2D* own = j.IsAlive() ? j.GetComponent<Rigidbody2D>() : nullptr;
    Rigidbody2D* other = j.connectedBody.get();
    // raw() is set but get() gives nothing: a body was named and has since been destroyed. This is
    // kept apart from no body being named, which ties the joint to the ground.
    const bool lost = j.connectedBody.raw() && !other;  // its connected body was destroyed
    b2Body* ownBody = own ? own->link_->body : nullptr;
    b2Body* otherBody = other ? other->link_->body : (lost ? nullptr : ground_);
    const bool active = j.IsAlive() && j.enabled() && j.gameObject().activeInHierarchy();
    if (active && !own && !link.warned) {
        Log::Error(Where(j) + " needs a Rigidbody2D on its object; it holds nothing");
        link.warned = true;
    }
    // Both ends need a Box2D body, and they must differ, because Box2D does not allow a joint from
    // a body to itself.
    const bool want = active && ownBody && otherBody && ownBody != otherBody;
    // A Box2D joint cannot be moved to other bodies, so a changed end means removing it and making
    // a new one below.
    if (link.joint && (!want || link.own != ownBody || link.connected != otherBody)) RemoveJoint(j);
    if (!want) return;
    if (link.joint) {
        j.Refresh(*link.joint);
        return;
    }
    // RemoveJoint leaves this flag set, so a joint that is switched off and on again keeps its
    // first anchors and reference angle instead of taking them from wherever the bodies are now.
    if (!link.configured) {
        j.Configure(*otherBody, *ownBody, link);
        link.configured = true;
    }
    link.joint = j.Make(*b2_, *otherBody, *ownBody, link);
    // Lets OnJointGone find its way back to the component.
    link.joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(&j);
    link.own = ownBody;
    link.connected = otherBody;
}

void PhysicsSystem::RemoveJoint(Joint2D& j) {
    auto& link = *j.link_;
    if (link.joint) b2_->DestroyJoint(link.joint);
    // Cleared here by hand, because Box2D does not report a joint destroyed through DestroyJoint
    // to the listener.
    link.joint = nullptr;
    link.own = link.connected = nullptr;
}

void PhysicsSystem::OnJointGone(b2Joint& joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint.GetUserData().pointer)) {
        j->link_->joint = nullptr;
        j->link_->own = j->link_->connected = nullptr;
    }
}

// Looks at the components as they are now, not as last synced, so it notices a collider or body
// switched off or destroyed by a callback since then. The body asked is the one attached at the
// last sync.
bool PhysicsSystem::ShouldSimulate(const Collider2D& c) const {
    if (!c.IsAlive() || !c.enabled() || !c.gameObject().activeInHierarchy()) return false;
    const Rigidbody2D* rb = c.link_->attached;
    return !rb || (rb->IsAlive() && rb->enabled() && rb->simulated && rb->link_->body);
}

// --- stepping ---------------------------------------------------------------------

void PhysicsSystem::FixedStep(World& world) {
    ConnectPointer();
    // Brings in changes made by code before the step. It may deliver exits, so game code can run
    // here, before the poses are saved.
    Sync();
    const float dt = world.time().fixedDeltaTime;
    if (!(dt > 0)) return;
    // Poses from before the step, so that WriteBack can tell which bodies it moved. Static bodies
    // are left out because a step does not move them.
    std::vector<std::pair<Rigidbody2D*, b2Transform>> before;
    for (Rigidbody2D* b : bodies_)
        if (b2Body* body = b->link_->body; body && body->GetType() != b2_staticBody)
            before.emplace_back(b, body->GetTransform());
    b2_->Step(dt, kVelocityIterations, kPositionIterations);
    // The ray index holds copies of body poses, which the step may have changed.
    ++layout_;
    WriteBack(before);

    // Built in delivery order: each kind's list is in key order, the kinds follow EventKind.
    // The lists are kept between steps: a large scene's would otherwise be mapped afresh each time.
    // Plain references, not a structured binding: clang 14 (the sanitizer tree) cannot capture those.
    auto& solid = stepLists_.solid;
    auto& triggerExits = stepLists_.triggerExits;
    auto& triggerEnters = stepLists_.triggerEnters;
    auto& stays = stepLists_.stays;
    auto& events = stepLists_.events;
    for (auto* list : {&solid, &triggerExits, &triggerEnters, &stays, &events}) list->clear();
    ConsumeRaw(&solid);
    // Box2D reports contacts in an order of its own; sorting by kind and pair makes the delivery
    // order depend on instance ids instead.
    std::sort(solid.begin(), solid.end(), [](const ContactEvent& a, const ContactEvent& b) {
        return std::tie(a.kind, a.key) < std::tie(b.kind, b.key);
    });
    FindTriggerContacts(triggerExits, triggerEnters, stays);
    events.reserve(solid.size() + triggerExits.size() + triggerEnters.size());
    const auto take = [&events](std::vector<ContactEvent>& from) {
        std::move(from.begin(), from.end(), std::back_inserter(events));
    };
    const auto takeSolid = [&](EventKind kind) {
        for (ContactEvent& e : solid)
            if (e.kind == kind) events.push_back(std::move(e));
    };
    // Exits go before enters, and within both trigger events go before collision events.
    take(triggerExits);
    takeSolid(EventKind::CollisionExit);
    take(triggerEnters);
    takeSolid(EventKind::CollisionEnter);
    // The stays, the bulk of a busy scene, follow from their own list.
    inFlight_ = {&events, &stays};
    // Callbacks may remove colliders while these lists are walked. Withdraw and CancelPendingEnter
    // reach the lists through inFlight_ but only mark entries done, without adding or erasing, so
    // the loops in Deliver stay valid.
    Deliver(events);
    Deliver(stays);
    inFlight_ = {};
    events.clear();  // lets go of the colliders
    stays.clear();
    Sweep();
}

void PhysicsSystem::WriteBack(const std::vector<std::pair<Rigidbody2D*, b2Transform>>& before) {
    std::vector<Rigidbody2D*> moved;
    for (const auto& [rb, was] : before) {
        const b2Transform& now = rb->link_->body->GetTransform();
        // Compared exactly, so a resting body causes no transform write and does not count as a
        // change to the world.
        if (now.p != was.p || now.q.s != was.q.s || now.q.c != was.q.c) moved.push_back(rb);
    }
    // Parents first: a child written before its parent would be carried off again.
    std::stable_sort(moved.begin(), moved.end(),
                     [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->link_->depth < b->link_->depth; });
    for (Rigidbody2D* rb : moved) {
        const b2Body& body = *rb->link_->body;
        Transform& t = rb->transform();
        // Physics knows only x and y; the object keeps its z.
        t.SetPosition(Vec3(ToPixels(body.GetPosition()), t.position().z));
        if (!rb->freezeRotation) t.SetEulerZ(glm::degrees(body.GetAngle()));
    }
    // A second loop, because writing a parent shifts its children until they are written
    // themselves. The pose is read back from the transform and not taken from Box2D, so rounding
    // on the way does not look like a move at the next sync.
    for (Rigidbody2D* rb : moved) {
        rb->link_->syncedPosition = Vec2(rb->transform().position());
        rb->link_->syncedAngle = rb->transform().eulerZ();
    }
}

// --- contacts --------------------------------------------------------------------

void PhysicsSystem::OnContact(b2Contact& contact, bool begin) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    RawContact raw;
    raw.a = a;
    raw.b = b;
    raw.begin = begin;
    // Only a beginning contact carries points, normal and velocity; an end is recorded as just the
    // pair.
    if (begin) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        // The world manifold has room for more points than are in use, so the count comes from the
        // contact's own manifold.
        const int count = contact.GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) raw.points.push_back(ToPixels(manifold.points[i]));
        raw.normal = {manifold.normal.x, manifold.normal.y};
        // Without a contact point the velocities are compared at the centre of mass of A's body.
        const b2Vec2 at = count > 0 ? manifold.points[0] : contact.GetFixtureA()->GetBody()->GetWorldCenter();
        // Velocity of B as seen from A. ConsumeRaw flips the sign where A is the newer collider.
        raw.relativeVelocity = ToPixels(contact.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at) -
                                        contact.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at));
    }
    raw_.push_back(std::move(raw));
}

// Looks for an enter of this pair that is queued in the running step but not sent. Marking it done
// and returning true tells the caller to leave out the exit as well, so callbacks do not hear of a
// contact that ended before it was announced.
bool PhysicsSystem::CancelPendingEnter(const PairKey& key, EventKind kind) {
    for (const std::vector<ContactEvent>* list : inFlight_) {
        if (!list) continue;
        for (const ContactEvent& e : *list)
            if (!e.done && e.kind == kind && e.key == key) {
                e.done = true;
                return true;
            }
    }
    return false;
}

// The same key comes out whichever side is named first: ids 9 and 4 give {4, 9}. The lower id
// counts as the older collider.
PhysicsSystem::PairKey PhysicsSystem::KeyOf(const Collider2D& a, const Collider2D& b) {
    const std::uint64_t x = a.InstanceId(), y = b.InstanceId();
    return {std::min(x, y), std::max(x, y)};
}

PhysicsSystem::ContactEvent PhysicsSystem::MakeEvent(EventKind kind, Collider2D& a, Collider2D& b) const {
    ContactEvent e;
    FillEvent(e, kind, a, b);
    return e;
}

void PhysicsSystem::FillEvent(ContactEvent& e, EventKind kind, Collider2D& a, Collider2D& b) const {
    const bool aOlder = a.InstanceId() < b.InstanceId();
    Collider2D& older = aOlder ? a : b;
    Collider2D& newer = aOlder ? b : a;
    e.kind = kind;
    e.key = KeyOf(a, b);
    e.older.Reset(&older);
    e.newer.Reset(&newer);
    // A body's object hears its child colliders' contacts as well.
    auto bodyObject = [](const Collider2D& c) -> GameObject* {
        const Rigidbody2D* rb = c.link_->attached;
        // Null when the body sits on the collider's own object, so that object is not called twice
        // for one event.
        return rb && &rb->gameObject() != &c.gameObject() ? &rb->gameObject() : nullptr;
    };
    e.olderBody.Reset(bodyObject(older));
    e.newerBody.Reset(bodyObject(newer));
}

void PhysicsSystem::ConsumeRaw(std::vector<ContactEvent>* out) {
    // Emptied first, so a contact is counted once even though this is called from several places.
    std::vector<RawContact> raw = std::move(raw_);
    raw_.clear();
    for (RawContact& r : raw) {
        const PairKey key = KeyOf(*r.a, *r.b);
        if (r.begin) {
            SolidContact& sc = solidContacts_[key];
            // Colliders with several fixtures or pieces can have several Box2D contacts with each
            // other; the count merges them. Two begins go from 0 to 1, which is the enter, and
            // then to 2, which is silent. The ends go to 1, silent, and to 0, which is the exit.
            if (sc.touching++ > 0) continue;
            const bool aOlder = r.a->InstanceId() < r.b->InstanceId();
            sc.older.Reset(aOlder ? r.a : r.b);
            sc.newer.Reset(aOlder ? r.b : r.a);
            // Only the report is skipped when there is no list; the count above has to be kept in
            // any case.
            if (!out) continue;
            ContactEvent e = MakeEvent(EventKind::CollisionEnter, *r.a, *r.b);
            e.points = std::move(r.points);
            // Box2D's normal points from A to B. It is stored as pointing from older to newer, so
            // it is turned round when A is the newer one; the relative velocity likewise.
            e.normal = aOlder ? r.normal : -r.normal;
            e.relativeVelocity = aOlder ? r.relativeVelocity : -r.relativeVelocity;
            out->push_back(std::move(e));
            continue;
        }
        auto it = solidContacts_.find(key);
        if (it == solidContacts_.end() || --it->second.touching > 0) continue;
        solidContacts_.erase(it);
        if (!out) continue;
        // Met and parted before anyone was told: neither is told.
        auto met = std::find_if(out->begin(), out->end(), [&](const ContactEvent& e) {
            return e.kind == EventKind::CollisionEnter && e.key == key && !e.done;
        });
        // The enter may still be in this list, or queued in the running step. Only if it is in
        // neither place has it been sent, and then the pair gets an exit.
        if (met != out->end()) out->erase(met);
        else if (!CancelPendingEnter(key, EventKind::CollisionEnter))
            out->push_back(MakeEvent(EventKind::CollisionExit, *r.a, *r.b));
    }
}

// Finds the overlapping pairs that involve a trigger and compares them with those of the last
// pass. It works on the fixtures' Box2D poses, so it belongs after the step, and leaves
// triggerContacts_ sorted by key for the next merge and for HasTriggerContact.
void PhysicsSystem::FindTriggerContacts(std::vector<ContactEvent>& exits, std::vector<ContactEvent>& enters,
                                        std::vector<ContactEvent>& stays) {
    // A new number makes the bounds cached in the links out of date, so BoundsOf works them out
    // afresh, once per collider.
    ++triggerPass_;
    std::vector<FoundPair>& now = foundPairs_;
    now.clear();
    // Sweep and prune over the exact bounds of everything in the simulation: a pair
    // is a candidate when its bounds overlap (touching counts) and one side is a trigger.
    extents_.clear();
    extentInfo_.clear();
    for (Collider2D* c : colliders_) {
        if (c->link_->fixtures.empty()) continue;
        const physics::ColliderLink& link = BoundsOf(*c);
        extentInfo_.push_back({c, link.attached, c->InstanceId(), 0, link.layer, link.axisAlignedBox});
    }
    {  // ranks by id, so that pairs can be put into key order by counting
        // buckets_ is borrowed here as scratch space and refilled for the counting pass further
        // down.
        std::vector<std::uint32_t>& order = buckets_;
        order.resize(extentInfo_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
        std::sort(order.begin(), order.end(),
                  [this](std::uint32_t x, std::uint32_t y) { return extentInfo_[x].id < extentInfo_[y].id; });
        // Ids 40, 7 and 19 get ranks 2, 0 and 1. Ranks are dense, unlike ids, so they can serve as
        // array indices.
        for (size_t r = 0; r < order.size(); ++r) extentInfo_[order[r]].rank = static_cast<std::uint32_t>(r);
    }
    for (size_t i = 0; i < extentInfo_.size(); ++i) {
        const physics::ColliderLink& link = *extentInfo_[i].collider->link_;
        const b2AABB& b = link.bounds;
        extents_.push_back({b.lowerBound.x, b.upperBound.x, b.lowerBound.y, b.upperBound.y, static_cast<std::uint32_t>(i),
                            link.trigger});
    }
    std::sort(extents_.begin(), extents_.end(), [](const Extent& x, const Extent& y) { return x.left < y.left; });
    std::vector<FoundPair>& found = pairsInOrder_;
    found.clear();
    const Extent* const sweep = extents_.data();
    const size_t count = extents_.size();
    for (size_t i = 0; i < count; ++i) {
        const Extent& c = sweep[i];
        // The extents are sorted by left edge, so the first one that starts beyond c's right edge
        // ends the search: those after it start no further left.
        for (size_t j = i + 1; j < count && sweep[j].left <= c.right; ++j) {
            const Extent& d = sweep[j];
            if ((!c.trigger && !d.trigger) || d.bottom > c.top || c.bottom > d.top) continue;
            // As Meet and Overlap have it; two boxes with overlapping bounds overlap.
            const ExtentInfo& ci = extentInfo_[c.index];
            const ExtentInfo& di = extentInfo_[d.index];
            if ((ci.attached && ci.attached == di.attached) || !LayersMeet(ci.layer, di.layer)) continue;
            if (!(ci.box && di.box) && !Overlap(*ci.collider, *di.collider)) continue;
            const bool cOlder = ci.id < di.id;
            found.push_back({cOlder ? PairKey{ci.id, di.id} : PairKey{di.id, ci.id}, ci.collider, di.collider,
                             cOlder ? ci.rank : di.rank});
        }
    }
    // Into key order: a counting pass by the older side's rank, then each (small) bucket by the newer.
    const auto olderRank = [](const FoundPair& f) { return f.olderRank; };
    // One slot more than there are ranks, with counts shifted up by one, so that the running sum
    // turns them into start positions. Older ranks 1, 0, 1 among three colliders give 0, 1, 2, 0
    // and then 0, 1, 3, 3: rank 0 starts at 0 and rank 1 at 1.
    buckets_.assign(extentInfo_.size() + 1, 0);
    for (const FoundPair& f : found) ++buckets_[olderRank(f) + 1];
    for (size_t r = 1; r < buckets_.size(); ++r) buckets_[r] += buckets_[r - 1];
    now.resize(found.size());
    for (const FoundPair& f : found) now[buckets_[olderRank(f)]++] = f;
    // Placing the pairs moved each start on to the end of its bucket, so buckets_[r] is now where
    // bucket r ends and the next one starts. Within a bucket the older side is the same, and
    // sorting by the newer id completes the key order.
    for (size_t r = 0, start = 0; r + 1 < buckets_.size(); start = buckets_[r++])
        std::sort(now.begin() + static_cast<long>(start), now.begin() + static_cast<long>(buckets_[r]),
                  [](const FoundPair& x, const FoundPair& y) { return x.key.newer < y.key.newer; });
    // Merge with the pairs of the last pass (both in key order): new ones enter,
    // found again stay, missing ones exit.
    std::vector<TriggerContact>& next = triggerScratch_;
    next.clear();
    next.reserve(now.size());
    auto old = triggerContacts_.begin();
    const auto leave = [this, &exits](const TriggerContact& tc) {
        // A collider that has been freed cannot be named in an event, so such a pair ends
        // silently.
        if (!tc.older.Expired() && !tc.newer.Expired())
            exits.push_back(MakeEvent(EventKind::TriggerExit, *tc.older.raw(), *tc.newer.raw()));
    };
    for (const FoundPair& f : now) {
        // With 1-2 and 1-5 from the last pass and 1-2 and 2-3 found now, 1-2 stays, 1-5 is passed
        // over on the way to 2-3 and exits, and 2-3 enters.
        for (; old != triggerContacts_.end() && old->key < f.key; ++old) leave(*old);
        if (old != triggerContacts_.end() && old->key == f.key) {
            FillEvent(stays.emplace_back(), EventKind::TriggerStay, *f.a, *f.b);
            next.push_back(std::move(*old));
            ++old;
        } else {
            ContactEvent e = MakeEvent(EventKind::TriggerEnter, *f.a, *f.b);
            next.push_back({f.key, e.older, e.newer});
            enters.push_back(std::move(e));
        }
    }
    // Pairs beyond the last one found now are gone as well.
    for (; old != triggerContacts_.end(); ++old) leave(*old);
    triggerContacts_.swap(next);
    next.clear();  // lets go of the colliders
}

// The binary search needs triggerContacts_ in key order. The merge builds it that way, and erasing
// in Withdraw keeps the order.
bool PhysicsSystem::HasTriggerContact(const PairKey& key) const {
    const auto it = std::lower_bound(triggerContacts_.begin(), triggerContacts_.end(), key,
                                     [](const TriggerContact& tc, const PairKey& k) { return tc.key < k; });
    return it != triggerContacts_.end() && it->key == key;
}

// Worked out once per trigger pass and kept in the link. The collider must have fixtures: without
// any, the bounds would stay as they were in an earlier pass.
const physics::ColliderLink& PhysicsSystem::BoundsOf(const Collider2D& c) const {
    physics::ColliderLink& link = *c.link_;
    if (link.boundsPass == triggerPass_) return link;
    link.boundsPass = triggerPass_;
    bool first = true;
    for (const b2Fixture* f : link.fixtures)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            const b2AABB box = physics::CoreBounds(*f->GetShape(), child, f->GetBody()->GetTransform());
            if (first) link.bounds = box;
            else link.bounds.Combine(box);
            first = false;
        }
    // Only a single fixture qualifies. With several, the joined bounds may cover gaps that the
    // shapes leave open.
    link.axisAlignedBox =
        link.fixtures.size() == 1 &&
        physics::IsAxisAlignedBox(*link.fixtures[0]->GetShape(), link.fixtures[0]->GetBody()->GetTransform());
    return link;
}

// Goes from cheap to exact: joined bounds, then the case where both bounds are the shapes
// themselves, then piece against piece until one pair overlaps.
bool PhysicsSystem::Overlap(const Collider2D& a, const Collider2D& b) const {
    // Most pairs are UI rectangles: their bounds settle it.
    const physics::ColliderLink& la = BoundsOf(a);
    const physics::ColliderLink& lb = BoundsOf(b);
    if (!b2TestOverlap(la.bounds, lb.bounds)) return false;
    if (la.axisAlignedBox && lb.axisAlignedBox) return true;
    for (const b2Fixture* fa : a.link_->fixtures)
        for (const b2Fixture* fb : b.link_->fixtures) {
            const b2Shape& sa = *fa->GetShape();
            const b2Shape& sb = *fb->GetShape();
            const b2Transform& xa = fa->GetBody()->GetTransform();
            const b2Transform& xb = fb->GetBody()->GetTransform();
            for (int32 i = 0; i < sa.GetChildCount(); ++i)
                for (int32 k = 0; k < sb.GetChildCount(); ++k) {
                    b2AABB boxA, boxB;  // the cheap test first: most candidates only share the tree's margins
                    sa.ComputeAABB(&boxA, xa, i);
                    sb.ComputeAABB(&boxB, xb, k);
                    if (b2TestOverlap(boxA, boxB) && physics::ShapesOverlap(sa, i, xa, sb, k, xb)) return true;
                }
        }
    return false;
}

void PhysicsSystem::Deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        if (e.done) continue;
        // Marked before the call, so that a callback which switches a side off does not find this
        // event still pending and have Withdraw deal with it again.
        e.done = true;
        DeliverOne(e);
    }
}

void PhysicsSystem::DeliverOne(const ContactEvent& e) {
    // The contact may have ended since: a callback switched one side off. A trigger pair
    // ends only through Withdraw, which marks this step's events of the pair done.
    if (e.kind == EventKind::CollisionEnter && !solidContacts_.contains(e.key)) return;
    // The older collider's side hears of the contact first. Send checks again that both sides are
    // still there, as the first call may have changed that.
    Send(e, true);
    Send(e, false);
}

// Tells one side: first the collider's own object, then the object of its body if that is a
// different one. Checks are repeated only after game code has run, since nothing can have changed
// before.
void PhysicsSystem::Send(const ContactEvent& e, bool toOlder) {
    const Ref<Collider2D>& self = toOlder ? e.older : e.newer;
    const Ref<Collider2D>& other = toOlder ? e.newer : e.older;
    const bool exit = IsExit(static_cast<int>(e.kind));
    // Exits may speak of a collider asked to be destroyed (not yet freed); the rest only of live ones.
    const auto live = [&] { return !self.Expired() && !other.Expired() && (exit || (self.get() && other.get())); };
    if (!live()) return;
    // The collider's own object lives as long as the collider; the body's object is held by the event.
    GameObject* const ownObject = &self.raw()->gameObject();
    const Ref<GameObject>& bodyObject = toOlder ? e.olderBody : e.newerBody;
    const auto receiver = [&](int k) -> GameObject* {
        if (k == 1) return bodyObject.get();
        return !self.Expired() && ownObject->IsAlive() ? ownObject : nullptr;
    };
    Collision2D collision;
    if (e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionExit) {
        // The stored values are as seen from older to newer. A stored normal of (0, 1) reaches the
        // older side as (0, -1) and the newer as (0, 1), so it points from the other collider
        // towards the receiver. The relative velocity is that of the other side seen from the
        // receiver.
        const float sign = toOlder ? 1.0f : -1.0f;
        collision.collider = other.raw();
        collision.otherCollider = self.raw();
        collision.rigidbody = other.raw()->link_->attached;
        collision.gameObject = &other.raw()->gameObject();
        collision.relativeVelocity = e.relativeVelocity * sign;
        for (Vec2 p : e.points) collision.contacts.push_back({p, -e.normal * sign});
    }
    // Callbacks may deliver more contacts before this returns: each depth has its own list.
    if (sendDepth_ == sendBuffers_.size()) sendBuffers_.emplace_back();
    // This reference is used across callbacks that may append to sendBuffers_, so the container
    // has to leave its elements in place when it grows.
    std::vector<std::pair<Component*, std::uint64_t>>& components = sendBuffers_[sendDepth_];
    ++sendDepth_;
    // Lowers the depth on each way out, including the early returns below.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{sendDepth_};
    bool called = false;  // whether game code has run since the checks were made
    for (int k = 0; k < 2; ++k) {
        if (called && !live()) return;
        const GameObject* o = receiver(k);
        if (!o || !o->activeInHierarchy()) continue;
        components.clear();
        // The id is kept beside the pointer because a component made during a callback could get
        // the address of one that was freed; comparing pointers alone would take it for the old
        // one.
        for (const auto& c : o->components()) components.emplace_back(c.get(), c->InstanceId());
        bool fresh = true;  // the list was just taken from the object
        for (const auto& [component, id] : components) {
            if (called && !fresh) {
                if (!live()) return;
                // An earlier callback may have switched the object off or destroyed it,
                o = receiver(k);
                // Leaves this object's list only; the outer loop still goes on to the body's
                // object.
                if (!o || !o->activeInHierarchy()) break;
                // or destroyed this component: it is called only while it is still on the object.
                const auto& now = o->components();
                if (std::none_of(now.begin(), now.end(), [c = component](const auto& p) { return p.get() == c; }) ||
                    component->InstanceId() != id)
                    continue;
            }
            fresh = false;
            if (!component->IsAlive()) continue;
            // Set before the call, so the next component or object goes through the checks again.
            called = true;
            Component* c = component;
            Collider2D& with = *other.raw();
            switch (e.kind) {
                case EventKind::TriggerEnter: c->OnTriggerEnter2D(with); break;
                case EventKind::TriggerStay: c->OnTriggerStay2D(with); break;
                case EventKind::TriggerExit: c->OnTriggerExit2D(with); break;
                case EventKind::CollisionEnter: c->OnCollisionEnter2D(collision); break;
                case EventKind::CollisionExit: c->OnCollisionExit2D(collision); break;
            }
        }
    }
}

void PhysicsSystem::Sweep() {
    // Colliders destroyed (or switched off through their fields) by callbacks
    // give no notice: find those still in contact and send their exits now.
    for (int round = 0; round < 8; ++round) {
        // Only a collider still in the simulation can be in a contact; few of those
        // have been switched off, so the contacts are searched for those few only.
        std::vector<Collider2D*> gone;
        for (Collider2D* c : colliders_) {
            // Without fixtures a collider is already out of its contacts, and one that should
            // still be simulated needs no exit.
            if (c->link_->fixtures.empty() || ShouldSimulate(*c)) continue;
            const std::uint64_t id = c->InstanceId();
            const auto involves = [id](const PairKey& k) { return k.older == id || k.newer == id; };
            if (std::any_of(triggerContacts_.begin(), triggerContacts_.end(),
                            [&](const TriggerContact& tc) { return involves(tc.key); }) ||
                std::any_of(solidContacts_.begin(), solidContacts_.end(), [&](const auto& sc) { return involves(sc.first); }))
                gone.push_back(c);
        }
        // Callbacks for the exits may switch off more colliders, hence the repeated rounds. The
        // limit stops callbacks that would keep this going; what remains after it is taken out by
        // the next Sync.
        if (gone.empty()) return;
        std::sort(gone.begin(), gone.end(),
                  [](const Collider2D* a, const Collider2D* b) { return a->InstanceId() < b->InstanceId(); });
        std::vector<ContactEvent> exits;
        // The whole group is removed before anything is delivered, so callbacks do not run while
        // some of these colliders are still in the simulation.
        for (Collider2D* c : gone) RemoveCollider(*c, &exits);
        Deliver(exits);
    }
}

}  // namespace engine
