// A doctor instrument applied by tapping: dragged onto a target, it settles there
// and is tapped a set number of times (a plaster pressed on).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "game/stations/doctor/DoctorLevelManager.h"

namespace engine {
class Animator;
class Image;
class Collider2D;
}  // namespace engine

namespace game {

class ItemDragScript;

class TapingItem final : public DoctorTreatment, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    using ObjRef = engine::Ref<engine::GameObject>;
    static constexpr float kTapSeconds = 0.7f;
    static constexpr float kHideTargetDelay = 1;
    static constexpr float kGlideStep = 0.02f;
    static constexpr float kGlideMaxStep = 1600;
    static constexpr float kGlideNear = 10;
    static constexpr float kLockDelay = 0.05f;

    std::vector<ObjRef> allTargetItems;
    int targetItemsCountMin = 1, targetItemsCountMax = 1;
    std::vector<ObjRef> targetItems;
    std::vector<bool> itemsDone;
    std::vector<int> targetIndices;
    std::vector<ObjRef> allIndicatorImagesObjectHolders, indicatorImagesObjects;
    int tapsNeeded = 1;
    int tapsOnItem = 0;
    bool readyForTapping = false, canTap = true;
    ObjRef tutorialObjectHolder, buttonsHolder;
    engine::Ref<engine::Image> tutorialImageHolder;
    std::string thisItemTutorialImage;
    ObjRef tutorialCheckImageObjectHolder, finishedUsingItemMarkHolder;
    bool thisItemMakesCharacterSad = false;
    bool itemAnimatedWhenOverItem = true;
    engine::Ref<engine::Animator> anim;
    std::string animationName;
    bool playFinishedItemUsingParticle = false;
    bool ObjectAnimateWhenTargetReached = false;
    ObjRef activeGameobject;
    bool hideTargetGraphics = false;
    bool swapItemGraphics = false;
    ObjRef activeItemGraphicsHolder, inactiveItemGraphicsHoler;
    bool setItemScaleWhenTargetReached = false;
    engine::Vec3 itemReachedScale{1, 1, 1};
    std::string itemSound;
    ObjRef tappingAnimationHolder;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetItemAwake() override;
    bool CheckIfAllItemsAreFinished() const override;
    bool SwapsItemGraphics() const override { return swapItemGraphics; }
    void ShowActiveGraphics(bool active) override;

    void GoToPositionAndAnimate(engine::Vec3 targetPosition, float timeOnPosition);
    void EnableMovementForAllItems();
    void DisableMovementForAllItemsAfterTime(float time);

    int TargetIndex(const engine::GameObject* target) const;
    bool TargetDone(int index) const;
    ItemDragScript* Drag() const;

    static void Reflect(engine::TypeBuilder<TapingItem>& t);

private:
    bool Held() const;
    bool DragOn() const;
    void ShowIndicators(bool onlyUndone);
    void HideIndicators();
    void RestoreTray();
    void HideTray();
    void PlayCheckIcon(const std::string& state);
    void LockAllItemsNow();
    engine::Task LockLater(float seconds, int generation);
    engine::Task GlideSequence(engine::Vec3 targetPosition);
    engine::Task TapSequence();

    bool gliding_ = false;
    bool tapping_ = false;
};

}  // namespace game
