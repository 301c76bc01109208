// Queries: layer masks and the nearest-first order of overlaps, first and all
// ray hits, points, picks with texture coordinates on a canvas quad, queries
// seeing this frame's moves, and bad shapes that are reported and left out.
#include "test_physics_world.h"

namespace engine::test {
namespace {

// Checks spatial queries against hand-placed colliders, comparing names, distances and texture
// coordinates with values worked out from each shape's position and size. Many tests build their
// scene and query at once with no physics step, so a query has to pick up pending changes by
// itself. The bad-shape test does step, because it watches how often an error is logged. Two tests
// build a second world with its own physics system, to look at what the constructor reads and
// finds. Layer and OnLayer turn layer names into indices through the fixture's world.
class PhysicsQueries : public PhysicsWorld {
protected:
    int Layer(std::string_view name) { return world().LayerFromName(name); }
    GameObject* OnLayer(GameObject* o, std::string_view layer) {
        o->SetLayer(Layer(layer));
        return o;
    }
};

// Measured from the origin to the closest edge, the Fish boxes lie at 20 (Near), 40 and 40 (the
// ties), 55 (Sensor) and 70 (Far). Sorting by centre gives the same sequence: 30, 50, 50, 60, 80.
// The two ties differ only in creation order, which must therefore settle their places.
TEST_F(PhysicsQueries, OverlapCircleFindsNearestFirstTiesByCreationOnlyMaskedLayers) {
    OnLayer(WorldBox("Far", {80, 0}, {20, 20}), "Fish");
    OnLayer(WorldBox("Near", {30, 0}, {20, 20}), "Fish");
    OnLayer(WorldBox("TieOlder", {0, 50}, {20, 20}), "Fish");
    OnLayer(WorldBox("TieNewer", {0, -50}, {20, 20}), "Fish");
    // Covers x from -5 to 15, so it contains the query centre and beats Near whenever its layer is
    // in the mask. The Fish-only queries must pass over it.
    OnLayer(WorldBox("Octopus", {5, 0}, {20, 20}), "Octopus");
    OnLayer(WorldBox("Outside", {200, 0}, {20, 20}), "Fish");
    OnLayer(WorldBox("Sensor", {60, 0}, {10, 10}, true), "Fish");
    const int fish = physics().GetMask({"Fish"});
    EXPECT_EQ(Names(physics().OverlapCircleAll({0, 0}, 100, fish)),
              (std::vector<std::string>{"Near", "TieOlder", "TieNewer", "Sensor", "Far"}));
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 100, fish)->gameObject().name(), "Near");
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 100, physics().GetMask({"Fish", "Octopus"}))->gameObject().name(),
              "Octopus");
    // With no collider on a masked layer the single-result form returns a null pointer, so callers
    // have to test it before use.
    EXPECT_EQ(physics().OverlapCircle({0, 0}, 100, physics().GetMask({"Water"})), nullptr);
    // Touching the circle's edge counts; a gap does not.
    EXPECT_EQ(Names(physics().OverlapCircleAll({200, 40}, 30, fish)), (std::vector<std::string>{"Outside"}));
    // Outside has its top edge at y = 10. A circle of radius 30 centred at y = 40 just reaches it,
    // while one at y = 41 leaves a gap of 1.
    EXPECT_TRUE(physics().OverlapCircleAll({200, 41}, 30, fish).empty());
    // Sensor is a trigger and contains the next query's centre, so only this switch can keep it
    // out of the result. Near ends at x = 40 and Far begins at 70, both clear of the circle.
    physics().queriesHitTriggers = false;
    EXPECT_EQ(Names(physics().OverlapCircleAll({60, 0}, 5, fish)), std::vector<std::string>{});
}

// B is created before A although A is nearer, so returning hits in creation order would fail. C is
// a trigger and Wall is a bare line without area, and the unmasked ray must report both.
TEST_F(PhysicsQueries, RaycastFindsTheFirstHitAndAllHitsAlongTheRay) {
    WorldBox("B", {200, 0}, {40, 40});
    WorldBox("A", {100, 0}, {40, 40});
    OnLayer(WorldBox("C", {300, 0}, {40, 40}, true), "Water");
    GameObject* wall = world().CreateObject("Wall");
    wall->AddComponent<EdgeCollider2D>()->SetPoints({{400, -100}, {400, 100}});

    const RaycastHit2D first = physics().Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.gameObject()->name(), "A");
    // A is 40 wide and centred at 100, so its near face is at 80. The normal points back towards
    // the ray's origin.
    EXPECT_NEAR(first.point.x, 80, 1e-3);
    EXPECT_NEAR(first.distance, 80, 1e-3);
    EXPECT_NEAR(first.normal.x, -1, 1e-5);

    std::vector<std::string> all;
    std::vector<float> distances;
    for (const RaycastHit2D& h : physics().RaycastAll({0, 0}, {2, 0})) {  // the direction need not be a unit vector
        all.push_back(h.gameObject()->name());
        distances.push_back(h.distance);
    }
    EXPECT_EQ(all, (std::vector<std::string>{"A", "B", "C", "Wall"}));
    // Distances are in world units, not multiples of the direction passed in. With {2, 0} the wall
    // at x = 400 must still report 400, not 200.
    EXPECT_NEAR(distances.back(), 400, 1e-2);

    struct Case {
        const char* name;
        Vec2 origin;
        float distance;
        int mask;
        std::vector<std::string> hits;
    };
    const int water = physics().GetMask({"Water"});
    // A spans 80 to 120 and B 180 to 220 along the ray. Lengths 79 and 81 therefore bracket A's
    // near face, and the ray from 100 with length 50 ends at 150, short of B. A zero-length ray
    // acts as a point test: it hits B from {200, 10} and nothing in the gap at 150.
    const std::vector<Case> cases = {
        {"short ray", {0, 0}, 150, PhysicsSystem::kAllLayers, {"A"}},
        {"ray just reaching", {0, 0}, 81, PhysicsSystem::kAllLayers, {"A"}},
        {"ray stopping short", {0, 0}, 79, PhysicsSystem::kAllLayers, {}},
        {"masked", {0, 0}, PhysicsSystem::kUnlimited, water, {"C"}},
        {"starts inside", {100, 0}, 50, PhysicsSystem::kAllLayers, {"A"}},
        {"zero length inside", {200, 10}, 0, PhysicsSystem::kAllLayers, {"B"}},
        {"zero length outside", {150, 0}, 0, PhysicsSystem::kAllLayers, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> hits;
        for (const RaycastHit2D& h : physics().RaycastAll(c.origin, {1, 0}, c.distance, c.mask))
            hits.push_back(h.gameObject()->name());
        EXPECT_EQ(hits, c.hits);
    }
    // A ray that begins inside a collider has no entry face to report, so the hit has distance 0
    // and a normal opposite to the ray's direction.
    const RaycastHit2D inside = physics().Raycast({100, 0}, {1, 0});
    EXPECT_EQ(inside.distance, 0);
    EXPECT_EQ(inside.normal, Vec2(-1, 0));
}

TEST_F(PhysicsQueries, PointQueriesSeeTriggersAndConcaveOutlines) {
    WorldBox("Box", {0, 0}, {100, 100});
    WorldBox("Zone", {10, 0}, {40, 40}, true);
    GameObject* ring = world().CreateObject("Ell");
    // An L: the notch at the top right is outside.
    ring->AddComponent<PolygonCollider2D>()->SetPoints({{300, 0}, {400, 0}, {400, 50}, {350, 50}, {350, 100}, {300, 100}});
    // Both boxes contain the point, and Zone is expected first although it was created second; its
    // centre lies on the point, while Box's is 10 away.
    EXPECT_EQ(Names(physics().OverlapPointAll({10, 0})), (std::vector<std::string>{"Zone", "Box"}));
    EXPECT_EQ(physics().OverlapPoint({-40, 0})->gameObject().name(), "Box");
    EXPECT_EQ(physics().OverlapPoint({-60, 0}), nullptr);
    // This point lies in the upright arm, x from 300 to 350, and the next one in the foot, y from
    // 0 to 50. The notch point is inside the outline's bounding box but in neither part, so a
    // bounds-only test would wrongly accept it.
    EXPECT_NE(physics().OverlapPoint({325, 90}), nullptr);
    EXPECT_NE(physics().OverlapPoint({390, 10}), nullptr);
    EXPECT_EQ(physics().OverlapPoint({390, 90}), nullptr);  // the notch
}

// Corner covers x from 65 to 75. A box 100 wide reaches only 50, one 150 wide reaches 75, and the
// same box turned by 90 degrees extends just 5 along x.
TEST_F(PhysicsQueries, OverlapBoxTurnsWithItsAngle) {
    WorldBox("Corner", {70, 0}, {10, 10});
    EXPECT_EQ(physics().OverlapBox({0, 0}, {100, 10}, 0), nullptr);
    EXPECT_EQ(physics().OverlapBox({0, 0}, {150, 10}, 0)->gameObject().name(), "Corner");
    EXPECT_EQ(physics().OverlapBox({0, 0}, {150, 10}, 90), nullptr);
    // A box with a zero side is bad input: the query returns an empty list and logs an error
    // naming itself.
    EXPECT_TRUE(physics().OverlapBoxAll({0, 0}, {0, 10}).empty());
    EXPECT_NE(LastError().find("OverlapBox"), std::string::npos);
}

TEST_F(PhysicsQueries, QueriesSeeWhatChangedThisFrameWithoutAStep) {
    GameObject* o = WorldBox("Mover", {0, 0}, {20, 20});
    EXPECT_NE(physics().OverlapPoint({0, 0}), nullptr);
    MoveTo(o, {500, 0});
    EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(physics().OverlapPoint({500, 0}), nullptr);
    // Scaling x by 3 widens the box from 20 to 60, so it covers 470 to 530. The point at 525 lay
    // outside the unscaled range of 490 to 510.
    o->transform().SetLocalScale({3, 1, 1});
    EXPECT_NE(physics().OverlapPoint({525, 0}), nullptr);
    o->GetComponent<BoxCollider2D>()->SetOffset({0, 100});
    EXPECT_NE(physics().OverlapPoint({525, 100}), nullptr);
    o->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(physics().OverlapPoint({525, 100}), nullptr);
    // The collider is switched on again before its object goes inactive, so the final miss can
    // only come from the object's state.
    o->GetComponent<BoxCollider2D>()->SetEnabled(true);
    o->SetActive(false);
    EXPECT_EQ(physics().OverlapPoint({525, 100}), nullptr);
}

TEST_F(PhysicsQueries, UiBoxesFollowTheirRectangleRotationAndScale) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 400});
    GameObject* card = UiCollider("Card", {100, 0}, {100, 50}, true, panel);
    // With the pivot at the lower left corner the card covers 100 to 200 by 0 to 50. A box centred
    // on the pivot would cover 50 to 150 by -25 to 25, which would miss {190, 40} and wrongly
    // contain {90, -10}.
    card->rectTransform()->SetPivot({0, 0});  // the box still covers the rectangle, not the pivot's surroundings
    EXPECT_NE(physics().OverlapPoint({190, 40}), nullptr);
    EXPECT_EQ(physics().OverlapPoint({90, -10}), nullptr);
    panel->transform().SetLocalEulerZ(90);  // (x, y) → (-y, x)
    EXPECT_NE(physics().OverlapPoint({-40, 190}), nullptr);
    EXPECT_EQ(physics().OverlapPoint({190, 40}), nullptr);
    panel->transform().SetLocalEulerZ(0);
    // The pivot corner stays at {100, 0}, so the smaller card covers 100 to 110 by 0 to 10.
    card->rectTransform()->SetSizeDelta({10, 10});  // a resized item's box follows it
    EXPECT_EQ(physics().OverlapPoint({190, 40}), nullptr);
    EXPECT_NE(physics().OverlapPoint({105, 5}), nullptr);
}

// The holder's scale of 2 doubles offsets as well as sizes: the sticker at {150, 25} with side 20
// covers 280 to 320 by 30 to 70 in world units, on top of the canvas quad.
TEST_F(PhysicsQueries, PickFindsTheTopmostColliderAndWhereOnTheCanvasQuad) {
    GameObject* holder = Box("Holder", {0, 0}, {800, 800});
    holder->transform().SetLocalScale({2, 2, 1});
    GameObject* canvasObject = Box("PaintCanvas", {200, 0}, {200, 100}, holder);  // world: 200 … 600 by -100 … 100
    canvasObject->AddComponent<CanvasQuadCollider>();
    canvasObject->SetLayer(Layer("Paint"));
    GameObject* sticker = UiCollider("Sticker", {150, 25}, {20, 20}, true, holder);  // later sibling: on top
    const int paint = physics().GetMask({"Paint"});

    struct Case {
        Vec2 point;
        Vec2 uv;
    };
    // Texture coordinates run from {0, 0} at the quad's lower left to {1, 1} at its upper right.
    // For {300, 50} that is (300 - 200) / 400 = 0.25 and (50 + 100) / 200 = 0.75. The sticker
    // covers this point too, but the Paint mask excludes it.
    for (const Case& c : {Case{{200, -100}, {0, 0}}, Case{{600, 100}, {1, 1}}, Case{{400, 0}, {0.5f, 0.5f}},
                          Case{{300, 50}, {0.25f, 0.75f}}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        const RaycastHit2D hit = physics().Pick(c.point, paint);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider, canvasObject->GetComponent<Collider2D>());
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-4);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-4);
    }
    EXPECT_FALSE(physics().Pick({199, 0}, paint));
    // Without the mask the sticker above wins; the canvas is next.
    const std::vector<RaycastHit2D> under = physics().PickAll({300, 50});
    ASSERT_EQ(under.size(), 2u);
    EXPECT_EQ(under[0].gameObject(), sticker);
    EXPECT_EQ(under[1].gameObject(), canvasObject);
    // Nothing moves here; sibling order alone decides which of two overlapping UI colliders a pick
    // returns.
    sticker->transform().SetAsFirstSibling();  // now drawn first, under the canvas
    EXPECT_EQ(physics().Pick({300, 50}).gameObject(), canvasObject);
}

TEST_F(PhysicsQueries, BadShapesAreLoggedOnceAndLeftOutUntilFixed) {
    struct Case {
        const char* name;
        std::function<Collider2D*(GameObject*)> add;
        std::function<void(Collider2D*)> fix;
    };
    // Each repaired shape must contain {1, 1}, because the loop probes that one point before and
    // after the fix. Keep this in mind when adding a case.
    const std::vector<Case> cases = {
        {"box without size on a world object", [](GameObject* o) { return o->AddComponent<BoxCollider2D>(); },
         [](Collider2D* c) {
             static_cast<BoxCollider2D*>(c)->SetSize({10, 10});
         }},
        {"negative radius",
         [](GameObject* o) {
             auto* c = o->AddComponent<CircleCollider2D>();
             c->SetRadius(-5);
             return c;
         },
         [](Collider2D* c) { static_cast<CircleCollider2D*>(c)->SetRadius(5); }},
        {"polygon of two points",
         [](GameObject* o) {
             auto* c = o->AddComponent<PolygonCollider2D>();
             c->SetPoints({{0, 0}, {10, 0}});
             return c;
         },
         [](Collider2D* c) {
             auto* polygon = static_cast<PolygonCollider2D*>(c);
             std::vector<Vec2> points = polygon->points();
             points.push_back({0, 10});
             polygon->SetPoints(points);
         }},
        {"polygon on a line",
         [](GameObject* o) {
             auto* c = o->AddComponent<PolygonCollider2D>();
             c->SetPoints({{-10, 0}, {0, 0}, {10, 0}});
             return c;
         },
         [](Collider2D* c) {
             auto* polygon = static_cast<PolygonCollider2D*>(c);
             std::vector<Vec2> points = polygon->points();
             points[1] = {0, 10};
             polygon->SetPoints(points);
         }},
        {"crossing outline",
         [](GameObject* o) {
             auto* c = o->AddComponent<PolygonCollider2D>();
             // The first and third edges are the two diagonals and cross at the origin. The fix
             // uses the same four corners, ordered around the square.
             c->SetPoints({{-10, -10}, {10, 10}, {10, -10}, {-10, 10}});
             return c;
         },
         [](Collider2D* c) {
             static_cast<PolygonCollider2D*>(c)->SetPoints({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
         }},
        {"scaled flat",
         [](GameObject* o) {
             o->transform().SetLocalScale({1, 0, 1});
             auto* c = o->AddComponent<BoxCollider2D>();
             c->SetSize({10, 10});
             return c;
         },
         [](Collider2D* c) {
             c->transform().SetLocalScale({1, 1, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log first makes the count of one below refer to this case alone.
        Log::Clear();
        GameObject* o = world().CreateObject("Odd");
        Collider2D* collider = c.add(o);
        Step(3);
        EXPECT_FALSE(collider->IsSimulated());
        EXPECT_EQ(physics().OverlapPoint({1, 1}), nullptr);
        ASSERT_EQ(Errors().size(), 1u);  // once, not every step
        EXPECT_NE(Errors()[0].find("Odd"), std::string::npos);
        c.fix(collider);
        // The fix is followed by a step before IsSimulated is checked, so a repaired shape has to
        // return without being added again.
        Step();
        EXPECT_TRUE(collider->IsSimulated());
        EXPECT_EQ(physics().OverlapPoint({1, 1}), collider);
        // Removes the repaired collider, which would otherwise answer the next case's probe at {1,
        // 1}.
        world().DestroyImmediate(o);
    }
}

TEST_F(PhysicsQueries, SettingsComeFromTheGameFile) {
    WriteAsset("game.json", R"({"firstScene": "A", "layers": [],
        "physics": {"gravity": [0, -500], "ignoreLayerCollisions": [["Fish", "Octopus"], ["Fish", "Nowhere"], 3],
                    "queriesHitTriggers": false, "speed": 1}})");
    // A world of its own, without an event system to join.
    World other(types_, world().services());
    // The names must be in place before the physics system is constructed, since its settings
    // refer to layers by name and the file's own layer list is empty.
    other.SetLayerNames(world().layerNames());
    PhysicsSystem configured(other);
    EXPECT_EQ(configured.gravity(), Vec2(0, -500));
    EXPECT_TRUE(configured.GetIgnoreLayerCollision(Layer("Fish"), Layer("Octopus")));
    // Ignoring Fish against Octopus must not make Fish ignore its own layer.
    EXPECT_FALSE(configured.GetIgnoreLayerCollision(Layer("Fish"), Layer("Fish")));
    EXPECT_FALSE(configured.queriesHitTriggers);
    const std::vector<std::string> errors = Errors();
    // Bad entries are logged one by one and skipped; the valid gravity, layer pair and trigger
    // switch around them still apply.
    ASSERT_EQ(errors.size(), 3u);  // the unknown layer, the bad pair, the unknown setting
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(errors[2].find("speed"), std::string::npos);
}

TEST_F(PhysicsQueries, ASystemAddedLaterFindsTheCollidersAlreadyThere) {
    World other(types_, world().services());
    GameObject* early = other.CreateObject("Early");
    early->AddComponent<BoxCollider2D>()->SetSize({20, 20});
    other.CreateObject("Hidden")->AddComponent<CircleCollider2D>()->SetEnabled(false);
    // Both colliders exist before this constructor runs, so it has to collect them itself. The
    // disabled one must stay out of the result.
    PhysicsSystem late(other);
    EXPECT_EQ(Names(late.OverlapPointAll({0, 0})), std::vector<std::string>{"Early"});
}

}  // namespace
}  // namespace engine::test
