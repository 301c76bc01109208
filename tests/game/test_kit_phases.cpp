// ItemPhases moving a phased station on: counting items, departing and
// arriving phases, the end, and lists with holes.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "game/interaction/ItemPhases.h"
#include "tests/engine/TestWorld.h"

namespace game::test {
namespace {

using engine::Animator;
using engine::GameObject;
using engine::Log;

// Builds small lists of phases in a test world and checks how ItemPhases counts finished items and
// moves from one phase to the next. The progress lives in the fixture's own fields: Progress()
// hands them to the kit, and the tests read the results back from the same fields. Kit() makes a
// new ItemPhases for each call, so whatever must last between calls sits in those fields and in
// the phase objects. Build() comes first, then item reports and moves, then a Tick() before
// animator states are read.
class KitPhases : public engine::test::TestWorld {
protected:
    std::vector<engine::Ref<GameObject>> phases;
    int current = 0, done = 0, inPhase = 0;
    bool allDone = false;

    void SetUp() override {
        TestWorld::SetUp();
        engine::RegisterAnimationTypes(types_);
        world().AddSystem(engine::MakeAnimationSystem());
        std::filesystem::create_directories(dir_ / "assets" / "anim");
        // The file name has to match the controller name "phase" that Build() gives each animator,
        // and State() compares against these state names.
        WriteAsset("anim/phase.json", R"({"default": "PhaseIdle", "states": [
            {"name": "PhaseIdle", "length": 1, "loop": true}, {"name": "PhaseArrive", "length": 0.5},
            {"name": "PhaseDepart", "length": 0.5}]})");
    }
    // Phases holding the given numbers of items; a negative count is a hole in the list.
    void Build(const std::vector<int>& counts) {
        for (size_t p = 0; p < counts.size(); ++p) {
            if (counts[p] < 0) {
                // An empty reference keeps its index, so the phases after a hole keep their
                // numbers.
                phases.emplace_back();
                continue;
            }
            GameObject* phase = world().CreateObject("Phase" + std::to_string(p));
            phase->AddComponent<Animator>()->controller = "phase";
            GameObject* items = world().CreateObject("Items", phase);
            for (int i = 0; i < counts[p]; ++i) world().CreateObject("Item" + std::to_string(i), items);
            phases.emplace_back(phase);
        }
        Tick();
    }
    ItemPhases Kit() const { return ItemPhases(phases, "Owner"); }
    // ItemDone and MoveOn get a temporary, yet their changes show up in the fixture, so the
    // members must refer to these fields and not copy them.
    PhaseProgress Progress() { return {current, done, inPhase, allDone}; }
    std::string State(size_t p) const { return phases[p]->GetComponent<Animator>()->currentState; }
    static int Warnings(std::string_view text) {
        int n = 0;
        for (const auto& line : Log::Lines())
            n += line.level == engine::LogLevel::Warning && line.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(KitPhases, ItemsCompleteAPhaseAndMovingOnResetsTheCount) {
    Build({2, 0, 1});
    // The first phase's count is set by hand; later ones are set by MoveOn. With 2 items the first
    // report gives 1 of 2, the second 2 of 2 and so true.
    inPhase = Kit().ItemCount(0);
    EXPECT_FALSE(Kit().ItemDone(Progress()));
    EXPECT_TRUE(Kit().ItemDone(Progress()));
    EXPECT_EQ(done, 2);

    EXPECT_EQ(Kit().MoveOn(Progress()), PhaseStep::kArrived);
    Tick();
    EXPECT_EQ(State(0), "PhaseDepart");
    EXPECT_EQ(State(1), "PhaseArrive");
    EXPECT_EQ(current, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(inPhase, 0);
    // An empty phase is complete at its first item report.
    EXPECT_TRUE(Kit().ItemDone(Progress()));

    EXPECT_EQ(Kit().MoveOn(Progress()), PhaseStep::kArrived);
    EXPECT_EQ(inPhase, 1);
    // Phase 2 has one item and no report came in for it, yet the move succeeds: MoveOn leaves it
    // to the caller to check that a phase is complete.
    EXPECT_EQ(Kit().MoveOn(Progress()), PhaseStep::kLastDone);
    Tick();
    EXPECT_EQ(State(2), "PhaseDepart");
    EXPECT_EQ(current, 2) << "the last phase stays current";
}

TEST_F(KitPhases, OnceAllIsDoneNothingCountsOrMoves) {
    Build({1, 1});
    // With one item in the phase, a report would normally complete it, so the false below comes
    // from allDone alone.
    inPhase = 1;
    allDone = true;
    EXPECT_FALSE(Kit().ItemDone(Progress()));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Warnings("Owner.ItemDoneInPhase: all phases are already done"), 1);
    EXPECT_EQ(Kit().MoveOn(Progress()), PhaseStep::kNothing);
    Tick();
    EXPECT_EQ(current, 0);
    EXPECT_NE(State(0), "PhaseDepart");
}

TEST_F(KitPhases, HolesAndEmptyListsAreWarnedAndSkipped) {
    struct Case {
        std::vector<int> counts;
        PhaseStep step;
        int current, done;  // afterwards
        const char* warning;
    } cases[] = {
        {{1, -1, 1}, PhaseStep::kArrived, 1, 0, "Owner.ItemCount: there is no phase 1"},
        {{}, PhaseStep::kLastDone, 0, 3, "Owner.PhaseDepart: there is no phase 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.warning);
        phases.clear();
        current = done = inPhase = 0;
        Build(c.counts);
        // A count other than zero makes the reset visible: arriving at the hole sets it to 0,
        // while the empty list leaves it at 3.
        done = 3;
        EXPECT_EQ(Kit().MoveOn(Progress()), c.step);
        EXPECT_GE(Warnings(c.warning), 1);
        EXPECT_EQ(current, c.current);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(inPhase, 0);
    }
}

}  // namespace
}  // namespace game::test
