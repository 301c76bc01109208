// Delayed calls of operations by name, and the frame and physics clocks.
#include "TestWorld.h"

namespace engine::test {
namespace {

// Schedules operations by name on Probe components, advances frames of 1/60 s and checks when, or
// whether, the calls arrive; a second group of tests checks the clocks that this timing rests on.
// Calls fall due in scaled game time and belong to the component that asked for them. They show up
// in Probe's own counters or through the shared hook, which a test must clear before the locals it
// captures go away.
class CoreInvoke : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        probe = Spawn("Caller");
    }
    Probe* probe = nullptr;
};

TEST_F(CoreInvoke, CallsRunAtTheirDueFrame) {
    struct Case {
        const char* name;
        float delay, rate;  // rate < 0: once
        std::vector<int> frames;
    };
    // Requested from Update in frame 1 (time 1/60 s).
    const Case cases[] = {
        {"once at once", 0, -1, {1}},
        {"once later", 0.5f, -1, {31}},
        {"repeating from now", 0, 0.25f, {1, 16, 31, 46}},
        {"repeating after a delay", 0.1f, 0.5f, {7, 37}},
    };
    // The due frame is 1 plus delay * 60: 0.5 s gives 31, and 0.1 s gives 7, then 37 at a rate of
    // 0.5 s. The next repeats, frames 61 and 67, lie beyond the 60 ticks. Delay 0 still runs in
    // frame 1, so due calls are handled after Update.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Probe* p = Spawn(c.name);
        std::vector<int> frames;
        ProbeHook() = [&](Probe& who, std::string_view ev) {
            if (&who != p) return;
            if (ev == "Ping") frames.push_back(static_cast<int>(world().time().frameCount));
            if (ev != "Update" || who.updates != 1) return;
            if (c.rate < 0) who.Invoke("Ping", c.delay);
            else who.InvokeRepeating("Ping", c.delay, c.rate);
        };
        // The cases share one world, so frame numbers are taken relative to the start of the case.
        const auto startFrame = world().time().frameCount;
        Tick(60);
        for (int& f : frames) f -= static_cast<int>(startFrame);
        EXPECT_EQ(frames, c.frames);
        // The hook holds references to this iteration's locals, so it goes before they do.
        ProbeHook() = nullptr;
        world().DestroyImmediate(&p->gameObject());
    }
}

TEST_F(CoreInvoke, CancelAndIsInvoking) {
    probe->InvokeRepeating("Ping", 0.1f, 0.1f);
    probe->Invoke("Add", 0.2f);
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    EXPECT_TRUE(probe->IsInvoking("Add"));
    EXPECT_FALSE(probe->IsInvoking("Rename"));
    probe->CancelInvoke("Add");
    EXPECT_FALSE(probe->IsInvoking("Add"));
    EXPECT_TRUE(probe->IsInvoking("Ping"));
    // 30 frames are 0.5 s: calls at 0.1, 0.2, 0.3, 0.4 and 0.5 s make five.
    Tick(30);
    EXPECT_EQ(probe->pings, 5);
    EXPECT_EQ(CountNotes("Caller.Add"), 0);
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    Tick(30);
    EXPECT_EQ(probe->pings, 5);

    probe->Invoke("Ping", 0.05f);
    Tick(3);
    EXPECT_EQ(probe->pings, 6);
    EXPECT_FALSE(probe->IsInvoking("Ping")) << "a call that has run is no longer pending";
}

TEST_F(CoreInvoke, CancelOnlyTouchesItsOwnComponent) {
    Probe* other = Spawn("Other");
    probe->InvokeRepeating("Ping", 0, 0.1f);
    other->InvokeRepeating("Ping", 0, 0.1f);
    other->CancelInvoke("Ping");
    Tick(12);
    EXPECT_EQ(probe->pings, 3);  // frames 1, 6 and 12
    EXPECT_EQ(other->pings, 0);
}

TEST_F(CoreInvoke, UnknownOperationIsLoggedAndNotScheduled) {
    probe->Invoke("Nope", 0.1f);
    EXPECT_TRUE(Log::Contains("Trying to Invoke method: Probe.Nope couldn't be called."));
    EXPECT_FALSE(probe->IsInvoking("Nope"));
}

TEST_F(CoreInvoke, ScaledTimeAndActivityGateDelayedCalls) {
    // At scale 0 game time stands still, so the call stays pending through 60 frames and comes due
    // after 6 more, 0.1 s, at scale 1.
    world().SetTimeScale(0);
    probe->Invoke("Ping", 0.1f);
    Tick(60);
    EXPECT_EQ(probe->pings, 0);
    world().SetTimeScale(1);
    Tick(6);
    EXPECT_EQ(probe->pings, 1);

    probe->InvokeRepeating("Ping", 0.1f, 0.1f);
    probe->SetEnabled(false);  // a disabled component still gets its calls
    Tick(6);
    EXPECT_EQ(probe->pings, 2);
    probe->gameObject().SetActive(false);  // an inactive object does not, and they are dropped
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    probe->gameObject().SetActive(true);
    Tick(30);
    EXPECT_EQ(probe->pings, 2);

    probe->InvokeRepeating("Ping", 0.1f, 0.1f);
    Ref<Probe> ref(probe);
    world().Destroy(&probe->gameObject());
    EXPECT_FALSE(probe->IsInvoking("Ping"));
    Tick(30);
    EXPECT_FALSE(ref);
}

TEST_F(CoreInvoke, CallsMayScheduleMoreCalls) {
    ProbeHook() = [](Probe& p, std::string_view ev) {
        // The counter is already raised when the hook runs, so pings 1 and 2 schedule another call
        // and ping 3 ends the chain.
        if (ev == "Ping" && p.pings < 3) p.Invoke("Ping", 0);
    };
    probe->Invoke("Ping", 0);
    Tick(5);
    EXPECT_EQ(probe->pings, 3);
}

class CoreTime : public TestWorld {};

TEST_F(CoreTime, FrameAndPhysicsClocks) {
    struct Case {
        float scale;
        int frames;
        int steps;
        double time;
    };
    // Steps are scaled time over 0.02 s: 60 frames at scale 0.5 are 0.5 s, so 25 steps. One frame,
    // 0.0167 s, is too short for a step; two, 0.0333 s, hold one.
    const Case cases[] = {
        {1.0f, 60, 50, 1.0},
        {1.0f, 1, 0, 1.0 / 60},
        {1.0f, 2, 1, 2.0 / 60},
        {0.5f, 60, 25, 0.5},
        {2.0f, 30, 50, 1.0},
        {0.0f, 60, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("scale " + std::to_string(c.scale) + ", " + std::to_string(c.frames) + " frames");
        TypeRegistry types;
        types.Register<Probe>();
        Services services;
        services.clock = &clock_;
        services.assetRoot = dir_ / "assets";
        World w(types, services);
        Probe* p = w.CreateObject("P")->AddComponent<Probe>();
        w.SetTimeScale(c.scale);
        for (int i = 0; i < c.frames; ++i) w.Tick(kFrame);
        EXPECT_EQ(w.time().frameCount, c.frames);
        EXPECT_EQ(w.time().fixedStepCount, c.steps);
        EXPECT_EQ(p->fixedUpdates, c.steps);
        EXPECT_NEAR(w.time().time, c.time, 1e-5);
        EXPECT_NEAR(w.time().unscaledTime, c.frames / 60.0, 1e-5);
        EXPECT_EQ(p->updates, c.frames);
        EXPECT_NEAR(p->frameDelta, kFrame * c.scale, 1e-7);
        if (c.steps > 0) {
            // Scaling changes how many steps run, not their length.
            EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
        }
        EXPECT_FLOAT_EQ(w.time().deltaTime(), kFrame * c.scale);  // outside a step: the frame
    }
}

TEST_F(CoreTime, FrameTicksAdvanceTheGameClock) {
    const DateTime before = clock_.Now();
    Tick(120);
    const DateTime after = clock_.Now();
    // 120 frames are 2 s; comparing the second fields alone needs both times in the same minute.
    EXPECT_EQ(after.second - before.second, 2);
}

}  // namespace
}  // namespace engine::test
