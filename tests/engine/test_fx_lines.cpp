// LineRenderer and TrailRenderer: points set by index (bad ones logged and
// skipped), the strip drawn for them (width, colour, corners, local points),
// and trails that grow as the object moves, expire with time and start afresh.
#include "test_fx_world.h"

namespace engine::test {
namespace {

using FxLine = FxWorld;
using FxTrail = FxWorld;

// The world owns the object and the pointer is only borrowed. Tests that loop over cases destroy
// it themselves, so lines don't pile up in the world.
LineRenderer* Line(World& w, std::vector<Vec3> points) {
    auto* line = w.CreateObject("Rope")->AddComponent<LineRenderer>();
    line->SetPositions(std::move(points));
    return line;
}

// The label and the actual point are printed on failure, as several vertices are often checked in
// one test.
void ExpectAt(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what << " at " << Show(actual);
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what << " at " << Show(actual);
}

TEST_F(FxLine, ABadIndexIsLoggedOnceAndSkipped) {
    LineRenderer* line = Line(world(), {});
    // Points added by raising the count start at the origin, which is why the untouched ones below
    // are (0, 0, 0).
    line->SetPositionCount(3);
    EXPECT_EQ(line->positionCount(), 3);
    line->SetPosition(1, {5, 6, 0});
    // Valid indexes are 0 to 2. The message quotes the first bad index, 3; the calls with -1 and
    // 99 change nothing and add no further warning.
    for (int bad : {3, -1, 99}) line->SetPosition(bad, {9, 9, 9});
    EXPECT_EQ(line->positions, (std::vector<Vec3>{{0, 0, 0}, {5, 6, 0}, {0, 0, 0}}));
    EXPECT_EQ(Warnings("SetPosition: no point 3 (it has 3)"), 1);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u) << "logged once per line";
    EXPECT_EQ(line->GetPosition(1), Vec3(5, 6, 0));

    // A negative count becomes 0 and empties the line. Its warning still appears after the earlier
    // one, so the two problems are reported separately.
    line->SetPositionCount(-2);
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(Warnings("positionCount must be 0 or more"), 1);
    // Calling by name must reach the same setter as a direct call.
    EXPECT_TRUE(line->CallOperation("SetPositionCount", 2));
    EXPECT_EQ(line->positionCount(), 2);
}

TEST_F(FxLine, TheStripRunsFromTheStartWidthAndColourToTheEnd) {
    LineRenderer* line = Line(world(), {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}});
    line->startWidth = 10;
    line->endWidth = 2;
    line->startColor = {1, 0, 0, 1};
    line->endColor = {0, 0, 1, 0};
    RecordingContext context = Drawn(*line);
    ASSERT_EQ(context.batches.size(), 1u);
    const auto& b = context.batches[0];
    EXPECT_EQ(b.texture, 0) << "a plain line without a texture";
    // Each point gives a left and a right vertex, so 3 points make 6. Each of the 2 segments is
    // two triangles, 2 x 2 x 3 = 12 indices.
    ASSERT_EQ(b.vertices.size(), 6u);
    EXPECT_EQ(b.indices.size(), 12u);
    // Half of the widths 10, 6 and 2: the middle point lies halfway between the start width 10 and
    // the end width 2.
    const float halves[] = {5, 3, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        // Even vertices lie to the left of the direction of travel, which is +y for a line running
        // along +x; odd ones lie opposite.
        ExpectAt(b.vertices[2 * i].position, {50.0f * i, halves[i]}, "left edge");
        ExpectAt(b.vertices[2 * i + 1].position, {50.0f * i, -halves[i]}, "right edge");
        // The middle point mixes red and the transparent blue to (0.5, 0, 0.5, 0.5), so alpha
        // fades along with the colour.
        EXPECT_TRUE(Near(b.vertices[2 * i].color, Color::Lerp(line->startColor, line->endColor, i / 2.0f)));
        EXPECT_NEAR(b.vertices[2 * i].uv.x, i / 2.0f, 1e-6);
    }
}

TEST_F(FxLine, ACornerIsMitredSoBothArmsKeepTheirWidth) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        Vec2 left, right;  // the second point's two vertices
    };
    // At the right angle the left edges are y = 5 and x = 95, which meet at (95, 5); that is about
    // 7.07 from the point, longer than the half-width 5. The hairpin's edges would meet much
    // further out, so the offset is held to 2 x 5 = 10 and the vertex lands at x = 90.
    const Case cases[] = {
        {"right angle", {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, {95, 5}, {105, -5}},
        {"straight", {{0, 0, 0}, {100, 0, 0}, {200, 0, 0}}, {100, 5}, {100, -5}},
        // A hairpin would spike far out; the mitre stops at twice the half-width.
        {"hairpin", {{0, 0, 0}, {100, 0, 0}, {0, 1, 0}}, {90, 0.05f}, {110, -0.05f}},
        {"repeated point", {{0, 0, 0}, {100, 0, 0}, {100, 0, 0}, {200, 0, 0}}, {100, 5}, {100, -5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineRenderer* line = Line(world(), c.points);
        line->startWidth = line->endWidth = 10;
        RecordingContext context = Drawn(*line);
        ASSERT_EQ(context.batches.size(), 1u);
        const auto& v = context.batches[0].vertices;
        // Vertices 2 and 3 belong to the second point. The wide tolerance allows for the rounded
        // numbers in the hairpin case.
        EXPECT_NEAR(v[2].position.x, c.left.x, 0.1);
        EXPECT_NEAR(v[2].position.y, c.left.y, 0.1);
        EXPECT_NEAR(v[3].position.x, c.right.x, 0.1);
        EXPECT_NEAR(v[3].position.y, c.right.y, 0.1);
        // The repeated point makes a segment of length zero, which has no direction; dividing by
        // that length would put NaN into the vertices.
        for (const Vertex& vertex : v) EXPECT_TRUE(std::isfinite(vertex.position.x) && std::isfinite(vertex.position.y));
        world().DestroyImmediate(&line->gameObject());
    }
}

TEST_F(FxLine, LocalPointsFollowTheObjectWorldPointsDoNot) {
    for (bool worldSpace : {true, false}) {
        SCOPED_TRACE(worldSpace ? "world space" : "local space");
        LineRenderer* line = Line(world(), {{0, 0, 0}, {10, 0, 0}});
        line->useWorldSpace = worldSpace;
        line->startWidth = line->endWidth = 2;
        // The object moves after its points are set, so the difference shows up when the line is
        // drawn.
        line->transform().SetPosition({100, 0, 0});
        line->transform().SetEulerZ(90);
        const RecordingContext context = Drawn(*line);
        const auto& v = context.batches.at(0).vertices;
        // The middle of a left and right pair is the point itself. In local space (10, 0) turns to
        // (0, 10) and moves by 100 to (100, 10); in world space it stays (10, 0).
        const Vec2 end = (v[2].position + v[3].position) * 0.5f;
        ExpectAt(end, worldSpace ? Vec2(10, 0) : Vec2(100, 10), "the last point");
        world().DestroyImmediate(&line->gameObject());
    }
}

// A strip needs at least two points, so a line cut down to one draws nothing, just like a disabled
// or inactive one.
TEST_F(FxLine, NothingIsDrawnWhenSwitchedOffOrTooShort) {
    struct Case {
        const char* name;
        std::function<void(LineRenderer&)> set;
    };
    const Case cases[] = {
        {"disabled", [](LineRenderer& l) { l.SetEnabled(false); }},
        {"inactive", [](LineRenderer& l) { l.gameObject().SetActive(false); }},
        {"one point", [](LineRenderer& l) { l.SetPositionCount(1); }},
        {"no points", [](LineRenderer& l) { l.SetPositionCount(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with three points, a line that would be drawn, so an empty result comes from the
        // change made by the case.
        LineRenderer* line = Line(world(), {{0, 0, 0}, {10, 0, 0}, {20, 5, 0}});
        c.set(*line);
        EXPECT_TRUE(Drawn(*line).batches.empty());
        world().DestroyImmediate(&line->gameObject());
    }
}

TEST_F(FxLine, PointsAndLookLoadFromASceneFile) {
    Load("Garage", R"({"objects": [{"name": "Hose", "components": [{"type": "LineRenderer",
        "positions": [[0, 0], [10, 20, 0]], "startWidth": 6, "endWidth": 3, "startColor": "#4a2e2a",
        "useWorldSpace": false, "texture": "fx/rope.png", "sortingLayerName": "Foreground", "sortingOrder": 2}]},
        {"name": "Comet", "components": [{"type": "TrailRenderer", "time": 0.5, "startWidth": 12,
        "endColor": "#ffc83d00", "minVertexDistance": 2, "emitting": false}]}]})");
    auto* line = Obj("Hose")->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    // A point may be given with two numbers; its z is then 0.
    EXPECT_EQ(line->positions, (std::vector<Vec3>{{0, 0, 0}, {10, 20, 0}}));
    EXPECT_FALSE(line->useWorldSpace);
    EXPECT_EQ(line->SortingLayer(), 1);
    // The texture is asked for by its path when the line is drawn, so drawing is what shows that
    // the field was loaded.
    EXPECT_EQ(Drawn(*line).requested, std::vector<std::string>{"fx/rope.png"});
    auto* trail = Obj("Comet")->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->time, 0.5f);
    EXPECT_FALSE(trail->emitting);
    // The last two digits of "#ffc83d00" are the alpha, so the trail fades out completely.
    EXPECT_EQ(trail->endColor.a, 0);
}

// --- trails ------------------------------------------------------------------

TrailRenderer* Trail(World& w, float minDistance = 4) {
    auto* trail = w.CreateObject("Comet")->AddComponent<TrailRenderer>();
    trail->minVertexDistance = minDistance;
    return trail;
}

TEST_F(FxTrail, GrowsAsTheObjectMovesAndExpiresWithTime) {
    // The counts follow from the distance travelled. Steps of 10 pass the minimum 4 each frame: 30
    // + 1 = 31. Steps of 2 reach 5 only on every third frame, at 6 units: 30 / 3 + 1 = 11. A
    // resting object adds no points, not even its starting place, and a minimum of 0 adds one for
    // each move: 10 + 1 = 11.
    struct Case {
        float step;         // moved each frame
        float minDistance;
        int frames;
        int points;         // where it set off, then one per minDistance travelled
    };
    for (const Case& c : {Case{10, 4, 30, 31}, Case{2, 5, 30, 11}, Case{0, 4, 30, 0}, Case{1, 0, 10, 11}}) {
        SCOPED_TRACE("step " + std::to_string(c.step) + ", min distance " + std::to_string(c.minDistance));
        TrailRenderer* trail = Trail(world(), c.minDistance);
        // This frame runs before the first move, so the trail knows where the object set off; that
        // place becomes point 0.
        Tick();
        for (int i = 1; i <= c.frames; ++i) {
            trail->transform().SetPosition({c.step * i, 0, 0});
            Tick();
        }
        EXPECT_EQ(trail->positionCount(), c.points);
        if (c.points > 0) {
            EXPECT_EQ(trail->GetPosition(0), Vec2(0, 0));
        }
        // The object now rests, so the count can only fall. Halfway through the lifetime more than
        // half of the points must still be there.
        Seconds(trail->time * 0.5f);
        if (c.points > 0) {
            EXPECT_GT(trail->positionCount(), c.points / 2);
            EXPECT_LE(trail->positionCount(), c.points) << "the oldest go first";
        }
        // The two waits add up to the whole lifetime plus 0.05 seconds, so even the newest point
        // has expired.
        Seconds(trail->time * 0.5f + 0.05f);
        EXPECT_EQ(trail->positionCount(), 0) << "the resting object leaves nothing behind";
        EXPECT_TRUE(Drawn(*trail).batches.empty());
        world().DestroyImmediate(&trail->gameObject());
    }
}

TEST_F(FxTrail, TheRibbonNarrowsAndFadesFromTheObjectToItsTail) {
    TrailRenderer* trail = Trail(world());
    trail->time = 1;
    trail->startWidth = 20;
    trail->endWidth = 0;
    trail->startColor = {1, 1, 1, 1};
    trail->endColor = {1, 1, 1, 0};
    Tick();
    for (int i = 1; i <= 30; ++i) {
        trail->transform().SetPosition({10.0f * i, 0, 0});
        Tick();
    }
    // The move from 300 to 302 is shorter than the minimum distance 4, and no frame runs after it.
    trail->transform().SetPosition({302, 0, 0});  // not yet a point: the ribbon still reaches it
    RecordingContext context = Drawn(*trail);
    ASSERT_EQ(context.batches.size(), 1u);
    const auto& v = context.batches[0].vertices;
    // The start and 30 moves give 31 points, and the object's present position is added when
    // drawing: 32 pairs of vertices.
    ASSERT_EQ(v.size(), 2u * 32);
    // Vertices run from the oldest point to the object, so the head is the last pair and the tail
    // the first.
    const Vertex& headLeft = v[v.size() - 2];
    ExpectAt(headLeft.position, {302, 10}, "the head");
    EXPECT_EQ(headLeft.color.a, 1);
    const Vertex& tailLeft = v[0];
    EXPECT_NEAR(tailLeft.position.x, 0, 1e-3);
    // Width and alpha follow a point's age. The oldest is 30 frames of 1/60 second old, half of
    // its time, so the half-width is 10 x 0.5 = 5 and the alpha 0.5.
    EXPECT_NEAR(tailLeft.position.y, 10 * (1 - 30 / 60.0f), 0.2) << "half a second old of one second";
    EXPECT_NEAR(tailLeft.color.a, 0.5f, 0.02);
    // Steps over the left vertices; the small slack allows for rounding.
    for (size_t i = 2; i < v.size(); i += 2) EXPECT_GE(v[i].position.y, v[i - 2].position.y - 1e-4) << "widens towards the head";
}

TEST_F(FxTrail, ClearOrSwitchingOffStartsItAfresh) {
    struct Case {
        const char* name;
        std::function<void(TrailRenderer&)> act;
    };
    // Each way of restarting must forget the points and also the last place of the object;
    // otherwise the jump below would join the old place to the new one.
    const Case cases[] = {
        {"Clear", [](TrailRenderer& t) { t.Clear(); }},
        {"Clear by name", [](TrailRenderer& t) { t.CallOperation("Clear"); }},
        {"deactivated and back", [](TrailRenderer& t) {
             t.gameObject().SetActive(false);
             t.gameObject().SetActive(true);
         }},
        {"disabled and back", [](TrailRenderer& t) {
             t.SetEnabled(false);
             t.SetEnabled(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrailRenderer* trail = Trail(world());
        Tick();
        for (int i = 1; i <= 10; ++i) {
            trail->transform().SetPosition({10.0f * i, 0, 0});
            Tick();
        }
        ASSERT_EQ(trail->positionCount(), 11);
        c.act(*trail);
        EXPECT_EQ(trail->positionCount(), 0);
        // A jump right after is not drawn as a streak across the screen.
        trail->transform().SetPosition({500, 500, 0});
        // The first frame after the restart only takes (500, 500) as the new starting place, and
        // the count stays 0.
        Tick();
        EXPECT_EQ(trail->positionCount(), 0);
        trail->transform().SetPosition({510, 500, 0});
        Tick();
        // The move of 10 passes the minimum 4, so the starting place and the new position are
        // stored together.
        ASSERT_EQ(trail->positionCount(), 2);
        EXPECT_EQ(trail->GetPosition(0), Vec2(500, 500));
        world().DestroyImmediate(&trail->gameObject());
    }
}

TEST_F(FxTrail, FrozenTimeKeepsItAndNotEmittingLetsGo) {
    TrailRenderer* trail = Trail(world());
    Tick();
    for (int i = 1; i <= 10; ++i) {
        trail->transform().SetPosition({10.0f * i, 0, 0});
        Tick();
    }
    // Five seconds go by with the time scale at 0 and no point ages, so the trail runs on scaled
    // time.
    world().SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(trail->positionCount(), 11);
    world().SetTimeScale(1);
    // Switching emission off stops new points while the old ones go on ageing, so the count can
    // fall but not rise.
    trail->emitting = false;
    for (int i = 11; i <= 20; ++i) {
        trail->transform().SetPosition({10.0f * i, 0, 0});
        Tick();
    }
    EXPECT_LE(trail->positionCount(), 11) << "no new points";
    const RecordingContext context = Drawn(*trail);
    const auto& v = context.batches.at(0).vertices;
    // The last stored point is at x = 100 while the object has moved on to 200. With emission on,
    // the ribbon would end at the object.
    EXPECT_NEAR(v.back().position.x, 100, 1e-3) << "the ribbon no longer reaches the object";
    Seconds(1);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(FxTrail, ABadTimeIsLoggedOnce) {
    TrailRenderer* trail = Trail(world());
    trail->time = -1;
    for (int i = 1; i <= 30; ++i) {
        trail->transform().SetPosition({10.0f * i, 0, 0});
        Tick();
        // Drawing in each frame as well as updating gives both paths the chance to repeat the
        // warning; one is allowed in total.
        Drawn(*trail);
    }
    EXPECT_EQ(Warnings("time must be at least"), 1);
    // Points made with the bad time must not pile up: 30 moves would otherwise leave 31.
    EXPECT_LE(trail->positionCount(), 2);
}

}  // namespace
}  // namespace engine::test
