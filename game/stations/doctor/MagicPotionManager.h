// The magic potion game: three mission potions are shown and the player drags
// the matching ones from a shelf of eight into the blender. A wrong one spoils
// the mix and deals new missions; a watched video makes the potion by itself.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "game/ads/AdsManager.h"

namespace engine {
class Collider2D;
class Image;
}  // namespace engine

namespace game {

class HoldItemOverItem;
class PotionScript;

class MagicPotionManager final : public engine::Component, public VideoRewardReceiver {
public:
    static constexpr int kMissions = 3;
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kPuffDelay = 0.7f;
    static constexpr float kSwapDelay = 1.2f;
    static constexpr float kDealDelay = 0.34f;
    static constexpr float kColorDelay = 0.2f;
    static constexpr float kColorStep = 0.02f;
    static constexpr float kColorSeconds = 1.4f;
    static constexpr float kColorFactor = 2;
    static constexpr float kCompletedDelay = 1.5f;
    static constexpr float kAutomaticGap = 2;

    std::vector<engine::Ref<engine::GameObject>> missionItems;
    std::vector<std::string> allPotions;
    std::vector<engine::Ref<engine::GameObject>> potionObjects;
    std::vector<int> indices, usedIndices;
    float potionsDraggingSpeed = 14;
    float potionsReturningSpeed = 20;
    bool firstTimeStarted = false;
    bool pouringSequenceStarted = false;
    engine::Ref<engine::Image> liquidImage1, liquidImage2, liquidImage3;
    engine::Ref<engine::GameObject> liquidParticle, puffParticleHolder;
    engine::Ref<engine::GameObject> potionPouringPosition;
    bool gameStarted = false, gameFinished = false, makingPotionAutomatically = false;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<HoldItemOverItem> item;
    engine::Ref<engine::GameObject> clickBlocker, blender, closeButtonFinishedAnimationHolder;
    engine::Ref<engine::GameObject> makePotionAutomaticallyButton;

    static inline engine::Ref<MagicPotionManager> magicPotionManager;

    void OnEnable() override;
    // However the panel closes (its button, the back key), the tray comes back.
    void OnDisable() override;
    void Update() override;

    void StartGame();
    void CheckIfPotionIsMission(int index);
    void ChangeLiquidColor(engine::Color c);
    void CheckIfGameIsFinished();
    void RestartMissionPotions();
    void GameCompleted();
    void OnMiniGameClosed();
    void BlockClicks();
    void UnblockClicks();
    void WatchVideoForAutomaticalyCreatePotion();
    void VideoWatchedRewardPlayer();
    void MakePotionAutomatically();
    // True when no potion is pouring, false as soon as one is (the name says the opposite).
    bool CheckIfAtLeastOnePotionIsPouring() const;

    void VideoRewardReceived() override { VideoWatchedRewardPlayer(); }
    // A watched video waits here while a pour or a new deal is still running.
    bool RewardPending() const { return rewardPending_; }
    void SetCloseButtonInteractable(bool on);
    PotionScript* PotionOf(int potionIndex) const;
    // The shelf potion of the first mission still waiting, or null (what the hint hand carries).
    engine::GameObject* NextMissionPotion() const;

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<MagicPotionManager>& t);

private:
    void DealMissions();
    // Nothing pours, nothing is dealt, nothing is made by itself: the blender is free.
    bool BlenderFree() const;
    void RecoverInterruptedSequences();
    engine::Task StartGameCoroutine();
    engine::Task ChangeColorCoroutine(engine::Color c);
    engine::Task RestartMissionCoroutine();
    engine::Task GameCompletedCoroutine();
    engine::Task MakePotionAutomaticallyCoroutine();

    bool rewardPending_ = false;
    bool restarting_ = false;
    bool makingSequence_ = false;
    bool completing_ = false;
    bool finishLogged_ = false;
};

class PotionScript final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr float kStep = 0.01f;
    static constexpr float kPourFactor = 7;
    static constexpr float kPourNear = 0.05f;
    static constexpr float kPourZ = 14;
    static constexpr float kPourWait = 0.34f;
    static constexpr float kStreamWait = 0.52f;
    static constexpr float kDripWait = 0.32f;
    static constexpr float kBackWait = 0.33f;

    int potionIndex = 0;
    bool potion = true;
    bool potionUsed = false;
    engine::Vec3 startPosition{0, 0, 0};
    bool holdingThisPotion = false;
    float startSpeed = 0;
    bool pouring = false;

    void Start() override;
    void OnEnable() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void GoToPouringPositionAndPour();
    void ReturnToStartPosition();
    // Picked up by the automatic making: held, its glide back cancelled, collider on.
    void TakeForPouring();
    // Stopped where it is: speed 0, not held, collider off.
    void Stop();
    // The pour sequence runs, its last steps included.
    bool InPourSequence() const { return inSequence_; }
    // A pour cut short (the panel closed under it): free again, not counted.
    void AbandonPour();

    static void Reflect(engine::TypeBuilder<PotionScript>& t);

private:
    void Remember();
    void SetCollider(bool on);
    void SetSpeed(float speed);
    void LetGo();
    engine::Task GoToPouringPositionAndPourCoroutine();
    engine::Task ReturnToStartPositionCoroutine();
    engine::Vec3 startLocal_{0, 0, 0};
    bool remembered_ = false;
    bool inSequence_ = false;
};

}  // namespace game
