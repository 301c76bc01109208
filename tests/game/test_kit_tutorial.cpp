// TutorialController: tap and drag hints after their delay, the hand's carry
// (about a second whatever the distance, between pauses of 0.6 s and 0.8 s),
// hints replacing each other, StopTutorial, and the pair lists in scene data.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/game/test_kit_dragable_world.h"

namespace game::test {
namespace {

// Each test builds its own tutorial with MakeTutorial, asks for a hint, then advances the world
// with Step and reads the hand's position, active state and animator. Times are step counts
// multiplied by 0.02 s, so 25 steps stand for half a second.
class KitTutorial : public DragableKitWorld {
protected:
    // Neither pointer owns its object. After a test destroys the tutorial's GameObject, both must
    // be left alone until MakeTutorial sets them again.
    TutorialController* tutorial = nullptr;
    GameObject* hand = nullptr;

    // A tutorial whose pairs run from each `items[i]` to `targets[i]`; tap targets are the items.
    void MakeTutorial(const std::vector<Vec2>& items, const std::vector<Vec2>& targets) {
        GameObject* holder = Box("Tutorial", {0, 0}, {800, 600});
        // The holder stays inactive while the hand, the components and both lists are filled in,
        // so whatever the controller does on activation finds them complete.
        holder->SetActive(false);
        hand = Box("Hand", {0, 0}, {60, 60}, holder);
        hand->AddComponent<engine::Image>();
        hand->AddComponent<engine::Animator>()->controller = "kit_hand";
        tutorial = holder->AddComponent<TutorialController>();
        // The loop runs over `items` and indexes both vectors, so `targets` needs at least as many
        // entries.
        for (size_t i = 0; i < items.size(); ++i) {
            // Items and targets are not children of the holder, so they outlive a destroyed
            // tutorial. A second round adds boxes with the same names, which does not matter
            // because the pairs refer to the objects themselves.
            GameObject* item = Box("Item" + std::to_string(i), items[i], {40, 40});
            GameObject* target = Box("Target" + std::to_string(i), targets[i], {40, 40});
            tutorial->itemTargetPair.push_back({item, target});
            tutorial->tapTargets.emplace_back(item);
        }
        holder->SetActive(true);
        Step();
    }
    engine::Animator* HandAnimator() const { return hand->GetComponent<engine::Animator>(); }
    // Physics steps (one a frame) until `done` holds; -1 if it never does within `limit`.
    int StepsUntil(const std::function<bool()>& done, int limit = 400) {
        // The condition is tested before each step, so the result is the number of steps taken: 0
        // if it already holds, and `limit` if it first holds after the last one. The default 400
        // steps cover 8 s.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Step();
        }
        return done() ? limit : -1;
    }
    static int DistanceLines() {
        int n = 0;
        // rfind from position 0 matches only at the start of a line. A running carry logs such
        // lines, so a count that stays the same shows that no carry is going on.
        for (const auto& line : Log::Lines()) n += line.text.rfind("distance", 0) == 0;
        return n;
    }
};

TEST_F(KitTutorial, TheHandIsHiddenUntilAHintShows) {
    MakeTutorial({{-100, 0}}, {{100, 0}});
    // MakeTutorial sets neither animHolder nor anim, so the controller has to find the hand and
    // its animator itself.
    EXPECT_EQ(tutorial->animHolder.get(), hand);
    EXPECT_EQ(tutorial->anim.get(), HandAnimator());
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(KitTutorial, EachCarryTakesAboutASecondWhateverTheDistance) {
    // The two lengths differ 150-fold, yet both carries must last a second: 6 units a step for
    // 300, and 0.04 a step for 2.
    for (const float distance : {300.0f, 2.0f}) {
        SCOPED_TRACE("distance " + engine::ArgToString(distance));
        Log::Clear();
        const Vec2 from{-150, -100}, to{-150 + distance, -100};
        MakeTutorial({from}, {to});
        tutorial->DragItemToTarget(0, 0.5f);

        const int delay = StepsUntil([&] { return hand->activeSelf(); });
        // 0.5 s is 25 steps; the tolerance of 0.03 s lets the count be off by one step.
        EXPECT_NEAR(delay * 0.02f, 0.5f, 0.03f);
        EXPECT_EQ(Where(hand), from);
        EXPECT_EQ(HandAnimator()->currentState, "TutorialDragItem");
        EXPECT_FLOAT_EQ(tutorial->distance, distance);
        EXPECT_EQ(tutorial->targetPos, Vec3(to, 0));

        const int pause = StepsUntil([&] { return Where(hand) != from; });
        EXPECT_NEAR(pause * 0.02f, 0.6f, 0.03f);
        const Vec2 before = Where(hand);
        Step();
        // The tolerance scales with the distance, so the short carry is checked as strictly as the
        // long one: 6 ± 0.3 units and 0.04 ± 0.002.
        EXPECT_NEAR(glm::distance(Where(hand), before), 0.02f * distance, 1e-3f * distance);  // speed = distance per second

        const int carry = StepsUntil([&] { return Where(hand) == to; });
        // Two carry steps are already behind: the one that ended the pause loop and the Step after
        // it. With 48 more, (48 + 2) * 0.02 gives 1 s. The loop compares positions exactly, so the
        // hand must land on the target itself.
        EXPECT_NEAR((carry + 2) * 0.02f, 1.0f, 0.05f);
        EXPECT_TRUE(Log::Contains("distance" + engine::ArgToString(distance)));

        const int rest = StepsUntil([&] { return Where(hand) == from; });
        EXPECT_NEAR(rest * 0.02f, 0.8f, 0.03f);
        EXPECT_EQ(HandAnimator()->currentState, "TutorialDragItem");
        EXPECT_LT(HandAnimator()->NormalizedTime(), 0.05f);  // played again from its start
        const int again = StepsUntil([&] { return Where(hand) != from; });
        EXPECT_NEAR(again * 0.02f, 0.6f, 0.03f);
        world().DestroyImmediate(&tutorial->gameObject());
    }
}

TEST_F(KitTutorial, ItemAndTargetInOnePlaceSnapPauseAndRepeat) {
    MakeTutorial({{50, 50}}, {{50, 50}});
    tutorial->DragItemToTarget(0, 0);
    ASSERT_GE(StepsUntil([&] { return hand->activeSelf(); }), 0);
    for (int i = 0; i < 65; ++i) Step();  // 1.3 s: snapped at 0.6 s and resting
    EXPECT_EQ(Where(hand), Vec2(50, 50));
    // With item and target in one place the position cannot show the loop's progress, so the
    // animator's time does: well advanced at 1.3 s, near its start again at 1.5 s.
    EXPECT_GT(HandAnimator()->NormalizedTime(), 0.4f);
    for (int i = 0; i < 10; ++i) Step();  // past 1.4 s the loop has begun again
    EXPECT_LT(HandAnimator()->NormalizedTime(), 0.1f);
    EXPECT_EQ(DistanceLines(), 0);
}

TEST_F(KitTutorial, ASecondRequestWithinTheDelayShowsOnlyTheSecondHint) {
    for (const bool firstIsTap : {false, true}) {
        SCOPED_TRACE(firstIsTap ? "tap, then drag" : "drag, then drag");
        MakeTutorial({{-200, 0}, {200, -150}}, {{0, 0}, {300, -150}});
        if (firstIsTap) tutorial->TapTheTarget(0, 1);
        else tutorial->DragItemToTarget(0, 1);
        // 25 steps are 0.5 s, half of the first hint's delay.
        for (int i = 0; i < 25; ++i) Step();
        tutorial->DragItemToTarget(1, 1);
        // Now 1.1 s have passed since the first request but only 0.6 s since the second, so a hand
        // visible here would belong to the first hint.
        for (int i = 0; i < 30; ++i) Step();  // the first hint's time has passed
        EXPECT_FALSE(hand->activeSelf());
        for (int i = 0; i < 30; ++i) Step();
        EXPECT_TRUE(hand->activeSelf());
        // The second hint is 1.2 s old and was shown about 0.2 s ago, so the hand is still in its
        // 0.6 s pause on item 1. Its pair is 100 long; pair 0 would have given 200.
        EXPECT_EQ(Where(hand), Vec2(200, -150));
        EXPECT_FLOAT_EQ(tutorial->distance, 100);
        EXPECT_EQ(HandAnimator()->currentState, "TutorialDragItem");
        world().DestroyImmediate(&tutorial->gameObject());
    }
}

TEST_F(KitTutorial, StopTutorialInTheDelayMeansTheHintNeverShows) {
    MakeTutorial({{-200, 0}}, {{0, 0}});
    tutorial->DragItemToTarget(0, 1);
    for (int i = 0; i < 25; ++i) Step();
    tutorial->StopTutorial();
    // 3 s cover the rest of the delay and the 0.6 s pause, so a hint that survived would have
    // begun its carry and logged a distance.
    for (int i = 0; i < 150; ++i) Step();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_FALSE(HandAnimator()->enabled());
    EXPECT_EQ(DistanceLines(), 0);
}

TEST_F(KitTutorial, StopTutorialEndsTheCarryAndLeavesTheAnimatorOff) {
    MakeTutorial({{-200, 0}}, {{200, 0}});
    tutorial->DragItemToTarget(0, 0);
    // The path runs from -200 to 200, so passing -100 means a quarter of the carry is done.
    ASSERT_GE(StepsUntil([&] { return hand->activeSelf() && Where(hand).x > -100; }), 0);  // mid-carry
    tutorial->StopTutorial();
    EXPECT_FALSE(hand->activeSelf());
    const int lines = DistanceLines();
    EXPECT_GT(lines, 0);
    // 3 s are longer than a whole cycle of 0.6 + 1 + 0.8 s, so a loop still running on the hidden
    // hand would add lines.
    for (int i = 0; i < 150; ++i) Step();
    EXPECT_EQ(DistanceLines(), lines);

    tutorial->DragItemToTarget(0, 0);
    ASSERT_GE(StepsUntil([&] { return hand->activeSelf(); }), 0);
    EXPECT_EQ(Where(hand), Vec2(-200, 0));
    EXPECT_FALSE(HandAnimator()->enabled());  // a later hint shows the hand without switching it on
    // With the animator off the hand still reaches its target, so the carry cannot depend on the
    // clip playing.
    ASSERT_GE(StepsUntil([&] { return Where(hand) == Vec2(200, 0); }), 0);  // and it still carries
}

TEST_F(KitTutorial, ATapHintHoldsTheHandOnItsTarget) {
    MakeTutorial({{-200, 0}, {150, 120}}, {{200, 0}, {0, 0}});
    tutorial->DragItemToTarget(0, 0);
    ASSERT_GE(StepsUntil([&] { return hand->activeSelf() && Where(hand).x > -100; }), 0);
    tutorial->TapTheTarget(1, 0.2f);
    ASSERT_GE(StepsUntil([&] { return HandAnimator()->currentState == "TutorialTapOnItem"; }), 0);
    // Tap target 1 is item 1, since MakeTutorial uses the items as tap targets.
    EXPECT_EQ(Where(hand), Vec2(150, 120));
    const int lines = DistanceLines();
    for (int i = 0; i < 150; ++i) Step();  // the carry that was running does not pull it away
    EXPECT_EQ(Where(hand), Vec2(150, 120));
    EXPECT_EQ(DistanceLines(), lines);
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(KitTutorial, HintsWithoutAPairOrTargetAreLoggedAndSkipped) {
    MakeTutorial({{-200, 0}}, {{200, 0}});
    tutorial->DragItemToTarget(3, 0);
    tutorial->TapTheTarget(-1, 0);
    // The pair stays in the list, so index 0 is still valid; only the item it refers to is gone.
    // This reaches a different check from the two bad indices above.
    world().DestroyImmediate(tutorial->itemTargetPair[0].item.get());
    tutorial->DragItemToTarget(0, 0.1f);
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(Log::Contains("there is no item-target pair 3"));
    EXPECT_TRUE(Log::Contains("there is no tap target -1"));
    EXPECT_TRUE(Log::Contains("drag hint 0 lacks its item, target or hand"));
}

TEST_F(KitTutorial, PairsAreReadWrittenAndCopiedAsSceneData) {
    Load("Hints", R"({"objects": [{"name": "Holder", "children": [
        {"name": "Tutorial", "components": [{"type": "TutorialController",
            "tapTargets": ["Holder/Bag"],
            "itemTargetPair": [{"item": "Holder/Shirt", "target": "Holder/Bag"}, {"item": "Holder/Hat"}]}],
         "children": [{"name": "Hand"}]},
        {"name": "Shirt"}, {"name": "Bag"}, {"name": "Hat"}]}]})");
    auto* read = Obj("Holder/Tutorial")->GetComponent<TutorialController>();
    ASSERT_EQ(read->itemTargetPair.size(), 2u);
    EXPECT_EQ(read->itemTargetPair[0].item.get(), Obj("Holder/Shirt"));
    EXPECT_EQ(read->itemTargetPair[0].target.get(), Obj("Holder/Bag"));
    // A pair may leave out its target: it reads as null and is written back as an explicit null,
    // so the written text is not the same as the text read.
    EXPECT_EQ(read->itemTargetPair[1].target.get(), nullptr);
    EXPECT_EQ(read->type().FindField("itemTargetPair")->write(*read),
              engine::Json::parse(R"([{"item": "Holder/Shirt", "target": "Holder/Bag"}, {"item": "Holder/Hat", "target": null}])"));

    GameObject* copy = world().Instantiate(*Obj("Holder"));
    auto* copied = copy->Find("Tutorial")->GetComponent<TutorialController>();
    // References to objects inside the copied hierarchy must point at the copies, not at the
    // originals they were read from.
    EXPECT_EQ(copied->itemTargetPair[0].item.get(), copy->Find("Shirt"));
    EXPECT_EQ(copied->itemTargetPair[0].target.get(), copy->Find("Bag"));

    WriteScene("Bad", R"({"objects": [{"name": "T", "components": [{"type": "TutorialController",
        "itemTargetPair": [{"item": "T", "goal": "T"}]}]}]})");
    // An unknown key inside a pair fails the whole scene load, so a misspelt key is reported and
    // not silently dropped.
    EXPECT_FALSE(world().LoadSceneNow("Bad"));
    EXPECT_NE(LastError().find("unknown key \"goal\""), std::string::npos) << LastError();
}

}  // namespace
}  // namespace game::test
