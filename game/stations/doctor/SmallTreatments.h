// Three small doctor treatments: the throat that can be touched only while the
// torch light is on it, the draggable light itself, and the x-ray window that
// slides over a bones picture held still.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
// Declares three independent components that share no state. The first answers trigger events by
// switching a child's collider, the second follows the pointer while held and eases home
// afterwards, and the third moves a picture against its own motion after each frame's updates. The
// latter two record their start positions when they start, so they must be in place by then.
class Collider2D;
}

namespace game {

class ThroatObject final : public engine::Component {
public:
    static constexpr const char* kPatchName = "BlacknessHolder";

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    static void Reflect(engine::TypeBuilder<ThroatObject>& t);

private:
    void SwitchFirstChild(engine::Collider2D& other, bool on);
};

class BlacknesDragScript final : public engine::Component {
public:
    // Fixed z of the light, used in world space while dragging and in local space on the way home.
    static constexpr float kDepth = 70;
    // Distance from home at which the return counts as finished.
    static constexpr float kNear = 0.2f;

    float draggingSpeed = 10;
    bool isHoldingItem = false;
    engine::Vec3 startPosition{0, 0, 0};
    // Only x and y are used, as screen pixels added to the pointer.
    engine::Vec3 offsetVector{0, 0, 0};
    bool scaleWhenGrabbed = false;
    engine::Vec3 scaleVector{1, 1, 1};
    bool returnToStartPosition = true;
    bool returningToStartPosition = false;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;
    void OnApplicationPause(bool paused) override;

    void ItemDragAwake();

    static void Reflect(engine::TypeBuilder<BlacknesDragScript>& t);

private:
    void LetGo();
    // Set once the start position is recorded, so Start does not record it twice.
    bool awake_ = false;
};

class Rendgen final : public engine::Component {
public:
    engine::Ref<engine::GameObject> bonesImage;
    bool holdingRendgen = false, brokenBoneFound = false, returningToStartPosition = false;
    engine::Vec3 mouseOffset{0, 0, 0}, bonesStartPositionOffset{0, 0, 0};
    engine::Vec3 rendgenStartPosition{0, 0, 0}, bonesStartPosition{0, 0, 0};

    void Start() override;
    void LateUpdate() override;

    void SetStartPosition();
    void MoveRendgen();

    static void Reflect(engine::TypeBuilder<Rendgen>& t);

private:
    bool warned_ = false;
};

}  // namespace game
