/*
 * Runs a timed fishing round from tap to payout. A tap reaches CastTo, which tests at once for an
 * octopus, a medusa or fish around the point, so the catch is settled before the line moves;
 * FixedUpdate then stretches the line out and back, and Landed hands out coins or opens a popup.
 * StartRound has to measure the resting line first, because AimLine scales from those numbers.
 * bPause is the shared gate: casting, line movement and the GameTimer countdown stand still while
 * it is set, and several delayed sequences compete to clear it. GameTimer counts
 * GameDataFishing::TimeLeft down and ends the round by sending OutOfTime.
 */
#include "game/stations/fishing/FishingLevelManager.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/RunReset.h"
#include "game/map/BadgesScript.h"
#include "game/shell/BlockClicks.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/sound/SoundManager.h"
#include "game/stations/fishing/FishingCompanions.h"
#include "game/stations/fishing/FishingCreatures.h"
#include "game/stations/fishing/GameDataFishing.h"

namespace game {

using engine::GameObject;
using engine::Lerp;
using engine::Log;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kRadToDeg = 57.29578f;

FishingSoundManager* Sounds(engine::World& world) { return FishingSoundManager::Instance(world); }

// Turns the shorter way round the circle. From 350 to 10 the raw difference is -340, which becomes
// +20, so t = 0.5 gives 360; the result is not wrapped back into 0 to 360.
float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return from + delta * engine::Clamp01(t);
}

// An active popup can still count as closed, when its Menu says it is not open. A popup without a
// Menu is judged by its active state alone, which matches the SetActive fallback in ShowPopUp and
// ClosePopUp.
bool IsOpenPopup(GameObject* popup) {
    if (!popup || !popup->activeInHierarchy()) return false;
    auto* menu = popup->GetComponent<Menu>();
    return !menu || menu->IsOpen();
}

}  // namespace

// Searches the world only while the cached reference is empty, and may still return null when no
// manager exists.
FishingLevelManager* FishingLevelManager::Instance(engine::World& world) {
    if (!instance)
        if (auto* found = world.FindObjectOfType<FishingLevelManager>()) instance.Reset(found);
    return instance.get();
}

// A world without a manager counts as paused, so GameTimer does not count down before there is a
// round to time.
bool FishingLevelManager::Paused(engine::World& world) {
    FishingLevelManager* lm = Instance(world);
    return !lm || lm->bPause;
}

// Drops the cached static reference, which makes the next Instance call search the world again.
void FishingLevelManager::ResetClassValues() { instance.Reset(); }
static const RunReset resetOnNewRun{&FishingLevelManager::ResetClassValues};

void FishingLevelManager::Awake() {
    GameDataFishing::bOutOfTime = false;
    GameDataFishing::TimeLeft = 60;
    // The round starts paused; StartRound lifts this after its waits, so taps and the clock have
    // no effect until the line has been measured.
    bPause = true;
    instance.Reset(this);
    world().input().multiTouchEnabled = false;
    // Progress is loaded once per run and the kinds of fish follow the level each round.
    GameDataFishing::Init(world().prefs());
    GameDataFishing::SetUnlockedFish();
}

void FishingLevelManager::OnDestroy() {
    // Clears the reference only if it still points here. When another manager has already
    // registered itself in Awake, destroying this one must not wipe that entry.
    if (instance.raw() == this) instance.Reset();
}

void FishingLevelManager::Start() {
    if (!menuManager)
        if (GameObject* canvas = world().Find("Canvas")) menuManager.Reset(canvas->GetComponent<MenuManager>());
    StartSequence(StartRound());
}

// Sets up the round in timed steps: reset the counters, measure the resting line, then pick the
// catch radius and lift the pause. bPause stays set when the player has no nets left.
engine::Task FishingLevelManager::StartRound() {
    bFishing = false;
    for (auto& t : TxtCoins)
        if (t) t->SetText(std::to_string(GameDataFishing::TotalCoins));
    GameDataFishing::CollectedCoins = 0;
    UpdateCoins();
    co_await engine::WaitSeconds{0.1f};
    if (GameObject* line = FishingString.get()) {
        // These resting values are the reference for a whole round: AimLine derives the cast
        // length from them and Landed puts the line back to them.
        FishingStringStartRot = line->transform().eulerZ();
        FishingStringStartSize = lineSize_;
        FishingStringStartLength = lineSize_.y;
        if (GameObject* end = FishingStringEnd.get()) {
            const Vec3 a = line->transform().position(), b = end->transform().position();
            FishingStringStartDist = glm::length(Vec2{a.x - b.x, a.y - b.y});
        }
    } else {
        Log::Warning("FishingLevelManager: no FishingString; the line cannot be cast");
    }
    BlockInput(1);
    co_await engine::WaitSeconds{1.1f};
    // The resting scale of the line's end. FixedUpdate enlarges the end towards four times this
    // value during a cast, and the catch sequences and Landed write it back.
    if (GameObject* end = FishingStringEnd.get()) FishingStringEndStartScale = end->transform().localScale();
    if (GameDataFishing::GameType == "pecanje") {
        if (CharacterAnim) CharacterAnim->Play("DadFishingIdleAnimation");
        bPause = false;
        catchTestSize = 0.2f * kFishingUnit;
    } else if (GameDataFishing::NetsLeft > 0) {
        // A net is used up per round, not per cast.
        GameDataFishing::NetsLeft -= 1;
        bPause = false;
        catchTestSize = 1.0f * kFishingUnit;
    } else {
        // bPause is left set here, so nothing can be cast until the broken item popup is dealt
        // with through ButtonBuyClicked or FinishWatchingVideo.
        ShowPopUp(PopUpBrokenItem.get());
        catchTestSize = 1.0f * kFishingUnit;
    }
    GameDataFishing::SetBrokenItems(world().prefs());
    if (GameDataFishing::IsTutorialOver()) {
        if (TutorialFishing* tut = TutorialFishing::instance.get()) world().Destroy(&tut->gameObject());
    } else if (TutorialFishing* tut = TutorialFishing::instance.get()) {
        tut->StartTutorial();
    }
    // Net mode follows the bScaleEnd setting. There is no wait between clearing bPause above and
    // this line, so Update cannot take a tap before the mode is known.
    bFisnigWithNet = bScaleEnd;
}

// ---------------------------------------------------------------- casting

void FishingLevelManager::Update() {
    // Catches the case where the pause or home popup was closed by something other than
    // ButtonPlayClicked, which clears the flag itself. Clearing it here before starting
    // ResumeLater keeps the next frames from starting it again.
    if (heldByMenu_) {
        GameObject* pause = PopUpPause.get();
        GameObject* home = PopUpHome.get();
        // A popup that is not assigned counts as closed, otherwise a missing reference would hold
        // the round for good.
        if ((!pause || !pause->activeInHierarchy()) && (!home || !home->activeInHierarchy())) {
            heldByMenu_ = false;
            StartSequence(ResumeLater(1));
        }
    }
    engine::Input& in = world().input();
    // bFishing stays set until Landed, so there is one cast at a time.
    if (!in.GetMouseButtonDown(0) || bFishing || bPause) return;
    const Vec2 screen = in.mousePosition();
    // A tap that hits a UI element belongs to that element and must not throw the line as well.
    if (auto* events = world().GetSystem<engine::EventSystem>())
        for (const auto& hit : events->RaycastAll(screen))
            if (hit.ui) return;
    // While the shark is active a tap opens its jaws and is used up; no cast follows.
    if (SharkScript::bSharkActive) {
        if (SharkScript* s = shark.get()) s->OpenJaws();
        return;
    }
    CastTo(engine::ScreenToWorld(world(), screen));
}

// Decides the catch and starts the outward movement. The Octopus layer is tested before the fish,
// and a hit moves TargetPos from the tapped point to the creature so that the line ends on it.
void FishingLevelManager::CastTo(Vec2 worldPoint) {
    bFishCaught = bOctopusCaught = bMedusaCaught = false;
    bFishing = true;
    moveBackTime = 2;
    bMoveBack = false;
    TargetPos = worldPoint;
    if (CharacterAnim) {
        if (bFisnigWithNet) {
            CharacterAnim->SetBool("bFishing", true);
            CharacterAnim->Play("PenguinFishingNetAnimation");
        } else {
            CharacterAnim->Play("DadFishingAnimation");
        }
    }
    bMoveForward = true;

    auto* physics = world().GetSystem<engine::PhysicsSystem>();
    if (physics) {
        const auto hits = physics->OverlapCircleAll(TargetPos, catchTestSize, physics->GetMask({"Octopus"}));
        if (!hits.empty()) {
            // Only the first hit counts, and its object name decides the kind: "medusa" is handled
            // as such, anything else on this layer as the octopus.
            GameObject& first = hits.front()->gameObject();
            const Vec3 at = first.transform().position();
            AllFishesController* area = AllFishesController::Instance(world());
            // A medusa can be caught only strictly between the left and right limits of the fish
            // area. Outside them, or without an area controller, the cast carries on to the
            // ordinary fish test.
            const bool inside = area && at.x > area->LimitTopLeft.x && at.x < area->LimitBottomRight.x;
            if (first.name() == "medusa") {
                if (inside && medusa) {
                    bMedusaCaught = true;
                    // The reward is copied before MedusaCaught is called, then picks the aim: the
                    // chest if there is a reward, otherwise the medusa's octopus object.
                    chestReward = medusa->chestReward;
                    medusa->MedusaCaught();
                    GameObject* aim = !chestReward.empty() ? medusa->chest.get() : medusa->octopus.get();
                    if (aim) TargetPos = Vec2{aim->transform().position()};
                    AimLine();
                    // Leaving here skips the fish tests, so a medusa cast never brings fish along.
                    return;
                }
            } else {
                bOctopusCaught = true;
                // Empties the reward so that none is carried over from an earlier medusa.
                chestReward.clear();
                TargetPos = Vec2{at};
                if (oktopod) oktopod->OctopusCaught();
                AimLine();
                if (auto* s = Sounds(world())) s->Play_Sound(s->FishCaught.get());
                // A net can take fish around the octopus in the same cast, searching from the
                // octopus and not from the tap. A rod gets the octopus alone.
                if (bFisnigWithNet) NetCatchTest();
                return;
            }
        }
    }
    // The net is tested straight away, while the rod test runs at the end of the frame and calls
    // AimLine from there.
    if (bFisnigWithNet) NetCatchTest();
    else StartSequence(RodCatchAfterFrame());
}

engine::Task FishingLevelManager::RodCatchAfterFrame() {
    co_await engine::EndOfFrame{};
    RodCatchTest();
}

// Returns colliders, not fish, and leaves out fish already caught. A fish with several colliders
// can be listed more than once. Without a physics system the result is empty, which callers treat
// as a miss.
std::vector<engine::Collider2D*> FishingLevelManager::FishAt(Vec2 point, float radius) {
    auto* physics = world().GetSystem<engine::PhysicsSystem>();
    if (!physics) return {};
    std::vector<engine::Collider2D*> out;
    for (auto* c : physics->OverlapCircleAll(point, radius, physics->GetMask({"Fish"}))) {
        FishController* f = c->gameObject().GetComponentInParent<FishController>();
        if (f && !f->bCaught) out.push_back(c);
    }
    return out;
}

// Takes the single nearest fish within catchTestSize, or records a miss. Either way it ends in
// AimLine, because the line still has to fly out to TargetPos and back.
void FishingLevelManager::RodCatchTest() {
    const auto hits = FishAt(TargetPos, catchTestSize);
    if (hits.empty()) {
        bFishCaught = false;
    } else {
        bFishCaught = true;
        engine::Collider2D* nearest = hits.front();
        // The start value is larger than any distance in play, so the first collider always
        // replaces it. The distance is measured to the collider's object, which may be a child of
        // the fish.
        float best = 1e30f;
        for (auto* c : hits) {
            const Vec3 p = c->gameObject().transform().position();
            const float d = glm::length(Vec2{p.x, p.y} - TargetPos);
            if (d < best) best = d, nearest = c;
        }
        FishController* fish = nearest->gameObject().GetComponentInParent<FishController>();
        GameObject& fishObject = fish->gameObject();
        // The tap may be slightly off the fish, so the line is aimed at the fish itself.
        TargetPos = Vec2{fishObject.transform().position()};
        fc.Reset(fish);
        fish->FishCaught();
        GameObject* parent = fishObject.parent();
        // The count is taken while the fish is still attached, so 2 means the fish and one other
        // child. The delay leaves time for the fish to be moved out below before its old parent
        // goes.
        if (parent && parent->childCount() == 2) world().Destroy(parent, 0.1f);
        // The rod switches the controller off while it carries the fish. NetCatchTest leaves it
        // on, since FixedUpdate gives netted fish a TargetPostition to follow.
        fish->SetEnabled(false);
        if (GameObject* line = FishingString.get()) fishObject.SetParent(line->parent(), true);
    }
    AimLine();
}

// Collects up to five fish into fcNet in the order physics reports them, not by distance.
// TargetPos is not moved, so the net lands where it was aimed.
void FishingLevelManager::NetCatchTest() {
    const auto hits = FishAt(TargetPos, catchTestSize);
    if (hits.empty()) {
        bFishCaught = false;
    } else {
        bFishCaught = true;
        // Starts the list afresh, because Landed and the catch sequence work through whatever
        // fcNet holds.
        fcNet.clear();
        for (auto* c : hits) {
            if (fcNet.size() >= 5) break;
            FishController* fish = c->gameObject().GetComponentInParent<FishController>();
            // FishAt already filtered on bCaught, but the flag can change during this loop when
            // one fish has several colliders in the list.
            if (!fish || fish->bCaught) continue;
            fcNet.emplace_back(fish);
            fish->FishCaught();
            GameObject* parent = fish->gameObject().parent();
            // Fish leave the group one by one. With two fish and one other child the count is 3
            // for the first fish and 2 for the second, and only then is the emptied group removed.
            if (parent && parent->childCount() == 2) world().Destroy(parent, 3.0f);
            if (GameObject* line = FishingString.get()) fish->gameObject().SetParent(line->parent(), true);
        }
    }
    AimLine();
}

Vec2 FishingLevelManager::LineBase() const {
    GameObject* line = FishingString.get();
    return line ? Vec2{line->transform().position()} : Vec2{0, 0};
}

// Turns TargetPos into the angle and length that FixedUpdate works towards. It must run again
// whenever TargetPos changes.
void FishingLevelManager::AimLine() {
    GameObject* line = FishingString.get();
    if (!line) return;
    const Vec2 base = LineBase();
    TargetDist = glm::length(TargetPos - base);
    const Vec2 d = TargetPos - base;
    // At angle 0 the line hangs straight down, hence the 90 degrees. A target directly below gives
    // -90 + 90 = 0, and one directly to the right gives 0 + 90 = 90.
    FishingStringEndRot = std::atan2(d.y, d.x) * kRadToDeg + 90;
    line->transform().SetEulerZ(FishingStringEndRot);
    // Line length and world distance are not the same unit, so the length is scaled by the resting
    // ratio. A resting length of 2 over a distance of 4 and a target 10 away give 2 * 10 / 4 = 5.
    // The fallback of 1 avoids dividing by zero.
    const float restDist = FishingStringStartDist > 0 ? FishingStringStartDist : 1;
    FishingStringEndSize = Vec2{FishingStringStartSize.x, FishingStringStartLength * TargetDist / restDist};
}

// The one place that changes the line's length and keeps drawing and end in step with it.
// lineSize_ is stored even without a line object, since the movement code reads it back.
void FishingLevelManager::SetLineSize(Vec2 size) {
    lineSize_ = size;
    GameObject* line = FishingString.get();
    if (!line) return;
    // "Line" holds a drawing one unit long hanging from the base, stretched to the length;
    // the end sits at its tip.
    if (GameObject* drawn = line->Find("Line")) {
        // The drawing is centred on its own position, so it is moved down by half its length to
        // keep its top at the base. A length of 4 puts the centre at -2 and the end at -4.
        drawn->transform().SetLocalPosition(Vec3{0, -size.y / 2, 0});
        drawn->transform().SetLocalScale(Vec3{1, size.y, 1});
    }
    if (GameObject* end = FishingStringEnd.get()) {
        const Vec3 p = end->transform().localPosition();
        end->transform().SetLocalPosition(Vec3{p.x, -size.y, p.z});
    }
}

void FishingLevelManager::FixedUpdate() {
    // A cast passes through these steps: out to the target, a short hold if something was caught,
    // back to the resting length, a 0.1 second swing to the resting angle, then Landed. Setting
    // bPause freezes it at the current step, and it goes on from there afterwards.
    if (!bFishing) return;
    const float dt = world().time().deltaTime();
    GameObject* end = FishingStringEnd.get();
    if (bMoveForward && !bPause) {
        // The outward movement is not clamped, so the line can end up to one step past the target
        // length.
        if (lineSize_.y < FishingStringEndSize.y) {
            SetLineSize(Vec2{lineSize_.x, lineSize_.y + stringSpeed * dt});
            // Each step covers a share of what is left, for example 4 percent at a dt of 0.02, so
            // the end nears four times its resting scale without jumping to it.
            if (bScaleEnd && end)
                end->transform().SetLocalScale(
                    Lerp(end->transform().localScale(), FishingStringEndStartScale * 4.0f, 2 * dt));
            auto grow = [&](FishController* f, float to) {
                if (!f) return;
                engine::Transform& tr = f->transform();
                // A negative x scale means the fish is mirrored. Keeping the sign stops it from
                // flipping over while it grows.
                const float sx = tr.localScale().x < 0 ? -to : to;
                tr.SetLocalScale(Lerp(tr.localScale(), Vec3{sx, to, to}, 2 * dt));
            };
            if (FishController* f = fc.get(); f && f->bScaleWhenCaught) grow(f, 3);
            if (bFisnigWithNet)
                for (auto& f : fcNet)
                    if (f && f->bScaleWhenCaught) grow(f.get(), 1.5f);
        } else {
            bMoveForward = false;
            // Zero marks the turning point; the return branch below uses it to play its sound
            // once.
            moveBackTime = 0;
            // With a catch, the sequences set bMoveBack after 0.3 seconds. With nothing caught the
            // line turns round at once, in this same step.
            if (bFishCaught) {
                StartSequence(PlayAnimCatchFish());
                // Fish and octopus together happen only with a net. Both sequences then run and
                // both set bMoveBack, which does no harm.
                if (bOctopusCaught && bFisnigWithNet) StartSequence(OctopodCaughtSeq());
            } else if (bMedusaCaught) {
                StartSequence(MedusaCaughtSeq());
            } else if (bOctopusCaught) {
                StartSequence(OctopodCaughtSeq());
            } else {
                bMoveBack = true;
            }
        }
    }
    if (bMoveBack && !bPause) {
        if (lineSize_.y > FishingStringStartLength) {
            // Clamped so the line stops exactly at its resting length: from 1.03 with a step of
            // 0.05 and a rest of 1 it ends at 1, not 0.98.
            SetLineSize(Vec2{lineSize_.x, std::max(FishingStringStartLength, lineSize_.y - stringSpeed * dt)});
            if (bFisnigWithNet)
                for (auto& f : fcNet)
                    if (FishController* fish = f.get()) {
                        // Draws the netted fish to the closed net while it is pulled in.
                        fish->TargetPostition = NetClosed;
                        fish->enablePositionOffset = false;
                    }
        } else {
            // True on the first step after the line is back, before dt is added below. The octopus
            // had its sound in CastTo, so it is left out of the miss branch.
            if (moveBackTime == 0) {
                if (bFishCaught) {
                    if (auto* s = Sounds(world())) s->Play_Sound(s->FishCaught.get());
                } else if (!bOctopusCaught && !bMedusaCaught) {
                    if (CharacterAnim) CharacterAnim->Play("DadFishingSadAnimation");
                    if (auto* s = Sounds(world())) s->Play_Sound(s->FishMissed.get());
                }
            }
            moveBackTime += dt;
            // Multiplying by 10 maps the 0.1 seconds to the range 0 to 1, so after 0.05 seconds
            // the line is halfway back to its resting angle.
            if (moveBackTime <= 0.1f) {
                if (GameObject* line = FishingString.get())
                    line->transform().SetEulerZ(LerpAngle(FishingStringEndRot, FishingStringStartRot, moveBackTime * 10));
                if (CharacterAnim) CharacterAnim->SetBool("bFishing", false);
            } else {
                Landed();
            }
        }
    }
}

// Holds the line at the target for a moment, then fastens the catch to its end so that it travels
// back with it.
engine::Task FishingLevelManager::PlayAnimCatchFish() {
    co_await engine::WaitSeconds{0.3f};
    bMoveBack = true;
    GameObject* end = FishingStringEnd.get();
    // The scale is restored before fish are attached; afterwards they would be children of the end
    // and shrink along with it.
    if (end) end->transform().SetLocalScale(FishingStringEndStartScale);
    if (!bFisnigWithNet) {
        if (FishController* f = fc.get(); f && end) f->gameObject().SetParent(end, true);
    } else {
        if (NetOpen) NetOpen->SetActive(false);
        if (NetClosed) NetClosed->SetActive(true);
        for (auto& f : fcNet)
            if (FishController* fish = f.get(); fish && end) fish->gameObject().SetParent(end, true);
    }
}

// The medusa is not made a child of the line's end. It is told to copy the end's position, which
// brings it back with the line.
engine::Task FishingLevelManager::MedusaCaughtSeq() {
    co_await engine::WaitSeconds{0.3f};
    bMoveBack = true;
    if (GameObject* end = FishingStringEnd.get()) end->transform().SetLocalScale(FishingStringEndStartScale);
    if (MedusaScript* m = medusa.get()) {
        m->bCopyPos = true;
        m->CopyPos = FishingStringEnd;
    }
}

// Same hold and return as for the medusa, with the octopus copying the end's position. It can run
// next to PlayAnimCatchFish for a mixed net catch.
engine::Task FishingLevelManager::OctopodCaughtSeq() {
    co_await engine::WaitSeconds{0.3f};
    bMoveBack = true;
    if (GameObject* end = FishingStringEnd.get()) end->transform().SetLocalScale(FishingStringEndStartScale);
    if (OctopusScript* o = oktopod.get()) {
        o->bCopyPos = true;
        o->CopyPos = FishingStringEnd;
    }
}

void FishingLevelManager::ResetNetImages() {
    if (NetOpen) NetOpen->SetActive(true);
    if (NetClosed) NetClosed->SetActive(false);
}

// Puts the line back to rest, frees the next cast and settles the result. Medusa and octopus open
// a popup and pause the round; fish are paid separately below, so an octopus and fish from one net
// both count.
void FishingLevelManager::Landed() {
    SetLineSize(FishingStringStartSize);
    if (GameObject* line = FishingString.get()) line->transform().SetEulerZ(FishingStringStartRot);
    if (GameObject* end = FishingStringEnd.get()) end->transform().SetLocalScale(FishingStringEndStartScale);
    bFishing = bMoveBack = false;
    if (bMedusaCaught) {
        // Anything but a time or gold chest is shown as an empty one, so a popup always closes the pause.
        GameObject* popup = chestReward == "time"   ? PopUpTimeChest.get()
                            : chestReward == "gold" ? PopUpGoldChest.get()
                                                    : PopUpEmptyChest.get();
        if (chestReward != "time" && chestReward != "gold") chestReward = "empty";
        ShowPopUp(popup);
        // The sequence waits several seconds before it may clear bPause, so setting bPause a few
        // lines further down still holds.
        StartSequence(ClosePopupCatched(engine::Ref<GameObject>(popup)));
        if (medusa) medusa->MedusaCaughtEnd();
        ResetNetImages();
        bPause = true;
    } else if (bOctopusCaught) {
        ResetNetImages();
        if (oktopod) oktopod->OctopusCaughtEnd();
        bPause = true;
        ShowPopUp(PopUpOctopusInk.get());
        StartSequence(ClosePopupInk(PopUpOctopusInk));
    }
    if (bFishCaught) {
        if (!bFisnigWithNet) {
            // One coin per fish: a rod catch adds 1, a net holding four fish adds 4. Net fish
            // whose reference has gone empty are not counted.
            GameDataFishing::CollectedCoins += 1;
            UpdateCoins();
            if (FishController* f = fc.get()) f->MoveToBucket(Bucket.get());
            fc.Reset();
        } else {
            ResetNetImages();
            for (auto& f : fcNet)
                if (FishController* fish = f.get()) {
                    GameDataFishing::CollectedCoins += 1;
                    fish->MoveToBucket(Bucket.get());
                }
            // Without this, the growing and attaching loops of the next cast would touch fish that
            // are already on their way to the bucket.
            fcNet.clear();
            UpdateCoins();
        }
    }
}

// Asked by popups that close themselves. They must not restart play after the round has ended or
// underneath an open pause or home popup; closing that popup resumes play by its own route.
bool FishingLevelManager::MayResume() const {
    return !roundEnded_ && !GameDataFishing::bOutOfTime && !IsOpenPopup(PopUpPause.get()) &&
           !IsOpenPopup(PopUpHome.get());
}

engine::Task FishingLevelManager::ClosePopupCatched(engine::Ref<GameObject> popup) {
    bPopUpAutoHide = true;
    co_await engine::WaitSeconds{1};
    engine::Animator* chestAnim = nullptr;
    engine::Animator* penguin = nullptr;
    if (GameObject* p = popup.get()) {
        if (GameObject* o = p->Find("AnimationHolder/Body/CHEST/AnimatorChest")) chestAnim = o->GetComponent<engine::Animator>();
        if (GameObject* o = p->Find("AnimationHolder/Body/PenguinCharacter 1/AnimationHolder"))
            penguin = o->GetComponent<engine::Animator>();
    }
    // The animators are held as references across the 5 second wait, because the popup may be
    // destroyed in the meantime and a plain pointer would not show it.
    engine::Ref<engine::Animator> chestRef(chestAnim), penguinRef(penguin);
    if (chestAnim) {
        chestAnim->SetTrigger(chestReward == "time" ? "tTime" : chestReward == "gold" ? "tGold" : "tEmpty");
    } else {
        Log::Warning("ClosePopupCatched: no chest animator in the chest popup");
    }
    co_await engine::WaitSeconds{5};
    if (chestRef) chestRef->SetTrigger("default");
    if (penguinRef) penguinRef->SetTrigger("tIdle");
    co_await engine::WaitSeconds{0.2f};
    ClosePopUp(popup.get());
    co_await engine::WaitSeconds{0.8f};
    if (MayResume()) bPause = false;
    if (medusa) medusa->ChestCaptured();
    bPopUpAutoHide = false;
}

// The ink popup closes after 5 seconds and play may go on 0.8 seconds later, under the same
// bPopUpAutoHide and MayResume rules as the chest popup.
engine::Task FishingLevelManager::ClosePopupInk(engine::Ref<GameObject> popup) {
    bPopUpAutoHide = true;
    co_await engine::WaitSeconds{5};
    ClosePopUp(popup.get());
    co_await engine::WaitSeconds{0.8f};
    if (MayResume()) bPause = false;
    bPopUpAutoHide = false;
}

// ---------------------------------------------------------------- round end

void FishingLevelManager::OutOfTime() {
    // Ends the round once; a repeated call would add the catch to the balance again.
    if (roundEnded_) return;
    roundEnded_ = true;
    // Pending sequences could still clear bPause. As they are cut off before their last lines, the
    // flag they would have reset is reset by hand here, and heldByMenu_ is dropped so that Update
    // does not queue a new ResumeLater.
    StopAllSequences();
    bPopUpAutoHide = false;
    heldByMenu_ = false;
    BlockInput(1.5f);
    for (auto& b : BlockOnOutOfTime)
        if (b) b->SetInteractable(false);
    Log::Info("PAUZA");
    bPause = true;
    engine::PrefStore& prefs = world().prefs();
    GameDataFishing::SetNewLevelToPP(prefs);
    GameDataFishing::TimeLeft = -1;
    // The round's catch goes into the balance the player keeps.
    GameDataFishing::TotalCoins += GameDataFishing::CollectedCoins;
    // Called after the sum, so it sees the new balance: 120 coins and a catch of 14 make 134.
    GameDataFishing::SetStarsToPP(prefs);
    for (auto& t : TxtCoins)
        if (t) t->SetText(std::to_string(GameDataFishing::TotalCoins));
    FishingSoundManager* sounds = Sounds(world());
    if (sounds) {
        sounds->Stop_Sound(sounds->TimeCountdown.get());
        sounds->Play_Sound(sounds->LevelFinished.get());
    }
    // Reaching the target exactly is a win: with a target of 10, a catch of 9 fails and 10 passes.
    if (GameDataFishing::CollectedCoins < fishToCatch) {
        ShowPopUp(PopUpGameFailed.get());
        if (sounds) sounds->Play_NotEnoughFishes();
    } else {
        // With a BadgesScript the end of the round is left to EarnBadge; the popup is opened
        // directly only when there is none.
        if (auto* badges = PopUpEndGame ? PopUpEndGame->GetComponent<BadgesScript>() : nullptr) badges->EarnBadge(3);
        else {
            Log::Warning("OutOfTime: no BadgesScript on PopUpEndGame; the end popup opens without the badge");
            ShowPopUp(PopUpEndGame.get());
        }
        if (auto* global = SoundManager::Instance(world())) global->Play_LevelFinished();
    }
    if (CharacterAnim) CharacterAnim->SetBool("bFishing", false);
    // Started after StopAllSequences above, otherwise the buttons just disabled would never be
    // enabled again.
    StartSequence(UnblockButtonsLater());
    if (sounds && sounds->GameplayMusic) {
        // The music fade is given the length of the finishing sound, or 0 when that sound is
        // missing.
        const float length = sounds->LevelFinished ? sounds->LevelFinished->clipLength() : 0;
        sounds->FadeOutAndIn(sounds->GameplayMusic.get(), length);
    }
}

engine::Task FishingLevelManager::UnblockButtonsLater() {
    co_await engine::WaitSeconds{1};
    for (auto& b : BlockOnOutOfTime)
        if (b) b->SetInteractable(true);
}

// GameCoins shows the catch of this round, while TxtCoins shows the kept balance, which changes in
// OutOfTime.
void FishingLevelManager::UpdateCoins() {
    for (auto& t : GameCoins)
        if (t) t->SetText(std::to_string(GameDataFishing::CollectedCoins));
}

// ---------------------------------------------------------------- buttons

void FishingLevelManager::PlayClick() {
    if (auto* s = Sounds(world())) s->Play_ButtonClick();
}

// Blocks clicks at once and passes the end of the block as a delay. Without a BlockClicks instance
// it does nothing and input stays open.
void FishingLevelManager::BlockInput(float seconds) {
    if (BlockClicks* block = BlockClicks::Instance.get()) {
        block->SetBlockAll(true);
        block->SetBlockAllDelay(seconds, false);
    }
}

// Without a menu manager the popup is simply switched on, so the round still works in a scene that
// lacks one. A missing popup is logged and skipped.
void FishingLevelManager::ShowPopUp(GameObject* popup) {
    if (!popup) {
        Log::Warning("FishingLevelManager: a popup is missing from the scene");
        return;
    }
    if (menuManager) menuManager->ShowPopUpMenu(popup);
    else popup->SetActive(true);
}

void FishingLevelManager::ClosePopUp(GameObject* popup) {
    if (!popup) return;
    if (menuManager) menuManager->ClosePopUpMenu(popup);
    else popup->SetActive(false);
}

void FishingLevelManager::LoadThroughTransition(const std::string& scene) {
    if (menuManager) menuManager->LoadSceneAndShowTransitionScreen(scene);
    else MenuManager::LoadSceneByName(world(), scene);
}

// Lifts the pause after a delay unless a self-closing popup is up or the round is over. In the
// first case the popup's own sequence lifts it later through MayResume.
engine::Task FishingLevelManager::ResumeLater(float delay) {
    co_await engine::WaitSeconds{delay};
    if (!bPopUpAutoHide && !roundEnded_) bPause = false;
}

// The two delays add up: 1 and 0.8 seconds mean play goes on after 1.8 seconds.
engine::Task FishingLevelManager::CloseThenResume(engine::Ref<GameObject> popup, float closeAfter, float resumeAfter) {
    co_await engine::WaitSeconds{closeAfter};
    ClosePopUp(popup.get());
    co_await engine::WaitSeconds{resumeAfter};
    if (!roundEnded_) bPause = false;
}

// Lets the closing popup disappear before the next one opens. The popup is held as a reference
// because it may be gone after the wait.
engine::Task FishingLevelManager::OpenLater(engine::Ref<GameObject> popup, float delay) {
    co_await engine::WaitSeconds{delay};
    ShowPopUp(popup.get());
}

void FishingLevelManager::HoldForMenu(engine::GameObject* popup) {
    PlayClick();
    ShowPopUp(popup);
    bPause = true;
    // Once the round has ended the flag stays off, so closing this menu does not make Update
    // resume play.
    heldByMenu_ = !roundEnded_;
    BlockInput(1);
}

void FishingLevelManager::ButtonPauseClicked() { HoldForMenu(PopUpPause.get()); }

void FishingLevelManager::ButtonPlayClicked() {
    PlayClick();
    // Cleared before the popups close, so Update does not see them closed and start a second
    // ResumeLater.
    heldByMenu_ = false;
    ClosePopUp(PopUpPause.get());
    ClosePopUp(PopUpHome.get());
    StartSequence(ResumeLater(1));
    BlockInput(1);
}

void FishingLevelManager::ButtonHomeClicked() { HoldForMenu(PopUpHome.get()); }

void FishingLevelManager::ButtonHomeOkClicked() {
    PlayClick();
    // Leaving the round: no delayed sequence may open a popup or lift the pause while the map
    // scene is loading.
    StopAllSequences();
    BlockInput(1);
    if (auto* s = Sounds(world())) s->Stop_Sound(s->TimeCountdown.get());
    MiniGameManager* mgm = MiniGameManager::Instance(world());
    LoadThroughTransition(mgm ? mgm->mapSceneName : "MainScene");
}

void FishingLevelManager::ButtonRestartClicked() {
    PlayClick();
    StopAllSequences();
    BlockInput(1);
    if (auto* s = Sounds(world())) s->Stop_Sound(s->TimeCountdown.get());
}

void FishingLevelManager::ButtonNextLevelClicked() { ButtonRestartClicked(); }

void FishingLevelManager::ButtonBuyClicked() {
    PlayClick();
    const bool rod = GameDataFishing::GameType == "pecanje";
    const int price = rod ? GameDataFishing::BrokenItemPriceFishingRod : GameDataFishing::BrokenItemPriceNet;
    if (GameDataFishing::TotalCoins < price) {
        if (menuManager)
            menuManager->ShowPopUpMessage("Not enough coins!",
                                          "watch video for one free game, or visit shop for more coins!");
        if (auto* s = Sounds(world())) s->Stop_Sound(s->FaultNoCoins.get());
        BlockInput(1);
        return;
    }
    StartSequence(CloseThenResume(PopUpBrokenItem, 1, 0.8f));
    if (rod) GameDataFishing::FishingRodsLeft = 3;
    else GameDataFishing::NetsLeft = 3;
    GameDataFishing::SetBrokenItems(world().prefs());
    GameDataFishing::SetStarsToPP(world().prefs());
    // The 3 second block outlasts the 1.8 seconds until CloseThenResume lifts the pause.
    BlockInput(3);
}

// Swaps the broken item popup for the shop without touching bPause, so the round stays on hold.
void FishingLevelManager::ButtonShopClicked() {
    PlayClick();
    ClosePopUp(PopUpBrokenItem.get());
    BlockInput(1);
    StartSequence(OpenLater(PopUpShop, 0.5f));
}

// Goes back to the broken item popup rather than to play, because closing the shop does not settle
// the missing item.
void FishingLevelManager::ButtonCloseShopClicked() {
    PlayClick();
    ClosePopUp(PopUpShop.get());
    bPause = true;
    BlockInput(1);
    StartSequence(OpenLater(PopUpBrokenItem, 0.5f));
}

void FishingLevelManager::ButtonWatchVideoClicked() {
    PlayClick();
    Log::Info("Implement video reward");
}

// Loads the active scene again, which sets the round up anew through Awake and Start.
void FishingLevelManager::FishingFailButtonYes() {
    PlayClick();
    LoadThroughTransition(world().activeSceneName());
}

void FishingLevelManager::FishingFailButtonNo() {
    PlayClick();
    MiniGameManager* mgm = MiniGameManager::Instance(world());
    LoadThroughTransition(mgm ? mgm->mapSceneName : "MainScene");
}

void FishingLevelManager::FishingFinished() {
    PlayClick();
    if (MiniGameManager* mgm = MiniGameManager::Instance(world())) mgm->MiniGameFinished();
    else Log::Warning("FishingFinished: no MiniGameManager");
}

void FishingLevelManager::FinishWatchingVideo() {
    ClosePopUp(PopUpBrokenItem.get());
    StartSequence(ResumeLater(1));
    BlockInput(1);
}

void FishingLevelManager::FinishWatchingVideoError() {
    if (menuManager) menuManager->ShowPopUpMessage("Error", "Video not available");
    BlockInput(1);
}

void FishingLevelManager::OnApplicationFocus(bool focused) {
    // Reacts only to the change from focused to unfocused during play. A round that is already
    // paused keeps its current popup, and repeated unfocused calls do nothing because appFoucs is
    // updated below each time.
    if (!focused && appFoucs && !bPause) {
        if (GameObject* p = PopUpPause.get()) p->SetActive(true);
        if (PopUpPauseAnim) PopUpPauseAnim->Play("MainMenuEmpty");
        ShowPopUp(PopUpPause.get());
        bPause = true;
        heldByMenu_ = !roundEnded_;
        BlockInput(1);
    }
    appFoucs = focused;
}

// Ties text names to members, so the strings have to match their users: GameTimer sends
// "OutOfTime" by name. Odd spellings such as "bFisnigWithNet" and "appFoucs" are part of those
// names.
void FishingLevelManager::Reflect(engine::TypeBuilder<FishingLevelManager>& t) {
    t.Name("FishingLevelManager")
        .Base<engine::Component>()
        .Field("fishToCatch", &FishingLevelManager::fishToCatch)
        .Field("menuManager", &FishingLevelManager::menuManager)
        .Field("PopUpPause", &FishingLevelManager::PopUpPause)
        .Field("PopUpHome", &FishingLevelManager::PopUpHome)
        .Field("PopUpBrokenItem", &FishingLevelManager::PopUpBrokenItem)
        .Field("PopUpShop", &FishingLevelManager::PopUpShop)
        .Field("PopUpEndGame", &FishingLevelManager::PopUpEndGame)
        .Field("PopUpGameFailed", &FishingLevelManager::PopUpGameFailed)
        .Field("PopUpGoldChest", &FishingLevelManager::PopUpGoldChest)
        .Field("PopUpTimeChest", &FishingLevelManager::PopUpTimeChest)
        .Field("PopUpEmptyChest", &FishingLevelManager::PopUpEmptyChest)
        .Field("PopUpOctopusInk", &FishingLevelManager::PopUpOctopusInk)
        .Field("PopUpPauseAnim", &FishingLevelManager::PopUpPauseAnim)
        .Field("ButtonWatchVideo", &FishingLevelManager::ButtonWatchVideo)
        .Field("FishingString", &FishingLevelManager::FishingString)
        .Field("FishingStringEnd", &FishingLevelManager::FishingStringEnd)
        .Field("NetOpen", &FishingLevelManager::NetOpen)
        .Field("NetClosed", &FishingLevelManager::NetClosed)
        .Field("bScaleEnd", &FishingLevelManager::bScaleEnd)
        .Field("stringSpeed", &FishingLevelManager::stringSpeed)
        .Field("TxtCoins", &FishingLevelManager::TxtCoins)
        .Field("GameCoins", &FishingLevelManager::GameCoins)
        .Field("AllFishes", &FishingLevelManager::AllFishes)
        .Field("medusa", &FishingLevelManager::medusa)
        .Field("oktopod", &FishingLevelManager::oktopod)
        .Field("shark", &FishingLevelManager::shark)
        .Field("CharacterAnim", &FishingLevelManager::CharacterAnim)
        .Field("Bucket", &FishingLevelManager::Bucket)
        .Field("BlockOnOutOfTime", &FishingLevelManager::BlockOnOutOfTime)
        .Field("bPause", &FishingLevelManager::bPause)
        .Field("bFishing", &FishingLevelManager::bFishing)
        .Field("bMoveForward", &FishingLevelManager::bMoveForward)
        .Field("bMoveBack", &FishingLevelManager::bMoveBack)
        .Field("bFishCaught", &FishingLevelManager::bFishCaught)
        .Field("bOctopusCaught", &FishingLevelManager::bOctopusCaught)
        .Field("bMedusaCaught", &FishingLevelManager::bMedusaCaught)
        .Field("bFisnigWithNet", &FishingLevelManager::bFisnigWithNet)
        .Field("moveBackTime", &FishingLevelManager::moveBackTime)
        .Field("TargetPos", &FishingLevelManager::TargetPos)
        .Field("TargetDist", &FishingLevelManager::TargetDist)
        .Field("chestReward", &FishingLevelManager::chestReward)
        .Field("catchTestSize", &FishingLevelManager::catchTestSize)
        .Field("appFoucs", &FishingLevelManager::appFoucs)
        .Field("bPopUpAutoHide", &FishingLevelManager::bPopUpAutoHide)
        .Op("ButtonPauseClicked", &FishingLevelManager::ButtonPauseClicked)
        .Op("ButtonPlayClicked", &FishingLevelManager::ButtonPlayClicked)
        .Op("ButtonHomeClicked", &FishingLevelManager::ButtonHomeClicked)
        .Op("ButtonHomeOkClicked", &FishingLevelManager::ButtonHomeOkClicked)
        .Op("ButtonRestartClicked", &FishingLevelManager::ButtonRestartClicked)
        .Op("ButtonNextLevelClicked", &FishingLevelManager::ButtonNextLevelClicked)
        .Op("ButtonBuyClicked", &FishingLevelManager::ButtonBuyClicked)
        .Op("ButtonShopClicked", &FishingLevelManager::ButtonShopClicked)
        .Op("ButtonCloseShopClicked", &FishingLevelManager::ButtonCloseShopClicked)
        .Op("ButtonWatchVideoClicked", &FishingLevelManager::ButtonWatchVideoClicked)
        .Op("FishingFailButtonYes", &FishingLevelManager::FishingFailButtonYes)
        .Op("FishingFailButtonNo", &FishingLevelManager::FishingFailButtonNo)
        .Op("FishingFinished", &FishingLevelManager::FishingFinished)
        .Op("FinishWatchingVideo", &FishingLevelManager::FinishWatchingVideo)
        .Op("FinishWatchingVideoError", &FishingLevelManager::FinishWatchingVideoError)
        .Op("UpdateCoins", &FishingLevelManager::UpdateCoins)
        .Op("OutOfTime", &FishingLevelManager::OutOfTime);
}

// ---------------------------------------------------------------- timer

std::string GameTimer::TimeText(int seconds) {
    // Negative values also show as "0:00", which matters because OutOfTime sets TimeLeft to -1. 65
    // seconds become "1:05" and 75 become "1:15".
    if (seconds <= 0) return "0:00";
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// Runs Tick at once and then every second. The method is named by text and must match the entry in
// Reflect.
void GameTimer::Start() { InvokeRepeating("Tick", 0, 1); }

void GameTimer::Tick() {
    // While paused the countdown is skipped, but the text, the blinking and the sound below are
    // still refreshed.
    const bool paused = FishingLevelManager::Paused(world());
    // Once the time is out the round has ended: a later Pause → Play does not end it again.
    if (!paused && !GameDataFishing::bOutOfTime) {
        GameDataFishing::TimeLeft -= 1;
        if (GameDataFishing::TimeLeft <= 0) {
            GameDataFishing::TimeLeft = 0;
            // Sent to this object, so the manager has to sit on the same one as the timer.
            gameObject().SendMessage("OutOfTime");
            GameDataFishing::bOutOfTime = true;
        }
    }
    // Read again after the message, since OutOfTime changes TimeLeft.
    const int left = GameDataFishing::TimeLeft;
    if (txtTimeLeft) txtTimeLeft->SetText(TimeText(left));
    const bool lastTen = left >= 1 && left <= 10;
    if (animTimeLeft) animTimeLeft->SetBool("bTimerBlink", lastTen);
    if (auto* s = Sounds(world())) {
        // The pause is asked for anew because OutOfTime may have set it since the start of this
        // tick. The sound is triggered once per tick from 10 down to 1, and stopped as soon as the
        // round pauses or ends.
        if (lastTen && !FishingLevelManager::Paused(world())) s->Play_Sound(s->TimeCountdown.get());
        else s->Stop_Sound(s->TimeCountdown.get());
    }
}

void GameTimer::Reflect(engine::TypeBuilder<GameTimer>& t) {
    t.Name("GameTimer")
        .Base<engine::Component>()
        .Field("txtTimeLeft", &GameTimer::txtTimeLeft)
        .Field("animTimeLeft", &GameTimer::animTimeLeft)
        .Op("Tick", &GameTimer::Tick);
}

}  // namespace game
