// The car wash's vehicle: puts the chosen vehicle in place, drives it in,
// draws the jobs of this wash, lifts it into the second bay, and the dormant
// gas pedal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Graphic;
}

namespace game {

class MoveVehicle final : public engine::Component {
public:
    engine::Ref<engine::GameObject> NextLevelPlatform;
    engine::Ref<engine::GameObject> CAR;
    engine::Ref<engine::Graphic> SalonBG, SalonFG;
    engine::Ref<engine::Graphic> GarargeBG, GarargeBGTop, GarargeBarMask, GarargeDoor;
    std::vector<std::string> VEHICLES;  // prefab names, one per vehicle index
    int SelectedVehicle = 0;
    engine::Ref<engine::GameObject> newVehicle;
    engine::Ref<engine::Animator> newVehicleAnim;
    engine::Ref<engine::GameObject> IndicatorArrow;
    static inline bool bMoveDown = false;
    static inline bool bTestDrive = false;
    std::vector<float> VehicleScale;
    std::vector<int> VehicleWheelsCount;
    static inline int wheelsCount = 2;
    engine::Vec3 startPos{}, carPos{}, carDownPos{}, carUpPos{}, exitGaragePos{}, drivePos{};
    engine::Vec3 platformStartPos{}, platformDownPos{}, platformUpPos{};
    engine::Ref<engine::GameObject> Platform;
    std::vector<engine::Ref<engine::GameObject>> buttons;
    float timeA = -0.5f;
    float timeDown = 0;
    float timeTestDrive = 0;
    static inline float MoveDownTime = 3;
    bool bShowHide = false, bSpeedUpTime = false, bSlowDown = false;
    float drivingTime = 30;

    // Set when the vehicle was placed; false keeps it from moving.
    bool placed = false;

    MoveVehicle();
    void Awake() override;
    void Start() override;
    void Update() override;

    void SetGameTools();
    void btnGasPedalPressed();
    void btnGasPedalReleased();
    void Accelerate();
    void Decelerate();

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<MoveVehicle>& t);

private:
    engine::Task StartBody();
    void SpeedShown();
    bool JobAvailable(int job) const;
    engine::GameObject* Child(const char* path) const;
    void Off(engine::GameObject* o) const;
    bool garageShown_ = false;
    bool liftHeld_ = false;
};

}  // namespace game
