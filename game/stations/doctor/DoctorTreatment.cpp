// The tray, hints and movement locks every doctor instrument shares.
#include "game/stations/doctor/DoctorTreatment.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

// The common groundwork for an instrument: drawing its targets, swapping the tray for the tutorial
// panel, locking its neighbours and gliding onto a spot. A draw runs DrawCount, then DrawOneTarget
// that many times, then DestroyUndrawn, and leaves lists that share one index, so position i in
// targetItems, itemsDone and the indicators means the same target. The movement locks are tied
// together by the level's movementGeneration: giving movement back raises it, and a delayed lock
// that finds it changed gives up. A glide needs HoldForGlide first and leaves the final placing on
// the goal to its caller.
engine::Animator* AnimatorOf(GameObject* o) { return o ? o->GetComponent<engine::Animator>() : nullptr; }
GameObject* FirstChild(GameObject* o) { return o && o->childCount() > 0 ? o->GetChild(0) : nullptr; }

void PlayState(GameObject* o, const std::string& state, float normalizedTime) {
    if (engine::Animator* a = AnimatorOf(o)) a->Play(state, 0, normalizedTime);
}

void DoctorTreatment::PlayItemState(const std::string& state) { PlayState(&gameObject(), state); }

bool DoctorTreatment::CheckIfAllItemsAreFinished() const {
    return std::all_of(itemsDone.begin(), itemsDone.end(), [](bool b) { return b; });
}

// Gives the index shared by the per-target lists, or -1. Null is turned away first because an
// empty reference in the list could otherwise match it.
int DoctorTreatment::TargetIndex(const GameObject* target) const {
    if (!target) return -1;
    for (size_t i = 0; i < targetItems.size(); ++i)
        if (targetItems[i].get() == target) return static_cast<int>(i);
    return -1;
}
// An index out of range reads as not done, so the -1 from TargetIndex can be passed straight in. A
// caller that must tell "not a target" from "not done" has to test the index itself.
bool DoctorTreatment::TargetDone(int i) const {
    return i >= 0 && i < static_cast<int>(itemsDone.size()) && itemsDone[static_cast<size_t>(i)];
}

ItemDragScript* DoctorTreatment::Drag() const { return GetComponent<ItemDragScript>(); }
bool DoctorTreatment::DragOn() const {
    ItemDragScript* d = Drag();
    return d && d->isActiveAndEnabled();
}
// This does not ask whether the drag component is enabled. During a glide the component is
// switched off but still flagged as holding, so the trigger handlers that test Held go on
// reacting.
bool DoctorTreatment::Held() const {
    ItemDragScript* d = Drag();
    return d && d->isHoldingItem;
}

void DoctorTreatment::ShowActiveGraphics(bool active) {
    if (GameObject* o = activeItemGraphicsHolder.get()) o->SetActive(active);
    if (GameObject* o = inactiveItemGraphicsHoler.get()) o->SetActive(!active);
}

// Sets each marker both ways instead of just showing some. With itemsDone {true, false} and
// onlyUndone, marker 0 is switched off and marker 1 on.
void DoctorTreatment::ShowIndicators(bool onlyUndone) {
    for (size_t i = 0; i < indicatorImagesObjects.size(); ++i)
        if (GameObject* o = indicatorImagesObjects[i].get()) o->SetActive(!onlyUndone || !TargetDone(static_cast<int>(i)));
}
void DoctorTreatment::HideIndicators() {
    for (auto& i : indicatorImagesObjects)
        if (GameObject* o = i.get()) o->SetActive(false);
}
void DoctorTreatment::RestoreTray() {
    if (GameObject* o = tutorialObjectHolder.get()) o->SetActive(false);
    if (GameObject* o = buttonsHolder.get()) o->SetActive(true);
}
void DoctorTreatment::HideTray() {
    if (GameObject* o = buttonsHolder.get()) o->SetActive(false);
    if (GameObject* o = tutorialObjectHolder.get()) o->SetActive(true);
}

// Sets up the panel while an item is in use; RestoreTray is its counterpart. An item without a
// tutorial picture leaves the image as the previous item set it.
void DoctorTreatment::ShowTutorialPanel() {
    ShowIndicators(true);
    if (GameObject* o = buttonsHolder.get()) o->SetActive(false);
    if (engine::Image* img = tutorialImageHolder.get(); img && !thisItemTutorialImage.empty())
        img->SetSprite(thisItemTutorialImage);
    // The panel must be active before the check icon is played, because PlayCheckIcon skips an
    // icon that is inactive in the hierarchy.
    if (GameObject* o = tutorialObjectHolder.get()) o->SetActive(true);
    PlayCheckIcon(CheckIfAllItemsAreFinished() ? "CheckIconVisible" : "CheckIconInvis");
}

void DoctorTreatment::PlayCheckIcon(const std::string& state) {
    // The panel is hidden while no item is in use; its icon then has nothing to show.
    GameObject* icon = FirstChild(tutorialCheckImageObjectHolder.get());
    if (icon && icon->activeInHierarchy()) PlayState(icon, state);
}

void DoctorTreatment::PlayFinishedMarks() {
    PlayState(FirstChild(tutorialCheckImageObjectHolder.get()), "CheckIconFinished");
    PlayDoneMark();
}

void DoctorTreatment::PlayDoneMark() { PlayState(finishedUsingItemMarkHolder.get(), "ItemDoneAnimation"); }

// --- the draw of the targets ------------------------------------------------

int DoctorTreatment::DrawCount() {
    int count = targetItemsCountMin;
    // The upper bound is exclusive: 2 and 5 give 2, 3 or 4, and equal bounds skip the random call.
    if (targetItemsCountMin != targetItemsCountMax)
        count = world().random().Range(targetItemsCountMin, std::max(targetItemsCountMin, targetItemsCountMax));
    const int available = static_cast<int>(allTargetItems.size());
    // DrawOneTarget takes a candidate out each time, so asking for 4 with 3 there would draw from
    // an empty list. The count is cut to 3 and logged.
    if (count > available) {
        engine::Log::Warning(gameObject().Path() + ": " + std::to_string(count) + " targets asked for, " +
                             std::to_string(available) + " there");
        count = available;
    }
    return std::max(count, 0);
}

// Needs at least one candidate left, which the clamp in DrawCount ensures. The draw indexes the
// shrinking list: from A, B, C, D the draws 1 and 1 pick B and then C. The recorded draws
// therefore make sense only when replayed in order with the same removals.
int DoctorTreatment::DrawOneTarget() {
    const int r = world().random().Range(0, static_cast<int>(allTargetItems.size()));
    targetItems.push_back(allTargetItems[static_cast<size_t>(r)]);
    allTargetItems.erase(allTargetItems.begin() + r);
    targetIndices.push_back(r);
    // The indicator leaves at the same index as its candidate, so the remaining entries of both
    // lists still line up for the next draw.
    if (r < static_cast<int>(allIndicatorImagesObjectHolders.size())) {
        indicatorImagesObjects.push_back(allIndicatorImagesObjectHolders[static_cast<size_t>(r)]);
        allIndicatorImagesObjectHolders.erase(allIndicatorImagesObjectHolders.begin() + r);
    }
    itemsDone.push_back(false);
    return r;
}

// Whatever is still in the candidate lists counts as undrawn, so this must come after the last
// draw.
void DoctorTreatment::DestroyUndrawn() {
    for (auto& c : allTargetItems)
        if (GameObject* o = c.get()) world().Destroy(o);
    allTargetItems.clear();
    for (auto& i : allIndicatorImagesObjectHolders)
        if (GameObject* o = i.get()) world().Destroy(o);
    allIndicatorImagesObjectHolders.clear();
}

// --- movement locks ----------------------------------------------------------

void DoctorTreatment::LockAllItemsNow() {
    transform().SetLocalScale({1, 1, 1});
    // The parent's children include this item, so its own drag goes off too.
    if (GameObject* parent = gameObject().parent())
        for (const auto& sibling : parent->children())
            if (auto* d = sibling->GetComponent<ItemDragScript>()) d->SetEnabled(false);
    if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->DeactivateOuterItemsMovement();
}

// Remembers the generation at the time of the request. If it is 3 now and
// EnableMovementForAllItems raises it to 4 during the wait, LockLater ends without locking
// anything.
void DoctorTreatment::DisableMovementForAllItemsAfterTime(float time) {
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    StartSequence(LockLater(time, level ? level->movementGeneration : 0));
}

engine::Task DoctorTreatment::LockLater(float seconds, int generation) {
    co_await engine::WaitSeconds{seconds};
    // Looked up again after the wait, since the level may have gone meanwhile. Without one there
    // is no generation to compare and the lock goes ahead.
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    // Movement given back meanwhile wins over a lock asked for before it.
    if (level && level->movementGeneration != generation) co_return;
    LockAllItemsNow();
}

void DoctorTreatment::EnableMovementForAllItems() {
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    // Raising the generation cancels the delayed locks still waiting, which would otherwise freeze
    // the items again after they were released here.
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

// --- the glide onto a target -------------------------------------------------

void DoctorTreatment::HoldForGlide() {
    gliding_ = true;
    HideTray();
    LockAllItemsNow();
    if (ItemDragScript* d = Drag()) {
        // Set after the lock, so that the item is disabled for the pointer yet still counts as
        // held.
        d->returnToStartPosition = false;
        d->isHoldingItem = true;
    }
}

// The glide writes local positions, so a world target is first brought into the parent's space;
// without a parent the two are the same.
Vec3 DoctorTreatment::LocalGoal(Vec3 worldTarget) const {
    const engine::Transform* parent = transform().parent();
    Vec3 goal = parent ? parent->InverseTransformPoint(worldTarget) : worldTarget;
    goal.z = 0;
    return goal;
}

// The goal is worked out once, so a target that moves later is not followed. With the limit of
// 1600, a distance of 3000 along x takes a step of 1600 and one of 1400, with a pause after each.
// It may stop just under 10 units short on either axis.
engine::Task DoctorTreatment::GlideTowards(Vec3 worldTarget) {
    const Vec3 goal = LocalGoal(worldTarget);
    for (;;) {
        const Vec3 p = transform().localPosition();
        const float dx = goal.x - p.x, dy = goal.y - p.y;
        if (std::abs(dx) < kGlideNear && std::abs(dy) < kGlideNear) break;
        // Past the check above at least one axis is 10 or more away, so the distance cannot be
        // zero in the divisions below.
        const float dist = std::sqrt(dx * dx + dy * dy);
        const float move = std::min(dist, kGlideMaxStep);
        transform().SetLocalPosition({p.x + dx / dist * move, p.y + dy / dist * move, p.z});
        co_await engine::WaitSeconds{kGlideStep};
    }
}

void DoctorTreatment::Reflect(engine::TypeBuilder<DoctorTreatment>& t) {
    using D = DoctorTreatment;
    // The drawn lists are registered along with the settings, but awakeDone, gliding_ and
    // targetsDrawn_ are not.
    t.Name("DoctorTreatment").Base<Component>()
        .Field("allTargetItems", &D::allTargetItems).Field("targetItemsCountMin", &D::targetItemsCountMin)
        .Field("targetItemsCountMax", &D::targetItemsCountMax).Field("targetItems", &D::targetItems)
        .Field("targetIndices", &D::targetIndices).Field("itemsDone", &D::itemsDone)
        .Field("activeGameobject", &D::activeGameobject)
        .Field("allIndicatorImagesObjectHolders", &D::allIndicatorImagesObjectHolders)
        .Field("indicatorImagesObjects", &D::indicatorImagesObjects)
        .Field("tutorialObjectHolder", &D::tutorialObjectHolder).Field("tutorialImageHolder", &D::tutorialImageHolder)
        .Field("thisItemTutorialImage", &D::thisItemTutorialImage)
        .Field("tutorialCheckImageObjectHolder", &D::tutorialCheckImageObjectHolder)
        .Field("buttonsHolder", &D::buttonsHolder).Field("finishedUsingItemMarkHolder", &D::finishedUsingItemMarkHolder)
        .Field("itemAnimatedWhenOverItem", &D::itemAnimatedWhenOverItem).Field("anim", &D::anim)
        .Field("animationName", &D::animationName)
        .Field("playFinishedItemUsingParticle", &D::playFinishedItemUsingParticle)
        .Field("hideTargetGraphics", &D::hideTargetGraphics)
        .Field("thisItemMakesCharacterSad", &D::thisItemMakesCharacterSad)
        .Field("swapItemGraphics", &D::swapItemGraphics).Field("activeItemGraphicsHolder", &D::activeItemGraphicsHolder)
        .Field("inactiveItemGraphicsHoler", &D::inactiveItemGraphicsHoler)
        .Op("EnableMovementForAllItems", &D::EnableMovementForAllItems)
        .Op("DisableMovementForAllItemsAfterTime", &D::DisableMovementForAllItemsAfterTime);
}

}  // namespace game
