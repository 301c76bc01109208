// What lives in the fishing water: the fish spawner, wandering fish holders and
// their fish, the octopus, the medusa with its chest, the shark, and the ink
// popup's animation events. Everything stands still while the round is paused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}

namespace game {

class FishController;

// World units are reference pixels; the water's distances and speeds are measured in
// steps of this many pixels (a fish is about two of them long).
constexpr float kFishingUnit = 50;
// Short form for the initialisers below: -12 * U is -600 pixels.
constexpr float U = kFishingUnit;

// Spawns the fish and gives out the random points that the holders and the octopus swim to. Those
// two also work without it, but then they stay where they are.
class AllFishesController final : public engine::Component {
public:
    static inline engine::Ref<AllFishesController> instance;
    static AllFishesController* Instance(engine::World& world);

    // The y values are negative and fall towards the bottom, so the top left corner has the larger
    // y.
    engine::Vec3 LimitTopLeft{-12 * U, -1 * U, 90}, LimitBottomRight{12 * U, -7 * U, 90};
    engine::Vec3 InstPosLeft{-15 * U, -4 * U, 90}, InstPosRight{15 * U, -4 * U, 90};
    // The order matters: the index is the kind. Random draws use the indices below UnlockedFish,
    // and prefGroupIndex points into the same list.
    std::vector<engine::Ref<engine::GameObject>> fishTemplates;
    int prefGroupIndex = 1;
    // Set once the template at prefGroupIndex has been used in the starting set, so that it is not
    // used there again.
    bool bKreiranoJato = false;

    void Awake() override;
    void Start() override;
    void InstantiateFishPrefab_FishingArea();
    void InstantiateFishPrefab_Outside();
    // A random point inside the limits at z = 90.
    engine::Vec3 RandomPointInside();

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<AllFishesController>& t);

private:
    engine::GameObject* Create(int kind, engine::Vec3 position);
    int DrawKind(int count);
};

// Carries its fish through the water from one random point to the next and mirrors them to face
// the way they go.
class FishHolder final : public engine::Component {
public:
    engine::Vec3 TargetPosition{0, 0, 90}, TargetPositionOld{0, 0, 90};
    float speedMin = 0.3f * U, speedMax = 0.8f * U;
    // Progress per second and progress from 0 to 1, unlike speedMin and speedMax, which are world
    // units per second. NewLeg converts between them using the length of the leg.
    float speed = 0, timeMove = 0;
    std::vector<engine::Ref<FishController>> fishControllerArray;
    bool WaitAnimationRotateFish = true;
    float animRotateDuration = 1;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<FishHolder>& t);

private:
    engine::Task FirstLeg();
    void NewLeg();
    bool started_ = false;
};

// Has three ways of moving, chosen in Update: the flight to the bucket comes first, then following
// the target with a swing, then following it directly.
class FishController final : public engine::Component {
public:
    engine::Ref<engine::GameObject> TargetPostition;
    engine::Vec3 PositionOffset{0, 0, 0};
    float offsetPositionSpeed = 0.1f;
    bool enablePositionOffset = true;
    // The progress of a swing and the arc value computed from it. tmp2 and tPom2 are the same pair
    // for the flight to the bucket.
    float t = 0, tPom = 0;
    bool bMoveToBucket = false;
    float tmp2 = 0, tPom2 = 0;
    bool bScaleWhenCaught = false;
    engine::Vec3 caughtPosition{0, 0, 0}, BucketPos{0, 0, 0};
    bool bCaught = false;  // hooked: no second hook, no more swinging

    void Start() override;
    void Update() override;
    void FishCaught();
    void MoveToBucket(engine::GameObject* Bucket);
    void SetPostitionOffset(float timeWait);

    static void Reflect(engine::TypeBuilder<FishController>& t);

private:
    engine::Task SwingLater(float timeWait);
};

class OctopusScript final : public engine::Component {
public:
    engine::Ref<engine::Animator> AnimOctopus;
    engine::Ref<engine::GameObject> CopyPos;
    bool bCopyPos = false;
    bool bMoving = true;
    engine::Vec3 TargetPosition{0, 0, 0}, TargetPositionOld{0, 0, 0};
    float speedMin = 0.3f * U, speedMax = 0.8f * U;
    // Counts as finished from the start, so no leg is under way before NewLeg has drawn one.
    float speed = 0, timeMove = 1;

    void Start() override;
    void FixedUpdate() override;
    void OctopusCaught();
    void OctopusCaughtEnd();

    static void Reflect(engine::TypeBuilder<OctopusScript>& t);

private:
    engine::Task FirstLeg();
    engine::Task SwimAgain();
    void NewLeg();
    bool legsStarted_ = false;
};

// Carries a chest across the water. bMoving marks a crossing, bCopyPos the pull towards CopyPos
// and bChest a chest taken from the carrier; the countdown runs only while all three are off.
class MedusaScript final : public engine::Component {
public:
    engine::Ref<engine::Animator> AnimOctopus;
    engine::Ref<engine::GameObject> octopus, chest, chestStartParent;
    engine::Vec3 chestStartLocalPosition{0, 0, 0};
    bool bChest = false;
    std::string chestReward;
    // Counted in whole ticks of CountDown, one a second, and held while the round is paused.
    int nextActivationTime = 15;
    bool bMoving = false;
    float movingTime = 1;
    float movingSpeed = 0.1f;
    engine::Ref<engine::GameObject> CopyPos;
    bool bCopyPos = false;
    engine::Vec3 startPos{0, 0, 100}, endPos{0, 0, 100};
    float StartPosX = -15 * U, EndPosX = 17 * U, Ymin = -4 * U, Ymax = -3 * U;

    void Start() override;
    void FixedUpdate() override;
    void CountDown();
    void ActivateOctopus();
    void MedusaCaught();
    void MedusaCaughtEnd();
    void ChestCaptured();
    // The reward a draw in [0, 6) gives.
    static std::string RewardOfDraw(int draw) { return draw < 3 ? "time" : "empty"; }

    static void Reflect(engine::TypeBuilder<MedusaScript>& t);
};

class SharkScript final : public engine::Component {
public:
    // True for the whole crossing, while bSharkActive is true only in the part where BlocksAt
    // holds. Both are static, so other code can read them without having the shark object.
    static inline bool bShark = false;
    static inline bool bSharkActive = false;
    // Whether a crossing at this progress blocks casting.
    static bool BlocksAt(float movingTime) { return movingTime >= 0.2f && movingTime < 0.7f; }

    engine::Vec3 startPos{0, 0, 100}, endPos{0, 0, 100};
    float StartPosX = -14 * U, EndPosX = 14 * U, Ymin = -4 * U, Ymax = -3 * U;
    float movingTime = 1;
    // Progress per second, so 0.1 makes a crossing of ten seconds whatever the distance between
    // the two ends.
    float movingSpeed = 0.1f;
    float timeTillActivation = 30;
    engine::Ref<engine::Animator> animShark;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void ActivateShark();
    void OpenJaws();

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<SharkScript>& t);
};

// Turns the events of the popup's animation into triggers on the two animators. Each animator is
// tested first, so one that is not set is skipped.
class PopUpInkScript final : public engine::Component {
public:
    engine::Ref<engine::Animator> octopusAnim, penguinAnim;

    void AnimEvent_OctopusStartAnim();
    void AnimEvent_OctopusStartInk();
    void AnimEvent_PenguinInk();
    void AnimEvent_OctopusStopInk();

    static void Reflect(engine::TypeBuilder<PopUpInkScript>& t);
};

}  // namespace game
