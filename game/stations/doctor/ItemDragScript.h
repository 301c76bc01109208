// A doctor instrument following the finger and gliding back to its tray. It is
// switched off (disabled) by the level while another item is busy.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"

namespace game {

class ItemDragScript final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    float draggingSpeed = 10;
    bool isHoldingItem = false;
    engine::Vec3 startPosition{0, 0, 0};
    engine::Vec3 offsetVector{0, 0, 0};
    bool scaleWhenGrabbed = false;
    engine::Vec3 scaleVector{1, 1, 1};
    engine::Vec3 originalScale{1, 1, 1};
    bool returnToStartPosition = true;
    bool returningToStartPosition = false;
    engine::Vec3 topLimit{0, 0, 0};

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;

    void ItemDragAwake();
    // Not held any more; glides back when allowed.
    void Release();
    bool StillUseful() const;

    static void Reflect(engine::TypeBuilder<ItemDragScript>& t);

private:
    bool hasTopLimit_ = false;
    bool awake_ = false;
};

}  // namespace game
