// The vehicle of the car wash: placing, arrival, the job draw, the lift.
#include "game/stations/carwash/MoveVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/stations/carwash/CarWashHelpers.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashRules.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/Tutorial.h"

namespace game {

using carwash::kUnit;
using engine::Lerp;
using engine::Vec3;

namespace {

// Switches the graphic component alone, so the object and its children stay active. An empty
// reference is skipped, which lets a scene leave out any of these pictures.
void SetShown(const engine::Ref<engine::Graphic>& g, bool on) {
    if (engine::Graphic* graphic = g.get()) graphic->SetEnabled(on);
}

}  // namespace

// The rule tables are copied into the instance, and Awake checks the index against the sizes of
// these copies rather than those of the rules.
MoveVehicle::MoveVehicle() {
    VehicleScale.assign(carwash::VehicleScale().begin(), carwash::VehicleScale().end());
    VehicleWheelsCount.assign(carwash::VehicleWheelsCount().begin(), carwash::VehicleWheelsCount().end());
}

// Swaps the placeholder for the chosen prefab and works out every position the later movement
// uses. Each early return leaves placed false, and Update then does nothing.
void MoveVehicle::Awake() {
    // These two are static and outlive the scene object, so a value from the previous wash has to
    // be cleared here.
    bMoveDown = false;
    bTestDrive = false;
    for (auto* g : {&GarargeBG, &GarargeBGTop, &GarargeBarMask, &GarargeDoor}) SetShown(*g, false);
    const bool inTables = SelectedVehicle >= 0 && SelectedVehicle < static_cast<int>(VehicleWheelsCount.size()) &&
                          SelectedVehicle < static_cast<int>(VehicleScale.size());
    const bool inList = SelectedVehicle >= 0 && SelectedVehicle < static_cast<int>(VEHICLES.size());
    if (!inTables || !inList) {
        // Keep the placeholder where it stands rather than dragging the holder to the origin.
        engine::Log::Warning("MoveVehicle: SelectedVehicle " + std::to_string(SelectedVehicle) +
                             " is not a vehicle of the tables and the list; the placeholder stays");
        wheelsCount = 2;
        return;
    }
    // Set before the placeholder is looked up, so the wheel count matches the vehicle even when
    // the scene has no "CAR" to replace.
    wheelsCount = VehicleWheelsCount[static_cast<size_t>(SelectedVehicle)];
    engine::GameObject* placeholder = CAR.get();
    engine::GameObject* holder = placeholder ? placeholder->parent() : nullptr;
    if (!holder) {
        engine::Log::Warning("MoveVehicle: no placeholder \"CAR\" under a holder");
        return;
    }
    engine::GameObject* v = world().InstantiatePrefab(VEHICLES[static_cast<size_t>(SelectedVehicle)], holder);
    if (!v) return;
    v->transform().SetPosition(placeholder->transform().position());
    // The new vehicle takes over the placeholder's name, and both carry it until the placeholder
    // goes. That is why it is destroyed immediately below: a later search for "CAR" cannot meet
    // the old one.
    v->SetName("CAR");
    const float s = VehicleScale[static_cast<size_t>(SelectedVehicle)];
    v->transform().SetLocalScale({s, s, 1});
    newVehicle.Reset(v);
    // The holder is what moves, not the vehicle in it. Its position in the scene is the parking
    // place, so it must be read before the last line of this method shifts the holder off screen.
    const Vec3 h = holder->transform().position();
    carPos = h;
    startPos = h - Vec3{13 * kUnit, 0, 0};
    exitGaragePos = h + Vec3{17 * kUnit, 0, 0};
    world().DestroyImmediate(placeholder);
    newVehicleAnim.Reset(v->GetComponent<engine::Animator>());
    // The platform gets the same 8 units up and down as the car, so both keep their distance to
    // each other during the lift.
    if (engine::GameObject* p = NextLevelPlatform.get()) {
        platformStartPos = p->transform().position();
        platformDownPos = platformStartPos - Vec3{0, 8 * kUnit, 0};
        platformUpPos = platformStartPos + Vec3{0, 8 * kUnit, 0};
    }
    carDownPos = carPos - Vec3{0, 8 * kUnit, 0};
    carUpPos = carPos + Vec3{0, 8 * kUnit, 0};
    drivePos = carPos - Vec3{1 * kUnit, 0.5f * kUnit, 0};
    placed = true;
    // The car waits off screen until the arrival moves it.
    holder->transform().SetPosition(startPos);
}

void MoveVehicle::Start() { StartSequence(StartBody()); }

// The jobs are drawn in Start because JobAvailable looks for children of the vehicle that Awake
// has put in place. The leaves follow 0.15 seconds later, once the draw has switched off what this
// wash does not need.
engine::Task MoveVehicle::StartBody() {
    SetGameTools();
    if (engine::GameObject* smoke = world().Find("psExhaustSmoke"))
        if (auto* ps = smoke->GetComponent<engine::ParticleSystem>()) ps->SetEmissionEnabled(false);
    co_await engine::WaitSeconds{0.15f};
    if (auto* lm = CarWashLevelManager::Instance.get()) lm->StartAndStopLeaves();
}

engine::GameObject* MoveVehicle::Child(const char* path) const {
    engine::GameObject* v = newVehicle.get();
    return v ? v->Find(path) : nullptr;
}

void MoveVehicle::Off(engine::GameObject* o) const {
    if (o) o->SetActive(false);
}

// A job can be drawn when the rules know its number and the scene has its tool. Without a placed
// vehicle Child returns null, so jobs 4 and 6 drop out.
bool MoveVehicle::JobAvailable(int job) const {
    const carwash::JobInfo* info = carwash::Job(job);
    if (!info || !carwash::FindIncludingHidden(world(), info->tool)) return false;
    // Stains are only a job where the vehicle has them.
    if (job == 4) return Child("Mask/Stains/stain1") != nullptr;
    if (job == 6) return Child("Bubbles") != nullptr;
    return true;
}

// Draws the jobs, stores the removed ones in the level manager, then takes their buttons and their
// dirt out of the scene. Jobs 7 and 9 have nothing to switch off here.
void MoveVehicle::SetGameTools() {
    CarWashLevelManager* lm = CarWashLevelManager::Instance.get();
    if (!lm) {
        engine::Log::Warning("MoveVehicle: no CarWashLevelManager; no jobs drawn");
        return;
    }
    engine::Random& rng = world().random();
    // The draw receives its random source and the availability test as functions, so the rule
    // itself needs neither the world nor this component.
    const carwash::JobDraw draw = carwash::DrawJobs(
        SelectedVehicle, [&rng](int lo, int hi) { return rng.Range(lo, hi); },
        [this](int job) { return JobAvailable(job); });
    lm->RemovedToolsList = draw.removed;
    for (int index : draw.destroyedButtons)
        if (index >= 0 && index < static_cast<int>(buttons.size()))
            if (engine::GameObject* b = buttons[static_cast<size_t>(index)].get()) world().Destroy(b);
    const std::string& list = lm->RemovedToolsList;
    if (carwash::ListHas(list, 1)) Off(Child("Leaves"));
    if (carwash::ListHas(list, 2)) Off(Child("Branches"));
    if (carwash::ListHas(list, 3)) Off(Child("Mask/Dirt"));
    if (carwash::ListHas(list, 4)) Off(Child("Mask/Stains"));
    // Wheels are searched for through the world by number up to 3. A vehicle with fewer wheels
    // needs no special case, since Off ignores null.
    if (carwash::ListHas(list, 5))
        for (int w = 1; w <= 3; ++w) {
            const std::string dirt = "WheelDirt0" + std::to_string(w);
            Off(world().Find("Mask/Wheel/" + dirt));
            // The dirt lies on the wheel picture, so it turns with the wheel.
            Off(world().Find("Wheel" + std::to_string(w) + "/AnimationHolder/Mask/Wheel/" + dirt));
        }
    if (carwash::ListHas(list, 6)) Off(Child("Bubbles"));
    if (carwash::ListHas(list, 8)) {
        Off(Child("Mask/Wax"));
        Off(Child("Sparkles"));
    }
    // Without the tyre job the wheel must look inflated from the start: the flat picture goes and
    // the tyre moves to offset 0, the same place the pump's eighth stroke gives it.
    if (carwash::ListHas(list, 10))
        for (int w = 1; w <= 3; ++w) {
            const std::string wheel = "Wheel" + std::to_string(w);
            if (engine::GameObject* flat = world().Find(wheel + "/AnimationHolder/FlatTire")) {
                flat->SetActive(false);
                if (engine::GameObject* tyre = world().Find(wheel + "/AnimationHolder/Mask/Wheel"))
                    if (auto* rt = tyre->rectTransform()) rt->SetAnchoredPosition({0, 0});
            }
        }
    if (carwash::ListHas(list, 11)) Off(Child("Mask/FuelTank"));
}

// Runs two timed movements: the arrival on timeA while bMoveDown is false, and the lift on
// timeDown once something sets bMoveDown.
void MoveVehicle::Update() {
    if (!placed) return;
    engine::GameObject* holder = newVehicle ? newVehicle->parent() : nullptr;
    if (!holder) return;
    const float dt = world().time().deltaTime();
    // With the default start of -0.5 the drive animation begins after half a second. The factor
    // 0.3 brings the car to carPos at about 3.33 seconds; the animation stops at 3.1, or at 3.9
    // for vehicles 20 and 21.
    if (!bMoveDown && timeA < 4) {
        engine::Animator* a = newVehicleAnim.get();
        if (a && !a->isActiveAndEnabled()) a = nullptr;
        if (a && timeA >= 0 && timeA <= 0.8f) a->SetBool("bDrive", true);
        timeA += dt;
        holder->transform().SetPosition(Lerp(startPos, carPos, timeA * 0.3f));
        const float stop = (SelectedVehicle == 20 || SelectedVehicle == 21) ? 3.9f : 3.1f;
        if (a && timeA > stop) a->SetBool("bDrive", false);
    }
    if (!bMoveDown) return;
    const float T = MoveDownTime;
    // Exactly zero holds just until the first time step is added, so the tutorial is paused once
    // at the start of the lift.
    if (timeDown == 0) Tutorial::bPause = true;
    timeDown += dt;
    engine::GameObject* platform = NextLevelPlatform.get();
    // With T = 3 the car sinks for 3 seconds, reaching 0.99 of the way. From then until 7.1 it
    // comes down from above into the second bay: f is 0 at 4 seconds and about 1.02 at the end.
    if (timeDown < T) {
        if (platform) platform->transform().SetPosition(Lerp(platformStartPos, platformDownPos, timeDown * 0.33f));
        holder->transform().SetPosition(Lerp(carPos, carDownPos, timeDown * 0.33f));
    } else if (timeDown < 2 * T + 1.1f) {
        // The background is swapped in the frame where the car jumps from below the picture to
        // above it. garageShown_ keeps the swap from being repeated in later frames.
        if (!garageShown_ && !(GarargeBG && GarargeBG->enabled())) {
            for (auto* g : {&GarargeBG, &GarargeDoor, &GarargeBGTop, &GarargeBarMask}) SetShown(*g, true);
            SetShown(SalonBG, false);
            SetShown(SalonFG, false);
        }
        garageShown_ = true;
        const float f = (timeDown - T - 1) * 0.33f;
        if (platform) platform->transform().SetPosition(Lerp(platformUpPos, platformStartPos, f));
        holder->transform().SetPosition(Lerp(carUpPos, carPos, f));
        if (platform && platform->transform().position().y < 0.8f * kUnit) {
            SetShown(GarargeBarMask, false);
            if (engine::GameObject* bar = platform->Find("bar"))
                if (auto* g = bar->GetComponent<engine::Graphic>()) g->SetEnabled(false);
        }
    }
    if (timeDown > 2 * T + 1.1f) {
        bMoveDown = false;
        Tutorial::bPause = false;
    }
}

// ---------------------------------------------------------------- gas pedal
void MoveVehicle::btnGasPedalPressed() {
    // Cancelling first removes the opposite repeat, so Accelerate and Decelerate do not pull on
    // the time scale together.
    CancelInvoke();
    InvokeRepeating("Accelerate", 0, 0.1f);
}

void MoveVehicle::btnGasPedalReleased() {
    CancelInvoke();
    InvokeRepeating("Decelerate", 0, 0.1f);
}

// Pitch and needle both follow the time scale. Scale 1 gives pitch 1 and needle goal 60; scale 3
// gives pitch 1.6 and goal -80. The needle covers a share of the remaining angle on each call,
// capped at the whole of it.
void MoveVehicle::SpeedShown() {
    const float scale = world().time().timeScale;
    if (auto* s = CarWashSoundManager::Instance(world()))
        if (engine::AudioSource* drive = s->CarDrive.get()) drive->SetPitch((scale - 1) * 0.3f + 1);
    if (engine::GameObject* needle = IndicatorArrow.get()) {
        const float z = needle->transform().localEulerZ();
        const float goal = 130 - 70 * scale;
        needle->transform().SetLocalEulerZ(z + (goal - z) * std::clamp(world().time().deltaTime() * 5, 0.0f, 1.0f));
    }
}

// Each tick adds 1.5 percent, so going from 1 to the limit of 3 takes 74 ticks. The time scale
// belongs to the world, so everything that runs on scaled time speeds up too.
void MoveVehicle::Accelerate() {
    if (bSlowDown) return;
    world().SetTimeScale(std::min(3.0f, world().time().timeScale * 1.015f));
    SpeedShown();
}

// One percent less per tick, about 110 ticks from 3 back to 1. Further ticks hold the scale at 1
// while the needle goes on easing towards its goal.
void MoveVehicle::Decelerate() {
    world().SetTimeScale(std::max(1.0f, world().time().timeScale * 0.99f));
    SpeedShown();
}

// The values must equal the initialisers in the header, since statics are not set again when a new
// vehicle is created.
void MoveVehicle::ResetClassValues() {
    bMoveDown = false;
    bTestDrive = false;
    wheelsCount = 2;
    MoveDownTime = 3;
}
static const RunReset resetOnNewRun{&MoveVehicle::ResetClassValues};

void MoveVehicle::Reflect(engine::TypeBuilder<MoveVehicle>& t) {
    using M = MoveVehicle;
    // "Accelerate" and "Decelerate" are also the strings handed to InvokeRepeating, so a renamed
    // operation has to be changed in both places.
    t.Name("MoveVehicle")
        .Base<engine::Component>()
        .Field("NextLevelPlatform", &M::NextLevelPlatform)
        .Field("CAR", &M::CAR)
        .Field("SalonBG", &M::SalonBG)
        .Field("SalonFG", &M::SalonFG)
        .Field("GarargeBG", &M::GarargeBG)
        .Field("GarargeBGTop", &M::GarargeBGTop)
        .Field("GarargeBarMask", &M::GarargeBarMask)
        .Field("GarargeDoor", &M::GarargeDoor)
        .Field("VEHICLES", &M::VEHICLES)
        .Field("SelectedVehicle", &M::SelectedVehicle)
        .Field("IndicatorArrow", &M::IndicatorArrow)
        .Field("VehicleScale", &M::VehicleScale)
        .Field("VehicleWheelsCount", &M::VehicleWheelsCount)
        .Field("Platform", &M::Platform)
        .Field("buttons", &M::buttons)
        .Field("timeA", &M::timeA)
        .Field("timeDown", &M::timeDown)
        .Field("bSlowDown", &M::bSlowDown)
        .Op("SetGameTools", &M::SetGameTools)
        .Op("btnGasPedalPressed", &M::btnGasPedalPressed)
        .Op("btnGasPedalReleased", &M::btnGasPedalReleased)
        .Op("Accelerate", &M::Accelerate)
        .Op("Decelerate", &M::Decelerate);
}

}  // namespace game
