// A doctor instrument's treatment: the targets it draws, the time it is held or
// rubbed over each, its popups, panels, waits and glides, and its completion.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "game/stations/doctor/DoctorTreatment.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

namespace game {

class ItemDragScript;

class HoldItemOverItem final : public DoctorTreatment, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr float kLockDelay = 0.05f;
    static constexpr float kLockDelayLong = 0.4f;
    static constexpr float kDoneWait = 0.7f;
    static constexpr float kOnPlaceSeconds = 2;
    static constexpr float kRubThreshold = 0.02f;

    // Progress.
    float progressTime = 1, itemsProgressSpeed = 1;
    std::vector<float> progressTimeByItem;
    // Mode.
    bool rub = false, justDragToAppropriatePlace = false;
    // Fading marks.
    bool fadeout = false, scale = false;
    std::vector<ObjRef> allFadeoutImages, fadeoutImages;
    // Item animation (the rest is the instrument's own).
    bool playAnimationWhenGrabbed = false;
    std::string grabbedAnimationName;
    bool animateWhenJustDragIsTrue = false;
    // Particles.
    bool itemParticlePlayWhenOverItem = false, itemParticlePlayWhenGrabed = false;
    // Popups and panels.
    bool opensPopup = false;
    ObjRef itemPopup;
    bool justOpensPopup = false, opensAppropriatePanel = false;
    std::vector<ObjRef> popupItems;
    bool opensPanel = false;
    ObjRef itemPanel;
    bool thisItemOpensMiniGame = false;
    // Waiting.
    bool needsWaitTime = false;
    float waitTime = 1;
    bool alreadyWaiting = false, needsToShowClockAnimation = false, graphicsDissappearWhenTargetReached = false,
         goesToAppropriatePositionAndAnimate = false;
    // Sub-items.
    bool subItem = false;
    engine::Ref<HoldItemOverItem> parentItem;
    int subItemIndex = -1;
    // Dependencies.
    bool itemDependsOnThisItem = false;
    engine::Ref<HoldItemOverItem> itemThatDependsOnThisItem;
    bool itemNeedsToBeDoneBeforeThisOne = false;
    engine::Ref<HoldItemOverItem> itemThatNeedToBeDone;
    // Extras.
    bool needSpriteSetAndAnimationPlay = false;
    std::string spriteThatNeedsToBeSet;
    ObjRef additionalObjectAppearWhenItemIsActive;
    bool additionalObjectWhenItemActiveAnimated = false;
    engine::Ref<engine::Animator> additionalObjectAnimator;
    bool showAdditionalItem = false;
    ObjRef additionalObjectHolder;
    bool soundNeedsToPlayWhenOnTarget = false;
    std::string soundName;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void SetItemAwake() override;

    void StopHoldingItem();
    bool CheckIfAppropriatePanelIsOpened() const;
    void SetSpriteForImageHolderAndPlayAnimation();
    void WaitForItemToFinishWorking(float time);
    bool CheckIfAllSubitemsAreDone();
    bool CheckIfNeededItemIsFinishedForCurrentObject(engine::GameObject* target) const;
    void GoToPositionAndAnimate(engine::Vec3 targetPosition, float timeOnPosition);
    // The choice in this item's popup was made: the popup's own close no longer restores the tray.
    void PopupChoiceMade() { awaitingPopup_ = false; }
    // The index of the target the open popup, panel or wait is about; -1 when none.
    int PendingTargetIndex() const { return pendingTarget_; }
    // Completion seen from outside (a popup choice): the item's marks, counted once.
    void CompleteFromOutside();
    void MarkTargetDone(int index);

    static void Reflect(engine::TypeBuilder<HoldItemOverItem>& t);

private:
    void PlayOwnParticles(bool play);
    void PlayTargetParticles(engine::GameObject* target);
    void PlayAdditional(const std::string& suffix);
    void PlayTargetState(engine::GameObject* target, const std::string& state);
    void HideTargetGraphics(engine::GameObject* target);
    void SetGroupAlpha(float alpha);
    void ShowPopup(engine::GameObject* popup);
    bool PopupOpen(engine::GameObject* popup) const;
    void CompleteItem();
    void FinishCheck();
    void ReplayDrawsOn(HoldItemOverItem& dependent);
    engine::Task WaitSequence(float time, int targetIndex);
    engine::Task GlideSequence(engine::Vec3 targetPosition, float timeOnPosition);
    void DestroyUnchosen(std::vector<ObjRef>& candidates, std::vector<ObjRef>* marks);

    bool awoken_ = false;
    bool awaitingPopup_ = false;
    int pendingTarget_ = -1;
    bool completed_ = false;
};

}  // namespace game
