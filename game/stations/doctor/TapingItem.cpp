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
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

namespace {

void Play(GameObject* o, const std::string& state) {
    if (auto* a = o ? o->GetComponent<engine::Animator>() : nullptr) a->Play(state);
}

void PlayParticles(GameObject* holder) {
    if (auto* p = holder ? holder->GetComponent<engine::ParticleSystem>() : nullptr) p->Play();
}

}  // namespace

ItemDragScript* TapingItem::Drag() const { return GetComponent<ItemDragScript>(); }
bool TapingItem::DragOn() const {
    ItemDragScript* d = Drag();
    return d && d->isActiveAndEnabled();
}
bool TapingItem::Held() const {
    ItemDragScript* d = Drag();
    return d && d->isHoldingItem;
}

int TapingItem::TargetIndex(const GameObject* target) const {
    if (!target) return -1;
    for (size_t i = 0; i < targetItems.size(); ++i)
        if (targetItems[i].get() == target) return static_cast<int>(i);
    return -1;
}
bool TapingItem::TargetDone(int i) const {
    return i >= 0 && i < static_cast<int>(itemsDone.size()) && itemsDone[static_cast<size_t>(i)];
}
bool TapingItem::CheckIfAllItemsAreFinished() const {
    return std::all_of(itemsDone.begin(), itemsDone.end(), [](bool b) { return b; });
}

void TapingItem::SetItemAwake() {
    int count = targetItemsCountMin;
    if (targetItemsCountMin != targetItemsCountMax)
        count = world().random().Range(targetItemsCountMin, std::max(targetItemsCountMin, targetItemsCountMax));
    const int available = static_cast<int>(allTargetItems.size());
    if (count > available) {
        Log::Warning(gameObject().Path() + ": " + std::to_string(count) + " targets asked for, " +
                     std::to_string(available) + " there");
        count = available;
    }
    count = std::max(count, 0);
    for (auto& i : allIndicatorImagesObjectHolders)
        if (GameObject* o = i.get()) o->SetActive(false);
    targetItems.clear();
    itemsDone.clear();
    targetIndices.clear();
    indicatorImagesObjects.clear();
    for (int n = 0; n < count; ++n) {
        const int r = world().random().Range(0, static_cast<int>(allTargetItems.size()));
        targetItems.push_back(allTargetItems[static_cast<size_t>(r)]);
        allTargetItems.erase(allTargetItems.begin() + r);
        targetIndices.push_back(r);
        if (r < static_cast<int>(allIndicatorImagesObjectHolders.size())) {
            indicatorImagesObjects.push_back(allIndicatorImagesObjectHolders[static_cast<size_t>(r)]);
            allIndicatorImagesObjectHolders.erase(allIndicatorImagesObjectHolders.begin() + r);
        }
        itemsDone.push_back(false);
    }
    tapsOnItem = 0;
    canTap = true;
    for (auto& c : allTargetItems)
        if (GameObject* o = c.get()) world().Destroy(o);
    allTargetItems.clear();
    for (auto& i : allIndicatorImagesObjectHolders)
        if (GameObject* o = i.get()) world().Destroy(o);
    allIndicatorImagesObjectHolders.clear();
    if (swapItemGraphics) ShowActiveGraphics(false);
}

void TapingItem::ShowActiveGraphics(bool active) {
    if (GameObject* o = activeItemGraphicsHolder.get()) o->SetActive(active);
    if (GameObject* o = inactiveItemGraphicsHoler.get()) o->SetActive(!active);
}

void TapingItem::ShowIndicators(bool onlyUndone) {
    for (size_t i = 0; i < indicatorImagesObjects.size(); ++i)
        if (GameObject* o = indicatorImagesObjects[i].get()) o->SetActive(!onlyUndone || !TargetDone(static_cast<int>(i)));
}
void TapingItem::HideIndicators() {
    for (auto& i : indicatorImagesObjects)
        if (GameObject* o = i.get()) o->SetActive(false);
}
void TapingItem::RestoreTray() {
    if (GameObject* o = tutorialObjectHolder.get()) o->SetActive(false);
    if (GameObject* o = buttonsHolder.get()) o->SetActive(true);
}
void TapingItem::HideTray() {
    if (GameObject* o = buttonsHolder.get()) o->SetActive(false);
    if (GameObject* o = tutorialObjectHolder.get()) o->SetActive(true);
}
void TapingItem::PlayCheckIcon(const std::string& state) {
    GameObject* holder = tutorialCheckImageObjectHolder.get();
    GameObject* icon = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    if (icon && icon->activeInHierarchy()) Play(icon, state);
}

// --- movement locks ----------------------------------------------------------

void TapingItem::LockAllItemsNow() {
    transform().SetLocalScale({1, 1, 1});
    if (GameObject* parent = gameObject().parent())
        for (const auto& sibling : parent->children())
            if (auto* d = sibling->GetComponent<ItemDragScript>()) d->SetEnabled(false);
    if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->DeactivateOuterItemsMovement();
}

void TapingItem::DisableMovementForAllItemsAfterTime(float time) {
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    StartSequence(LockLater(time, level ? level->movementGeneration : 0));
}

engine::Task TapingItem::LockLater(float seconds, int generation) {
    co_await engine::WaitSeconds{seconds};
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (level && level->movementGeneration != generation) co_return;
    LockAllItemsNow();
}

void TapingItem::EnableMovementForAllItems() {
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (level) ++level->movementGeneration;
    auto enable = [](GameObject* o) {
        if (auto* d = o ? o->GetComponent<ItemDragScript>() : nullptr) {
            d->SetEnabled(true);
            d->returningToStartPosition = true;
        }
    };
    if (GameObject* parent = gameObject().parent())
        for (const auto& sibling : parent->children()) enable(sibling.get());
    if (level)
        for (auto& o : level->outerItems) enable(o.get());
}

// --- picking up, letting go, tapping -----------------------------------------

void TapingItem::OnPointerDown(engine::PointerEventData&) {
    if (readyForTapping) {
        if (canTap && itemAnimatedWhenOverItem) StartSequence(TapSequence());
        return;
    }
    if (!DragOn() || CheckIfAllItemsAreFinished()) return;
    ShowIndicators(true);
    if (GameObject* o = buttonsHolder.get()) o->SetActive(false);
    if (engine::Image* img = tutorialImageHolder.get(); img && !thisItemTutorialImage.empty())
        img->SetSprite(thisItemTutorialImage);
    if (GameObject* o = tutorialObjectHolder.get()) o->SetActive(true);
    PlayCheckIcon(CheckIfAllItemsAreFinished() ? "CheckIconVisible" : "CheckIconInvis");
    if (thisItemMakesCharacterSad && !DoctorLevelManager::allItemsDone)
        if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->PlayCharacter("CharacterSad");
    if (!targetItems.empty())
        if (GameObject* first = targetItems.front().get(); first && first->parent())
            first->parent()->transform().SetAsLastSibling();
    if (swapItemGraphics) ShowActiveGraphics(true);
}

void TapingItem::OnPointerUp(engine::PointerEventData&) {
    if (readyForTapping || gliding_ || !DragOn()) return;
    HideIndicators();
    RestoreTray();
    if (thisItemMakesCharacterSad && !DoctorLevelManager::allItemsDone)
        if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->PlayCharacter("CharacterIdle");
}

void TapingItem::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!Held() || readyForTapping || gliding_) return;
    GameObject* target = &other.gameObject();
    const int i = TargetIndex(target);
    if (i < 0) return;
    activeGameobject.Reset(target);
    if (TargetDone(i)) return;
    HideIndicators();
    if (GameObject* h = tappingAnimationHolder.get()) h->SetActive(true);
    GoToPositionAndAnimate(target->transform().position(), 0);
}

void TapingItem::GoToPositionAndAnimate(Vec3 targetPosition, float) {
    StartSequence(GlideSequence(targetPosition));
}

engine::Task TapingItem::GlideSequence(Vec3 targetPosition) {
    gliding_ = true;
    HideTray();
    LockAllItemsNow();
    if (ItemDragScript* d = Drag()) {
        d->returnToStartPosition = false;
        d->isHoldingItem = true;
    }
    engine::Transform* parent = transform().parent();
    Vec3 goal = parent ? parent->InverseTransformPoint(targetPosition) : targetPosition;
    goal.z = 0;
    for (;;) {
        const Vec3 p = transform().localPosition();
        const float dx = goal.x - p.x, dy = goal.y - p.y;
        if (std::abs(dx) < kGlideNear && std::abs(dy) < kGlideNear) break;
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float move = std::min(dist, kGlideMaxStep);
        transform().SetLocalPosition({p.x + dx / dist * move, p.y + dy / dist * move, p.z});
        co_await engine::WaitSeconds{kGlideStep};
    }
    GameObject* target = activeGameobject.get();
    if (ObjectAnimateWhenTargetReached && target) Play(target->Find("AnimationHolder"), target->name() + "Active");
    // Each target starts its own count; a single count would let only the first one finish.
    tapsOnItem = 0;
    canTap = true;
    readyForTapping = true;
    transform().SetLocalPosition(goal);
    if (setItemScaleWhenTargetReached) transform().SetLocalScale(itemReachedScale);
    if (gameObject().childCount() > 1) gameObject().GetChild(1)->SetActive(true);
    if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->DeactivateInnerItemsMovement();
    gliding_ = false;
}

engine::Task TapingItem::TapSequence() {
    canTap = false;
    if (!itemSound.empty()) DoctorSoundManager::PlaySound(world(), itemSound);
    const bool last = tapsOnItem + 1 == tapsNeeded;
    if (auto* a = anim.get()) a->Play(last ? gameObject().name() + "TapingFinal" : animationName);
    if (GameObject* h = tappingAnimationHolder.get()) h->SetActive(false);
    co_await engine::WaitSeconds{kTapSeconds};
    tapsOnItem += 1;
    if (tapsOnItem != tapsNeeded) {
        canTap = true;
        if (GameObject* h = tappingAnimationHolder.get()) h->SetActive(true);
        co_return;
    }
    GameObject* target = activeGameobject.get();
    const int i = TargetIndex(target);
    if (i >= 0) itemsDone[static_cast<size_t>(i)] = true;
    else Log::Warning(gameObject().Path() + ": the taped target is gone");
    PlayItemState(IdleStateName());
    if (ItemDragScript* d = Drag()) {
        d->Release();
        d->returnToStartPosition = true;
    }
    HideIndicators();
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (CheckIfAllItemsAreFinished()) {
        PlayCheckIcon("CheckIconVisible");
        PlayCheckIcon("CheckIconFinished");
        Play(finishedUsingItemMarkHolder.get(), "ItemDoneAnimation");
        if (level) level->QuestCompleted(this);
        else Log::Warning(gameObject().Path() + ": no DoctorLevelManager to report to");
        RestoreTray();
        if (thisItemMakesCharacterSad && !DoctorLevelManager::allItemsDone && (level = DoctorLevelManager::Get(world())))
            level->PlayCharacter("CharacterIdle");
    }
    readyForTapping = false;
    if (hideTargetGraphics && target) {
        co_await engine::WaitSeconds{kHideTargetDelay};
        if ((target = activeGameobject.get()))
            if (GameObject* pic = target->Find("AnimationHolder")) pic->SetActive(false);
    }
    if (playFinishedItemUsingParticle) {
        DoctorSoundManager::PlaySound(world(), "SmallParticle");
        if (target) PlayParticles(target->Find("ParticleHolder"));
    }
    EnableMovementForAllItems();
    if ((level = DoctorLevelManager::Get(world()))) level->ActivateInnerItemsMovement();
}

void TapingItem::Reflect(engine::TypeBuilder<TapingItem>& t) {
    using T = TapingItem;
    t.Name("TapingItem").Base<Component>()
        .Field("allTargetItems", &T::allTargetItems).Field("targetItemsCountMin", &T::targetItemsCountMin)
        .Field("targetItemsCountMax", &T::targetItemsCountMax).Field("targetItems", &T::targetItems)
        .Field("itemsDone", &T::itemsDone).Field("targetIndices", &T::targetIndices)
        .Field("allIndicatorImagesObjectHolders", &T::allIndicatorImagesObjectHolders)
        .Field("indicatorImagesObjects", &T::indicatorImagesObjects)
        .Field("tapsNeeded", &T::tapsNeeded).Field("tapsOnItem", &T::tapsOnItem)
        .Field("readyForTapping", &T::readyForTapping).Field("canTap", &T::canTap)
        .Field("tutorialObjectHolder", &T::tutorialObjectHolder).Field("buttonsHolder", &T::buttonsHolder)
        .Field("tutorialImageHolder", &T::tutorialImageHolder).Field("thisItemTutorialImage", &T::thisItemTutorialImage)
        .Field("tutorialCheckImageObjectHolder", &T::tutorialCheckImageObjectHolder)
        .Field("finishedUsingItemMarkHolder", &T::finishedUsingItemMarkHolder)
        .Field("thisItemMakesCharacterSad", &T::thisItemMakesCharacterSad)
        .Field("itemAnimatedWhenOverItem", &T::itemAnimatedWhenOverItem).Field("anim", &T::anim)
        .Field("animationName", &T::animationName)
        .Field("playFinishedItemUsingParticle", &T::playFinishedItemUsingParticle)
        .Field("ObjectAnimateWhenTargetReached", &T::ObjectAnimateWhenTargetReached)
        .Field("activeGameobject", &T::activeGameobject).Field("hideTargetGraphics", &T::hideTargetGraphics)
        .Field("swapItemGraphics", &T::swapItemGraphics).Field("activeItemGraphicsHolder", &T::activeItemGraphicsHolder)
        .Field("inactiveItemGraphicsHoler", &T::inactiveItemGraphicsHoler)
        .Field("setItemScaleWhenTargetReached", &T::setItemScaleWhenTargetReached)
        .Field("itemReachedScale", &T::itemReachedScale).Field("itemSound", &T::itemSound)
        .Field("tappingAnimationHolder", &T::tappingAnimationHolder)
        .Op("EnableMovementForAllItems", &T::EnableMovementForAllItems)
        .Op("DisableMovementForAllItemsAfterTime", &T::DisableMovementForAllItemsAfterTime);
}

}  // namespace game
