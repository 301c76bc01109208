// The target conditions an ItemDrag target may carry: done on contact, done
// when its image has faded in or out, done after enough time on it, and done
// only when the item leaves within a time window.
#pragma once

#include "engine/core/Object.h"
#include "game/interaction/TargetConditionBase.h"

namespace engine {
class Image;
}

namespace game {

// Done at the moment the item touches the target.
class TargetCondition_DragToPlace final : public TargetConditionBase {
public:
    void Awake() override;
    void TargetCondition() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_DragToPlace>& t);
};

enum class FadeDirection { In, Out };

// Each evaluation moves the alpha of the target's own image by fadeAmount / 1000,
// up (In) or down (Out); the evaluation after it reaches 1 (or 0) completes the target.
template <FadeDirection Direction>
class TargetCondition_Fade final : public TargetConditionBase {
public:
    float fadeAmount = 0;
    engine::Ref<engine::Image> targetImage;
    bool targetDone = false;

    void Awake() override;
    void TargetCondition() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_Fade>& t);
};

using TargetCondition_FadeIn = TargetCondition_Fade<FadeDirection::In>;
using TargetCondition_FadeOut = TargetCondition_Fade<FadeDirection::Out>;
extern template class TargetCondition_Fade<FadeDirection::In>;
extern template class TargetCondition_Fade<FadeDirection::Out>;

// Done once periodOfTime seconds of evaluations have gathered, over any number of visits.
class TargetCondition_FinishAfterPeriodOfTime final : public TargetConditionBase {
public:
    float periodOfTime = 0;
    float timer = 0;
    bool targetDone = false;

    void Start() override;
    void TargetCondition() override;

    static void Reflect(engine::TypeBuilder<TargetCondition_FinishAfterPeriodOfTime>& t);
};

// Done when the item leaves after more than minTime and before maxTime of
// contact; leaving too late fails and starts the count again.
class TargetCondition_RightAmountOfTime final : public TargetConditionBase {
public:
    float minTime = 0;
    float maxTime = 0;
    engine::EventList event_BecameGoodDone;
    engine::EventList event_BecameOverDone;
    engine::EventList event_TargetFail;
    float timer = 0;
    ETargetDoneGood tgd = ETargetDoneGood::UnderDone;
    bool goodDoneFlag = false;
    bool overDoneFlag = false;

    void Start() override;
    void TargetCondition() override;
    void TargetEffects_Stop() override;
    void ResetTimer() { timer = 0; }

    static void Reflect(engine::TypeBuilder<TargetCondition_RightAmountOfTime>& t);
};

}  // namespace game
