// The bone puzzle.
#include "game/stations/doctor/BonePuzzleManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "game/RunReset.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

// --- the manager -------------------------------------------------------------

void BonePuzzleManager::OnEnable() {
    // Enabling the object again after the game has begun keeps the points and the matched pieces.
    if (gameStarted) return;
    // Pieces hold no link to the manager; they find it through this static reference to read the
    // return speed and report matches.
    bonePuzzleManager.Reset(this);
    StartSequence(StartGameCoroutine());
}

// Skips the gameStarted check, so calling it during or after a game starts over with zero points
// and all listed pieces reset.
void BonePuzzleManager::StartGame() { StartSequence(StartGameCoroutine()); }

engine::Task BonePuzzleManager::StartGameCoroutine() {
    co_await engine::WaitSeconds{kStartDelay};
    gameStarted = true;
    points = 0;
    completing_ = false;
    // Empty entries and objects without a BonePartScript are passed over.
    for (auto& p : boneParts)
        if (auto* b = p ? p->GetComponent<BonePartScript>() : nullptr) b->ResetPart(bonePartsDraggingSpeed);
}

bool BonePuzzleManager::CheckForLevelFinished() const {
    const bool done = points == maxPoints;
    if (done) Log::Info("Game finished points!");
    return done;
}

void BonePuzzleManager::UpdateProgressBar() {
    points += 1;
    StartSequence(FinishCheckAtEndOfFrame());
}

engine::Task BonePuzzleManager::FinishCheckAtEndOfFrame() {
    // Waiting for the end of the frame lets matches made in the same frame all count before the
    // test. With 1 point and two such matches, both checks see 3 of 3, and GameCompleted lets only
    // the first one through.
    co_await engine::EndOfFrame{};
    if (CheckForLevelFinished()) GameCompleted();
}

void BonePuzzleManager::GameCompleted() {
    if (completing_) return;
    // Set before the sequence starts, so a second call during the 0.2 s delay does nothing. A new
    // game clears it.
    completing_ = true;
    StartSequence(GameCompletedCoroutine());
}

engine::Task BonePuzzleManager::GameCompletedCoroutine() {
    co_await engine::WaitSeconds{kCompletedDelay};
    if (auto* game = GetComponent<ItemGame>()) game->GameFinished();
    HoldItemOverItem* item = rendgenItem.get();
    // A missing item gives -1, the same as no active target, so both cases end in the warning
    // below. The close button still appears, and the player is not left stuck in the puzzle.
    const int target = item ? item->TargetIndex(item->activeGameobject.get()) : -1;
    if (target >= 0) item->MarkTargetDone(target);
    else Log::Warning(gameObject().Path() + ": the x-ray item has no active target to finish");
    if (GameObject* b = closeButtonFinishedAnimationHolder.get()) b->SetActive(true);
    // Asked only after this puzzle's own target has been marked, so that target can count towards
    // the finished set.
    if (item && item->CheckIfAllItemsAreFinished()) {
        item->PlayFinishedMarks();
    }
    Log::Info("Game finished!");
}

void BonePuzzleManager::ResetClassValues() {
    // Both values are static and outlive any single puzzle object, so they have to be cleared
    // explicitly.
    bonePuzzleManager.Reset();
    points = 0;
}
static const RunReset resetBonesOnNewRun{&BonePuzzleManager::ResetClassValues};

void BonePuzzleManager::Reflect(engine::TypeBuilder<BonePuzzleManager>& t) {
    using B = BonePuzzleManager;
    t.Name("BonePuzzleManager").Base<Component>()
        .Field("boneParts", &B::boneParts).Field("bonePartsReturningSpeed", &B::bonePartsReturningSpeed)
        .Field("bonePartsDraggingSpeed", &B::bonePartsDraggingSpeed).Field("maxPoints", &B::maxPoints)
        .Field("rendgenItem", &B::rendgenItem).Field("gameStarted", &B::gameStarted)
        .Field("closeButtonFinishedAnimationHolder", &B::closeButtonFinishedAnimationHolder)
        .Op("StartGame", &B::StartGame).Op("UpdateProgressBar", &B::UpdateProgressBar).Op("GameCompleted", &B::GameCompleted);
}

// --- a piece or a slot -------------------------------------------------------

void BonePartScript::Start() {
    // Whichever of Start and ResetPart runs first records the home position. The flag keeps the
    // other from overwriting it, perhaps with a place the piece was dragged to.
    if (!started_) startPosition = transform().localPosition();
    started_ = true;
    // A piece has its collider on only while it is held, so pieces lying around set off no slot.
    // Slots leave theirs on.
    if (part) SetCollider(false);
}

void BonePartScript::SetCollider(bool on) {
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}

void BonePartScript::ResetPart(float draggingSpeed) {
    if (!started_) {
        startPosition = transform().localPosition();
        started_ = true;
    }
    // A return or a glide to a slot that is still running would otherwise move the piece away
    // again after it is put back.
    StopAllSequences();
    boneMatched = false;
    holdingThisPart = false;
    transform().SetLocalPosition(startPosition);
    if (auto* d = GetComponent<ItemDragScript>()) {
        // Undoes what a match did to dragging: the glide disables the script and the match sets
        // its speed to 0.
        d->SetEnabled(true);
        d->draggingSpeed = draggingSpeed;
    }
    if (GameObject* s = smallImageObject.get()) s->SetActive(true);
}

void BonePartScript::OnPointerDown(engine::PointerEventData&) {
    // Slots carry this same component, so presses on them are dropped here, as are presses on
    // pieces already placed.
    if (!part || boneMatched) return;
    // A new press wins over a return still running.
    if (returning_.id != 0) StopSequence(returning_);
    returning_ = {};
    holdingThisPart = true;
    SetCollider(true);
}

void BonePartScript::OnPointerUp(engine::PointerEventData&) {
    // The release that follows a match leaves the piece on its slot.
    if (!part || boneMatched) return;
    holdingThisPart = false;
    SetCollider(false);
    ReturnToStartPosition();
}

void BonePartScript::ReturnToStartPosition() {
    // Two returns at once would both move the piece, at double speed.
    if (returning_.id != 0) StopSequence(returning_);
    returning_ = StartSequence(ReturnToStartPositionCoroutine());
}

engine::Task BonePartScript::ReturnToStartPositionCoroutine() {
    BonePuzzleManager* m = BonePuzzleManager::bonePuzzleManager.get();
    // Without a running puzzle the fallback equals the manager's default speed.
    const float speed = m ? m->bonePartsReturningSpeed : 20;
    for (;;) {
        const Vec3 p = transform().localPosition();
        const float dx = startPosition.x - p.x, dy = startPosition.y - p.y;
        const float dist = std::sqrt(dx * dx + dy * dy);
        if (dist < kReturnNear) break;
        // The speed is a distance per step, not per second. From 50 units away at speed 20 the
        // piece moves 20, 20 and then the remaining 10, as the minimum prevents overshooting. The
        // break above keeps dist at 2 or more, so the division below can't meet zero.
        const float move = std::min(dist, speed);
        transform().SetLocalPosition({p.x + dx / dist * move, p.y + dy / dist * move, p.z});
        co_await engine::WaitSeconds{kStep};
    }
    // Closes the last gap of under 2 units and restores z, which the loop left alone.
    transform().SetLocalPosition(startPosition);
    returning_ = {};
}

void BonePartScript::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!part || boneMatched || !holdingThisPart) return;
    auto* slot = other.gameObject().GetComponent<BonePartScript>();
    // Only a slot with the same index counts; another piece is turned away even if its index
    // matches.
    if (!slot || slot->part || slot->boneIndex != boneIndex) return;
    // Set first, so touching the slot again can't score the same piece twice.
    boneMatched = true;
    holdingThisPart = false;
    StartSequence(GoToAppropriatePosition(&other.gameObject()));
    if (auto* d = GetComponent<ItemDragScript>()) d->draggingSpeed = 0;
    SetCollider(false);
    DoctorSoundManager::PlaySound(world(), "BoneMatchedSound");
    PlayState(&other.gameObject(), "BonesSuccess");
    if (GameObject* s = smallImageObject.get()) s->SetActive(false);
    if (BonePuzzleManager* m = BonePuzzleManager::bonePuzzleManager.get()) m->UpdateProgressBar();
    else Log::Warning(gameObject().Path() + ": no bone puzzle running to count the match");
}

engine::Task BonePartScript::GoToAppropriatePosition(GameObject* target) {
    if (auto* d = GetComponent<ItemDragScript>()) d->SetEnabled(false);
    // The slot may be destroyed while this sequence waits, so it is held by reference and looked
    // up afresh on each pass. If it is gone, the piece stays where it is.
    engine::Ref<GameObject> slot(target);
    for (;;) {
        GameObject* t = slot.get();
        if (!t) co_return;
        // The slot's local position is used directly as the piece's own, which only lines up if
        // the parents of both share the same frame.
        const Vec3 goal{t->transform().localPosition().x, t->transform().localPosition().y, 0};
        Vec3 p = transform().localPosition();
        if (std::abs(goal.x - p.x) < kMatchNear && std::abs(goal.y - p.y) < kMatchNear) break;
        // Covers a share of the remaining gap each pass: at 60 frames per second 15 / 60 gives a
        // quarter, so the piece slows as it nears. The cap at 1 keeps a frame longer than 1/15 s
        // from throwing it past the slot.
        const float k = std::min(1.0f, kMatchFactor * world().time().deltaTime());
        transform().SetLocalPosition({p.x + (goal.x - p.x) * k, p.y + (goal.y - p.y) * k, 0});
        co_await engine::WaitSeconds{kStep};
    }
    if (GameObject* t = slot.get())
        transform().SetLocalPosition({t->transform().localPosition().x, t->transform().localPosition().y, 0});
}

void BonePartScript::Reflect(engine::TypeBuilder<BonePartScript>& t) {
    using B = BonePartScript;
    t.Name("BonePartScript").Base<Component>()
        .Field("boneIndex", &B::boneIndex).Field("boneMatched", &B::boneMatched).Field("startPosition", &B::startPosition)
        .Field("holdingThisPart", &B::holdingThisPart).Field("smallImageObject", &B::smallImageObject).Field("part", &B::part)
        .Op("ReturnToStartPosition", &B::ReturnToStartPosition);
}

}  // namespace game
