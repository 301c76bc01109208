/*
 * Spawns the fish and moves whatever swims in the fishing scene. The spawner clones templates and
 * also supplies random points to the fish holders and the octopus, which glide between them in
 * legs: each leg stores its two ends, and a progress value growing from 0 to 1 is fed to Lerp. A
 * fish chases its target object until it is sent to the bucket, where it destroys itself; catching
 * it has already spawned a replacement at the side. The medusa and the shark wait out a countdown
 * and then cross at a constant height. Swimming and countdowns stop while the level is paused, but
 * the flight to the bucket does not.
 */
#include "game/stations/fishing/FishingCreatures.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/RunReset.h"
#include "game/stations/fishing/FishingCompanions.h"
#include "game/stations/fishing/FishingLevelManager.h"
#include "game/stations/fishing/GameDataFishing.h"

namespace game {

using engine::GameObject;
using engine::Lerp;
using engine::Log;
using engine::Vec3;

namespace {

// Redraws of a kind that may not be spawned again stop after this many.
constexpr int kMaxRedraws = 32;

}  // namespace

// ---------------------------------------------------------------- spawning

AllFishesController* AllFishesController::Instance(engine::World& world) {
    // Awake normally fills the reference. The search serves callers that come earlier, and it can
    // still find nothing, so callers have to test the result for null.
    if (!instance)
        if (auto* found = world.FindObjectOfType<AllFishesController>()) instance.Reset(found);
    return instance.get();
}

// The reference is static and not tied to the life of one world. Emptying it makes the next
// Instance call search again.
void AllFishesController::ResetClassValues() { instance.Reset(); }
static const RunReset resetSpawner{&AllFishesController::ResetClassValues};

// Overwrites what was there, so with several spawners the last one to wake is used.
void AllFishesController::Awake() { instance.Reset(this); }

void AllFishesController::Start() {
    Log::Info("UnlockedFish: " + std::to_string(GameDataFishing::UnlockedFish));
    InstantiateFishPrefab_FishingArea();
}

// Sorts the corners on each axis first, since y falls from top left to bottom right. With the
// default limits x is drawn from -600 to 600 and y from -350 to -50.
Vec3 AllFishesController::RandomPointInside() {
    engine::Random& r = world().random();
    const float x0 = std::min(LimitTopLeft.x, LimitBottomRight.x), x1 = std::max(LimitTopLeft.x, LimitBottomRight.x);
    const float y0 = std::min(LimitTopLeft.y, LimitBottomRight.y), y1 = std::max(LimitTopLeft.y, LimitBottomRight.y);
    return Vec3{r.Range(x0, x1), r.Range(y0, y1), 90};
}

// Draws a template index from 0 up to but not including count, after cutting count down to the
// number of templates. With a count of 5 and 3 templates the result is 0, 1 or 2. It returns -1
// when the count is not positive or there are no templates, and callers must check for that.
int AllFishesController::DrawKind(int count) {
    count = std::min(count, static_cast<int>(fishTemplates.size()));
    if (count <= 0) return -1;
    return world().random().Range(0, count);
}

// An index outside the list and an empty template slot end the same way: a warning and null. The
// clone becomes a child of the spawner.
GameObject* AllFishesController::Create(int kind, Vec3 position) {
    GameObject* original =
        kind >= 0 && kind < static_cast<int>(fishTemplates.size()) ? fishTemplates[static_cast<size_t>(kind)].get() : nullptr;
    if (!original) {
        Log::Warning("AllFishesController: no fish template " + std::to_string(kind));
        return nullptr;
    }
    GameObject* fish = world().Instantiate(*original, position, 0, &gameObject());
    // Switched on explicitly, so a template that is kept inactive still gives a visible fish.
    if (fish) fish->SetActive(true);
    return fish;
}

// Builds the starting set. The first fish uses the index just past the drawable kinds, the others
// draw from below it: with UnlockedFish at 3, the first is template 3 and the rest come from
// templates 0 to 2.
void AllFishesController::InstantiateFishPrefab_FishingArea() {
    const int unlocked = GameDataFishing::UnlockedFish;
    for (int i = 0; i < GameDataFishing::StartFishCount; ++i) {
        int kind = i == 0 ? unlocked : DrawKind(unlocked);
        // With every kind unlocked there is no template after them: draw one of them instead.
        if (kind >= static_cast<int>(fishTemplates.size())) kind = DrawKind(unlocked);
        // The template at prefGroupIndex may appear once in the starting set, so later draws of it
        // are repeated. The cap ends the loop when that template is the only one that can be
        // drawn.
        for (int tries = 0; kind == prefGroupIndex && bKreiranoJato && tries < kMaxRedraws; ++tries)
            kind = DrawKind(unlocked);
        if (kind == prefGroupIndex) {
            if (bKreiranoJato) continue;  // nothing else to draw
            bKreiranoJato = true;
        }
        // Nothing can be drawn, and that will not change on later turns, so the whole loop ends.
        // With UnlockedFish at 0 and template 0 present, the first turn still makes a fish and the
        // second one stops here.
        if (kind < 0) return;
        GameObject* fish = Create(kind, RandomPointInside());
        // The tutorial gets the second fish as the object whose position it copies. If the clone
        // is a holder with several fish, it is the one the child search returns.
        if (i == 1 && fish)
            if (auto* f = fish->GetComponentInChildren<FishController>()) TutorialFishing::copyPositionTransform.Reset(&f->gameObject());
    }
}

// Adds one fish at the side, called when another is caught. Only the height of the random point is
// used; x comes from one of the two spawn positions, which by default lie at -750 and 750, beyond
// the limits at -600 and 600.
void AllFishesController::InstantiateFishPrefab_Outside() {
    const int kind = DrawKind(GameDataFishing::UnlockedFish);
    if (kind < 0) return;
    engine::Random& r = world().random();
    // The draw gives 0 to 99, so 51 to 99 choose the right side and 0 to 50 the left, which is
    // close to even.
    const float x = r.Range(0, 100) > 50 ? InstPosRight.x : InstPosLeft.x;
    const Vec3 inside = RandomPointInside();
    Create(kind, Vec3{x, inside.y, 90});
}

void AllFishesController::Reflect(engine::TypeBuilder<AllFishesController>& t) {
    t.Name("AllFishesController")
        .Base<engine::Component>()
        .Field("LimitTopLeft", &AllFishesController::LimitTopLeft)
        .Field("LimitBottomRight", &AllFishesController::LimitBottomRight)
        .Field("InstPosLeft", &AllFishesController::InstPosLeft)
        .Field("InstPosRight", &AllFishesController::InstPosRight)
        .Field("fishTemplates", &AllFishesController::fishTemplates)
        .Field("prefGroupIndex", &AllFishesController::prefGroupIndex)
        .Field("bKreiranoJato", &AllFishesController::bKreiranoJato)
        .Op("InstantiateFishPrefab_Outside", &AllFishesController::InstantiateFishPrefab_Outside);
}

// ---------------------------------------------------------------- fish holders

void FishHolder::Start() {
    // The list is rebuilt from the children, so entries put there before Start are dropped.
    fishControllerArray.clear();
    std::vector<FishController*> fish;
    gameObject().GetComponentsInChildren<FishController>(fish, true);
    for (auto* f : fish) fishControllerArray.emplace_back(f);
    StartSequence(FirstLeg());
}

// Update stays idle until started_ is set. Without that, the first frames would place the holder
// at the default leg's start, (0, 0, 90), and not where it was spawned.
engine::Task FishHolder::FirstLeg() {
    co_await engine::WaitSeconds{0.1f};
    NewLeg();
    started_ = true;
}

// Begins a straight leg from the present position to a random point. Starting from where the
// holder really is, and not from the last target, avoids a jump between legs.
void FishHolder::NewLeg() {
    AllFishesController* area = AllFishesController::Instance(world());
    const Vec3 here = transform().position();
    TargetPositionOld = Vec3{here.x, here.y, 90};
    TargetPosition = area ? area->RandomPointInside() : TargetPositionOld;
    const float length = glm::length(TargetPosition - TargetPositionOld);
    // Turns a speed in world units into progress per second: a draw of 20 over a leg of 200 gives
    // 0.1, so the leg lasts ten seconds. A leg of almost no length would divide by zero, so it
    // gets 1. That is also the case without a spawner: the holder stays put and tries again after
    // about a second.
    speed = length > 1e-4f ? world().random().Range(speedMin, speedMax) / length : 1;
    timeMove = 0;
    const bool right = TargetPosition.x > TargetPositionOld.x;
    // Legs to the right mirror the fish with an x scale of -1. Caught fish and those already moved
    // to another parent, as MoveToBucket does, keep their scale. The scale is replaced and not
    // multiplied, so a size set on the fish object itself is lost.
    for (auto& f : fishControllerArray)
        if (FishController* fish = f.get(); fish && !fish->bCaught && fish->gameObject().IsChildOf(gameObject()))
            fish->transform().SetLocalScale(right ? Vec3{-1, 1, 1} : Vec3{1, 1, 1});
}

void FishHolder::Update() {
    if (!started_ || FishingLevelManager::Paused(world())) return;
    // Tested before the step, so the frame that passes 1 still moves the holder and the next frame
    // only picks the new leg.
    if (timeMove >= 1) {
        NewLeg();
        return;
    }
    timeMove += speed * world().time().deltaTime();
    transform().SetPosition(Lerp(TargetPositionOld, TargetPosition, timeMove));
}

void FishHolder::Reflect(engine::TypeBuilder<FishHolder>& t) {
    t.Name("FishHolder")
        .Base<engine::Component>()
        .Field("TargetPosition", &FishHolder::TargetPosition)
        .Field("TargetPositionOld", &FishHolder::TargetPositionOld)
        .Field("speedMin", &FishHolder::speedMin)
        .Field("speedMax", &FishHolder::speedMax)
        .Field("speed", &FishHolder::speed)
        .Field("timeMove", &FishHolder::timeMove)
        .Field("WaitAnimationRotateFish", &FishHolder::WaitAnimationRotateFish)
        .Field("animRotateDuration", &FishHolder::animRotateDuration);
}

// ---------------------------------------------------------------- fish

void FishController::Start() {
    engine::Random& r = world().random();
    // The flag is on by default, so until the first wait ends the fish already follows through the
    // swing branch of Update, with an offset of zero.
    if (enablePositionOffset) SetPostitionOffset(r.Range(1.0f, 2.0f));
    if (gameObject().childCount() > 0)
        if (auto* anim = gameObject().GetChild(0)->GetComponent<engine::Animator>()) anim->SetSpeed(r.Range(0.9f, 1.1f));
}

void FishController::SetPostitionOffset(float timeWait) { StartSequence(SwingLater(timeWait)); }

// Waits, then picks a sideways offset and restarts the swing. Update calls for the next one when a
// swing ends, so swings and pauses alternate for as long as the fish is free.
engine::Task FishController::SwingLater(float timeWait) {
    co_await engine::WaitSeconds{timeWait};
    engine::Random& r = world().random();
    Vec3 offset{0, 0, 0};
    for (int tries = 0; tries < 64; ++tries) {
        engine::Vec2 p{r.Range(-1.0f, 1.0f), r.Range(-1.0f, 1.0f)};
        // Keeps points inside the unit circle, then scales them by 150 and accepts lengths of at
        // least 100. The point (0.3, 0.4) gives 75 and is drawn again; (0.6, 0.6) gives about 127
        // and is taken. If all 64 tries fail, the last shorter offset is used, or zero if no point
        // fell inside the circle.
        if (glm::length(p) > 1) continue;
        offset = Vec3{p.x * 3 * U, p.y * 3 * U, 0};
        if (glm::length(offset) >= 2 * U) break;
    }
    PositionOffset = offset;
    // The fish may have been hooked during the wait, and then the swing must not start again.
    if (bCaught) co_return;
    enablePositionOffset = true;
    t = 0;
}

void FishController::Update() {
    const float dt = world().time().deltaTime();
    // The flight is handled before the target and pause checks, so a fish on its way arrives even
    // if the round is paused or its target is gone.
    if (bMoveToBucket) {
        // Three per second, so the flight takes a third of a second.
        tmp2 += 3 * dt;
        if (tmp2 >= 1) {
            world().Destroy(&gameObject());
            // Keeps a further Update, should one come before the object is gone, from destroying
            // it a second time.
            bMoveToBucket = false;
            return;
        }
        // Adds an arc to the straight flight: zero at both ends and 0.75 at halfway, which lifts
        // the fish 37.5 units there.
        tPom2 = tmp2 * (1 - tmp2) * 3;
        transform().SetPosition(Lerp(caughtPosition, BucketPos, tmp2) + Vec3{0, tPom2 * U, 0});
        return;
    }
    GameObject* target = TargetPostition.get();
    if (!target || FishingLevelManager::Paused(world())) return;
    const Vec3 goal = target->transform().position();
    const Vec3 here = transform().position();
    if (enablePositionOffset) {
        // At the default speed of 0.1 a swing lasts ten seconds. Then the fish follows its target
        // directly for the two to four seconds until SwingLater turns the swing on again.
        t += dt * offsetPositionSpeed;
        if (t >= 1) {
            enablePositionOffset = false;
            t = 1;
            SetPostitionOffset(world().random().Range(2.0f, 4.0f));
        }
        // Rises from 0 to 0.25 at halfway and falls back to 0, so an offset of 120 units shifts
        // the goal by 30 at most and the swing starts and ends without a jerk.
        tPom = t * (1 - t);
        // Closes a share of the remaining gap each frame. At 60 frames per second that is under 2
        // percent here and 5 percent in the branch below, so a swinging fish trails its target
        // more loosely.
        transform().SetPosition(Lerp(here, goal + PositionOffset * tPom, dt));
    } else {
        transform().SetPosition(Lerp(here, goal, 3 * dt));
    }
}

// Marks the fish as hooked but does not move it; MoveToBucket does that later. Each call spawns a
// replacement, so it is to be called once for a fish.
void FishController::FishCaught() {
    bCaught = true;
    if (gameObject().childCount() > 0)
        if (auto* anim = gameObject().GetChild(0)->GetComponent<engine::Animator>()) anim->SetBool("bCaught", true);
    // Hooked once: it cannot be hooked again on its way to the bucket.
    std::vector<engine::Collider2D*> colliders;
    gameObject().GetComponentsInChildren<engine::Collider2D>(colliders, true);
    for (auto* c : colliders) c->SetEnabled(false);
    if (AllFishesController* all = AllFishesController::Instance(world())) all->InstantiateFishPrefab_Outside();
}

// Fixes both ends of the flight and lets Update carry it out. BucketPos is taken once, 40 units
// above the bucket's position, so a bucket that moves during the flight is not followed. Without a
// bucket both ends are equal, and the fish hops in place before it is destroyed.
void FishController::MoveToBucket(GameObject* Bucket) {
    caughtPosition = transform().position();
    if (Bucket) {
        gameObject().SetParent(Bucket, true);
        BucketPos = Bucket->transform().position() + Vec3{0, 0.8f * U, 0};
    } else {
        Log::Warning("MoveToBucket: no bucket; the fish flies to where it is");
        BucketPos = caughtPosition;
    }
    t = tmp2 = tPom2 = 0;
    bMoveToBucket = true;
    // The flight runs in Update, so the component has to be on even if it was switched off while
    // the fish hung on the hook.
    SetEnabled(true);
}

void FishController::Reflect(engine::TypeBuilder<FishController>& t) {
    t.Name("FishController")
        .Base<engine::Component>()
        .Field("TargetPostition", &FishController::TargetPostition)
        .Field("PositionOffset", &FishController::PositionOffset)
        .Field("offsetPositionSpeed", &FishController::offsetPositionSpeed)
        .Field("enablePositionOffset", &FishController::enablePositionOffset)
        .Field("t", &FishController::t)
        .Field("bMoveToBucket", &FishController::bMoveToBucket)
        .Field("bScaleWhenCaught", &FishController::bScaleWhenCaught)
        .Field("caughtPosition", &FishController::caughtPosition)
        .Field("BucketPos", &FishController::BucketPos)
        .Op("FishCaught", &FishController::FishCaught)
        .Op("MoveToBucket", &FishController::MoveToBucket);
}

// ---------------------------------------------------------------- octopus

void OctopusScript::Start() {
    // An animator set in the scene is kept; the child search only fills an empty field.
    if (!AnimOctopus) AnimOctopus.Reset(gameObject().GetComponentInChildren<engine::Animator>());
    StartSequence(FirstLeg());
}

engine::Task OctopusScript::FirstLeg() {
    co_await engine::WaitSeconds{0.1f};
    NewLeg();
    legsStarted_ = true;
}

void OctopusScript::NewLeg() {
    AllFishesController* area = AllFishesController::Instance(world());
    const Vec3 here = transform().position();
    TargetPositionOld = here;
    TargetPosition = area ? area->RandomPointInside() : here;
    // The random point has z = 90, but the octopus keeps its own depth. This has to come before
    // the length is taken, or the difference in depth would count as distance and slow the leg.
    TargetPosition.z = here.z;
    const float length = glm::length(TargetPosition - TargetPositionOld);
    speed = length > 1e-4f ? world().random().Range(speedMin, speedMax) / length : 1;
    timeMove = 0;
}

// Two movers share the position: the wandering leg, and after it the pull towards CopyPos. With
// both flags on, the pull starts from where the leg has just put the octopus.
void OctopusScript::FixedUpdate() {
    if (FishingLevelManager::Paused(world())) return;
    const float dt = world().time().deltaTime();
    if (bMoving && legsStarted_) {
        if (timeMove >= 1) NewLeg();
        else {
            timeMove += speed * dt;
            transform().SetPosition(Lerp(TargetPositionOld, TargetPosition, timeMove));
        }
    }
    // Closes ten times dt of the gap in each step. With a step of 0.02 seconds that is a fifth, so
    // the octopus catches up quickly but smoothly.
    if (bCopyPos)
        if (GameObject* to = CopyPos.get()) transform().SetPosition(Lerp(transform().position(), to->transform().position(), 10 * dt));
}

// Only stops the wandering. The octopus follows CopyPos when bCopyPos is on, and that flag is not
// set here.
void OctopusScript::OctopusCaught() {
    if (AnimOctopus) AnimOctopus->SetTrigger("tCaught");
    bMoving = false;
}

// Puts the octopus at x = -800, left of the default limit of -600, at a random height in the water
// or at -200 without a spawner. Both movers are switched off first, or the next step would drag it
// back.
void OctopusScript::OctopusCaughtEnd() {
    bCopyPos = false;
    bMoving = false;
    float y = -4 * U;
    if (AllFishesController* area = AllFishesController::Instance(world())) {
        const float y0 = std::min(area->LimitTopLeft.y, area->LimitBottomRight.y);
        const float y1 = std::max(area->LimitTopLeft.y, area->LimitBottomRight.y);
        y = world().random().Range(y0, y1);
    }
    transform().SetPosition(Vec3{-16 * U, y, 0});
    StartSequence(SwimAgain());
}

// The new leg is drawn before bMoving is set. In the other order the next step could use the old
// leg and throw the octopus back to where it was caught.
engine::Task OctopusScript::SwimAgain() {
    if (AnimOctopus) AnimOctopus->SetTrigger("tSwim");
    co_await engine::WaitSeconds{5};
    NewLeg();
    legsStarted_ = true;
    bMoving = true;
}

void OctopusScript::Reflect(engine::TypeBuilder<OctopusScript>& t) {
    t.Name("OctopusScript")
        .Base<engine::Component>()
        .Field("AnimOctopus", &OctopusScript::AnimOctopus)
        .Field("CopyPos", &OctopusScript::CopyPos)
        .Field("bCopyPos", &OctopusScript::bCopyPos)
        .Field("bMoving", &OctopusScript::bMoving)
        .Field("TargetPosition", &OctopusScript::TargetPosition)
        .Field("TargetPositionOld", &OctopusScript::TargetPositionOld)
        .Field("speedMin", &OctopusScript::speedMin)
        .Field("speedMax", &OctopusScript::speedMax)
        .Field("speed", &OctopusScript::speed)
        .Field("timeMove", &OctopusScript::timeMove)
        .Op("OctopusCaught", &OctopusScript::OctopusCaught)
        .Op("OctopusCaughtEnd", &OctopusScript::OctopusCaughtEnd);
}

// ---------------------------------------------------------------- medusa

void MedusaScript::Start() {
    bChest = false;
    chestReward.clear();
    // A whole number from 12 to 17, counted down once a second.
    nextActivationTime = world().random().Range(12, 18);
    if (GameObject* c = chest.get()) {
        if (!chestStartParent) chestStartParent.Reset(c->parent());
        // Remembers the chest's place under its parent, so that each new crossing and the end of a
        // catch can put it back.
        chestStartLocalPosition = c->transform().localPosition();
    }
    // CountDown is named by a string, so renaming the method means changing it here too.
    InvokeRepeating("CountDown", 1, 1);
}

// One tick of the wait, which stands still during a crossing, while something is being pulled up
// and while a chest is held. A draw of 12 starts the crossing on the twelfth tick, when the value
// reaches 0.
void MedusaScript::CountDown() {
    if (FishingLevelManager::Paused(world()) || bMoving || bCopyPos || bChest) return;
    nextActivationTime -= 1;
    if (nextActivationTime < 1 && !bChest) {
        ActivateOctopus();
        // Drawn now but not counted until the crossing is over, so the next wait has its full
        // length.
        nextActivationTime = world().random().Range(12, 18);
    }
}

// Starts a crossing at one random height, draws a new reward and puts the chest back on its
// carrier. By default it goes from x = -750 to 850, which takes ten seconds at a speed of 0.1.
void MedusaScript::ActivateOctopus() {
    engine::Random& r = world().random();
    bCopyPos = false;
    movingTime = 0;
    bMoving = true;
    const float y = r.Range(Ymin, Ymax);
    startPos = Vec3{StartPosX, y, 100};
    endPos = Vec3{EndPosX, y, 100};
    // The draw is 0 to 5, and RewardOfDraw makes it "time" for 0 to 2 and "empty" for 3 to 5, an
    // even chance.
    chestReward = RewardOfDraw(r.Range(0, 6));
    if (AnimOctopus) AnimOctopus->SetBool("bChest", true);
    if (GameObject* c = chest.get()) {
        // The parent is set first because the local position on the next line is measured from it.
        if (GameObject* parent = chestStartParent.get()) c->SetParent(parent, false);
        c->transform().SetLocalPosition(chestStartLocalPosition);
    }
}

void MedusaScript::FixedUpdate() {
    if (FishingLevelManager::Paused(world())) return;
    const float dt = world().time().deltaTime();
    GameObject* carrier = octopus.get();
    if (bMoving) {
        movingTime += dt * movingSpeed;
        if (movingTime <= 1) {
            if (carrier) carrier->transform().SetPosition(Lerp(startPos, endPos, movingTime));
        } else if (!bCopyPos && !bChest) {
            ActivateOctopus();
            nextActivationTime = world().random().Range(12, 18);
        }
    }
    if (bCopyPos)
        if (GameObject* to = CopyPos.get()) {
            const Vec3 goal = to->transform().position();
            if (GameObject* c = chest.get()) c->transform().SetPosition(Lerp(c->transform().position(), goal, 10 * dt));
            // The carrier follows only when no crossing is running and there is no reward.
            // Otherwise the chest is pulled up alone.
            if (!bMoving && chestReward.empty() && carrier)
                carrier->transform().SetPosition(Lerp(carrier->transform().position(), goal, 10 * dt));
        }
}

void MedusaScript::MedusaCaught() {
    // Three times the default speed, so the carrier, whose crossing goes on, leaves quickly after
    // losing its chest.
    movingSpeed = 0.3f;
    if (!chestReward.empty()) {
        // Moves the chest next to its carrier in the hierarchy, so it stops travelling with the
        // carrier and can be pulled up separately.
        if (GameObject* c = chest.get(); c && octopus) c->SetParent(octopus->parent(), true);
        if (AnimOctopus) AnimOctopus->SetBool("bChest", false);
        bChest = true;
    }
    if (auto* s = FishingSoundManager::Instance(world())) s->Play_Sound(s->ChestCaught.get());
}

void MedusaScript::MedusaCaughtEnd() {
    movingSpeed = 0.1f;
    if (GameObject* carrier = octopus.get()) carrier->transform().SetPosition(Vec3{StartPosX, Ymin, 100});
    if (GameObject* c = chest.get()) {
        if (GameObject* parent = chestStartParent.get()) c->SetParent(parent, false);
        c->transform().SetLocalPosition(chestStartLocalPosition);
    }
    bCopyPos = false;
}

// Clears the flags that hold CountDown back, so the wait for the next crossing begins.
void MedusaScript::ChestCaptured() {
    bMoving = false;
    movingTime = 0;
    bChest = false;
}

void MedusaScript::Reflect(engine::TypeBuilder<MedusaScript>& t) {
    t.Name("MedusaScript")
        .Base<engine::Component>()
        .Field("AnimOctopus", &MedusaScript::AnimOctopus)
        .Field("octopus", &MedusaScript::octopus)
        .Field("chest", &MedusaScript::chest)
        .Field("chestStartParent", &MedusaScript::chestStartParent)
        .Field("chestStartLocalPosition", &MedusaScript::chestStartLocalPosition)
        .Field("bChest", &MedusaScript::bChest)
        .Field("chestReward", &MedusaScript::chestReward)
        .Field("nextActivationTime", &MedusaScript::nextActivationTime)
        .Field("bMoving", &MedusaScript::bMoving)
        .Field("movingTime", &MedusaScript::movingTime)
        .Field("movingSpeed", &MedusaScript::movingSpeed)
        .Field("bCopyPos", &MedusaScript::bCopyPos)
        .Field("StartPosX", &MedusaScript::StartPosX)
        .Field("EndPosX", &MedusaScript::EndPosX)
        .Field("Ymin", &MedusaScript::Ymin)
        .Field("Ymax", &MedusaScript::Ymax)
        .Op("CountDown", &MedusaScript::CountDown)
        .Op("ActivateOctopus", &MedusaScript::ActivateOctopus)
        .Op("MedusaCaught", &MedusaScript::MedusaCaught)
        .Op("MedusaCaughtEnd", &MedusaScript::MedusaCaughtEnd)
        .Op("ChestCaptured", &MedusaScript::ChestCaptured);
}

// ---------------------------------------------------------------- shark

void SharkScript::ResetClassValues() { bShark = bSharkActive = false; }
static const RunReset resetShark{&SharkScript::ResetClassValues};

void SharkScript::Start() {
    // A round left while the shark blocked must not block the next one.
    bShark = false;
    bSharkActive = false;
    // A whole number from 25 to 44, in seconds, which Update counts down while the round is not
    // paused.
    timeTillActivation = static_cast<float>(world().random().Range(25, 45));
}

// The flags are static and would stay set if the shark were removed halfway across.
void SharkScript::OnDestroy() { bShark = bSharkActive = false; }

// Waits, crosses once, then destroys its own object. At the default speed the crossing takes ten
// seconds and blocks casting from second 2 to second 7.
void SharkScript::Update() {
    if (FishingLevelManager::Paused(world())) return;
    const float dt = world().time().deltaTime();
    if (!bShark) {
        timeTillActivation -= dt;
        if (timeTillActivation <= 0) ActivateShark();
        return;
    }
    movingTime += dt * movingSpeed;
    if (movingTime > 1) {
        // Both flags are cleared before the object goes, so nothing stays blocked after the
        // crossing.
        bShark = false;
        bSharkActive = false;
        world().Destroy(&gameObject());
        return;
    }
    transform().SetPosition(Lerp(startPos, endPos, movingTime));
    bSharkActive = BlocksAt(movingTime);
}

void SharkScript::ActivateShark() {
    engine::Random& r = world().random();
    // Drops a trigger left pending, so the shark does not enter with its jaws opening.
    if (animShark) animShark->ResetTrigger("tOpenJaws");
    movingTime = 0;
    bShark = true;
    // The draw is -2, -1, 0 or 1, so each side has an even chance. A sign of 1 swims from -700 to
    // 700, and -1 the other way.
    const float sign = r.Range(-2, 2) < 0 ? -1.0f : 1.0f;
    const Vec3 s = transform().localScale();
    // Uses the absolute value, so the direction depends on the sign alone and not on how the shark
    // faced before.
    transform().SetLocalScale(Vec3{-sign * std::abs(s.x), s.y, s.z});
    const float y = r.Range(Ymin, Ymax);
    startPos = Vec3{sign * StartPosX, y, 100};
    endPos = Vec3{sign * EndPosX, y, 100};
    // Update returns right after this call, so without this line the shark would spend one more
    // frame at its old place.
    transform().SetPosition(startPos);
}

void SharkScript::OpenJaws() {
    if (animShark) animShark->SetTrigger("tOpenJaws");
    // Half the default speed, which also stretches the time casting is blocked: from progress 0.4
    // to 0.7 it takes six seconds and not three. It stays lowered for the rest of the crossing.
    movingSpeed = 0.05f;
}

void SharkScript::Reflect(engine::TypeBuilder<SharkScript>& t) {
    t.Name("SharkScript")
        .Base<engine::Component>()
        .Field("startPos", &SharkScript::startPos)
        .Field("endPos", &SharkScript::endPos)
        .Field("StartPosX", &SharkScript::StartPosX)
        .Field("EndPosX", &SharkScript::EndPosX)
        .Field("Ymin", &SharkScript::Ymin)
        .Field("Ymax", &SharkScript::Ymax)
        .Field("movingTime", &SharkScript::movingTime)
        .Field("movingSpeed", &SharkScript::movingSpeed)
        .Field("timeTillActivation", &SharkScript::timeTillActivation)
        .Field("animShark", &SharkScript::animShark)
        .Op("ActivateShark", &SharkScript::ActivateShark)
        .Op("OpenJaws", &SharkScript::OpenJaws);
}

// ---------------------------------------------------------------- ink popup

void PopUpInkScript::AnimEvent_OctopusStartAnim() {
    if (penguinAnim) penguinAnim->SetTrigger("tIdle");
    if (octopusAnim) octopusAnim->SetTrigger("tCaught");
}

// Only the octopus's side of the attack. The penguin is set to idle here and reacts in
// AnimEvent_PenguinInk, a separate event, so the animation decides how long after the squirt it is
// hit.
void PopUpInkScript::AnimEvent_OctopusStartInk() {
    if (penguinAnim) penguinAnim->SetTrigger("tIdle");
    if (octopusAnim) octopusAnim->SetTrigger("tInk");
    if (auto* s = FishingSoundManager::Instance(world())) s->Play_Sound(s->OctopusInk.get());
}

void PopUpInkScript::AnimEvent_PenguinInk() {
    if (penguinAnim) penguinAnim->SetTrigger("tInk");
}

void PopUpInkScript::AnimEvent_OctopusStopInk() {
    if (octopusAnim) octopusAnim->SetTrigger("tEscape");
}

void PopUpInkScript::Reflect(engine::TypeBuilder<PopUpInkScript>& t) {
    t.Name("PopUpInkScript")
        .Base<engine::Component>()
        .Field("octopusAnim", &PopUpInkScript::octopusAnim)
        .Field("penguinAnim", &PopUpInkScript::penguinAnim)
        .Op("AnimEvent_OctopusStartAnim", &PopUpInkScript::AnimEvent_OctopusStartAnim)
        .Op("AnimEvent_OctopusStartInk", &PopUpInkScript::AnimEvent_OctopusStartInk)
        .Op("AnimEvent_PenguinInk", &PopUpInkScript::AnimEvent_PenguinInk)
        .Op("AnimEvent_OctopusStopInk", &PopUpInkScript::AnimEvent_OctopusStopInk);
}

}  // namespace game
