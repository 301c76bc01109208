// Single-purpose effects on the component's own object, for event lists to
// call: destroy it, switch an ItemDrag item on or off as a whole, drive its
// animator and particles, fade its image in or out, hide it or hold it still
// for a while. Effect_EnableDragableItem is also called by station code.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}

namespace game {

class OtherBasicEffects final : public engine::Component {
public:
    int tempAnimCounter = 0;
    engine::Ref<engine::Image> tmpImage;
    engine::Color tmpColor{0, 0, 0, 0};  // the alpha step of a running soft appear or disappear

    void Effect_Destroy();
    // Dragging, own collider, physics body and every target of the object's ItemDrag together.
    void Effect_EnableDragableItem(bool enabled);
    void Effect_PlayAnimation(const std::string& animStateName);
    void Effect_StopAnimation();
    void IncreaseAnimatorCounter();
    void Effect_SoftAppear(float ammount);
    void Effect_SoftDisappear(float ammount);
    void Effect_HideImageForPeriodOfTime(float time);
    void Effect_NotDragableForPeriodOfTime(float time);
    void Effect_StopEmitingParticles(bool withChildren);

    static void Reflect(engine::TypeBuilder<OtherBasicEffects>& t);

private:
    bool PrepareSoft(const char* operation, float ammount, float startAlpha);
    engine::Task SoftAppear();
    engine::Task SoftDisappear();
    engine::Task HideImage(float time);
    engine::Task NotDragable(float time);

    engine::SequenceHandle soft_;
};

}  // namespace game
