// The stitching game: a needle dragged across the wound, start point then end
// point, makes each stitch; all stitches close the wound of the needle instrument.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Collider2D;
}

namespace game {

class HoldItemOverItem;

class NeedleControls final : public engine::Component {
public:
    // Distances of the game in world units of this many reference pixels.
    static constexpr float kUnit = 100;
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kWonPause = 0.2f;
    static constexpr float kFinishedPause = 0.7f;
    static constexpr float kLogDelay = 1.5f;

    float needleMovementSpeed = 12;
    bool holdingMouseDown = false;
    std::vector<engine::Ref<engine::GameObject>> threads;
    int threadsPatched = 0;
    engine::Ref<engine::GameObject> needle;
    engine::Vec3 needleStartPosition{0, 0, 0};
    engine::Ref<engine::GameObject> woundAnimationHolder;
    bool gameStarted = false;
    int woundAngle1 = -15, woundAngle2 = -15;
    engine::Ref<engine::GameObject> closeButtonFinishedAnimationHolder;
    engine::Ref<HoldItemOverItem> needleItem;
    engine::Vec3 topLimit{0, 1e9f, 0};

    static inline engine::Ref<NeedleControls> needleControls;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    void StartGame();
    void MouseDown();
    void MouseUp();
    void AddPoint();
    bool CheckForLevelFinished() const;
    void GameCompleted();
    // The needle entered one of the wound's colliders.
    void NeedleEntered(engine::GameObject& collider, std::string& lastColliderName);

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<NeedleControls>& t);

private:
    engine::Task StartLater();
    engine::Task WonSequence();
    bool won_ = false;
};

// On the needle: the start point entered last, and the needle's press and release.
class NeedleScript final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    std::string lastColliderName;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<NeedleScript>& t);
};

}  // namespace game
