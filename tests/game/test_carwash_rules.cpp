// The car wash's rules: the job draw over many seeds, the phase walks, the
// next tool, the bubble stars and the per-wheel gate.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/platform/Random.h"
#include "game/stations/carwash/CarWashRules.h"

namespace game::carwash {
namespace {

// Checks the car wash's rule functions directly, without a scene. Jobs are numbers 1 to 11 kept in
// text lists of two-digit ids; 1 to 7 make up the first phase and 8 to 11 the second. DrawJobs
// yields the list of dropped jobs, and TestActions and NextTool read such a list next to a list of
// done jobs to judge a phase and pick the next job. The star and wheel checks need no lists and
// pass counts and steps straight in.
int DroppedPhaseOne(const std::string& list) {
    int n = 0;
    for (int id = 1; id <= 7; ++id) n += ListHas(list, id);
    return n;
}

TEST(CarWashJobDraw, EveryVehicleOverAThousandSeedsOffersFourThenTwo) {
    for (int vehicle = 0; vehicle < kVehicleCount; ++vehicle) {
        std::set<std::string> seen;
        for (int seed = 1; seed <= 1000; ++seed) {
            // Vehicle and seed together choose the generator's start, so a failing pair named in
            // the trace can be drawn again exactly.
            engine::Random rng(static_cast<std::uint64_t>(seed) * 7919u + static_cast<std::uint64_t>(vehicle));
            const JobDraw d = DrawJobs(vehicle, [&](int lo, int hi) { return rng.Range(lo, hi); }, [](int) { return true; });
            SCOPED_TRACE("vehicle " + std::to_string(vehicle) + " seed " + std::to_string(seed) + ": " + d.removed);
            EXPECT_FALSE(ListHas(d.removed, 3));
            // Three of seven dropped leaves four in the first phase; one pair of 8 to 11 dropped
            // below leaves two.
            EXPECT_EQ(DroppedPhaseOne(d.removed), 3);
            EXPECT_EQ(ListHas(d.removed, 6), ListHas(d.removed, 7));
            const bool wax = ListHas(d.removed, 8), tyres = ListHas(d.removed, 10);
            EXPECT_NE(wax, tyres);
            EXPECT_EQ(wax, ListHas(d.removed, 9));
            EXPECT_EQ(tyres, ListHas(d.removed, 11));
            // Exactly the buttons of the dropped jobs go.
            std::set<int> gone(d.destroyedButtons.begin(), d.destroyedButtons.end());
            // A set drops duplicates, so equal sizes prove that no button is listed twice.
            EXPECT_EQ(gone.size(), d.destroyedButtons.size());
            // Buttons are numbered from 0, so job 1 owns button 0 and job 11 button 10.
            for (int id = 1; id <= 11; ++id) EXPECT_EQ(gone.count(id - 1) == 1, ListHas(d.removed, id)) << id;
            if (IsWheelless(vehicle)) {
                // A backward search from position 0 can match only at the start, so this asks
                // whether 05 leads the list.
                EXPECT_EQ(d.removed.rfind("05", 0), 0u);
                EXPECT_TRUE(tyres);
                EXPECT_NE(d.removed.find("10,11,"), std::string::npos);
            }
            seen.insert(d.removed);
        }
        // The draw really varies: every wheeled vehicle sees both phase-two pairs and the bubbles both ways.
        bool bubblesKept = false, bubblesDropped = false, waxKept = false;
        for (const auto& s : seen) {
            (ListHas(s, 6) ? bubblesDropped : bubblesKept) = true;
            waxKept |= !ListHas(s, 8);
        }
        EXPECT_TRUE(bubblesKept && bubblesDropped) << vehicle;
        EXPECT_TRUE(waxKept) << vehicle;
    }
}

TEST(CarWashJobDraw, JobsWithoutToolsAreDroppedFirstSoEveryWashCanBeFinished) {
    // Only the hose, the gun, the sponge and the rotating brush in the scene.
    auto waterOnly = [](int id) { return id == 3 || id == 4 || id == 6 || id == 7; };
    for (int vehicle : {0, 8, 15, 20}) {
        engine::Random rng(5);
        const JobDraw d = DrawJobs(vehicle, [&](int lo, int hi) { return rng.Range(lo, hi); }, waterOnly);
        SCOPED_TRACE(d.removed);
        for (int id : {1, 2, 5, 8, 9, 10, 11}) EXPECT_TRUE(ListHas(d.removed, id)) << id;
        for (int id : {3, 4, 6, 7}) EXPECT_FALSE(ListHas(d.removed, id)) << id;
        int last = 0;
        // With 8 to 11 all dropped the second phase holds at once, with nothing done.
        EXPECT_TRUE(TestActions(8, 11, d.removed, "", last));
    }
    // A vehicle without stains and no tools but the water ones: three jobs, none undoable.
    engine::Random rng(9);
    const JobDraw d = DrawJobs(0, [&](int lo, int hi) { return rng.Range(lo, hi); },
                               [](int id) { return id == 3 || id == 6 || id == 7; });
    EXPECT_TRUE(ListHas(d.removed, 4));
    EXPECT_FALSE(ListHas(d.removed, 6));
}

TEST(CarWashJobDraw, APairOfToolsMissingLeavesTheOtherPair) {
    engine::Random rng(3);
    for (int i = 0; i < 50; ++i) {
        const JobDraw d = DrawJobs(2, [&](int lo, int hi) { return rng.Range(lo, hi); }, [](int id) { return id != 10; });
        EXPECT_TRUE(ListHas(d.removed, 10) && ListHas(d.removed, 11));
        EXPECT_FALSE(ListHas(d.removed, 8) || ListHas(d.removed, 9));
    }
}

TEST(CarWashPhases, TheWalkStopsAtTheFirstJobNeitherDoneNorDropped) {
    struct Case {
        const char* removed;
        const char* done;
        bool holds;
        int last;
    } cases[] = {
        {"01,02,05,", "03,04,06,07,", true, 7},
        {"01,02,05,", "03,04,06,", false, 6},
        {"01,02,05,", "04,06,07,", false, 0},  // 03 missing: nothing counts, however far the rest got
        {"0501,06,07,", "02,03,04,", true, 4},
        {"02,04,06,07,", "01,03,05,", true, 5},
    };
    // The reported last is the last done job, not the last one walked past: in the fourth row the
    // walk passes the dropped 06 and 07 but reports 4. That row also shows that ids are found
    // without a comma between them.
    for (const auto& c : cases) {
        int last = 0;
        EXPECT_EQ(TestActions(1, 7, c.removed, c.done, last), c.holds) << c.removed << " / " << c.done;
        EXPECT_EQ(last, c.last) << c.removed << " / " << c.done;
    }
    int last = 7;
    EXPECT_TRUE(TestActions(8, 11, "10,11", "08,09,", last));
    EXPECT_EQ(last, 9);
    // Job 10 is neither done nor dropped, so 11 being done does not help and last keeps the 7 it
    // came in with.
    last = 7;
    EXPECT_FALSE(TestActions(8, 11, "08,09,", "11,", last));
    EXPECT_EQ(last, 7);
}

TEST(CarWashPhases, NextToolSkipsDroppedAndDoneJobs) {
    EXPECT_EQ(NextTool("", ""), 1);
    EXPECT_EQ(NextTool("01,02,05,", ""), 3);
    EXPECT_EQ(NextTool("01,02,05,", "03,04,"), 6);
    EXPECT_EQ(NextTool("01,02,05,10,11", "03,04,06,07,"), 8);
    // Twelve, one past the last job, means nothing is left.
    EXPECT_EQ(NextTool("01,02,05,08,09,", "03,04,06,07,10,11,"), 12);
}

TEST(CarWashBubbles, StarsArriveAtTheirSpotCounts) {
    auto arrivals = [](int n) {
        std::vector<int> at;
        int stars = 0;
        for (int count = 1; count <= n; ++count)
            if (BubbleStarDue(stars, n, count)) {
                ++stars;
                at.push_back(count);
            }
        return at;
    };
    EXPECT_EQ(arrivals(10), (std::vector<int>{2, 4, 6, 8, 10}));
    // Seven spots do not divide evenly among five stars, so the gaps are one or two spots, and the
    // fifth star still falls on the last spot.
    EXPECT_EQ(arrivals(7), (std::vector<int>{1, 3, 4, 5, 7}));
    EXPECT_FALSE(BubbleStarDue(5, 10, 10));
    EXPECT_FALSE(BubbleStarDue(4, 10, 9));
}

TEST(CarWashWheels, LaterReportsCountOnlyAtTheirSteps) {
    struct Case {
        int job, wheels, wheel, status;
        bool counts;
    } cases[] = {
        {5, 2, 1, 4, true},  {5, 2, 2, 7, true},  {5, 2, 1, 5, false}, {5, 2, 3, 7, false},
        {5, 3, 1, 4, true},  {5, 3, 1, 7, true},  {5, 3, 2, 4, false}, {5, 3, 3, 7, true},
        {10, 2, 1, 8, true}, {10, 2, 1, 7, false}, {10, 3, 2, 8, true}, {10, 3, 3, 4, false},
        {5, 0, 1, 4, false},
    };
    // Job 5 on two wheels accepts wheel 1 at step 4 and wheel 2 at step 7; on three wheels it
    // accepts wheel 1 at both steps and wheel 3 at 7. Job 10 is accepted here at step 8, and the
    // row with no wheels is refused.
    for (const auto& c : cases)
        EXPECT_EQ(WheelReportCounts(c.job, c.wheels, c.wheel, c.status), c.counts)
            << c.job << " " << c.wheels << " " << c.wheel << " " << c.status;
}

}  // namespace
}  // namespace game::carwash
