// The taping instrument: it settles on a target and is tapped on.
#include "game/stations/doctor/TapingItem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

namespace {

// Runs a treatment in which a dragged item settles on a target and is then tapped until that
// target is done. SetItemAwake draws the targets; a held item touching an unfinished one starts
// GlideSequence, which ends by switching presses from picking up to tapping. Each press then runs
// TapSequence, and the last one marks the target, sends the item home and reports the quest once
// no target is left. The flags gliding_, readyForTapping and canTap keep these phases apart, so a
// press, release or contact belonging to another phase is ignored.
void PlayParticles(GameObject* holder) {
    if (auto* p = holder ? holder->GetComponent<engine::ParticleSystem>() : nullptr) p->Play();
}

}  // namespace

void TapingItem::SetItemAwake() {
    // The draw happens once; repeating it would clear itemsDone and lose the progress made.
    if (targetsDrawn_) return;
    targetsDrawn_ = true;
    const int count = DrawCount();
    for (auto& i : allIndicatorImagesObjectHolders)
        if (GameObject* o = i.get()) o->SetActive(false);
    targetItems.clear();
    itemsDone.clear();
    targetIndices.clear();
    indicatorImagesObjects.clear();
    for (int n = 0; n < count; ++n) DrawOneTarget();
    tapsOnItem = 0;
    canTap = true;
    DestroyUndrawn();
    if (swapItemGraphics) ShowActiveGraphics(false);
}

// --- picking up, letting go, tapping -----------------------------------------

void TapingItem::OnPointerDown(engine::PointerEventData&) {
    // Once the item sits on a target a press is a tap, and a press during a running tap is
    // dropped.
    if (readyForTapping) {
        if (canTap && itemAnimatedWhenOverItem) StartSequence(TapSequence());
        return;
    }
    if (!DragOn() || CheckIfAllItemsAreFinished()) return;
    ShowTutorialPanel();
    if (thisItemMakesCharacterSad && !DoctorLevelManager::allItemsDone)
        if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->PlayCharacter("CharacterSad");
    if (!targetItems.empty())
        if (GameObject* first = targetItems.front().get(); first && first->parent())
            first->parent()->transform().SetAsLastSibling();
    if (swapItemGraphics) ShowActiveGraphics(true);
}

void TapingItem::OnPointerUp(engine::PointerEventData&) {
    // Letting go during the glide or the tapping must not restore the tray, as the item is still
    // busy at the target.
    if (readyForTapping || gliding_ || !DragOn()) return;
    HideIndicators();
    RestoreTray();
    if (thisItemMakesCharacterSad && !DoctorLevelManager::allItemsDone)
        if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->PlayCharacter("CharacterIdle");
}

void TapingItem::OnTriggerEnter2D(engine::Collider2D& other) {
    // Without these checks, brushing another target would start a second glide over the first.
    if (!Held() || readyForTapping || gliding_) return;
    GameObject* target = &other.gameObject();
    const int i = TargetIndex(target);
    if (i < 0) return;
    activeGameobject.Reset(target);
    // A finished target still becomes activeGameobject, but no glide starts.
    if (TargetDone(i)) return;
    HideIndicators();
    if (GameObject* h = tappingAnimationHolder.get()) h->SetActive(true);
    GoToPositionAndAnimate(target->transform().position(), 0);
}

// The second argument is unused.
void TapingItem::GoToPositionAndAnimate(Vec3 targetPosition, float) {
    StartSequence(GlideSequence(targetPosition));
}

engine::Task TapingItem::GlideSequence(Vec3 targetPosition) {
    HoldForGlide();
    // Worked out before the glide and applied after it, so the item ends exactly on the spot.
    const Vec3 goal = LocalGoal(targetPosition);
    co_await GlideTowards(targetPosition);
    // Read after the wait, since the target may have gone in the meantime.
    GameObject* target = activeGameobject.get();
    if (ObjectAnimateWhenTargetReached && target) PlayState(target->Find("AnimationHolder"), target->name() + "Active");
    // Each target starts its own count; a single count would let only the first one finish.
    tapsOnItem = 0;
    canTap = true;
    readyForTapping = true;
    transform().SetLocalPosition(goal);
    if (setItemScaleWhenTargetReached) transform().SetLocalScale(itemReachedScale);
    // The child at index 1 is shown, which needs at least two children.
    if (gameObject().childCount() > 1) gameObject().GetChild(1)->SetActive(true);
    if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->DeactivateInnerItemsMovement();
    gliding_ = false;
}

engine::Task TapingItem::TapSequence() {
    canTap = false;
    if (!itemSound.empty()) DoctorSoundManager::PlaySound(world(), itemSound);
    // Decided before the count goes up: with tapsNeeded = 3, counts 0 and 1 play the usual
    // animation and count 2 the final one.
    const bool last = tapsOnItem + 1 == tapsNeeded;
    if (auto* a = anim.get()) a->Play(last ? gameObject().name() + "TapingFinal" : animationName);
    if (GameObject* h = tappingAnimationHolder.get()) h->SetActive(false);
    co_await engine::WaitSeconds{kTapSeconds};
    tapsOnItem += 1;
    // The count must hit tapsNeeded exactly, so tapsNeeded has to be at least 1. After the last
    // tap canTap stays false until the next glide sets it.
    if (tapsOnItem != tapsNeeded) {
        canTap = true;
        if (GameObject* h = tappingAnimationHolder.get()) h->SetActive(true);
        co_return;
    }
    GameObject* target = activeGameobject.get();
    // The target is looked up again after the wait; if it is no longer listed nothing is marked,
    // but the item is still released below.
    const int i = TargetIndex(target);
    if (i >= 0) itemsDone[static_cast<size_t>(i)] = true;
    else Log::Warning(gameObject().Path() + ": the taped target is gone");
    PlayItemState(IdleStateName());
    if (ItemDragScript* d = Drag()) {
        // Ends the drag and lets the item travel home, even if returning had been switched off.
        d->Release();
        d->returnToStartPosition = true;
    }
    HideIndicators();
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (CheckIfAllItemsAreFinished()) {
        PlayCheckIcon("CheckIconVisible");
        PlayCheckIcon("CheckIconFinished");
        PlayDoneMark();
        if (level) level->QuestCompleted(this);
        else Log::Warning(gameObject().Path() + ": no DoctorLevelManager to report to");
        RestoreTray();
        // The level is fetched again after QuestCompleted instead of reusing the earlier pointer,
        // and allItemsDone is read only now.
        if (thisItemMakesCharacterSad && !DoctorLevelManager::allItemsDone && (level = DoctorLevelManager::Get(world())))
            level->PlayCharacter("CharacterIdle");
    }
    // Cleared before the wait below, so a press from here on is no longer taken as a tap.
    readyForTapping = false;
    if (hideTargetGraphics && target) {
        co_await engine::WaitSeconds{kHideTargetDelay};
        // The target may have disappeared during the delay; the particle step below checks the
        // refreshed pointer too.
        if ((target = activeGameobject.get()))
            if (GameObject* pic = target->Find("AnimationHolder")) pic->SetActive(false);
    }
    if (playFinishedItemUsingParticle) {
        DoctorSoundManager::PlaySound(world(), "SmallParticle");
        if (target) PlayParticles(target->Find("ParticleHolder"));
    }
    // Movement comes back last, after any hide delay, undoing the stop made at the end of
    // GlideSequence.
    EnableMovementForAllItems();
    if ((level = DoctorLevelManager::Get(world()))) level->ActivateInnerItemsMovement();
}

void TapingItem::Reflect(engine::TypeBuilder<TapingItem>& t) {
    using T = TapingItem;
    t.Name("TapingItem").Base<DoctorTreatment>()
        .Field("tapsNeeded", &T::tapsNeeded).Field("tapsOnItem", &T::tapsOnItem)
        .Field("readyForTapping", &T::readyForTapping).Field("canTap", &T::canTap)
        .Field("ObjectAnimateWhenTargetReached", &T::ObjectAnimateWhenTargetReached)
        .Field("setItemScaleWhenTargetReached", &T::setItemScaleWhenTargetReached)
        .Field("itemReachedScale", &T::itemReachedScale).Field("itemSound", &T::itemSound)
        .Field("tappingAnimationHolder", &T::tappingAnimationHolder);
}

}  // namespace game
