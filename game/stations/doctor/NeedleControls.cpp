// Stitching the wound.
#include "game/stations/doctor/NeedleControls.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/interaction/ItemDragCommon.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

namespace {

// "ColliderK1" starts stitch K, "ColliderK2" ends it.
bool IsStart(const std::string& n) { return n.size() == 10 && n.rfind("Collider", 0) == 0 && n[9] == '1'; }
// The prefix fills positions 0 to 7, position 8 is the stitch and position 9 the end, so
// "Collider31" and "Collider32" belong together. The length of 10 allows one character for the
// stitch.
bool IsEnd(const std::string& n) { return n.size() == 10 && n.rfind("Collider", 0) == 0 && n[9] == '2'; }

// Switches only the picture, so the object and its children stay active. A null object or one
// without an image is ignored.
void SetImage(GameObject* o, bool on) {
    if (auto* img = o ? o->GetComponent<engine::Image>() : nullptr) img->SetEnabled(on);
}

}  // namespace

void NeedleControls::Awake() {
    // Drawn once per instance and not in StartGame, so each wound keeps its tilt when the game is
    // reopened.
    woundAngle1 = world().random().Range(-30, 0);
    woundAngle2 = world().random().Range(-30, 0);
}

void NeedleControls::Start() {
    if (GameObject* limit = world().Find("Canvas/TopLimit")) {
        topLimit = limit->transform().position();
        // The limit sits one unit above the marker object, and Update holds the needle at or below
        // it.
        topLimit.y += kUnit;
    } else {
        Log::Warning(gameObject().Path() + ": there is no \"Canvas/TopLimit\"");
    }
}

// Every enabling is a full restart, unfinished stitching included.
void NeedleControls::OnEnable() { StartGame(); }

void NeedleControls::StartGame() {
    holdingMouseDown = false;
    needleControls.Reset(this);
    won_ = false;
    // Stays false until StartLater has waited, and NeedleEntered counts no stitch in the meantime.
    gameStarted = false;
    GameObject* n = needle.get();
    if (n) n->transform().SetLocalPosition(needleStartPosition);
    HoldItemOverItem* item = needleItem.get();
    const int wound = item ? item->TargetIndex(item->activeGameobject.get()) : -1;
    GameObject* holder = woundAnimationHolder.get();
    GameObject* parent = holder ? holder->parent() : nullptr;
    // Only the first two targets have a tilt. For any other index, or -1 without an item, the
    // rotations stay as they are.
    if (wound == 0 || wound == 1) {
        const float angle = static_cast<float>(wound == 0 ? woundAngle1 : woundAngle2);
        if (parent) parent->transform().SetLocalEulerZ(angle);
        // The needle faces the opposite way to the wound: a tilt of -20 turns the needle to 160.
        if (n) n->transform().SetLocalEulerZ(angle + 180);
    }
    if (GameObject* b = closeButtonFinishedAnimationHolder.get()) b->SetActive(false);
    StartSequence(StartLater());
}

engine::Task NeedleControls::StartLater() {
    co_await engine::WaitSeconds{kStartDelay};
    gameStarted = true;
    // The old count can linger through the delay because no stitch is accepted before gameStarted
    // is set. Both change here without a wait between them.
    threadsPatched = 0;
    for (auto& t : threads) PlayState(t.get(), "Empty");
    PlayState(woundAnimationHolder.get(), "Empty");
}

void NeedleControls::MouseDown() { holdingMouseDown = true; }
void NeedleControls::MouseUp() { holdingMouseDown = false; }
void NeedleControls::AddPoint() { ++threadsPatched; }
// The list of threads sets the goal, so it needs one entry per stitch. NeedleEntered adds one
// point and checks straight away, so the exact comparison is not stepped over.
bool NeedleControls::CheckForLevelFinished() const { return threadsPatched == static_cast<int>(threads.size()); }

void NeedleControls::Update() {
    GameObject* n = needle.get();
    if (!holdingMouseDown || !n) return;
    // The button is polled as well as reported through MouseUp, so the hold ends even when the
    // needle receives no release event.
    if (!world().input().GetMouseButton(0)) {
        holdingMouseDown = false;
        return;
    }
    Vec3 pointer = itemdrag::ScreenToWorldPoint(world(), world().input().mousePosition());
    pointer.z = 100;
    // The needle covers a share of the remaining gap each frame: speed 10 and a frame of 0.02
    // seconds give 0.2, a fifth of the way.
    Vec3 p = itemdrag::Lerp(n->transform().position(), pointer, needleMovementSpeed * world().time().deltaTime());
    if (p.y >= topLimit.y) p.y = topLimit.y;
    n->transform().SetPosition(p);
    // A needle lagging behind a fast finger makes no stitches.
    const float dx = p.x - pointer.x, dy = p.y - pointer.y;
    // The gap is measured after the height cap, so a finger more than two units above the limit
    // also switches the collider off. Depth is left out of the distance.
    if (auto* c = n->GetComponent<engine::Collider2D>()) c->SetEnabled(std::sqrt(dx * dx + dy * dy) <= 2 * kUnit);
}

// A stitch needs its start and then its end. The caller's string remembers the latest start:
// "Collider11" then "Collider12" makes a stitch, while "Collider11" then "Collider22" is ignored
// and keeps the start.
void NeedleControls::NeedleEntered(GameObject& collider, std::string& lastColliderName) {
    const std::string& name = collider.name();
    if (IsStart(name)) {
        lastColliderName = name;
        return;
    }
    // The sizes are compared before position 8 is read, since the remembered name is empty until a
    // start has been touched.
    if (!IsEnd(name) || lastColliderName.size() != name.size() || lastColliderName[8] != name[8]) return;
    // Cleared before the game state is checked, so a pass made during the start delay uses up its
    // start.
    lastColliderName.clear();
    if (!gameStarted || won_) return;
    GameObject* stitch = collider.parent();
    // The second child is the finished stitch. When it is already active, this stitch has been
    // counted.
    GameObject* shown = stitch && stitch->childCount() > 1 ? stitch->GetChild(1) : nullptr;
    if (!stitch || (shown && shown->activeSelf())) return;
    static const char* kWoundStates[] = {"FirstStich", "SecondStich", "ThirdStich"};
    // The wound's state follows how many stitches are done, not which one was made. The range
    // check guards the three-entry table.
    if (threadsPatched >= 0 && threadsPatched < 3) PlayState(woundAnimationHolder.get(), kWoundStates[threadsPatched]);
    DoctorSoundManager::PlaySound(world(), "WoundStichedSound");
    PlayState(stitch, "Stiched");
    // The finished stitch shows at once, so a second pass cannot count it again.
    if (shown) shown->SetActive(true);
    AddPoint();
    if (CheckForLevelFinished()) GameCompleted();
}

void NeedleControls::GameCompleted() {
    if (won_) return;
    // Set before the sequence starts, so later stitches and repeated calls are refused until
    // StartGame clears it.
    won_ = true;
    holdingMouseDown = false;
    StartSequence(WonSequence());
}

engine::Task NeedleControls::WonSequence() {
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (level) level->PlaySuccess(true);
    if (auto* game = GetComponent<ItemGame>()) game->GameFinished();
    HoldItemOverItem* item = needleItem.get();
    if (item) {
        // The buttons give way to the tutorial holder for the whole ending, and the last steps
        // swap them back.
        if (GameObject* b = item->buttonsHolder.get()) b->SetActive(false);
        if (GameObject* t = item->tutorialObjectHolder.get()) t->SetActive(true);
    }
    co_await engine::WaitSeconds{kWonPause};
    // Fetched again because the item may have gone during the wait.
    item = needleItem.get();
    if (!item) {
        Log::Warning(gameObject().Path() + ": no needle item to report the stitches to");
        co_return;
    }
    GameObject* target = item->activeGameobject.get();
    const int wound = item->TargetIndex(target);
    if (wound < 0) Log::Warning(gameObject().Path() + ": the needle has no active wound");
    else item->MarkTargetDone(wound);
    if (GameObject* b = closeButtonFinishedAnimationHolder.get()) b->SetActive(true);
    // Asked after the wound was marked, so this wound is included in the answer.
    const bool finished = item->CheckIfAllItemsAreFinished();
    // HasCounted keeps a quest from being reported twice when a wound of a finished item is
    // stitched again.
    if (finished && (level = DoctorLevelManager::Get(world())) && !level->HasCounted(item)) {
        item->PlayFinishedMarks();
        level->QuestCompleted(item);
    }
    if (target && wound >= 0) {
        GameObject* first = target->childCount() > 0 ? target->GetChild(0) : nullptr;
        // Swaps two pictures under the target's first child: the first goes off and the second
        // comes on.
        if (first && first->childCount() > 1) {
            SetImage(first->GetChild(0), false);
            SetImage(first->GetChild(1), true);
        }
        if (item->playFinishedItemUsingParticle) {
            DoctorSoundManager::PlaySound(world(), "SmallParticle");
            GameObject* p = target->Find("ParticleHolder");
            if (auto* ps = p ? p->GetComponent<engine::ParticleSystem>() : nullptr) ps->Play();
        }
        if (item->hideTargetGraphics)
            if (GameObject* pic = target->Find("AnimationHolder")) pic->SetActive(false);
    }
    if (finished) co_await engine::WaitSeconds{kFinishedPause};
    // The second wait may have outlived the item too, so it is looked up once more before controls
    // and movement return.
    if ((item = needleItem.get())) {
        if (GameObject* b = item->buttonsHolder.get()) b->SetActive(true);
        if (GameObject* t = item->tutorialObjectHolder.get()) t->SetActive(false);
        item->EnableMovementForAllItems();
    }
    co_await engine::WaitSeconds{kLogDelay};
    Log::Info("Game finished!");
}

void NeedleControls::ResetClassValues() { needleControls.Reset(); }
static const RunReset resetNeedleOnNewRun{&NeedleControls::ResetClassValues};

void NeedleControls::Reflect(engine::TypeBuilder<NeedleControls>& t) {
    using N = NeedleControls;
    t.Name("NeedleControls").Base<Component>()
        .Field("needleMovementSpeed", &N::needleMovementSpeed).Field("holdingMouseDown", &N::holdingMouseDown)
        .Field("threads", &N::threads).Field("threadsPatched", &N::threadsPatched).Field("needle", &N::needle)
        .Field("needleStartPosition", &N::needleStartPosition).Field("woundAnimationHolder", &N::woundAnimationHolder)
        .Field("gameStarted", &N::gameStarted).Field("woundAngle1", &N::woundAngle1).Field("woundAngle2", &N::woundAngle2)
        .Field("closeButtonFinishedAnimationHolder", &N::closeButtonFinishedAnimationHolder)
        .Field("needleItem", &N::needleItem).Field("topLimit", &N::topLimit)
        .Op("StartGame", &N::StartGame).Op("MouseDown", &N::MouseDown).Op("MouseUp", &N::MouseUp)
        .Op("AddPoint", &N::AddPoint).Op("GameCompleted", &N::GameCompleted);
}

void NeedleScript::OnPointerDown(engine::PointerEventData&) {
    if (NeedleControls* c = NeedleControls::needleControls.get()) c->MouseDown();
}
void NeedleScript::OnPointerUp(engine::PointerEventData&) {
    if (NeedleControls* c = NeedleControls::needleControls.get()) c->MouseUp();
}
// The remembered start lives in this component and is passed by reference, so NeedleEntered can
// set and clear it between contacts.
void NeedleScript::OnTriggerEnter2D(engine::Collider2D& other) {
    if (NeedleControls* c = NeedleControls::needleControls.get()) c->NeedleEntered(other.gameObject(), lastColliderName);
}

void NeedleScript::Reflect(engine::TypeBuilder<NeedleScript>& t) {
    t.Name("NeedleScript").Base<Component>().Field("lastColliderName", &NeedleScript::lastColliderName);
}

}  // namespace game
