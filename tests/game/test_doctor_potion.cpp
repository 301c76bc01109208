// The magic potion game on a tiny panel: the missions dealt, pours one at a time,
// a spoiled mix, the automatic making, a video reward that waits for the running
// pour, and a panel closed in the middle of a pour.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/anim/Animation.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/RunReset.h"
#include "game/ads/AdsManager.h"
#include "game/interaction/InteractionModule.h"
#include "game/map/MapModule.h"
#include "game/stations/StationModules.h"
#include "game/interaction/TutorialController.h"
#include "game/stations/doctor/DoctorCompanions.h"
#include "game/stations/doctor/DoctorIdleHint.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"
#include "game/stations/doctor/MagicPotionManager.h"
#include "tests/game/test_doctor_world.h"

namespace game::test {
namespace {

using engine::GameObject;
using engine::Vec2;

// Tells only whether the text was ever logged, not how often or when. A test about timing has to
// ask both before and after the event.
bool Logged(const std::string& text) {
    for (const auto& line : engine::Log::Lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

// Eight potions on a shelf along y = -200, the blender at (0, 100), three mission slots on top.
class DoctorPotionWorld : public DoctorTestWorld {
public:
    using engine::test::UiTestWorld::MoveTo;
    MagicPotionManager* game = nullptr;
    HoldItemOverItem* flask = nullptr;
    GameObject* panel = nullptr;
    // potions[k] has potionIndex k and keeps it. missions[slot] changes its potionIndex with every
    // deal, so look the potion up again after a new deal.
    std::vector<PotionScript*> potions, missions;

    // One step is 0.02 s. Rounding matters because a float quotient can fall just under a whole
    // number, and a plain cast would then lose a step: 1.9 s must give 95 steps.
    void Seconds(float s) { Step(static_cast<int>(std::lround(s / 0.02f))); }

    void Build() {
        GameObject* lm = world().CreateObject("DoctorLevelManager", nullptr, true);
        auto* level = lm->AddComponent<DoctorLevelManager>();
        level->phaseQuests = {1};
        level->phaseQuestsCompleted = {0};
        level->successParticleHolder.Reset(Box("Success", {0, 0}, {10, 10}));
        level->successParticleHolder->AddComponent<engine::ParticleSystem>();
        // The flask in the tray opens the game; made, it goes to the patient.
        GameObject* tray = Box("Tray", {0, -600}, {400, 100});
        GameObject* mouth = Box("Mouth", {0, 600}, {60, 60});
        mouth->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        GameObject* f = ImageBox("MagicPotion", {0, 0}, {60, 60}, tray);
        f->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        f->AddComponent<ItemDragScript>();
        flask = f->AddComponent<HoldItemOverItem>();
        flask->allTargetItems.emplace_back(mouth);
        flask->justDragToAppropriatePlace = true;
        flask->buttonsHolder.Reset(Box("TopButtons", {0, 650}, {10, 10}));
        flask->tutorialObjectHolder.Reset(Box("TutorialPanel", {0, 650}, {10, 10}));
        level->allItems.emplace_back(f);

        panel = Box("MagicPotionPanel", {0, 0}, {800, 800});
        // Closed until all is assembled; opening it at the end of Build is what starts the game
        // with its references set.
        panel->SetActive(false);
        auto* click = f->AddComponent<ClickItem>();
        click->miniGamePanel.Reset(panel);
        click->actualItemGraphics.Reset(Box("Made", {0, 0}, {10, 10}, f));
        click->miniGameNotPlayedGraphics.Reset(Box("Empty", {0, 0}, {10, 10}, f));
        game = panel->AddComponent<MagicPotionManager>();
        panel->AddComponent<ItemGame>();
        game->item.Reset(flask);
        // High speeds here and on the potions below let a drag reach the blender within the three
        // steps of DragIntoBlender.
        game->potionsDraggingSpeed = 1000;
        game->closeButton.Reset(&MakeButton("ButtonExit", {350, 350}, {40, 40}, panel)->gameObject());
        game->clickBlocker.Reset(Box("ClickBlocker", {0, 0}, {800, 800}, panel));
        game->closeButtonFinishedAnimationHolder.Reset(Box("ButtonDone", {300, -350}, {40, 40}, panel));
        game->closeButtonFinishedAnimationHolder->SetActive(false);
        // The button sits two levels deep because two things get hidden: the button itself when
        // the making begins, and this outer holder once the game is won.
        GameObject* videoHolder = Box("VideoHolder", {-300, 350}, {80, 80}, panel);
        GameObject* videoInner = Box("Inner", {0, 0}, {80, 80}, videoHolder);
        game->makePotionAutomaticallyButton.Reset(&MakeButton("ButtonVideo", {0, 0}, {60, 60}, videoInner)->gameObject());
        GameObject* blenderImage = Box("BlenderImage", {0, 100}, {120, 120}, panel);
        blenderImage->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        game->blender.Reset(blenderImage);
        game->potionPouringPosition.Reset(Box("PourHere", {0, 200}, {10, 10}, panel));
        game->puffParticleHolder.Reset(Box("Puff", {0, 100}, {10, 10}, panel));
        game->puffParticleHolder->AddComponent<engine::ParticleSystem>();
        for (int k = 0; k < 3; ++k) {
            // Each mission image has a holder of its own at the panel's centre, which leaves the
            // images at x = -100, 0 and 100.
            GameObject* m = ImageBox("Mission" + std::to_string(k), {-100.0f + 100 * k, 300}, {50, 50}, Box("Missions" + std::to_string(k), {0, 0}, {800, 800}, panel));
            missions.push_back(m->AddComponent<PotionScript>());
            // Marks the script as a mission slot, as opposed to a potion on the shelf that can be
            // poured.
            missions.back()->potion = false;
            game->missionItems.emplace_back(m);
        }
        for (int k = 0; k < 8; ++k) {
            // The position in this list is the potion's index: a mission with potionIndex 3 has to
            // show allPotions[3].
            game->allPotions.push_back("art/potion_" + std::to_string(k) + ".png");
            // The shelf runs from x = -350 for k = 0 to x = 350 for k = 7. The test that closes
            // the panel works out a potion's home with the same formula.
            GameObject* p = ImageBox("Potion" + std::to_string(k), {-350.0f + 100 * k, -200}, {50, 50}, panel);
            p->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
            auto* d = p->AddComponent<ItemDragScript>();
            d->draggingSpeed = 1000;
            GameObject* stream = Box("Stream", {0, 0}, {10, 10}, p);
            // Every potion gets its own colour: k = 3 gives about (0.3, 0.5, 0.7).
            stream->AddComponent<engine::ParticleSystem>()->startColor = {0.1f * k, 0.5f, 1 - 0.1f * k, 1};
            potions.push_back(p->AddComponent<PotionScript>());
            potions.back()->potionIndex = k;
            game->potionObjects.emplace_back(p);
        }
        Step(2);
        panel->SetActive(true);
        // Gives the opened panel time to deal the missions; the tests rely on the game having
        // started when Build returns.
        Step(10);
    }
    // Goes by what the slot asks for now. After a spoiled mix the same slot may lead to another
    // potion.
    PotionScript* PotionFor(int slot) { return game->PotionOf(missions[static_cast<size_t>(slot)]->potionIndex); }
    // The first potion on the shelf that no mission asks for. Three missions can rule out at most
    // three of eight, so one of the first four always qualifies and null is not reached with this
    // setup.
    PotionScript* WrongPotion() {
        for (PotionScript* p : potions)
            if (std::none_of(missions.begin(), missions.end(), [p](PotionScript* m) { return m->potionIndex == p->potionIndex; }))
                return p;
        return nullptr;
    }
    Vec2 At(PotionScript* p) const { return Vec2(p->transform().position()); }
    // A real drag from the shelf into the blender; the finger lifts once the pour has started.
    void DragIntoBlender(PotionScript* p) {
        Down(At(p));
        // The finger moves first and the potion catches up during the steps that follow; letting
        // go before it arrives would drop it short of the blender.
        MoveTo({0, 100});
        Step(3);
        Up({0, 100});
    }
    bool CloseInteractable() { return game->closeButton->GetComponent<engine::Button>()->interactable; }
    // A pour: glide (about 1.2 s), 0.34 + 0.52 + 0.32 s to the check, 0.33 s back.
    static constexpr float kPourSeconds = 3.0f;
};

TEST_F(DoctorPotionWorld, MissionsAreThreeDistinctPotionsAndEveryDealKeepsAllEight) {
    Build();
    ASSERT_TRUE(game->gameStarted);
    // A wrong potion at the end of each round forces the next deal, so six rounds test the
    // bookkeeping after repeated returns as well as on the fresh lists.
    for (int deal = 0; deal < 6; ++deal) {
        SCOPED_TRACE(deal);
        std::set<int> shown;
        for (PotionScript* m : missions) {
            shown.insert(m->potionIndex);
            EXPECT_FALSE(m->potionUsed);
            EXPECT_EQ(m->GetComponent<engine::Image>()->sprite, game->allPotions[static_cast<size_t>(m->potionIndex)]);
        }
        // A set drops duplicates, so three entries mean that no two slots ask for the same potion.
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_EQ(std::set<int>(game->usedIndices.begin(), game->usedIndices.end()), shown);
        // The free indices and the used ones together must still name all eight potions. With 5
        // free and 3 used, a union of 8 leaves no room for one that is lost or listed twice.
        std::set<int> all(game->indices.begin(), game->indices.end());
        all.insert(game->usedIndices.begin(), game->usedIndices.end());
        EXPECT_EQ(all.size(), 8u);
        EXPECT_EQ(game->indices.size(), 5u);
        DragIntoBlender(WrongPotion());
        // The pour takes up to 3 s, and the rest covers the clearing of the spoiled mix and the
        // new deal.
        Seconds(kPourSeconds + 2.5f);
    }
}

// The missions are dealt at random: the hint hand carries the potion the first waiting
// mission asks for, and none at all once every mission is done.
TEST_F(DoctorPotionWorld, TheHintHandCarriesThePotionOfTheFirstWaitingMission) {
    Build();
    GameObject* h = Box("Hint", {0, 0}, {800, 800}, panel);
    GameObject* hand = Box("Hand", {0, 0}, {40, 40}, h);
    auto* tutorial = h->AddComponent<TutorialController>();
    // The pair starts with a fixed potion. The hint has to replace it with the one the first open
    // mission wants, whatever was dealt.
    tutorial->itemTargetPair.push_back({engine::Ref<GameObject>(&potions[0]->gameObject()), game->blender});
    auto* idle = h->AddComponent<DoctorIdleHint>();
    idle->tutorial.Reset(tutorial);
    idle->potionGame.Reset(game);
    for (PotionScript* p : potions) idle->watched.emplace_back(&p->gameObject());
    // Idle long enough for the hand to appear, with no pointer input in between.
    Seconds(3.2f);
    ASSERT_TRUE(hand->activeSelf());
    EXPECT_EQ(tutorial->itemTargetPair[0].item.get(), &PotionFor(0)->gameObject());
    EXPECT_NEAR(hand->transform().position().x, At(PotionFor(0)).x, 1);
    DragIntoBlender(PotionFor(0));
    Step(2);
    // The hand has to go as soon as the player acts, not only after the pour is over.
    EXPECT_FALSE(hand->activeSelf());
    Seconds(kPourSeconds);
    // With slot 0 done the search moves on to slot 1. When no slot is open it gives null, as the
    // last line checks.
    EXPECT_EQ(game->NextMissionPotion(), &PotionFor(1)->gameObject());
    DragIntoBlender(PotionFor(1));
    Seconds(kPourSeconds);
    DragIntoBlender(PotionFor(2));
    Seconds(kPourSeconds);
    for (PotionScript* m : missions) ASSERT_TRUE(m->potionUsed);
    EXPECT_EQ(game->NextMissionPotion(), nullptr);
}

TEST_F(DoctorPotionWorld, AWrongPotionAfterTwoRightOnesDealsThreeNewMissions) {
    Build();
    // Two right pours first, so that the spoiled mix has progress to wipe out.
    for (int slot : {0, 1}) {
        DragIntoBlender(PotionFor(slot));
        Seconds(kPourSeconds);
        EXPECT_TRUE(missions[static_cast<size_t>(slot)]->potionUsed);
    }
    EXPECT_TRUE(CloseInteractable());
    const std::vector<int> before{missions[0]->potionIndex, missions[1]->potionIndex, missions[2]->potionIndex};
    PotionScript* wrong = WrongPotion();
    DragIntoBlender(wrong);
    EXPECT_FALSE(CloseInteractable()) << "no closing while a potion pours";
    // The mix is judged about 1.2 + 0.34 + 0.52 + 0.32 = 2.38 s into the pour, so at 2.5 s the
    // wrong potion has just been found out and the clearing is under way.
    Seconds(2.5f);
    // The flag is also raised while a spoiled mix is cleared, not just for the video's making.
    // That is what blocks picking up a potion in the next lines.
    EXPECT_TRUE(game->makingPotionAutomatically) << "the spoiled mix is being cleared";
    Down(At(PotionFor(2)));
    EXPECT_FALSE(PotionFor(2)->holdingThisPotion) << "nothing is picked up meanwhile";
    Up(At(PotionFor(2)));
    Seconds(2.5f);
    EXPECT_FALSE(game->makingPotionAutomatically);
    EXPECT_FALSE(game->pouringSequenceStarted);
    EXPECT_TRUE(CloseInteractable());
    EXPECT_FALSE(game->gameFinished);
    for (PotionScript* m : missions) EXPECT_FALSE(m->potionUsed) << "the two right ones count no more";
    EXPECT_NE(before, (std::vector<int>{missions[0]->potionIndex, missions[1]->potionIndex, missions[2]->potionIndex}));
}

TEST_F(DoctorPotionWorld, TwoPotionsAtTheBlenderAtOnceTheSecondIsIgnored) {
    Build();
    PotionScript* first = PotionFor(0);
    PotionScript* second = PotionFor(1);
    // Both are put in place without a drag and before any step runs, so they meet the blender in
    // the same step.
    for (PotionScript* p : {first, second}) {
        p->TakeForPouring();
        p->transform().SetPosition({0, 100, 0});
    }
    Step(2);
    // Which of the two wins is left open; the checks below work out the slot from the one that
    // pours.
    EXPECT_TRUE(first->pouring != second->pouring) << "exactly one pours";
    PotionScript* pouring = first->pouring ? first : second;
    PotionScript* ignored = first->pouring ? second : first;
    Seconds(kPourSeconds);
    EXPECT_FALSE(ignored->pouring);
    const int slotOfPoured = pouring == first ? 0 : 1;
    EXPECT_TRUE(missions[static_cast<size_t>(slotOfPoured)]->potionUsed);
    // The ignored potion must not tick off its mission, although it touched the blender too.
    EXPECT_FALSE(missions[static_cast<size_t>(1 - slotOfPoured)]->potionUsed);
}

TEST_F(DoctorPotionWorld, AutomaticMakingSkipsAUsedSlotWithoutWaiting) {
    Build();
    // The middle slot is used up first, which leaves a gap between the two the making still has to
    // fill.
    DragIntoBlender(PotionFor(1));
    Seconds(kPourSeconds);
    ASSERT_TRUE(missions[1]->potionUsed);
    game->MakePotionAutomatically();
    EXPECT_FALSE(game->makePotionAutomaticallyButton->activeSelf());
    EXPECT_FALSE(CloseInteractable());
    EXPECT_TRUE(PotionFor(0)->pouring) << "slot 0's potion pours at once";
    EXPECT_FALSE(PotionFor(2)->pouring);
    // Potions start two seconds apart: at 1.9 s slot 2 must still wait, at 2.1 s it must pour. If
    // the used slot took a turn of its own, slot 2 would start only after 4 s.
    Seconds(1.9f);
    EXPECT_FALSE(PotionFor(2)->pouring);
    Seconds(0.2f);
    EXPECT_TRUE(PotionFor(2)->pouring) << "two seconds later slot 2's, with no wait for the used slot 1";
    Seconds(kPourSeconds + 2);
    EXPECT_TRUE(game->gameFinished);
    EXPECT_TRUE(Logged("Game finished!"));
    EXPECT_TRUE(game->closeButtonFinishedAnimationHolder->activeSelf());
    // With its collider off the blender takes no more potions after the win.
    EXPECT_FALSE(game->blender->GetComponent<engine::BoxCollider2D>()->isActiveAndEnabled());
    EXPECT_FALSE(game->makePotionAutomaticallyButton->parent()->parent()->activeSelf());
    // The flask is made: it moves again and is a real instrument now.
    EXPECT_TRUE(flask->GetComponent<ClickItem>()->miniGameCompleted);
    EXPECT_TRUE(flask->isActiveAndEnabled());
    EXPECT_TRUE(flask->GetComponent<ItemDragScript>()->isActiveAndEnabled());
}

TEST_F(DoctorPotionWorld, ThePouringCheckAnswersTrueWhenNothingPours) {
    Build();
    // The answer runs against the name: true means that no potion is pouring, false that one is.
    // Callers have to read it that way round.
    EXPECT_TRUE(game->CheckIfAtLeastOnePotionIsPouring());
    DragIntoBlender(PotionFor(0));
    EXPECT_FALSE(game->CheckIfAtLeastOnePotionIsPouring());
    // Asked for directly while a potion pours, the making does nothing but hide its button.
    game->MakePotionAutomatically();
    // The running pour goes on alone and no making starts, yet the button is already hidden.
    EXPECT_FALSE(game->makingPotionAutomatically);
    EXPECT_FALSE(game->makePotionAutomaticallyButton->activeSelf());
    Seconds(kPourSeconds);
    EXPECT_TRUE(game->CheckIfAtLeastOnePotionIsPouring());
}

TEST_F(DoctorPotionWorld, AVideoRewardWaitsForTheRunningPourAndReachesOnlyThisGame) {
    Build();
    // An older request of a popup item must not take this game's reward.
    GameObject* choice = Box("Choice2", {0, 0}, {10, 10});
    // Leaves an item waiting for a reward. The game's own request has to clear it and put itself
    // in as the receiver, or one video could pay out twice.
    AdsManager::RecordItemToUnlock(choice);
    game->WatchVideoForAutomaticalyCreatePotion();
    EXPECT_EQ(AdsManager::itemToUnlock.get(), nullptr);
    EXPECT_EQ(AdsManager::rewardReceiver.get(), game);
    PotionScript* wrong = WrongPotion();
    DragIntoBlender(wrong);
    // The video ends while the wrong potion pours: the reward is kept.
    game->VideoRewardReceived();
    EXPECT_TRUE(game->RewardPending());
    EXPECT_FALSE(game->makePotionAutomaticallyButton->activeSelf());
    Seconds(2);
    EXPECT_TRUE(game->RewardPending()) << "the spoiled mix is still being cleared";
    Seconds(3.5f);
    EXPECT_FALSE(game->RewardPending());
    EXPECT_TRUE(game->makingPotionAutomatically) << "made for the new missions once the blender is free";
    // Three potions start at 0, 2 and 4 s, the last needs up to 3 s, and 2 s remain for the
    // finish: 9 s in all.
    Seconds(2 * 2 + kPourSeconds + 2);
    EXPECT_TRUE(game->gameFinished);
    for (PotionScript* m : missions) EXPECT_TRUE(m->potionUsed);
}

TEST_F(DoctorPotionWorld, APanelClosedDuringAPourLeavesNothingStuck) {
    Build();
    PotionScript* p = PotionFor(0);
    // The panel stays closed for a few steps, so the game really passes some time inactive before
    // it comes back.
    auto closeAndReopen = [&] {
        panel->SetActive(false);
        Step(5);
        panel->SetActive(true);
    };
    DragIntoBlender(p);
    // Half a second is still within the first glide of about 1.2 s, well before the mix is judged.
    Seconds(0.5f);
    ASSERT_TRUE(p->pouring);
    closeAndReopen();
    Step(2);
    EXPECT_FALSE(p->pouring);
    // If this flag stayed up after the cut, the game would go on believing that a pour is running
    // and accept no other potion.
    EXPECT_FALSE(game->pouringSequenceStarted);
    EXPECT_FALSE(missions[0]->potionUsed) << "a pour cut short does not count";
    EXPECT_TRUE(CloseInteractable());
    EXPECT_NEAR(At(p).x, -350.0f + 100 * p->potionIndex, 0.5f) << "back on the shelf";
    DragIntoBlender(p);
    Seconds(kPourSeconds);
    EXPECT_TRUE(missions[0]->potionUsed) << "it can be poured again";
    // Closed while the video's potion is being made: the rest is made when the panel is back.
    game->VideoRewardReceived();
    // Slot 0 is done, so the making is busy with slot 1 when the panel closes. Both remaining
    // missions must still be filled after it reopens.
    Seconds(0.5f);
    ASSERT_TRUE(game->makingPotionAutomatically);
    closeAndReopen();
    Seconds(2 * 2 + kPourSeconds + 2);
    EXPECT_TRUE(game->gameFinished);
}

TEST_F(DoctorPotionWorld, ClosedAtOnceAfterTheWinTheWinIsStillTold) {
    Build();
    game->MakePotionAutomatically();
    // Steps one at a time and stops on the very step that wins, with 600 steps, or 12 s, as the
    // limit. A fixed wait would run past the short gap between the win and its announcement.
    for (int i = 0; i < 600 && !game->gameFinished; ++i) Step();
    ASSERT_TRUE(game->gameFinished);
    // gameFinished is set before the win is told. Closing the panel in that gap must tell it at
    // once, or the flask would never count as made.
    EXPECT_FALSE(Logged("Game finished!"));
    panel->SetActive(false);
    EXPECT_TRUE(Logged("Game finished!"));
    EXPECT_TRUE(flask->GetComponent<ClickItem>()->miniGameCompleted);
}

TEST_F(DoctorPotionWorld, ClosedUnwonTheFlaskOpensTheGameAgain) {
    Build();
    panel->SetActive(false);
    // The closing handler is called by hand after the panel is hidden. With the game not won, it
    // makes the flask draggable again, shows the top buttons and hides the tutorial.
    game->OnMiniGameClosed();
    EXPECT_TRUE(flask->GetComponent<ItemDragScript>()->isActiveAndEnabled());
    EXPECT_TRUE(flask->buttonsHolder->activeSelf());
    EXPECT_FALSE(flask->tutorialObjectHolder->activeSelf());
}

}  // namespace
}  // namespace game::test
