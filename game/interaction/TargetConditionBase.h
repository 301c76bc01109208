// What a drag target's condition component looks like to ItemDrag: when it is
// evaluated, whether a done target counts, and the event list the touching
// item listens to. The concrete conditions decide what one evaluation does.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"

namespace game {

enum class EEffectTriggerEnum { OnTriggerEnter = 0, OnTriggerStay = 1, OnRub = 2 };
constexpr std::array<std::string_view, 3> EnumNames(EEffectTriggerEnum) {
    return {"OnTriggerEnter", "OnTriggerStay", "OnRub"};
}

enum class ETargetDoneGood { UnderDone = 0, DoneGood = 1, OverDone = 2 };
constexpr std::array<std::string_view, 3> EnumNames(ETargetDoneGood) { return {"UnderDone", "DoneGood", "OverDone"}; }

class TargetConditionBase : public engine::Component {
public:
    bool countTarget = true;
    EEffectTriggerEnum effectTriggerEnum = EEffectTriggerEnum::OnTriggerEnter;
    engine::EventList event_TargetDone;

    // One evaluation while the item touches the target.
    virtual void TargetCondition() = 0;
    virtual void TargetEffects_Start();
    // The item left the target.
    virtual void TargetEffects_Stop();

    static void Reflect(engine::TypeBuilder<TargetConditionBase>& t);

protected:
    // The error of the two timed conditions when they are set to evaluate once.
    void RequireRepeatedEvaluation() const;
};

}  // namespace game
