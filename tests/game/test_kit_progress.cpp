// GameProgressBar: the slide down and up (eased, within a second, ending
// exactly), filling in steps of 1/TotalSteps that stop at a full bar, and a
// new showing that empties the bar.
#include <gtest/gtest.h>

#include "tests/game/test_kit_dragable_world.h"

namespace game::test {
namespace {

// Builds a progress bar inside a strip and checks its fill amount and anchored position as time
// passes. MakeBar has to come first in each test, because Steps and Anchored use the pointers it
// stores. The tests then ask for slides and fill steps and let simulated time run. The bounds on
// the fill leave room for frame-sized overshoot, while the ends of the slides are compared
// exactly.
class KitProgress : public DragableKitWorld {
protected:
    GameProgressBar* bar = nullptr;
    engine::Image* fill = nullptr;

    void MakeBar(int totalSteps) {
        GameObject* strip = Box("Strip", {0, 200}, {800, 160});
        GameObject* o = Box("Bar", {0, 0}, {400, 60}, strip);
        // The bar stays inactive until its fill and step count are set, so work done on activation
        // finds them in place.
        o->SetActive(false);
        fill = ImageBox("Fill", {0, 0}, {400, 60}, o)->GetComponent<engine::Image>();
        fill->imageType = engine::ImageType::Filled;
        // A start value other than 0 lets the tests tell a bar that was emptied from one that was
        // never touched.
        fill->fillAmount = 0.6f;
        bar = o->AddComponent<GameProgressBar>();
        bar->ProgressFill.Reset(fill);
        bar->TotalSteps = totalSteps;
        o->SetActive(true);
        Tick();
    }
    Vec2 Anchored() const { return bar->rectTransform()->anchoredPosition(); }
    // Calls IncreaseBar `n` times, letting each step finish.
    void Steps(int n) {
        // 0.6 s is longer than the roughly half second one step takes, so these steps run one
        // after another and never overlap.
        for (int i = 0; i < n; ++i) {
            bar->IncreaseBar();
            Seconds(0.6f);
        }
    }
};

TEST_F(KitProgress, BeforeTheFirstFrameTheBarIsEmptyAndHidden) {
    MakeBar(4);
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(Anchored(), Vec2(0, 80));
    EXPECT_EQ(bar->recTr, bar->rectTransform());
}

TEST_F(KitProgress, StepsFillTheBarAndAFullBarStaysFull) {
    struct Row {
        int totalSteps, calls;
        float min, max;
    };
    // A step adds a little more than its share (at most one frame's increment).
    for (const Row& row : std::vector<Row>{{4, 1, 0.25f, 0.26f},
                                           {4, 3, 0.75f, 0.78f},
                                           {4, 4, 1, 1},
                                           {4, 6, 1, 1},
                                           {3, 2, 0.667f, 0.69f},
                                           {1, 1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(row.calls) + " of " + std::to_string(row.totalSteps));
        MakeBar(row.totalSteps);
        bar->ShowProgressBar();
        EXPECT_FLOAT_EQ(bar->step, 1.0f / static_cast<float>(row.totalSteps));
        Steps(row.calls);
        EXPECT_GE(fill->fillAmount, row.min);
        EXPECT_LE(fill->fillAmount, row.max);
        // The parent is the strip, so the bar and its fill go with it before the next row builds
        // objects of the same names.
        world().DestroyImmediate(bar->gameObject().parent());
    }
}

TEST_F(KitProgress, OneStepTakesAboutHalfASecond) {
    MakeBar(4);
    bar->ShowProgressBar();
    bar->IncreaseBar();
    // At 0.25 per half second, 0.4 s fills about 0.2, which lies between the two bounds.
    Seconds(0.4f);
    EXPECT_LT(fill->fillAmount, 0.25f);
    EXPECT_GT(fill->fillAmount, 0.18f);
    Seconds(0.2f);
    EXPECT_GE(fill->fillAmount, 0.25f);
}

TEST_F(KitProgress, TwoStepsAskedTogetherRunSideBySide) {
    MakeBar(4);
    bar->ShowProgressBar();
    bar->IncreaseBar();
    Tick();
    bar->IncreaseBar();
    // One after the other, the steps would reach only about 0.3 by now: 0.25 in the first half
    // second and 0.05 in the rest.
    Seconds(0.6f);
    EXPECT_GE(fill->fillAmount, 0.5f);
    EXPECT_LE(fill->fillAmount, 0.53f);
}

TEST_F(KitProgress, SlidesEaseInWithinASecondAndEndExactly) {
    MakeBar(4);
    bar->hidePos = {0, 100};
    bar->endPosition = {0, -40};
    bar->ShowProgressBar();
    Seconds(0.25f);
    const float early = Anchored().y;
    // An even slide over 140 units would be at 100 - 35 = 65 after a quarter second, so a value
    // below 60 shows the easing.
    EXPECT_LT(early, 60);  // eased: most of the way is done early
    EXPECT_GT(early, -40);
    Seconds(0.8f);
    EXPECT_EQ(Anchored(), Vec2(0, -40));
    bar->HideProgressBar();
    Seconds(1.05f);
    EXPECT_EQ(Anchored(), Vec2(0, 100));
}

TEST_F(KitProgress, ShowingAgainEmptiesTheBarAndSlidesFromTheHiddenPlace) {
    MakeBar(4);
    bar->ShowProgressBar();
    Steps(2);
    bar->IncreaseBar();  // still filling when the bar is shown again
    Seconds(0.1f);
    bar->ShowProgressBar();
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_GT(Anchored().y, 70);  // back up at the hidden place, just starting down
    Seconds(1.05f);
    // Still empty after a second: the step that was running when the bar was shown again must not
    // go on adding to it.
    EXPECT_EQ(fill->fillAmount, 0);
    EXPECT_EQ(Anchored(), Vec2(0, -226));
}

TEST_F(KitProgress, BadStepCountsAndAMissingFillAreLoggedNotHung) {
    MakeBar(0);
    EXPECT_TRUE(Log::Contains("TotalSteps must be above 0"));
    bar->IncreaseBar();
    Seconds(1);
    // With no usable share per step, a single call fills the whole bar.
    EXPECT_EQ(fill->fillAmount, 1);
    bar->ProgressFill.Reset();
    bar->IncreaseBar();
    bar->ShowProgressBar();
    Seconds(1.05f);
    EXPECT_TRUE(Log::Contains("the progress bar has no ProgressFill"));
    // The slide does not depend on the fill and reaches its end without one.
    EXPECT_EQ(Anchored(), Vec2(0, -226));
}

TEST_F(KitProgress, TheOperationsAreCallableByName) {
    MakeBar(2);
    EXPECT_TRUE(bar->CallOperation("ShowProgressBar"));
    EXPECT_TRUE(bar->CallOperation("IncreaseBar"));
    Seconds(1.05f);
    EXPECT_TRUE(bar->CallOperation("HideProgressBar"));
    Seconds(1.05f);
    // One of two steps was taken, and hiding leaves the fill as it is; only a new showing empties
    // it.
    EXPECT_GE(fill->fillAmount, 0.5f);
    EXPECT_EQ(Anchored(), Vec2(0, 80));
}

}  // namespace
}  // namespace game::test
