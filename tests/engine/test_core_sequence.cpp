// Timed sequences: when each kind of wait resumes, scaled and unscaled time,
// nesting, stopping, sequences that switch off or destroy their own object,
// and errors inside a sequence.
#include <memory>
#include <stdexcept>

#include "TestWorld.h"

namespace engine::test {
namespace {

using Events = std::vector<std::string>;

// Tags a note with the frame it was made in, 0 before the first Tick, so "x.after@6" tells when a
// wait ended.
std::string At(const World& w, const std::string& what) { return what + "@" + std::to_string(w.time().frameCount); }

// name and wait are taken by value so they live in the coroutine's own frame; a reference to a
// caller's temporary would dangle once the coroutine is suspended. The World pointer isn't owned
// and has to outlive the sequence.
template <class W>
Task AwaitOnce(const World* w, std::string name, W wait) {
    Note(At(*w, name + ".before"));
    co_await std::move(wait);
    Note(At(*w, name + ".after"));
}

Task Inner(const World* w, std::string name) {
    Note(At(*w, name + ".in1"));
    co_await NextFrame{};
    Note(At(*w, name + ".in2"));
}

Task Instant() {
    Note("instant");
    co_return;
}

Task Outer(const World* w) {
    Note(At(*w, "o1"));
    co_await Inner(w, "a");
    Note(At(*w, "o2"));
    co_await Instant();
    Note(At(*w, "o3"));
    co_await Inner(w, "b");
    Note(At(*w, "o4"));
}

// Runs until it is stopped. Its frame holds a copy of guard, so guard's use_count shows from
// outside whether the frame has been freed.
Task Ticker(const World* w, std::string name, std::shared_ptr<int> guard) {
    for (;;) {
        Note(At(*w, name));
        co_await NextFrame{};
        (void)guard;
    }
}

// Switches its own object off in mid-run, so s.2 shows that the code goes on to its next wait, and
// s.3 would show that it was resumed after that.
Task SwitchOffSelf(GameObject* self, bool destroy) {
    Note("s.1");
    if (destroy) self->world().Destroy(self);
    else self->SetActive(false);
    Note("s.2");
    co_await NextFrame{};
    Note("s.3");
}

Task SwitchOffLater(GameObject* self, std::shared_ptr<int> guard) {
    co_await NextFrame{};
    Note("l.1");
    self->SetActive(false);
    Note("l.2");
    co_await NextFrame{};
    Note("l.3");
    (void)guard;
}

// The co_await makes this a coroutine on both paths, so with atOnce the throw still happens inside
// the sequence.
Task Throws(bool atOnce) {
    Note("t.1");
    if (!atOnce) co_await NextFrame{};
    throw std::runtime_error("boom");
}

Task ThrowsNested() {
    Note("n.1");
    co_await Throws(false);
    Note("n.2");
}

// Starts each test with one Probe object, Runner, and clears the journal so that its spawn
// callbacks aren't mixed with the sequence notes.
class CoreSequence : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        probe = Spawn("Runner");
        Journal().clear();
    }
    const World* w() { return &world(); }
    Probe* probe = nullptr;
};

TEST_F(CoreSequence, RunsToItsFirstWaitAtOnce) {
    probe->StartSequence(AwaitOnce(w(), "x", NextFrame{}));
    EXPECT_EQ(Journal(), Events{"x.before@0"});
}

TEST_F(CoreSequence, EachWaitResumesInTheExpectedFrame) {
    struct Case {
        const char* name;
        std::function<Task(const World*, std::string)> make;
        int frame;  // the frame in which it resumes
    };
    // A frame is 1/60 s, so 0.5 s ends in frame 30 and 0.25 s in frame 15. A wait of 0 s still
    // gives up the current frame. For physics, frame 1 reaches 0.017 s, short of the 0.02 s step.
    const Case cases[] = {
        {"NextFrame", [](const World* wp, std::string n) { return AwaitOnce(wp, n, NextFrame{}); }, 1},
        {"WaitSeconds0", [](const World* wp, std::string n) { return AwaitOnce(wp, n, WaitSeconds{0}); }, 1},
        {"WaitSeconds", [](const World* wp, std::string n) { return AwaitOnce(wp, n, WaitSeconds{0.5f}); }, 30},
        {"WaitRealSeconds", [](const World* wp, std::string n) { return AwaitOnce(wp, n, WaitRealSeconds{0.25f}); }, 15},
        {"EndOfFrame", [](const World* wp, std::string n) { return AwaitOnce(wp, n, EndOfFrame{}); }, 1},
        // The first physics step falls in frame 2 (0.033 s >= 0.02 s).
        {"NextPhysicsStep", [](const World* wp, std::string n) { return AwaitOnce(wp, n, NextPhysicsStep{}); }, 2},
        {"WaitUntil",
         [](const World* wp, std::string n) {
             // Captures the pointer by copy, because the condition is called in later frames,
             // after the lambda that made it has returned.
             return AwaitOnce(wp, n, WaitUntil{[wp] { return wp->time().frameCount >= 5; }});
         },
         5},
        {"WaitWhile",
         [](const World* wp, std::string n) {
             return AwaitOnce(wp, n, WaitWhile{[wp] { return wp->time().frameCount < 7; }});
         },
         7},
    };
    for (const auto& c : cases) Spawn(c.name)->StartSequence(c.make(w(), c.name));
    Tick(40);
    for (const auto& c : cases) {
        const std::string name = c.name;
        EXPECT_EQ(CountNotes(name + ".before@0"), 1) << name;
        EXPECT_EQ(NotesStartingWith(name + ".after@"), Events{name + ".after@" + std::to_string(c.frame)}) << name;
    }
}

TEST_F(CoreSequence, EndOfFrameComesAfterLateUpdate) {
    ProbeHook() = [this](Probe& p, std::string_view ev) {
        // The sequence starts in the Update of frame 1, so its wait ends in that same frame, but
        // behind LateUpdate.
        if (ev == "Update" && p.updates == 1) p.StartSequence(AwaitOnce(w(), "e", EndOfFrame{}));
    };
    Tick();
    EXPECT_GT(NoteIndex("e.after@1"), NoteIndex("Runner.LateUpdate"));
}

TEST_F(CoreSequence, TimeScaleZeroFreezesScaledWaitsAndPhysics) {
    world().SetTimeScale(0);
    probe->StartSequence(AwaitOnce(w(), "scaled", WaitSeconds{0.1f}));
    probe->StartSequence(AwaitOnce(w(), "real", WaitRealSeconds{0.1f}));
    probe->StartSequence(AwaitOnce(w(), "step", NextPhysicsStep{}));
    Tick(120);
    EXPECT_EQ(CountNotes("real.after@6"), 1);
    EXPECT_TRUE(NotesStartingWith("scaled.after@").empty());
    EXPECT_TRUE(NotesStartingWith("step.after@").empty());
    EXPECT_EQ(probe->fixedUpdates, 0);
    EXPECT_EQ(probe->updates, 120);
    EXPECT_FLOAT_EQ(probe->frameDelta, 0.0f);
    EXPECT_EQ(world().time().fixedStepCount, 0);
    world().SetTimeScale(1);
    Tick(6);
    // Scaled time goes on from where it stood: 0.1 s is 6 more frames, 120 + 6 = 126.
    EXPECT_EQ(CountNotes("scaled.after@126"), 1);
    EXPECT_EQ(NotesStartingWith("step.after@").size(), 1u);
}

TEST_F(CoreSequence, NestedSequencesRunInlineAndReturnToTheirCaller) {
    probe->StartSequence(Outer(w()));
    Tick(3);
    std::vector<std::string> seq;
    for (const auto& n : Journal())
        if (n.rfind("Runner.", 0) != 0) seq.push_back(n);
    // Inner runs up to its wait in the caller's frame, and the caller carries on in the frame
    // where Inner ends. Frame 1 thus holds a.in2, o2, the whole of Instant, o3 and b.in1.
    EXPECT_EQ(seq,
              (Events{"o1@0", "a.in1@0", "a.in2@1", "o2@1", "instant", "o3@1", "b.in1@1", "b.in2@2", "o4@2"}));
}

TEST_F(CoreSequence, StopSequenceAndStopAllEndOnlyWhatTheyName) {
    auto guard = std::make_shared<int>(0);
    SequenceHandle a = probe->StartSequence(Ticker(w(), "a", guard));
    probe->StartSequence(Ticker(w(), "b", guard));
    Probe* other = Spawn("Other");
    other->StartSequence(Ticker(w(), "c", guard));
    EXPECT_EQ(guard.use_count(), 4);
    Tick();
    probe->StopSequence(a);
    EXPECT_EQ(guard.use_count(), 3) << "a stopped sequence's frame is freed";
    Tick();
    probe->StopAllSequences();
    Tick();
    // Left are the local copy and c: StopAllSequences on Runner doesn't reach Other's.
    EXPECT_EQ(guard.use_count(), 2);
    EXPECT_EQ(NotesEndingWith("@2").size(), 2u);  // b and c
    EXPECT_EQ(CountNotes("c@3"), 1);
    EXPECT_EQ(CountNotes("b@3"), 0);
    probe->StopSequence(a);  // again: harmless
    probe->StopSequence(SequenceHandle{});
}

TEST_F(CoreSequence, SequenceMayStopItselfAndRunsToItsNextWait) {
    SequenceHandle handle;
    struct Local {
        static Task Run(Probe* p, SequenceHandle* h) {
            Note("r.1");
            co_await NextFrame{};
            p->StopSequence(*h);
            Note("r.2");
            co_await NextFrame{};
            Note("r.3");
        }
    };
    // StartSequence returns the handle after the body has run to its first wait, so the body gets
    // the variable's address and reads it a frame later.
    handle = probe->StartSequence(Local::Run(probe, &handle));
    Tick(3);
    EXPECT_EQ(CountNotes("r.2"), 1);
    EXPECT_EQ(CountNotes("r.3"), 0);
}

TEST_F(CoreSequence, DisablingTheComponentKeepsItsSequencesRunning) {
    probe->StartSequence(AwaitOnce(w(), "x", WaitSeconds{0.1f}));
    probe->SetEnabled(false);
    Tick(6);
    EXPECT_EQ(CountNotes("x.after@6"), 1);
    EXPECT_EQ(probe->updates, 0);
}

TEST_F(CoreSequence, DeactivatingTheObjectStopsItsSequencesForGood) {
    auto guard = std::make_shared<int>(0);
    probe->StartSequence(Ticker(w(), "t", guard));
    Tick();
    probe->gameObject().SetActive(false);
    // The frame is freed within SetActive, without waiting for a Tick.
    EXPECT_EQ(guard.use_count(), 1);
    probe->gameObject().SetActive(true);
    Tick(2);
    EXPECT_EQ(NotesEndingWith("@2").size(), 0u);
    // Starting on an inactive object is refused with a warning.
    probe->gameObject().SetActive(false);
    EXPECT_FALSE(probe->StartSequence(Ticker(w(), "u", guard)));
    // The refused Task was freed as well, so its copy of guard is gone.
    EXPECT_EQ(guard.use_count(), 1);
    EXPECT_TRUE(Log::Contains("Sequence not started"));
}

TEST_F(CoreSequence, SequenceThatSwitchesOffItsOwnObjectRunsToItsNextWaitThenEnds) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Journal().clear();
        Probe* p = Spawn(destroy ? "Doomed" : "Sleepy");
        p->StartSequence(SwitchOffSelf(&p->gameObject(), destroy));
        EXPECT_EQ(NotesEndingWith(".2").size(), 1u);
        // The deactivated object is switched back on to show that its sequence doesn't resume; the
        // destroyed one isn't touched again.
        if (!destroy) p->gameObject().SetActive(true);
        Tick(3);
        EXPECT_EQ(CountNotes("s.1"), 1);
        EXPECT_EQ(CountNotes("s.2"), 1);
        EXPECT_EQ(CountNotes("s.3"), 0);
    }
    // The same from a later frame, resumed by the world rather than started.
    auto guard = std::make_shared<int>(0);
    probe->StartSequence(SwitchOffLater(&probe->gameObject(), guard));
    Tick(3);
    EXPECT_EQ(CountNotes("l.2"), 1);
    EXPECT_EQ(CountNotes("l.3"), 0);
    EXPECT_EQ(guard.use_count(), 1);
}

TEST_F(CoreSequence, AnErrorIsLoggedAndEndsOnlyThatSequence) {
    auto guard = std::make_shared<int>(0);
    // Throws before its first wait, so the error is caught and logged inside StartSequence and
    // doesn't reach this test.
    probe->StartSequence(Throws(true));
    EXPECT_TRUE(Log::Contains("Sequence of 'Runner' ended by an error: boom"));
    Log::Clear();
    // Here the error rises in frame 1 from Throws through the co_await into ThrowsNested, so n.2
    // is not reached, while k on the same object keeps running.
    probe->StartSequence(ThrowsNested());
    probe->StartSequence(Ticker(w(), "k", guard));
    Tick(3);
    EXPECT_TRUE(Log::Contains("ended by an error: boom"));
    EXPECT_EQ(CountNotes("n.2"), 0);
    EXPECT_EQ(CountNotes("k@3"), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

TEST_F(CoreSequence, DestroyingTheWorldFreesRunningSequences) {
    auto guard = std::make_shared<int>(0);
    probe->StartSequence(Ticker(w(), "t", guard));
    probe->StartSequence(AwaitOnce(w(), "x", WaitSeconds{100}));
    Tick();
    // Destroys the World while one sequence is endless and another is still far from its 100 s.
    // probe and w() can't be used after this; guard is a local, so its count can still be read.
    world_.reset();
    EXPECT_EQ(guard.use_count(), 1);
}

}  // namespace
}  // namespace engine::test
