// Ray, point, overlap and pick queries. Each brings the simulation in line
// with the scene first, then asks Box2D's tree for candidates and tests exactly.
#include <algorithm>
#include <cmath>
#include <tuple>

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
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

struct RayQuery final : b2RayCastCallback {
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        hits.push_back({fixture, point, normal, fraction});
        return 1;  // keep going: every collider along the whole ray
    }
};

Vec2 TextureCoordOf(const Collider2D& c, Vec2 point) {
    const auto* quad = dynamic_cast<const CanvasQuadCollider*>(&c);
    return quad ? quad->TextureCoord(point) : Vec2(0, 0);
}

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
    Sync();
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
    Sync();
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

// The first of what RaycastAll would list (nearest, then oldest), without
// collecting and sorting everything along the ray.
RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const float directionLength = glm::length(direction);
    const Vec2 d = directionLength > 0 ? direction / directionLength : Vec2(0, 0);
    const float length = directionLength > 0 ? std::clamp(distance, 0.0f, kLongestRay) : 0.0f;
    RaycastHit2D best;
    const auto better = [&best](float dist, const Collider2D& c) {
        return !best.collider || dist < best.distance || (dist == best.distance && c.InstanceId() < best.collider->InstanceId());
    };
    const std::vector<Collider2D*> atOrigin = At(origin, layerMask);
    for (Collider2D* c : atOrigin)
        if (better(0, *c)) {
            best = RaycastHit2D{};
            best.collider = c;
            best.point = origin;
            best.normal = -d;
        }
    if (length > 0 && !std::isnan(length)) {
        struct Nearest final : b2RayCastCallback {
            PhysicsSystem& system;
            const std::vector<Collider2D*>& skip;
            int mask;
            float length;
            decltype(better)& consider;
            RaycastHit2D& best;
            Nearest(PhysicsSystem& s, const std::vector<Collider2D*>& k, int m, float l, decltype(better)& c, RaycastHit2D& b)
                : system(s), skip(k), mask(m), length(l), consider(c), best(b) {}
            float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                Collider2D* c = ColliderOf(fixture);
                if (!c || !system.Accepts(*c, mask) || std::find(skip.begin(), skip.end(), c) != skip.end()) return -1;
                const float dist = fraction * length;
                if (consider(dist, *c)) {
                    best.collider = c;
                    best.point = ToPixels(point);
                    best.normal = {normal.x, normal.y};
                    best.fraction = fraction;
                    best.distance = dist;
                }
                // Nothing farther can come first; one step beyond keeps ties at the same distance.
                return std::nextafter(best.fraction, 2.0f);
            }
        } query(*this, atOrigin, layerMask, length, better, best);
        b2_->RayCast(&query, ToMeters(origin), ToMeters(origin + d * length));
    }
    if (best.collider) best.textureCoord = TextureCoordOf(*best.collider, best.point);
    return best;
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    const float directionLength = glm::length(direction);
    const Vec2 d = directionLength > 0 ? direction / directionLength : Vec2(0, 0);
    const float length = directionLength > 0 ? std::clamp(distance, 0.0f, kLongestRay) : 0.0f;
    std::vector<RaycastHit2D> hits;
    // Colliders around the origin are hit at once, facing back along the ray.
    for (Collider2D* c : At(origin, layerMask)) {
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = origin;
        hit.normal = -d;
        hits.push_back(hit);
    }
    if (length > 0 && !std::isnan(length)) {
        RayQuery query;
        b2_->RayCast(&query, ToMeters(origin), ToMeters(origin + d * length));
        std::sort(query.hits.begin(), query.hits.end(),
                  [](const RayQuery::Hit& a, const RayQuery::Hit& b) { return a.fraction < b.fraction; });
        for (const RayQuery::Hit& h : query.hits) {
            Collider2D* c = ColliderOf(h.fixture);
            if (!c || !Accepts(*c, layerMask)) continue;
            if (std::any_of(hits.begin(), hits.end(), [c](const RaycastHit2D& x) { return x.collider == c; })) continue;
            RaycastHit2D hit;
            hit.collider = c;
            hit.point = ToPixels(h.point);
            hit.normal = {h.normal.x, h.normal.y};
            hit.fraction = h.fraction;
            hit.distance = h.fraction * length;
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->InstanceId() < b.collider->InstanceId();
    });
    for (RaycastHit2D& h : hits) h.textureCoord = TextureCoordOf(*h.collider, h.point);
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
