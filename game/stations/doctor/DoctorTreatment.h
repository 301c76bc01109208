// What every doctor instrument is to the level and to its tray: the targets it
// drew, their hint markers, the tutorial panel shown while it is in use, the
// graphics swapped while it is held and the movement locks of its neighbours.
// The level's set-up pass, the drag component and the companions see it through
// this base whatever kind of instrument it is.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class ItemDragScript;

// Plays a state on an object's animation, if it has one (from the start, or at a normalised time).
void PlayState(engine::GameObject* o, const std::string& state, float normalizedTime = 0);
engine::Animator* AnimatorOf(engine::GameObject* o);
engine::GameObject* FirstChild(engine::GameObject* o);

class DoctorTreatment : public engine::Component {
public:
    using ObjRef = engine::Ref<engine::GameObject>;
    static constexpr float kGlideStep = 0.02f;
    static constexpr float kGlideMaxStep = 1600;
    static constexpr float kGlideNear = 10;

    // Targets.
    std::vector<ObjRef> allTargetItems;
    int targetItemsCountMin = 1, targetItemsCountMax = 1;
    std::vector<ObjRef> targetItems;
    std::vector<int> targetIndices;
    std::vector<bool> itemsDone;
    ObjRef activeGameobject;
    // Indicators.
    std::vector<ObjRef> allIndicatorImagesObjectHolders, indicatorImagesObjects;
    // Tutorial panel and tray.
    ObjRef tutorialObjectHolder;
    engine::Ref<engine::Image> tutorialImageHolder;
    std::string thisItemTutorialImage;
    ObjRef tutorialCheckImageObjectHolder, buttonsHolder, finishedUsingItemMarkHolder;
    // The item's own animation and effects.
    bool itemAnimatedWhenOverItem = false;
    engine::Ref<engine::Animator> anim;
    std::string animationName;
    bool playFinishedItemUsingParticle = false, hideTargetGraphics = false, thisItemMakesCharacterSad = false;
    // Graphics swapped while in use.
    bool swapItemGraphics = false;
    ObjRef activeItemGraphicsHolder, inactiveItemGraphicsHoler;

    virtual void SetItemAwake() = 0;
    // Every flag in itemsDone set; true for an empty list.
    bool CheckIfAllItemsAreFinished() const;
    // Whether the drag component should swap this item's graphics back on its return.
    bool SwapsItemGraphics() const { return swapItemGraphics; }
    void ShowActiveGraphics(bool active);
    // Plays a state on the item's own animation, if it has one.
    virtual void PlayItemState(const std::string& state);
    std::string IdleStateName() const { return gameObject().name() + "Idle"; }

    // The item finished by one of its games: the panel's check icon and the tray's done mark.
    void PlayFinishedMarks();

    int TargetIndex(const engine::GameObject* target) const;
    bool TargetDone(int index) const;
    // The level's drag component on this item, or null.
    ItemDragScript* Drag() const;

    void EnableMovementForAllItems();
    void DisableMovementForAllItemsAfterTime(float time);

    // The level counts each item once, however many paths report it finished.
    bool awakeDone = false;

    static void Reflect(engine::TypeBuilder<DoctorTreatment>& t);

protected:
    bool Held() const;
    bool DragOn() const;
    void ShowIndicators(bool onlyUndone);
    void HideIndicators();
    // The tray buttons come back and the tutorial panel goes.
    void RestoreTray();
    void HideTray();
    // Picked up: undone targets' hints, the tutorial panel with this item's picture.
    void ShowTutorialPanel();
    void PlayCheckIcon(const std::string& state);
    void PlayDoneMark();
    // Switches off the drag of every sibling and outer item; the item's scale goes back to 1.
    void LockAllItemsNow();
    // Before a glide onto a target: the tray hides, every item is locked, and the item
    // stays held where it glides instead of going back.
    void HoldForGlide();
    // The glide onto a target: steps of at most kGlideMaxStep every kGlideStep seconds
    // until within kGlideNear in x and y; returns the exact local goal.
    engine::Task GlideTowards(engine::Vec3 worldTarget);
    engine::Vec3 LocalGoal(engine::Vec3 worldTarget) const;
    // The draw of the targets: how many (targetItemsCountMin, or a number up to but not
    // including targetItemsCountMax), clamped to the candidates there are.
    int DrawCount();
    // Draws one candidate: it and its indicator move to the chosen lists, the draw is recorded
    // and the target starts not done. Returns the draw (an index into what was left).
    int DrawOneTarget();
    // The candidates and indicators not drawn are removed from the scene.
    void DestroyUndrawn();

    bool gliding_ = false;
    // The draw happens once: a second SetItemAwake would find the undrawn candidates
    // gone and leave an empty target list, which counts as finished.
    bool targetsDrawn_ = false;

private:
    engine::Task LockLater(float seconds, int generation);
};

}  // namespace game
