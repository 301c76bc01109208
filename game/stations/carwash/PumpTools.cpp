// The tyre pump, the gas pump and the hose pieces.
#include "game/stations/carwash/PumpTools.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/LineRenderer.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rope2D.h"
#include "engine/platform/Log.h"
#include "game/stations/carwash/CarWashHelpers.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashRules.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/Tutorial.h"

namespace game {

using carwash::Distance2D;
using carwash::SetAnimBool;
using carwash::Sounds;
using carwash::kUnit;
using engine::Lerp;
using engine::Vec2;
using engine::Vec3;

namespace {

// The pause stays on until another step clears it, such as the Remove sequences of the two pumps.
// A scene without a "Tutorial" object just skips the message.
void HoldTutorialAndHidePointer(engine::World& w) {
    Tutorial::bPause = true;
    if (engine::GameObject* t = w.Find("Tutorial")) t->SendMessage("HidePointer");
}

// Accepts null and objects without a rect transform, so callers can pass the result of a Find
// directly.
void SetAnchored(engine::GameObject* o, Vec2 p) {
    if (auto* rt = o ? o->rectTransform() : nullptr) rt->SetAnchoredPosition(p);
}

}  // namespace

// ------------------------------------------------------------------ TirePump
void TirePump::Start() {
    // A tip under the pump itself wins over one elsewhere in the scene. If neither exists, Update
    // returns early and the pump does not attach.
    engine::GameObject* tip = gameObject().Find("PumpTip");
    PumpTip.Reset(tip ? tip : world().Find("PumpTip"));
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    engine::Ref<engine::GameObject>* valves[] = {&Wheel1, &Wheel2, &Wheel3};
    LeftToBeCleaned.clear();
    for (int k = 0; k < 3; ++k) {
        const std::string wheel = "Wheel" + std::to_string(k + 1);
        engine::GameObject* v = world().Find(wheel + "/Valwe");
        valves[k]->Reset(v);
        // Wheels without a valve are left out of the list, so a vehicle with two wheels gives
        // "Wheel1,Wheel2,". InflateTyre erases an entry when its tyre is full.
        if (v) LeftToBeCleaned += wheel + ",";
    }
}

// Attaches the pump by nearness alone: the first wheel with fewer than 8 strokes whose probe lies
// within 0.75 units of the tip starts StartP. A full tyre no longer attracts the pump.
void TirePump::Update() {
    engine::GameObject* tip = PumpTip.get();
    if (bPumping || !tip) return;
    const Vec3 t = tip->transform().position();
    engine::Ref<engine::GameObject>* valves[] = {&Wheel1, &Wheel2, &Wheel3};
    const int strokes[] = {Wheel1Inflated, Wheel2Inflated, Wheel3Inflated};
    for (int k = 0; k < 3; ++k) {
        engine::GameObject* v = valves[k]->get();
        if (!v || strokes[k] >= 8) continue;
        // Wheel 1 by its valve, the others by the wheel's middle.
        engine::GameObject* probe = k == 0 ? v : v->parent();
        if (!probe || Distance2D(probe->transform().position(), t) >= 0.75f * kUnit) continue;
        StartSequence(StartP(*valves[k]));
        return;
    }
}

// Keeps the offset between pump and pointer, which Place hands back to Dragged, so the pump does
// not jump to the pointer when it is grabbed.
void TirePump::Grab(Vec2 screen) { diffPos = carwash::GrabOffset(world(), transform(), screen); }

// Only the height is limited, from -2 units up to the given top; x stays as Dragged returns it.
void TirePump::Place(Vec2 screen, float top) {
    Vec3 pos = carwash::Dragged(world(), transform(), screen, diffPos);
    pos.y = std::clamp(pos.y, -2 * kUnit, top * kUnit);
    transform().SetPosition(pos);
}

void TirePump::OnBeginDrag(engine::PointerEventData& e) {
    Tutorial::bPause = true;
    if (!bEnableDrag) return;
    // A drag on an attached pump means pulling it off. Remove sets bDrag and takes the grab offset
    // itself, so the normal grab below is skipped.
    if (bPumping) {
        StartSequence(Remove());
        return;
    }
    bDrag = true;
    x = e.position.x;
    y = e.position.y;
    Grab(e.position);
}

void TirePump::OnDrag(engine::PointerEventData& e) {
    if (!bEnableDrag || !bDrag) return;
    x = e.position.x;
    y = e.position.y;
    Place(e.position, 2);
}

// StartP clears bDrag, so letting go after the pump has attached does not move it off the valve.
// The tutorial is likewise released only when the pump is free.
void TirePump::OnEndDrag(engine::PointerEventData& e) {
    if (bDrag) Place(e.position, 2.5f);
    bDrag = false;
    if (!bPumping) Tutorial::ReleaseFromTool();
}

// Moves the tip onto the valve, starts the strokes and then lets the pump be pulled off again.
// bDrag goes first, otherwise OnDrag would fight this movement over the position.
engine::Task TirePump::StartP(engine::Ref<engine::GameObject> valve) {
    bDrag = false;
    bEnableDrag = false;
    bPumping = true;
    HoldTutorialAndHidePointer(world());
    const Vec3 from = transform().position();
    Vec3 to = from;
    if (valve && PumpTip) {
        const Vec3 v = valve->transform().position(), tip = PumpTip->transform().position();
        // The pump moves by the distance from tip to valve. With the pump at x = 10, its tip at 12
        // and the valve at 15, it goes to 13 and the tip lands on 15. Its own z is kept.
        to = {from.x + v.x - tip.x, from.y + v.y - tip.y, from.z};
    }
    for (float t = 0; t <= 1;) {
        co_await engine::NextPhysicsStep{};
        t += 0.1f;
        transform().SetPosition(Lerp(from, to, t));
    }
    co_await engine::WaitSeconds{0.1f};
    // The valve's parent is the wheel, whose name selects the counter in InflateTyre.
    if (valve) StartSequence(InflateTyre(engine::Ref<engine::GameObject>(valve->parent())));
    SetAnimBool(anim.get(), "active", true);
    // For this second the pump cannot be pulled off, so each attachment gets some pumping done.
    co_await engine::WaitSeconds{1.0f};
    bEnableDrag = true;
}

// Gives the wheel one stroke after another up to 8, with a star call, a sound and a change of
// picture for each. The count lives in the component, so a pump pulled off after stroke 3 goes on
// with stroke 4 next time.
engine::Task TirePump::InflateTyre(engine::Ref<engine::GameObject> wheel) {
    if (!wheel) co_return;
    engine::GameObject* rectObj = wheel->Find("AnimationHolder/Mask/Wheel");
    engine::GameObject* flatObj = wheel->Find("AnimationHolder/FlatTire");
    // The pictures are held as Refs and asked again after each wait, because they may be destroyed
    // while the sequence sleeps.
    engine::Ref<engine::GameObject> tyre(rectObj), flat(flatObj);
    const std::string name = wheel->name();
    // A pointer to the member lets the loop below raise the stored count itself. Any other name
    // yields null and ends the sequence without a stroke.
    int* n = name == "Wheel1" ? &Wheel1Inflated : name == "Wheel2" ? &Wheel2Inflated : name == "Wheel3" ? &Wheel3Inflated : nullptr;
    const int number = name == "Wheel1" ? 1 : name == "Wheel2" ? 2 : 3;
    if (!n) {
        co_await engine::WaitSeconds{0.1f};
        co_return;
    }
    while (*n < 8) {
        // Counted before the star is given, because that call may put the pump away and end the
        // sequence. The stroke then still counts, and OnDisable can finish the picture of a full
        // tyre.
        ++*n;
        const int stroke = *n;
        if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarInflateTires(number, stroke);
        // The fifth star puts the pump away: nothing more is done with it then.
        if (!IsAlive() || !gameObject().activeInHierarchy()) co_return;
        PlayTireSound();
        co_await engine::WaitSeconds{0.23f};
        // The offset shrinks with each stroke: -7 times the scale at stroke 1, 0 at stroke 8.
        SetAnchored(tyre.get(), {0, (stroke - 8) * wheelOffsetYScale});
        if (engine::GameObject* f = flat.get()) {
            // The flat picture shrinks from 15/16 of its size at stroke 1 to one half at stroke 8.
            const float s = (16.0f - stroke) / 16.0f;
            f->transform().SetLocalScale({s, s, s});
        }
        co_await engine::WaitSeconds{0.6f};
        if (stroke == 8) {
            // The comma is part of the search text, so the entry goes together with its separator.
            const std::string entry = name + ",";
            if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos) LeftToBeCleaned.erase(at, entry.size());
        }
    }
    StartSequence(Remove());
    co_await engine::WaitSeconds{0.1f};
}

// Frees the pump from the valve, either because the player pulls it or because the tyre is full.
// Dragging continues from the pointer's present position, since no grab was taken while the pump
// was attached.
engine::Task TirePump::Remove() {
    SetAnimBool(anim.get(), "active", false);
    Tutorial::bPause = false;
    bEnableDrag = true;
    bDrag = true;
    Grab(world().input().mousePosition());
    // bPumping stays true for this half second, as the tip is still near the valve and Update
    // would attach the pump again at once.
    co_await engine::WaitSeconds{0.5f};
    bPumping = false;
    // Ends a still running InflateTyre as well. It stops this sequence too, so it has to remain
    // the last statement.
    StopAllSequences();
}

// A pump put away by the star of stroke 8 leaves InflateTyre before the tyre is moved. Full tyres
// are therefore set to their final offset of 0 here.
void TirePump::OnDisable() {
    const int strokes[] = {Wheel1Inflated, Wheel2Inflated, Wheel3Inflated};
    const engine::Ref<engine::GameObject>* valves[] = {&Wheel1, &Wheel2, &Wheel3};
    for (int k = 0; k < 3; ++k)
        if (strokes[k] >= 8)
            if (engine::GameObject* v = valves[k]->get(); v && v->parent())
                SetAnchored(v->parent()->Find("AnimationHolder/Mask/Wheel"), {0, 0});
    bDrag = false;
}

// Resets the flags before hiding the pump. A sequence cut short could otherwise leave bPumping
// true, and Update would ignore every wheel when the pump is next used.
void TirePump::DisableTirePump() {
    bPumping = false;
    bEnableDrag = true;
    bDrag = false;
    gameObject().SetActive(false);
}

void TirePump::PlayTireSound() {
    auto* s = Sounds(world());
    if (!s) return;
    // Stopping first makes each stroke start the sound from its beginning, even if the previous
    // one is still playing.
    s->Stop_Sound(s->TirePump.get());
    s->Play_Sound(s->TirePump.get());
}

void TirePump::Reflect(engine::TypeBuilder<TirePump>& t) {
    using P = TirePump;
    t.Name("TirePump")
        .Base<engine::Component>()
        .Field("bEnableDrag", &P::bEnableDrag)
        .Field("bDrag", &P::bDrag)
        .Field("bPumping", &P::bPumping)
        .Field("anim", &P::anim)
        .Field("x", &P::x)
        .Field("y", &P::y)
        .Field("diffPos", &P::diffPos)
        .Field("PumpTip", &P::PumpTip)
        .Field("Wheel1", &P::Wheel1)
        .Field("Wheel2", &P::Wheel2)
        .Field("Wheel3", &P::Wheel3)
        .Field("NozzleMask", &P::NozzleMask)
        .Field("Nozzle", &P::Nozzle)
        .Field("Wheel1Inflated", &P::Wheel1Inflated)
        .Field("Wheel2Inflated", &P::Wheel2Inflated)
        .Field("Wheel3Inflated", &P::Wheel3Inflated)
        .Field("wheelOffsetYScale", &P::wheelOffsetYScale)
        .Field("LeftToBeCleaned", &P::LeftToBeCleaned)
        .Op("DisableTirePump", &P::DisableTirePump)
        .Op("PlayTireSound", &P::PlayTireSound);
}

// ------------------------------------------------------------------- GasPump
void GasPump::Find() {
    // Each lookup runs only while its reference is empty, so the method can be repeated freely and
    // keeps references that were already set. Update calls it again for as long as the tank has
    // not been found.
    if (!FuelTank) FuelTank.Reset(world().Find("FuelTank"));
    if (!NozzleMask) NozzleMask.Reset(gameObject().Find("NozzleMask"));
    if (!Nozzle) Nozzle.Reset(gameObject().Find("NozzleMask/Nozzle"));
    if (!NozzleTip) {
        engine::GameObject* tip = gameObject().Find("NozzleMask/Nozzle/NozzleTip");
        NozzleTip.Reset(tip ? tip : gameObject().Find("NozzleMask/NozzleTip"));
    }
}

void GasPump::Start() { Find(); }

void GasPump::Clamp() {
    Vec3 p = transform().position();
    p.x = std::clamp(p.x, -4.5f * kUnit, 4.5f * kUnit);
    p.y = std::clamp(p.y, -1 * kUnit, 2.2f * kUnit);
    transform().SetPosition(p);
}

// Tests for the tank first and moves second, so in the frame where the nozzle goes in, the drag no
// longer shifts the pump. A tank switched off because job 11 was removed fails the active test.
void GasPump::Update() {
    if (!bTanking) {
        if (!FuelTank) Find();
        engine::GameObject* tank = FuelTank.get();
        engine::GameObject* tip = NozzleTip.get();
        if (tank && tip && tank->activeInHierarchy() &&
            Distance2D(tank->transform().position(), tip->transform().position()) < 0.3f * kUnit) {
            StartSequence(Insert());
            return;
        }
    }
    if (bEnableDrag && bDrag) {
        const Vec2 p = engine::ScreenToWorld(world(), world().input().mousePosition());
        const Vec3 pos = transform().position();
        // The pump trails the pointer, covering a share of 5 times the frame time of the remaining
        // way, and Clamp then keeps it inside its area.
        transform().SetPosition(Lerp(pos, {p.x, p.y, pos.z}, world().time().deltaTime() * 5));
        Clamp();
    }
}

// While the nozzle is in the tank, a drag starts Remove, which turns bDrag on at its end. Before
// Insert has finished, bEnableDrag is false and the pull is ignored.
void GasPump::OnBeginDrag(engine::PointerEventData& e) {
    if (bEnableDrag) {
        x = e.position.x;
        y = e.position.y;
        if (!bTanking) bDrag = true;
        else StartSequence(Remove());
    }
    Tutorial::bPause = true;
}

void GasPump::OnEndDrag(engine::PointerEventData&) {
    if (bDrag) Clamp();
    bDrag = false;
    if (!bTanking) Tutorial::ReleaseFromTool();
}

// The two offsets add up to 8 for every k. The nozzle is a child of the mask, so it keeps its
// place on the pump while the mask slides across it; k = 0 gives 8 and 0, k = 48 gives -40 and 48.
void GasPump::SetNozzle(float k) {
    SetAnchored(Nozzle.get(), {8 - k, 0});
    SetAnchored(NozzleMask.get(), {k, 0});
}

// Works in two movements: first the tip goes to the tank, then the pump advances while SetNozzle
// slides the mask. After that the fuel count and its sound start.
engine::Task GasPump::Insert() {
    engine::Log::Info("Insert");
    bDrag = false;
    bEnableDrag = false;
    bTanking = true;
    Vec3 from = transform().position();
    Vec3 to = from;
    if (FuelTank && NozzleTip) {
        const Vec3 a = FuelTank->transform().position(), b = NozzleTip->transform().position();
        to = {from.x + a.x - b.x, from.y + a.y - b.y, from.z};
    }
    for (float t = 0; t <= 1;) {
        co_await engine::NextPhysicsStep{};
        t += 0.1f;
        transform().SetPosition(Lerp(from, to, t));
    }
    co_await engine::WaitSeconds{0.1f};
    // Measured afresh after the first movement. The pump now shifts by the distance from
    // "NozzleEnd" to the tip, which brings that end to where the tip is at this moment.
    from = transform().position();
    to = from;
    engine::GameObject* end = world().Find("NozzleEnd");
    if (end && NozzleTip) {
        const Vec3 a = NozzleTip->transform().position(), b = end->transform().position();
        to = {from.x + a.x - b.x, from.y + a.y - b.y, from.z};
    }
    // Thirteen physics steps, k = 0, 4 and so on to 48, so mask and pump arrive together.
    for (int k = 0; k <= 48; k += 4) {
        co_await engine::NextPhysicsStep{};
        SetNozzle(static_cast<float>(k));
        transform().SetPosition(Lerp(from, to, k / 48.0f));
    }
    HoldTutorialAndHidePointer(world());
    // Set before the sequence starts, because CountTime clears it when done. Remove uses the
    // stored handle only while this flag is true.
    counting_ = true;
    countTime_ = StartSequence(CountTime());
    if (auto* s = Sounds(world())) s->Play_Sound(s->Fuel.get());
    co_await engine::WaitSeconds{1.0f};
    bEnableDrag = true;
}

// Adds one fuel and one star per second until fuel reaches 5. fuel is a member, so pulling the
// nozzle out at 2 and putting it back leaves three more seconds to go; with 5 reached the loop is
// skipped.
engine::Task GasPump::CountTime() {
    while (fuel <= 4) {
        co_await engine::WaitSeconds{1.0f};
        ++fuel;
        if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarFuel();
    }
    co_await engine::WaitSeconds{0.1f};
    counting_ = false;
}

// Plays the second movement of Insert backwards and hands the pump to the pointer. The count is
// stopped first, so no further star comes once the nozzle is being pulled.
engine::Task GasPump::Remove() {
    engine::Log::Info("Remove");
    bEnableDrag = false;
    if (auto* s = Sounds(world())) s->Stop_Sound(s->Fuel.get());
    if (counting_) StopSequence(countTime_);
    counting_ = false;
    const Vec3 from = transform().position();
    Vec3 to = {from.x + 0.6f * kUnit, from.y + 0.6f * kUnit, from.z};
    engine::GameObject* end = world().Find("NozzleEnd");
    if (end && NozzleTip) {
        const Vec3 a = NozzleTip->transform().position(), b = end->transform().position();
        // Undoes the advance and adds 0.6 units on both axes, about 0.85 in all. That takes the
        // tip beyond the 0.3 units at which Update would insert it again.
        to = {from.x - (a.x - b.x) + 0.6f * kUnit, from.y - (a.y - b.y) + 0.6f * kUnit, from.z};
    }
    for (int k = 48; k >= 0; k -= 4) {
        co_await engine::NextPhysicsStep{};
        SetNozzle(static_cast<float>(k));
        // k runs down, so the ends are swapped: k = 48 gives the present position and k = 0 the
        // free one.
        transform().SetPosition(Lerp(to, from, k / 48.0f));
    }
    bDrag = true;
    diffPos = carwash::GrabOffset(world(), transform(), world().input().mousePosition());
    co_await engine::WaitSeconds{0.02f};
    bEnableDrag = true;
    // Cleared after the pump has moved away; any earlier, Update could start a new Insert in the
    // middle of this sequence.
    bTanking = false;
    engine::Log::Info("RemoveEnd");
    Tutorial::bPause = false;
}

// Puts the flags back before hiding the pump, since an interrupted Insert would leave bTanking set
// and dragging disabled. fuel is kept, so a later filling continues from the count reached.
void GasPump::DisableGasPump() {
    bTanking = false;
    bEnableDrag = true;
    bDrag = false;
    counting_ = false;
    SetAnchored(Nozzle.get(), {0, 0});
    SetAnchored(NozzleMask.get(), {0, 0});
    gameObject().SetActive(false);
}

void GasPump::Reflect(engine::TypeBuilder<GasPump>& t) {
    using G = GasPump;
    t.Name("GasPump")
        .Base<engine::Component>()
        .Field("bEnableDrag", &G::bEnableDrag)
        .Field("bDrag", &G::bDrag)
        .Field("bTanking", &G::bTanking)
        .Field("x", &G::x)
        .Field("y", &G::y)
        .Field("diffPos", &G::diffPos)
        .Field("NozzleTip", &G::NozzleTip)
        .Field("FuelTank", &G::FuelTank)
        .Field("NozzleMask", &G::NozzleMask)
        .Field("Nozzle", &G::Nozzle)
        .Field("fuel", &G::fuel)
        .Op("DisableGasPump", &G::DisableGasPump);
}

// ------------------------------------------------------- hose segment pieces
void SegmentDistanceScale::Start() {
    if (!hj) hj.Reset(GetComponent<engine::HingeJoint2D>());
}

// Stretches the piece along x to cover the gap to its neighbour. A distance of 0.2 units gives
// scale 2; below 0.1 it stays at 1 and above 0.3 at 3, with no jump at either limit.
void SegmentDistanceScale::Update() {
    engine::HingeJoint2D* j = hj.get();
    engine::Rigidbody2D* other = j ? j->connectedBody.get() : nullptr;
    if (!other) return;
    const float d = Distance2D(transform().position(), other->transform().position()) / kUnit;
    if (d > 0.3f) transform().SetLocalScale({3, 1, 1});
    else if (d > 0.1f) transform().SetLocalScale({10 * d, 1, 1});
    else transform().SetLocalScale({1, 1, 1});
}

void SegmentDistanceScale::Reflect(engine::TypeBuilder<SegmentDistanceScale>& t) {
    t.Name("SegmentDistanceScale").Base<engine::Component>();
}

void LimitRotation::Start() {
    if (!hj) hj.Reset(GetComponent<engine::HingeJoint2D>());
}

// Keeps the piece within 20 degrees of 180 and close to the body it hangs on. Without a connected
// body only the angle is limited.
void LimitRotation::FixedUpdate() {
    // The angle is first brought into 0 to 360, so that -170 counts as 190 and passes. 30 becomes
    // 160 and 350 becomes 200.
    float z = transform().eulerZ();
    while (z < 0) z += 360;
    while (z >= 360) z -= 360;
    if (z > 200) transform().SetEulerZ(200);
    else if (z < 160) transform().SetEulerZ(160);
    engine::HingeJoint2D* j = hj.get();
    engine::Rigidbody2D* other = j ? j->connectedBody.get() : nullptr;
    if (!other) return;
    const Vec3 o = other->transform().position();
    dist = Distance2D(transform().position(), o);
    // Beyond 0.1 units the piece is set right onto the body, keeping its own z. dist still holds
    // the distance measured before that.
    if (dist > 0.1f * kUnit) transform().SetPosition({o.x, o.y, transform().position().z});
}

void LimitRotation::Reflect(engine::TypeBuilder<LimitRotation>& t) {
    t.Name("LimitRotation").Base<engine::Component>().Field("hj", &LimitRotation::hj).Field("dist", &LimitRotation::dist);
}

// --------------------------------------------------------------- RopeScript
engine::Rope2D* RopeScript::Rope() { return GetComponent<engine::Rope2D>(); }

void RopeScript::Awake() {
    if (!line) line.Reset(GetComponent<engine::LineRenderer>());
    if (!Rope()) {
        engine::Rope2D* r = gameObject().AddComponent<engine::Rope2D>();
        // A rope component added here must not build itself, because OnEnable does so through
        // BuildRope, which also checks the length and collects the joints.
        r->buildOnStart = false;
    }
}

// The base at the far end stands only while its hose does.
void RopeScript::OnEnable() {
    if (engine::GameObject* t = target.get()) t->SetActive(true);
    BuildRope();
}

void RopeScript::OnDisable() {
    // The rope goes before its far end is switched off, the reverse of the order in OnEnable.
    DestroyRope();
    if (engine::GameObject* t = target.get(); t && t->IsAlive()) t->SetActive(false);
}

// Does nothing when a rope already stands, so OnEnable, the key and the reflected operation can
// all call it without building twice.
void RopeScript::BuildRope() {
    engine::Rope2D* r = Rope();
    engine::GameObject* t = target.get();
    if (!r || !t || rope) return;
    const float d = Distance2D(transform().position(), t->transform().position()) / kUnit;
    // The distance in units times the resolution, rounded down: 4 units at resolution 2 give 8
    // segments, while 1.4 units give 2 and are refused below.
    segments = static_cast<int>(std::floor(d * resolution));
    if (segments < 3) {
        engine::Log::Warning("RopeScript: " + gameObject().name() + " would have " + std::to_string(segments) +
                             " segments; a rope needs three or more, so none is built");
        return;
    }
    r->target = target;
    // The field counts segments per unit, but the rope component works in world distances, hence
    // the division.
    r->resolution = resolution / kUnit;
    r->segmentMass = ropeMass;
    r->linearDrag = ropeDrag;
    r->slack = 0.15f;
    r->Build();
    // Taken from the component instead of assumed, so a failed build leaves rope false and can be
    // tried again.
    rope = r->built();
    joints.clear();
    // The first index is 1 and the last is segments - 2, so 8 segments give Joint_1 to Joint_6.
    for (int i = 1; i < segments - 1; ++i) joints.emplace_back(gameObject().Find("Joint_" + std::to_string(i)));
}

void RopeScript::DestroyRope() {
    if (engine::Rope2D* r = Rope(); r && r->built()) r->DestroyRope();
    rope = false;
    joints.clear();
    segmentPos.clear();
}

// The else keeps one frame from both removing and rebuilding the rope when the two keys go down
// together.
void RopeScript::Update() {
    const auto& in = world().input();
    if (rope && in.GetKeyDown("d")) DestroyRope();
    else if (!rope && in.GetKeyDown("r")) BuildRope();
}

// Draws the line after the Update calls of the frame, from points read anew each time. Without a
// standing rope the line is disabled, so its old shape does not stay on screen.
void RopeScript::LateUpdate() {
    engine::LineRenderer* l = line.get();
    if (!l) return;
    engine::Rope2D* r = Rope();
    if (rope && r && r->built()) {
        segmentPos = r->Points();
        l->SetPositions(segmentPos);
        l->SetEnabled(true);
    } else {
        l->SetEnabled(false);
    }
}

void RopeScript::Reflect(engine::TypeBuilder<RopeScript>& t) {
    using R = RopeScript;
    t.Name("RopeScript")
        .Base<engine::Component>()
        .Field("target", &R::target)
        .Field("resolution", &R::resolution)
        .Field("ropeDrag", &R::ropeDrag)
        .Field("ropeMass", &R::ropeMass)
        .Field("ropeColRadius", &R::ropeColRadius)
        .Field("line", &R::line)
        .Field("segments", &R::segments)
        .Field("rope", &R::rope)
        .Field("swingAxis", &R::swingAxis)
        .Field("lowTwistLimit", &R::lowTwistLimit)
        .Field("highTwistLimit", &R::highTwistLimit)
        .Field("swing1Limit", &R::swing1Limit)
        .Op("BuildRope", &R::BuildRope)
        .Op("DestroyRope", &R::DestroyRope);
}

}  // namespace game
