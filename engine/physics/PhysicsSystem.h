// The 2D physics of one world. It owns the Box2D world, keeps it in step with
// the scene's colliders, bodies and joints, steps it in every physics step and
// delivers the trigger and collision callbacks afterwards; it also answers ray,
// point and overlap queries. Game code finds it with world.GetSystem<Physics2D>().
//
// Contacts. Two colliders whose layers collide touch as triggers when at least one
// is a trigger and their shapes overlap; no body is needed, so a UI image moved by
// its transform meets a trigger target. Solid contacts follow Box2D (at least one
// dynamic body). Colliders on the same Rigidbody2D never meet.
//
// Delivery, after each step: exits (trigger, then collision), enters (likewise),
// then stays (in every step after the enter while the overlap lasts); within each,
// by the pair's creation ids (older collider first), the older collider's object
// hearing it first. A Rigidbody2D's object hears its child colliders' contacts too.
// Callbacks reach every live component of an active object, disabled ones
// included, never a destroyed one.
// A collider that leaves the simulation while touching (switched off, its object
// deactivated or destroyed, its body taken out) sends its exits at once.
//
// Query order: nearest first (by distance from the query point to the centre of
// the collider's bounds; for rays, along the ray), ties by creation order (older
// first). Picks (what lies under a point, as seen by the viewer) are topmost first.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"

class b2World;
class b2Body;
class b2Shape;
class b2Fixture;
class b2Contact;
class b2Joint;

namespace engine {

class Rigidbody2D;
class Joint2D;
class PhysicsPointer;
namespace physics {
struct ShapeSpec;
struct Affine2;
struct ColliderLink;
class RayIndex;
}  // namespace physics

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vec2 point{0, 0};                // world units
    Vec2 normal{0, 0};               // of the surface hit; against the ray when it starts inside
    float distance = 0;              // world units from the origin
    float fraction = 0;              // of the ray's length
    Vec2 textureCoord{0, 0};         // on a CanvasQuadCollider: where on its rectangle (u, v in 0..1)

    explicit operator bool() const { return collider != nullptr; }
    GameObject* gameObject() const;
    Rigidbody2D* rigidbody() const;
};

class PhysicsSystem final : public WorldSystem {
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    // Rays against a scene that stays as it is before they walk a grid built for it
    // (building it costs about as much as this many rays through Box2D's tree save).
    static constexpr int kRaysBeforeGrid = 16;

    // Reads the "physics" section of assets/game.json when there is one:
    //   "physics": { "gravity": [0, -981], "ignoreLayerCollisions": [["Water", "Paint"]],
    //                "queriesHitTriggers": true }
    // adds itself to the world's event system as a pointer raycaster, and takes in the
    // physics components already enabled in the world.
    explicit PhysicsSystem(World& world);
    // A system lives as long as its world; it does not take its raycaster back from the
    // event system (which may already be gone when the world's systems are freed).
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // World units per second squared; the default is 9.81 m/s² down at 100 units a metre.
    Vec2 gravity() const { return gravity_; }
    void SetGravity(Vec2 worldUnitsPerSecondSquared);
    bool queriesHitTriggers = true;  // whether ray, point and overlap queries see triggers

    // --- collision matrix: which layers meet (all do at first) ---
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // By layer name; an unknown name is logged and nothing changes.
    bool IgnoreLayerCollision(std::string_view layerA, std::string_view layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // A layer mask from names; unknown names are logged and left out.
    int GetMask(std::initializer_list<std::string_view> layerNames) const;

    // --- queries; each sees every change made before it (it syncs when anything changed) ---
    // A ray that starts inside a collider hits it at its origin. A distance of 0
    // finds what lies at the origin.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kUnlimited, int layerMask = kAllLayers);
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                         int layerMask = kAllLayers);
    Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
    Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees = 0, int layerMask = kAllLayers);
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees = 0, int layerMask = kAllLayers);
    // What a ray from the viewer through a world point meets first: the topmost collider there
    // (UI above the world; higher canvas or renderer sorting first; then later in the hierarchy).
    RaycastHit2D Pick(Vec2 worldPoint, int layerMask = kAllLayers);
    std::vector<RaycastHit2D> PickAll(Vec2 worldPoint, int layerMask = kAllLayers);

    // Brings the simulation in line with the scene now; steps and queries do it themselves
    // (a step always, a query when the world's change count or a collider setting says so).
    void SyncTransforms();

    void FixedStep(World& world) override;
    void BeforeUpdate(World& world) override;
    void SceneChanged(World& world) override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    friend class Joint2D;
    struct Listener;

    struct PairKey {
        std::uint64_t older = 0, newer = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    struct TriggerContact {
        PairKey key;
        Ref<Collider2D> older, newer;
    };
    struct SolidContact {
        Ref<Collider2D> older, newer;
        int touching = 0;  // Box2D contacts between them (one per edge of a chain)
    };
    // Collected from Box2D while it works; turned into events afterwards.
    struct RawContact {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool begin = false;
        std::vector<Vec2> points;
        Vec2 normal{0, 0};            // from a to b
        Vec2 relativeVelocity{0, 0};  // b's minus a's
    };
    enum class EventKind { TriggerExit, CollisionExit, TriggerEnter, CollisionEnter, TriggerStay };
    struct ContactEvent {
        EventKind kind;
        PairKey key;
        Ref<Collider2D> older, newer;
        Ref<GameObject> olderBody, newerBody;  // body objects that hear it besides the colliders' own
        std::vector<Vec2> points;
        Vec2 normal{0, 0};            // from older to newer
        Vec2 relativeVelocity{0, 0};  // newer's minus older's
        mutable bool done = false;
    };
    using Owners = std::unordered_map<const GameObject*, Rigidbody2D*>;

    // --- components come and go ---
    void Register(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Register(Joint2D& joint);
    void SwitchedOff(Collider2D& collider);  // OnDisable: exits now
    void SwitchedOff(Rigidbody2D& body);
    void SwitchedOff(Joint2D& joint);
    void Forget(Collider2D& collider);  // destructor: quietly
    void Forget(Rigidbody2D& body);
    void Forget(Joint2D& joint);

    // --- keeping Box2D in line with the scene ---
    void Sync();
    // What queries call: a sync unless nothing it looks at has changed since the last one.
    void SyncForQuery();
    void SettingsChanged() { stale_ = true; }  // a collider's setter
    Owners CollectOwners();
    Rigidbody2D* OwnerOf(const GameObject& object, const Owners& owners) const;
    void SyncBody(Rigidbody2D& body, std::vector<ContactEvent>& exits);
    void SyncCollider(Collider2D& collider, const Owners& owners, std::vector<ContactEvent>& exits);
    void SyncJoint(Joint2D& joint);
    void CreateBody(Rigidbody2D& body);
    void UpdateMass(Rigidbody2D& body);
    void BuildFixtures(Collider2D& collider, b2Body& host, const physics::ShapeSpec& shape,
                       const physics::Affine2& toBody, std::vector<ContactEvent>& exits);
    // A null `exits` means quietly: the collider is being freed.
    void RemoveCollider(Collider2D& collider, std::vector<ContactEvent>* exits);
    void Withdraw(Collider2D& collider, std::vector<ContactEvent>* exits);  // its contacts end; its body stays
    void DestroyFixtures(Collider2D& collider, std::vector<ContactEvent>* exits);
    void RemoveBody(Rigidbody2D& body, std::vector<ContactEvent>* exits);
    void RemoveJoint(Joint2D& joint);
    void OnJointGone(b2Joint& joint);
    bool ShouldSimulate(const Collider2D& collider) const;
    bool SolidPairAllowed(const b2Fixture& a, const b2Fixture& b) const;
    void Refilter();

    // --- stepping and contacts ---
    void WriteBack(const std::vector<std::pair<Rigidbody2D*, b2Transform>>& before);
    void OnContact(b2Contact& contact, bool begin);
    void ConsumeRaw(std::vector<ContactEvent>* out);
    void FindTriggerContacts(std::vector<ContactEvent>& exits, std::vector<ContactEvent>& enters,
                             std::vector<ContactEvent>& stays);
    bool Overlap(const Collider2D& a, const Collider2D& b) const;
    const physics::ColliderLink& BoundsOf(const Collider2D& c) const;  // for this trigger pass
    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
    bool HasTriggerContact(const PairKey& key) const;
    // Drops an enter of this step not yet delivered; true when there was one.
    bool CancelPendingEnter(const PairKey& key, EventKind kind);
    ContactEvent MakeEvent(EventKind kind, Collider2D& a, Collider2D& b) const;
    void FillEvent(ContactEvent& e, EventKind kind, Collider2D& a, Collider2D& b) const;
    void Deliver(const std::vector<ContactEvent>& events);
    void DeliverOne(const ContactEvent& event);
    void Send(const ContactEvent& event, bool toOlder);
    void Sweep();
    bool LayersMeet(int a, int b) const;
    bool Meet(const Collider2D& a, const Collider2D& b) const;

    // --- queries ---
    bool SceneUnchanged() const;  // nothing a query looks at changed since the last sync
    // The ray index, up to date; null when Box2D's tree serves better (or must: the scene changed).
    const physics::RayIndex* RayIndexForQuery();
    template <class Visit>
    void WalkRay(b2RayCastInput input, int layerMask, bool firstOnly, float length, Visit&& visit);
    bool Accepts(const Collider2D& collider, int layerMask) const;
    std::vector<Collider2D*> Overlapping(const b2Shape& shape, const b2Transform& xf, int layerMask);
    std::vector<Collider2D*> At(Vec2 point, int layerMask);
    void SortNearest(std::vector<Collider2D*>& colliders, Vec2 from) const;
    void SortTopmost(std::vector<Collider2D*>& colliders) const;
    RaycastHit2D PickHit(Collider2D& collider, Vec2 point) const;

    void ReadSettings();
    void ConnectPointer();

    World& world_;
    std::unique_ptr<b2World> b2_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;  // the fixed end of joints without a connected body
    Vec2 gravity_{0, -981};
    std::array<std::uint32_t, 32> meets_;  // bit b of row a: layers a and b meet
    std::vector<Collider2D*> colliders_;   // registration order
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Joint2D*> joints_;
    // Sorted by key: each step merges the pairs it finds into it in one pass.
    std::vector<TriggerContact> triggerContacts_;
    std::vector<TriggerContact> triggerScratch_;
    std::uint64_t triggerPass_ = 0;
    std::map<PairKey, SolidContact> solidContacts_;
    std::vector<RawContact> raw_;
    std::unique_ptr<physics::ShapeSpec> scratch_;          // reused by every sync
    // The step's events being delivered: exits and enters, then the stays.
    std::array<const std::vector<ContactEvent>*, 2> inFlight_{};
    int syncing_ = 0;
    // The world's change count when the last sync began, and whether anything the
    // count does not cover (collider settings, components coming and going) changed since.
    std::uint64_t syncedChanges_ = 0;
    bool stale_ = true;
    // Ray casts: an index over the simulated shapes, rebuilt on demand when the layout
    // (bumped by every sync, step and removal of fixtures) has moved on.
    std::unique_ptr<physics::RayIndex> rayIndex_;
    std::uint64_t layout_ = 1;
    std::uint64_t indexLayout_ = 0;
    std::uint64_t raysLayout_ = 0;  // the layout that raysInLayout_ counts rays for
    int raysInLayout_ = 0;
    struct FoundPair {
        PairKey key;
        Collider2D* a;
        Collider2D* b;
        std::uint32_t olderRank = 0;  // the older side's place among the simulated colliders by id
    };
    std::vector<FoundPair> foundPairs_;
    // The trigger pass's working lists: the simulated colliders by the left edge
    // of their bounds and by id, and the pairs found, bucketed by their older side.
    struct Extent {  // what the sweep reads for every candidate
        float left, right, bottom, top;
        std::uint32_t index;  // into extentInfo_
        bool trigger;
    };
    struct ExtentInfo {  // what it reads for the candidates whose bounds overlap
        Collider2D* collider;
        const Rigidbody2D* attached;
        std::uint64_t id;
        std::uint32_t rank;
        int layer;
        bool box;  // an axis-aligned box, so its bounds are its shape
    };
    std::vector<Extent> extents_;
    std::vector<ExtentInfo> extentInfo_;
    std::vector<std::uint32_t> buckets_;
    std::vector<FoundPair> pairsInOrder_;
    struct StepLists {
        std::vector<ContactEvent> solid, triggerExits, triggerEnters, stays, events;
    } stepLists_;
    // Receivers of a delivery (component and its id), one list per nesting depth.
    std::deque<std::vector<std::pair<Component*, std::uint64_t>>> sendBuffers_;
    size_t sendDepth_ = 0;
    std::unique_ptr<PhysicsPointer> pointer_;
    bool pointerConnected_ = false;
};

using Physics2D = PhysicsSystem;

}  // namespace engine
