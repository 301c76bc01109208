// The clothes, the popup choices and the items that open a small game.
#include "game/stations/doctor/DoctorCompanions.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "game/ads/AdsManager.h"
#include "game/shell/MenuManager.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::GameObject;
using engine::Log;

// --- DressingItem -------------------------------------------------------------

bool DressingItem::CheckIfLastTwoItemsAreFinished() const {
    for (const auto& o : lastTwoItems) {
        GameObject* item = o.get();
        auto* t = item ? item->GetComponent<DoctorTreatment>() : nullptr;
        if (!t) {
            Log::Warning(gameObject().Path() + ": one of lastTwoItems is missing or no instrument");
            // A broken entry is logged but does not block dressing, so an empty list or one with
            // no usable entry counts as finished.
            continue;
        }
        if (!t->CheckIfAllItemsAreFinished()) return false;
    }
    return true;
}

void DressingItem::OnTriggerEnter2D(engine::Collider2D& other) {
    // The drop zone is recognised by its object name alone, so renaming it in the scene would stop
    // the dressing.
    if (other.gameObject().name() != "DressingPlace") return;
    if (!alreadyDressed && CheckIfLastTwoItemsAreFinished()) {
        if (auto* a = characterAnimator.get()) a->Play("CharacterClothes");
        DoctorSoundManager::PlaySound(world(), "DressingSound");
        // Makes dressing happen once; entering the zone again later neither replays the clothes
        // nor starts the blinking.
        alreadyDressed = true;
        DoctorLevelManager::allItemsDone = true;
        return;
    }
    if (alreadyDressed) return;
    // Came too early: each instrument that still has work left blinks to show the player what is
    // missing.
    for (const auto& o : lastTwoItems)
        if (auto* t = o ? o->GetComponent<DoctorTreatment>() : nullptr; t && !t->CheckIfAllItemsAreFinished())
            t->PlayItemState("ItemBlinking");
}

void DressingItem::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().name() != "DressingPlace") return;
    // Leaving the zone puts both finished and unfinished instruments back to idle, which ends any
    // blinking. Those without an Animator on their object are skipped.
    for (const auto& o : lastTwoItems)
        if (auto* t = o ? o->GetComponent<DoctorTreatment>() : nullptr; t && t->GetComponent<engine::Animator>())
            t->PlayItemState(t->IdleStateName());
}

void DressingItem::Reflect(engine::TypeBuilder<DressingItem>& t) {
    t.Name("DressingItem").Base<Component>()
        .Field("characterAnimator", &DressingItem::characterAnimator)
        .Field("itemImageHolder", &DressingItem::itemImageHolder)
        .Field("alreadyDressed", &DressingItem::alreadyDressed)
        .Field("lastTwoItems", &DressingItem::lastTwoItems);
}

// --- PopupItem -----------------------------------------------------------------

void PopupItem::Awake() {
    // The video badge stays only on a locked choice; UnlockPopupItem hides it later.
    if (!locked)
        if (GameObject* badge = gameObject().Find(kWatchVideoImage)) badge->SetActive(false);
}

bool PopupItem::PopupOpen() const {
    GameObject* p = popup.get();
    if (!p || !p->activeSelf()) return false;
    // An active object may still hold a closed menu, so the Menu has the final word when there is
    // one. Without it, being active is enough.
    if (auto* m = p->GetComponent<Menu>()) return m->IsOpen();
    return true;
}

void PopupItem::PopupItemClicked() {
    if (locked) {
        // Recorded before the video is asked for, so the reward can be traced back to this choice.
        // Nothing is applied yet; that waits for UnlockPopupItem.
        AdsManager::RecordItemToUnlock(&gameObject());
        if (AdsManager* ads = AdsManager::Instance(world())) ads->IsVideoRewardAvailable();
        else Log::Warning("PopupItem: no AdsManager to ask for a video");
        return;
    }
    Choose();
}

void PopupItem::Choose() {
    HoldItemOverItem* item = itemForThisPopup.get();
    if (!item) {
        Log::Warning(gameObject().Path() + ": no itemForThisPopup");
        return;
    }
    const int target = item->PendingTargetIndex();
    // All checks come before the first change, so a rejected choice leaves both the popup and the
    // item as they were. The test for a negative index must precede the cast, which would turn -1
    // into a huge number.
    if (target < 0 || target >= static_cast<int>(item->targetItems.size()) || !item->targetItems[static_cast<size_t>(target)]) {
        Log::Warning(gameObject().Path() + ": the popup's target is gone; the choice is skipped");
        return;
    }
    item->PopupChoiceMade();
    // Uses the index read before PopupChoiceMade, so it does not depend on what that call leaves
    // pending.
    item->activeGameobject = item->targetItems[static_cast<size_t>(target)];
    if (item->needSpriteSetAndAnimationPlay) {
        // The call below takes no argument, so the sprite has to be in place on the item first.
        item->spriteThatNeedsToBeSet = popupItemSprite;
        item->SetSpriteForImageHolderAndPlayAnimation();
    }
    if (GameObject* p = popup.get()) {
        // The menu manager closes the popup when the canvas has one; otherwise the object is
        // simply switched off.
        GameObject* canvas = world().Find("Canvas");
        if (auto* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr) menus->ClosePopUpMenu(p);
        else p->SetActive(false);
    }
    if (needsWaitTime) {
        // With a wait, finishing is left to the item and the two calls below are skipped. Without
        // one, the target is completed and movement returned at once.
        item->WaitForItemToFinishWorking(timeWait);
        return;
    }
    item->CompleteFromOutside();
    item->EnableMovementForAllItems();
}

void PopupItem::UnlockPopupItem() {
    // Delivered once: a second reward must not find this choice again.
    if (AdsManager::itemToUnlock.get() == &gameObject()) AdsManager::itemToUnlock.Reset();
    if (GameObject* badge = gameObject().Find(kWatchVideoImage)) badge->SetActive(false);
    // Cleared before the popup is checked, so a reward that arrives after closing is not lost: the
    // next click goes straight to Choose.
    locked = false;
    if (!PopupOpen()) {
        Log::Warning(gameObject().Path() + ": unlocked after its popup was closed; it waits for the next visit");
        return;
    }
    Choose();
}

void PopupItem::Reflect(engine::TypeBuilder<PopupItem>& t) {
    t.Name("PopupItem").Base<Component>()
        .Field("itemForThisPopup", &PopupItem::itemForThisPopup)
        .Field("popupItemSprite", &PopupItem::popupItemSprite)
        .Field("needsWaitTime", &PopupItem::needsWaitTime)
        .Field("timeWait", &PopupItem::timeWait)
        .Field("locked", &PopupItem::locked)
        .Field("popup", &PopupItem::popup)
        .Op("PopupItemClicked", &PopupItem::PopupItemClicked)
        .Op("UnlockPopupItem", &PopupItem::UnlockPopupItem);
}

// --- ClickItem -------------------------------------------------------------------

void ClickItem::Start() {
    if (auto* d = GetComponent<ItemDragScript>()) d->SetEnabled(false);
    if (auto* h = GetComponent<DoctorTreatment>()) h->SetEnabled(false);
    if (GameObject* g = actualItemGraphics.get()) g->SetActive(false);
}

void ClickItem::OnPointerDown(engine::PointerEventData&) {
    auto* d = GetComponent<ItemDragScript>();
    // Start turns the drag script off, so a press opens nothing until that script has been enabled
    // again. After the small game is completed, presses here are ignored for good.
    if (miniGameCompleted || !d || !d->isActiveAndEnabled()) return;
    d->SetEnabled(false);
    // Lets go of the item as well, so the press that opens the panel does not go on dragging it
    // underneath.
    d->Release();
    if (auto* h = GetComponent<DoctorTreatment>()) h->SetEnabled(false);
    GameObject* panel = miniGamePanel.get();
    if (!panel) {
        Log::Warning(gameObject().Path() + ": no miniGamePanel");
        return;
    }
    GameObject* canvas = world().Find("Canvas");
    if (auto* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr) menus->ShowPopUpMenu(panel);
    else panel->SetActive(true);
}

void ClickItem::SwapGraphicsWhenMiniGameIsCompleted() {
    miniGameCompleted = true;
    if (GameObject* g = actualItemGraphics.get()) g->SetActive(true);
    if (GameObject* g = miniGameNotPlayedGraphics.get()) g->SetActive(false);
    if (auto* d = GetComponent<ItemDragScript>()) d->SetEnabled(true);
    auto* h = GetComponent<HoldItemOverItem>();
    if (h) {
        h->SetEnabled(true);
        // The animator is taken from the real graphics, which have just replaced the earlier ones,
        // so later states play on the picture the player sees.
        if (GameObject* g = actualItemGraphics.get()) h->anim.Reset(g->GetComponent<engine::Animator>());
    }
    // From here on the drag script and the hold component do the work, and this one has nothing
    // left to handle.
    SetEnabled(false);
}

void ClickItem::Reflect(engine::TypeBuilder<ClickItem>& t) {
    t.Name("ClickItem").Base<Component>()
        .Field("actualItemGraphics", &ClickItem::actualItemGraphics)
        .Field("miniGameNotPlayedGraphics", &ClickItem::miniGameNotPlayedGraphics)
        .Field("miniGameCompleted", &ClickItem::miniGameCompleted)
        .Field("miniGamePanel", &ClickItem::miniGamePanel)
        .Op("SwapGraphicsWhenMiniGameIsCompleted", &ClickItem::SwapGraphicsWhenMiniGameIsCompleted);
}

}  // namespace game
