// The simplest draggable UI item of the interaction kit: it follows one finger
// under the "Canvas/TopLimit" line, changes scale, size and rotation while held,
// goes back where it lay when released, and marks its 2D trigger targets done
// one by one. When every target is done it finishes for good and shows its
// check mark. Subclasses decide when a target counts as reached.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Animator;
class Collider2D;
}  // namespace engine

namespace game {

class DragableObject : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    // Set in the scene.
    bool isDragable = true;
    bool backToStartPosition = false;
    bool lepring = false;
    float draggingSpeed = 0;
    bool progressiveTargets = false;
    std::vector<engine::Ref<engine::Collider2D>> targets;
    bool offset = false;
    engine::Vec3 offsetVector{0, 0, 0};
    engine::Ref<engine::GameObject> dragPoint;
    bool scaleWhenGrabbed = false;
    engine::Vec3 scaleVector{1, 1, 1};
    bool resizeWhenGrabbed = false;
    engine::Vec2 resizeVector{100, 100};
    bool rotateWenGrabbed = false;
    engine::Vec3 rotationVector{0, 0, 0};
    engine::Ref<engine::GameObject> check;

    // Taken before the first frame, and working values.
    engine::Ref<engine::Animator> itemAnimator;
    int currentTargetIndex = 0;
    engine::Ref<engine::GameObject> parent;
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 startScale{1, 1, 1};
    engine::Vec2 startDeltaSize{0, 0};
    float startRot = 0;  // world rotation about z, degrees
    std::vector<bool> targetDone;
    engine::Vec3 tempVector{0, 0, 0};
    engine::Vec3 targetPosition{0, 0, 0};
    engine::Vec3 topLimit{0, 0, 0};

    void Start() override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    // Being sent to the background lets go of the item as lifting the finger does.
    void OnApplicationPause(bool paused) override;

    // Whether `collider` is one of the targets; if so it becomes the current one.
    bool TargetHit(const engine::Collider2D* collider);
    void TargetDone();
    void FinishItem();
    void DropItem();
    // The glide back to a local position, a few frames long.
    engine::Task LerpToTargetPos(engine::Vec3 localTargetPos);

    // Hooks for the subclasses, in this order of slots.
    virtual void BeginDragMethod() {}
    virtual void DragMethod() {}
    virtual void EndDragMethod() {}

    static void Reflect(engine::TypeBuilder<DragableObject>& t);

protected:
    engine::Collider2D* TargetAt(int index) const;
    engine::Collider2D* CurrentTarget() const { return TargetAt(currentTargetIndex); }
    void StopGlide();

    engine::SequenceHandle glide_;
    bool hasTopLimit_ = false;  // "Canvas/TopLimit" was found
    bool dragging_ = false;     // between a begin-drag and its end-drag
};

}  // namespace game
