// The shortcuts of the physics layer against the long way round: the first ray
// hit against the full sorted list, the trigger pass against shape-by-shape
// overlap queries, and the sync that skips unchanged colliders against every
// kind of change made between two queries.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <utility>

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

TEST_F(PhysicsFastPaths, EveryChangeBetweenTwoQueriesIsSeen) {
    struct Row {
        const char* change;
        std::function<void(PhysicsFastPaths&, GameObject*)> apply;
        Vec2 probe;     // where to look afterwards
        bool hitAfter;  // whether the box is found there
    };
    const std::vector<Row> rows = {
        {"moved", [](auto&, GameObject* o) { MoveTo(o, {300, 0}); }, {300, 0}, true},
        {"turned", [](auto&, GameObject* o) { o->transform().SetLocalEulerZ(90); }, {0, 15}, true},
        {"scaled", [](auto&, GameObject* o) { o->transform().SetLocalScale({4, 1, 1}); }, {70, 0}, true},
        {"resized", [](auto&, GameObject* o) { o->GetComponent<BoxCollider2D>()->SetSize({200, 20}); }, {90, 0}, true},
        {"offset", [](auto&, GameObject* o) { o->GetComponent<BoxCollider2D>()->SetOffset({0, 80}); }, {0, 80}, true},
        {"parent moved", [](auto&, GameObject* o) { MoveTo(o->parent(), {0, -200}); }, {0, -200}, true},
        {"made a trigger while queries skip triggers",
         [](auto& t, GameObject* o) {
             t.physics().queriesHitTriggers = false;
             o->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
         },
         {0, 0}, false},
        {"moved to a masked-out layer", [](auto&, GameObject* o) { o->SetLayer(o->world().LayerFromName("Fish")); }, {0, 0}, false},
        {"switched off", [](auto&, GameObject* o) { o->GetComponent<BoxCollider2D>()->SetEnabled(false); }, {0, 0}, false},
        {"deactivated", [](auto&, GameObject* o) { o->SetActive(false); }, {0, 0}, false},
        {"destroyed", [](auto& t, GameObject* o) { t.world().Destroy(o); }, {0, 0}, false},
    };
    for (const Row& r : rows) {
        GameObject* row = world().CreateObject("Row");
        GameObject* o = WorldBox(std::string("Box ") + r.change, {0, 0}, {40, 20}, false, row);
        const int mask = ~(1 << world().LayerFromName("Fish"));
        ASSERT_EQ(physics().OverlapPoint({0, 0}, mask), o->GetComponent<Collider2D>()) << r.change;
        ASSERT_EQ(physics().Raycast({-100, 0}, {1, 0}, 1000, mask).collider, o->GetComponent<Collider2D>()) << r.change;
        r.apply(*this, o);
        Collider2D* found = physics().OverlapPoint(r.probe, mask);
        EXPECT_EQ(found != nullptr && found->gameObject().name() == o->name(), r.hitAfter) << r.change;
        if (!r.hitAfter) {
            EXPECT_EQ(physics().Raycast({-100, 0}, {1, 0}, 1000, mask).collider, nullptr) << r.change;
        }
        physics().queriesHitTriggers = true;
        world().DestroyImmediate(row);
        Tick();
    }
}

}  // namespace
}  // namespace engine::test
