// The hose, the pressure washer, the sponge and the small water components.
#include "game/stations/carwash/WaterTools.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "game/stations/carwash/CarWashHelpers.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashRules.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/Tutorial.h"

namespace game {

using carwash::SetAlpha;
using carwash::SetAnimBool;
using carwash::Sounds;
using carwash::kUnit;
using engine::Vec2;
using engine::Vec3;

// ------------------------------------------------------------------ WaterTool
void WaterTool::CollectRenderers() {
    // Emptied first, so collecting again does not list a renderer twice.
    spritesCompressor.clear();
    for (engine::GameObject* o : world().FindAllWithTag(Tag()))
        if (auto* g = o->GetComponent<engine::Graphic>()) spritesCompressor.emplace_back(g);
}

void WaterTool::SetVisible(bool visible) {
    for (auto& r : spritesCompressor)
        if (engine::Graphic* g = r.get()) g->SetEnabled(visible);
}

// The first renderer speaks for all, because SetVisible switches them together. With none
// collected the tool counts as not out.
bool WaterTool::IsOut() const { return !spritesCompressor.empty() && spritesCompressor[0] && spritesCompressor[0]->enabled(); }

// Adds the offset taken at the grab, so the tool keeps its place under the pointer, then clamps to
// the box. Box edges are in units and are scaled by kUnit here.
Vec3 WaterTool::PointerWorld(const Box& box) const {
    const Vec2 p = engine::ScreenToWorld(world(), world().input().mousePosition());
    Vec3 d{p.x + diffPos.x, p.y + diffPos.y, 0};
    d.x = std::clamp(d.x, box.x0 * kUnit, box.x1 * kUnit);
    d.y = std::clamp(d.y, box.y0 * kUnit, box.y1 * kUnit);
    return d;
}

void WaterTool::SetClean(bool on) {
    SetAnimBool(anim.get(), "clean", on);
}

// Sets up what all water tools share, then calls Pressed for the tool's own timers. Pausing the
// tutorial makes its next tick put the hand away.
void WaterTool::OnMouseDown() {
    if (!bEnableDrag) return;
    bDrag = true;
    Tutorial::bPause = true;
    const Vec2 mouse = world().input().mousePosition();
    const Vec2 p = engine::ScreenToWorld(world(), mouse);
    x = p.x;
    y = p.y;
    diffPos = carwash::GrabOffset(world(), transform(), mouse);
    SetClean(true);
    if (auto* s = Sounds(world())) s->Play_Sound(Sound());
    Pressed();
}

void WaterTool::OnMouseDrag() {
    if (!bEnableDrag || !bDrag) return;
    // Only the goal is set here. Update moves the tool towards it, so the tool trails the pointer
    // instead of jumping to it.
    destinationPos = PointerWorld(DragBox());
    Dragged();
}

void WaterTool::OnMouseUp() {
    // PutAway clears bEnableDrag and pauses the help. If that happened during the drag, this test
    // fails and the help stays paused, but Release below still runs and ends the sound and the
    // timers.
    if (bEnableDrag && bDrag) {
        destinationPos = PointerWorld(ReleaseBox());
        Tutorial::ReleaseFromTool();
    }
    Release();
}

// The shared end of a drag, for a normal release and for a tool switched off while held. It leaves
// the tutorial values alone; OnMouseUp deals with those. Released comes last, when bDrag is
// already false.
void WaterTool::Release() {
    bDrag = false;
    SetClean(false);
    if (auto* s = Sounds(world())) s->Stop_Sound(Sound());
    Released();
}

// A tool switched off in the middle of a drag never hears the release.
void WaterTool::OnDisable() {
    if (bDrag) Release();
}

// Covers 0.8 of the remaining way per second, then holds the speed between minSpeed and maxSpeed.
// One unit away with a frame of 0.02 seconds, the step is 0.016 units, a speed of 0.8 units per
// second. The tool moves only while held.
void WaterTool::Update() {
    if (!bDrag) return;
    const float dt = world().time().deltaTime();
    // The speed below is a division by dt, so a frame without time has to stop here.
    if (dt <= 0) return;
    const Vec3 pos = transform().position();
    const Vec3 goal{destinationPos.x, destinationPos.y, pos.z};
    const float t = std::clamp(dt * 0.8f, 0.0f, 1.0f);
    Vec3 step = pos + (goal - pos) * t - pos;
    const float len = std::sqrt(step.x * step.x + step.y * step.y);
    const float speed = len / dt;
    // Speed is 0.8 times the distance, so the tool rests once it is within 0.125 units of its
    // goal. This also keeps a zero length out of the divisions below.
    if (speed <= 0.1f * kUnit) return;
    if (speed > maxSpeed * kUnit) step *= maxSpeed * kUnit * dt / len;
    else if (speed < minSpeed * kUnit) step *= minSpeed * kUnit * dt / len;
    // This is the movement of one frame, not a speed per second.
    difVelocity = step;
    transform().SetPosition(pos + step);
}

void WaterTool::Activate() {
    // A put-away still waiting would switch the holder off seconds after the tool was taken out
    // again, so it is stopped first.
    if (putAwayRunning_) StopSequence(putAway_);
    putAwayRunning_ = false;
    bEnableDrag = true;
    if (engine::GameObject* holder = gameObject().parent()) holder->SetActive(true);
    SetVisible(true);
    // The hose's PutAway turns this collider off; without turning it back on the tool could not be
    // grabbed again.
    if (auto* c = GetComponent<engine::CircleCollider2D>()) c->SetEnabled(true);
}

void WaterTool::Deactivate() {
    engine::GameObject* holder = gameObject().parent();
    // An inactive holder means the tool is already away, so nothing is started.
    if (!holder || !holder->activeSelf()) return;
    if (putAwayRunning_) StopSequence(putAway_);
    // Raised before the start because PutAway lowers it itself. In the other order a finished
    // sequence could be left marked as running.
    putAwayRunning_ = true;
    putAway_ = StartSequence(PutAway());
}

void WaterTool::Reflect(engine::TypeBuilder<WaterTool>& t) {
    t.Name("WaterTool")
        .Base<engine::Component>()
        .Field("Prefab1", &WaterTool::Prefab1)
        .Field("startSegmentNo", &WaterTool::startSegmentNo)
        .Field("segmentCount", &WaterTool::segmentCount)
        .Field("offset", &WaterTool::offset)
        .Field("bEnableDrag", &WaterTool::bEnableDrag)
        .Field("bDrag", &WaterTool::bDrag)
        .Field("anim", &WaterTool::anim)
        .Field("maxSpeed", &WaterTool::maxSpeed)
        .Field("minSpeed", &WaterTool::minSpeed)
        .Field("LeftToBeCleaned", &WaterTool::LeftToBeCleaned)
        .Op("Activate", &WaterTool::Activate)
        .Op("Deactivate", &WaterTool::Deactivate)
        .Op("SetVisible", &WaterTool::SetVisible);
}

// ------------------------------------------------------------------ WaterHose
void WaterHose::Start() {
    if (engine::GameObject* w = world().Find("CAR/MaskWater/Water")) {
        Water.Reset(w->GetComponent<engine::Image>());
        WaterTR.Reset(w);
    } else {
        // Without the sheet the hose still works: Water stays empty, and the code that draws or
        // fades it checks for that.
        engine::Log::Warning("WaterHose: no \"CAR/MaskWater/Water\" in the scene");
    }
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    testPos.Reset(gameObject().Find("splash/testPos"));
    transform().SetPosition({3 * kUnit, -0.5f * kUnit, 0});
    destinationPos = transform().position();
    CollectRenderers();
    SetVisible(false);
}

engine::AudioSource* WaterHose::Sound() const {
    auto* s = Sounds(world());
    return s ? s->WaterHose.get() : nullptr;
}

void WaterHose::Pressed() {
    // A fade from the last release would work against the wash, which sets the sheet to full alpha
    // on each tick.
    if (hideWaterRunning_) StopSequence(hideWater_);
    hideWaterRunning_ = false;
    InvokeRepeating("WashWithWater", 0.02f, 0.02f);
    InvokeRepeating("TestClean", 0.3f, 0.3f);
}

// Tilts the hose with its height: at y = -0.5 units the angle is 96 degrees, at y = 2 it is 66.
void WaterHose::Dragged() { transform().SetEulerZ(90 - 12 * (transform().position().y / kUnit)); }

void WaterHose::Released() {
    CancelInvoke("TestClean");
    CancelInvoke("WashWithWater");
    // Above 100 WashWithWater has already started the final fade. Below that the sheet fades but
    // washedPercent is kept, so the next press goes on from there.
    if (washedPercent > 100) return;
    // Switched off while held: no fade can run here, so the sheet goes at once.
    if (IsAlive() && gameObject().activeInHierarchy()) StartHideWater();
    else SetAlpha(Water.get(), 0);
}

void WaterHose::StartHideWater() {
    if (hideWaterRunning_) StopSequence(hideWater_);
    // Raised before the start, since HideWater lowers it straight away when there is no water
    // image.
    hideWaterRunning_ = true;
    hideWater_ = StartSequence(HideWater());
}

// Grows the sheet by 1.4 per tick of 0.02 seconds. From 0 it passes 100 on the 72nd tick, after
// about 1.4 seconds of holding, and the tick after that starts the fade and stops the timer.
void WaterHose::WashWithWater() {
    if (washedPercent <= 100) {
        washedPercent += 1.4f;
        if (engine::Image* w = Water.get()) {
            SetAlpha(w, 1);
            if (auto* rt = w->rectTransform()) {
                // Position and height follow the percentage together: at 0 they are 350 and 180,
                // at 50 they are 310 and 340.
                rt->SetAnchoredPosition({0, 350 - 0.8f * washedPercent});
                rt->SetSizeDelta({600, 180 + 3.2f * washedPercent});
            }
        }
    } else {
        StartHideWater();
        CancelInvoke("WashWithWater");
        // Any value above 100 means finished, and Released tests for that.
        washedPercent = 102;
    }
}

engine::Task WaterHose::HideWater() {
    // A Ref of its own, tested again after each wait, because the image may be destroyed while the
    // task sleeps.
    engine::Ref<engine::Image> w = Water;
    if (!w) {
        hideWaterRunning_ = false;
        co_return;
    }
    // Picks the fade up at the present alpha instead of jumping back to full. At alpha 0.5 n
    // starts at 10 and the first step gives 0.45. From full alpha the fade takes about a second.
    int n = static_cast<int>(std::floor((1 - w->color.a) * 20));
    while (n < 21) {
        ++n;
        co_await engine::WaitSeconds{0.05f};
        if (!w) break;
        SetAlpha(w.get(), 1 - n / 20.0f);
    }
    hideWaterRunning_ = false;
}

// The names must match the children of CAR/Mask/Dirt. An unknown name gives null, and CleanDirt
// then leaves that patch as it is.
int* WaterHose::Status(const std::string& name) {
    if (name == "Dirt1") return &dirt1Status;
    if (name == "Dirt2") return &dirt2Status;
    if (name == "Dirt3") return &dirt3Status;
    if (name == "Dirt4") return &dirt4Status;
    if (name == "Dirt5") return &dirt5Status;
    return nullptr;
}

// Runs every 0.3 seconds while the hose is held and hits at most one patch, the topmost one under
// the probe point.
void WaterHose::TestClean() {
    if (!bDrag) return;
    engine::GameObject* probe = testPos.get();
    engine::GameObject* dirt = world().Find("CAR/Mask/Dirt");
    if (!probe || !dirt || !dirt->activeInHierarchy()) return;
    const Vec3 p = probe->transform().position();
    // Topmost first: later children lie above earlier ones.
    const auto& kids = dirt->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        engine::GameObject* patch = it->get();
        // The rfind with position 0 tests whether the name begins with "Dirt". Children already
        // destroyed but still in the list are passed over.
        if (!patch->IsAlive() || !patch->activeInHierarchy() || patch->name().rfind("Dirt", 0) != 0) continue;
        auto* g = patch->GetComponent<engine::Graphic>();
        if (g && g->ContainsWorldPoint({p.x, p.y})) {
            StartSequence(CleanDirt(patch->name()));
            return;
        }
    }
}

// One hit on one patch. The name is a copy because the patch may be gone after the wait, so it is
// looked up again. The hit takes about 0.2 seconds and is over before the next test at 0.3.
engine::Task WaterHose::CleanDirt(std::string name) {
    co_await engine::WaitSeconds{0.05f};
    engine::GameObject* found = world().Find("CAR/Mask/Dirt/" + name);
    engine::Ref<engine::Graphic> image(found ? found->GetComponent<engine::Graphic>() : nullptr);
    int* status = Status(name);
    if (!status) co_return;
    // s is the count before this hit, while the stored counter has already moved on.
    const int s = (*status)++;
    // Each hit starts a third fainter than the one before. For s = 1 the alphas are 1, 0.9 and
    // 0.8; for s = 2 about 0.67, 0.57 and 0.47; for s = 3 about 0.33, 0.23 and 0.13, after which
    // the patch is removed.
    const float f = (5.0f * s - 5) / 15.0f;
    for (int i = 0; i < 3; ++i) {
        co_await engine::WaitSeconds{0.05f};
        if (image) SetAlpha(image.get(), 1 - f - i / 10.0f);
    }
    // The test is for equality, so a patch gives its star once even if its counter goes higher.
    if (s == 3) {
        if (image) world().Destroy(&image->gameObject());
        if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarDirt();
        // The comma is part of the entry, so erasing takes out name and separator together and the
        // list keeps its form for the help hand.
        const std::string entry = name + ",";
        if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos) LeftToBeCleaned.erase(at, entry.size());
    }
}

engine::Task WaterHose::PutAway() {
    if (auto* c = GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    else SetClean(false);
    bEnableDrag = false;
    Tutorial::bPause = true;
    CancelInvoke("TestClean");
    SetVisible(false);
    transform().SetPosition({3.5f * kUnit, 0.5f * kUnit, 0});
    destinationPos = transform().position();
    // The fade of the water sheet runs on this object and needs about a second, so it can finish
    // before the holder goes off.
    co_await engine::WaitSeconds{5.1f};
    // Lowered before the holder is switched off, because that switches this object off too and
    // nothing after it is sure to run.
    putAwayRunning_ = false;
    if (engine::GameObject* holder = gameObject().parent()) holder->SetActive(false);
}

void WaterHose::ShowWaterHose() { StartSequence(ShowLater()); }

engine::Task WaterHose::ShowLater() {
    // Makes the present place the goal, so an old goal does not pull the tool away at the next
    // grab.
    destinationPos = transform().position();
    co_await engine::NextFrame{};
    SetVisible(true);
}

void WaterHose::Reflect(engine::TypeBuilder<WaterHose>& t) {
    t.Name("WaterHose")
        .Base<WaterTool>()
        .Field("washedPercent", &WaterHose::washedPercent)
        .Field("testPos", &WaterHose::testPos)
        .Field("dirt1Status", &WaterHose::dirt1Status)
        .Field("dirt2Status", &WaterHose::dirt2Status)
        .Field("dirt3Status", &WaterHose::dirt3Status)
        .Field("dirt4Status", &WaterHose::dirt4Status)
        .Field("dirt5Status", &WaterHose::dirt5Status)
        .Op("WashWithWater", &WaterHose::WashWithWater)
        .Op("TestClean", &WaterHose::TestClean)
        .Op("ShowWaterHose", &WaterHose::ShowWaterHose);
}

// ------------------------------------------------------------------- WaterGun
void WaterGun::Start() {
    LeftToBeCleaned.clear();
    // stain1 stands for all five. Without it there is nothing for this tool to do: the list stays
    // empty and the holder goes off.
    if (!world().Find("CAR/Mask/Stains/stain1")) {
        if (engine::GameObject* holder = gameObject().parent()) holder->SetActive(false);
        return;
    }
    // Each entry ends in a comma, the last one too, because HideStain searches for the name with
    // its comma.
    LeftToBeCleaned = "stain1,stain2,stain3,stain4,stain5,";
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    splash2.Reset(gameObject().Find("splash2"));
    engine::Ref<engine::GameObject>* stains[] = {&Stain1, &Stain2, &Stain3, &Stain4, &Stain5};
    for (int k = 0; k < 5; ++k) stains[k]->Reset(world().Find("CAR/Mask/Stains/stain" + std::to_string(k + 1)));
    CollectRenderers();
    SetVisible(false);
    transform().SetPosition({0, 0, 0});
    destinationPos = {0, 0, 0};
}

engine::AudioSource* WaterGun::Sound() const {
    auto* s = Sounds(world());
    return s ? s->Compressor.get() : nullptr;
}

void WaterGun::Pressed() { InvokeRepeating("TestClean", 0.5f, 0.5f); }

void WaterGun::Released() { CancelInvoke("TestClean"); }

// Measures from the splash point to each remaining stain and takes the first within reach in list
// order, not the nearest. It takes one per call, so a second stain in reach waits for the next
// test half a second later.
void WaterGun::TestClean() {
    if (!bDrag) return;
    engine::GameObject* point = splash2.get();
    if (!point) return;
    const Vec3 sp = point->transform().position();
    engine::Ref<engine::GameObject>* stains[] = {&Stain1, &Stain2, &Stain3, &Stain4, &Stain5};
    bool* hit[] = {&bStain1, &bStain2, &bStain3, &bStain4, &bStain5};
    for (int k = 0; k < 5; ++k) {
        engine::GameObject* s = stains[k]->get();
        // The flag is set at the hit, not at the end of the fade. The fade lasts about 0.55
        // seconds, longer than the 0.5 between tests, so without the flag the same stain would be
        // hit twice and give two stars.
        if (*hit[k] || !s) continue;
        const Vec3 p = s->transform().position();
        const float dx = p.x - sp.x, dy = p.y - sp.y;
        if (std::sqrt(dx * dx + dy * dy) < distance * kUnit) {
            *hit[k] = true;
            StartSequence(HideStain(*stains[k]));
            return;
        }
    }
}

engine::Task WaterGun::HideStain(engine::Ref<engine::GameObject> stain) {
    if (!stain) co_return;
    const std::string entry = stain->name() + ",";
    // Taken off the list before the fade, so the help hand does not choose a stain that is already
    // going.
    if (auto at = LeftToBeCleaned.find(entry); at != std::string::npos) LeftToBeCleaned.erase(at, entry.size());
    engine::Ref<engine::Graphic> image(stain->GetComponent<engine::Graphic>());
    if (image) image->color = {1, 1, 1, 1};
    co_await engine::WaitSeconds{0.05f};
    // Eleven steps take alpha from 1 to 0, with no wait after the last. The stain object stays in
    // the scene, transparent.
    for (int n = 0; n <= 10; ++n) {
        if (image) SetAlpha(image.get(), 1 - n / 10.0f);
        if (n < 10) co_await engine::WaitSeconds{0.05f};
    }
    if (auto* lm = CarWashLevelManager::Instance.get()) lm->AddStarStains();
}

engine::Task WaterGun::PutAway() {
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
    else SetClean(false);
    bEnableDrag = false;
    Tutorial::bPause = true;
    SetVisible(false);
    transform().SetPosition({0, 0, 0});
    destinationPos = {0, 0, 0};
    // Longer than a stain's fade, so one still running when the tool is put away can end and give
    // its star.
    co_await engine::WaitSeconds{1.0f};
    putAwayRunning_ = false;
    if (engine::GameObject* holder = gameObject().parent()) holder->SetActive(false);
}

void WaterGun::ShowWaterHose() { StartSequence(ShowLater()); }

engine::Task WaterGun::ShowLater() {
    transform().SetPosition({0, 0, 0});
    co_await engine::WaitSeconds{3.0f};
    destinationPos = transform().position();
    co_await engine::NextFrame{};
    SetVisible(true);
}

void WaterGun::Reflect(engine::TypeBuilder<WaterGun>& t) {
    t.Name("WaterGun")
        .Base<WaterTool>()
        .Field("splash1", &WaterGun::splash1)
        .Field("splash2", &WaterGun::splash2)
        .Field("copyPos", &WaterGun::copyPos)
        .Field("distance", &WaterGun::distance)
        .Op("TestClean", &WaterGun::TestClean)
        .Op("ShowWaterHose", &WaterGun::ShowWaterHose);
}

// --------------------------------------------------------------------- Sponge
void Sponge::Awake() {
    if (!anim) anim.Reset(GetComponent<engine::Animator>());
}

// Limits only the height, between -2 and top units, then turns the sponge by its place: at x = 0,
// y = 2 the angle is 0, at x = 1, y = -2 it is -55 degrees.
void Sponge::Follow(Vec2 screen, float top) {
    Vec3 pos = carwash::Dragged(world(), transform(), screen, diffPos);
    pos.y = std::min(pos.y, top * kUnit);
    pos.y = std::max(pos.y, -2 * kUnit);
    transform().SetPosition(pos);
    transform().SetEulerZ((pos.y / kUnit - 2) * 15 + pos.x / kUnit * 5);
}

void Sponge::OnBeginDrag(engine::PointerEventData& e) {
    if (!bEnableDrag) return;
    bDrag = true;
    Tutorial::bPause = true;
    // x and y hold the screen position here, whereas WaterTool keeps world coordinates in its own.
    x = e.position.x;
    y = e.position.y;
    diffPos = carwash::GrabOffset(world(), transform(), e.position);
    SetAnimBool(anim.get(), "clean", true);
    if (auto* s = Sounds(world())) s->Play_Sound(s->Sponge.get());
}

void Sponge::OnDrag(engine::PointerEventData& e) {
    if (!bEnableDrag || !bDrag) return;
    x = e.position.x;
    y = e.position.y;
    Follow(e.position, 2.2f);
}

void Sponge::OnEndDrag(engine::PointerEventData& e) { EndDrag(true, e.position); }

// Place is false when the sponge is switched off while held, as there is no pointer position to go
// to. Follow has to run before bDrag is cleared. Unlike WaterTool, both ways of ending hand
// control back to the tutorial.
void Sponge::EndDrag(bool place, Vec2 screen) {
    if (place && bDrag) Follow(screen, 3.2f);
    SetAnimBool(anim.get(), "clean", false);
    if (auto* s = Sounds(world())) s->Stop_Sound(s->Sponge.get());
    bDrag = false;
    Tutorial::ReleaseFromTool();
}

// Hidden while held (a finished job puts every tool away): end the drag here.
void Sponge::OnDisable() {
    if (bDrag) EndDrag(false, {});
}

void Sponge::Reflect(engine::TypeBuilder<Sponge>& t) {
    t.Name("Sponge")
        .Base<engine::Component>()
        .Field("bEnableDrag", &Sponge::bEnableDrag)
        .Field("bDrag", &Sponge::bDrag)
        .Field("anim", &Sponge::anim);
}

// ---------------------------------------------------------------- WaterScript
void WaterScript::Start() {
    if (!water) water.Reset(GetComponent<engine::Material>());
}

void WaterScript::Update() {
    const float dt = world().time().deltaTime();
    tempx += WaveSpeedX * dt;
    tempy += WaveSpeedY * dt;
    // A repeating texture looks the same at offset 1 as at 0, so the jump back does not show and
    // the value stays small. At 0.25 per second this happens about every four seconds. The fabs
    // covers negative speeds.
    if (std::fabs(tempx) >= 1) tempx = 0;
    if (std::fabs(tempy) >= 1) tempy = 0;
    temp = {tempx, tempy};
    if (engine::Material* m = water.get()) m->SetTextureOffset("_BumpMap", temp);
}

void WaterScript::Reflect(engine::TypeBuilder<WaterScript>& t) {
    t.Name("WaterScript")
        .Base<engine::Component>()
        .Field("water", &WaterScript::water)
        .Field("WaveSpeedX", &WaterScript::WaveSpeedX)
        .Field("WaveSpeedY", &WaterScript::WaveSpeedY);
}

// ----------------------------------------------------------------- WashWater
void WashWater::WashWithWater(float washedPercent) {
    engine::GameObject* w = world().Find("Car/MaskWater/Water");
    engine::RectTransform* rt = w ? w->rectTransform() : nullptr;
    if (!rt) return;
    if (washedPercent > 0 && washedPercent < 1) {
        rt->SetAnchoredPosition({0, 380 - 0.8f * washedPercent});
        rt->SetSizeDelta({600, 180 + 3.2f * washedPercent});
    }
}

void WashWater::Reflect(engine::TypeBuilder<WashWater>& t) {
    t.Name("WashWater").Base<engine::Component>().Op("WashWithWater", &WashWater::WashWithWater);
}

}  // namespace game
