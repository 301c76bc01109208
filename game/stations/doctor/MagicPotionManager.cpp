// The magic potion game.
#include "game/stations/doctor/MagicPotionManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/RunReset.h"
#include "game/stations/doctor/DoctorCompanions.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::GameObject;
using engine::Log;
using engine::Vec3;

namespace {

// Runs a blender game in which the player must pour the potions shown in the mission slots. The
// manager deals random potions to the slots, and PotionScript, which sits on both shelf potions
// and slots, carries a dragged potion through its pour and reports it to CheckIfPotionIsMission.
// That marks a slot used and may end the game, or has all slots dealt anew. The flags
// pouringSequenceStarted and makingPotionAutomatically keep the player from starting a second
// pour. OnEnable must fill the pool of indices before the first deal, and it repairs these flags
// when the panel was closed midway.
engine::ParticleSystem* ParticlesOf(GameObject* o) { return o ? o->GetComponent<engine::ParticleSystem>() : nullptr; }

// Gives null both for an empty reference and for an object without the component, so callers need
// a single test.
PotionScript* PotionScriptOf(const engine::Ref<GameObject>& o) { return o ? o->GetComponent<PotionScript>() : nullptr; }

}  // namespace

// --- the manager -------------------------------------------------------------

void MagicPotionManager::OnEnable() {
    // gameStarted is set only after kStartDelay, so a panel closed during that wait starts afresh
    // at the next opening instead of recovering.
    if (!gameStarted) {
        indices.clear();
        // The pool holds positions in allPotions: four sprites give 0, 1, 2, 3.
        for (int i = 0; i < static_cast<int>(allPotions.size()); ++i) indices.push_back(i);
        usedIndices.clear();
        magicPotionManager.Reset(this);
        StartSequence(StartGameCoroutine());
    } else {
        RecoverInterruptedSequences();
    }
    if (GameObject* b = clickBlocker.get()) b->SetActive(false);
}

void MagicPotionManager::RecoverInterruptedSequences() {
    // Closing the panel stops its sequences wherever they were; nothing may stay half done.
    bool cut = false;
    // A pour clears its pouring flag before its last wait, so the sequence itself is asked about
    // as well.
    for (auto& o : potionObjects)
        if (PotionScript* p = PotionScriptOf(o); p && (p->InPourSequence() || p->pouring)) {
            p->AbandonPour();
            cut = true;
        }
    // The redeal sequence has no wait after its deal, so one that was cut had not dealt yet; it is
    // done here without the puff and the swap animation.
    if (restarting_) {
        restarting_ = false;
        DealMissions();
        cut = true;
    }
    if (makingSequence_) {
        // Slots already served stay used, and the new run skips them.
        makingSequence_ = false;
        // The video was watched: the rest of the potion is made when the panel is back.
        if (!gameFinished) rewardPending_ = true;
        cut = true;
    }
    // With nothing interrupted, the lock flags and the close button keep their state.
    if (!cut) return;
    Log::Info(gameObject().Path() + ": the panel was closed during a pour; the blender is free again");
    pouringSequenceStarted = false;
    makingPotionAutomatically = false;
    SetCloseButtonInteractable(true);
}

void MagicPotionManager::Update() {
    if (!rewardPending_) return;
    if (gameFinished) {
        rewardPending_ = false;
        return;
    }
    // Asked again every frame until the pour or redeal in progress is over.
    if (!BlenderFree()) return;
    rewardPending_ = false;
    MakePotionAutomatically();
}

void MagicPotionManager::StartGame() { StartSequence(StartGameCoroutine()); }

engine::Task MagicPotionManager::StartGameCoroutine() {
    co_await engine::WaitSeconds{kStartDelay};
    gameStarted = true;
    gameFinished = false;
    makingPotionAutomatically = false;
    // Done after the delay, so the places the potions glide back to are those they have now, not
    // those at the moment of opening.
    for (auto& o : potionObjects)
        if (auto* d = o ? o->GetComponent<ItemDragScript>() : nullptr) d->ItemDragAwake();
    co_await RestartMissionCoroutine();
}

// Returns the last deal's indices to the pool and draws without putting back, so no two slots get
// the same potion in one deal, while a new deal may repeat an old one. With four potions and three
// slots, one index is left over, and the next deal starts from four again.
void MagicPotionManager::DealMissions() {
    indices.insert(indices.end(), usedIndices.begin(), usedIndices.end());
    usedIndices.clear();
    for (size_t slot = 0; slot < missionItems.size(); ++slot) {
        GameObject* m = missionItems[slot].get();
        PotionScript* ps = m ? m->GetComponent<PotionScript>() : nullptr;
        if (!ps) {
            Log::Warning(gameObject().Path() + ": mission slot " + std::to_string(slot) + " is missing");
            continue;
        }
        // With more slots than potions, the surplus slots keep the potion and used mark they had.
        if (indices.empty()) {
            Log::Warning(gameObject().Path() + ": no potion left to deal to mission slot " + std::to_string(slot));
            continue;
        }
        const int r = world().random().Range(0, static_cast<int>(indices.size()));
        // r is a place in the remaining pool, not a potion: with 0, 2, 3 left and r = 1, potion 2
        // is dealt and 0, 3 remain.
        const int potionIndex = indices[static_cast<size_t>(r)];
        if (auto* img = m->GetComponent<engine::Image>(); img && potionIndex < static_cast<int>(allPotions.size()))
            img->SetSprite(allPotions[static_cast<size_t>(potionIndex)]);
        ps->potionIndex = potionIndex;
        // A redeal clears this for slots already served too, so a wrong pour costs the player all
        // progress.
        ps->potionUsed = false;
        PlayState(m, "MissionPotionIdle");
        indices.erase(indices.begin() + r);
        usedIndices.push_back(potionIndex);
    }
}

engine::Task MagicPotionManager::RestartMissionCoroutine() {
    // The first deal happens at once; later ones go through the puff, the sound and the swap
    // animation below.
    if (!firstTimeStarted) {
        firstTimeStarted = true;
        DealMissions();
        pouringSequenceStarted = false;
        co_return;
    }
    restarting_ = true;
    // Serves as a lock here: PotionScript::OnPointerDown refuses potions while it is set, although
    // nothing is being made.
    makingPotionAutomatically = true;
    co_await engine::WaitSeconds{kPuffDelay};
    if (auto* puff = ParticlesOf(puffParticleHolder.get())) puff->Play();
    DoctorSoundManager::PlaySound(world(), "WrongFruitBlenderedSound");
    co_await engine::WaitSeconds{kSwapDelay};
    if (GameObject* first = missionItems.empty() ? nullptr : missionItems.front().get())
        PlayState(first->parent(), "SwapMissionPotions");
    co_await engine::WaitSeconds{kDealDelay};
    DealMissions();
    // Released only after the deal, so no pour by the player can be judged against the old
    // missions.
    pouringSequenceStarted = false;
    SetCloseButtonInteractable(true);
    makingPotionAutomatically = false;
    restarting_ = false;
}

void MagicPotionManager::RestartMissionPotions() { StartSequence(RestartMissionCoroutine()); }

void MagicPotionManager::ChangeLiquidColor(engine::Color c) { StartSequence(ChangeColorCoroutine(c)); }

engine::Task MagicPotionManager::ChangeColorCoroutine(engine::Color c) {
    co_await engine::WaitSeconds{kColorDelay};
    // The timer adds up the planned steps, not the time measured, so the number of passes is
    // fixed.
    for (float timer = 0; timer < kColorSeconds; timer += kColorStep) {
        const float k = kColorFactor * world().time().deltaTime();
        // Each image moves from its current colour by the share k of what is left, so the change
        // is quick at first and then slows: with k at 0.5, half the difference remains after one
        // pass and a quarter after two. The particles below take the new colour at once.
        for (auto* ref : {&liquidImage1, &liquidImage2, &liquidImage3})
            if (engine::Image* img = ref->get()) img->color = engine::Color::Lerp(img->color, c, k);
        if (auto* p = ParticlesOf(liquidParticle.get())) p->startColor = c;
        if (auto* p = ParticlesOf(puffParticleHolder.get())) p->startColor = c;
        co_await engine::WaitSeconds{kColorStep};
    }
}

void MagicPotionManager::CheckIfPotionIsMission(int index) {
    bool matched = false;
    for (auto& m : missionItems) {
        PotionScript* slot = PotionScriptOf(m);
        // A slot already served does not match again. With slots 2, 5 and 7 and 5 used, pouring 5
        // once more counts as wrong and redeals all three.
        if (!slot || slot->potionIndex != index || slot->potionUsed) continue;
        slot->potionUsed = true;
        matched = true;
        PlayState(&slot->gameObject(), "MissionPotionUsed");
        CheckIfGameIsFinished();
    }
    if (!matched) {
        // pouringSequenceStarted stays set and the close button stays off until the redeal has
        // finished.
        StartSequence(RestartMissionCoroutine());
        return;
    }
    pouringSequenceStarted = false;
    // While potions are made automatically the button stays off between pours; the win turns it
    // on.
    if (!makingPotionAutomatically) SetCloseButtonInteractable(true);
}

void MagicPotionManager::CheckIfGameIsFinished() {
    // Assumes a win until an unused slot disproves it. Slots without a PotionScript are passed
    // over and cannot hold the win back.
    gameFinished = true;
    for (auto& m : missionItems)
        if (PotionScript* slot = PotionScriptOf(m); slot && !slot->potionUsed) gameFinished = false;
    if (gameFinished) GameCompleted();
}

void MagicPotionManager::GameCompleted() {
    // The win can be reported more than once, since CheckIfGameIsFinished may also be called by
    // name; the flag lets its sequence start a single time.
    if (completing_) return;
    completing_ = true;
    StartSequence(GameCompletedCoroutine());
}

engine::Task MagicPotionManager::GameCompletedCoroutine() {
    if (DoctorLevelManager* level = DoctorLevelManager::Get(world())) level->PlaySuccess(false);
    GameObject* video = makePotionAutomaticallyButton.get();
    // The button's grandparent is hidden, so everything grouped under it disappears with the
    // button.
    GameObject* videoGrand = video && video->parent() ? video->parent()->parent() : nullptr;
    if (videoGrand) videoGrand->SetActive(false);
    // Without its collider the blender no longer sets off a pour.
    if (auto* c = blender ? blender->GetComponent<engine::BoxCollider2D>() : nullptr) c->SetEnabled(false);
    HoldItemOverItem* treatment = item.get();
    if (auto* click = treatment ? treatment->GetComponent<ClickItem>() : nullptr) click->SwapGraphicsWhenMiniGameIsCompleted();
    if (auto* game = GetComponent<ItemGame>()) game->GameFinished();
    else Log::Warning(gameObject().Path() + ": no ItemGame to report the win to");
    if (GameObject* b = closeButtonFinishedAnimationHolder.get()) b->SetActive(true);
    SetCloseButtonInteractable(true);
    // All effects of the win come before this wait, so closing the panel now leaves only the log
    // line to OnDisable.
    co_await engine::WaitSeconds{kCompletedDelay};
    finishLogged_ = true;
    Log::Info("Game finished!");
}

void MagicPotionManager::OnDisable() {
    // Closed during the last wait of a win: the win is still told.
    if (completing_ && !finishLogged_) {
        finishLogged_ = true;
        Log::Info("Game finished!");
    }
    // Disabling counts as closing. If the close was also reported by name, the second call only
    // sets the same states again.
    OnMiniGameClosed();
}

void MagicPotionManager::OnMiniGameClosed() {
    HoldItemOverItem* treatment = item.get();
    if (!treatment) return;
    if (GameObject* o = treatment->buttonsHolder.get()) o->SetActive(true);
    if (GameObject* o = treatment->tutorialObjectHolder.get()) o->SetActive(false);
    // The flask switched its own movement off to open the game; closed unwon, it must open again.
    if (auto* click = treatment->GetComponent<ClickItem>(); click && !click->miniGameCompleted)
        if (ItemDragScript* d = treatment->Drag()) d->SetEnabled(true);
}

void MagicPotionManager::BlockClicks() {
    if (GameObject* b = clickBlocker.get()) b->SetActive(true);
}
void MagicPotionManager::UnblockClicks() {
    if (GameObject* b = clickBlocker.get()) b->SetActive(false);
}

void MagicPotionManager::SetCloseButtonInteractable(bool on) {
    if (auto* b = closeButton ? closeButton->GetComponent<engine::Button>() : nullptr) b->SetInteractable(on);
}

// The first shelf potion with this index, or null when the shelf has none.
PotionScript* MagicPotionManager::PotionOf(int potionIndex) const {
    for (auto& o : potionObjects)
        if (PotionScript* p = PotionScriptOf(o); p && p->potionIndex == potionIndex) return p;
    return nullptr;
}

// Finds the shelf potion for the first slot still open. A slot whose potion is not on the shelf is
// passed over for the next one; null means nothing is left to point at.
engine::GameObject* MagicPotionManager::NextMissionPotion() const {
    for (auto& m : missionItems)
        if (PotionScript* mission = PotionScriptOf(m); mission && !mission->potionUsed)
            if (PotionScript* p = PotionOf(mission->potionIndex)) return &p->gameObject();
    return nullptr;
}

// Answers true when no potion is pouring and false as soon as one is; callers use it as a test for
// a free blender.
bool MagicPotionManager::CheckIfAtLeastOnePotionIsPouring() const {
    for (auto& o : potionObjects)
        if (PotionScript* p = PotionScriptOf(o); p && p->pouring) return false;
    return true;
}

bool MagicPotionManager::BlenderFree() const {
    if (!gameStarted || pouringSequenceStarted || makingPotionAutomatically || restarting_) return false;
    // CheckIfPotionIsMission clears pouringSequenceStarted before the potion's own sequence ends,
    // so the potions are asked one by one as well.
    for (auto& o : potionObjects)
        if (PotionScript* p = PotionScriptOf(o); p && p->InPourSequence()) return false;
    return CheckIfAtLeastOnePotionIsPouring();
}

void MagicPotionManager::WatchVideoForAutomaticalyCreatePotion() {
    // Recorded for this game alone: neither an older popup item nor another station's item gets it.
    AdsManager::RecordRewardReceiver(*this);
    if (AdsManager* ads = AdsManager::Instance(world())) ads->IsVideoRewardAvailable();
    else Log::Warning(gameObject().Path() + ": no AdsManager to ask for a video");
}

void MagicPotionManager::VideoWatchedRewardPlayer() {
    // After a win this call merely hides the button, because MakePotionAutomatically returns
    // before making anything.
    if (gameFinished || BlenderFree()) {
        MakePotionAutomatically();
        return;
    }
    // A pour (or a new deal) is running: the reward waits for it rather than being lost.
    if (GameObject* b = makePotionAutomaticallyButton.get()) b->SetActive(false);
    // Update takes it from here and drops the reward if the game is won in the meantime.
    rewardPending_ = true;
    Log::Info("The potion is made as soon as the blender is free");
}

void MagicPotionManager::MakePotionAutomatically() {
    if (GameObject* b = makePotionAutomaticallyButton.get()) b->SetActive(false);
    // The button is already hidden at this point, even when the request is turned down.
    if (gameFinished || makingPotionAutomatically || !CheckIfAtLeastOnePotionIsPouring()) return;
    SetCloseButtonInteractable(false);
    makingPotionAutomatically = true;
    // A potion still in the player's hand goes back, so it cannot drop in between the made ones.
    for (auto& o : potionObjects)
        if (PotionScript* p = PotionScriptOf(o); p && p->holdingThisPotion && !p->pouring) {
            p->Stop();
            if (auto* d = o->GetComponent<ItemDragScript>()) d->Release();
        }
    StartSequence(MakePotionAutomaticallyCoroutine());
}

engine::Task MagicPotionManager::MakePotionAutomaticallyCoroutine() {
    makingSequence_ = true;
    for (size_t slot = 0; slot < missionItems.size() && slot < kMissions; ++slot) {
        PotionScript* mission = PotionScriptOf(missionItems[slot]);
        // Served slots are skipped without a wait, so if the first is used the second potion
        // starts at once.
        if (!mission || mission->potionUsed) continue;
        if (PotionScript* p = PotionOf(mission->potionIndex)) {
            // Cancels a glide back to the shelf, which would pull against the pour. The collider
            // it turns on goes off again in the next call, so touching the blender does not start
            // a second pour.
            p->TakeForPouring();
            p->GoToPouringPositionAndPour();
        } else {
            Log::Warning(gameObject().Path() + ": no potion " + std::to_string(mission->potionIndex) + " on the shelf");
        }
        // A fixed gap rather than a check that the pour has ended; none follows the last slot.
        if (slot + 1 < kMissions) co_await engine::WaitSeconds{kAutomaticGap};
    }
    makingSequence_ = false;
}

// The reference is static and belongs to no instance, so it has to be emptied explicitly. While it
// is empty, ManagerFor looks among the parents instead.
void MagicPotionManager::ResetClassValues() { magicPotionManager.Reset(); }
static const RunReset resetPotionsOnNewRun{&MagicPotionManager::ResetClassValues};

// restarting_, makingSequence_, rewardPending_, completing_ and finishLogged_ are not registered
// here; they only track sequences in progress.
void MagicPotionManager::Reflect(engine::TypeBuilder<MagicPotionManager>& t) {
    using M = MagicPotionManager;
    t.Name("MagicPotionManager").Base<Component>()
        .Field("missionItems", &M::missionItems).Field("allPotions", &M::allPotions)
        .Field("potionObjects", &M::potionObjects).Field("indices", &M::indices).Field("usedIndices", &M::usedIndices)
        .Field("potionsDraggingSpeed", &M::potionsDraggingSpeed).Field("potionsReturningSpeed", &M::potionsReturningSpeed)
        .Field("firstTimeStarted", &M::firstTimeStarted).Field("pouringSequenceStarted", &M::pouringSequenceStarted)
        .Field("liquidImage1", &M::liquidImage1).Field("liquidImage2", &M::liquidImage2).Field("liquidImage3", &M::liquidImage3)
        .Field("liquidParticle", &M::liquidParticle).Field("puffParticleHolder", &M::puffParticleHolder)
        .Field("potionPouringPosition", &M::potionPouringPosition)
        .Field("gameStarted", &M::gameStarted).Field("gameFinished", &M::gameFinished)
        .Field("makingPotionAutomatically", &M::makingPotionAutomatically)
        .Field("closeButton", &M::closeButton).Field("item", &M::item).Field("clickBlocker", &M::clickBlocker)
        .Field("blender", &M::blender).Field("closeButtonFinishedAnimationHolder", &M::closeButtonFinishedAnimationHolder)
        .Field("makePotionAutomaticallyButton", &M::makePotionAutomaticallyButton)
        .Op("StartGame", &M::StartGame).Op("CheckIfPotionIsMission", &M::CheckIfPotionIsMission)
        .Op("CheckIfGameIsFinished", &M::CheckIfGameIsFinished).Op("RestartMissionPotions", &M::RestartMissionPotions)
        .Op("GameCompleted", &M::GameCompleted).Op("OnMiniGameClosed", &M::OnMiniGameClosed)
        .Op("BlockClicks", &M::BlockClicks).Op("UnblockClicks", &M::UnblockClicks)
        .Op("WatchVideoForAutomaticalyCreatePotion", &M::WatchVideoForAutomaticalyCreatePotion)
        .Op("VideoWatchedRewardPlayer", &M::VideoWatchedRewardPlayer)
        .Op("MakePotionAutomatically", &M::MakePotionAutomatically);
}

// --- a potion on the shelf or a mission slot ---------------------------------

namespace {
MagicPotionManager* ManagerFor(const engine::Component& c) {
    if (MagicPotionManager* m = MagicPotionManager::magicPotionManager.get()) return m;
    return c.gameObject().GetComponentInParent<MagicPotionManager>();
}
}  // namespace

void PotionScript::Remember() {
    // Later calls must not overwrite the first record: by then the potion may have moved, and its
    // drag speed may be 0.
    if (remembered_) return;
    remembered_ = true;
    startPosition = transform().position();
    startLocal_ = transform().localPosition();
    if (auto* d = GetComponent<ItemDragScript>()) startSpeed = d->draggingSpeed;
}

void PotionScript::Start() {
    Remember();
    // A shelf potion can touch the blender only while it is held, so its collider starts off.
    // Mission slots are left as they are.
    if (potion) SetCollider(false);
}

void PotionScript::OnEnable() {
    MagicPotionManager* m = ManagerFor(*this);
    // Before Start has run there is no recorded place, and startLocal_ must not be applied.
    if (!m || !m->firstTimeStarted || !remembered_) return;
    // Its place in the panel, which may be scaled by its opening animation right now.
    transform().SetLocalPosition(startLocal_);
    if (!potion && potionUsed) PlayState(&gameObject(), "MissionPotionUsed", 1);
}

void PotionScript::SetCollider(bool on) {
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(on);
}
void PotionScript::SetSpeed(float speed) {
    if (auto* d = GetComponent<ItemDragScript>()) d->draggingSpeed = speed;
}

// Pins the potion where it is. ItemDragScript may still count it as held, but with speed 0 it
// covers none of the way to the finger.
void PotionScript::Stop() {
    SetSpeed(0);
    holdingThisPotion = false;
    SetCollider(false);
}

void PotionScript::TakeForPouring() {
    MagicPotionManager* m = ManagerFor(*this);
    SetSpeed(m ? m->potionsDraggingSpeed : startSpeed);
    holdingThisPotion = true;
    if (auto* d = GetComponent<ItemDragScript>()) d->returningToStartPosition = false;
    SetCollider(true);
}

void PotionScript::OnPointerDown(engine::PointerEventData&) {
    if (!potion) return;
    MagicPotionManager* m = ManagerFor(*this);
    // A press during another pour, a redeal or automatic making falls through to Stop. The drag
    // component gets the press too, so its speed must be 0 to keep the potion from following.
    if (m && !m->pouringSequenceStarted && !m->makingPotionAutomatically && !pouring) {
        TakeForPouring();
        return;
    }
    Stop();
}

void PotionScript::LetGo() {
    holdingThisPotion = false;
    SetCollider(false);
    if (auto* d = GetComponent<ItemDragScript>()) d->Release();
    // Replaces the dragging speed or a 0 left by Stop, so the glide home runs at the potion's own
    // speed.
    SetSpeed(startSpeed);
}

void PotionScript::OnPointerUp(engine::PointerEventData&) {
    // Lifting the finger does not end a pour; the pour sequence lets go by itself.
    if (!potion || pouring) return;
    LetGo();
}

void PotionScript::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!potion || pouring || other.gameObject().name() != "BlenderImage") return;
    MagicPotionManager* m = ManagerFor(*this);
    if (!m || m->pouringSequenceStarted) return;
    GoToPouringPositionAndPour();
}

void PotionScript::GoToPouringPositionAndPour() {
    // Set before the sequence starts, so another trigger contact is refused right away.
    pouring = true;
    SetSpeed(0);
    SetCollider(false);
    StartSequence(GoToPouringPositionAndPourCoroutine());
}

void PotionScript::AbandonPour() {
    // Stopped first, so that the sequence cannot change the flags cleared below.
    StopAllSequences();
    inSequence_ = false;
    pouring = false;
    holdingThisPotion = false;
    SetCollider(false);
    SetSpeed(startSpeed);
    if (auto* d = GetComponent<ItemDragScript>()) {
        // Cleared directly instead of through Release, which would start a glide; OnEnable puts
        // the potion straight back in its place.
        d->isHoldingItem = false;
        d->returningToStartPosition = false;
    }
    if (GameObject* stream = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr)
        if (auto* p = ParticlesOf(stream)) p->Stop(true, true);
}

engine::Task PotionScript::GoToPouringPositionAndPourCoroutine() {
    inSequence_ = true;
    MagicPotionManager* m = ManagerFor(*this);
    if (m) {
        m->SetCloseButtonInteractable(false);
        m->pouringSequenceStarted = true;
    }
    SetSpeed(0);
    GameObject* place = m ? m->potionPouringPosition.get() : nullptr;
    if (place) {
        const Vec3 pp = place->transform().position();
        const Vec3 goal{pp.x, pp.y, kPourZ};
        for (;;) {
            const Vec3 p = transform().position();
            // Easing only comes closer and closer, so the loop ends within kPourNear and the exact
            // goal is set after it. Depth is left out of this test.
            if (std::hypot(goal.x - p.x, goal.y - p.y) < kPourNear) break;
            transform().SetPosition(engine::Lerp(p, goal, kPourFactor * world().time().deltaTime()));
            co_await engine::WaitSeconds{kStep};
        }
        transform().SetPosition(goal);
    } else {
        Log::Warning(gameObject().Path() + ": no potionPouringPosition; it pours where it is");
    }
    PlayState(&gameObject(), "PotionPour");
    co_await engine::WaitSeconds{kPourWait};
    DoctorSoundManager::PlaySound(world(), "FruitInBlenderSound");
    GameObject* stream = gameObject().childCount() > 0 ? gameObject().GetChild(0) : nullptr;
    engine::ParticleSystem* particles = ParticlesOf(stream);
    // Looked up again after the waits, because the manager may have gone in the meantime. The
    // stream's particle colour decides the colour of the liquid.
    if ((m = ManagerFor(*this))) {
        if (particles) m->ChangeLiquidColor(particles->startColor);
        else Log::Warning(gameObject().Path() + ": no particles on the first child to colour the liquid");
    }
    co_await engine::WaitSeconds{kStreamWait};
    if (particles && stream && stream->activeInHierarchy()) particles->StopEmitting(true);
    co_await engine::WaitSeconds{kDripWait};
    // The verdict comes before the potion goes home, so after a match the player can already pour
    // another one.
    if ((m = ManagerFor(*this))) m->CheckIfPotionIsMission(potionIndex);
    SetSpeed(startSpeed);
    pouring = false;
    LetGo();
    // Leaves time for the glide started by LetGo; inSequence_ stays set until the potion has
    // reappeared.
    co_await engine::WaitSeconds{kBackWait};
    PlayState(&gameObject(), "PotionAppear");
    inSequence_ = false;
}

void PotionScript::ReturnToStartPosition() { StartSequence(ReturnToStartPositionCoroutine()); }

engine::Task PotionScript::ReturnToStartPositionCoroutine() {
    // Not used by the game's own flow (the drag component glides the potions back).
    MagicPotionManager* m = ManagerFor(*this);
    const float speed = m ? m->potionsReturningSpeed : 20;
    for (;;) {
        const Vec3 p = transform().position();
        const float dist = std::hypot(startPosition.x - p.x, startPosition.y - p.y);
        // Stopping below 1 also keeps the division by dist away from zero.
        if (dist < 1) break;
        // Capped so the potion cannot overshoot: from 50 away at speed 20 it moves 20, 20 and then
        // 10.
        const float move = std::min(dist, speed);
        transform().SetPosition({p.x + (startPosition.x - p.x) / dist * move, p.y + (startPosition.y - p.y) / dist * move, p.z});
        co_await engine::WaitSeconds{kStep};
    }
    transform().SetPosition(startPosition);
}

void PotionScript::Reflect(engine::TypeBuilder<PotionScript>& t) {
    using P = PotionScript;
    t.Name("PotionScript").Base<Component>()
        .Field("potionIndex", &P::potionIndex).Field("potion", &P::potion).Field("potionUsed", &P::potionUsed)
        .Field("startPosition", &P::startPosition).Field("holdingThisPotion", &P::holdingThisPotion)
        .Field("startSpeed", &P::startSpeed).Field("pouring", &P::pouring)
        .Op("GoToPouringPositionAndPour", &P::GoToPouringPositionAndPour)
        .Op("ReturnToStartPosition", &P::ReturnToStartPosition);
}

}  // namespace game
