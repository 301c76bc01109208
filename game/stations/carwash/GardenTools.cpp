// The leaf blower, the shears and the branches.
#include "game/stations/carwash/GardenTools.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "game/stations/carwash/CarWashHelpers.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashRules.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/Tutorial.h"

namespace game {

using carwash::Distance2D;
using carwash::Sounds;
using carwash::kUnit;
using engine::Lerp;
using engine::Vec2;
using engine::Vec3;

// ----------------------------------------------------------------- LeafBlower
void LeafBlower::Awake() {
    // An image set beforehand is kept; only an empty reference is looked up by name.
    if (!Air)
        if (engine::GameObject* a = gameObject().Find("Air")) Air.Reset(a->GetComponent<engine::Image>());
    // The air stays hidden until OnDrag reports the first movement.
    if (engine::Image* a = Air.get()) a->SetEnabled(false);
    target.Reset(gameObject().Find("Target"));
    if (auto* s = Sounds(world()))
        if (engine::AudioSource* air = s->Air.get(); air && air->isPlaying()) s->Stop_Sound(air);
}

void LeafBlower::Start() {
    auto ps = [this](const char* path) -> engine::ParticleSystem* {
        engine::GameObject* o = world().Find(path);
        return o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    // Leaves0 and Leaves2 fill the same slot. When a car has both, Leaves2 wins because it is
    // looked up later; when it has neither, the reference stays as it was.
    if (world().Find("CAR/Leaves/Leaves0")) psLeaves2.Reset(ps("CAR/Leaves/Leaves0"));
    psLeaves1.Reset(ps("CAR/Leaves/Leaves1"));
    if (world().Find("CAR/Leaves/Leaves2")) psLeaves2.Reset(ps("CAR/Leaves/Leaves2"));
    psLeaves3.Reset(ps("CAR/Leaves/Leaves3"));
    psLeaves4.Reset(ps("CAR/Leaves/Leaves4"));
    psLeaves5.Reset(ps("CAR/Leaves/Leaves5"));
}

// Keeps y between -3 units and the given top, which is 2.5 while dragging and 3.5 on release.
void LeafBlower::Place(Vec2 screen, float top) {
    Vec3 pos = carwash::Dragged(world(), transform(), screen, diffPos);
    pos.y = std::clamp(pos.y, -3 * kUnit, top * kUnit);
    transform().SetPosition(pos);
}

void LeafBlower::OnBeginDrag(engine::PointerEventData& e) {
    if (!bEnableDrag) return;
    // The first test waits 0.3 seconds, so a short touch clears nothing.
    InvokeRepeating("TestClean", 0.3f, 0.3f);
    bDrag = true;
    x = e.position.x;
    y = e.position.y;
    diffPos = carwash::GrabOffset(world(), transform(), e.position);
    Tutorial::bPause = true;
}

void LeafBlower::OnDrag(engine::PointerEventData& e) {
    if (!bEnableDrag || !bDrag) return;
    x = e.position.x;
    y = e.position.y;
    if (engine::Image* a = Air.get()) a->SetEnabled(true);
    Place(e.position, 2.5f);
    // Drag events come in a stream; the check for a sound already playing keeps each of them from
    // starting it again.
    if (auto* s = Sounds(world()))
        if (engine::AudioSource* air = s->Air.get(); air && !air->isPlaying()) s->Play_Sound(air);
}

void LeafBlower::OnEndDrag(engine::PointerEventData& e) { EndDrag(true, e.position); }

void LeafBlower::EndDrag(bool place, Vec2 screen) {
    // A release with no drag under way moves nothing and stops no sound, but still lets the
    // tutorial go and cancels the timer.
    if (bDrag) {
        if (engine::Image* a = Air.get()) a->SetEnabled(false);
        if (place) Place(screen, 3.5f);
        if (auto* s = Sounds(world())) s->Stop_Sound(s->Air.get());
    }
    bDrag = false;
    if (place) Tutorial::ReleaseFromTool();
    CancelInvoke("TestClean");
}

// Put away while blowing: no release comes, so the air and its sound stop here.
void LeafBlower::OnDisable() {
    if (bDrag) EndDrag(false, {});
    CancelInvoke("TestClean");
}

void LeafBlower::TestClean() {
    if (!bDrag) return;
    engine::GameObject* t = target.get();
    if (!t) return;
    const Vec3 aim = t->transform().position();
    engine::Ref<engine::ParticleSystem>* ps[] = {&psLeaves1, &psLeaves2, &psLeaves3, &psLeaves4, &psLeaves5};
    bool* on[] = {&bLeaves1, &bLeaves2, &bLeaves3, &bLeaves4, &bLeaves5};
    for (int k = 0; k < 5; ++k) {
        engine::ParticleSystem* cluster = ps[k]->get();
        // A cleared flag means the cluster has been counted already; an empty slot is one this car
        // does not have.
        if (!*on[k] || !cluster) continue;
        if (Distance2D(cluster->transform().position(), aim) >= 1.3f * kUnit) continue;
        cluster->Play();
        *on[k] = false;
        // The delay leaves the leaves 1.5 seconds to play out. The flag was cleared first, so the
        // cluster still standing there in the meantime cannot earn a second star.
        world().Destroy(&cluster->gameObject(), 1.5f);
        if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarLeaves();
        if (auto* s = Sounds(world())) s->Play_Sound(s->Leaves.get());
        return;
    }
}

void LeafBlower::Reflect(engine::TypeBuilder<LeafBlower>& t) {
    using L = LeafBlower;
    t.Name("LeafBlower")
        .Base<engine::Component>()
        .Field("bEnableDrag", &L::bEnableDrag)
        .Field("bDrag", &L::bDrag)
        .Field("psLeaves1", &L::psLeaves1)
        .Field("psLeaves2", &L::psLeaves2)
        .Field("psLeaves3", &L::psLeaves3)
        .Field("psLeaves4", &L::psLeaves4)
        .Field("psLeaves5", &L::psLeaves5)
        .Field("x", &L::x)
        .Field("y", &L::y)
        .Field("Air", &L::Air)
        .Field("target", &L::target)
        .Field("diffPos", &L::diffPos)
        .Field("bLeaves1", &L::bLeaves1)
        .Field("bLeaves2", &L::bLeaves2)
        .Field("bLeaves3", &L::bLeaves3)
        .Field("bLeaves4", &L::bLeaves4)
        .Field("bLeaves5", &L::bLeaves5)
        .Op("TestClean", &L::TestClean);
}

// --------------------------------------------------------------------- Shears
void Shears::Start() {
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
}

void Shears::OnBeginDrag(engine::PointerEventData& e) {
    if (!bEnableDrag) return;
    pointer_ = e.position;
    bDrag = true;
    Tutorial::bPause = true;
}

// Only records the finger; Update does the moving, so the shears go on gliding towards a finger
// that has stopped.
void Shears::OnDrag(engine::PointerEventData& e) {
    pointer_ = e.position;
    x = e.position.x;
    y = e.position.y;
}

void Shears::Update() {
    if (!bEnableDrag || !bDrag) return;
    const Vec2 p = engine::ScreenToWorld(world(), pointer_);
    const Vec3 pos = transform().position();
    const Vec3 goal{p.x - offPos.x * kUnit, p.y - offPos.y * kUnit, pos.z};
    // Covers a share of the remaining distance each frame: at 0.02 seconds per frame, 0.02 * 5 is
    // a tenth of it. The shears therefore trail the finger and slow down as they near it.
    Vec3 next = Lerp(pos, goal, world().time().deltaTime() * 5);
    next.y = std::clamp(next.y, -3 * kUnit, 2 * kUnit);
    transform().SetPosition(next);
}

void Shears::OnEndDrag(engine::PointerEventData&) {
    if (bDrag) {
        Vec3 pos = transform().position();
        // CutBranch sets the position without limits, so y can be outside the range when the
        // finger lifts.
        pos.y = std::clamp(pos.y, -3 * kUnit, 3 * kUnit);
        transform().SetPosition(pos);
    }
    bDrag = false;
    Tutorial::ReleaseFromTool();
}

// A cut under way dies with the object; the shears must come back usable.
void Shears::OnDisable() {
    bDrag = false;
    bEnableCut = true;
    bEnableDrag = true;
}

void Shears::OnTriggerStay2D(engine::Collider2D& other) {
    // This is called again and again while the colliders overlap, so both flags are needed: one
    // cut at a time, and only with the shears in hand.
    if (!bEnableCut || !bDrag) return;
    // Only a branch still to cut: the foam spots and the rest of the car are colliders too.
    engine::GameObject& o = other.gameObject();
    auto* branch = o.GetComponent<Branch>();
    // The comma is part of the search, so "Branch1," is not found inside "Branch10,".
    if (!branch || branch->bCut || BranchesToCut.find(o.name() + ",") == std::string::npos) return;
    if (auto* s = Sounds(world())) s->Play_Sound(s->Shears.get());
    if (engine::Animator* a = anim.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Cut");
    StartSequence(CutBranch(engine::Ref<engine::GameObject>(&o)));
    // Stops Update from pulling the shears to the finger while CutBranch moves them. bDrag stays
    // true, so a finger still down takes them up again after the cut.
    bEnableDrag = false;
}

// Carries the shears to the branch, waits for the snip, lets the branch fall and reports the star,
// then gives control back to the drag.
engine::Task Shears::CutBranch(engine::Ref<engine::GameObject> branch) {
    bEnableCut = false;
    const Vec3 from = transform().position();
    const Vec3 bp = branch ? branch->transform().position() : from;
    const Vec3 to{bp.x - offPos2.x * kUnit, bp.y - offPos2.y * kUnit, from.z};
    // With its collider off, the branch cannot set off the trigger again.
    if (branch)
        if (auto* c = branch->GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    float t = 0;
    // About ten physics steps from start to branch, each a tenth of the way.
    while (t <= 1) {
        co_await engine::NextPhysicsStep{};
        t += 0.1f;
        transform().SetPosition(Lerp(from, to, t));
    }
    co_await engine::WaitSeconds{0.2f};
    if (auto* s = Sounds(world())) {
        // Stopping first makes the snip sound again from its start as the shears arrive;
        // OnTriggerStay2D had started it once already.
        s->Stop_Sound(s->Shears.get());
        s->Play_Sound(s->Shears.get());
    }
    // Checked again after the waits, since the branch may have been destroyed meanwhile. Setting
    // bCut is what starts its fall in Branch::FixedUpdate.
    if (branch) {
        if (auto* b = branch->GetComponent<Branch>()) b->bCut = true;
        const std::string entry = branch->name() + ",";
        if (auto at = BranchesToCut.find(entry); at != std::string::npos) BranchesToCut.erase(at, entry.size());
    }
    if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarBranch();
    co_await engine::WaitSeconds{0.3f};
    // Both flags come back only here or in OnDisable, so any new early exit from this sequence
    // must restore them too.
    bEnableCut = true;
    bEnableDrag = true;
}

void Shears::Reflect(engine::TypeBuilder<Shears>& t) {
    using S = Shears;
    // pointer_ is working state of the drag and is not registered.
    t.Name("Shears")
        .Base<engine::Component>()
        .Field("bEnableDrag", &S::bEnableDrag)
        .Field("bDrag", &S::bDrag)
        .Field("bEnableCut", &S::bEnableCut)
        .Field("x", &S::x)
        .Field("y", &S::y)
        .Field("anim", &S::anim)
        .Field("BranchesToCut", &S::BranchesToCut)
        .Field("diffPos", &S::diffPos)
        .Field("offPos", &S::offPos)
        .Field("offPos2", &S::offPos2);
}

// --------------------------------------------------------------------- Branch
void Branch::Start() {
    rect = rectTransform();
    // A random whole number, so branches drift to either side or, at 0, straight down.
    speedx = static_cast<float>(world().random().Range(-2, 2));
    speedy = 3;
}

void Branch::FixedUpdate() {
    // A branch hangs still until CutBranch marks it, and one without a rect transform never moves.
    if (!bCut || !rect) return;
    // Speeds are per physics step, not per second, as no delta time is applied; changing the
    // physics rate would change how fast branches fall.
    speedy += gravity;
    const Vec2 a = rect->anchoredPosition();
    rect->SetAnchoredPosition({a.x + speedx, a.y + speedy});
    // Uses the position just set: once it is below -500 the branch is gone for good.
    if (a.y + speedy < -500) world().Destroy(&gameObject());
}

void Branch::Reflect(engine::TypeBuilder<Branch>& t) {
    using B = Branch;
    t.Name("Branch")
        .Base<engine::Component>()
        .Field("bCut", &B::bCut)
        .Field("speedx", &B::speedx)
        .Field("speedy", &B::speedy)
        .Field("gravity", &B::gravity);
}

}  // namespace game
