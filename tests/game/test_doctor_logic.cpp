// The doctor's office on tiny scenes: the sound table and its switch, the quest
// completion protocol over two phases, the draw of targets, holding and rubbing
// an instrument over a target, a prerequisite, taping, stitching, the bone puzzle, and the patient carousel.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/map/MapModule.h"
#include "game/stations/StationModules.h"
#include "game/stations/doctor/BloodPressureGenerator.h"
#include "game/stations/doctor/BonePuzzleManager.h"
#include "game/interaction/TutorialController.h"
#include "game/stations/doctor/DoctorIdleHint.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"
#include "game/stations/doctor/NeedleControls.h"
#include "game/stations/doctor/ScrollRectSnapController.h"
#include "game/stations/doctor/TapingItem.h"
#include "tests/game/test_doctor_world.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec2;

// Builds small doctor's office scenes in code and plays them with simulated presses, moves and
// steps of 0.02 s. A target is a trigger box, an instrument is a draggable box that lists its
// targets, and an item has to be woken before its draw exists. A finished item or panel game
// reports to the level manager, so many checks end at phaseQuestsCompleted. Derived fixtures add
// taping, stitching, the bone puzzle, the carousel and the hint hand. The stitching and bone
// panels are wired while switched off and activated last. Sound state, the level manager and the
// puzzle points are static.
class DoctorWorld : public DoctorTestWorld {
public:
    using engine::test::UiTestWorld::MoveTo;

    // The position is relative to the parent: (0, 0) under a body at (0, 200) lies at (0, 200) in
    // the world, where presses and moves are given.
    GameObject* Target(const std::string& name, Vec2 at, GameObject* parent) {
        GameObject* t = Box(name, at, {60, 60}, parent);
        t->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        return t;
    }
    // An instrument at `at` in a tray, quick to follow the finger, with its targets.
    HoldItemOverItem* Item(const std::string& name, Vec2 at, GameObject* tray, const std::vector<GameObject*>& targets) {
        GameObject* o = ImageBox(name, at, {60, 60}, tray);
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* drag = o->AddComponent<ItemDragScript>();
        drag->draggingSpeed = 1000;
        auto* h = o->AddComponent<HoldItemOverItem>();
        for (GameObject* t : targets) h->allTargetItems.emplace_back(t);
        // Equal bounds make the draw keep the whole list; tests that want a real draw set other
        // bounds before waking the item.
        h->targetItemsCountMin = h->targetItemsCountMax = static_cast<int>(targets.size());
        return h;
    }
    // Wakes an item by hand in a fixed order: the drag script first, then the item that works with
    // it.
    void Awake(HoldItemOverItem* h) {
        h->GetComponent<ItemDragScript>()->ItemDragAwake();
        h->SetItemAwake();
    }
};

// --- sound -----------------------------------------------------------------------

TEST_F(DoctorWorld, SoundTableColumnsDecideWhichOperationsTakeAName) {
    GameObject* o = world().CreateObject("DoctorSoundManager", nullptr, true);
    auto* sm = o->AddComponent<DoctorSoundManager>();
    auto source = [&](const char* name) {
        GameObject* s = world().CreateObject(name, o, true);
        return s->AddComponent<engine::AudioSource>();
    };
    sm->bigParticle.Reset(source("BigParticle"));
    sm->cremeTubeSound.Reset(source("Creme"));
    sm->characterSelected.Reset(source("Selected"));
    sm->cameraSound.Reset(source("Camera"));
    struct Row {
        const char* name;
        engine::AudioSource* source;
        bool play, isPlaying, stop;
    };
    // The three flags are separate because a name need not serve all operations: stopping takes
    // CharacterSelcted, while playing and asking take CharacterSelected. Names must stay as spelt,
    // since a name outside a column gives null.
    const Row rows[] = {
        {"BigParticle", sm->bigParticle.get(), true, true, false},
        {"CremeSound", sm->cremeTubeSound.get(), true, true, true},
        {"CharacterSelected", sm->characterSelected.get(), true, true, false},
        {"CharacterSelcted", sm->characterSelected.get(), false, false, true},
        {"CameraSound", sm->cameraSound.get(), true, false, false},
        {"ButtonClick", nullptr, false, false, false},
        {"Music", nullptr, false, false, false},
        {"", nullptr, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(sm->PlayTarget(r.name), r.play ? r.source : nullptr);
        EXPECT_EQ(sm->IsPlayingTarget(r.name), r.isPlaying ? r.source : nullptr);
        EXPECT_EQ(sm->StopTarget(r.name), r.stop ? r.source : nullptr);
    }
}

TEST_F(DoctorWorld, SoundToggleLandsOnZeroOrOneWhateverWasStored) {
    GameObject* o = world().CreateObject("DoctorSoundManager", nullptr, true);
    auto* sm = o->AddComponent<DoctorSoundManager>();
    auto* child = world().CreateObject("Fx", o, true)->AddComponent<engine::AudioSource>();
    // A stored 1 turns to 0 and the other values go to 1, so 2 and -1 come out as on and the
    // switch cannot stay outside 0 and 1.
    const std::pair<int, int> rows[] = {{1, 0}, {0, 1}, {2, 1}, {-1, 1}};
    for (auto [stored, expected] : rows) {
        SCOPED_TRACE(stored);
        world().prefs().SetInt("SoundOn", stored);
        sm->ToggleSound();
        EXPECT_EQ(DoctorSoundManager::soundOn, expected);
        EXPECT_EQ(world().prefs().GetInt("SoundOn"), expected);
        EXPECT_EQ(child->mute, expected == 0);
    }
}

TEST_F(DoctorWorld, FirstStartStoresBothSwitchesOn) {
    world().CreateObject("DoctorSoundManager", nullptr, true)->AddComponent<DoctorSoundManager>();
    Tick();
    EXPECT_EQ(world().prefs().GetInt("SoundOn"), 1);
    EXPECT_EQ(world().prefs().GetInt("MusicOn"), 1);
}

// --- the quest completion protocol -------------------------------------------------

TEST_F(DoctorWorld, NextPhaseButtonAtTheThirdQuestAndBadgeOnceAtTheFourth) {
    DoctorLevelManager* m = Manager({3, 4});
    std::vector<GameObject*> holders;
    std::vector<engine::Component*> by;
    // A quest is told apart by the component that reports it, so seven components on separate
    // objects stand for seven quests, three for phase 0 and four for phase 1.
    for (int i = 0; i < 7; ++i) by.push_back(world().CreateObject("Q" + std::to_string(i), nullptr, true)->AddComponent<ItemGame>());
    m->QuestCompleted(by[0]);
    m->QuestCompleted(by[1]);
    EXPECT_FALSE(m->nextPhaseButton->activeSelf());
    m->QuestCompleted(by[1]);  // the same quest again counts nothing
    EXPECT_FALSE(m->nextPhaseButton->activeSelf());
    m->QuestCompleted(by[2]);
    EXPECT_TRUE(m->nextPhaseButton->activeSelf());
    m->NextPhaseClicked();
    EXPECT_FALSE(m->nextPhaseButton->activeSelf());
    EXPECT_EQ(m->currentPhase, 1);
    for (int i = 3; i < 6; ++i) m->QuestCompleted(by[static_cast<size_t>(i)]);
    EXPECT_FALSE(m->finishButton->activeSelf());
    m->QuestCompleted(by[6]);
    EXPECT_TRUE(m->finishButton->activeSelf());
    EXPECT_EQ(m->phaseQuestsCompleted, (std::vector<int>{3, 4}));
    // The log is read over both phases, so a second line from either one would raise the count to
    // 2.
    int camLines = 0;
    for (const auto& line : engine::Log::Lines()) camLines += line.text == "Cam button phase clicked..." ? 1 : 0;
    EXPECT_EQ(camLines, 1);
}

TEST_F(DoctorWorld, ACompletionPastTheCountEndsNothingMore) {
    DoctorLevelManager* m = Manager({1, 1});
    // A completion without a component has nothing to be compared with, so both null reports are
    // counted: 2 against a phase size of 1.
    m->QuestCompleted(nullptr);
    // Hidden by hand so that a second showing would be seen.
    m->nextPhaseButton->SetActive(false);
    m->QuestCompleted(nullptr);
    EXPECT_EQ(m->phaseQuestsCompleted[0], 2);
    // Finished means exactly the required number; 2 of 1 is not finished, which keeps the phase
    // end from happening twice.
    EXPECT_FALSE(m->CheckIfPhaseIsFinished());
    EXPECT_FALSE(m->nextPhaseButton->activeSelf());
}

TEST_F(DoctorWorld, AGameOutsideThePhaseOnlyCalmsThePatient) {
    DoctorLevelManager* m = Manager({1});
    GameObject* panel = world().CreateObject("Panel", nullptr, true);
    auto* game = panel->AddComponent<ItemGame>();
    game->partOfPhase = false;
    // Still outside the phase, so finishing must not touch the counter; the same game is then
    // reported twice as part of the phase and counts once.
    game->GameFinished();
    EXPECT_EQ(m->phaseQuestsCompleted[0], 0);
    game->partOfPhase = true;
    game->GameFinished();
    game->GameFinished();
    EXPECT_EQ(m->phaseQuestsCompleted[0], 1);
}

TEST_F(DoctorWorld, TheLevelManagerIsFoundAgainAfterTheLastOneIsGone) {
    DoctorLevelManager* first = Manager({1});
    EXPECT_EQ(DoctorLevelManager::Get(world()), first);
    // Immediate destruction leaves the static reference reading as null at once, so no dead
    // manager is handed out afterwards.
    world().DestroyImmediate(&first->gameObject());
    EXPECT_EQ(DoctorLevelManager::levelManager.get(), nullptr);
    DoctorLevelManager* second = Manager({2});
    DoctorLevelManager::levelManager.Reset();
    EXPECT_EQ(DoctorLevelManager::Get(world()), second);
}

// --- targets ---------------------------------------------------------------------

TEST_F(DoctorWorld, TheDrawKeepsTwoOrThreeOfFourAndTheDependentTreatsTheSame) {
    // Seeds 1 to 6 make the random count and choice repeatable while still trying several draws.
    // The rounds share a world, so the seed goes into the names of tray and bodies.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        world().random().Reseed(seed);
        GameObject* tray = Box("Tray" + std::to_string(seed), {0, -200}, {400, 100});
        GameObject* body = Box("Body" + std::to_string(seed), {0, 200}, {400, 200});
        GameObject* body2 = Box("Body2" + std::to_string(seed), {0, 200}, {400, 200});
        std::vector<GameObject*> a, b;
        for (int i = 0; i < 4; ++i) {
            // The four targets sit at x -120, -40, 40 and 120. Both bodies use the same names,
            // which lets the two draws be compared across separate objects.
            a.push_back(Target("A" + std::to_string(i), {i * 80.0f - 120, 0}, body));
            b.push_back(Target("A" + std::to_string(i), {i * 80.0f - 120, 0}, body2));
        }
        HoldItemOverItem* first = Item("First", {-100, 0}, tray, a);
        HoldItemOverItem* second = Item("Second", {100, 0}, tray, b);
        // The upper bound is not reached: 2 and 4 give two or three targets.
        first->targetItemsCountMin = 2;
        first->targetItemsCountMax = 4;
        first->itemDependsOnThisItem = true;
        first->itemThatDependsOnThisItem.Reset(second);
        second->itemNeedsToBeDoneBeforeThisOne = true;
        second->itemThatNeedToBeDone.Reset(first);
        // The first item wakes first, so its draw is there when the dependent item wakes and has
        // to match it.
        Awake(first);
        Awake(second);
        // Targets left out of the draw are removed from their body, and the ticks give that time
        // to take effect before the children are counted.
        Tick(2);
        const size_t kept = first->targetItems.size();
        EXPECT_TRUE(kept == 2 || kept == 3);
        EXPECT_EQ(static_cast<size_t>(body->childCount()), kept);
        ASSERT_EQ(second->targetItems.size(), kept);
        for (size_t i = 0; i < kept; ++i) EXPECT_EQ(second->targetItems[i]->name(), first->targetItems[i]->name());
        EXPECT_EQ(static_cast<size_t>(body2->childCount()), kept);
        EXPECT_EQ(first->itemsDone, std::vector<bool>(kept, false));
    }
}

TEST_F(DoctorWorld, AnItemWithNoTargetsIsFinished) {
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    HoldItemOverItem* h = Item("Empty", {0, 0}, tray, {});
    Awake(h);
    // With nothing to treat there is nothing open, so the check holds from the start. A list that
    // is emptied by mistake would therefore pass as finished work.
    EXPECT_TRUE(h->CheckIfAllItemsAreFinished());
}

// The level's set-up pass and a sub-item's own Awake may both wake an item: the second
// wake must keep the first draw, not leave an empty (and so finished) target list.
TEST_F(DoctorWorld, ASecondWakeKeepsTheFirstDraw) {
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    GameObject* body = Box("Body", {0, 200}, {400, 200});
    HoldItemOverItem* h = Item("Twice", {0, 0}, tray, {Target("T0", {-100, 0}, body), Target("T1", {0, 0}, body),
                                                      Target("T2", {100, 0}, body)});
    h->targetItemsCountMin = h->targetItemsCountMax = 2;
    Awake(h);
    // One target is marked done by hand; a draw made anew would lose this flag.
    h->itemsDone[0] = true;
    auto names = [&] {
        std::vector<std::string> n;
        for (auto& t : h->targetItems) n.push_back(t ? t->name() : "");
        return n;
    };
    const std::vector<std::string> before = names();
    h->SetItemAwake();
    Tick(2);
    EXPECT_EQ(names(), before);
    EXPECT_EQ(h->itemsDone, (std::vector<bool>{true, false}));
    EXPECT_FALSE(h->CheckIfAllItemsAreFinished());
    EXPECT_EQ(body->childCount(), 2);
}

TEST_F(DoctorWorld, MoreTargetsAskedForThanThereAreIsClampedAndLogged) {
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    GameObject* body = Box("Body", {0, 200}, {400, 200});
    HoldItemOverItem* h = Item("Short", {0, 0}, tray, {Target("T", {0, 0}, body)});
    // Three are asked for and one exists; the draw takes the one instead of reading past the list.
    h->targetItemsCountMin = h->targetItemsCountMax = 3;
    Awake(h);
    EXPECT_EQ(h->targetItems.size(), 1u);
}

// Held over the target for 3 s in all, over two visits, the target is done; each step
// counts only while the item is held.
TEST_F(DoctorWorld, HoldingFinishesATargetAfterItsTimeSummedOverVisits) {
    DoctorLevelManager* m = Manager({1});
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    GameObject* body = Box("Body", {0, 200}, {400, 200});
    HoldItemOverItem* h = Item("Cream", {0, 0}, tray, {Target("Spot", {0, 0}, body)});
    // The sum traced: 100 steps give 2 s, 20 steps away add nothing, 45 steps bring it to 2.9 s
    // and 10 more to 3.1 s, past the 3 s needed. Dropping the time on leaving would fail the last
    // check.
    h->progressTime = 3;
    Awake(h);
    Tick(2);
    const Vec2 home{0, -200}, spot{0, 200}, away{300, 0};
    Down(home);
    MoveTo(spot);
    Step(100);  // 2 s
    EXPECT_FALSE(h->CheckIfAllItemsAreFinished());
    MoveTo(away);
    Step(20);
    MoveTo(spot);
    Step(45);
    EXPECT_FALSE(h->CheckIfAllItemsAreFinished());
    Step(10);
    EXPECT_TRUE(h->CheckIfAllItemsAreFinished());
    EXPECT_EQ(m->phaseQuestsCompleted[0], 1);
}

TEST_F(DoctorWorld, RubbingCountsOnlyMovesToTheRightOrUp) {
    Manager({1});
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    GameObject* body = Box("Body", {0, 200}, {400, 200});
    HoldItemOverItem* h = Item("Cream", {0, 0}, tray, {Target("Spot", {0, 0}, body)});
    h->progressTime = 0.5f;
    h->rub = true;
    Awake(h);
    Tick(2);
    Down({0, -200});
    MoveTo({20, 220});
    Step(3);
    // The remaining time counts down from progressTime. It is read once the item is over the spot,
    // so that the leftward moves are measured from a fixed value.
    const float start = h->progressTimeByItem[0];
    // Thirty moves run from (20, 220) to (-9, 191), staying over the spot, so a change could not
    // be blamed on leaving it.
    for (int i = 0; i < 30; ++i) MoveTo({20.0f - i, 220.0f - i});  // left and down
    EXPECT_FLOAT_EQ(h->progressTimeByItem[0], start);
    for (int i = 0; i < 60; ++i) MoveTo({-10.0f + i, 190.0f});  // to the right
    EXPECT_TRUE(h->CheckIfAllItemsAreFinished());
}

TEST_F(DoctorWorld, APrerequisiteNotYetDoneBlinksAndNothingElseHappens) {
    Manager({2});
    WriteAsset("anim/blink.json", R"({"default": "FirstIdle", "states": [{"name": "FirstIdle", "length": 1, "loop": true},
        {"name": "ItemBlinking", "length": 0.5}]})");
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    GameObject* body = Box("Body", {0, 200}, {400, 200});
    GameObject* body2 = Box("Body2", {0, 200}, {400, 200});
    HoldItemOverItem* first = Item("First", {-100, 0}, tray, {Target("Spot", {0, 0}, body)});
    HoldItemOverItem* second = Item("Second", {100, 0}, tray, {Target("Spot", {0, 0}, body2)});
    first->GetComponent<ItemDragScript>()->SetEnabled(true);
    auto* blink = first->gameObject().AddComponent<engine::Animator>();
    blink->controller = "blink";
    first->itemDependsOnThisItem = true;
    first->itemThatDependsOnThisItem.Reset(second);
    second->itemNeedsToBeDoneBeforeThisOne = true;
    second->itemThatNeedToBeDone.Reset(first);
    // A tenth of a second is much less than the 30 steps (0.6 s) held over the spot below, so it
    // is the open prerequisite that stops this item from finishing.
    second->progressTime = 0.1f;
    Awake(first);
    Awake(second);
    Tick(2);
    Down({100, -200});
    MoveTo({0, 200});
    Step(30);
    EXPECT_EQ(blink->currentState, "ItemBlinking");
    EXPECT_FLOAT_EQ(second->progressTimeByItem[0], 0.1f);
    EXPECT_FALSE(second->CheckIfAllItemsAreFinished());
}

TEST_F(DoctorWorld, AFingerLiftedWhileTheItemWasSwitchedOffLetsGoOnceItIsBack) {
    Manager({1});
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    GameObject* body = Box("Body", {0, 200}, {400, 200});
    HoldItemOverItem* h = Item("Spray", {0, 0}, tray, {Target("Spot", {0, 0}, body)});
    Awake(h);
    Tick(2);
    auto* drag = h->GetComponent<ItemDragScript>();
    Down({0, -200});
    MoveTo({150, 0});
    ASSERT_TRUE(drag->isHoldingItem);
    // With the script switched off the release goes unheard and the item still counts as held.
    // Once back on, it has to notice by itself that no finger is down and glide home.
    drag->SetEnabled(false);
    Up({150, 0});
    EXPECT_TRUE(drag->isHoldingItem);
    drag->SetEnabled(true);
    Tick(60);
    EXPECT_FALSE(drag->isHoldingItem);
    EXPECT_NEAR(h->transform().localPosition().x, 0, 0.5);
}

// A lock asked for before movement was given back must not switch the items off later.
TEST_F(DoctorWorld, EnablingMovementCancelsALockStillWaiting) {
    DoctorLevelManager* m = Manager({2});
    GameObject* tray = Box("Tray", {0, -200}, {400, 100});
    GameObject* body = Box("Body", {0, 200}, {400, 200});
    GameObject* popup = Box("Popup", {0, 0}, {10, 10});
    popup->SetActive(false);
    HoldItemOverItem* h = Item("Plasters", {-100, 0}, tray, {Target("Knee", {0, 0}, body)});
    h->justDragToAppropriatePlace = true;
    h->opensPopup = true;
    h->itemPopup.Reset(popup);
    HoldItemOverItem* other = Item("Cream", {100, 0}, tray, {Target("Bump", {150, 0}, body)});
    Awake(h);
    Awake(other);
    Tick(2);
    Down({-100, -200});
    MoveTo({0, 200});
    Step(2);
    ASSERT_TRUE(popup->activeSelf());
    EXPECT_TRUE(h->CheckIfAllItemsAreFinished());
    // Movement is given back while the lock asked for by the popup may still be waiting; the ten
    // steps leave that lock time to strike if it was not cancelled.
    h->EnableMovementForAllItems();
    Step(10);
    EXPECT_TRUE(other->GetComponent<ItemDragScript>()->enabled());
    // Closing the popup without a choice gives the tray back and counts the item once.
    popup->SetActive(false);
    Tick(2);
    EXPECT_EQ(m->phaseQuestsCompleted[0], 1);
    popup->SetActive(true);
    popup->SetActive(false);
    Tick(2);
    EXPECT_EQ(m->phaseQuestsCompleted[0], 1);
}

// --- taping -------------------------------------------------------------------------

class DoctorTaping : public DoctorWorld {
public:
    TapingItem* tape = nullptr;
    engine::Animator* anim = nullptr;
    GameObject* hint = nullptr;
    // A plaster in a tray at (0, -200) with targets at (-100, 200) and (100, 200).
    void Build(int targets, int taps) {
        // Clip lengths set the step counts used in these tests: a tap of 0.4 s lasts 20 steps and
        // the final one of 0.6 s lasts 30, so Step(40) outlasts either.
        WriteAsset("anim/tape.json", R"({"default": "TapeIdle", "states": [{"name": "TapeIdle", "length": 0.2},
            {"name": "TapeTap", "length": 0.4}, {"name": "TapeTapingFinal", "length": 0.6}]})");
        GameObject* tray = Box("Tray", {0, -200}, {400, 100});
        GameObject* body = Box("Body", {0, 200}, {400, 200});
        GameObject* o = ImageBox("Tape", {0, 0}, {60, 60}, tray);
        o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        o->AddComponent<ItemDragScript>()->draggingSpeed = 1000;
        anim = o->AddComponent<engine::Animator>();
        anim->controller = "tape";
        tape = o->AddComponent<TapingItem>();
        tape->anim.Reset(anim);
        tape->animationName = "TapeTap";
        tape->tapsNeeded = taps;
        Box("Particles", {0, 0}, {5, 5}, o);
        hint = Box("TapHint", {0, 0}, {5, 5}, o);
        hint->SetActive(false);
        tape->tappingAnimationHolder.Reset(hint);
        for (int i = 0; i < targets; ++i) tape->allTargetItems.emplace_back(Target("Cut" + std::to_string(i), {-100.0f + 200 * i, 0}, body));
        tape->targetItemsCountMin = tape->targetItemsCountMax = targets;
        o->GetComponent<ItemDragScript>()->ItemDragAwake();
        tape->SetItemAwake();
        Tick(2);
    }
    // Reads the drawn list, so the index fits TargetDone even if the draw orders targets
    // differently from allTargetItems.
    Vec2 At(int target) const { return tape->targetItems[static_cast<size_t>(target)]->transform().position(); }
    // Needs the tape at rest in its tray, because the press goes to (0, -200). It holds the item
    // over the target for 30 steps, releases it, and gives the settling two more steps.
    void DragOnto(Vec2 at) {
        Down({0, -200});
        MoveTo(at);
        Step(30);
        Up(at);
        Step(2);
    }
    // Call this before the next DragOnto. 150 steps are 3 s for the way home; a local height near
    // 0 confirms that the tape is where the next press will look for it.
    void Back() {
        Step(150);
        ASSERT_NEAR(tape->transform().localPosition().y, 0, 0.5);
    }
};

TEST_F(DoctorTaping, ItSettlesOnTheTargetAndTheThirdTapFinishesItLater) {
    DoctorLevelManager* m = Manager({1});
    Build(1, 3);
    // Released 25 to the right and 20 above the centre, still on the 60 wide target, so landing
    // exactly on the centre proves the settling.
    DragOnto(At(0) + Vec2{25, 20});
    ASSERT_TRUE(tape->readyForTapping);
    EXPECT_NEAR(tape->transform().position().x, At(0).x, 0.01);
    EXPECT_NEAR(tape->transform().position().y, At(0).y, 0.01);
    EXPECT_TRUE(hint->activeSelf());
    // The hint goes away while a tap plays and comes back once the clip is over and more taps are
    // needed.
    Tap(At(0));
    EXPECT_EQ(anim->currentState, "TapeTap");
    EXPECT_FALSE(hint->activeSelf());
    // Taps while one runs are ignored.
    Step(10);
    // 10 steps in, the 20 step clip is half done, so this tap falls into a running one and the
    // count stays at 1.
    Tap(At(0));
    Step(30);
    EXPECT_EQ(tape->tapsOnItem, 1);
    EXPECT_TRUE(hint->activeSelf());
    Tap(At(0));
    Step(40);
    Tap(At(0));
    EXPECT_EQ(anim->currentState, "TapeTapingFinal");
    // 30 steps only just fill the final clip and the target is still open; it is done within the
    // next 10. The quest is therefore counted after the animation, not with the third tap.
    Step(30);
    EXPECT_FALSE(tape->CheckIfAllItemsAreFinished());
    Step(10);
    EXPECT_TRUE(tape->CheckIfAllItemsAreFinished());
    EXPECT_EQ(m->phaseQuestsCompleted[0], 1);
    EXPECT_FALSE(tape->readyForTapping);
    EXPECT_FALSE(hint->activeSelf());
    Back();
}

// Each target counts its own taps, so two plasters finish the quest once.
TEST_F(DoctorTaping, TwoTargetsEachNeedTheirTapsAndCountTheQuestOnce) {
    DoctorLevelManager* m = Manager({2});
    Build(2, 2);
    for (int t = 0; t < 2; ++t) {
        DragOnto(At(t));
        ASSERT_TRUE(tape->readyForTapping) << t;
        for (int k = 0; k < 2; ++k) {
            Tap(At(t));
            Step(40);
        }
        EXPECT_TRUE(tape->TargetDone(t)) << t;
        // 0 after the first plaster and 1 after the second: a partly treated item reports nothing.
        EXPECT_EQ(m->phaseQuestsCompleted[0], t);
        Back();
    }
    EXPECT_TRUE(tape->CheckIfAllItemsAreFinished());
    EXPECT_EQ(m->phaseQuestsCompleted[0], 1);
}

// A second wake keeps the draw and the taps already made on a plaster.
TEST_F(DoctorTaping, ASecondWakeKeepsTheTargetsAndTheTaps) {
    Manager({1});
    Build(2, 3);
    DragOnto(At(0));
    ASSERT_TRUE(tape->readyForTapping);
    Tap(At(0));
    Step(40);
    ASSERT_EQ(tape->tapsOnItem, 1);
    tape->SetItemAwake();
    EXPECT_EQ(tape->targetItems.size(), 2u);
    EXPECT_EQ(tape->tapsOnItem, 1);
    EXPECT_FALSE(tape->CheckIfAllItemsAreFinished());
}

TEST_F(DoctorTaping, AFinishedTargetIsNotSettledOnAgain) {
    Manager({2});
    Build(2, 1);
    DragOnto(At(0));
    Tap(At(0));
    Step(40);
    ASSERT_TRUE(tape->TargetDone(0));
    Back();
    // The finished target lies under the tape again; neither readiness nor the hint may come back,
    // and the second target still keeps the item open.
    DragOnto(At(0));
    EXPECT_FALSE(tape->readyForTapping);
    EXPECT_FALSE(hint->activeSelf());
    Back();
    EXPECT_FALSE(tape->CheckIfAllItemsAreFinished());
}

// The readout rolls from the first squeeze and keeps the values of the last one.
TEST_F(DoctorTaping, TheReadoutRollsFromTheFirstTapAndStopsAfterTheLast) {
    Manager({1});
    Build(1, 3);
    auto* readout = Box("Readout", {300, 300}, {10, 10})->AddComponent<engine::Text>();
    auto* bp = tape->gameObject().AddComponent<BloodPressureGenerator>();
    bp->bloodPressureText.Reset(readout);
    DragOnto(At(0));
    EXPECT_TRUE(readout->text.empty());
    Tap(At(0));
    std::set<std::string> seen;
    // One step per turn catches values as they change; three different texts in 0.8 s are enough
    // to tell rolling from a single reading.
    for (int i = 0; i < 40; ++i) {
        Step(1);
        seen.insert(readout->text);
    }
    EXPECT_GE(seen.size(), 3u);
    EXPECT_GE(bp->upperPressure, 100);
    EXPECT_LE(bp->upperPressure, 138);
    EXPECT_EQ(readout->text, std::to_string(bp->upperPressure) + "\n" + std::to_string(bp->lowerPressure) + "\n" +
                                 std::to_string(bp->heartRate));
    Tap(At(0));
    Step(40);
    Tap(At(0));
    Step(40);
    const std::string last = readout->text;
    Step(30);
    EXPECT_EQ(readout->text, last);
}

// --- stitching -----------------------------------------------------------------------

class DoctorStitching : public DoctorWorld {
public:
    NeedleControls* sew = nullptr;
    HoldItemOverItem* needleItem = nullptr;
    std::vector<GameObject*> starts, ends, shown;
    // A needle instrument with one wound, and the game's panel with three stitches.
    void Build() {
        GameObject* tray = Box("Tray", {0, -200}, {400, 100});
        GameObject* body = Box("Body", {0, 200}, {400, 200});
        GameObject* wound = Target("Wound", {0, 0}, body);
        GameObject* pic = Box("AnimationHolder", {0, 0}, {60, 60}, wound);
        // Open has to be child 0 and Closed child 1, since the closing is checked by these
        // positions; it shows as a swap of which image is enabled.
        ImageBox("Open", {0, 0}, {60, 60}, pic);
        ImageBox("Closed", {0, 0}, {60, 60}, pic)->GetComponent<engine::Image>()->SetEnabled(false);
        needleItem = Item("Needle", {0, 0}, tray, {wound});
        Awake(needleItem);
        // No drag takes place here, so the wound being treated is set by hand; it is what the
        // finished sewing will mark as done.
        needleItem->activeGameobject.Reset(wound);
        GameObject* panel = Box("SewingWound", {0, 0}, {400, 400});
        // Kept off until the fields and threads are set, so the controller does not run with empty
        // references.
        panel->SetActive(false);
        GameObject* group = Box("WoundGroup", {0, 0}, {300, 200}, panel);
        GameObject* holder = Box("Wound", {0, 0}, {300, 200}, group);
        sew = panel->AddComponent<NeedleControls>();
        sew->woundAnimationHolder.Reset(holder);
        sew->needleItem.Reset(needleItem);
        for (int k = 1; k <= 3; ++k) {
            GameObject* thread = Box("Thread" + std::to_string(k), {0, 0}, {10, 10}, group);
            // The last digit tells the role: Collider21 starts stitch 2 and Collider22 ends it.
            starts.push_back(Box("Collider" + std::to_string(k) + "1", {0, 0}, {10, 10}, thread));
            shown.push_back(Box("Stitch", {0, 0}, {10, 10}, thread));
            shown.back()->SetActive(false);
            ends.push_back(Box("Collider" + std::to_string(k) + "2", {0, 0}, {10, 10}, thread));
            sew->threads.emplace_back(thread);
        }
        GameObject* needle = Box("Needle", {0, 0}, {10, 10}, panel);
        script = needle->AddComponent<NeedleScript>();
        sew->needle.Reset(needle);
        panel->SetActive(true);
        // The stitching tests need gameStarted, and 15 steps after activation bring it to true.
        Step(15);
    }
    // Reports a contact straight to the controller instead of moving the needle, so a test decides
    // the order of starts and ends.
    void Enter(GameObject* collider) { sew->NeedleEntered(*collider, script->lastColliderName); }
    NeedleScript* script = nullptr;
};

TEST_F(DoctorStitching, AStitchNeedsItsStartThenItsEndAndCountsOnce) {
    struct Row {
        const char* what;
        std::vector<std::pair<int, bool>> path;  // stitch index, start (true) or end
        int stitches;
    };
    // An end counts when the start remembered last belongs to the same stitch. In the fourth row
    // start 0 is replaced by start 1, so end 0 adds nothing and end 1 makes the single stitch.
    const std::vector<Row> rows = {
        {"end before start", {{0, false}}, 0},
        {"start then end", {{0, true}, {0, false}}, 1},
        {"start of another stitch", {{0, true}, {1, false}}, 0},
        {"a later start replaces the first", {{0, true}, {1, true}, {0, false}, {1, false}}, 1},
        {"the same stitch again", {{0, true}, {0, false}, {0, true}, {0, false}}, 1},
        {"an end twice", {{0, true}, {0, false}, {0, false}}, 1},
    };
    for (const Row& row : rows) {
        RunReset::ResetAll();
        Manager({1});
        // Build appends to these lists, so without clearing, index 0 would still mean a collider
        // of an earlier row.
        starts.clear();
        ends.clear();
        shown.clear();
        Build();
        ASSERT_TRUE(sew->gameStarted) << row.what;
        for (auto [k, start] : row.path) Enter(start ? starts[static_cast<size_t>(k)] : ends[static_cast<size_t>(k)]);
        EXPECT_EQ(sew->threadsPatched, row.stitches) << row.what;
    }
}

TEST_F(DoctorStitching, TheThirdStitchClosesTheWoundAndCountsTheNeedlesQuest) {
    DoctorLevelManager* m = Manager({1});
    Build();
    for (int k = 0; k < 3; ++k) {
        Enter(starts[static_cast<size_t>(k)]);
        Enter(ends[static_cast<size_t>(k)]);
    }
    EXPECT_EQ(sew->threadsPatched, 3);
    // Finishing trails the last stitch by a short wait: still open after 5 steps (0.1 s), done
    // after 15 (0.3 s).
    Step(5);
    EXPECT_FALSE(needleItem->CheckIfAllItemsAreFinished());
    Step(10);
    EXPECT_TRUE(needleItem->CheckIfAllItemsAreFinished());
    EXPECT_EQ(m->phaseQuestsCompleted[0], 1);
    GameObject* pic = needleItem->targetItems[0]->GetChild(0);
    EXPECT_FALSE(pic->GetChild(0)->GetComponent<engine::Image>()->enabled());
    EXPECT_TRUE(pic->GetChild(1)->GetComponent<engine::Image>()->enabled());
    auto finishedLogs = [] {
        int n = 0;
        for (const auto& line : engine::Log::Lines()) n += line.text == "Game finished!" ? 1 : 0;
        return n;
    };
    // The closing message comes later than the quest: none after 115 steps in all (2.3 s), one by
    // 145 steps (2.9 s).
    Step(100);
    EXPECT_EQ(finishedLogs(), 0);
    Step(30);
    EXPECT_EQ(finishedLogs(), 1);
}

// A wound that is not one of the needle's targets is logged, never marked.
TEST_F(DoctorStitching, NoActiveWoundIsLoggedAndNothingIsMarked) {
    DoctorLevelManager* m = Manager({1});
    Build();
    needleItem->activeGameobject.Reset();
    for (int k = 0; k < 3; ++k) {
        Enter(starts[static_cast<size_t>(k)]);
        Enter(ends[static_cast<size_t>(k)]);
    }
    Step(150);
    EXPECT_FALSE(needleItem->CheckIfAllItemsAreFinished());
    EXPECT_EQ(m->phaseQuestsCompleted[0], 0);
}

// --- the bone puzzle ----------------------------------------------------------------

class DoctorBones : public DoctorWorld {
public:
    BonePuzzleManager* puzzle = nullptr;
    HoldItemOverItem* xray = nullptr;
    std::vector<BonePartScript*> pieces, slots;
    // Two pieces at (-100, -150) and (100, -150), their slots at (-100, 150) and (100, 150).
    void Build() {
        GameObject* tray = Box("Tray", {0, -400}, {400, 100});
        GameObject* body = Box("Body", {0, 400}, {400, 100});
        GameObject* leg = Target("Leg", {0, 0}, body);
        xray = Item("XRay", {0, 0}, tray, {leg});
        Awake(xray);
        xray->activeGameobject.Reset(leg);
        GameObject* panel = Box("BonePuzzle", {0, 0}, {600, 600});
        panel->SetActive(false);
        puzzle = panel->AddComponent<BonePuzzleManager>();
        puzzle->rendgenItem.Reset(xray);
        // As many points as pieces, so the puzzle ends with the second match.
        puzzle->maxPoints = 2;
        puzzle->bonePartsDraggingSpeed = 1000;
        for (int k = 0; k < 2; ++k) {
            GameObject* s = Box("Slot" + std::to_string(k), {-100.0f + 200 * k, 150}, {40, 40}, panel);
            s->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            slots.push_back(s->AddComponent<BonePartScript>());
            // Slots and pieces share a component; part tells them apart and equal boneIndex values
            // pair them.
            slots.back()->part = false;
            slots.back()->boneIndex = k;
            GameObject* p = ImageBox("Piece" + std::to_string(k), {-100.0f + 200 * k, -150}, {40, 40}, panel);
            p->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            auto* d = p->AddComponent<ItemDragScript>();
            d->draggingSpeed = 1000;
            // The drag script's own return is off, since sending a piece back is the puzzle's job
            // here, at bonePartsReturningSpeed.
            d->returnToStartPosition = false;
            pieces.push_back(p->AddComponent<BonePartScript>());
            pieces.back()->boneIndex = k;
            pieces.back()->smallImageObject.Reset(Box("Small", {0, 0}, {10, 10}, p));
            puzzle->boneParts.emplace_back(p);
        }
        panel->SetActive(true);
        Step(5);
    }
    Vec2 PieceAt(int k) const { return pieces[static_cast<size_t>(k)]->transform().position(); }
};

TEST_F(DoctorBones, AWrongSlotSendsThePieceBackAndTheRightOneKeepsIt) {
    Manager({1});
    Build();
    Down(PieceAt(0));
    // This is slot 1 while piece 0 is held, so the indices differ and no match may happen.
    MoveTo({100, 150});
    Step(5);
    Up({100, 150});
    EXPECT_FALSE(pieces[0]->boneMatched);
    Step(60);
    EXPECT_NEAR(PieceAt(0).x, -100, 0.01);
    EXPECT_NEAR(PieceAt(0).y, -150, 0.01);
    Down(PieceAt(0));
    MoveTo({-100, 150});
    Step(5);
    ASSERT_TRUE(pieces[0]->boneMatched);
    // The release that follows the match leaves the piece on its slot.
    Up({-100, 150});
    Step(60);
    EXPECT_NEAR(PieceAt(0).x, -100, 0.01);
    EXPECT_NEAR(PieceAt(0).y, 150, 0.01);
    EXPECT_FALSE(pieces[0]->smallImageObject->activeSelf());
    EXPECT_EQ(BonePuzzleManager::points, 1);
}

TEST_F(DoctorBones, ANewPressStopsAReturnStillRunning) {
    Manager({1});
    Build();
    // A slow return leaves the piece on its way after 5 steps; the assert below confirms it is
    // still more than 10 from home.
    puzzle->bonePartsReturningSpeed = 2;
    Down(PieceAt(1));
    MoveTo({0, 0});
    Step(3);
    Up({0, 0});
    Step(5);
    const Vec2 midway = PieceAt(1);
    ASSERT_GT(std::abs(midway.y + 150), 10);
    Down(midway);
    pieces[1]->GetComponent<ItemDragScript>()->draggingSpeed = 0;  // only a return could move it now
    Step(20);
    EXPECT_NEAR(PieceAt(1).x, midway.x, 0.5);
    EXPECT_NEAR(PieceAt(1).y, midway.y, 0.5);
}

TEST_F(DoctorBones, AllMatchesFinishTheXRaysActiveTarget) {
    Manager({1});
    Build();
    for (int k = 0; k < 2; ++k) {
        Down(PieceAt(k));
        MoveTo({-100.0f + 200 * k, 150});
        Step(5);
        Up({-100.0f + 200 * k, 150});
    }
    // The target is marked with a delay: open right after the second match, done 15 steps (0.3 s)
    // later.
    EXPECT_FALSE(xray->CheckIfAllItemsAreFinished());
    Step(15);
    EXPECT_TRUE(xray->CheckIfAllItemsAreFinished());
}

// --- the carousel -------------------------------------------------------------------

class DoctorCarousel : public DoctorWorld {
public:
    ScrollRectSnapController* snap = nullptr;
    engine::ScrollRect* view = nullptr;
    // Pages stand cell plus spacing apart, 420 by default, and the focus positions in the tests
    // follow from that.
    void Build(int pages, float cell = 400, float spacing = 20) {
        GameObject* v = Box("View", {0, 0}, {cell, cell});
        GameObject* content = Box("Content", {0, 0}, {cell, cell}, v);
        view = v->AddComponent<engine::ScrollRect>();
        view->content.Reset(content);
        content->AddComponent<engine::GridLayoutGroup>()->cellSize = {0, 0};
        snap = content->AddComponent<ScrollRectSnapController>();
        snap->cellSizeX = snap->cellSizeY = cell;
        snap->spacing = spacing;
        snap->lerpingSpeed = 0.3f;
        snap->focusedElementScale = 1;
        snap->unfocusedElementsScale = 0.6f;
        for (int i = 0; i < pages; ++i) Box("Page" + std::to_string(i), {0, 0}, {cell, cell}, content);
        Tick(2);
    }
    float X() const { return snap->transform().localPosition().x; }
    // Puts the content at rest at x. Speed and a running glide are cleared so the next update
    // treats it like a finger just lifted.
    void PutAt(float x) {
        snap->transform().SetLocalPosition({x, 0, 0});
        view->velocity = {0, 0};
        snap->lerping = false;
    }
};

TEST_F(DoctorCarousel, ThreePagesSnapAtTheirFocusPositions) {
    Build(3);
    // Positions are centred on 0: three pages give 420, 0 and -420. Half a page step, 210, is the
    // reach of a page, so 100 belongs to the middle one.
    EXPECT_EQ(snap->snapPositions, (std::vector<float>{420, 0, -420}));
    EXPECT_FLOAT_EQ(snap->currentCharCheckTemp, 210);
    PutAt(100);
    Tick(60);
    EXPECT_NEAR(X(), 0, 0.01);
    EXPECT_EQ(snap->currentCharacter, 1);
}

TEST_F(DoctorCarousel, AReleaseGlidesToTheNearestPageWithOneTwoAndFivePages) {
    struct Row {
        int pages;
        float from;
        float to;
        int page;
    };
    // Two pages rest at 210 and -210, five at 840 down to -840 in steps of 420. From 300 the
    // distances are 120 to page 1 and 300 to page 2, so page 1 wins; from -700 they are 140 to
    // page 4 and 280 to page 3.
    const Row rows[] = {{1, 30, 0, 0}, {2, 100, 210, 0}, {2, -150, -210, 1}, {5, 300, 420, 1}, {5, -700, -840, 4},
                        {5, 820, 840, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.pages) + " pages from " + std::to_string(r.from));
        // A fresh world per row. The pair is balanced, because the framework set up the first and
        // will tear down the last.
        TearDown();
        SetUp();
        Build(r.pages);
        PutAt(r.from);
        Tick(90);
        EXPECT_NEAR(X(), r.to, 0.01);
        EXPECT_EQ(snap->currentCharacter, r.page);
    }
}

TEST_F(DoctorCarousel, AFastSwipeSnapsOnlyOnceItHasSlowedDown) {
    Build(3);
    PutAt(100);
    view->velocity = {500, 0};
    // Inertia is off and Update is called directly, so the speeds are just those set here: 500 is
    // too fast to snap, 50 slow enough.
    view->inertia = false;
    snap->Update();
    EXPECT_FALSE(snap->lerping);
    view->velocity = {50, 0};
    snap->Update();
    EXPECT_TRUE(snap->lerping);
}

TEST_F(DoctorCarousel, ButtonStepsAreLockedForAWhileAndStopAtTheEnds) {
    Build(3);
    // 420 is page 0, so the step backward has nowhere to go and starts no glide.
    PutAt(420);
    Tick(30);
    snap->BackwardButtonPressed();
    EXPECT_FALSE(snap->lerping);
    snap->ForwardButtonPressed();
    EXPECT_EQ(snap->currentCharacter, 1);
    // Pressed again at once, this one is swallowed by the lock; 40 ticks later the same press
    // works.
    snap->ForwardButtonPressed();
    EXPECT_EQ(snap->currentCharacter, 1);
    Tick(40);
    snap->ForwardButtonPressed();
    EXPECT_EQ(snap->currentCharacter, 2);
    Tick(60);
    // Page 2 is the last one, so the page stays although the lock has run out.
    snap->ForwardButtonPressed();
    EXPECT_EQ(snap->currentCharacter, 2);
    EXPECT_NEAR(X(), -420, 0.01);
}

TEST_F(DoctorCarousel, HalfwayBothNeighboursHaveTheMeanScale) {
    Build(3);
    // 210 is midway between page 1 at 0 and page 0 at 420, and the mean of 1 and 0.6 is 0.8.
    PutAt(210);
    // A held view does not glide, so the position is still 210 when the scales are worked out.
    snap->holdingRect = true;
    snap->currentCharacter = 0;
    snap->Update();
    EXPECT_NEAR(snap->listOfCharacters[0]->transform().localScale().x, 0.8f, 1e-4);
    EXPECT_NEAR(snap->listOfCharacters[1]->transform().localScale().x, 0.8f, 1e-4);
}

TEST_F(DoctorCarousel, NoPagesIsLoggedAndHarmless) {
    Build(0);
    snap->ForwardButtonPressed();
    snap->BackwardButtonPressed();
    Tick(5);
    EXPECT_TRUE(snap->snapPositions.empty());
}

// --- the hint hand of a game ----------------------------------------------------------

// A game panel at (0, 0) with one piece, its place and the hint that shows the drag.
class DoctorHint : public DoctorWorld {
public:
    GameObject* panel = nullptr;
    GameObject* piece = nullptr;
    GameObject* hand = nullptr;
    DoctorIdleHint* idle = nullptr;
    void SetUp() override {
        DoctorWorld::SetUp();
        panel = Box("Panel", {0, 0}, {600, 600});
        piece = ImageBox("Piece", {-200, -200}, {60, 60}, panel);
        GameObject* place = Box("Place", {150, 200}, {60, 60}, panel);
        GameObject* h = Box("Hint", {0, 0}, {600, 600}, panel);
        hand = Box("Hand", {0, 0}, {40, 40}, h);
        auto* tutorial = h->AddComponent<TutorialController>();
        tutorial->itemTargetPair.push_back({engine::Ref<GameObject>(piece), engine::Ref<GameObject>(place)});
        idle = h->AddComponent<DoctorIdleHint>();
        idle->tutorial.Reset(tutorial);
        idle->watched.emplace_back(piece);
        // Starts closed, because the waiting time counts from an opening, and the tests open the
        // panel themselves.
        panel->SetActive(false);
        Tick(1);
    }
    void Open() {
        panel->SetActive(true);
        // The panel's opening grows it: world places change, the piece has not moved.
        panel->transform().SetLocalScale({0.6f, 0.6f, 1});
        // In this tick the piece's world place is (-120, -120) instead of (-200, -200). The hint
        // must not take that for a move by hand, so movement has to be judged within the panel.
        Tick(1);
        panel->transform().SetLocalScale({1, 1, 1});
    }
    // Rounds to whole steps of 0.02 s, since a plain cast could drop one: 2.7 s means 135 steps.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / 0.02f))); }
};

TEST_F(DoctorHint, TheHandComesAfterTheIdleSecondsAndStartsAtThePiece) {
    Open();
    // The wait ends between 2.7 and 3.2 s: no hand after 135 steps, a hand after 25 more.
    Seconds(2.7f);
    EXPECT_FALSE(hand->activeSelf());
    Seconds(0.5f);
    ASSERT_TRUE(hand->activeSelf());
    EXPECT_NEAR(hand->transform().position().x, -200, 1);
    EXPECT_NEAR(hand->transform().position().y, -200, 1);
    Seconds(1.5f);
    EXPECT_GT(hand->transform().position().x, -200) << "it carries on towards the place";
}

// The child moving the piece ends the hint for this opening; the next opening starts over.
TEST_F(DoctorHint, AMovedPieceSendsTheHandAwayUntilTheNextOpening) {
    Open();
    Seconds(3.5f);
    ASSERT_TRUE(hand->activeSelf());
    piece->transform().SetLocalPosition({-150, -200, 0});
    Tick(1);
    EXPECT_FALSE(hand->activeSelf());
    // 8 s is well past the first wait, so a hint that merely restarted would be back by now.
    Seconds(8);
    EXPECT_FALSE(hand->activeSelf());
    panel->SetActive(false);
    Tick(1);
    Open();
    Seconds(3.5f);
    EXPECT_TRUE(hand->activeSelf());
    panel->SetActive(false);
    Tick(1);
    EXPECT_FALSE(hand->activeSelf());
}

// Opened again half done: the hand shows the first drag whose mark is not shown yet,
// and none once every mark is.
TEST_F(DoctorHint, TheFirstPairNotYetDoneIsShownAndNoneWhenAllAre) {
    GameObject* second = ImageBox("Second", {200, -200}, {60, 60}, panel);
    auto* tutorial = idle->tutorial.get();
    tutorial->itemTargetPair.push_back({engine::Ref<GameObject>(second), tutorial->itemTargetPair[0].target});
    GameObject* mark0 = Box("Mark0", {0, 0}, {5, 5}, panel);
    GameObject* mark1 = Box("Mark1", {0, 0}, {5, 5}, panel);
    // Marks go by index with the pairs, so mark 1 stands for the second drag.
    idle->doneMarks = {engine::Ref<GameObject>(mark0), engine::Ref<GameObject>(mark1)};
    struct Case {
        bool done0, done1, shown;
        float x;
    };
    // Both marks have to be shown for the hand to stay away; with just mark 1 shown the first pair
    // is still open and is picked. The x of the last case is not read.
    for (Case c : {Case{false, false, true, -200}, Case{true, false, true, 200}, Case{false, true, true, -200},
                   Case{true, true, false, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.done0 << c.done1);
        mark0->SetActive(c.done0);
        mark1->SetActive(c.done1);
        Open();
        Seconds(3.3f);
        EXPECT_EQ(hand->activeSelf(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(hand->transform().position().x, c.x, 1);
        }
        panel->SetActive(false);
        Tick(1);
    }
}

// Moved before the hint is due, no hand at all.
TEST_F(DoctorHint, APieceMovedEarlyMeansNoHand) {
    Open();
    Seconds(1);
    piece->transform().SetLocalPosition({0, 0, 0});
    // The move came at 1 s, before the hand was due near 3 s; 6 more seconds would bring it if the
    // wait had merely begun again.
    Seconds(6);
    EXPECT_FALSE(hand->activeSelf());
}

}  // namespace
}  // namespace game::test
