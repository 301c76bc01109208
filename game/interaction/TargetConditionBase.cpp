/*
 * Gives the target conditions their common defaults: both effect hooks only write a log line until
 * a condition overrides them, and the timed conditions call the trigger check from their Start.
 */
#include "game/interaction/TargetConditionBase.h"

#include "engine/platform/Log.h"

namespace game {

using engine::Log;

void TargetConditionBase::TargetEffects_Start() { Log::Info("TargetEffects_Start"); }

void TargetConditionBase::TargetEffects_Stop() { Log::Info("TargetEffects_Stop"); }

// Only reports the setting and leaves it unchanged. Under OnTriggerEnter a timer would gain a
// single step per contact.
void TargetConditionBase::RequireRepeatedEvaluation() const {
    if (effectTriggerEnum == EEffectTriggerEnum::OnTriggerEnter)
        Log::Error("effectTriggerEnum should be set OnTriggerStay or OnRub for this effect");
}

void TargetConditionBase::Reflect(engine::TypeBuilder<TargetConditionBase>& t) {
    t.Name("TargetConditionBase")
        .Base<engine::Component>()
        .Field("countTarget", &TargetConditionBase::countTarget)
        .Field("effectTriggerEnum", &TargetConditionBase::effectTriggerEnum)
        .Field("event_TargetDone", &TargetConditionBase::event_TargetDone)
        .Op("TargetCondition", &TargetConditionBase::TargetCondition)
        .Op("TargetEffects_Start", &TargetConditionBase::TargetEffects_Start)
        .Op("TargetEffects_Stop", &TargetConditionBase::TargetEffects_Stop);
}

}  // namespace game
