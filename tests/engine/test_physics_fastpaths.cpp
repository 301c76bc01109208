// The shortcuts of the physics layer against the long way round: the first ray
// hit against the full sorted list, the trigger pass against shape-by-shape
// overlap queries, and the sync that skips unchanged colliders against every
// kind of change made between two queries.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>

#include "engine/anim/Animation.h"
#include "test_physics_world.h"

namespace engine::test {
namespace {

class PhysicsFastPaths : public PhysicsWorld {
public:
    std::mt19937 rng{11};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }

    struct Shape {
        GameObject* object;
        bool circle;
        Vec2 size;  // box size, or (radius, radius)
    };
    std::vector<Shape> shapes;

    // A cluttered field: rotated boxes and circles, some triggers, some on another layer.
    void Field(int count, float triggerShare) {
        for (int i = 0; i < count; ++i) {
            GameObject* o = world().CreateObject("S" + std::to_string(i));
            o->transform().SetPosition({Uniform(-500, 500), Uniform(-300, 300), 0});
            const bool circle = i % 4 == 3;
            Shape s{o, circle, {}};
            Collider2D* c = nullptr;
            if (circle) {
                auto* cc = o->AddComponent<CircleCollider2D>();
                cc->SetRadius(Uniform(20, 70));
                s.size = {cc->radius(), cc->radius()};
                c = cc;
            } else {
                o->transform().SetLocalEulerZ(i % 3 == 0 ? Uniform(0, 90) : 0);
                auto* box = o->AddComponent<BoxCollider2D>();
                box->SetSize({Uniform(40, 150), Uniform(40, 150)});
                s.size = box->size();
                c = box;
            }
            c->SetIsTrigger(Uniform(0, 1) < triggerShare);
            if (i % 7 == 0) o->SetLayer(world().LayerFromName("Fish"));
            o->AddComponent<ContactProbe>();
            shapes.push_back(s);
        }
    }
    Collider2D* ColliderOfShape(const Shape& s) { return s.object->GetComponent<Collider2D>(); }

    // What the same ray hits, cast often enough that the last casts walk the grid
    // (those after a change go through Box2D's tree until then).
    std::vector<Collider2D*> CastsBothWays(Vec2 origin, Vec2 direction, float distance,
                                           int mask = PhysicsSystem::kAllLayers) {
        std::vector<Collider2D*> out;
        for (int i = 0; i <= PhysicsSystem::kRaysBeforeGrid; ++i)
            out.push_back(physics().Raycast(origin, direction, distance, mask).collider);
        return out;
    }

    // Pairs (by object name) that an overlap query with each trigger's own shape finds.
    std::set<std::pair<std::string, std::string>> QueriedPairs() {
        std::set<std::pair<std::string, std::string>> out;
        for (const Shape& s : shapes) {
            Collider2D* c = ColliderOfShape(s);
            if (!c->isTrigger()) continue;
            const Vec2 at = PositionOf(s.object);
            const std::vector<Collider2D*> hits =
                s.circle ? physics().OverlapCircleAll(at, s.size.x)
                         : physics().OverlapBoxAll(at, s.size, s.object->transform().eulerZ());
            for (Collider2D* d : hits) {
                if (d == c || physics().GetIgnoreLayerCollision(c->gameObject().layer(), d->gameObject().layer())) continue;
                const std::string a = c->gameObject().name(), b = d->gameObject().name();
                out.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
            }
        }
        return out;
    }
    std::set<std::pair<std::string, std::string>> TouchingPairs() {
        std::set<std::pair<std::string, std::string>> out;
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j)
                if (ColliderOfShape(shapes[i])->IsTouching(*ColliderOfShape(shapes[j]))) {
                    const std::string a = shapes[i].object->name(), b = shapes[j].object->name();
                    out.insert(a < b ? std::make_pair(a, b) : std::make_pair(b, a));
                }
        return out;
    }
};

TEST_F(PhysicsFastPaths, TheFirstRayHitIsTheHeadOfTheFullList) {
    Field(90, 0.5f);
    const int fish = 1 << world().LayerFromName("Fish");
    int hits = 0, inside = 0;
    for (int i = 0; i < 600; ++i) {
        // Every fifth ray starts in a collider; lengths finite, unlimited or zero; some masked.
        Vec2 origin{Uniform(-600, 600), Uniform(-380, 380)};
        if (i % 5 == 0) origin = PositionOf(shapes[static_cast<size_t>(i) % shapes.size()].object);
        const float a = Uniform(0, 6.2831853f);
        const Vec2 direction = Vec2(std::cos(a), std::sin(a)) * (i % 11 == 0 ? 0.0f : Uniform(0.5f, 3));
        const float distance = i % 3 == 0 ? PhysicsSystem::kUnlimited : i % 13 == 0 ? 0.0f : Uniform(10, 800);
        const int mask = i % 4 == 0 ? fish : i % 4 == 1 ? ~fish : PhysicsSystem::kAllLayers;
        physics().queriesHitTriggers = i % 9 != 0;
        const RaycastHit2D first = physics().Raycast(origin, direction, distance, mask);
        const std::vector<RaycastHit2D> all = physics().RaycastAll(origin, direction, distance, mask);
        ASSERT_EQ(static_cast<bool>(first), !all.empty()) << "ray " << i;
        if (all.empty()) continue;
        ++hits;
        inside += all.front().distance == 0;
        EXPECT_EQ(first.collider, all.front().collider) << "ray " << i;
        EXPECT_EQ(first.point, all.front().point) << "ray " << i;
        EXPECT_EQ(first.normal, all.front().normal) << "ray " << i;
        EXPECT_EQ(first.distance, all.front().distance) << "ray " << i;
        EXPECT_EQ(first.fraction, all.front().fraction) << "ray " << i;
    }
    EXPECT_GT(hits, 200);
    EXPECT_GT(inside, 50);
}

TEST_F(PhysicsFastPaths, TriggerPairsAreTheOnesOverlapQueriesFind) {
    Field(70, 0.6f);
    physics().IgnoreLayerCollision("Fish", "Default");
    for (int round = 0; round < 4; ++round) {
        Journal().clear();
        Step();
        const auto expected = QueriedPairs();
        EXPECT_EQ(TouchingPairs(), expected) << "round " << round;
        // Each side hears each pair once a step, as an enter or a stay.
        int heard = 0;
        for (const std::string& n : Journal())
            heard += n.find(".TriggerEnter(") != std::string::npos || n.find(".TriggerStay(") != std::string::npos;
        EXPECT_EQ(heard, 2 * static_cast<int>(expected.size())) << "round " << round;
        EXPECT_GT(expected.size(), 20u);
        // Shuffle a third of them for the next round: some pairs end, some begin, most stay.
        for (size_t i = 0; i < shapes.size(); i += 3)
            MoveTo(shapes[i].object, PositionOf(shapes[i].object) + Vec2(Uniform(-60, 60), Uniform(-60, 60)));
    }
}

// Queries between changes skip the sync, and rays walk a grid of the standing
// scene: every kind of change must still reach the next query, whichever way
// it casts (rays after a change go through Box2D's tree until enough of them
// make the grid worth building).
TEST_F(PhysicsFastPaths, EveryChangeBetweenTwoQueriesIsSeen) {
    struct Row {
        const char* change;
        std::function<void(PhysicsFastPaths&, GameObject*)> apply;
        Vec2 probe;     // where to look afterwards
        bool hitAfter;  // whether the box is found there
    };
    const auto box = [](GameObject* o) { return o->GetComponent<BoxCollider2D>(); };
    const auto kinematicBody = [](GameObject* o) {
        auto* body = o->AddComponent<Rigidbody2D>();
        body->bodyType = RigidbodyType2D::Kinematic;
        return body;
    };
    const std::vector<Row> rows = {
        {"moved", [](auto&, GameObject* o) { MoveTo(o, {300, 0}); }, {300, 0}, true},
        {"turned", [](auto&, GameObject* o) { o->transform().SetLocalEulerZ(90); }, {0, 15}, true},
        {"scaled", [](auto&, GameObject* o) { o->transform().SetLocalScale({4, 1, 1}); }, {70, 0}, true},
        {"resized", [&](auto&, GameObject* o) { box(o)->SetSize({200, 20}); }, {90, 0}, true},
        {"offset", [&](auto&, GameObject* o) { box(o)->SetOffset({0, 80}); }, {0, 80}, true},
        {"resized through its scene field",
         [&](auto&, GameObject* o) {
             struct NoReferences final : LoadContext {
                 void ResolveLater(std::string, std::function<std::string(GameObject*)>) override {}
                 GameObject* CurrentObject() const override { return nullptr; }
             } context;
             box(o)->type().FindField("size")->read(*box(o), Json::array({200, 20}), context);
         },
         {90, 0}, true},
        {"parent moved", [](auto&, GameObject* o) { MoveTo(o->parent(), {0, -200}); }, {0, -200}, true},
        {"put under a moved object",
         [](auto& t, GameObject* o) {
             GameObject* away = t.world().CreateObject("Away", o->parent());
             MoveTo(away, {0, 200});
             o->SetParent(away, false);
         },
         {0, 200}, true},
        {"made a trigger while queries skip triggers",
         [&](auto& t, GameObject* o) {
             t.physics().queriesHitTriggers = false;
             box(o)->SetIsTrigger(true);
         },
         {0, 0}, false},
        {"moved to a masked-out layer", [](auto&, GameObject* o) { o->SetLayer(o->world().LayerFromName("Fish")); }, {0, 0}, false},
        {"moved to a masked-out layer and back",
         [](auto& t, GameObject* o) {
             o->SetLayer(o->world().LayerFromName("Fish"));
             t.physics().Raycast({-100, 0}, {1, 0}, 1000);
             o->SetLayer(0);
         },
         {0, 0}, true},
        {"switched off", [&](auto&, GameObject* o) { box(o)->SetEnabled(false); }, {0, 0}, false},
        {"switched off and on again",
         [&](auto& t, GameObject* o) {
             box(o)->SetEnabled(false);
             t.physics().Raycast({-100, 0}, {1, 0}, 1000);
             box(o)->SetEnabled(true);
         },
         {0, 0}, true},
        {"deactivated", [](auto&, GameObject* o) { o->SetActive(false); }, {0, 0}, false},
        {"its parent deactivated and activated again",
         [](auto& t, GameObject* o) {
             o->parent()->SetActive(false);
             t.physics().Raycast({-100, 0}, {1, 0}, 1000);
             o->parent()->SetActive(true);
         },
         {0, 0}, true},
        {"destroyed", [](auto& t, GameObject* o) { t.world().Destroy(o); }, {0, 0}, false},
        {"given a body on a moved parent",
         [&](auto&, GameObject* o) {
             kinematicBody(o->parent());
             MoveTo(o->parent(), {0, -200});
         },
         {0, -200}, true},
        {"its body's `simulated` written off", [&](auto&, GameObject* o) { kinematicBody(o)->simulated = false; }, {0, 0}, false},
        {"its body's `simulated` written off and on again",
         [&](auto& t, GameObject* o) {
             Rigidbody2D* body = kinematicBody(o);
             body->simulated = false;
             t.physics().Raycast({-100, 0}, {1, 0}, 1000);
             body->simulated = true;
         },
         {0, 0}, true},
        {"its body destroyed, leaving it a static collider",
         [&](auto& t, GameObject* o) {
             Rigidbody2D* body = kinematicBody(o);
             t.physics().Raycast({-100, 0}, {1, 0}, 1000);
             t.world().Destroy(body);
         },
         {0, 0}, true},
    };
    const int mask = ~(1 << world().LayerFromName("Fish"));
    for (const Row& r : rows) {
        GameObject* row = world().CreateObject("Row");
        GameObject* o = WorldBox(std::string("Box ") + r.change, {0, 0}, {40, 20}, false, row);
        Collider2D* collider = o->GetComponent<Collider2D>();
        ASSERT_EQ(physics().OverlapPoint({0, 0}, mask), collider) << r.change;
        for (Collider2D* hit : CastsBothWays({-100, 0}, {1, 0}, 1000, mask)) ASSERT_EQ(hit, collider) << r.change;
        r.apply(*this, o);
        Collider2D* found = physics().OverlapPoint(r.probe, mask);
        EXPECT_EQ(found != nullptr && found->gameObject().name() == o->name(), r.hitAfter) << r.change;
        // From inside the box when it is still there, else along the old ray.
        const Vec2 from = r.hitAfter ? r.probe : Vec2(-100, 0);
        const std::vector<Collider2D*> hits = CastsBothWays(from, {1, 0}, r.hitAfter ? 5.0f : 1000.0f, mask);
        for (size_t i = 0; i < hits.size(); ++i)
            EXPECT_EQ(hits[i] != nullptr && hits[i]->gameObject().name() == o->name(), r.hitAfter)
                << r.change << ", cast " << i;
        physics().queriesHitTriggers = true;
        world().DestroyImmediate(row);
        Tick();
    }
}

// Between changes a UI collider's shape follows its rectangle and its parents' too.
TEST_F(PhysicsFastPaths, AUiColliderFollowsItsRectangleBetweenTwoQueries) {
    GameObject* panel = Box("Panel", {0, 0}, {300, 300});
    GameObject* item = UiCollider("Item", {0, 0}, {40, 40}, false, panel);
    Collider2D* collider = item->GetComponent<Collider2D>();
    const Vec2 at = PositionOf(item);
    const auto castsFind = [&](Vec2 from) {
        const std::vector<Collider2D*> hits = CastsBothWays(from, {0, 1}, 1);
        return std::all_of(hits.begin(), hits.end(), [&](Collider2D* c) { return c == collider; });
    };
    ASSERT_TRUE(castsFind(at));
    ASSERT_FALSE(castsFind(at + Vec2(60, 0)));
    item->rectTransform()->SetSizeDelta({160, 40});
    EXPECT_TRUE(castsFind(at + Vec2(60, 0))) << "its own size";
    item->rectTransform()->SetAnchoredPosition(item->rectTransform()->anchoredPosition() + Vec2(0, 100));
    EXPECT_FALSE(castsFind(at + Vec2(60, 0))) << "its own place";
    EXPECT_TRUE(castsFind(at + Vec2(60, 100)));
    // Stretched across its parent: the parent's size makes its own.
    item->rectTransform()->SetAnchorMin({0, 0});
    item->rectTransform()->SetAnchorMax({1, 1});
    item->rectTransform()->SetSizeDelta({0, 0});
    item->rectTransform()->SetAnchoredPosition({0, 0});
    ASSERT_TRUE(castsFind(at + Vec2(140, 0)));
    panel->rectTransform()->SetSizeDelta({200, 300});
    EXPECT_FALSE(castsFind(at + Vec2(140, 0))) << "its parent's size";
    EXPECT_TRUE(castsFind(at + Vec2(90, 0)));
}

// The grid the rays walk and Box2D's tree must agree to the bit: the rays are
// cast once each right after a change (through the tree), then all again
// against the scene standing still (on the grid).
TEST_F(PhysicsFastPaths, TheGridAndBox2DsTreeGiveTheSameHits) {
    Field(90, 0.4f);
    WorldBox("Far", {40000, 0}, {60, 60});  // stretches the grid's cells
    GameObject* nudged = shapes.front().object;
    const Vec2 nudgedAt = PositionOf(nudged);
    struct Ray {
        Vec2 origin, direction;
        float distance;
    };
    std::vector<Ray> rays;
    for (int i = 0; i < 300; ++i) {
        const float a = Uniform(0, 6.2831853f);
        rays.push_back({{Uniform(-700, 700), Uniform(-420, 420)}, {std::cos(a), std::sin(a)},
                        i % 3 == 0 ? PhysicsSystem::kUnlimited : Uniform(5, 900)});
    }
    // Along the axes, from the edges and corners of boxes, and out to the far one.
    for (size_t i = 0; i < shapes.size(); i += 9) {
        const Shape& s = shapes[i];
        if (s.circle || s.object->transform().eulerZ() != 0) continue;
        const Vec2 c = PositionOf(s.object), h = s.size * 0.5f;
        for (Vec2 direction : {Vec2(1, 0), Vec2(-1, 0), Vec2(0, 1), Vec2(0, -1), Vec2(1, 1)}) {
            rays.push_back({c - h, direction, 400});
            rays.push_back({{c.x + h.x, c.y}, direction, PhysicsSystem::kUnlimited});
            rays.push_back({{c.x - 200, c.y + h.y}, direction, 600});
        }
    }
    rays.push_back({{0, 0}, {1, 0}, PhysicsSystem::kUnlimited});
    rays.push_back({{-3000, -3000}, {-1, -1}, PhysicsSystem::kUnlimited});  // away from everything
    std::vector<RaycastHit2D> firsts;
    std::vector<std::vector<RaycastHit2D>> alls;
    for (const Ray& r : rays) {
        MoveTo(nudged, nudgedAt);  // a change, though nothing moves
        firsts.push_back(physics().Raycast(r.origin, r.direction, r.distance));
        MoveTo(nudged, nudgedAt);
        alls.push_back(physics().RaycastAll(r.origin, r.direction, r.distance));
    }
    const auto same = [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.collider == b.collider && a.point == b.point && a.normal == b.normal && a.distance == b.distance &&
               a.fraction == b.fraction;
    };
    int hits = 0;
    for (int pass = 0; pass < 2; ++pass)  // the grid is built during the first pass
        for (size_t i = 0; i < rays.size(); ++i) {
            const Ray& r = rays[i];
            const RaycastHit2D grid = physics().Raycast(r.origin, r.direction, r.distance);
            EXPECT_TRUE(same(firsts[i], grid)) << "ray " << i << ", pass " << pass;
            hits += pass && grid;
            const std::vector<RaycastHit2D> all = physics().RaycastAll(r.origin, r.direction, r.distance);
            ASSERT_EQ(all.size(), alls[i].size()) << "ray " << i;
            for (size_t k = 0; k < all.size(); ++k) EXPECT_TRUE(same(all[k], alls[i][k])) << "ray " << i << ", hit " << k;
            if (!all.empty()) {
                EXPECT_TRUE(same(all.front(), grid)) << "ray " << i;
            }
        }
    EXPECT_GT(hits, 150);
    for (Collider2D* hit : CastsBothWays({39000, 0}, {1, 0}, PhysicsSystem::kUnlimited)) EXPECT_NE(hit, nullptr);
}

// Settings written by scene data, copies and animation curves go through the
// collider's setters, so the next query sees them too.
TEST_F(PhysicsFastPaths, LoadedCopiedAndAnimatedSettingsAreSeen) {
    RegisterAnimationTypes(types_);
    world().AddSystem(MakeAnimationSystem());
    GameObject* o = world().CreateObject("Wide");
    auto* polygon = o->AddComponent<PolygonCollider2D>();
    polygon->SetPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
    const FieldInfo* points = polygon->type().FindField("points");
    EXPECT_EQ(points->write(*polygon), Json::parse("[[-10, -10], [10, -10], [10, 10], [-10, 10]]"));
    ASSERT_NE(physics().OverlapPoint({5, 5}), nullptr);

    GameObject* copy = world().Instantiate(*o);
    MoveTo(copy, {300, 0});
    EXPECT_EQ(copy->GetComponent<PolygonCollider2D>()->points(), polygon->points());
    EXPECT_EQ(physics().Raycast({200, 5}, {1, 0}).collider, copy->GetComponent<Collider2D>());

    std::string error;
    auto controller = AnimatorController::FromText(R"({"states": [{"name": "Grow", "length": 1, "curves": [
        {"property": "BoxCollider2D.size.x", "interpolation": "constant", "keys": [[0, 20], [0.2, 220]]}]}]})",
                                                   "Grow.json", error);
    ASSERT_TRUE(controller) << error;
    GameObject* grower = world().CreateObject("Grower");
    MoveTo(grower, {0, 300});
    auto* box = grower->AddComponent<BoxCollider2D>();
    box->SetSize({20, 20});
    grower->AddComponent<Animator>()->SetController(controller);
    // The curve jumps after a frame's physics step: the query right after that frame must see it.
    for (int frame = 0; frame < 30 && box->size().x < 200; ++frame) {
        Tick();
        if (box->size().x >= 200) break;
        for (Collider2D* hit : CastsBothWays({100, 300}, {0, 1}, 1)) ASSERT_EQ(hit, nullptr);
    }
    ASSERT_EQ(box->size().x, 220);
    for (Collider2D* hit : CastsBothWays({100, 300}, {0, 1}, 1)) EXPECT_EQ(hit, box);
}

}  // namespace
}  // namespace engine::test
