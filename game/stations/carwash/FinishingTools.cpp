// The cloth, the polisher and the wheel brush.
#include "game/stations/carwash/FinishingTools.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/stations/carwash/CarWashHelpers.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashRules.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/Tutorial.h"

namespace game {

using carwash::SetAlpha;
using carwash::Sounds;
using carwash::kUnit;
using engine::Vec2;
using engine::Vec3;

namespace {

// Takes out the first match only and leaves the list alone when there is none. Callers pass the
// entry with its comma: "Wax1,Wax2," without "Wax1," leaves "Wax2,".
void RemoveEntry(std::string& list, const std::string& entry) {
    if (auto at = list.find(entry); at != std::string::npos) list.erase(at, entry.size());
}

// Turns a spot's object name into a slot from 0 to 4. The match is exact, so any other name
// beginning with "Wax" gives -1, which the Status methods turn into null.
int SpotIndex(const std::string& name) {
    static const char* names[] = {"Wax1", "Wax2", "Wax3", "Wax4", "Wax5"};
    for (int k = 0; k < 5; ++k)
        if (name == names[k]) return k;
    return -1;
}

// Switching on leaves a system that is already playing to run on instead of starting it again, so
// it can be called on every pass. Null is accepted because a vehicle may lack some of the systems.
void Emit(engine::ParticleSystem* ps, bool on) {
    if (!ps) return;
    ps->SetEmissionEnabled(on);
    if (on && !ps->isPlaying()) ps->Play();
    if (!on) ps->Stop();
}

}  // namespace

// ------------------------------------------------------------------- HandTool
void HandTool::SetAnim(bool on) {
    carwash::SetAnimBool(anim.get(), AnimBool(), on);
}

// Moves the tool to the finger, keeping y between -2 units and the given top while x stays free.
// For a tool that turns, the tilt follows the position: at x = 1 and y = 2 units it is 15 * 2 + 5
// * 1 = 35.
void HandTool::Follow(Vec2 screen, float top) {
    Vec3 pos = carwash::Dragged(world(), transform(), screen, diffPos);
    pos.y = std::clamp(pos.y, -2 * kUnit, top * kUnit);
    transform().SetPosition(pos);
    if (Turns()) transform().SetEulerZ(15 * pos.y / kUnit + 5 * pos.x / kUnit);
}

void HandTool::OnBeginDrag(engine::PointerEventData& e) {
    if (!bEnableDrag) return;
    // Kept because the repeating tests raycast from this position between drag events, so a tool
    // held still goes on working.
    pointerData = e;
    Began();
    bDrag = true;
    // The tutorial is paused while a tool is held; EndDrag lets it go again on a normal release.
    Tutorial::bPause = true;
    x = e.position.x;
    y = e.position.y;
    diffPos = carwash::GrabOffset(world(), transform(), e.position);
    SetAnim(true);
    if (auto* s = Sounds(world())) s->Play_Sound(Sound());
}

void HandTool::OnDrag(engine::PointerEventData& e) {
    if (!bEnableDrag || !bDrag) return;
    pointerData = e;
    x = e.position.x;
    y = e.position.y;
    Follow(e.position, 2.5f);
}

void HandTool::OnEndDrag(engine::PointerEventData& e) { EndDrag(true, e.position); }

// Shared end of a drag. A release passes place = true with the finger's position; a tool being
// disabled passes false, as there is no position to put it at. Animation, sound and the tool's own
// Ended are handled in both cases.
void HandTool::EndDrag(bool place, Vec2 screen) {
    // A release may end higher or lower than dragging allowed, as EndTop differs by tool: 3.2
    // units for the cloth against 2.5 during the drag. Without a drag under way the tool is not
    // moved.
    if (place && bEnableDrag && bDrag) Follow(screen, EndTop());
    SetAnim(false);
    bDrag = false;
    // Put away while held: the level flow holds the tutorial then, so it stays held.
    if (place) Tutorial::ReleaseFromTool();
    if (auto* s = Sounds(world())) s->Stop_Sound(Sound());
    Ended();
}

void HandTool::Reflect(engine::TypeBuilder<HandTool>& t) {
    t.Name("HandTool")
        .Base<engine::Component>()
        .Field("bEnableDrag", &HandTool::bEnableDrag)
        .Field("bDrag", &HandTool::bDrag)
        .Field("anim", &HandTool::anim)
        .Field("x", &HandTool::x)
        .Field("y", &HandTool::y)
        .Field("diffPos", &HandTool::diffPos)
        .Field("LeftToBeCleaned", &HandTool::LeftToBeCleaned);
}

// Passing 0 to rfind tests the start of the name only, so "WheelDirt" finds "WheelDirt02" but not
// a name that merely contains it. Objects no longer alive are passed over, and null means nothing
// matched.
engine::GameObject* HandTool::HitUnderPointer(const char* prefix) {
    auto* events = world().GetSystem<engine::EventSystem>();
    if (!events) return nullptr;
    for (const engine::RaycastHit& h : events->RaycastAll(pointerData.position))
        if (h.object && h.object->IsAlive() && h.object->name().rfind(prefix, 0) == 0) return h.object;
    return nullptr;
}

// -------------------------------------------------------------- CleaningCloth
void CleaningCloth::Awake() {
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
}

engine::AudioSource* CleaningCloth::Sound() const {
    auto* s = Sounds(world());
    return s ? s->Sponge.get() : nullptr;
}

// The first test comes 0.1 seconds after the grab, when OnBeginDrag has already set bDrag, and
// then one every half second. The string is the name registered with Op in Reflect.
void CleaningCloth::Began() { InvokeRepeating("TestWax", 0.1f, 0.5f); }
void CleaningCloth::Ended() { CancelInvoke(); }

// Put away while held: the release never comes, so the drag ends here.
void CleaningCloth::OnDisable() {
    CancelInvoke();
    if (bDrag) EndDrag(false, {});
}

// Returns a pointer to the counter itself so that callers can change it in place, or null for an
// unknown spot.
int* CleaningCloth::Status(const std::string& name) {
    int* s[] = {&wax1Status, &wax2Status, &wax3Status, &wax4Status, &wax5Status};
    const int k = SpotIndex(name);
    return k < 0 ? nullptr : s[k];
}

void CleaningCloth::TestWax() {
    if (!bDrag) return;
    if (engine::GameObject* hit = HitUnderPointer("Wax")) StartSequence(AddWax(hit->name()));
}

// One wax pass over a spot. The counter value before this pass sets the range of opacity, and six
// steps of 0.05 seconds raise it by 0.25 in all.
engine::Task CleaningCloth::AddWax(std::string name) {
    co_await engine::WaitSeconds{0.05f};
    engine::GameObject* found = world().Find("CAR/Mask/Wax/" + name);
    engine::Ref<engine::Graphic> image(found ? found->GetComponent<engine::Graphic>() : nullptr);
    // Fresh wax ends the shine everywhere: the sparkles of all five spots go off, not only this
    // one's.
    if (Polisher* p = polisher.get()) p->StopSparcles();
    int* status = Status(name);
    if (!status) co_return;
    const int s = (*status)++;
    // Waxing a spot sets its polishing count back to 0, which makes it a spot the polisher will
    // accept and will list when next enabled.
    if (Polisher* p = polisher.get())
        if (int* ps = p->Status(name)) *ps = 0;
    // For s = 1 the opacity runs from 0 to 0.25, for s = 3 from about 0.67 to 0.92.
    const float f = (5.0f * s - 5) / 15.0f;
    for (int i = 0; i <= 5; ++i) {
        co_await engine::WaitSeconds{0.05f};
        SetAlpha(image.get(), f + i / 20.0f);
    }
    // s is the count before this pass, so this is the fourth one. The counter keeps rising
    // afterwards, so further waxing of the spot gives no second star.
    if (s == 3) {
        RemoveEntry(LeftToBeCleaned, name + ",");
        if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarWaxCar();
    }
}

void CleaningCloth::Reflect(engine::TypeBuilder<CleaningCloth>& t) {
    using C = CleaningCloth;
    t.Name("CleaningCloth")
        .Base<HandTool>()
        .Field("wax1Status", &C::wax1Status)
        .Field("wax2Status", &C::wax2Status)
        .Field("wax3Status", &C::wax3Status)
        .Field("wax4Status", &C::wax4Status)
        .Field("wax5Status", &C::wax5Status)
        .Field("polisher", &C::polisher)
        .Op("TestWax", &C::TestWax);
}

// ------------------------------------------------------------------- Polisher
void Polisher::Awake() {
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
}

engine::AudioSource* Polisher::Sound() const {
    auto* s = Sounds(world());
    return s ? s->Compressor.get() : nullptr;
}

// The counters hold -1 for a spot with nothing to polish, and otherwise the number of passes begun
// since the cloth last waxed it.
int* Polisher::Status(const std::string& name) {
    int* s[] = {&wax1Status, &wax2Status, &wax3Status, &wax4Status, &wax5Status};
    const int k = SpotIndex(name);
    return k < 0 ? nullptr : s[k];
}

// The range check turns the -1 from SpotIndex into null, which Emit accepts.
engine::ParticleSystem* Polisher::Sparkles(int k) const {
    const engine::Ref<engine::ParticleSystem>* s[] = {&psSparkles1, &psSparkles2, &psSparkles3, &psSparkles4, &psSparkles5};
    return k >= 0 && k < 5 ? s[k]->get() : nullptr;
}

// The list is rebuilt at each enabling because the cloth may have waxed spots since. With only the
// first and third counters at 0 or more it becomes "Wax1,Wax3,".
void Polisher::OnEnable() {
    LeftToBeCleaned.clear();
    const int s[] = {wax1Status, wax2Status, wax3Status, wax4Status, wax5Status};
    for (int k = 0; k < 5; ++k)
        if (s[k] >= 0) LeftToBeCleaned += "Wax" + std::to_string(k + 1) + ",";
}

void Polisher::Start() {
    // Without the sparkles group the references stay as they were set. With it, all five are
    // overwritten, and a spot that has no system gets null.
    if (!world().Find("CAR/Sparkles")) return;
    engine::Ref<engine::ParticleSystem>* s[] = {&psSparkles1, &psSparkles2, &psSparkles3, &psSparkles4, &psSparkles5};
    for (int k = 0; k < 5; ++k) {
        engine::GameObject* o = world().Find("CAR/Sparkles/sp" + std::to_string(k + 1));
        s[k]->Reset(o ? o->GetComponent<engine::ParticleSystem>() : nullptr);
    }
}

void Polisher::Began() { InvokeRepeating("TestWax", 0.1f, 0.5f); }
void Polisher::Ended() { CancelInvoke(); }

void Polisher::OnDisable() {
    CancelInvoke();
    if (bDrag) EndDrag(false, {});
}

void Polisher::StopSparcles() {
    for (int k = 0; k < 5; ++k)
        if (engine::ParticleSystem* ps = Sparkles(k)) ps->SetEmissionEnabled(false);
}

void Polisher::TestWax() {
    if (!bDrag) return;
    if (engine::GameObject* hit = HitUnderPointer("Wax")) StartSequence(CleanWax(hit->name()));
}

// One polishing pass: the reverse of AddWax, lowering the spot's opacity in six steps. The fourth
// pass finishes the spot.
engine::Task Polisher::CleanWax(std::string name) {
    engine::Log::Info("CleaningWax");
    co_await engine::WaitSeconds{0.05f};
    engine::GameObject* found = world().Find("CAR/Mask/Wax/" + name);
    engine::Ref<engine::Graphic> image(found ? found->GetComponent<engine::Graphic>() : nullptr);
    // The opacity before the pass is the ceiling for the fade below.
    const float a0 = image ? image->color.a : 0;
    int* status = Status(name);
    if (!status || *status == -1) co_return;
    // The count goes up before the fade, so a pass that begins while the fourth is still running
    // reads 4 and leaves at the next line. This keeps the star from being given twice.
    const int s = (*status)++;
    if (s > 3) co_return;
    const float f = s < 3 ? (5.0f * s - 5) / 15.0f : 2.0f / 3.0f;
    for (int i = 0; i <= 5; ++i) {
        co_await engine::WaitSeconds{0.05f};
        const float v = 1 - f - i / 20.0f;
        // The fade may only thin the wax, never thicken it. For s = 1, v runs from 1 to 0.75 and
        // for s = 3 from about 0.33 to 0.08; any step at or above the starting opacity is skipped.
        if (image && v < a0) SetAlpha(image.get(), v);
    }
    if (s == 3) {
        Emit(Sparkles(SpotIndex(name)), true);
        if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarPolishCar();
        // Back to -1, so later passes over the finished spot return early until the cloth waxes it
        // again.
        if (int* again = Status(name)) *again = -1;
        RemoveEntry(LeftToBeCleaned, name + ",");
    }
}

void Polisher::Reflect(engine::TypeBuilder<Polisher>& t) {
    using P = Polisher;
    t.Name("Polisher")
        .Base<HandTool>()
        .Field("psSparkles1", &P::psSparkles1)
        .Field("psSparkles2", &P::psSparkles2)
        .Field("psSparkles3", &P::psSparkles3)
        .Field("psSparkles4", &P::psSparkles4)
        .Field("psSparkles5", &P::psSparkles5)
        .Field("target", &P::target)
        .Field("wax1Status", &P::wax1Status)
        .Field("wax2Status", &P::wax2Status)
        .Field("wax3Status", &P::wax3Status)
        .Field("wax4Status", &P::wax4Status)
        .Field("wax5Status", &P::wax5Status)
        .Op("TestWax", &P::TestWax)
        .Op("StopSparcles", &P::StopSparcles);
}

// ----------------------------------------------------------------- WheelBrush
engine::AudioSource* WheelBrush::Sound() const {
    auto* s = Sounds(world());
    return s ? s->WheelBrush.get() : nullptr;
}

// Finds which wheels this vehicle has by looking for their dirt systems. A wheel without one is
// left out of the list, and its count begins at 7, the value the last pass reads.
void WheelBrush::Start() {
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    engine::Ref<engine::ParticleSystem>* ps[] = {&psDirt1, &psDirt2, &psDirt3};
    int* status[] = {&dirtWheel1Status, &dirtWheel2Status, &dirtWheel3Status};
    LeftToBeCleaned.clear();
    for (int k = 0; k < 3; ++k) {
        const std::string wheel = "Wheel" + std::to_string(k + 1);
        engine::GameObject* o = world().Find(wheel + "/psDirt");
        engine::ParticleSystem* system = o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
        ps[k]->Reset(system);
        if (system) LeftToBeCleaned += wheel + ",";
        else *status[k] = 7;
    }
    // Comes after the loop, since it works on the references filled there.
    StopDirt(-1);
    InvokeRepeating("TestWheel", 0.1f, 0.1f);
}

// Only the wheels the vehicle has: the others' slots stay empty.
void WheelBrush::StopDirt(int except) {
    const engine::Ref<engine::ParticleSystem>* ps[] = {&psDirt1, &psDirt2, &psDirt3};
    // except is a slot from 0 to 2; -1 matches no slot, so all of them stop.
    for (int k = 0; k < 3; ++k)
        if (k != except) Emit(ps[k]->get(), false);
}

void WheelBrush::Began() {
    // Start has already set TestWheel repeating, so the old timer is cancelled here; otherwise two
    // would run side by side.
    CancelInvoke();
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    InvokeRepeating("TestWheel", 0.1f, 0.1f);
}

// Unlike the cloth and the polisher, the brush leaves its timer running after a release; TestWheel
// then does no cleaning, as bDrag is false.
void WheelBrush::Ended() {
    StopDirt(-1);
    bCleaning = false;
}

void WheelBrush::OnDisable() {
    // Deactivation ends the pass's sequence; the wheel it cleaned must not stay dirty.
    if (engine::GameObject* d = lastPass_.get()) RemoveDirt(d);
    lastPass_.Reset(nullptr);
    bCleaning = false;
    // EndDrag covers a brush that was held; the lines after it do the same clearing for one that
    // was not.
    if (bDrag) EndDrag(false, {});
    bDrag = false;
    SetAnim(false);
    StopDirt(-1);
    CancelInvoke();
}

// Runs every 0.1 seconds, but bCleaning allows only one pass at a time, so a wheel is worked as
// fast as CleanDirt finishes.
void WheelBrush::TestWheel() {
    if (bDrag && !bCleaning)
        if (engine::GameObject* hit = HitUnderPointer("WheelDirt"))
            StartSequence(CleanDirt(engine::Ref<engine::GameObject>(hit)));
    if (!bCleaning) StopDirt(-1);
}

engine::Task WheelBrush::CleanDirt(engine::Ref<engine::GameObject> dirt) {
    bCleaning = true;
    // Copied before the wait, because the object may be gone when the sequence goes on.
    const std::string name = dirt ? dirt->name() : std::string();
    co_await engine::WaitSeconds{0.05f};
    engine::Ref<engine::Graphic> image(dirt ? dirt->GetComponent<engine::Graphic>() : nullptr);
    int* status[] = {&dirtWheel1Status, &dirtWheel2Status, &dirtWheel3Status};
    const engine::Ref<engine::ParticleSystem>* ps[] = {&psDirt1, &psDirt2, &psDirt3};
    int wheel = 0;
    if (name == "WheelDirt01") wheel = 1;
    else if (name == "WheelDirt02") wheel = 2;
    else if (name == "WheelDirt03") wheel = 3;
    int s = 0;
    // A name outside the three known ones counts for no wheel: s stays 0, no star is reported and
    // the dirt systems are stopped.
    if (wheel == 0) {
        StopDirt(-1);
    } else {
        s = (*status[wheel - 1])++;
        // Must be set before the star is reported below: if that switches the brush off, OnDisable
        // finds the dirt here and removes it.
        if (s == 7) lastPass_ = dirt;
        Emit(ps[wheel - 1]->get(), true);
        StopDirt(wheel - 1);
        if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarWheelBrush(wheel, s);
    }
    // Each pass takes off a little: for s = 1 the opacity runs from 1 to 0.875, for s = 7 from
    // about 0.14 to 0.02. As the fade stops short of zero, the last pass removes the object
    // itself.
    const float f = (5.0f * s - 5) / 35.0f;
    for (int i = 0; i <= 5; ++i) {
        co_await engine::WaitSeconds{0.05f};
        SetAlpha(image.get(), 1 - f - i / 40.0f);
    }
    if (s == 7 && dirt) RemoveDirt(dirt.get());
    lastPass_.Reset(nullptr);
    bCleaning = false;
}

// Climbs four parents from the dirt to the object whose name, such as "Wheel1", was listed in
// Start. Changing the depth of that hierarchy would leave the entry in the list. If there are
// fewer parents, the dirt is still destroyed but the list is not touched.
void WheelBrush::RemoveDirt(engine::GameObject* dirt) {
    engine::GameObject* holder = dirt;
    for (int up = 0; up < 4 && holder; ++up) holder = holder->parent();
    if (holder) RemoveEntry(LeftToBeCleaned, holder->name() + ",");
    world().Destroy(dirt);
    StopDirt(-1);
}

void WheelBrush::Reflect(engine::TypeBuilder<WheelBrush>& t) {
    using W = WheelBrush;
    t.Name("WheelBrush")
        .Base<HandTool>()
        .Field("bCleaning", &W::bCleaning)
        .Field("psDirt1", &W::psDirt1)
        .Field("psDirt2", &W::psDirt2)
        .Field("psDirt3", &W::psDirt3)
        .Field("dirtWheel1Status", &W::dirtWheel1Status)
        .Field("dirtWheel2Status", &W::dirtWheel2Status)
        .Field("dirtWheel3Status", &W::dirtWheel3Status)
        .Op("TestWheel", &W::TestWheel);
}

// bWheelBrushEnabled is static, so a new run has to set it back to true.
static const RunReset resetOnNewRun{&WheelBrush::ResetClassValues};

}  // namespace game
