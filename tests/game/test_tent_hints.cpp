// The tent's hints through its controller: a hint per phase after its delay,
// and the painting phase's tap hint holding the hand on its button even though
// the previous phase's drag hint was still carrying it.
#include <gtest/gtest.h>

#include "game/stations/StationModules.h"
#include "game/stations/tent/TentAssemblyManager.h"
#include "tests/game/test_kit_dragable_world.h"

namespace game::test {
namespace {

// Steps a small scene through simulated time and reads which hint the tutorial hand shows and
// where. SetUp fills a tutorial controller with three drag pairs and one tap target, then gives it
// to a manager with four phases. The test finishes phases on the manager and lets seconds pass
// between them.
class TentHints : public DragableKitWorld {
public:
    TentAssemblyManager* manager = nullptr;
    TutorialController* tutorial = nullptr;
    GameObject* hand = nullptr;

    void SetUp() override {
        DragableKitWorld::SetUp();
        RegisterTentTypes(types_);
        GameObject* menu = Box("MainMenu", {0, 0}, {800, 600});
        Box("Gameplay2", {0, 0}, {10, 10}, menu);
        GameObject* holder = Box("Tutorial", {0, 0}, {800, 600});
        holder->SetActive(false);
        hand = Box("Hand", {0, 0}, {60, 60}, holder);
        hand->AddComponent<engine::Image>();
        hand->AddComponent<engine::Animator>()->controller = "kit_hand";
        tutorial = holder->AddComponent<TutorialController>();
        // Pair 2, for example, runs from (-300, -200) to (300, -200). No pair lies above y = 0, so
        // a hand at the tap target's (150, 200) is not on a drag path.
        for (int i = 0; i < 3; ++i)
            tutorial->itemTargetPair.push_back({Box("Item" + std::to_string(i), {-300, -100.0f * i}, {40, 40}),
                                                Box("Spot" + std::to_string(i), {300, -100.0f * i}, {40, 40})});
        tutorial->tapTargets.emplace_back(Box("FillButton", {150, 200}, {40, 40}));
        holder->SetActive(true);
        manager = world().CreateObject("Manager", nullptr, true)->AddComponent<TentAssemblyManager>();
        manager->tutorialController.Reset(tutorial);
        // The Items boxes stay empty, so one ItemDoneInPhase call finishes a phase and two calls
        // reach phase 2.
        for (int p = 0; p < 4; ++p) {
            GameObject* phase = Box("Phase" + std::to_string(p), {0, 0}, {10, 10});
            Box("Items", {0, 0}, {10, 10}, phase);
            manager->gamePhases.emplace_back(phase);
        }
        Step();
    }
    // Converts to steps of 0.02 s, rounded to the nearest: 0.5 s gives 25. Plain truncation could
    // lose a step.
    void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }
    std::string HandState() const { return hand->GetComponent<engine::Animator>()->currentState; }
};

TEST_F(TentHints, TheTapHintOfThePaintingPhaseHoldsTheHandThoughADragHintWasCarryingIt) {
    manager->ChoseTentColor(0);
    Seconds(0.5f);
    EXPECT_FALSE(hand->activeSelf());
    Seconds(5);
    EXPECT_TRUE(hand->activeSelf()) << "pair 0 after a second and 4 s";
    manager->ItemDoneInPhase();
    manager->ItemDoneInPhase();
    ASSERT_EQ(manager->currentPhase, 2);
    Seconds(6.5f);
    // Makes sure a drag hint is showing before the phase changes; otherwise the later checks could
    // pass with no carry to interrupt.
    ASSERT_EQ(HandState(), "TutorialDragItem");
    manager->ItemDoneInPhase();
    ASSERT_EQ(manager->currentPhase, 3);
    Seconds(5.5f);
    EXPECT_EQ(HandState(), "TutorialTapOnItem");
    EXPECT_EQ(Where(hand), Vec2(150, 200));
    Seconds(3);
    EXPECT_EQ(Where(hand), Vec2(150, 200)) << "the carry that was running does not pull it away";
}

}  // namespace
}  // namespace game::test
