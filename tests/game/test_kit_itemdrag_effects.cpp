// ItemDragEvents and the effect components: what the event-raising draggable
// reports and how it moves, the target-side fade and rub counter, and the
// single-purpose effects meant for event lists.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "tests/game/test_kit_itemdrag_world.h"

namespace game::test {
namespace {

using engine::test::CountNotes;


// Checks ItemDragEvents and the effect components by wiring their event lists to one sink object,
// whose calls end up in the log, where they are counted. Note adds such a call under a chosen
// word, and Heard returns how often that word has been noted since the test began, so later checks
// compare running totals. Moves come from the pointer or from Place, and Step advances contacts,
// waits and fades by 0.02 s each. Effects are called directly, as an event list would call them,
// and are also tried on objects that lack the component they need.
class DragEventsTest : public KitWorld {
public:
    GameObject* sink = nullptr;
    void SetUp() override {
        // The base set-up comes first, because the sink is created in the world that it prepares.
        KitWorld::SetUp();
        sink = world().CreateObject("Sink");
    }
    // Wires an event list to note its name on the sink.
    void Note(engine::EventList& list, const std::string& what) { list.calls.push_back(CallTo(sink, "Say", what)); }
    // The text has to match what the sink logs for a call of Say with that word, so a word may not
    // be changed in Note alone.
    int Heard(const std::string& what) { return CountNotes("Sink.Say(" + what + ")"); }
};

// --- ItemDragEvents ----------------------------------------------------------

TEST_F(DragEventsTest, ReleasingLeavesTheItemWhereItWasLetGo) {
    GameObject* tray = Box("Tray", kAway, {100, 100});
    // The item sits at the tray's centre, because its position is relative to its parent, and a
    // press on kAway therefore hits it.
    auto* item = Item<ItemDragEvents>("Item", {0, 0}, {}, tray);
    Note(item->itemBeginDrag, "begin");
    Note(item->itemDrag, "drag");
    Note(item->itemEndDrag, "end");
    Step();

    Down(kAway);
    MoveTo(kAway + Vec2(20, 0));
    EXPECT_EQ(item->gameObject().parent(), canvas());
    MoveTo({100, 50});
    // The held item is kept at its own drag depth, while the position checks compare x and y
    // alone.
    EXPECT_FLOAT_EQ(item->transform().position().z, ItemDragEvents::kDragDepth);
    Up({100, 50});
    EXPECT_EQ(item->gameObject().parent(), tray);
    EXPECT_EQ(Where(item), Vec2(100, 50));
    Step(30);
    EXPECT_EQ(Where(item), Vec2(100, 50)) << "no glide unless an event list asks for one";
    EXPECT_EQ(Heard("begin"), 1);
    // The first move counts as well: it raises the begin event and then the first drag event.
    EXPECT_EQ(Heard("drag"), 2);
    EXPECT_EQ(Heard("end"), 1);
}

TEST_F(DragEventsTest, ANotDraggableItemStillGrowsTurnsAndReportsTheGrabButStays) {
    auto* item = Item<ItemDragEvents>("Item", kAway);
    // Switches off following and the drag event, but not the begin event or the three grab changes
    // set up next.
    item->isDraggable = false;
    item->scaleWhenGrabbed = true;
    item->scaleVector = {2, 2, 1};
    item->rotateWenGrabbed = true;
    item->rotationVector = {0, 0, 30};
    item->resizeWhenGrabbed = true;
    item->resizeVector = {80, 60};
    Note(item->itemBeginDrag, "begin");
    Note(item->itemDrag, "drag");
    Step();

    Down(kAway);
    MoveTo(kAway + Vec2(20, 0));
    MoveTo({0, 0});
    EXPECT_EQ(Heard("begin"), 1);
    EXPECT_EQ(Heard("drag"), 0);
    EXPECT_EQ(Where(item), kAway);
    EXPECT_EQ(item->transform().localScale(), Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(item->transform().eulerZ(), 30);
    EXPECT_EQ(item->rectTransform()->sizeDelta(), Vec2(80, 60));
    // Allowed in the middle of the hold: the next move takes the item straight to the pointer,
    // with no new press needed.
    item->SetItemDraggable(true);
    MoveTo({10, 0});
    EXPECT_EQ(Where(item), Vec2(10, 0));
}

TEST_F(DragEventsTest, TouchingATargetSwitchesItsEffectsAndRepeatsTheStayEvent) {
    GameObject* target = TargetObject("Target", {0, 0});
    auto* effects = target->AddComponent<DragSystemEffects>();
    // Starts switched off, so that being enabled after the contact can be put down to the item
    // alone.
    effects->SetEnabled(false);
    auto* other = TargetObject("Other", {0, 400});
    // The touched target is second in the list, so the index of 1 shows that the item looked it up
    // and did not just take the first.
    auto* item = Item<ItemDragEvents>("Item", kAway, {other->GetComponent<Collider2D>(), target->GetComponent<Collider2D>()});
    Note(item->itemTriggerEnter, "enter");
    Note(item->itemTriggerStay, "stay");
    Note(item->itemTriggerExit, "exit");
    Step();

    Place(item, {0, 0});
    Step();
    EXPECT_EQ(item->currentTargetIndex, 1);
    EXPECT_TRUE(effects->enabled());
    EXPECT_EQ(Heard("enter"), 1);
    EXPECT_EQ(Heard("stay"), 1) << "the first stay event comes at once";
    Step(50);  // 1 s: every 0.2 s
    // One event on contact plus one every 10 steps: 50 / 10 = 5 more make 6.
    EXPECT_EQ(Heard("stay"), 6);
    Place(item, kAway);
    Step();
    EXPECT_FALSE(effects->enabled());
    EXPECT_FALSE(item->onTargetPlace);
    EXPECT_EQ(Heard("exit"), 1);
    // Another second away from the target must add nothing, which shows that leaving also ends the
    // repetition.
    Step(50);
    EXPECT_EQ(Heard("stay"), 6);
}

TEST_F(DragEventsTest, GoingToTheTargetEndsTheDragAndSettlesCentredInIt) {
    GameObject* target = TargetObject("Target", {200, 0});
    auto* item = Item<ItemDragEvents>("Item", kAway, {target->GetComponent<Collider2D>()});
    // The contact itself triggers the move, so the item cancels its own drag from inside a physics
    // event while the pointer is still down.
    item->itemTriggerEnter.calls.push_back(CallTo(&item->gameObject(), "GoToTargetPosition"));
    item->gameObject().AddComponent<engine::test::UiReceiver>();  // lets CallTo above address the item
    // Names the draggable as the component to be called, since the operation belongs to it and not
    // to the receiver.
    item->itemTriggerEnter.calls.back().component = "ItemDragEvents";
    Note(item->itemEndDrag, "end");
    Note(item->itemDrag, "drag");
    Step();

    Down(kAway);
    MoveTo(kAway + Vec2(20, 0));
    MoveTo({150, 0});
    // The contact is noticed in these steps, and with it the item has already become a child of
    // the target.
    Step(2);
    EXPECT_EQ(item->gameObject().parent(), target);
    // The number sent so far is not the point, so it is stored and compared with the number after
    // two more moves.
    const int drags = Heard("drag");
    MoveTo({-200, 300});
    MoveTo({-250, 300});
    EXPECT_EQ(Heard("drag"), drags) << "the cancelled drag sends nothing more";
    Step(40);
    // The item was dropped 50 away from the target's centre and glides the rest, ending exactly on
    // it.
    EXPECT_EQ(Where(item), Vec2(200, 0));
    Up({-250, 300});
    EXPECT_EQ(Heard("end"), 0) << "a drag the item cancelled ends without a release";
    // The late release must not put the item back under its old parent, as an ordinary release
    // does.
    EXPECT_EQ(item->gameObject().parent(), target);
}

TEST_F(DragEventsTest, BackToStartGlidesHomeAndRestoresTheGrabChanges) {
    GameObject* tray = Box("Tray", kAway, {100, 100});
    auto* item = Item<ItemDragEvents>("Item", {0, 0}, {}, tray);
    item->scaleWhenGrabbed = true;
    item->scaleVector = {2, 2, 1};
    Step();

    Down(kAway);
    MoveTo(kAway + Vec2(20, 0));
    MoveTo({100, 100});
    // Called while the pointer still holds the item. The parent and the scale are restored at
    // once, but the position takes the following steps.
    item->BackToStartPosition();
    EXPECT_EQ(item->gameObject().parent(), tray);
    EXPECT_EQ(item->transform().localScale(), Vec3(1, 1, 1));
    // The pointer goes on moving after the call. If the item still followed it, it would not be
    // able to reach its start.
    MoveTo({120, 100});
    Step(40);
    EXPECT_EQ(Where(item), kAway);
}

TEST_F(DragEventsTest, MovesThatNeedAGrabAreSkippedWithoutOne) {
    GameObject* target = TargetObject("Target", {200, 0});
    auto* item = Item<ItemDragEvents>("Item", kAway, {target->GetComponent<Collider2D>()});
    Step();
    Place(item, {50, 50});
    // Without a grab both moves are refused with one warning each and the item stays where it was
    // placed. ItemDrag differs here: its BackToStartPosition works without a grab.
    item->BackToStartPosition();
    item->GoToTargetPosition();
    Step(40);
    EXPECT_EQ(Where(item), Vec2(50, 50));
    EXPECT_EQ(CountLog("needs the item to have been grabbed", LogLevel::Warning), 2);
}

// --- DragSystemEffects -------------------------------------------------------

TEST_F(DragEventsTest, RubbingFiresOnTheCallAfterTheLimitAndEveryCallAfter) {
    auto* effects = TargetObject("Target", {0, 0})->AddComponent<DragSystemEffects>();
    int done = 0;
    effects->targetDone.AddListener([&] { ++done; });
    std::vector<int> firedAt;
    for (int call = 1; call <= 6; ++call) {
        const int before = done;
        // The limit is compared before the call is counted: calls 1 to 3 bring the counter to 3,
        // and call 4 is the first to find it reached. The counter is not cleared by firing, so
        // calls 5 and 6 fire too.
        effects->Rubbing(3);
        if (done > before) firedAt.push_back(call);
    }
    EXPECT_EQ(firedAt, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(CountInfo("Rub limit reached: 3"), 3);
    // Switching the component off and on is what clears the counter, so a target that is left and
    // touched again starts from 0.
    effects->SetEnabled(false);
    effects->SetEnabled(true);
    EXPECT_EQ(effects->rubCounter, 0) << "switched on again, it counts anew";
}

struct FadeImageCase {
    const char* name;
    float startAlpha;
    float amount;
    // Counts the call that finds the limit, not the one that reaches it. From 0 in quarters, four
    // calls arrive at 1 and the fifth fires.
    int firstFiringCall;
};

class FadeImage : public DragEventsTest, public ::testing::WithParamInterface<FadeImageCase> {};

TEST_P(FadeImage, FiresOnceTheLimitIsReached) {
    const FadeImageCase& c = GetParam();
    GameObject* target = TargetObject("Target", {0, 0});
    target->GetComponent<Image>()->color.a = c.startAlpha;
    auto* effects = target->AddComponent<DragSystemEffects>();
    int done = 0;
    effects->targetDone.AddListener([&] { ++done; });
    int call = 0;
    // The bound of 20 calls ends the loop if the event does not come; the test then fails on the
    // count instead of hanging.
    while (done == 0 && call < 20) {
        ++call;
        effects->FadeImage(c.amount);
    }
    EXPECT_EQ(call, c.firstFiringCall);
    effects->FadeImage(c.amount);
    EXPECT_EQ(done, 2) << "it goes on firing at the limit";
    EXPECT_TRUE(Log::Contains("Aplha limit reached: "));
}

// The sign of the amount chooses the direction, and the limit is 1 or 0 accordingly. An image
// already there fires on the first call, and so does an amount of 0, even at half alpha.
INSTANTIATE_TEST_SUITE_P(Kit, FadeImage,
                         ::testing::Values(FadeImageCase{"OpaqueFadingIn", 1, 0.25f, 1},
                                           FadeImageCase{"ClearFadingIn", 0, 0.25f, 5},
                                           FadeImageCase{"OpaqueFadingOut", 1, -0.25f, 5},
                                           FadeImageCase{"ZeroAmount", 0.5f, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DragEventsTest, EffectsWithoutAnImageOnlyLog) {
    GameObject* bare = world().CreateObject("Bare", canvas(), true);
    auto* effects = bare->AddComponent<DragSystemEffects>();
    effects->FadeImage(0.25f);
    EXPECT_EQ(CountLog("Image component missing!", LogLevel::Warning), 1);
    GameObject* hidden = world().CreateObject("Hidden", canvas(), true);
    // Inactive before the component is added, so EnableTarget has to work when called on an object
    // that is switched off.
    hidden->SetActive(false);
    hidden->AddComponent<DragSystemEffects>()->EnableTarget();
    EXPECT_TRUE(hidden->activeSelf());
}

// --- OtherBasicEffects -------------------------------------------------------

TEST_F(DragEventsTest, EnablingADragableItemSwitchesItsWholeSetup) {
    auto* a = Target<TargetCondition_DragToPlace>("A", {0, 300});
    auto* b = Target<TargetCondition_DragToPlace>("B", {0, -300});
    ItemDrag* item = Item("Item", kAway, {ColliderOf(a), ColliderOf(b)});
    auto* body = item->gameObject().AddComponent<engine::Rigidbody2D>();
    body->bodyType = engine::RigidbodyType2D::Kinematic;
    auto* effects = item->gameObject().AddComponent<OtherBasicEffects>();
    Step();

    // Off comes first, because the item starts out switched on; the second pass then shows that
    // each part is restored as well.
    for (bool on : {false, true}) {
        effects->Effect_EnableDragableItem(on);
        Step();
        EXPECT_EQ(item->isDraggable, on);
        EXPECT_EQ(ColliderOf(item)->enabled(), on);
        EXPECT_EQ(body->IsSimulated(), on);
        EXPECT_EQ(ColliderOf(a)->enabled(), on);
        EXPECT_EQ(ColliderOf(b)->enabled(), on);
    }
    // An object without an ItemDrag gets a warning that names it, and the call does nothing else
    // that the test would notice.
    auto* plain = world().CreateObject("Plain")->AddComponent<OtherBasicEffects>();
    plain->Effect_EnableDragableItem(false);
    EXPECT_EQ(CountLog("Plain has no ItemDrag", LogLevel::Warning), 1);
}

TEST_F(DragEventsTest, NotDraggableForAPeriodComesBackAfterIt) {
    ItemDrag* item = Item("Item", kAway);
    auto* effects = item->gameObject().AddComponent<OtherBasicEffects>();
    Step();
    // The effect does not restore the earlier value: the item was already not draggable, and it
    // ends up draggable all the same. This is how a finished item can be made usable again.
    item->isDraggable = false;  // as a done item is
    effects->Effect_NotDragableForPeriodOfTime(2);
    // 2 s is 100 steps, so the checks lie one step before the end and one step after it.
    Step(99);
    EXPECT_FALSE(item->isDraggable);
    Step(2);
    EXPECT_TRUE(item->isDraggable);
}

TEST_F(DragEventsTest, HidingTheImageSwitchesImageAndColliderOffForAWhile) {
    GameObject* target = TargetObject("Target", {0, 0});
    auto* effects = target->AddComponent<OtherBasicEffects>();
    // 1 s is 50 steps, and the checks at 49 and 51 enclose it. The collider goes together with the
    // image, so a hidden target cannot be touched.
    effects->Effect_HideImageForPeriodOfTime(1);
    EXPECT_FALSE(target->GetComponent<Image>()->enabled());
    EXPECT_FALSE(target->GetComponent<Collider2D>()->enabled());
    Step(49);
    EXPECT_FALSE(target->GetComponent<Image>()->enabled());
    Step(2);
    EXPECT_TRUE(target->GetComponent<Image>()->enabled());
    EXPECT_TRUE(target->GetComponent<Collider2D>()->enabled());
}

TEST_F(DragEventsTest, SoftAppearAndDisappearFadeTheImageStepByStep) {
    GameObject* o = ImageBox("Cloud", {0, 0}, {50, 50});
    o->SetActive(false);
    auto* effects = o->AddComponent<OtherBasicEffects>();
    Image* image = o->GetComponent<Image>();

    // The call activates the object and makes its image fully transparent at once; the rise begins
    // with the next step.
    effects->Effect_SoftAppear(0.25f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(image->color, (Color{1, 1, 1, 0}));
    Step();  // the end of this frame adds the first step
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    // 0.25 from the first step and three more quarters make exactly 1.
    Step(3);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    Step(3);
    EXPECT_FLOAT_EQ(image->color.a, 1) << "it stops at full";

    // The argument is the change per step, not a duration: 0.5 needs two steps to reach 0.
    effects->Effect_SoftDisappear(0.5f);
    EXPECT_TRUE(Log::Contains("CloudCSoftDissapear"));
    Step();
    EXPECT_FLOAT_EQ(image->color.a, 0.5f);
    Step(2);
    // Reaching 0 switches the object off and then resets its colour, so a later plain activation
    // does not show an invisible image.
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(image->color, (Color{1, 1, 1, 1})) << "shown fully when next switched on";
}

TEST_F(DragEventsTest, ANewSoftFadeReplacesTheRunningOne) {
    GameObject* o = ImageBox("Cloud", {0, 0}, {50, 50});
    auto* effects = o->AddComponent<OtherBasicEffects>();
    effects->Effect_SoftDisappear(0.1f);
    // Two steps in, the old fade would still have most of its way to go.
    Step(2);
    effects->Effect_SoftAppear(0.1f);
    // Twice the ten steps that the new fade needs. Had the old one kept running, it would have
    // worked against the rise or switched the object off at its end.
    Step(20);
    EXPECT_TRUE(o->activeSelf());
    // Compared with at least, because ten float additions of 0.1 need not give exactly 1.
    EXPECT_GE(o->GetComponent<Image>()->color.a, 1);
}

TEST_F(DragEventsTest, AnimatorCountersStepUpAndDown) {
    std::string error;
    auto controller = engine::AnimatorController::FromText(
        R"({"parameters": [{"name": "Counter", "type": "int"}], "default": "Idle", "states": [{"name": "Idle", "length": 1}]})",
        "Counter.json", error);
    ASSERT_TRUE(controller) << error;
    GameObject* o = world().CreateObject("Anim");
    auto* anim = o->AddComponent<engine::Animator>();
    anim->SetController(controller);
    auto* effects = o->AddComponent<OtherBasicEffects>();
    auto* manager = o->AddComponent<BasicEffects_AnimatorStateManager>();
    Step();
    effects->IncreaseAnimatorCounter();
    effects->IncreaseAnimatorCounter();
    // The component keeps its own count here, while the manager's calls below are judged by the
    // Animator's parameter.
    EXPECT_EQ(effects->tempAnimCounter, 2);
    manager->Effect_IncreaseStateCounter();
    manager->Effect_DecreaseStateCounter();
    manager->Effect_DecreaseStateCounter();
    // The manager continues from the 2 that is already in the Animator: 3, 2, 1. A count of its
    // own from 0 would have ended at -1.
    EXPECT_EQ(anim->GetInteger("Counter"), 1);
    effects->Effect_PlayAnimation("Idle");
    EXPECT_EQ(anim->currentState, "Idle");
    effects->Effect_StopAnimation();
    EXPECT_FALSE(anim->enabled());

    world().CreateObject("NoAnim")->AddComponent<BasicEffects_AnimatorStateManager>()->Effect_IncreaseStateCounter();
    // Neither the failed call nor the step after it may add a second error for the same missing
    // Animator.
    Step();
    EXPECT_EQ(CountLog("There is no Animator set or attached to the object NoAnim", LogLevel::Error), 1);
}

TEST_F(DragEventsTest, StoppingParticlesLetsThoseOutLive) {
    GameObject* o = world().CreateObject("Sparks");
    auto* particles = o->AddComponent<engine::ParticleSystem>();
    auto* effects = o->AddComponent<OtherBasicEffects>();
    // Gives the system time to start, so that it is known to be emitting before the effect stops
    // it.
    Step(5);
    ASSERT_TRUE(particles->isEmitting());
    effects->Effect_StopEmitingParticles(true);
    EXPECT_FALSE(particles->isEmitting());
    world().CreateObject("Plain")->AddComponent<OtherBasicEffects>()->Effect_StopEmitingParticles(false);
    EXPECT_EQ(CountLog("Plain has no ParticleSystem", LogLevel::Warning), 1);
}

// --- ExposeTriggerEvents, ItemGroupManager, GameObjectEvents -----------------

TEST_F(DragEventsTest, ExposedTriggerEventsFollowTheContact) {
    GameObject* zone = TargetObject("Zone", {0, 0});
    auto* expose = zone->AddComponent<BasicEffects_ExposeTriggerEvents>();
    Note(expose->triggerEnter, "enter");
    Note(expose->triggerStay, "stay");
    Note(expose->triggerExit, "exit");
    GameObject* visitor = TargetObject("Visitor", kAway, {40, 40});
    Step();

    Place(visitor->GetComponent<Collider2D>(), {0, 0});
    Step();
    EXPECT_EQ(expose->otherCollider.get(), visitor->GetComponent<Collider2D>());
    Step(3);
    EXPECT_EQ(Heard("enter"), 1);
    // Three steps after the entry give three stay events, so the step of entering raises just the
    // enter event. ItemDragEvents differs: it reports its first stay at once.
    EXPECT_EQ(Heard("stay"), 3);
    Place(visitor->GetComponent<Collider2D>(), kAway);
    Step();
    EXPECT_EQ(Heard("exit"), 1);
    // The reference is cleared on leaving, so the destroy call that follows cannot hit a visitor
    // that has already gone.
    EXPECT_FALSE(expose->otherCollider);
    expose->Effect_DestroyOther();  // nobody there: nothing happens

    Place(visitor->GetComponent<Collider2D>(), {0, 0});
    Step();
    // Destroys whatever is in the zone at that moment; the visitor had to enter again for the
    // reference to be set.
    expose->Effect_DestroyOther();
    Step();
    EXPECT_EQ(world().Find("Canvas/Visitor"), nullptr);

    world().CreateObject("Bare")->AddComponent<BasicEffects_ExposeTriggerEvents>();
    Step();
    EXPECT_EQ(CountLog("There is no Collider2D attached to the object Bare", LogLevel::Error), 1);
}

TEST_F(DragEventsTest, AGroupIsShownOneByOneUntilItIsFinished) {
    auto* group = world().CreateObject("Group")->AddComponent<BasicEffects_ItemGroupManager>();
    std::vector<GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(world().CreateObject("Item" + std::to_string(i), &group->gameObject()));
        // The first item starts visible and the counter starts at its index, so the first forward
        // call shows item 1.
        items.back()->SetActive(i == 0);
        group->items.emplace_back(items.back());
    }
    Note(group->finishedGroupOfItems, "finished");
    Step();

    group->Effect_ActivateOneByOneForward(false);
    EXPECT_TRUE(items[1]->activeSelf());
    EXPECT_TRUE(Log::Contains("Counter: 1 List count: 3"));
    group->Effect_ActivateOneByOneForward(true);
    EXPECT_TRUE(items[2]->activeSelf());
    EXPECT_FALSE(items[1]->IsAlive()) << "the previous one is destroyed when asked";
    EXPECT_EQ(Heard("finished"), 0);
    // The counter goes from 2 to 3, the length of the list: there is nothing left to show, and the
    // finished event is raised instead.
    group->Effect_ActivateOneByOneForward(false);
    EXPECT_EQ(Heard("finished"), 1);
    EXPECT_TRUE(Log::Contains("Group of items finished"));
    group->Effect_ActivateOneByOneForward(true);  // past the end: logged, no crash
    EXPECT_EQ(CountLog("no item 3 in a list of 3", LogLevel::Warning), 1);
    Step();

    group->SetCounterToMax();
    // The maximum is the last valid index, 3 - 1 = 2, not the length of the list.
    EXPECT_EQ(group->counter, 2);
    group->SetCounterToZero();
    group->Effect_DeactivateOneByOneForward(false);
    EXPECT_FALSE(items[0]->activeSelf());
    // The list keeps the entry of the destroyed item, so positions do not shift and the third call
    // still reaches item 2.
    group->Effect_DeactivateOneByOneForward(false);  // item 1 is gone: logged, and the count goes on
    group->Effect_DeactivateOneByOneForward(true);
    // A running total for the whole test: one had been heard before the call past the end, and the
    // calls since then add two.
    EXPECT_EQ(Heard("finished"), 3);
}

TEST_F(DragEventsTest, GameObjectEventsDestroyTheObjectOrItsParent) {
    GameObject* parent = world().CreateObject("Parent");
    GameObject* child = world().CreateObject("Child", parent);
    // Called on the child, which goes down together with its parent.
    child->AddComponent<GameObjectEvents>()->DestroyParentGameObject();
    Step();
    EXPECT_EQ(world().Find("Parent"), nullptr);
    auto* lone = world().CreateObject("Lone")->AddComponent<GameObjectEvents>();
    lone->PlayLoadingSwooshSound();
    // Without a parent the call warns and leaves the object itself alone, so it can still be
    // destroyed by its own call afterwards.
    lone->DestroyParentGameObject();
    EXPECT_EQ(CountLog("Lone has no parent to destroy", LogLevel::Warning), 1);
    lone->DestroyGameObject();
    Step();
    EXPECT_EQ(world().Find("Lone"), nullptr);
}

}  // namespace
}  // namespace game::test
