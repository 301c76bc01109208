// The bone puzzle: bone pieces dragged onto their matching slots on the x-ray
// picture; all matches finish the x-ray item's active target.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

namespace engine {
// Pieces and slots share one component, told apart by a flag, and a single manager counts the
// matches. Holding a piece turns its collider on; touching the slot with the same index locks the
// piece, glides it into place and adds a point, while letting go elsewhere sends it home. The
// manager must be enabled first, because pieces reach it through a static reference. Reaching
// maxPoints runs the completion once per game.
class Collider2D;
}

namespace game {

class HoldItemOverItem;

class BonePuzzleManager final : public engine::Component {
public:
    static constexpr float kStartDelay = 0.01f;
    static constexpr float kCompletedDelay = 0.2f;

    std::vector<engine::Ref<engine::GameObject>> boneParts;
    // Local units per 0.01 s step of the return, not per second.
    float bonePartsReturningSpeed = 20;
    float bonePartsDraggingSpeed = 12;
    int maxPoints = 3;
    engine::Ref<HoldItemOverItem> rendgenItem;
    bool gameStarted = false;
    engine::Ref<engine::GameObject> closeButtonFinishedAnimationHolder;

    static inline engine::Ref<BonePuzzleManager> bonePuzzleManager;
    // Shared by all instances, so it is zeroed at each game start and again in ResetClassValues.
    static inline int points = 0;

    void OnEnable() override;

    void StartGame();
    bool CheckForLevelFinished() const;
    void UpdateProgressBar();
    void GameCompleted();

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<BonePuzzleManager>& t);

private:
    engine::Task StartGameCoroutine();
    engine::Task FinishCheckAtEndOfFrame();
    engine::Task GameCompletedCoroutine();
    bool completing_ = false;
};

class BonePartScript final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr float kStep = 0.01f;
    static constexpr float kReturnNear = 2;
    static constexpr float kMatchNear = 0.02f;
    static constexpr float kMatchFactor = 15;

    int boneIndex = 0;
    bool boneMatched = false;
    engine::Vec3 startPosition{0, 0, 0};
    bool holdingThisPart = false;
    engine::Ref<engine::GameObject> smallImageObject;
    // True for a piece that can be dragged, false for a slot that receives one.
    bool part = true;

    void Start() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void ReturnToStartPosition();
    // Back at the start, free to be dragged again (a new game).
    void ResetPart(float draggingSpeed);

    static void Reflect(engine::TypeBuilder<BonePartScript>& t);

private:
    void SetCollider(bool on);
    engine::Task ReturnToStartPositionCoroutine();
    engine::Task GoToAppropriatePosition(engine::GameObject* target);
    engine::SequenceHandle returning_{};
    // True once startPosition holds the real home position, after which it is not recorded again.
    bool started_ = false;
};

}  // namespace game
