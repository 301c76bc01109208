// The doctor's office: two phases of quests, the patient's moods, the success
// effect and the next-phase button. Every finished quest goes through
// QuestCompleted (add one, then the phase check). Treatments of any kind derive
// from DoctorTreatment, so the set-up pass and the movement switches serve them
// all; a treatment game's panel reports through ItemGame.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/stations/doctor/DoctorTreatment.h"

namespace engine {
class Animator;
}

namespace game {

class MenuManager;
class ItemDragScript;

class DoctorLevelManager final : public engine::Component {
public:
    static constexpr int kBadgeIndex = 5;
    static constexpr float kClockSeconds = 3.9f;

    // Set in the scene.
    engine::Ref<engine::GameObject> successParticleHolder;
    std::vector<int> phaseQuests;
    std::vector<int> phaseQuestsCompleted;
    int currentPhase = 0;
    engine::Ref<engine::Animator> phaseAnimator;
    engine::Ref<engine::GameObject> nextPhaseButton;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::Animator> characterAnimator;
    std::vector<engine::Ref<engine::GameObject>> outerItems;
    engine::Ref<engine::GameObject> innerItemsHolder;
    std::vector<engine::Ref<engine::GameObject>> allItems;
    engine::Ref<engine::GameObject> settingsButtonHolder;
    engine::Ref<engine::GameObject> clockAnimationHolder;
    // Shown once the treatment is over: the photo with the happy patient that leaves the office.
    engine::Ref<engine::GameObject> finishButton;

    static inline engine::Ref<DoctorLevelManager> levelManager;
    static inline bool allItemsDone = false;

    static DoctorLevelManager* Get(engine::World& world);

    void Awake() override;
    void OnDestroy() override;

    bool CheckIfPhaseIsFinished() const;
    // The quest completion protocol. `by` (an item or game) counts once; null always counts.
    void QuestCompleted(engine::Component* by, bool happyRule = false, bool bigParticleSound = true);
    // Whether `by` has already counted its quest.
    bool HasCounted(const engine::Component* by) const { return counted_.contains(by); }
    void PhaseCheck(bool happyRule, bool bigParticleSound = true);
    void PlaySuccess(bool withSound = true);
    void NextPhaseClicked();
    void CameraButtonPhaseClicked();
    void DoctorFinished();
    void FinishPhotoClicked();
    void DeactivateOuterItemsMovement();
    void DeactivateInnerItemsMovement();
    void ActivateInnerItemsMovement();
    void OpenSettings();
    void CloseSettings();
    void PlayClockAnimation();
    void PlayCharacter(const std::string& state);

    // Delayed locks started before the last "enable movement" are void.
    int movementGeneration = 0;

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<DoctorLevelManager>& t);

private:
    void SetItemsMovement(const std::vector<engine::GameObject*>& items, bool on);
    std::vector<engine::GameObject*> InnerItems() const;
    void PlaySettings(const std::string& state);
    engine::Task HideClockLater();
    std::set<const engine::Component*> counted_;
    bool treatmentEnded_ = false;
    bool finishing_ = false;
};

// On the panel of a treatment game.
class ItemGame final : public engine::Component {
public:
    bool partOfPhase = false;
    void GameFinished();
    static void Reflect(engine::TypeBuilder<ItemGame>& t);
};

}  // namespace game
