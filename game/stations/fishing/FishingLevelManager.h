// The fishing round: every tap on the water casts the line to that point; what
// is under the hook (fish, octopus, the medusa's chest) is reeled in, and the
// round ends when GameTimer runs out of time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Collider2D;
class Button;
class Text;
}  // namespace engine

namespace game {

class MenuManager;
class FishController;
class MedusaScript;
class OctopusScript;
class SharkScript;

class FishingLevelManager final : public engine::Component {
public:
    static inline engine::Ref<FishingLevelManager> instance;
    static FishingLevelManager* Instance(engine::World& world);
    // Whether the current round is halted; true without a round.
    static bool Paused(engine::World& world);

    // Set in the scene.
    int fishToCatch = 15;
    engine::Ref<MenuManager> menuManager;
    engine::Ref<engine::GameObject> PopUpPause, PopUpHome, PopUpBrokenItem, PopUpShop, PopUpEndGame, PopUpGameFailed,
        PopUpGoldChest, PopUpTimeChest, PopUpEmptyChest, PopUpOctopusInk;
    engine::Ref<engine::Animator> PopUpPauseAnim;
    engine::Ref<engine::GameObject> ButtonWatchVideo;
    engine::Ref<engine::GameObject> FishingString, FishingStringEnd, NetOpen, NetClosed;
    bool bScaleEnd = false;
    float stringSpeed = 600;
    std::vector<engine::Ref<engine::Text>> TxtCoins, GameCoins;
    engine::Ref<engine::GameObject> AllFishes;
    engine::Ref<MedusaScript> medusa;
    engine::Ref<OctopusScript> oktopod;
    engine::Ref<SharkScript> shark;
    engine::Ref<engine::Animator> CharacterAnim;
    engine::Ref<engine::GameObject> Bucket;
    std::vector<engine::Ref<engine::Button>> BlockOnOutOfTime;

    // Run-time.
    bool bPause = true;
    bool bFishing = false;
    bool bMoveForward = false, bMoveBack = false;
    bool bFishCaught = false, bOctopusCaught = false, bMedusaCaught = false;
    bool bFisnigWithNet = false;
    float moveBackTime = 0;
    engine::Vec2 TargetPos{0, 0};
    float TargetDist = 0;
    float FishingStringStartRot = 0;
    engine::Vec2 FishingStringStartSize{0, 0};
    float FishingStringStartLength = 0, FishingStringStartDist = 0;
    engine::Vec3 FishingStringEndStartScale{1, 1, 1};
    float FishingStringEndRot = 0;
    engine::Vec2 FishingStringEndSize{0, 0};
    engine::Ref<FishController> fc;
    std::vector<engine::Ref<FishController>> fcNet;
    std::string chestReward;
    float catchTestSize = 10;  // 0.2 fishing units
    bool appFoucs = true;
    bool bPopUpAutoHide = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    // The line: its height is the line length; the end hangs at its tip.
    engine::Vec2 LineSize() const { return lineSize_; }
    void SetLineSize(engine::Vec2 size);

    void ButtonPauseClicked();
    void ButtonPlayClicked();
    void ButtonHomeClicked();
    void ButtonHomeOkClicked();
    void ButtonRestartClicked();
    void ButtonNextLevelClicked();
    void ButtonBuyClicked();
    void ButtonShopClicked();
    void ButtonCloseShopClicked();
    void ButtonWatchVideoClicked();
    void FishingFailButtonYes();
    void FishingFailButtonNo();
    void FishingFinished();
    void FinishWatchingVideo();
    void FinishWatchingVideoError();
    void UpdateCoins();
    void OutOfTime();

    // A cast to a world point, as a tap there starts it (tests, driver).
    void CastTo(engine::Vec2 worldPoint);

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<FishingLevelManager>& t);

private:
    engine::Task StartRound();
    engine::Task RodCatchAfterFrame();
    engine::Task PlayAnimCatchFish();
    engine::Task MedusaCaughtSeq();
    engine::Task OctopodCaughtSeq();
    engine::Task ClosePopupCatched(engine::Ref<engine::GameObject> popup);
    engine::Task ClosePopupInk(engine::Ref<engine::GameObject> popup);
    engine::Task ResumeLater(float delay);
    engine::Task CloseThenResume(engine::Ref<engine::GameObject> popup, float closeAfter, float resumeAfter);
    engine::Task OpenLater(engine::Ref<engine::GameObject> popup, float delay);
    engine::Task UnblockButtonsLater();

    void RodCatchTest();
    void NetCatchTest();
    void AimLine();
    void Landed();
    void BlockInput(float seconds);
    void PlayClick();
    void ShowPopUp(engine::GameObject* popup);
    void ClosePopUp(engine::GameObject* popup);
    // The pause and home popups: shown with a click, the round held while they are up.
    void HoldForMenu(engine::GameObject* popup);
    void LoadThroughTransition(const std::string& scene);
    void ResetNetImages();
    bool MayResume() const;
    std::vector<engine::Collider2D*> FishAt(engine::Vec2 point, float radius);
    engine::Vec2 LineBase() const;

    engine::Vec2 lineSize_{3, 125};
    bool roundEnded_ = false;
    // The pause or home popup holds the round; closed any other way than by Play (the
    // back key) the round goes on as Play would have it.
    bool heldByMenu_ = false;
};

// Counts the round's time down once a second and shows it.
class GameTimer final : public engine::Component {
public:
    engine::Ref<engine::Text> txtTimeLeft;
    engine::Ref<engine::Animator> animTimeLeft;

    void Start() override;
    void Tick();
    // "m:ss", "0:00" at or below zero.
    static std::string TimeText(int seconds);

    static void Reflect(engine::TypeBuilder<GameTimer>& t);
};

}  // namespace game
