// The treatment of a doctor instrument.
#include "game/stations/doctor/HoldItemOverItem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/TargetItem.h"
#include "game/shell/MenuManager.h"
#include "game/stations/doctor/DoctorCompanions.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

namespace {

// Runs one instrument's treatment, from choosing its targets to reporting it finished. While the
// item is held, the trigger callbacks match the touched object to a target index; a target is then
// either handled on entry, with a popup, panel, wait or glide if so configured, or worn down by a
// countdown while the item stays over it. Update watches an opened popup and gives the tray back
// when it closes. CompleteItem and WaitSequence both end the item and share completed_, so the
// report goes out once. An item that depends on another gets its targets in that other item's
// Start, which replays the recorded draws.
MenuManager* Menus(engine::World& world) {
    GameObject* canvas = world.Find("Canvas");
    return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}

}  // namespace

// An index out of range, such as the -1 of a failed lookup, is logged and changes nothing.
// Completion is not tested here; callers follow up with their own check.
void HoldItemOverItem::MarkTargetDone(int i) {
    if (i >= 0 && i < static_cast<int>(itemsDone.size())) itemsDone[static_cast<size_t>(i)] = true;
    else Log::Warning(gameObject().Path() + ": no target " + std::to_string(i) + " to mark done");
}

// --- set-up ------------------------------------------------------------------

void HoldItemOverItem::DestroyUnchosen(std::vector<ObjRef>& candidates, std::vector<ObjRef>* marks) {
    // Destroys what the draws left in the list, so it must run after the last one. The references
    // are cleared too, so that later loops do not visit destroyed objects.
    for (auto& c : candidates)
        if (GameObject* o = c.get()) world().Destroy(o);
    candidates.clear();
    if (marks) {
        for (auto& m : *marks)
            if (GameObject* o = m.get()) world().Destroy(o);
        marks->clear();
    }
}

void HoldItemOverItem::SetItemAwake() {
    awoken_ = true;
    // An item that waits for another one draws nothing itself; ReplayDrawsOn can fill its lists
    // later. The second test keeps a repeated call from drawing again out of lists that are
    // already emptied.
    if (itemNeedsToBeDoneBeforeThisOne || targetsDrawn_) return;
    targetsDrawn_ = true;
    const int count = DrawCount();
    // Done while the list is still whole, since the draws below move the chosen indicators out of
    // it.
    for (auto& i : allIndicatorImagesObjectHolders)
        if (GameObject* o = i.get()) o->SetActive(false);
    // These lists are matched by index and grow by one entry per draw, so they have to start empty
    // together.
    progressTimeByItem.clear();
    itemsDone.clear();
    targetIndices.clear();
    targetItems.clear();
    indicatorImagesObjects.clear();
    fadeoutImages.clear();
    HoldItemOverItem* dependent = itemDependsOnThisItem ? itemThatDependsOnThisItem.get() : nullptr;
    if (dependent) {
        for (auto& i : dependent->allIndicatorImagesObjectHolders)
            if (GameObject* o = i.get()) o->SetActive(false);
        dependent->progressTimeByItem.clear();
        dependent->itemsDone.clear();
    }
    const bool marks = fadeout || scale;
    for (int n = 0; n < count; ++n) {
        const int r = DrawOneTarget();
        // DrawOneTarget has already removed candidate r, so the mark at r has to leave as well.
        // Otherwise the next draw would pair a target with another target's mark.
        if (marks && r < static_cast<int>(allFadeoutImages.size())) {
            fadeoutImages.push_back(allFadeoutImages[static_cast<size_t>(r)]);
            allFadeoutImages.erase(allFadeoutImages.begin() + r);
        }
        // Each target has its own countdown, so leaving one half treated and moving to another
        // loses no progress.
        progressTimeByItem.push_back(progressTime);
    }
    if (marks) DestroyUnchosen(allFadeoutImages, nullptr);
    DestroyUndrawn();
}

// Gives the dependent item the same targets by repeating the recorded draws on its own lists,
// removing as it goes. With draws {0, 0} on A, B, C it takes A and then B; without the removal it
// would take A twice. The two candidate lists must therefore start in the same order.
void HoldItemOverItem::ReplayDrawsOn(HoldItemOverItem& d) {
    d.targetItems.clear();
    d.indicatorImagesObjects.clear();
    d.fadeoutImages.clear();
    d.progressTimeByItem.clear();
    d.itemsDone.clear();
    const bool marks = d.fadeout || d.scale;
    for (int r : targetIndices) {
        // A draw that the dependent has no candidate for is skipped with a warning, so its target
        // list can end up shorter than this item's.
        if (r < 0 || r >= static_cast<int>(d.allTargetItems.size())) {
            Log::Warning(d.gameObject().Path() + ": has no candidate " + std::to_string(r) + " to share");
            continue;
        }
        d.targetItems.push_back(d.allTargetItems[static_cast<size_t>(r)]);
        d.allTargetItems.erase(d.allTargetItems.begin() + r);
        if (r < static_cast<int>(d.allIndicatorImagesObjectHolders.size())) {
            d.indicatorImagesObjects.push_back(d.allIndicatorImagesObjectHolders[static_cast<size_t>(r)]);
            d.allIndicatorImagesObjectHolders.erase(d.allIndicatorImagesObjectHolders.begin() + r);
        }
        if (marks && r < static_cast<int>(d.allFadeoutImages.size())) {
            d.fadeoutImages.push_back(d.allFadeoutImages[static_cast<size_t>(r)]);
            d.allFadeoutImages.erase(d.allFadeoutImages.begin() + r);
        }
        d.progressTimeByItem.push_back(d.progressTime);
        d.itemsDone.push_back(false);
    }
    // The dependent shares targets with this item: only what neither uses goes.
    for (auto& c : d.allTargetItems)
        if (GameObject* o = c.get(); o && TargetIndex(o) < 0) world().Destroy(o);
    // Just the references are dropped here; the candidates this item treats stay alive.
    d.allTargetItems.clear();
    if (marks) DestroyUnchosen(d.allFadeoutImages, nullptr);
    // With both flags set, neither the dependent's Awake nor a later SetItemAwake sets up its
    // targets again.
    d.awakeDone = true;
    d.targetsDrawn_ = true;
}

void HoldItemOverItem::Awake() {
    // A sub-item sets itself up on waking, while other items wait for an outside call to
    // SetItemAwake. The flag goes up first so the set-up runs once.
    if (subItem && !awakeDone) {
        awakeDone = true;
        SetItemAwake();
        if (ItemDragScript* d = Drag()) d->ItemDragAwake();
    }
}

void HoldItemOverItem::Start() {
    // The draws must be recorded by now. Replaying an empty record would leave the dependent
    // without targets, and an empty list counts as finished.
    if (itemDependsOnThisItem) {
        if (HoldItemOverItem* d = itemThatDependsOnThisItem.get()) ReplayDrawsOn(*d);
        else Log::Warning(gameObject().Path() + ": no itemThatDependsOnThisItem to share the targets with");
    }
    if (swapItemGraphics) ShowActiveGraphics(false);
}

void HoldItemOverItem::OnEnable() {
    // Puts the done mark straight at the end of its animation (normalised time 1), so a reopened
    // panel shows it without playing it again. The empty test matters because an item not yet set
    // up also passes as finished.
    if (subItem && !itemsDone.empty() && CheckIfAllItemsAreFinished())
        if (auto* a = AnimatorOf(finishedUsingItemMarkHolder.get())) a->Play("ItemDoneAnimation", 0, 1.0f);
}

// --- helpers -----------------------------------------------------------------

void HoldItemOverItem::PlayOwnParticles(bool play) {
    GameObject* holder = gameObject().Find("ParticleHolder");
    auto* p = holder ? holder->GetComponent<engine::ParticleSystem>() : nullptr;
    if (!p) return;
    if (play) p->Play();
    else p->StopEmitting(true);
}
void HoldItemOverItem::PlayTargetParticles(GameObject* target) {
    // The sound is asked for before the holder is looked up, so a target without particles still
    // gets it.
    DoctorSoundManager::PlaySound(world(), "SmallParticle");
    GameObject* holder = target ? target->Find("ParticleHolder") : nullptr;
    if (auto* p = holder ? holder->GetComponent<engine::ParticleSystem>() : nullptr) p->Play();
}
void HoldItemOverItem::PlayAdditional(const std::string& suffix) {
    GameObject* holder = additionalObjectHolder.get();
    GameObject* first = FirstChild(holder);
    if (!first) return;
    // The state is named after the child object: a child called "Towel" with the suffix "Show"
    // plays "TowelShow".
    PlayState(first, first->name() + suffix);
}
void HoldItemOverItem::PlayTargetState(GameObject* target, const std::string& state) {
    PlayState(target ? target->Find("AnimationHolder") : nullptr, state);
}
void HoldItemOverItem::HideTargetGraphics(GameObject* target) {
    if (GameObject* pic = target ? target->Find("AnimationHolder") : nullptr) pic->SetActive(false);
}
void HoldItemOverItem::SetGroupAlpha(float alpha) {
    if (auto* g = GetComponent<engine::CanvasGroup>()) g->SetAlpha(alpha);
}

// An active object is not enough when it has a Menu: the menu's own IsOpen decides, so one that is
// active but no longer open counts as closed. Without a Menu, being active is the whole test.
bool HoldItemOverItem::PopupOpen(GameObject* popup) const {
    if (!popup || !popup->activeSelf()) return false;
    if (auto* m = popup->GetComponent<Menu>()) return m->IsOpen();
    return true;
}
bool HoldItemOverItem::CheckIfAppropriatePanelIsOpened() const {
    return std::any_of(popupItems.begin(), popupItems.end(), [this](const ObjRef& p) { return PopupOpen(p.get()); });
}

void HoldItemOverItem::ShowPopup(GameObject* popup) {
    if (!popup) {
        Log::Warning(gameObject().Path() + ": no popup to show");
        return;
    }
    if (MenuManager* m = Menus(world())) m->ShowPopUpMenu(popup);
    else popup->SetActive(true);
    // Arms the check in Update that gives the tray back on closing. A null popup returns earlier
    // and leaves it unarmed, as there would be nothing to watch.
    awaitingPopup_ = true;
}

// --- movement locks ----------------------------------------------------------

// --- picking up and letting go -----------------------------------------------

void HoldItemOverItem::OnPointerDown(engine::PointerEventData&) {
    // A locked or finished item ignores the touch. That covers an item whose targets were not
    // drawn yet, because an empty list counts as finished.
    if (!DragOn() || CheckIfAllItemsAreFinished()) return;
    ShowTutorialPanel();
    if (itemParticlePlayWhenGrabed) PlayOwnParticles(true);
    if (playAnimationWhenGrabbed)
        if (auto* a = anim.get()) a->Play(grabbedAnimationName);
    if (!DoctorLevelManager::allItemsDone)
        if (DoctorLevelManager* level = DoctorLevelManager::Get(world()))
            level->PlayCharacter(thisItemMakesCharacterSad ? "CharacterSad" : "CharacterIdle");
    if (showAdditionalItem) PlayAdditional("Show");
    if (!targetItems.empty())
        if (GameObject* first = targetItems.front().get(); first && first->parent())
            first->parent()->transform().SetAsLastSibling();
    if (swapItemGraphics) ShowActiveGraphics(true);
}

void HoldItemOverItem::OnPointerUp(engine::PointerEventData&) {
    // A glide switches the drag off, so lifting the finger during one does not drop the item half
    // way.
    if (DragOn()) StopHoldingItem();
}

void HoldItemOverItem::OnApplicationPause(bool) {
    // The argument is ignored: a change in either direction lets the item go, since the pointer
    // may have been lifted unseen.
    if (DragOn()) StopHoldingItem();
}

// Ends a hold, whether by pointer, pause or completion, and decides whether the tray may return
// yet.
void HoldItemOverItem::StopHoldingItem() {
    if (ItemDragScript* d = Drag()) d->Release();
    HideIndicators();
    const bool finished = CheckIfAllItemsAreFinished();
    const bool glides = goesToAppropriatePositionAndAnimate;
    // The first rule that applies decides whether the tray comes back.
    const bool restore = [&] {
        // Take an item that only waits. Dropped short of a target, it has alreadyWaiting false and
        // the tray returns by the needsWaitTime rule below. Dropped on the target, alreadyWaiting
        // is true, no rule applies, and the tray stays away until WaitSequence restores it.
        if (!needsWaitTime && !opensPopup) return true;
        if (finished && itemPopup && !PopupOpen(itemPopup.get())) return true;
        if (opensPopup && !opensAppropriatePanel && !PopupOpen(itemPopup.get()) && !glides) return true;
        if (needsWaitTime && !alreadyWaiting) return true;
        // HoldForGlide clears returnToStartPosition and GlideSequence sets it again at the end, so
        // this rule holds the tray back for the length of the glide.
        if (glides && Drag() && Drag()->returnToStartPosition) return true;
        // For items with one popup per target this line settles the matter either way: the tray
        // returns if none of those popups is open and the item does not glide.
        if (opensPopup && opensAppropriatePanel) return !CheckIfAppropriatePanelIsOpened() && !glides;
        return false;
    }();
    if (restore) RestoreTray();
    if (itemParticlePlayWhenGrabed) PlayOwnParticles(false);
    if (playAnimationWhenGrabbed) PlayItemState(IdleStateName());
    if (thisItemMakesCharacterSad && !DoctorLevelManager::allItemsDone)
        if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->PlayCharacter("CharacterIdle");
    // While a wait runs the additional object stays in view; WaitSequence hides it at the end.
    if (showAdditionalItem && !alreadyWaiting) PlayAdditional("Hide");
}

void HoldItemOverItem::Update() {
    // A popup closed without a choice (its close button, the back key) gives the tray back.
    if (!awaitingPopup_) return;
    // Picks the popup the same way as when it was opened. With three popupItems, pending target 1
    // watches popupItems[1], while an index outside the list falls back to itemPopup.
    GameObject* popup = opensAppropriatePanel && pendingTarget_ >= 0 && pendingTarget_ < static_cast<int>(popupItems.size())
                            ? popupItems[static_cast<size_t>(pendingTarget_)].get()
                            : itemPopup.get();
    const bool open = opensPanel && !opensPopup ? PopupOpen(itemPanel.get()) : PopupOpen(popup);
    if (open) return;
    // Cleared before the next test, so the closing is handled once. If a wait or glide is running,
    // that sequence gives back the tray and the movement when it ends.
    awaitingPopup_ = false;
    if (alreadyWaiting || gliding_) return;
    RestoreTray();
    EnableMovementForAllItems();
    // FinishCheck refuses to complete an item while its popup is open, so it has to be asked again
    // now that the popup has closed.
    FinishCheck();
}

// --- targets -----------------------------------------------------------------

bool HoldItemOverItem::CheckIfNeededItemIsFinishedForCurrentObject(GameObject* target) const {
    // Without a needed item nothing blocks the target. Otherwise the target is looked up in the
    // needed item's own list, and one missing there gives -1, which reads as not done and keeps
    // this item blocked.
    HoldItemOverItem* needed = itemThatNeedToBeDone.get();
    if (!needed) return true;
    return needed->TargetDone(needed->TargetIndex(target));
}

void HoldItemOverItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!Held()) return;
    GameObject* target = &other.gameObject();
    const int i = TargetIndex(target);
    if (i < 0) return;
    target->transform().SetAsLastSibling();
    // The needed item blinks as a hint, but is not restarted if it blinks already. Returning here
    // leaves activeGameobject on the last accepted target.
    if (itemNeedsToBeDoneBeforeThisOne && !CheckIfNeededItemIsFinishedForCurrentObject(target)) {
        if (HoldItemOverItem* needed = itemThatNeedToBeDone.get())
            if (auto* a = needed->GetComponent<engine::Animator>(); a && !a->IsName("ItemBlinking")) a->Play("ItemBlinking");
        return;
    }
    // Must be set before the steps below: SetSpriteForImageHolderAndPlayAnimation reads it, and
    // sub-items find their parent's target through it.
    activeGameobject.Reset(target);
    const bool done = TargetDone(i);
    if (itemParticlePlayWhenOverItem && !done) {
        if (!itemNeedsToBeDoneBeforeThisOne) Log::Info("Playing particles");
        PlayOwnParticles(true);
    }
    auto* dressing = GetComponent<DressingItem>();
    // From here on the target is handled by arrival alone. An item with a DressingItem must also
    // pass that component's own check.
    if (justDragToAppropriatePlace && !done && (!dressing || dressing->CheckIfLastTwoItemsAreFinished())) {
        // An item that waits is marked at the end of WaitSequence instead, and one that just opens
        // a popup is not marked on entry at all.
        if (!justOpensPopup && !needsWaitTime) MarkTargetDone(i);
        HideIndicators();
        if (opensPopup) {
            pendingTarget_ = i;
            if (!goesToAppropriatePositionAndAnimate) {
                if (ItemDragScript* d = Drag()) d->Release();
                ShowPopup(opensAppropriatePanel && i < static_cast<int>(popupItems.size())
                              ? popupItems[static_cast<size_t>(i)].get()
                              : itemPopup.get());
                DisableMovementForAllItemsAfterTime(itemNeedsToBeDoneBeforeThisOne ? kLockDelayLong : kLockDelay);
                if (justOpensPopup) RestoreTray();
            } else {
                // The popup is not shown here, because GlideSequence opens it once the item has
                // been on the spot for its time.
                GoToPositionAndAnimate(target->transform().position(), kOnPlaceSeconds);
            }
        }
        if (opensPanel) {
            // Update needs the index and the flag below to follow this panel, which is opened
            // without ShowPopup.
            pendingTarget_ = i;
            if (ItemDragScript* d = Drag()) d->Release();
            if (GameObject* panel = itemPanel.get()) {
                if (MenuManager* m = Menus(world())) m->ShowPopUpMenu(panel);
                else panel->SetActive(true);
                awaitingPopup_ = true;
            } else {
                Log::Warning(gameObject().Path() + ": no itemPanel to show");
            }
            DisableMovementForAllItemsAfterTime(kLockDelayLong);
        }
        if (itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate)
            if (auto* a = anim.get()) a->Play(animationName);
        if (needSpriteSetAndAnimationPlay && !opensPopup) SetSpriteForImageHolderAndPlayAnimation();
        if (!needsWaitTime) {
            // Items with a wait get this effect from WaitSequence, when the work is really over.
            if (playFinishedItemUsingParticle && !opensPopup) PlayTargetParticles(target);
        } else {
            if (!animateWhenJustDragIsTrue) {
                if (ItemDragScript* d = Drag()) {
                    d->Release();
                    if (graphicsDissappearWhenTargetReached) {
                        // The item vanishes and stays where it is during the wait. WaitSequence
                        // undoes both settings, so they have to be changed together.
                        SetGroupAlpha(0);
                        d->returnToStartPosition = false;
                    }
                }
            } else if (auto* a = anim.get()) {
                a->Play("JustDragIsTrueAnimation");
            }
            // Set before FinishCheck below, which would otherwise be free to complete the item
            // while the work is still running.
            alreadyWaiting = true;
            DisableMovementForAllItemsAfterTime(kLockDelayLong);
            pendingTarget_ = i;
            // The index is handed over as an argument, so the wait ends on this target even if
            // pendingTarget_ changes meanwhile.
            StartSequence(WaitSequence(waitTime, i));
        }
        FinishCheck();
        if (dressing && !itemNeedsToBeDoneBeforeThisOne)
            if (ItemDragScript* d = Drag()) d->Release();
        if (soundNeedsToPlayWhenOnTarget && DoctorSoundManager::soundOn == 1 &&
            !DoctorSoundManager::IsSoundPlaying(world(), soundName))
            DoctorSoundManager::PlaySound(world(), soundName);
    } else if (done && justDragToAppropriatePlace && justOpensPopup && !thisItemOpensMiniGame) {
        // A finished target of an item that just opens a popup can be visited again to reopen it.
        // The flags stay as they are, and items that open a mini game are left out.
        pendingTarget_ = i;
        if (ItemDragScript* d = Drag()) d->Release();
        ShowPopup(opensAppropriatePanel && i < static_cast<int>(popupItems.size()) ? popupItems[static_cast<size_t>(i)].get()
                                                                                   : itemPopup.get());
        DisableMovementForAllItemsAfterTime(kLockDelayLong);
        RestoreTray();
    }
    // The flag is read again, because the steps above may have marked the target done, and then
    // this animation is not wanted.
    if (!TargetDone(i) && itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate)
        if (auto* a = anim.get()) a->Play(animationName);
}

// Completes the item unless something is still going on. When the last flag is set while a popup
// is open this returns without effect, and Update calls it again after the popup closes.
void HoldItemOverItem::FinishCheck() {
    if (!CheckIfAllItemsAreFinished() || completed_) return;
    if (opensPopup && (PopupOpen(itemPopup.get()) || CheckIfAppropriatePanelIsOpened())) return;
    if (opensPanel && PopupOpen(itemPanel.get())) return;
    if (alreadyWaiting) return;
    CompleteItem();
}

// Treats targets that need time under the item. Once a target is done the test below returns
// early, so the finishing steps run once for each.
void HoldItemOverItem::OnTriggerStay2D(engine::Collider2D& other) {
    if (!Held() || justDragToAppropriatePlace) return;
    GameObject* target = &other.gameObject();
    const int i = TargetIndex(target);
    if (i < 0 || TargetDone(i)) return;
    if (itemNeedsToBeDoneBeforeThisOne && !CheckIfNeededItemIsFinishedForCurrentObject(target)) return;
    if (rub) {
        const engine::Input& input = world().input();
        // A frame without enough pointer movement adds no progress, so a rubbing item held still
        // does nothing.
        if (!(input.GetAxis("Mouse X") > kRubThreshold || input.GetAxis("Mouse Y") > kRubThreshold)) return;
    }
    activeGameobject.Reset(target);
    // With progressTime 2, speed 1 and a frame of 0.02 s, step is 0.02 and the countdown goes from
    // 2 to 1.98. The mark changes by 0.02 / 2 = 0.01, and the target takes about 100 such frames;
    // doubling the speed halves that.
    const float step = itemsProgressSpeed * world().time().deltaTime();
    // Indexed without a check, so this list must hold an entry for each target, as both the draw
    // and the replay provide.
    float& left = progressTimeByItem[static_cast<size_t>(i)];
    left -= step;
    GameObject* mark = i < static_cast<int>(fadeoutImages.size()) ? fadeoutImages[static_cast<size_t>(i)].get() : nullptr;
    auto* markImage = mark ? mark->GetComponent<engine::Image>() : nullptr;
    // A progressTime of zero would divide by zero. The amount is then 1, and the countdown has run
    // out in this same frame.
    const float amount = progressTime > 0 ? step / progressTime : 1;
    // Fading stops just below half opacity, so the mark remains visible until the target is
    // finished, when its alpha is set to 0.
    if (fadeout && markImage && markImage->color.a >= 0.5f) markImage->color.a -= amount;
    if (scale && mark && mark->transform().localScale().x >= 0.3f) {
        Vec3 s = mark->transform().localScale();
        mark->transform().SetLocalScale({s.x - amount, s.y - amount, s.z});
    }
    if (left <= 0) {
        MarkTargetDone(i);
        if (i < static_cast<int>(indicatorImagesObjects.size()))
            if (GameObject* ind = indicatorImagesObjects[static_cast<size_t>(i)].get()) ind->SetActive(false);
        if (itemAnimatedWhenOverItem) PlayItemState(IdleStateName());
        // The shrunken mark gets its full size back, and the next line makes it invisible by its
        // alpha instead.
        if (scale && mark) mark->transform().SetLocalScale({1, 1, 1});
        if ((fadeout || scale) && markImage) markImage->color.a = 0;
        if (playFinishedItemUsingParticle) PlayTargetParticles(target);
        if (soundNeedsToPlayWhenOnTarget) DoctorSoundManager::StopSound(world(), soundName);
        if (hideTargetGraphics) HideTargetGraphics(target);
        if (itemParticlePlayWhenOverItem) PlayOwnParticles(false);
        if (CheckIfAllItemsAreFinished()) CompleteItem();
        return;
    }
    // This runs repeatedly while the item stays on the target, so without the playing test the
    // sound would be started over and over.
    if (soundNeedsToPlayWhenOnTarget && DoctorSoundManager::soundOn == 1 &&
        !DoctorSoundManager::IsSoundPlaying(world(), soundName))
        DoctorSoundManager::PlaySound(world(), soundName);
}

void HoldItemOverItem::OnTriggerExit2D(engine::Collider2D& other) {
    GameObject* target = &other.gameObject();
    if (TargetIndex(target) < 0) return;
    // Items outside this case keep activeGameobject after leaving, and CheckIfAllSubitemsAreDone
    // relies on finding it in the parent.
    if (itemAnimatedWhenOverItem && !goesToAppropriatePositionAndAnimate) {
        PlayItemState(IdleStateName());
        activeGameobject.Reset();
    }
    // Ends the blinking hint that entering may have started, by returning the needed item to its
    // idle state.
    if (itemNeedsToBeDoneBeforeThisOne)
        if (HoldItemOverItem* needed = itemThatNeedToBeDone.get()) needed->PlayItemState(needed->IdleStateName());
    if (!soundName.empty() && DoctorSoundManager::IsSoundPlaying(world(), soundName))
        DoctorSoundManager::StopSound(world(), soundName);
    if (itemParticlePlayWhenOverItem) PlayOwnParticles(false);
}

// --- completion --------------------------------------------------------------

void HoldItemOverItem::CompleteItem() {
    // The countdown, FinishCheck and CompleteFromOutside all lead here, and WaitSequence sets the
    // same flag, so a second arrival must not report again.
    if (completed_) return;
    completed_ = true;
    // Has to come before StopHoldingItem, which may hide the panel; PlayCheckIcon skips an icon
    // that is no longer active.
    PlayCheckIcon("CheckIconFinished");
    StopHoldingItem();
    PlayDoneMark();
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (!level) {
        Log::Warning(gameObject().Path() + ": no DoctorLevelManager to report to");
        return;
    }
    if (!subItem) {
        level->QuestCompleted(this);
        return;
    }
    HoldItemOverItem* parent = parentItem.get();
    // A group of sub-items stands for one target of the parent. The check also stores
    // subItemIndex, so it must run before that index is used below.
    if (parent && CheckIfAllSubitemsAreDone()) {
        parent->MarkTargetDone(subItemIndex);
        if (parent->CheckIfAllItemsAreFinished()) {
            parent->PlayDoneMark();
            level->QuestCompleted(parent);
            return;
        }
    }
    // Reached when other sub-items are unfinished or the parent still has targets left.
    level->PhaseCheck(false);
}

// Completes without FinishCheck's tests for an open popup or a running wait, so the caller decides
// the moment. The tray is restored explicitly, because the rules in StopHoldingItem may have kept
// it hidden.
void HoldItemOverItem::CompleteFromOutside() {
    if (!CheckIfAllItemsAreFinished()) return;
    CompleteItem();
    RestoreTray();
}

// More than a test: it stores the parent's active target in subItemIndex, and on success plays the
// level's success effect and shows a part of the button. Calling it again repeats those effects.
bool HoldItemOverItem::CheckIfAllSubitemsAreDone() {
    HoldItemOverItem* parent = parentItem.get();
    if (!parent) return false;
    subItemIndex = parent->TargetIndex(parent->activeGameobject.get());
    if (subItemIndex < 0) {
        Log::Warning(gameObject().Path() + ": the parent item has no active target");
        return false;
    }
    // The group is made of the siblings that have this component, this item included; other
    // siblings are passed over.
    if (GameObject* holder = gameObject().parent())
        for (const auto& sibling : holder->children())
            if (auto* h = sibling->GetComponent<HoldItemOverItem>(); h && !h->CheckIfAllItemsAreFinished()) return false;
    if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->PlaySuccess(true);
    GameObject* grand = gameObject().parent() ? gameObject().parent()->parent() : nullptr;
    GameObject* button = grand ? grand->Find("Button") : nullptr;
    // The button needs at least two children, as the one at index 1 is what gets shown.
    if (GameObject* shown = button && button->childCount() > 1 ? button->GetChild(1) : nullptr) shown->SetActive(true);
    return true;
}

void HoldItemOverItem::SetSpriteForImageHolderAndPlayAnimation() {
    GameObject* target = activeGameobject.get();
    if (!target) {
        Log::Warning(gameObject().Path() + ": no active target for the sprite");
        return;
    }
    // An empty sprite name just skips the picture; the animation below still plays.
    if (!spriteThatNeedsToBeSet.empty()) {
        auto* ti = target->GetComponent<TargetItem>();
        if (engine::Image* img = ti ? ti->imageHolderForAnimatedSprite.get() : nullptr) img->SetSprite(spriteThatNeedsToBeSet);
    }
    Log::Info(target->name());
    // The state name comes from the object: a target called "Knee" plays "KneeActive".
    PlayTargetState(target, target->name() + "Active");
}

// --- waiting and gliding -----------------------------------------------------

void HoldItemOverItem::WaitForItemToFinishWorking(float time) { StartSequence(WaitSequence(time, pendingTarget_)); }

// Carries an item through its working time: wait, mark the target, show the clock if asked,
// complete if that was the last target, then return tray and movement. It can also be started
// through WaitForItemToFinishWorking, and then marks the target only if needsWaitTime is set.
engine::Task HoldItemOverItem::WaitSequence(float time, int targetIndex) {
    HideTray();
    co_await engine::WaitSeconds{time};
    // Looked up after the wait, as the target may be gone by then; the effects on it further down
    // are skipped in that case.
    GameObject* target = targetIndex >= 0 && targetIndex < static_cast<int>(targetItems.size())
                             ? targetItems[static_cast<size_t>(targetIndex)].get()
                             : nullptr;
    if (needsWaitTime) {
        if (target) MarkTargetDone(targetIndex);
        else Log::Warning(gameObject().Path() + ": the waited-on target is gone");
        // Must be cleared before StopHoldingItem, whose rules keep the tray hidden as long as the
        // item counts as waiting.
        alreadyWaiting = false;
    }
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (needsToShowClockAnimation && level) {
        level->PlayClockAnimation();
        co_await engine::WaitSeconds{DoctorLevelManager::kClockSeconds};
    }
    if (graphicsDissappearWhenTargetReached) {
        // Undoes what OnTriggerEnter2D set for the wait: the item becomes visible and may go back
        // to its place.
        SetGroupAlpha(1);
        if (ItemDragScript* d = Drag()) d->returnToStartPosition = true;
    }
    if ((fadeout || scale) && targetIndex >= 0 && targetIndex < static_cast<int>(fadeoutImages.size()))
        if (GameObject* mark = fadeoutImages[static_cast<size_t>(targetIndex)].get()) mark->SetActive(false);
    const bool finished = CheckIfAllItemsAreFinished();
    // Does the completing itself rather than through CompleteItem, with the second argument of
    // QuestCompleted set to true. It goes through the same flag, so neither path can report after
    // the other.
    if (finished && !completed_) {
        completed_ = true;
        PlayCheckIcon("CheckIconFinished");
        StopHoldingItem();
        PlayDoneMark();
        if (level) level->QuestCompleted(this, true);
    }
    if (showAdditionalItem) PlayAdditional("Hide");
    if (target && playFinishedItemUsingParticle) PlayTargetParticles(target);
    if (target && hideTargetGraphics) HideTargetGraphics(target);
    if (finished && !graphicsDissappearWhenTargetReached) co_await engine::WaitSeconds{kDoneWait};
    if (!DoctorLevelManager::allItemsDone && thisItemMakesCharacterSad)
        if (DoctorLevelManager* l = DoctorLevelManager::Get(world())) l->PlayCharacter("CharacterIdle");
    pendingTarget_ = -1;
    RestoreTray();
    // Comes last, after the effects have been shown. It also cancels a delayed lock that was asked
    // for on entry and has not yet taken hold.
    EnableMovementForAllItems();
}

void HoldItemOverItem::GoToPositionAndAnimate(Vec3 targetPosition, float timeOnPosition) {
    StartSequence(GlideSequence(targetPosition, timeOnPosition));
}

// Moves the item onto the target, plays its animation there for the given time, then hands it back
// to the drag component. HoldForGlide comes first, so that the player cannot pull the item away on
// the way.
engine::Task HoldItemOverItem::GlideSequence(Vec3 targetPosition, float timeOnPosition) {
    HoldForGlide();
    const Vec3 goal = LocalGoal(targetPosition);
    co_await GlideTowards(targetPosition);
    // The glide stops within 10 units of the goal, so the last bit is closed by a jump.
    transform().SetLocalPosition(goal);
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (level) level->DeactivateInnerItemsMovement();
    if (itemAnimatedWhenOverItem)
        if (auto* a = anim.get()) a->Play(animationName);
    co_await engine::WaitSeconds{timeOnPosition};
    PlayItemState(IdleStateName());
    if (ItemDragScript* d = Drag()) {
        // These three settings reverse HoldForGlide: the item is no longer held and starts on its
        // way back.
        d->isHoldingItem = false;
        d->returnToStartPosition = true;
        d->returningToStartPosition = true;
    }
    // Must be false before the popup can close. Update would otherwise drop its watch and return
    // without giving the tray back.
    gliding_ = false;
    if (opensPopup) {
        ShowPopup(itemPopup.get());
        LockAllItemsNow();
        if (justOpensPopup) RestoreTray();
    }
    HideIndicators();
    EnableMovementForAllItems();
    // Fetched again because the level found before the wait may no longer exist.
    if ((level = DoctorLevelManager::Get(world()))) level->ActivateInnerItemsMovement();
}

void HoldItemOverItem::Reflect(engine::TypeBuilder<HoldItemOverItem>& t) {
    using H = HoldItemOverItem;
    // Shared settings come from DoctorTreatment's own Reflect. The state kept in completed_,
    // awaitingPopup_, pendingTarget_ and awoken_ is not registered, whereas alreadyWaiting and
    // subItemIndex are, although the code also writes them while running.
    t.Name("HoldItemOverItem").Base<DoctorTreatment>()
        .Field("progressTime", &H::progressTime).Field("itemsProgressSpeed", &H::itemsProgressSpeed)
        .Field("progressTimeByItem", &H::progressTimeByItem)
        .Field("rub", &H::rub).Field("justDragToAppropriatePlace", &H::justDragToAppropriatePlace)
        .Field("fadeout", &H::fadeout).Field("scale", &H::scale)
        .Field("allFadeoutImages", &H::allFadeoutImages).Field("fadeoutImages", &H::fadeoutImages)
        
        .Field("playAnimationWhenGrabbed", &H::playAnimationWhenGrabbed)
        .Field("grabbedAnimationName", &H::grabbedAnimationName)
        .Field("animateWhenJustDragIsTrue", &H::animateWhenJustDragIsTrue)
        .Field("itemParticlePlayWhenOverItem", &H::itemParticlePlayWhenOverItem)
        .Field("itemParticlePlayWhenGrabed", &H::itemParticlePlayWhenGrabed)
        
        
        .Field("opensPopup", &H::opensPopup).Field("itemPopup", &H::itemPopup).Field("justOpensPopup", &H::justOpensPopup)
        .Field("opensAppropriatePanel", &H::opensAppropriatePanel).Field("popupItems", &H::popupItems)
        .Field("opensPanel", &H::opensPanel).Field("itemPanel", &H::itemPanel)
        .Field("thisItemOpensMiniGame", &H::thisItemOpensMiniGame)
        .Field("needsWaitTime", &H::needsWaitTime).Field("waitTime", &H::waitTime)
        .Field("alreadyWaiting", &H::alreadyWaiting).Field("needsToShowClockAnimation", &H::needsToShowClockAnimation)
        .Field("graphicsDissappearWhenTargetReached", &H::graphicsDissappearWhenTargetReached)
        .Field("goesToAppropriatePositionAndAnimate", &H::goesToAppropriatePositionAndAnimate)
        .Field("subItem", &H::subItem).Field("parentItem", &H::parentItem).Field("subItemIndex", &H::subItemIndex)
        .Field("itemDependsOnThisItem", &H::itemDependsOnThisItem)
        .Field("itemThatDependsOnThisItem", &H::itemThatDependsOnThisItem)
        .Field("itemNeedsToBeDoneBeforeThisOne", &H::itemNeedsToBeDoneBeforeThisOne)
        .Field("itemThatNeedToBeDone", &H::itemThatNeedToBeDone)
        .Field("needSpriteSetAndAnimationPlay", &H::needSpriteSetAndAnimationPlay)
        .Field("spriteThatNeedsToBeSet", &H::spriteThatNeedsToBeSet)
        .Field("additionalObjectAppearWhenItemIsActive", &H::additionalObjectAppearWhenItemIsActive)
        .Field("additionalObjectWhenItemActiveAnimated", &H::additionalObjectWhenItemActiveAnimated)
        .Field("additionalObjectAnimator", &H::additionalObjectAnimator)
        .Field("showAdditionalItem", &H::showAdditionalItem).Field("additionalObjectHolder", &H::additionalObjectHolder)
        .Field("soundNeedsToPlayWhenOnTarget", &H::soundNeedsToPlayWhenOnTarget).Field("soundName", &H::soundName)
        .Op("StopHoldingItem", &H::StopHoldingItem)
        .Op("WaitForItemToFinishWorking", &H::WaitForItemToFinishWorking)
        .Op("SetSpriteForImageHolderAndPlayAnimation", &H::SetSpriteForImageHolderAndPlayAnimation);
}

}  // namespace game
