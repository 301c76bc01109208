// The configurable draggable of the interaction kit: a UI item dragged between
// a floor and a ceiling line over trigger targets, each judged by its
// TargetConditionBase component. When enough targets are done the item stops
// colliding and being draggable and, after a delay, fires itemDone.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Collider2D;
}

namespace game {

class TargetConditionBase;

class ItemDrag final : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    static constexpr float kDragDepth = 90;  // z of a dragged item

    // Set in the scene.
    bool isDraggable = true;
    int targetsToBeDone = 0;
    std::vector<engine::Ref<engine::Collider2D>> targets;
    engine::Ref<engine::GameObject> topLimitTransform;
    engine::Ref<engine::GameObject> botLimitTransform;
    bool lepring = false;
    float draggingSpeed = 0;
    bool backToStartPosition = false;
    bool scaleWhenGrabbed = false;
    engine::Vec3 scaleVector{1, 1, 1};
    bool resizeWhenGrabbed = false;
    engine::Vec2 resizeVector{0, 0};
    bool rotateWenGrabbed = false;
    engine::Vec3 rotationVector{0, 0, 0};
    float waitBeforeItemDone = 0;
    engine::EventList itemDone;
    engine::EventList beginDragEvent;
    engine::EventList endDragEvent;

    // Recorded before the first frame.
    engine::Ref<engine::GameObject> startParent;
    engine::Vec3 startPos{0, 0, 0};    // local
    engine::Vec3 startScale{1, 1, 1};  // local
    engine::Vec2 startDeltaSize{0, 0};
    float startRot = 0;                // world rotation about z, degrees
    engine::Vec3 topLimit{0, 0, 0};
    engine::Vec3 botLimit{0, 0, 0};

    // Working state.
    engine::Vec3 tempVector{0, 0, 0};
    engine::Vec3 targetMovePosition{0, 0, 0};
    bool onTargetPlace = false;
    engine::Vec3 lastFramePointerPos{0, 0, 0};  // screen pixels
    engine::Vec3 currentPointerPos{0, 0, 0};
    engine::Ref<TargetConditionBase> currentTarget;
    int currentTargetIndex = 0;
    int targetsDone = 0;
    engine::SequenceHandle lastCoroutine;

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    bool TargetHit(engine::Collider2D& other);
    void TargetDone();
    void ItemDone();
    void DisconnectFromTarget();
    void BackToStartPosition();
    int GetCurrentTargetIndex() const { return currentTargetIndex; }
    void DecreseTargetsToBeDone();

    static void Reflect(engine::TypeBuilder<ItemDrag>& t);

private:
    engine::Task Evaluation(engine::Ref<engine::Collider2D> target, bool rub);
    engine::Task ItemDoneSequence();
    void ShowIndicators(bool show);
    void StopEvaluation();
    engine::Collider2D* CurrentTargetCollider() const;

    // The condition our TargetDone listens to, and the listener's id there.
    engine::Ref<TargetConditionBase> listenedCondition_;
    int listenerId_ = 0;
    std::vector<engine::SequenceHandle> glides_;
};

}  // namespace game
