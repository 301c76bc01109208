// ParticleSystem in a running world: how many particles the rate and bursts
// make, lifetimes, gravity, play/stop/clear/pause/simulate with and without
// children, seeded determinism, local and world space, what is drawn, frozen
// time, deactivation and destruction mid-frame, bad settings and scene data.
#include <cmath>

#include "engine/render/DynamicTexture.h"
#include "test_fx_world.h"

namespace engine::test {
namespace {

using FxParticles = FxWorld;

// Each row expects the smaller of rate times seconds and the cap: 2.5 a second for 2 s gives 5,
// while 1000 a second for 1 s stops at a cap of 20. This holds only while nothing dies, so the
// emitter's untouched lifetime has to outlast the longest counted row.
TEST_F(FxParticles, TheRateEmitsThatManyPerSecondUpToTheCap) {
    struct Case {
        float rate;
        int maxParticles;
        float seconds;
        int expected;
    };
    for (const Case& c : {Case{10, 1000, 1, 10}, Case{10, 1000, 2, 20}, Case{60, 1000, 0.5f, 30}, Case{2.5f, 1000, 2, 5},
                          Case{0, 1000, 3, 0}, Case{1000, 20, 1, 20}, Case{1000, 0, 1, 0}}) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + " for " + std::to_string(c.seconds) + " s, max " +
                     std::to_string(c.maxParticles));
        ParticleSystem* ps = Emitter("Tap", [&](ParticleSystem& p) {
            p.rateOverTime = c.rate;
            p.maxParticles = c.maxParticles;
        });
        Seconds(c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected);
        // The system goes before the next row builds its own, so two emitters called "Tap" never
        // run side by side.
        world().DestroyImmediate(&ps->gameObject());
    }
    // Checked after all rows: a rate of 0 and a cap of 0 are legal settings that quietly yield no
    // particles, unlike the negative values that must be logged.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

// The sample times fall between bursts, so a frame of rounding cannot change a count. At 0.25 s
// only the burst of 5 has fired, and at 0.75 s the burst of 3 has joined it. At 1.25 s a looping
// system has wrapped past its duration of 1 and fired the first burst again, 8 + 5 = 13, while a
// single run stays at 8.
TEST_F(FxParticles, BurstsFireAtTheirTimeInEveryCycle) {
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        ParticleSystem* ps = Emitter("Pop", [&](ParticleSystem& p) {
            p.duration = 1;
            p.looping = looping;
            p.bursts = {{0, 5}, {0.5f, 3}};
        });
        Seconds(0.25f);
        EXPECT_EQ(ps->particleCount(), 5);
        Seconds(0.5f);
        EXPECT_EQ(ps->particleCount(), 8);
        Seconds(0.5f);
        EXPECT_EQ(ps->particleCount(), looping ? 13 : 8);
        // Emitting and playing part ways here: a run that has reached its duration no longer
        // emits, but it counts as playing until its last particle is gone.
        EXPECT_EQ(ps->isEmitting(), looping);
        EXPECT_TRUE(ps->isPlaying()) << "particles are still out";
        world().DestroyImmediate(&ps->gameObject());
    }
}

TEST_F(FxParticles, ParticlesDieAtTheEndOfTheirLifetime) {
    struct Case {
        FloatRange lifetime;
        // Expected counts at 0.1, 0.45 and 0.7 s. A negative count means the number depends on the
        // random lifetimes and only its bounds can be checked.
        int aliveAt0_1, aliveAt0_45, aliveAt0_7;
    };
    // With a fixed lifetime of 0.5 all ten are alive at 0.45 s and gone by 0.7 s. For 0.2 to 0.6
    // the middle sample falls inside the range, so some should be dead and some not; 0.7 s is past
    // the longest possible life.
    for (const Case& c : {Case{{0.5f}, 10, 10, 0}, Case{{0.2f, 0.6f}, 10, -1, 0}}) {
        SCOPED_TRACE("lifetime " + std::to_string(c.lifetime.min) + ".." + std::to_string(c.lifetime.max));
        ParticleSystem* ps = Emitter("Fizz", [&](ParticleSystem& p) {
            p.duration = 0.1f;
            p.looping = false;
            p.startLifetime = c.lifetime;
            p.bursts = {{0, 10}};
        });
        Seconds(0.1f);
        EXPECT_EQ(ps->particleCount(), c.aliveAt0_1);
        Seconds(0.35f);
        if (c.aliveAt0_45 >= 0) {
            EXPECT_EQ(ps->particleCount(), c.aliveAt0_45);
        } else {
            EXPECT_GT(ps->particleCount(), 0);
            EXPECT_LT(ps->particleCount(), 10);
        }
        // A particle must leave the list in the update that ends its life; one kept with its age
        // at or past its lifetime would still be counted and drawn.
        for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
        Seconds(0.25f);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_TRUE(ps->isStopped()) << "a finished one-shot system stops by itself";
        world().DestroyImmediate(&ps->gameObject());
    }
}

// The fall is measured in world space, so a system that simulates in local space has to undo its
// own turn and scale when it applies gravity. Turned by 180 degrees and scaled by 2, the drop must
// still land as far below the emitter as one from an unturned, unscaled system.
TEST_F(FxParticles, GravityPullsTowardsTheWorldsDownWhateverTheObjectsTurn) {
    struct Case {
        float modifier;
        SimulationSpace space;
        float turn;
        float scale;
    };
    // The distance is half of g times t squared with t = 1. It applies only because the particle
    // starts without speed.
    const float fall = 0.5f * ParticleSystem::kGravity;  // after one second from rest
    for (const Case& c : {Case{1, SimulationSpace::World, 0, 1}, Case{1, SimulationSpace::Local, 0, 1},
                          Case{1, SimulationSpace::Local, 90, 1}, Case{1, SimulationSpace::Local, 180, 2},
                          Case{-0.5f, SimulationSpace::World, 30, 1}, Case{0, SimulationSpace::Local, 45, 1}}) {
        SCOPED_TRACE("modifier " + std::to_string(c.modifier) + (c.space == SimulationSpace::Local ? " local" : " world") +
                     " turned " + std::to_string(c.turn));
        ParticleSystem* ps = Emitter("Drip", [&](ParticleSystem& p) {
            p.gravityModifier = c.modifier;
            p.simulationSpace = c.space;
            p.bursts = {{0, 1}};
            p.transform().SetLocalEulerZ(c.turn);
            p.transform().SetLocalScale({c.scale, c.scale, 1});
        });
        // The burst at time 0 makes the single particle at the start of the run, so its age is
        // close to the full second that the formula assumes.
        Seconds(1);
        ASSERT_EQ(ps->particleCount(), 1);
        // Stored positions are in the system's own simulation space; converting them lets the
        // local and world rows share one expectation.
        const Vec2 at = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(at.x, 0, 1e-2);
        // The 3 percent leaves room for the error of moving in frame-sized steps. The fixed 0.001
        // is needed for the row with modifier 0, where the relative part vanishes. A negative
        // modifier turns the expected fall into a rise.
        EXPECT_NEAR(at.y, -fall * c.modifier, std::fabs(fall * c.modifier) * 0.03f + 1e-3f);
        world().DestroyImmediate(&ps->gameObject());
    }
}

// At 20 a second, ten particles are out after 0.5 s, each with a lifetime of 1. The stopping rows
// expect those ten to live out their time, or to vanish at once if clearing was asked for. Clear
// alone leaves the system playing, so it refills.
TEST_F(FxParticles, StopLetsParticlesFinishWhileClearRemovesThem) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> act;
        int countAtOnce;
        bool playingAfter;
        // A playing system settles where births match deaths, here 20 a second times 1 s of life,
        // so about 20. The bounds allow one either way for a birth or death on the sampled frame.
        int minAfterASecond, maxAfterASecond;
    };
    const Case cases[] = {
        {"Stop", [](ParticleSystem& p) { p.Stop(); }, 10, false, 0, 0},
        {"StopEmitting", [](ParticleSystem& p) { p.StopEmitting(false); }, 10, false, 0, 0},
        {"Clear", [](ParticleSystem& p) { p.Clear(); }, 0, true, 19, 21},
        {"Stop and clear", [](ParticleSystem& p) { p.Stop(true, true); }, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Emitter("Hose", [](ParticleSystem& p) {
            p.rateOverTime = 20;
            p.startLifetime = 1;
        });
        Seconds(0.5f);
        ASSERT_EQ(ps->particleCount(), 10);
        c.act(*ps);
        EXPECT_EQ(ps->particleCount(), c.countAtOnce);
        // An explicit stop ends isPlaying at once even though ten particles are still out. That
        // differs from a one-shot system reaching its duration, which plays on until they are
        // gone.
        EXPECT_EQ(ps->isPlaying(), c.playingAfter);
        EXPECT_EQ(ps->isEmitting(), c.playingAfter);
        Seconds(0.25f);
        // At 0.75 s the oldest particle is about 0.7 s old, so a stopped system must hold its
        // count exactly. The Clear row is left out because it is already emitting again.
        if (!c.playingAfter) {
            EXPECT_EQ(ps->particleCount(), c.countAtOnce) << "nothing new, nothing dead yet";
        }
        // This brings the run to 1.55 s. The youngest particle of a stopped system was born by 0.5
        // s and so has died by 1.5 s.
        Seconds(0.8f);
        EXPECT_GE(ps->particleCount(), c.minAfterASecond);
        EXPECT_LE(ps->particleCount(), c.maxAfterASecond);
        world().DestroyImmediate(&ps->gameObject());
    }
}

// The operation is called on the parent only, and both systems are then examined. The first two
// rows start with nothing playing so that Play has something to change; the others start with both
// playing.
TEST_F(FxParticles, OperationsReachChildSystemsUnlessAskedNotTo) {
    struct Case {
        const char* name;
        bool startPlaying;
        std::function<void(ParticleSystem&)> act;
        bool parentPlaying, childPlaying;
    };
    const Case cases[] = {
        {"Play", false, [](ParticleSystem& p) { p.Play(); }, true, true},
        {"Play without children", false, [](ParticleSystem& p) { p.Play(false); }, true, false},
        {"Stop", true, [](ParticleSystem& p) { p.Stop(); }, false, false},
        {"StopEmitting without children", true, [](ParticleSystem& p) { p.StopEmitting(false); }, false, true},
        {"StopEmitting with children", true, [](ParticleSystem& p) { p.StopEmitting(true); }, false, false},
        {"Pause", true, [](ParticleSystem& p) { p.Pause(); }, false, false},
        {"Pause without children", true, [](ParticleSystem& p) { p.Pause(false); }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = [&](ParticleSystem& p) {
            p.playOnAwake = c.startPlaying;
            p.rateOverTime = 10;
        };
        ParticleSystem* parent = Emitter("Car", set);
        // A plain object sits between the two systems, so an operation must search the whole
        // subtree and not give up at a direct child that has no ParticleSystem.
        GameObject* holder = world().CreateObject("Holder", &parent->gameObject());
        ParticleSystem* child = Emitter("Bubbles", set, holder);
        c.act(*parent);
        EXPECT_EQ(parent->isPlaying(), c.parentPlaying);
        EXPECT_EQ(child->isPlaying(), c.childPlaying);
        Seconds(0.5f);
        // No frame has run when the operation is called, so particles seen now can only come from
        // a child that was left playing. This checks real emission as well as the reported state.
        EXPECT_EQ(child->particleCount() > 0, c.childPlaying);
        world().DestroyImmediate(&parent->gameObject());
    }
}

TEST_F(FxParticles, PauseFreezesEverythingAndPlayResumes) {
    ParticleSystem* ps = Emitter("Smoke", [](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startSpeed = 100;
    });
    Seconds(0.5f);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isEmitting());
    // The copy is needed because the system's own list changes when it resumes, and the old
    // positions are compared again at the end.
    const std::vector<ParticleSystem::Particle> before(ps->particles().begin(), ps->particles().end());
    const float time = ps->time();
    Seconds(1);
    // The count is asserted first because the loop below indexes the live list by the size of the
    // copy.
    ASSERT_EQ(ps->particleCount(), static_cast<int>(before.size()));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(ps->particles()[i].position, before[i].position);
    EXPECT_EQ(Quads(*ps).size(), before.size()) << "a paused system still shows its particles";
    ps->Play();
    EXPECT_EQ(ps->time(), time) << "play resumes the cycle where it paused";
    Seconds(0.5f);
    // Five from before the pause and five from after it. Had the paused second counted towards the
    // rate, there would be 20.
    EXPECT_EQ(ps->particleCount(), 10);
    // Nothing has died, so index 0 is still the particle that was copied, and it must have moved
    // on from its old height.
    EXPECT_GT(ps->particles()[0].position.y, before[0].position.y);
}

// Simulate takes the seconds, whether to include children, and whether to restart. The speed of
// 100 makes the simulated time readable from the height: 0.05 s is 5 units. The rate of 4 is low
// enough to add no particle in such short steps.
TEST_F(FxParticles, SimulateRunsAheadThenStaysPaused) {
    auto set = [](ParticleSystem& p) {
        p.startSpeed = 100;
        p.bursts = {{0, 6}};
        p.rateOverTime = 4;
    };
    ParticleSystem* leaves = Emitter("Leaves", set);
    ParticleSystem* child = Emitter("Twigs", set, &leaves->gameObject());
    Seconds(1);
    const int childBefore = child->particleCount();
    // Six from the burst and four from one second at a rate of 4.
    ASSERT_EQ(leaves->particleCount(), 10);

    leaves->Simulate(0.05f, false, true);
    EXPECT_TRUE(leaves->isPaused());
    EXPECT_EQ(leaves->particleCount(), 6) << "a restart clears what was out, then the burst comes again";
    for (const auto& p : leaves->particles()) EXPECT_NEAR(p.position.y, 5, 1e-3);
    EXPECT_TRUE(child->isPlaying()) << "children were left out";
    Seconds(0.5f);
    // Half a second of normal running would have added two particles at this rate, so an unchanged
    // count shows that the system really is paused.
    EXPECT_EQ(leaves->particleCount(), 6);
    for (const auto& p : leaves->particles()) EXPECT_NEAR(p.position.y, 5, 1e-3) << "left lying where they were";
    EXPECT_GT(child->particleCount(), childBefore);

    leaves->Simulate(0.05f, false, false);
    // The two steps add up to 0.1 s, which puts the burst at height 10. A second restart would
    // have left it at 5.
    EXPECT_NEAR(leaves->time(), 0.1f, 1e-4) << "without a restart it continues";
    for (const auto& p : leaves->particles()) EXPECT_NEAR(p.position.y, 10, 1e-3);
    leaves->Simulate(0.05f);
    EXPECT_TRUE(child->isPaused()) << "by default children are simulated too";
    leaves->Play();
    Seconds(0.5f);
    EXPECT_TRUE(leaves->isPlaying());
    EXPECT_GT(leaves->particles()[0].position.y, 5);
}

// The random settings draw on the fixture's shared generator, so reseeding it before the system is
// built must replay the whole run. Anything that draws a different number of values, or in a
// different order, would break the match.
TEST_F(FxParticles, TheSameSeedGivesTheSameParticles) {
    auto run = [&](std::uint64_t seed) {
        random_.Reseed(seed);
        ParticleSystem* ps = Emitter("Sparkle", [](ParticleSystem& p) {
            p.shape = EmitterShape::Circle;
            p.shapeRadius = 30;
            p.rateOverTime = 40;
            // Some of these lives are shorter than the one-second run, so the order in which dead
            // particles are removed is part of what has to repeat.
            p.startLifetime = {0.5f, 2};
            p.startSpeed = {20, 80};
            p.startSize = {5, 15};
            p.startRotation = {0, 360};
            p.rotationSpeed = {-90, 90};
        });
        Seconds(1);
        std::vector<float> out;
        for (const auto& p : ps->particles())
            out.insert(out.end(), {p.position.x, p.position.y, p.velocity.x, p.size, p.rotation, p.lifetime});
        world().DestroyImmediate(&ps->gameObject());
        return out;
    };
    const auto first = run(42);
    // Two empty lists would compare equal, so the first run must have produced something for the
    // comparison to mean anything.
    ASSERT_FALSE(first.empty());
    // The floats are compared exactly, with no tolerance: the same seed has to give the same bits,
    // not just a similar picture.
    EXPECT_EQ(run(42), first);
    EXPECT_NE(run(43), first);
}

// A particle takes its colour at birth. Five are born before the change and five after, and none
// may be recoloured later. The check by index also relies on quads being drawn in order of birth.
TEST_F(FxParticles, StartColorTintsTheParticlesBornAfterIt) {
    ParticleSystem* ps = Emitter("Potion", [](ParticleSystem& p) { p.rateOverTime = 10; });
    EXPECT_EQ(ps->startColor, Color{}) << "white by default";
    Seconds(0.5f);
    const Color red{1, 0, 0, 1};
    ps->startColor = red;
    EXPECT_EQ(ps->startColor, red);
    Seconds(0.5f);
    const auto quads = Quads(*ps);
    ASSERT_EQ(quads.size(), 10u);
    for (size_t i = 0; i < quads.size(); ++i) {
        SCOPED_TRACE("particle " + std::to_string(i));
        for (const Vertex& v : quads[i].corners) EXPECT_EQ(v.color, i < 5 ? Color{} : red);
    }
}

// Each particle is sampled halfway through a life of 1 s, so the expected side and tint are the
// start values scaled by the keys at 0.5.
TEST_F(FxParticles, LifetimeKeysScaleTheSizeAndFadeTheColour) {
    struct Case {
        const char* name;
        std::vector<FloatKey> size;
        std::vector<ColorKey> color;
        float side;
        Color tint;
    };
    const Color white{}, clearRed{1, 0, 0, 0};
    // With three keys, 0.5 lies a third of the way from 0.25 to 1, so the scale is 2 - 1/3 and the
    // side about 33.3. Outside the keys the nearest one holds: a first key of 2 at 0.6 already
    // applies at 0.5 and gives 40, and a lone key of 3 gives 60.
    const Case cases[] = {
        {"no keys", {}, {}, 20, white},
        {"shrinking", {{0, 1}, {1, 0}}, {}, 10, white},
        {"three size keys", {{0, 0}, {0.25f, 2}, {1, 1}}, {}, 20 * (2 - 1.0f / 3), white},
        {"fading to red", {}, {{0, white}, {1, clearRed}}, 20, {1, 0.5f, 0.5f, 0.5f}},
        {"one key holds", {{0.8f, 3}}, {{0.9f, clearRed}}, 60, clearRed},
        {"held before the first key", {{0.6f, 2}, {1, 0}}, {{0.6f, clearRed}, {1, white}}, 40, clearRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Emitter("Glow", [&](ParticleSystem& p) {
            p.startLifetime = 1;
            p.startSize = 20;
            p.bursts = {{0, 1}};
            p.sizeOverLifetime = c.size;
            p.colorOverLifetime = c.color;
        });
        Seconds(0.5f);
        const auto quads = Quads(*ps);
        ASSERT_EQ(quads.size(), 1u);
        // The tolerance is tighter than one frame: a sixtieth of a second would shift the
        // shrinking row by about 0.33. The burst must therefore be born at the very start of the
        // run.
        EXPECT_NEAR(quads[0].Side(), c.side, 0.05f);
        EXPECT_TRUE(Near(quads[0].color(), c.tint, 2e-3f)) << Show(quads[0].color());
        world().DestroyImmediate(&ps->gameObject());
    }
}

// A size of 10 puts the corners 5 units either side of the centre at (30, 40). The quad turns
// about that centre, not about the world's origin.
TEST_F(FxParticles, TexturedParticlesAreTurnedQuadsAroundTheirPosition) {
    ParticleSystem* ps = Emitter("Star", [](ParticleSystem& p) {
        p.texture = "fx/star.png";
        p.startSize = 10;
        p.startRotation = 90;
        p.bursts = {{0, 1}};
        p.transform().SetPosition({30, 40, 0});
    });
    Tick();
    RecordingContext context = Drawn(*ps);
    ASSERT_EQ(context.batches.size(), 1u);
    EXPECT_EQ(context.requested, std::vector<std::string>{"fx/star.png"});
    EXPECT_NE(context.batches[0].texture, 0);
    const auto quads = Quads(*ps);
    ASSERT_EQ(quads.size(), 1u);
    // A quarter turn counter-clockwise takes the bottom-left corner to the bottom-right.
    const Vec2 expected[] = {{35, 35}, {25, 35}, {25, 45}, {35, 45}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quads[0].corners[i].position.x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(quads[0].corners[i].position.y, expected[i].y, 1e-3) << "corner " << i;
    }
    // Texture coordinates stay with their corner: corner 0 keeps (0, 0) although it now lies at
    // the bottom right. That is what makes the picture turn along with the quad.
    EXPECT_EQ(quads[0].corners[0].uv, Vec2(0, 0));
    EXPECT_EQ(quads[0].corners[2].uv, Vec2(1, 1));
}

TEST_F(FxParticles, WithoutATextureEachParticleIsASoftRoundDot) {
    const Color blue{0.2f, 0.4f, 1, 0.9f};
    ParticleSystem* ps = Emitter("Bubbles", [&](ParticleSystem& p) {
        p.texture.clear();
        p.startSize = 40;
        p.startColor = blue;
        p.bursts = {{0, 2}};
    });
    Tick();
    RecordingContext context = Drawn(*ps);
    ASSERT_EQ(context.batches.size(), 1u) << "all particles of a system go in one batch";
    // An empty texture name still leads to one texture request, and the name asked for is what
    // finds the generated picture below.
    ASSERT_EQ(context.requested.size(), 1u);
    const auto quads = Quads(*ps);
    ASSERT_EQ(quads.size(), 2u);
    for (const Quad& q : quads) {
        EXPECT_NEAR(q.Side(), 40, 1e-3);
        EXPECT_EQ(q.color(), blue);
    }
    // The picture is made in memory: white (the colour tints it), opaque in
    // the middle, fading steadily to clear at the rim.
    const DynamicTexture* dot = DynamicTexture::Find(context.requested[0]);
    ASSERT_NE(dot, nullptr);
    const int w = dot->width(), h = dot->height();
    // The pixels are rows of four bytes each, so channel 0 is red and channel 3 is alpha. The cast
    // keeps the offset arithmetic in size_t.
    auto pixel = [&](int x, int y, int channel) { return dot->TopRowFirst()[(static_cast<size_t>(y) * w + x) * 4 + channel]; };
    EXPECT_EQ(pixel(w / 2, h / 2, 3), 255);
    EXPECT_EQ(pixel(w / 2, h / 2, 0), 255);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(pixel(x, y, 3), 0);
    // The middle of an edge lies almost on the rim, so a trace of alpha is allowed there. The
    // corners are well outside the circle and must be fully clear.
    EXPECT_LT(pixel(0, h / 2, 3), 8);
    // Walks from the middle to the right edge. Alpha may stay level or drop but never rise, which
    // rules out rings and a bright border.
    for (int x = w / 2; x + 1 < w; ++x) EXPECT_GE(pixel(x, h / 2, 3), pixel(x + 1, h / 2, 3)) << "at " << x;
    // Three quarters across the width is halfway from the centre to the rim.
    EXPECT_GT(pixel(w * 3 / 4, h / 2, 3), 64) << "soft, not a pin-point";
}

// The car moves to (100, 50) and turns by 90 degrees, which swings the emitter's offset of (10, 0)
// round to (0, 10). A local particle therefore ends up at (100, 60), while a world one stays at
// (10, 0), where it was born.
TEST_F(FxParticles, LocalParticlesMoveWithTheirParentWorldOnesStayBehind) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        SCOPED_TRACE(space == SimulationSpace::Local ? "local" : "world");
        GameObject* car = world().CreateObject("Car");
        ParticleSystem* ps = Emitter("Exhaust", [&](ParticleSystem& p) {
            p.simulationSpace = space;
            p.bursts = {{0, 1}};
            p.transform().SetLocalPosition({10, 0, 0});
        }, car);
        // The particle must be born before the car moves; otherwise both spaces would give the
        // same place.
        Tick();
        car->transform().SetPosition({100, 50, 0});
        car->transform().SetLocalEulerZ(90);
        Tick();
        const Vec2 expected = space == SimulationSpace::Local ? Vec2(100, 60) : Vec2(10, 0);
        const Vec2 at = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(at.x, expected.x, 1e-3);
        EXPECT_NEAR(at.y, expected.y, 1e-3);
        // The simulated and the drawn position are checked separately, because drawing converts
        // out of the simulation space too.
        const auto quads = Quads(*ps);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].Centre().x, expected.x, 1e-3) << "drawn where it is";
        EXPECT_NEAR(quads[0].Centre().y, expected.y, 1e-3);
        world().DestroyImmediate(car);
    }
}

// Ten births in one frame have to be spread over the 60 units the emitter covered, about 6 apart,
// so the first lies near 6 and the last at 60. Without the spreading all ten would sit in a clump
// at 60.
TEST_F(FxParticles, AMovingWorldEmitterSpreadsItsParticlesAlongItsPath) {
    ParticleSystem* ps = Emitter("Trail", [](ParticleSystem& p) {
        p.simulationSpace = SimulationSpace::World;
        p.rateOverTime = 600;  // ten a frame
    });
    // This frame gives the system a starting point at the origin. The particles it makes are
    // cleared so that the count and the range cover the moving frame alone.
    Tick();
    ps->Clear();
    ps->transform().SetPosition({60, 0, 0});
    Tick();
    ASSERT_EQ(ps->particleCount(), 10);
    float lo = 1e9f, hi = -1e9f;
    for (const auto& p : ps->particles()) lo = std::min(lo, p.position.x), hi = std::max(hi, p.position.x);
    EXPECT_LT(lo, 7) << "the first of the frame was born near where the emitter set off";
    EXPECT_NEAR(hi, 60, 1e-3);
}

TEST_F(FxParticles, ConeAndCircleShapesAimWhereTheySay) {
    struct Case {
        const char* name;
        EmitterShape shape;
        float turn;
        // Gets the world position and velocity of each particle just after birth. Fifty are
        // checked per row, because the values are random and only their limits are known.
        std::function<void(Vec2 position, Vec2 velocity)> check;
    };
    const Case cases[] = {
        {"cone up", EmitterShape::Cone, 0,
         [](Vec2 p, Vec2 v) {
             EXPECT_LE(std::fabs(p.x), 10 + 1e-2);
             EXPECT_NEAR(p.y, 0, 1e-2);
             // A direction within 25 degrees of straight up keeps an upward speed of at least 100
             // times cos 25, about 90.6. The test does not set shapeAngle, so this bound relies on
             // the angle the system starts with.
             EXPECT_GE(v.y, 100 * std::cos(glm::radians(25.0f)) - 1e-2);
             // Position and sideways speed must have the same sign: a particle born left of the
             // centre may not fly right.
             EXPECT_GE(v.x * p.x, -1e-3) << "the cone fans outwards";
         }},
        {"cone turned left", EmitterShape::Cone, 90,
         [](Vec2, Vec2 v) { EXPECT_LE(v.x, -100 * std::cos(glm::radians(25.0f)) + 1e-2); }},
        {"circle", EmitterShape::Circle, 0,
         [](Vec2 p, Vec2 v) {
             EXPECT_LE(glm::length(p), 10 + 1e-2);
             EXPECT_NEAR(glm::length(v), 100, 1e-2);
             // At the very centre there is no outward direction to compare with, so such a
             // particle is left out.
             if (glm::length(p) > 1e-2) {
                 EXPECT_GT(glm::dot(p, v), 0) << "outwards";
             }
         }},
        {"box", EmitterShape::Box, 0,
         [](Vec2 p, Vec2 v) {
             // The limits are half of the 100 by 40 box, which is centred on the emitter.
             EXPECT_LE(std::fabs(p.x), 50 + 1e-2);
             EXPECT_LE(std::fabs(p.y), 20 + 1e-2);
             EXPECT_EQ(v, Vec2(0, 100));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Emitter("Nozzle", [&](ParticleSystem& p) {
            p.shape = c.shape;
            p.shapeRadius = 10;
            p.shapeBoxSize = {100, 40};
            p.startSpeed = 100;
            // World space makes the emitter's turn show in the stored values, so the turned cone
            // can be checked without converting them.
            p.simulationSpace = SimulationSpace::World;
            p.bursts = {{0, 50}};
            p.transform().SetEulerZ(c.turn);
        });
        // At speed 100 this step moves a particle by 0.001, well inside the 0.01 slack of the
        // checks, yet it is enough for the burst at time 0 to fire.
        ps->Simulate(1e-5f);  // born, and hardly moved
        ASSERT_EQ(ps->particleCount(), 50);
        for (const auto& p : ps->particles()) c.check(p.position, p.velocity);
        world().DestroyImmediate(&ps->gameObject());
    }
}

// A time scale of 0 must hold back births as well as motion: the count stays at five where a
// running second would have added ten. One frame at normal scale is then enough to move the first
// particle again.
TEST_F(FxParticles, TimeScaleZeroFreezesThem) {
    ParticleSystem* ps = Emitter("Fountain", [](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.startSpeed = 100;
        p.gravityModifier = 0.2f;
    });
    Seconds(0.5f);
    const Vec2 first = ps->particles()[0].position;
    world().SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(ps->particleCount(), 5);
    EXPECT_EQ(ps->particles()[0].position, first);
    world().SetTimeScale(1);
    Tick();
    EXPECT_NE(ps->particles()[0].position, first);
}

// Deactivating must leave nothing behind: after reactivation the count is 5, from the new half
// second only, not 10. With playOnAwake off the system stays idle until someone plays it.
TEST_F(FxParticles, DeactivatingStopsAndClearsAndActivatingPlaysAgainOnAwake) {
    for (bool onAwake : {true, false}) {
        SCOPED_TRACE(onAwake ? "plays on awake" : "waits to be played");
        ParticleSystem* ps = Emitter("Dirt", [](ParticleSystem& p) { p.rateOverTime = 10; });
        Seconds(0.5f);
        // Set long after the system was created, so the flag has to be read again at each
        // activation and not remembered from the first one.
        ps->playOnAwake = onAwake;
        ps->gameObject().SetActive(false);
        EXPECT_EQ(ps->particleCount(), 0);
        EXPECT_TRUE(ps->isStopped());
        Seconds(0.5f);
        ps->gameObject().SetActive(true);
        EXPECT_EQ(ps->isPlaying(), onAwake);
        Seconds(0.5f);
        EXPECT_EQ(ps->particleCount(), onAwake ? 5 : 0);
        world().DestroyImmediate(&ps->gameObject());
    }
}

// The middle one of three systems is removed or switched off from inside another object's Update,
// while the world is busy with its frame. Its neighbours must neither be skipped nor updated
// twice.
TEST_F(FxParticles, SystemsGoneOrSwitchedOffDuringAFrameAreSafe) {
    struct Case {
        const char* name;
        std::function<void(World&, ParticleSystem&)> act;
        bool gone;
    };
    const Case cases[] = {
        {"destroyed", [](World& w, ParticleSystem& p) { w.Destroy(&p.gameObject()); }, true},
        {"destroyed at once", [](World& w, ParticleSystem& p) { w.DestroyImmediate(&p.gameObject()); }, true},
        {"component destroyed", [](World& w, ParticleSystem& p) { w.Destroy(&p); }, true},
        {"parent deactivated", [](World&, ParticleSystem& p) { p.transform().parent()->gameObject().SetActive(false); }, false},
        {"disabled", [](World&, ParticleSystem& p) { p.SetEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* holder = world().CreateObject("Holder");
        Probe* probe = Spawn("Killer");
        // Ref notices when its target is destroyed, so the test can ask about a system that may be
        // gone; a plain pointer would dangle.
        std::vector<Ref<ParticleSystem>> systems;
        for (int i = 0; i < 3; ++i)
            systems.emplace_back(Emitter("Sparks" + std::to_string(i), [](ParticleSystem& p) { p.rateOverTime = 30; }, holder));
        Tick(3);
        ProbeHook() = [&](Probe& who, std::string_view what) {
            // The Ref tests false once the system is gone, so a destroying row acts only once. The
            // rows that switch off act again in each of the five frames, so repeating them must do
            // no harm.
            if (&who == probe && what == "Update" && systems[1]) c.act(world(), *systems[1]);
        };
        Tick(5);
        // The hook captures locals of this loop by reference, so it has to be removed before they
        // go out of scope and another frame runs.
        ProbeHook() = nullptr;
        EXPECT_EQ(systems[1].Expired(), c.gone);
        if (!c.gone) {
            EXPECT_EQ(systems[1]->particleCount(), 0) << "switched off means cleared";
        }
        // Deactivating the holder switches off all three systems, so that row has no others to
        // count. Elsewhere 3 + 5 frames at half a particle a frame make exactly 4; a skipped or
        // doubled update would show here.
        if (holder->activeInHierarchy()) {
            EXPECT_EQ(systems[0]->particleCount(), 4) << "the others go on";
        }
        world().DestroyImmediate(holder);
        world().DestroyImmediate(&probe->gameObject());
        // One more frame with everything gone, to show that nothing still refers to the destroyed
        // systems.
        Tick();
    }
}

// Each row spoils one setting of a working emitter and keeps running it. The bad value is set four
// times, once up front and at frames 0, 30 and 60, and still only one warning may appear.
TEST_F(FxParticles, BadSettingsAreLoggedOnceAndNeverStopTheGame) {
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> set;
        const char* warning;
    };
    const Case cases[] = {
        {"no duration", [](ParticleSystem& p) { p.duration = -1; }, "duration"},
        {"negative cap", [](ParticleSystem& p) { p.maxParticles = -5; }, "maxParticles"},
        {"huge cap", [](ParticleSystem& p) { p.maxParticles = 2000000000; }, "maxParticles"},
        {"rate not a number", [](ParticleSystem& p) { p.rateOverTime = std::nanf(""); }, "rateOverTime"},
        {"negative rate", [](ParticleSystem& p) { p.rateOverTime = -3; }, "rateOverTime"},
        {"no lifetime", [](ParticleSystem& p) { p.startLifetime = {-1, 0}; }, "startLifetime"},
        {"negative burst", [](ParticleSystem& p) { p.bursts = {{0.1f, -3}}; }, "burst"},
        {"keys out of order", [](ParticleSystem& p) { p.sizeOverLifetime = {{0.5f, 1}, {0.2f, 2}}; }, "keys"},
        {"unknown layer", [](ParticleSystem& p) { p.sortingLayerName = "Sky"; }, "sorting layer 'Sky'"},
        {"negative simulate", [](ParticleSystem& p) { p.Simulate(-1); }, "Simulate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        ParticleSystem* ps = Emitter("Oops", [](ParticleSystem& p) {
            p.rateOverTime = 20;
            p.bursts = {{0, 3}};
            // The 90 frames last 1.5 s, so this short cycle repeats and a bad burst comes due more
            // than once.
            p.duration = 0.5f;
        });
        c.set(*ps);
        for (int i = 0; i < 90; ++i) {
            Tick();
            // Drawing and asking for the layer are part of each frame here, so settings that
            // matter only to them, such as the keys and the layer name, get looked at too.
            Drawn(*ps);
            ps->SortingLayer();
            if (i % 30 == 0) c.set(*ps);
        }
        EXPECT_EQ(Warnings(c.warning), 1) << LastError();
        // The total is checked beside the matching text, so one bad setting may not set off a
        // second, unrelated warning.
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
        EXPECT_NE(Warnings("'Oops'"), 0) << "the message names the object";
        // Matters for the huge cap: two billion must be cut down to a bounded limit and not taken
        // at its word.
        EXPECT_LE(ps->particleCount(), 100000);
        world().DestroyImmediate(&ps->gameObject());
    }
}

// A layer's value is its place in the list counted from "Default", so "Background", which comes
// before it, is -1. The name is looked up again on each call, so a change takes effect at once.
TEST_F(FxParticles, TheSortingLayerIsReadByName) {
    ParticleSystem* ps = Emitter("Confetti");
    ps->sortingOrder = 7;
    EXPECT_EQ(ps->SortingLayer(), 0);
    EXPECT_EQ(ps->SortingOrder(), 7);
    std::vector<int> values;
    for (const char* name : {"Background", "Default", "Foreground", "UI"}) {
        ps->sortingLayerName = name;
        values.push_back(ps->SortingLayer());
    }
    EXPECT_EQ(values, (std::vector<int>{-1, 0, 1, 2}));
    // The list of layers is shared by the whole program, so it is put back at the end. The check
    // in between is an EXPECT, which lets the restore run even when it fails.
    const auto saved = SortingLayerNames();
    SetSortingLayerNames({"Default", "Cars", "UI"});
    ps->sortingLayerName = "Cars";
    EXPECT_EQ(ps->SortingLayer(), 1);
    SetSortingLayerNames(saved);
}

// Each row runs on a fresh system with five particles out and looks at the result straight away,
// without a frame in between. An empty argument leaves the operation to its default.
TEST_F(FxParticles, OperationsCanBeCalledByName) {
    struct Case {
        const char* op;
        Arg arg;
        std::function<bool(const ParticleSystem&)> holds;
    };
    const Case cases[] = {
        {"Stop", {}, [](const ParticleSystem& p) { return p.isStopped() && p.particleCount() == 5; }},
        {"StopEmitting", true, [](const ParticleSystem& p) { return p.isStopped() && p.particleCount() == 5; }},
        {"Clear", {}, [](const ParticleSystem& p) { return p.isPlaying() && p.particleCount() == 0; }},
        {"Pause", {}, [](const ParticleSystem& p) { return p.isPaused(); }},
        {"Simulate", 0.05f, [](const ParticleSystem& p) { return p.isPaused() && p.particleCount() == 0; }},
        {"SetEmissionEnabled", false, [](const ParticleSystem& p) { return !p.emissionEnabled && p.isPlaying(); }},
        {"Play", {}, [](const ParticleSystem& p) { return p.isPlaying(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ParticleSystem* ps = Emitter("Wand", [](ParticleSystem& p) { p.rateOverTime = 10; });
        Seconds(0.5f);
        EXPECT_TRUE(ps->CallOperation(c.op, c.arg));
        EXPECT_TRUE(c.holds(*ps));
        world().DestroyImmediate(&ps->gameObject());
    }
}

// The switch holds back particles but not the clock: the cycle runs on and isEmitting stays true.
// The burst at 0.2 s passes while it is off and is lost.
TEST_F(FxParticles, EmissionSwitchedOffEmitsNothingButTheSystemPlaysOn) {
    ParticleSystem* ps = Emitter("Exhaust", [](ParticleSystem& p) {
        p.rateOverTime = 10;
        p.bursts = {{0.2f, 4}};
        p.duration = 1;
    });
    ps->SetEmissionEnabled(false);
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    ps->SetEmissionEnabled(true);
    Seconds(0.5f);
    // Only the second half second counts, 10 a second for 0.5 s. Making up for the first half
    // would give 14, with its five particles and the burst of 4.
    EXPECT_EQ(ps->particleCount(), 5) << "no catching up on what the switch held back";
}

// The scene mixes the accepted spellings on purpose: a range may be one number or a pair, and
// bursts and keys may be objects with named parts or short arrays. Both forms must end up as the
// same values.
TEST_F(FxParticles, SettingsLoadFromASceneFile) {
    Load("Wash", R"({"objects": [{"name": "Sponge", "components": [{"type": "ParticleSystem",
        "duration": 2, "looping": false, "playOnAwake": false,
        "startLifetime": [0.5, 1.5], "startSpeed": 40, "startSize": [8, 16], "startRotation": [0, 360],
        "startColor": "#3fa9e0cc", "gravityModifier": -0.2, "simulationSpace": "World", "maxParticles": 50,
        "emissionEnabled": false, "rateOverTime": 12, "bursts": [{"time": 0, "count": 20}, [0.5, 5]],
        "shape": "Circle", "shapeRadius": 30, "shapeAngle": 10, "shapeBoxSize": [20, 10],
        "sizeOverLifetime": [[0, 0.5], {"time": 1, "value": 1.5}],
        "colorOverLifetime": [{"time": 0, "color": "#ffffff"}, [1, "#ffffff00"]],
        "texture": "fx/bubble.png", "sortingLayerName": "UI", "sortingOrder": 3}]}]})");
    auto* ps = Obj("Sponge")->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->startLifetime, FloatRange(0.5f, 1.5f));
    EXPECT_EQ(ps->startSpeed, FloatRange(40));
    EXPECT_EQ(ps->simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps->shape, EmitterShape::Circle);
    EXPECT_EQ(ps->bursts, (std::vector<Burst>{{0, 20}, {0.5f, 5}}));
    EXPECT_EQ(ps->sizeOverLifetime, (std::vector<FloatKey>{{0, 0.5f}, {1, 1.5f}}));
    ASSERT_EQ(ps->colorOverLifetime.size(), 2u);
    // The last two digits of an eight-digit colour are its alpha, so "#ffffff00" is fully clear
    // white.
    EXPECT_EQ(ps->colorOverLifetime[1].color.a, 0);
    EXPECT_EQ(ps->sortingLayerName, "UI");
    EXPECT_EQ(ps->SortingOrder(), 3);
    EXPECT_FALSE(ps->emissionEnabled);

    // What a field writes reads back the same (dumps and copies go through it).
    GameObject* copy = world().Instantiate(*Obj("Sponge"));
    auto* twin = copy->GetComponent<ParticleSystem>();
    EXPECT_EQ(twin->bursts, ps->bursts);
    EXPECT_EQ(twin->startSize, ps->startSize);
    // Goes through the type's own field list, so a field added later is covered without touching
    // this test.
    for (const FieldInfo* f : ps->type().AllFields()) EXPECT_EQ(f->write(*twin), f->write(*ps)) << f->name;
}

// Loading must fail as a whole, with an error that helps the scene's author find the mistake: the
// misspelt key, the field with the wrong kind of value, or the list of names that are allowed.
TEST_F(FxParticles, ABadValueInASceneNamesTheField) {
    struct Case {
        const char* component;
        const char* message;
    };
    for (const Case& c : {Case{R"({"type": "ParticleSystem", "bursts": [{"time": 0, "cout": 3}]})", "unknown key 'cout'"},
                          Case{R"({"type": "ParticleSystem", "startSize": [1, 2, 3]})", "startSize"},
                          Case{R"({"type": "ParticleSystem", "colorOverLifetime": [[0, "blue"]]})", "colorOverLifetime"},
                          Case{R"({"type": "ParticleSystem", "shape": "Sphere"})", "Cone, Circle, Box, Edge"}}) {
        SCOPED_TRACE(c.component);
        // Wraps the component in the smallest valid scene, so that the component is the only thing
        // that can make loading fail.
        WriteScene("Bad", std::string(R"({"objects": [{"name": "Fx", "components": [)") + c.component + "]}]}");
        EXPECT_FALSE(world().LoadSceneNow("Bad"));
        EXPECT_NE(LastError().find(c.message), std::string::npos) << LastError();
    }
}

}  // namespace
}  // namespace engine::test
