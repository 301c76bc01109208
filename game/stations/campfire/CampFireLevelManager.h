// The campfire station's controller: counts the finished items of the current
// phase, moves on from phase to phase with their arrive and depart animations,
// brings the cooking bar in and out, asks the hint hand for the next drag and
// awards the campfire badge at the end.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/interaction/ItemPhases.h"

namespace engine {
class Animator;
}

namespace game {

class TutorialController;

class CampFireLevelManager final : public engine::Component {
public:
    static constexpr int kBadgeIndex = 4;
    static constexpr float kHintDelay = 5;

    // Set in the scene.
    engine::Ref<TutorialController> tutorialController;
    // Each phase's first child holds its items; the phase may carry an Animator.
    std::vector<engine::Ref<engine::GameObject>> gamePhases;
    engine::Ref<engine::Animator> progressBar;

    int currentPhase = 0;
    int itemsDoneInCurrentPhase = 0;
    int itemsInCurrentPhase = 0;
    bool allPhasesDone = false;

    void Start() override;

    void ItemDoneInPhase();
    void NextPhase();
    void AllPhasesDone();
    void SetPhaseEnabled(int phaseIndex, bool enabled);
    void CampFireFinished();

    static void Reflect(engine::TypeBuilder<CampFireLevelManager>& t);

private:
    ItemPhases Phases() const { return ItemPhases(gamePhases, "CampFireLevelManager"); }
    PhaseProgress Progress() { return {currentPhase, itemsDoneInCurrentPhase, itemsInCurrentPhase, allPhasesDone}; }
    void AskForDragHint(int pairIndex);
};

}  // namespace game
