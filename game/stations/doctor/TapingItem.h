// A doctor instrument applied by tapping: dragged onto a target, it settles there
// and is tapped a set number of times (a plaster pressed on).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "game/stations/doctor/DoctorTreatment.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace game {

class TapingItem final : public DoctorTreatment, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    static constexpr float kTapSeconds = 0.7f;
    static constexpr float kHideTargetDelay = 1;

    int tapsNeeded = 1;
    int tapsOnItem = 0;
    bool readyForTapping = false, canTap = true;
    bool ObjectAnimateWhenTargetReached = false;
    bool setItemScaleWhenTargetReached = false;
    engine::Vec3 itemReachedScale{1, 1, 1};
    std::string itemSound;
    ObjRef tappingAnimationHolder;

    // Tapping needs the tap animation, so it is on unless the scene says otherwise.
    TapingItem() { itemAnimatedWhenOverItem = true; }

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void SetItemAwake() override;
    void GoToPositionAndAnimate(engine::Vec3 targetPosition, float timeOnPosition);

    static void Reflect(engine::TypeBuilder<TapingItem>& t);

private:
    engine::Task GlideSequence(engine::Vec3 targetPosition);
    engine::Task TapSequence();

};

}  // namespace game
