// ItemDrag and its target conditions on a tiny world: what one contact does
// for each condition, counting done targets, the item's own done sequence,
// dragging between the limit lines and what survives destroyed partners.
#include <gtest/gtest.h>

#include "tests/game/test_kit_itemdrag_world.h"

namespace game::test {
namespace {

using engine::PointerInput;
using engine::test::CountNotes;

// Brings an ItemDrag into contact with trigger targets, either directly through Place or by
// pointer through Down, MoveTo and Up, and reads the outcome from its fields, the events and the
// log. Contacts, timers and glides advance with Step; one step counts as 0.02 s, so step counts
// stand for durations. The usual order is to configure the condition, build the item with its
// target colliders, call Step once before the first contact, and then move the item. The
// parameterised fixtures derive from ItemDragTest and so share its doneEvents counter and its
// Visit helper.
constexpr Vec2 kOnTarget{0, 0};

class ItemDragTest : public KitWorld {
public:
    // Listens to a condition's done event the way a scene would.
    int doneEvents = 0;
    // The listener counts each firing, so a test can also rule out a second one. It has to be
    // added before the first contact, or an early event is missed.
    void CountDone(TargetConditionBase* c) {
        c->event_TargetDone.AddListener([this] { ++doneEvents; });
    }
    // The item rests on the target for `steps` physics steps, then leaves (one more step).
    void Visit(ItemDrag* item, int steps) {
        Place(item, kOnTarget);
        Step(steps);
        Place(item, kAway);
        // The contact ends in this step, not in Place. Without it the timed conditions would not
        // yet have settled the visit when the test reads their state.
        Step();
    }
};

// --- conditions --------------------------------------------------------------

struct FadeCase {
    const char* name;
    bool in;
    // Also fixes the expected end of the fade, 1 - startAlpha: 0 has to arrive at 1, and 1 at 0.
    float startAlpha;
};

class FadeConditions : public ItemDragTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeConditions, FiveEvaluationsOfTwoHundredFiftyFinishTheFade) {
    const FadeCase& c = GetParam();
    GameObject* target = TargetObject("Target", kOnTarget);
    target->GetComponent<Image>()->color.a = c.startAlpha;
    // The two branches create unrelated pointer types, so one is cast to the common base for the
    // conditional expression to compile.
    TargetConditionBase* condition = c.in ? static_cast<TargetConditionBase*>(target->AddComponent<TargetCondition_FadeIn>())
                                          : target->AddComponent<TargetCondition_FadeOut>();
    // Asks for an evaluation in each step of the contact instead of a single one, which the count
    // of five relies on.
    condition->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    // 250 moves alpha by a quarter per evaluation: fading in gives 0.25, 0.5, 0.75 and 1 after
    // four. The fifth finds the limit already reached and raises the done event.
    if (c.in) static_cast<TargetCondition_FadeIn*>(condition)->fadeAmount = 250;
    else static_cast<TargetCondition_FadeOut*>(condition)->fadeAmount = 250;
    CountDone(condition);
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    // Two, so that this one target does not finish the item. A finished item loses its own
    // collider, and the last check would then pass without the target having stopped anything.
    item->targetsToBeDone = 2;
    Step();

    Place(item, kOnTarget);
    Step(4);  // the first evaluation comes with the contact, then one per step
    EXPECT_FLOAT_EQ(target->GetComponent<Image>()->color.a, 1 - c.startAlpha);
    EXPECT_EQ(doneEvents, 0);
    EXPECT_TRUE(ColliderOf(condition)->enabled());

    Step();
    EXPECT_EQ(doneEvents, 1);
    EXPECT_EQ(item->targetsDone, 1);
    EXPECT_FALSE(ColliderOf(condition)->enabled()) << "a faded target takes no more contacts";
    EXPECT_FALSE(item->currentTarget);
    EXPECT_EQ(CountInfo("Aplha limit reached: "), 1);

    Step(5);
    EXPECT_EQ(doneEvents, 1) << "a done fade is not evaluated again";
}

// The lambda turns the case name into the test's suffix, so names have to be unique within the
// list and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kit, FadeConditions,
                         ::testing::Values(FadeCase{"In", true, 0}, FadeCase{"Out", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDragTest, FadeConditionWithoutAnImageIsAnError) {
    GameObject* target = world().CreateObject("Bare", canvas(), true);
    target->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
    target->AddComponent<TargetCondition_FadeIn>();
    // No Step comes before this check, so the missing image has to be reported while the component
    // is being added, not at the first contact.
    EXPECT_EQ(CountLog("Image component is missing!", LogLevel::Error), 1);
    target->GetComponent<TargetCondition_FadeIn>()->TargetCondition();  // nothing to fade, and no crash
}

struct WindowCase {
    const char* name;
    std::vector<int> visits;  // physics steps of contact, one entry per visit
    // done is compared with both the condition's event and the item's targetsDone. good and over
    // count the limits passed while in contact, so an overlong visit raises both before it fails.
    int done, good, over, fail;
    // Leaving early or inside the window keeps the gathered time; leaving too late clears it to 0.
    float timerAfter;
};

class RightAmountOfTime : public ItemDragTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(RightAmountOfTime, OnlyLeavingInsideTheWindowCompletesTheTarget) {
    const WindowCase& c = GetParam();
    auto* condition = Target<TargetCondition_RightAmountOfTime>("Target", kOnTarget);
    condition->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    // The window runs from 2 s to 4 s, which is 100 to 200 steps of contact. The cases stay well
    // clear of both edges, so one step more or less does not change an outcome.
    condition->minTime = 2;
    condition->maxTime = 4;
    int good = 0, over = 0, fail = 0;
    condition->event_BecameGoodDone.AddListener([&] { ++good; });
    condition->event_BecameOverDone.AddListener([&] { ++over; });
    condition->event_TargetFail.AddListener([&] { ++fail; });
    CountDone(condition);
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    item->targetsToBeDone = 1;
    Step();

    for (int steps : c.visits) Visit(item, steps);
    EXPECT_EQ(doneEvents, c.done);
    EXPECT_EQ(good, c.good);
    EXPECT_EQ(over, c.over);
    EXPECT_EQ(fail, c.fail);
    EXPECT_EQ(item->targetsDone, c.done);
    // The tolerance is one and a half steps, so it does not matter whether the step of entering or
    // leaving adds its 0.02 s.
    EXPECT_NEAR(condition->timer, c.timerAfter, 0.03f);
    EXPECT_EQ(condition->tgd, ETargetDoneGood::UnderDone) << "every leave settles the outcome";
    EXPECT_FALSE(condition->goodDoneFlag);
    EXPECT_FALSE(condition->overDoneFlag);
}

// For 250 steps the timer passes 2 (good) and 4 (over), and leaving at 5 s fails and clears it.
// For {50, 75} the first leave keeps 1.0 s, the second visit adds 1.5 s, and leaving at 2.5 s
// completes the target.
INSTANTIATE_TEST_SUITE_P(
    Kit, RightAmountOfTime,
    ::testing::Values(WindowCase{"LeaveAfter1s", {50}, 0, 0, 0, 0, 1.0f},
                      WindowCase{"LeaveAfter3s", {150}, 1, 1, 0, 0, 3.0f},
                      WindowCase{"LeaveAfter5s", {250}, 0, 1, 1, 1, 0.0f},
                      // the next visit after a failure counts from 0 again
                      WindowCase{"FailThenOneSecond", {250, 50}, 0, 1, 1, 1, 1.0f},
                      WindowCase{"OneSecondThenOneAndAHalf", {50, 75}, 1, 1, 0, 0, 2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDragTest, RightAmountOfTimeResetTimerStartsTheCountAgain) {
    auto* condition = Target<TargetCondition_RightAmountOfTime>("Target", kOnTarget);
    condition->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    condition->minTime = 2;
    condition->maxTime = 4;
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    Step();
    Visit(item, 75);
    // Without the reset the two visits would add up to 3.0 s, inside the window, and the second
    // leave would complete the target. With it the count restarts and ends at 1.5 s.
    condition->ResetTimer();
    Visit(item, 75);
    EXPECT_EQ(item->targetsDone, 0);
    EXPECT_NEAR(condition->timer, 1.5f, 0.03f);
}

TEST_F(ItemDragTest, FinishAfterPeriodOfTimeGathersTimeOverVisits) {
    auto* condition = Target<TargetCondition_FinishAfterPeriodOfTime>("Target", kOnTarget);
    condition->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    condition->periodOfTime = 1;
    CountDone(condition);
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    item->targetsToBeDone = 1;
    Step();

    Visit(item, 30);
    // 30 steps of 0.02 s. The time is kept when the item leaves, so the next visit needs just 0.4
    // s more.
    EXPECT_NEAR(condition->timer, 0.6f, 0.001f);
    EXPECT_EQ(doneEvents, 0);
    // One line is logged per evaluation, so this shows that the steps of placing and leaving added
    // none of their own.
    EXPECT_EQ(CountInfo("Object: TargetTimer: "), 30);
    Place(item, kOnTarget);
    // 0.6 s plus 19 steps is 0.98 s, just short of the period. The three steps that follow pass 1
    // s with room for rounding in the summed floats.
    Step(19);
    EXPECT_EQ(doneEvents, 0);
    Step(3);
    EXPECT_EQ(doneEvents, 1);
    EXPECT_TRUE(condition->targetDone);
    EXPECT_FALSE(item->isDraggable) << "its only target is done";
}

TEST_F(ItemDragTest, TimedConditionsSetToEvaluateOnceAreConfigurationErrors) {
    Target<TargetCondition_FinishAfterPeriodOfTime>("A", {-200, 300});
    Target<TargetCondition_RightAmountOfTime>("B", {200, 300});
    auto* fine = Target<TargetCondition_RightAmountOfTime>("C", {0, 300});
    // This is set after Target has returned and still prevents the error, so the setting is
    // checked later than the component is added. A and B keep the default and account for the two
    // errors.
    fine->effectTriggerEnum = EEffectTriggerEnum::OnRub;
    Step();
    EXPECT_EQ(CountLog("effectTriggerEnum should be set OnTriggerStay or OnRub for this effect", LogLevel::Error), 2);
}

struct RubCase {
    const char* name;
    float pixelsPerStep;
    bool progresses;
};

class Rubbing : public ItemDragTest, public ::testing::WithParamInterface<RubCase> {};

TEST_P(Rubbing, OnlyAMovingPointerMakesProgress) {
    // 300 wide, so the target reaches from -150 to 150 and the pointer's path from -20 to at most
    // -10 stays well inside it. The contact itself is never interrupted.
    auto* condition = Target<TargetCondition_FinishAfterPeriodOfTime>("Target", kOnTarget, {300, 300});
    condition->effectTriggerEnum = EEffectTriggerEnum::OnRub;
    // Far longer than the test runs, so the target cannot be done and stop the timer for another
    // reason.
    condition->periodOfTime = 100;
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    Step();

    Down(kAway);
    MoveTo(kAway + Vec2(20, 0));    // begins the drag
    MoveTo({-20, 0});               // onto the target
    Step(2);
    ASSERT_TRUE(item->onTargetPlace);
    EXPECT_EQ(CountInfo("OnRub switch"), 1);
    // The steps of entering may add time of their own, so progress is measured from here and not
    // from 0.
    const float afterEnter = condition->timer;
    Step(20);  // held still
    EXPECT_FLOAT_EQ(condition->timer, afterEnter);

    Vec2 at{-20, 0};
    for (int i = 0; i < 10; ++i) {
        at.x += GetParam().pixelsPerStep;
        // Each move is paired with a step, because the timer needs both: pointer movement since
        // the last evaluation and a step to evaluate it in.
        PointerStep(PointerInput::Kind::Move, at);
    }
    // Ten steps of rubbing are worth 10 x 0.02 = 0.2 s. Below the threshold the value must not
    // change at all, hence the check without a wider tolerance.
    if (GetParam().progresses) EXPECT_NEAR(condition->timer - afterEnter, 0.2f, 0.03f);
    else EXPECT_FLOAT_EQ(condition->timer, afterEnter);
}

// The two cases enclose the threshold: half a pixel per step counts as holding still, a whole
// pixel as rubbing.
INSTANTIATE_TEST_SUITE_P(Kit, Rubbing,
                         ::testing::Values(RubCase{"HalfPixel", 0.5f, false}, RubCase{"OnePixel", 1.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- counting targets --------------------------------------------------------

struct CountCase {
    const char* name;
    // When false, the target still completes and disconnects, but it adds nothing to the item's
    // targetsDone.
    bool countTarget;
    int targetsToBeDone;
    int targetsDone;
    bool itemDone;
};

class Counting : public ItemDragTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(Counting, ADragToPlaceTargetIsDoneOnContact) {
    const CountCase& c = GetParam();
    auto* condition = Target<TargetCondition_DragToPlace>("Target", kOnTarget);
    condition->countTarget = c.countTarget;
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    item->targetsToBeDone = c.targetsToBeDone;
    Step();

    Place(item, kOnTarget);
    Step();
    EXPECT_EQ(item->targetsDone, c.targetsDone);
    EXPECT_FALSE(item->currentTarget) << "a done target always disconnects the item";
    // The item listens to the condition while they touch. A listener left behind would make it
    // count the same target twice on a later event.
    EXPECT_EQ(condition->event_TargetDone.ListenerCount(), 0u);
    EXPECT_EQ(item->isDraggable, !c.itemDone);
    EXPECT_EQ(ColliderOf(item)->enabled(), !c.itemDone);
    EXPECT_EQ(CountInfo("Item is done: Item"), c.itemDone ? 1 : 0);
}

// With 0 to be done, a contact still raises targetsDone to 1 but does not finish the item, so 0
// set from the start means that it is not finished by counting.
INSTANTIATE_TEST_SUITE_P(Kit, Counting,
                         ::testing::Values(CountCase{"Counted", true, 1, 1, true},
                                           CountCase{"NotCounted", false, 1, 0, false},
                                           CountCase{"NoneToBeDone", true, 0, 1, false},
                                           CountCase{"TwoToBeDone", true, 2, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemDragTest, DecreasingTargetsToBeDoneCanFinishTheItem) {
    ItemDrag* item = Item("Item", kAway);
    item->targetsToBeDone = 2;
    Step();
    // 2 becomes 1 and the item stays live; the second call reaches 0 and finishes it without a
    // single contact. Reaching 0 this way differs from starting at 0, which the NoneToBeDone case
    // covers.
    item->DecreseTargetsToBeDone();
    EXPECT_TRUE(item->isDraggable);
    item->DecreseTargetsToBeDone();
    EXPECT_FALSE(item->isDraggable);
    EXPECT_EQ(item->targetsToBeDone, 0);
}

TEST_F(ItemDragTest, ItemDoneFiresAfterItsWaitAndTakesTheItemOutOfPhysics) {
    auto* condition = Target<TargetCondition_DragToPlace>("Target", kOnTarget);
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    auto* body = item->gameObject().AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    item->targetsToBeDone = 1;
    // Half a second is 25 steps. The checks below look after about 21 steps, when the event must
    // still be waiting, and after about 31, when it must have fired once.
    item->waitBeforeItemDone = 0.5f;
    GameObject* sink = world().CreateObject("Sink");
    item->itemDone.calls.push_back(CallTo(sink, "Ping"));
    Step();

    Place(item, kOnTarget);
    Step();
    EXPECT_TRUE(Log::Contains("crtn started"));
    // The wait delays the event and not the rest: one step after the contact the body is already
    // out of the simulation.
    EXPECT_FALSE(body->IsSimulated());
    Step(20);
    EXPECT_EQ(CountNotes("Sink.Ping()"), 0);
    Step(10);
    EXPECT_EQ(CountNotes("Sink.Ping()"), 1);
}

TEST_F(ItemDragTest, ATargetWithoutAConditionIsAnErrorOnContact) {
    GameObject* bare = TargetObject("Bare", kOnTarget);
    auto* good = Target<TargetCondition_DragToPlace>("Good", {0, 400});
    // The bare target comes second, so the index of 1 expected below shows that it was recognised
    // as one of the item's targets before its missing condition was reported.
    ItemDrag* item = Item("Item", kAway, {ColliderOf(good), bare->GetComponent<Collider2D>()});
    item->targetsToBeDone = 1;
    Step();

    Place(item, kOnTarget);
    // Three steps in contact but one error, so the report comes with the entry and is not repeated
    // while the item stays.
    Step(3);
    EXPECT_EQ(CountLog("You are missing a TargetCondition component", LogLevel::Error), 1);
    EXPECT_EQ(item->GetCurrentTargetIndex(), 1);
    EXPECT_FALSE(item->currentTarget);
    // The item leaves the bare target first, so that touching the good one is a separate, fresh
    // contact.
    Place(item, kAway);
    Step();
    Place(item, {0, 400});
    Step();
    EXPECT_EQ(item->targetsDone, 1) << "the other target still works";
}

// --- destroyed partners ------------------------------------------------------

TEST_F(ItemDragTest, ATargetDestroyedByItsOwnDoneEventIsStillCounted) {
    auto* condition = Target<TargetCondition_DragToPlace>("Target", kOnTarget);
    condition->gameObject().AddComponent<GameObjectEvents>();
    engine::EventCall destroy;
    destroy.target.Reset(&condition->gameObject());
    destroy.operation = "DestroyGameObject";
    // The same event that tells the item about its success also asks for the target's destruction.
    // The item has to count the target without relying on it still being there afterwards.
    condition->event_TargetDone.calls.push_back(destroy);
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    item->targetsToBeDone = 1;
    Step();

    Place(item, kOnTarget);
    Step(3);
    EXPECT_EQ(world().Find("Canvas/Target"), nullptr);
    EXPECT_EQ(item->targetsDone, 1);
    EXPECT_FALSE(item->isDraggable);
}

TEST_F(ItemDragTest, ATargetDestroyedWhileTouchedEndsTheEvaluation) {
    auto* condition = Target<TargetCondition_FinishAfterPeriodOfTime>("Target", kOnTarget);
    condition->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    // 10 s is 500 steps, so the target cannot be done within this test and the contact can end
    // through its destruction alone.
    condition->periodOfTime = 10;
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    Step();
    Place(item, kOnTarget);
    Step(3);
    ASSERT_TRUE(item->onTargetPlace);
    world().Destroy(&condition->gameObject());
    // There is no leave by movement here, yet the item must drop both its contact flag and its
    // current target, or it would go on evaluating an object that is gone.
    Step(3);
    EXPECT_FALSE(item->onTargetPlace);
    EXPECT_FALSE(item->currentTarget);
    EXPECT_TRUE(item->isDraggable);
}

TEST_F(ItemDragTest, AnItemDestroyedWhileListeningIsNotCalled) {
    auto* condition = Target<TargetCondition_FinishAfterPeriodOfTime>("Target", kOnTarget);
    condition->effectTriggerEnum = EEffectTriggerEnum::OnTriggerStay;
    condition->periodOfTime = 10;
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    Step();
    Place(item, kOnTarget);
    Step(2);
    ASSERT_EQ(condition->event_TargetDone.ListenerCount(), 1u);
    // Immediate destruction removes the item before the next line raises the event it was
    // listening to, so a listener that outlived its item would be caught at once.
    world().DestroyImmediate(&item->gameObject());
    condition->event_TargetDone.Invoke();
    Step(2);
    EXPECT_FALSE(Log::Contains("Target done"));
}

// --- dragging ----------------------------------------------------------------

TEST_F(ItemDragTest, DraggingFollowsTheFingerAtDepthNinetyBetweenTheLines) {
    // The lines have to exist before the first Step, because by then the item has looked for them
    // by name and logged those it could not find.
    Box("TopLimit", {0, 200}, {10, 10});
    Box("BotLimit", {0, -200}, {10, 10});
    auto* condition = Target<TargetCondition_DragToPlace>("Target", {300, 0}, {100, 100});
    GameObject* tray = Box("Tray", {-300, -300}, {100, 100});
    // The position is relative to the tray, so the item's centre lies at (-300, -300), where the
    // pointer presses below.
    ItemDrag* item = Item("Item", {0, 0}, {ColliderOf(condition)}, tray);
    // Two, so that reaching the target does not finish the item; it has to stay draggable for the
    // release to be tested.
    item->targetsToBeDone = 2;
    GameObject* sink = world().CreateObject("Sink");
    item->beginDragEvent.calls.push_back(CallTo(sink, "Say", std::string("begin")));
    item->endDragEvent.calls.push_back(CallTo(sink, "Say", std::string("end")));
    Step();
    EXPECT_FALSE(Log::Contains("There is no 'TopLimit' game object on the scene!"));

    Down({-300, -300});
    MoveTo({-280, -300});
    EXPECT_EQ(item->gameObject().parent(), canvas()) << "carried on the canvas while held";
    EXPECT_EQ(CountNotes("Sink.Say(begin)"), 1);
    EXPECT_TRUE(condition->gameObject().Find("Indicator")->activeSelf());
    // The limits act on y alone: the pointer at (0, 500) leaves the item at (0, 200), while x
    // follows freely.
    MoveTo({0, 500});
    EXPECT_EQ(Where(item), Vec2(0, 200)) << "held under the top line";
    EXPECT_FLOAT_EQ(item->transform().position().z, ItemDrag::kDragDepth);
    MoveTo({100, -900});
    EXPECT_EQ(Where(item), Vec2(100, -200)) << "held over the bottom line";
    EXPECT_EQ(item->targetsDone, 0);
    MoveTo({300, 0});
    Step(2);
    EXPECT_EQ(item->targetsDone, 1) << "the depth of a held item does not keep it from its targets";
    Up({300, 0});
    // The parent is changed back without moving the item on screen, although the tray is centred
    // elsewhere.
    EXPECT_EQ(item->gameObject().parent(), tray);
    EXPECT_EQ(Where(item), Vec2(300, 0)) << "released where it was let go";
    EXPECT_EQ(CountNotes("Sink.Say(end)"), 1);
    EXPECT_FALSE(condition->gameObject().Find("Indicator")->activeSelf());
}

TEST_F(ItemDragTest, MissingLinesAndIndicatorsAreOnlyLogged) {
    // The last argument leaves out the Indicator child that the drag switches on and off.
    GameObject* target = TargetObject("Plain", {300, 300}, {100, 100}, false);
    auto* condition = target->AddComponent<TargetCondition_DragToPlace>();
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    Step();
    EXPECT_EQ(CountLog("There is no 'TopLimit' game object on the scene!", LogLevel::Warning), 1);
    EXPECT_EQ(CountLog("There is no 'BotLimit' game object on the scene!", LogLevel::Warning), 1);
    Down(kAway);
    MoveTo(kAway + Vec2(20, 0));
    MoveTo({0, 650});
    EXPECT_EQ(Where(item), Vec2(0, 650)) << "no line, no clamp";
    Up({0, 650});
    // One message comes from the grab, which would show the indicator, and one from the release,
    // which would hide it.
    EXPECT_EQ(CountInfo("This target has no child named 'Indicator'... "), 2);
}

TEST_F(ItemDragTest, ADoneItemStillReleasesAndItsGlideWaitsUntilItIsDraggableAgain) {
    auto* condition = Target<TargetCondition_DragToPlace>("Target", kOnTarget);
    ItemDrag* item = Item("Item", kAway, {ColliderOf(condition)});
    item->targetsToBeDone = 1;
    item->backToStartPosition = true;
    item->scaleWhenGrabbed = true;
    item->scaleVector = {1.5f, 1.5f, 1};
    auto* effects = item->gameObject().AddComponent<OtherBasicEffects>();
    GameObject* sink = world().CreateObject("Sink");
    item->endDragEvent.calls.push_back(CallTo(sink, "Ping"));
    Step();

    Down(kAway);
    MoveTo(kAway + Vec2(20, 0));
    EXPECT_EQ(item->transform().localScale(), Vec3(1.5f, 1.5f, 1));
    // The item stops short of the target's centre but overlaps it, so it is done while the pointer
    // still holds it. The checks that follow depend on this order.
    MoveTo({-50, 0});
    Step(2);
    ASSERT_FALSE(item->isDraggable);
    EXPECT_EQ(item->transform().localScale(), Vec3(1, 1, 1)) << "done: back to its own size";
    MoveTo({-80, 0});
    EXPECT_EQ(Where(item), Vec2(-50, 0)) << "a done item no longer follows the finger";
    // The press began before the item was done, so its release must still raise the end event and
    // put the item back under its parent.
    Up({-80, 0});
    EXPECT_EQ(CountNotes("Sink.Ping()"), 1);
    EXPECT_EQ(item->gameObject().parent(), canvas());
    Step(100);
    EXPECT_EQ(Where(item), Vec2(-50, 0)) << "the glide home waits while the item is not draggable";

    effects->Effect_NotDragableForPeriodOfTime(2);
    // 90 of the 100 steps that make up 2 s, so the pause is still running. 20 more end it, and the
    // glide postponed since the release can then start by itself.
    Step(90);
    EXPECT_FALSE(item->isDraggable);
    Step(20);
    EXPECT_TRUE(item->isDraggable);
    Step(30);
    EXPECT_EQ(Where(item), kAway) << "once draggable again it glides home";
}

TEST_F(ItemDragTest, TheReturnGlideStartsAfterTwoStepsAndEndsExactlyAtTheStart) {
    ItemDrag* item = Item("Item", kAway);
    item->backToStartPosition = true;
    Step();
    // The item is moved without a press, so the glide uses the start position it already knows and
    // needs no grab before it.
    Place(item, {100, 0});
    item->BackToStartPosition();
    Step();
    EXPECT_EQ(Where(item), Vec2(100, 0));
    Step();
    // moves in the second step after the call, 20 x the step of the way: 40 %
    EXPECT_NEAR(Where(item).x, 100 - 0.4f * 400, 0.01f);
    // The check is for equality, so the glide has to land on the start and not merely come close
    // to it.
    Step(30);
    EXPECT_EQ(Where(item), kAway);
}

TEST_F(ItemDragTest, AGrabStopsAGlideStillUnderWay) {
    ItemDrag* item = Item("Item", kAway);
    Step();
    Place(item, {100, 0});
    item->BackToStartPosition();
    Step(3);
    const Vec2 at = Where(item);
    // Pressing on the item's current centre makes its position equal to the pointer's from here
    // on.
    Down(at);
    MoveTo(at + Vec2(20, 0));
    MoveTo(at + Vec2(40, 0));
    // A glide still running would pull the item back towards its start in these ten steps, and it
    // would not stay 40 to the right of the grab.
    Step(10);
    EXPECT_NEAR(Where(item).x, at.x + 40, 0.01f);
}

TEST_F(ItemDragTest, SmoothedFollowingMovesPartOfTheWayEachDragEvent) {
    ItemDrag* item = Item("Item", kAway);
    item->lepring = true;
    item->draggingSpeed = 15;  // 15 x 0.02 / 1.5 = a fifth of the way
    Step();
    Down(kAway);
    // A single move both begins the drag and follows the pointer once, so the item covers 0.2 x
    // 100 = 20 of the 100 units.
    MoveTo(kAway + Vec2(100, 0));
    EXPECT_NEAR(Where(item).x, -300 + 20, 0.01f);
    EXPECT_TRUE(Log::Contains("Lerping..."));
}

}  // namespace
}  // namespace game::test
