// A draggable that decides nothing itself: it reports grabbing, dragging,
// releasing and touching its targets through event lists, and offers the
// moves (back to the start, into the target) that those lists may ask for.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Collider2D;
}

namespace game {

class ItemDragEvents final : public engine::Component,
                             public engine::BeginDragHandler,
                             public engine::DragHandler,
                             public engine::EndDragHandler {
public:
    static constexpr float kDragDepth = 90;

    // Set in the scene.
    bool isDraggable = true;
    std::vector<engine::Ref<engine::Collider2D>> targets;
    bool lepring = false;
    float draggingSpeed = 0;
    bool scaleWhenGrabbed = false;
    engine::Vec3 scaleVector{1, 1, 1};
    bool resizeWhenGrabbed = false;
    engine::Vec2 resizeVector{0, 0};
    bool rotateWenGrabbed = false;
    engine::Vec3 rotationVector{0, 0, 0};
    engine::EventList itemBeginDrag;
    engine::EventList itemEndDrag;
    engine::EventList itemDrag;
    engine::EventList itemTriggerEnter;
    engine::EventList itemTriggerExit;
    engine::EventList itemTriggerStay;
    float triggerStayFireRate = 0.2f;

    // Recorded before the first frame.
    engine::Ref<engine::GameObject> startParent;
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec2 startDeltaSize{0, 0};
    float startRot = 0;

    // Working state.
    int currentTargetIndex = 0;
    engine::Vec3 tempVector{0, 0, 0};
    engine::Vec3 targetPosition{0, 0, 0};
    bool onTargetPlace = false;
    std::optional<engine::PointerEventData> currentEventData;  // the last grab

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void SetItemDraggable(bool draggable) { isDraggable = draggable; }
    void BackToStartPosition();
    void GoToTargetPosition();
    bool TargetHit(engine::Collider2D& other);
    void ScaleWhenGrabbed() {}
    void ResizeWhenGrabbed() {}
    void RotateWhenGrabbed() {}

    static void Reflect(engine::TypeBuilder<ItemDragEvents>& t);

private:
    engine::Task StaySequence();
    void StartGlide(engine::Vec3 goal);
    bool CancelGrab(const char* operation);
    void SwitchEffects(engine::Collider2D& target, bool on);

    engine::SequenceHandle stay_;
    engine::SequenceHandle glide_;
    bool cancelling_ = false;
};

}  // namespace game
