// The hint hand of a treatment game: a child who has not moved any of the game's
// pieces a few seconds after it opened is shown the drag, until a piece moves.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class MagicPotionManager;
class TutorialController;

class DoctorIdleHint final : public engine::Component {
public:
    engine::Ref<TutorialController> tutorial;
    // The hand's drag, one of the tutorial's item-target pairs.
    int hintIndex = 0;
    // With marks, one a pair: the first pair whose mark is not yet shown is the drag (a
    // game opened again half done shows what is left); every mark shown, no hand.
    std::vector<engine::Ref<engine::GameObject>> doneMarks;
    // Any of these moving further than movedDistance in its parent is the child acting
    // (the panel's own opening scales the world positions).
    std::vector<engine::Ref<engine::GameObject>> watched;
    float idleSeconds = 3;
    float movedDistance = 12;
    // In the potion game the hand carries the potion the first waiting mission asks for.
    engine::Ref<MagicPotionManager> potionGame;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool HintShown() const { return shown_; }

    static void Reflect(engine::TypeBuilder<DoctorIdleHint>& t);

private:
    bool AnyMoved() const;
    // The pair to show, or -1 when there is nothing left to show.
    int PairToShow() const;

    std::vector<engine::Vec3> starts_;
    float idle_ = 0;
    bool shown_ = false, acted_ = false;
};

}  // namespace game
