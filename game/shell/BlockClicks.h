// The full-screen input blocker: while the canvas group of "BlockAll" blocks
// raycasts, no touch reaches the UI below it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class BlockClicks final : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> BlockAll;

    // Class-wide: the blocker created last.
    static inline engine::Ref<BlockClicks> Instance;

    void Awake() override;

    void SetBlockAll(bool blockRays);
    // Only the newest delayed change applies.
    void SetBlockAllDelay(float time, bool blockRays);

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<BlockClicks>& t);

private:
    engine::CanvasGroup* Group();
    engine::Task DelayedBlock(float time, bool blockRays);
};

}  // namespace game
