// Ray, point, overlap and pick queries. Each first brings the simulation in line
// with the scene when anything changed since the last time, then asks Box2D's
// tree for candidates and tests them exactly. Rays against a scene that stays as
// it is walk a grid built for it instead, with the same exact tests.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <tuple>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Portable.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RayIndex.h"
#include "engine/physics/Units.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"

namespace engine {

using physics::ColliderOf;
using physics::ToMeters;
using physics::ToPixels;

namespace {

constexpr float kLongestRay = 1e6f;  // world units: what an unlimited ray reaches

struct CandidateQuery final : b2QueryCallback {
    std::vector<Collider2D*> found;
    bool ReportFixture(b2Fixture* fixture) override {
        Collider2D* c = ColliderOf(fixture);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return true;
    }
};

Vec2 TextureCoordOf(const Collider2D& c, Vec2 point) { return c.HitTextureCoord(point); }

// Drawing order, for picking: what is drawn later is on top.
struct DrawKey {
    int ui = 0;
    int sorting = 0;
    int order = 0;
    std::vector<int> path;  // sibling indices from the root down
    std::uint64_t id = 0;
    Collider2D* collider = nullptr;
};

DrawKey DrawKeyOf(Collider2D& c) {
    DrawKey key;
    key.collider = &c;
    key.id = c.InstanceId();
    GameObject& o = c.gameObject();
    if (const Canvas* canvas = o.transform().IsRect() ? o.GetComponentInParent<Canvas>() : nullptr) {
        key.ui = 1;
        key.sorting = canvas->effectiveSortingOrder();
    } else {
        for (const auto& component : o.components())
            if (const auto* r = dynamic_cast<const Renderable*>(component.get()); r && component->IsAlive()) {
                key.sorting = r->SortingLayer();
                key.order = r->SortingOrder();
                break;
            }
    }
    for (const GameObject* p = &o; p; p = p->parent()) key.path.push_back(p->GetSiblingIndex());
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

}  // namespace

bool PhysicsSystem::Accepts(const Collider2D& c, int layerMask) const {
    const auto& link = *c.link_;
    if (link.fixtures.empty() || !ShouldSimulate(c)) return false;
    if (link.trigger && !queriesHitTriggers) return false;
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer <= 31 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u);
}

std::vector<Collider2D*> PhysicsSystem::Overlapping(const b2Shape& shape, const b2Transform& xf, int layerMask) {
    SyncForQuery();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    CandidateQuery query;
    b2_->QueryAABB(&query, box);
    std::vector<Collider2D*> out;
    for (Collider2D* c : query.found) {
        if (!Accepts(*c, layerMask)) continue;
        const bool hit = std::any_of(c->link_->fixtures.begin(), c->link_->fixtures.end(), [&](const b2Fixture* f) {
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child)
                if (physics::ShapesOverlap(shape, 0, xf, *f->GetShape(), child, f->GetBody()->GetTransform()))
                    return true;
            return false;
        });
        if (hit) out.push_back(c);
    }
    return out;
}

std::vector<Collider2D*> PhysicsSystem::At(Vec2 point, int layerMask) {
    SyncForQuery();
    const b2Vec2 p = ToMeters(point);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    CandidateQuery query;
    b2_->QueryAABB(&query, box);
    std::vector<Collider2D*> out;
    for (Collider2D* c : query.found)
        if (Accepts(*c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
    return out;
}

void PhysicsSystem::SortNearest(std::vector<Collider2D*>& colliders, Vec2 from) const {
    std::vector<std::tuple<float, std::uint64_t, Collider2D*>> keyed;
    for (Collider2D* c : colliders) keyed.emplace_back(glm::length(c->bounds().center() - from), c->InstanceId(), c);
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = std::get<2>(keyed[i]);
}

void PhysicsSystem::SortTopmost(std::vector<Collider2D*>& colliders) const {
    std::vector<DrawKey> keys;
    for (Collider2D* c : colliders) keys.push_back(DrawKeyOf(*c));
    std::sort(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
        if (std::tie(a.ui, a.sorting, a.order) != std::tie(b.ui, b.sorting, b.order))
            return std::tie(a.ui, a.sorting, a.order) > std::tie(b.ui, b.sorting, b.order);
        if (a.path != b.path) return a.path > b.path;  // later in the hierarchy, children after parents
        return a.id < b.id;
    });
    for (size_t i = 0; i < keys.size(); ++i) colliders[i] = keys[i].collider;
}

// --- rays -------------------------------------------------------------------------

namespace {

// Box2D's tree walk along a ray with our own leaf test, inlined: no virtual
// callback, candidates filtered before any exact test.
template <class Leaf>
struct TreeRay {
    Leaf& leaf;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) { return leaf(input, proxyId); }
};

// What one shape child says about a ray: it holds the origin, the ray meets it, or neither.
struct PieceHit {
    enum class Kind { Miss, Inside, Along } kind = Kind::Miss;
    float fraction = 0;
    b2Vec2 point{0, 0}, normal{0, 0};
};

// The exact tests a fixture makes, on its shape and its body's pose; `box` holds
// the child: only then can the origin lie inside it.
PieceHit TestPiece(const b2Shape& shape, const b2Transform& pose, int child, const b2AABB& box,
                   const b2RayCastInput& input) {
    const b2Vec2 p = input.p1;
    PieceHit hit;
    if (p.x >= box.lowerBound.x && p.y >= box.lowerBound.y && p.x <= box.upperBound.x && p.y <= box.upperBound.y &&
        shape.TestPoint(pose, p)) {
        hit.kind = PieceHit::Kind::Inside;
        return hit;
    }
    b2RayCastOutput out;
    if (!shape.RayCast(&out, input, pose, child)) return hit;
    hit.kind = PieceHit::Kind::Along;
    hit.fraction = out.fraction;
    hit.point = (1.0f - out.fraction) * input.p1 + out.fraction * input.p2;  // as Box2D's own ray cast has it
    hit.normal = out.normal;
    return hit;
}

// Just past a fraction in [0, 1]: a reach that keeps hits at exactly that fraction
// (and is never 0, which would end Box2D's walk, nor a slow subnormal number).
float JustPast(float fraction) {
    return fraction < FLT_MIN ? FLT_MIN : BitCast<float>(BitCast<std::uint32_t>(fraction) + 1u);
}

// Without the index, a first cast this far (world units) settles most rays in a
// busy scene; farther reaches follow only when it finds nothing.
constexpr float kFirstReach = 200.0f;
constexpr float kReachGrowth = 8.0f;
// Pieces' boxes in the index are widened by this (metres) against rounding.
constexpr float kIndexMargin = 1e-4f;

}  // namespace

bool PhysicsSystem::SceneUnchanged() const {
    // Transforms, parents, activation, enabling, layers and destruction count as world
    // changes; collider settings and registrations set stale_. A body's `simulated` is
    // a plain field, so it is compared here (bodies are few).
    return !stale_ && syncedChanges_ == world_.changeCount() &&
           std::none_of(bodies_.begin(), bodies_.end(),
                        [](const Rigidbody2D* b) { return b->simulated != b->link_->simulatedSeen; });
}

const physics::RayIndex* PhysicsSystem::RayIndexForQuery() {
    // Only while nothing changed since the last sync: then every collider with
    // fixtures is simulated, and the layers and trigger flags the index holds are true.
    if (!SceneUnchanged()) return nullptr;
    if (indexLayout_ == layout_) return rayIndex_.get();
    // A few rays after a change are cheaper through Box2D's tree.
    if (raysLayout_ != layout_) {
        raysLayout_ = layout_;
        raysInLayout_ = 0;
    }
    if (++raysInLayout_ < kRaysBeforeGrid) return nullptr;
    physics::RayIndex& index = *rayIndex_;
    index.Clear();
    for (Collider2D* c : colliders_) {
        const physics::ColliderLink& link = *c->link_;
        if (link.fixtures.empty()) continue;
        const int layer = c->gameObject().layer();
        const std::uint32_t bit = layer >= 0 && layer <= 31 ? 1u << layer : 0u;
        for (b2Fixture* f : link.fixtures)
            for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                physics::RayIndex::Piece piece;
                f->GetShape()->ComputeAABB(&piece.box, f->GetBody()->GetTransform(), child);
                if (!piece.box.IsValid()) continue;  // a pose gone to infinity: nothing to hit
                piece.box.lowerBound -= b2Vec2(kIndexMargin, kIndexMargin);
                piece.box.upperBound += b2Vec2(kIndexMargin, kIndexMargin);
                piece.shape = f->GetShape();
                piece.pose = f->GetBody()->GetTransform();
                piece.collider = c;
                piece.child = child;
                piece.layerBit = bit;
                piece.trigger = link.trigger;
                index.Add(piece);
            }
    }
    index.Build();
    indexLayout_ = layout_;
    return &index;
}

// Calls visit(collider, hit) for the accepted shape children that hold the ray's
// origin or meet the ray, with the reach it returns (negative: unchanged). With
// `firstOnly` the walk may stop once nothing farther can come first.
template <class Visit>
void PhysicsSystem::WalkRay(b2RayCastInput input, int layerMask, bool firstOnly, float length, Visit&& visit) {
    if (const physics::RayIndex* index = RayIndexForQuery()) {
        const auto mask = static_cast<std::uint32_t>(layerMask);
        index->RayCast(input, [&](const physics::RayIndex::Piece& p) -> float {
            if (!(p.layerBit & mask) || (p.trigger && !queriesHitTriggers)) return -1;
            const PieceHit hit = TestPiece(*p.shape, p.pose, p.child, p.box, input);
            return hit.kind == PieceHit::Kind::Miss ? -1.0f : visit(*p.collider, hit);
        });
        return;
    }
    const b2BroadPhase& tree = b2_->GetContactManager().m_broadPhase;
    bool found = false;
    const auto leaf = [&](const b2RayCastInput& in, int32 proxyId) -> float {
        const auto* proxy = static_cast<const b2FixtureProxy*>(tree.GetUserData(proxyId));
        Collider2D* c = ColliderOf(proxy->fixture);
        if (!c || !Accepts(*c, layerMask)) return -1;
        const b2Fixture& f = *proxy->fixture;
        const PieceHit hit = TestPiece(*f.GetShape(), f.GetBody()->GetTransform(), proxy->childIndex, tree.GetFatAABB(proxyId), in);
        if (hit.kind == PieceHit::Kind::Miss) return -1;
        const float next = visit(*c, hit);
        found = found || next >= 0;
        return next;
    };
    TreeRay<decltype(leaf)> walker{leaf};
    if (!firstOnly) {
        tree.RayCast(&walker, input);
        return;
    }
    // Growing reaches over the same segment, so that fractions (and points) come out
    // exactly as one cast over the whole length would give them.
    const float whole = input.maxFraction;
    for (float reach = std::min(whole, kFirstReach / length);; reach = std::min(whole, reach * kReachGrowth)) {
        input.maxFraction = reach;
        tree.RayCast(&walker, input);
        if (found || reach >= whole) return;
    }
}

// The first of what RaycastAll would list (nearest, then oldest), without
// collecting and sorting everything along the ray.
RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    SyncForQuery();
    const float directionLength = glm::length(direction);
    const Vec2 d = directionLength > 0 ? direction / directionLength : Vec2(0, 0);
    const float length = directionLength > 0 ? std::clamp(distance, 0.0f, kLongestRay) : 0.0f;
    RaycastHit2D best;
    const auto better = [&best](float dist, const Collider2D& c) {
        return !best.collider || dist < best.distance || (dist == best.distance && c.InstanceId() < best.collider->InstanceId());
    };
    const auto inside = [&](Collider2D* c) {
        best = RaycastHit2D{};
        best.collider = c;
        best.point = origin;
        best.normal = -d;
    };
    if (!(length > 0)) {  // no length (or none that makes sense): what lies at the origin
        for (Collider2D* c : At(origin, layerMask))
            if (better(0, *c)) inside(c);
    } else {
        b2RayCastInput input;
        input.p1 = ToMeters(origin);
        input.p2 = ToMeters(origin + d * length);
        input.maxFraction = 1;
        WalkRay(input, layerMask, true, length, [&](Collider2D& c, const PieceHit& hit) -> float {
            if (hit.kind == PieceHit::Kind::Inside) {
                if (better(0, c)) inside(&c);
            } else {
                const float dist = hit.fraction * length;
                if (better(dist, c)) {
                    best.collider = &c;
                    best.point = ToPixels(hit.point);
                    best.normal = {hit.normal.x, hit.normal.y};
                    best.fraction = hit.fraction;
                    best.distance = dist;
                }
            }
            // Nothing farther can come first; one step beyond keeps ties at the same distance.
            return JustPast(best.fraction);
        });
    }
    if (best.collider) best.textureCoord = TextureCoordOf(*best.collider, best.point);
    return best;
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    SyncForQuery();
    const float directionLength = glm::length(direction);
    const Vec2 d = directionLength > 0 ? direction / directionLength : Vec2(0, 0);
    const float length = directionLength > 0 ? std::clamp(distance, 0.0f, kLongestRay) : 0.0f;
    struct Found {
        RaycastHit2D hit;
        bool inside;
    };
    std::vector<Found> found;
    // Colliders around the origin are hit at once, facing back along the ray.
    const auto inside = [&](Collider2D* c) {
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = origin;
        hit.normal = -d;
        found.push_back({hit, true});
    };
    if (!(length > 0)) {
        for (Collider2D* c : At(origin, layerMask)) inside(c);
    } else {
        b2RayCastInput input;
        input.p1 = ToMeters(origin);
        input.p2 = ToMeters(origin + d * length);
        input.maxFraction = 1;
        WalkRay(input, layerMask, false, length, [&](Collider2D& c, const PieceHit& piece) -> float {
            if (piece.kind == PieceHit::Kind::Inside) {
                inside(&c);
                return -1;
            }
            RaycastHit2D hit;
            hit.collider = &c;
            hit.point = ToPixels(piece.point);
            hit.normal = {piece.normal.x, piece.normal.y};
            hit.fraction = piece.fraction;
            hit.distance = piece.fraction * length;
            found.push_back({hit, false});
            return -1;  // keep going: every collider along the whole ray
        });
    }
    // Each collider once, where the ray meets it first (around the origin before anything else).
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        const std::uint64_t ia = a.hit.collider->InstanceId(), ib = b.hit.collider->InstanceId();
        return std::tie(a.hit.distance, ia, b.inside, a.hit.fraction) < std::tie(b.hit.distance, ib, a.inside, b.hit.fraction);
    });
    std::vector<RaycastHit2D> hits;
    for (const Found& f : found) {
        if (std::any_of(hits.begin(), hits.end(), [&](const RaycastHit2D& h) { return h.collider == f.hit.collider; }))
            continue;
        hits.push_back(f.hit);
        hits.back().textureCoord = TextureCoordOf(*f.hit.collider, f.hit.point);
    }
    return hits;
}

// --- overlaps ---------------------------------------------------------------------

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point, int layerMask) {
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out = At(point, layerMask);
    SortNearest(out, point);
    return out;
}

Collider2D* PhysicsSystem::OverlapCircle(Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsSystem::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    if (!(radius >= 0)) {
        Log::Error("OverlapCircle: the radius must not be negative");
        return {};
    }
    b2CircleShape circle;
    circle.m_p = ToMeters(center);
    circle.m_radius = physics::ToMeters(radius);
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out = Overlapping(circle, identity, layerMask);
    SortNearest(out, center);
    return out;
}

Collider2D* PhysicsSystem::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
    std::vector<Collider2D*> all = OverlapBoxAll(center, size, angleDegrees, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsSystem::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, int layerMask) {
    if (!(size.x > 0 && size.y > 0)) {
        Log::Error("OverlapBox: the size must be positive");
        return {};
    }
    b2PolygonShape box;
    box.SetAsBox(physics::ToMeters(size.x * 0.5f), physics::ToMeters(size.y * 0.5f), ToMeters(center),
                 glm::radians(angleDegrees));
    box.m_radius = 0;
    b2Transform identity;
    identity.SetIdentity();
    std::vector<Collider2D*> out = Overlapping(box, identity, layerMask);
    SortNearest(out, center);
    return out;
}

// --- picks ------------------------------------------------------------------------

RaycastHit2D PhysicsSystem::PickHit(Collider2D& c, Vec2 point) const {
    RaycastHit2D hit;
    hit.collider = &c;
    hit.point = point;
    hit.textureCoord = TextureCoordOf(c, point);
    return hit;
}

RaycastHit2D PhysicsSystem::Pick(Vec2 worldPoint, int layerMask) {
    std::vector<Collider2D*> under = At(worldPoint, layerMask);
    if (under.empty()) return {};
    SortTopmost(under);
    return PickHit(*under.front(), worldPoint);
}

std::vector<RaycastHit2D> PhysicsSystem::PickAll(Vec2 worldPoint, int layerMask) {
    std::vector<Collider2D*> under = At(worldPoint, layerMask);
    SortTopmost(under);
    std::vector<RaycastHit2D> out;
    for (Collider2D* c : under) out.push_back(PickHit(*c, worldPoint));
    return out;
}

}  // namespace engine
