/*
 * Implements the target conditions that run while a dragged item touches a target. Each call of
 * TargetCondition is one evaluation: it moves an alpha value, advances a timer or simply reports
 * done, and progress stays in the component's fields between calls. Completion goes out through
 * event_TargetDone. The fade and the accumulated-time conditions latch targetDone and complete
 * once, while the time-window condition decides only in TargetEffects_Stop, when the item leaves.
 */
#include "game/interaction/TargetConditions.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"

namespace game {

using engine::Log;

namespace {

std::string Num(float v) { return engine::ArgToString(v); }

// The timers add one physics step per evaluation, so they measure real contact time only while
// evaluations come once per physics step.
float StepLength(const engine::Component& c) { return c.world().time().fixedDeltaTime; }

engine::Image* FindOwnImage(const engine::Component& c) {
    engine::Image* image = c.GetComponent<engine::Image>();
    if (!image) Log::Error("Image component is missing!");
    return image;
}

}  // namespace

// --- DragToPlace --------------------------------------------------------------

void TargetCondition_DragToPlace::Awake() { effectTriggerEnum = EEffectTriggerEnum::OnTriggerEnter; }

// Keeps no done flag, so every evaluation fires the event again.
void TargetCondition_DragToPlace::TargetCondition() { event_TargetDone.Invoke(); }

void TargetCondition_DragToPlace::Reflect(engine::TypeBuilder<TargetCondition_DragToPlace>& t) {
    t.Name("TargetCondition_DragToPlace").Base<TargetConditionBase>();
}

// --- FadeIn / FadeOut ---------------------------------------------------------

template <FadeDirection Direction>
void TargetCondition_Fade<Direction>::Awake() {
    // Replaces any image set in the scene with the one on this object; without one, the fade
    // ignores every evaluation.
    targetImage.Reset(FindOwnImage(*this));
}

template <FadeDirection Direction>
void TargetCondition_Fade<Direction>::TargetCondition() {
    // With fadeAmount 250 and alpha 0, fading in steps through 0.25, 0.5, 0.75 and 1; the fifth
    // evaluation finds the limit reached and completes.
    constexpr bool up = Direction == FadeDirection::In;
    engine::Image* image = targetImage.get();
    if (targetDone || !image) return;
    const float alpha = image->color.a;
    // Compared with >= and <=, so a step that jumps past the limit still completes.
    if (up ? alpha >= 1 : alpha <= 0) {
        Log::Info("Aplha limit reached: " + Num(alpha));
        // Latched before the event, so an evaluation started by a listener returns at the guard
        // above.
        targetDone = true;
        // The listening item hears the done event before the collider goes: switching it
        // off first would end the contact at once and disconnect the item uncounted.
        const engine::Ref<engine::Collider2D> collider(GetComponent<engine::Collider2D>());
        event_TargetDone.Invoke();
        if (collider) collider->SetEnabled(false);
        return;
    }
    image->color.a += (up ? fadeAmount : -fadeAmount) / 1000.0f;
}

template <FadeDirection Direction>
void TargetCondition_Fade<Direction>::Reflect(engine::TypeBuilder<TargetCondition_Fade>& t) {
    // Both directions share this code, so the registered name is what tells them apart in scene
    // data.
    t.Name(Direction == FadeDirection::In ? "TargetCondition_FadeIn" : "TargetCondition_FadeOut")
        .template Base<TargetConditionBase>()
        .Field("fadeAmount", &TargetCondition_Fade::fadeAmount)
        .Field("targetImage", &TargetCondition_Fade::targetImage)
        .Field("targetDone", &TargetCondition_Fade::targetDone);
}

// The template bodies exist only in this file and the header declares these instantiations extern;
// a further direction needs its own line here to link.
template class TargetCondition_Fade<FadeDirection::In>;
template class TargetCondition_Fade<FadeDirection::Out>;

// --- FinishAfterPeriodOfTime --------------------------------------------------

void TargetCondition_FinishAfterPeriodOfTime::Start() { RequireRepeatedEvaluation(); }

void TargetCondition_FinishAfterPeriodOfTime::TargetCondition() {
    if (targetDone) return;
    // Tested before the step is added: with periodOfTime 1 and a step of 0.25, four evaluations
    // fill the timer and the fifth completes. A period of 0 completes on the first.
    if (timer >= periodOfTime) {
        targetDone = true;
        event_TargetDone.Invoke();
        return;
    }
    timer += StepLength(*this);
    Log::Info("Object: " + gameObject().name() + "Timer: " + Num(timer));
}

void TargetCondition_FinishAfterPeriodOfTime::Reflect(engine::TypeBuilder<TargetCondition_FinishAfterPeriodOfTime>& t) {
    t.Name("TargetCondition_FinishAfterPeriodOfTime")
        .Base<TargetConditionBase>()
        .Field("periodOfTime", &TargetCondition_FinishAfterPeriodOfTime::periodOfTime)
        .Field("timer", &TargetCondition_FinishAfterPeriodOfTime::timer)
        .Field("targetDone", &TargetCondition_FinishAfterPeriodOfTime::targetDone);
}

// --- RightAmountOfTime --------------------------------------------------------

void TargetCondition_RightAmountOfTime::Start() {
    timer = 0;
    tgd = ETargetDoneGood::UnderDone;
    // Evaluated once per contact, the timer would gain a single step per visit.
    RequireRepeatedEvaluation();
}

void TargetCondition_RightAmountOfTime::TargetCondition() {
    timer += StepLength(*this);
    // The upper limit is tested first, so a step that jumps over the whole window counts as
    // overdone. With minTime 1, maxTime 2 and a step of 0.5, the second evaluation (1.0) is still
    // underdone, the third (1.5) is good and the fourth (2.0) is overdone.
    if (timer >= maxTime) {
        if (overDoneFlag) return;
        Log::Info("OverDoned" + Num(timer));
        overDoneFlag = true;
        tgd = ETargetDoneGood::OverDone;
        event_BecameOverDone.Invoke();
    } else if (timer > minTime && !goodDoneFlag) {
        Log::Info("GoodDoned" + Num(timer));
        goodDoneFlag = true;
        tgd = ETargetDoneGood::DoneGood;
        event_BecameGoodDone.Invoke();
    }
}

void TargetCondition_RightAmountOfTime::TargetEffects_Stop() {
    const ETargetDoneGood outcome = tgd;
    // Settled before the events fire, so that what they start sees a fresh visit.
    tgd = ETargetDoneGood::UnderDone;
    // Clearing both flags lets the next visit announce good and overdone again.
    goodDoneFlag = false;
    overDoneFlag = false;
    switch (outcome) {
        case ETargetDoneGood::OverDone:
            // Only an overdone visit restarts the count. After the other outcomes the timer
            // carries on, so two short visits add up, and ResetTimer is the way to start afresh.
            timer = 0;
            event_TargetFail.Invoke();
            break;
        case ETargetDoneGood::DoneGood:
            event_TargetDone.Invoke();
            break;
        case ETargetDoneGood::UnderDone:
            break;
    }
}

void TargetCondition_RightAmountOfTime::Reflect(engine::TypeBuilder<TargetCondition_RightAmountOfTime>& t) {
    t.Name("TargetCondition_RightAmountOfTime")
        .Base<TargetConditionBase>()
        .Field("minTime", &TargetCondition_RightAmountOfTime::minTime)
        .Field("maxTime", &TargetCondition_RightAmountOfTime::maxTime)
        .Field("event_BecameGoodDone", &TargetCondition_RightAmountOfTime::event_BecameGoodDone)
        .Field("event_BecameOverDone", &TargetCondition_RightAmountOfTime::event_BecameOverDone)
        .Field("event_TargetFail", &TargetCondition_RightAmountOfTime::event_TargetFail)
        .Field("timer", &TargetCondition_RightAmountOfTime::timer)
        .Field("tgd", &TargetCondition_RightAmountOfTime::tgd)
        .Field("goodDoneFlag", &TargetCondition_RightAmountOfTime::goodDoneFlag)
        .Field("overDoneFlag", &TargetCondition_RightAmountOfTime::overDoneFlag)
        .Op("ResetTimer", &TargetCondition_RightAmountOfTime::ResetTimer);
}

}  // namespace game
