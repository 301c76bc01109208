// Holding time per target, the target's fade and its effects.
#include "game/interaction/ItemHoldForPeriodOfTIme.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"

namespace game {

using engine::Log;

// Read compares the loaded text with these names, so they are the accepted spellings. A value
// outside the enumerators also gives "No".
std::string_view ChangeOpacityName(EChangeOpacity value) {
    switch (value) {
        case EChangeOpacity::FadeIn: return "FadeIn";
        case EChangeOpacity::FadeOut: return "FadeOut";
        case EChangeOpacity::No: break;
    }
    return "No";
}

// Each target gets its own slot, so time held survives leaving and coming back. A target added
// later has no slot, and FixedUpdate then stops counting. The far-off position makes the first rub
// step count as movement unless the item stands exactly there.
void ItemHoldForPeriodOfTIme::Awake() {
    timePerTarget.assign(targets.size(), 0.0f);
    lastFramePos = {-1000, -1000, -1000};
}

engine::Rigidbody2D* ItemHoldForPeriodOfTIme::CurrentTargetBody() const {
    const engine::Collider2D* target = CurrentTarget();
    return target ? target->gameObject().GetComponent<engine::Rigidbody2D>() : nullptr;
}

void ItemHoldForPeriodOfTIme::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!TargetHit(&other)) return;
    onPlace = true;
    engine::GameObject& target = other.gameObject();
    // A target without an Image clears the earlier one, so FixedUpdate does not go on fading the
    // previous target.
    otherImage.Reset(target.GetComponent<engine::Image>());
    // Hold mode counts time while the item lies still, and the target's body is kept from sleeping
    // meanwhile. Rub mode counts only movement and lets the body fall asleep.
    if (auto* body = target.GetComponent<engine::Rigidbody2D>())
        body->sleepMode = rub ? engine::RigidbodySleepMode2D::StartAwake : engine::RigidbodySleepMode2D::NeverSleep;
    else
        Log::Warning(target.Path() + ": a hold target needs a Rigidbody2D");
    if (target.childCount() > 0) {
        effectsHolder.Reset(target.Find("EffectsHolder"));
        if (engine::GameObject* effects = effectsHolder.get()) effects->SetActive(true);
    }
    if (engine::Animator* animator = itemAnimator.get()) animator->Play("ItemOnPlace", 0, 0);
}

void ItemHoldForPeriodOfTIme::FixedUpdate() {
    if (!onPlace) return;
    if (rub) {
        // Exact comparison: a finger that stays put leaves the position bit for bit the same.
        const engine::Vec3 position = transform().position();
        // A step without movement adds no time, so rubbing has to reach timeToHold in moving steps
        // alone.
        if (position == lastFramePos) return;
        lastFramePos = position;
    }
    if (currentTargetIndex < 0 || currentTargetIndex >= static_cast<int>(timePerTarget.size())) {
        Log::Warning(gameObject().Path() + ": no holding time for target " + std::to_string(currentTargetIndex));
        onPlace = false;
        return;
    }
    const float step = world().time().fixedDeltaTime;
    float& held = timePerTarget[static_cast<size_t>(currentTargetIndex)];
    held += step;
    Log::Info("TimeForTarget: " + engine::ArgToString(held));
    if (engine::Image* image = otherImage.get()) {
        // Over timeToHold seconds the alpha moves by exactly 1; no time to hold moves it all at once.
        const float change = timeToHold > 0 ? step / timeToHold : 1.0f;
        // opacityMultiplyer enters as its integer value and scales the change. With timeToHold 2
        // and a step of 0.02 s, change is 0.01 for each counted step; the clamp keeps the alpha
        // within 0..1.
        image->color.a = engine::Clamp01(image->color.a + static_cast<float>(static_cast<int>(opacityMultiplyer)) * change);
    }
    // With timeToHold at 0 the first counted step already passes.
    if (held >= timeToHold) {
        if (engine::Collider2D* target = CurrentTarget()) target->SetEnabled(false);
        TargetDone();
    }
}

// Shared by exit and release. It leaves onPlace and the stored time alone, which is why a release
// does not end the count.
void ItemHoldForPeriodOfTIme::LeaveTarget() {
    if (engine::GameObject* effects = effectsHolder.get()) effects->SetActive(false);
    if (engine::Animator* animator = itemAnimator.get()) animator->Play("ItemIdle", 0, 0);
    if (engine::Rigidbody2D* body = CurrentTargetBody()) body->Sleep();
}

void ItemHoldForPeriodOfTIme::OnTriggerExit2D(engine::Collider2D& other) {
    // By identity: a target on its way out no longer resolves, but is still the one we stood on.
    if (currentTargetIndex < 0 || currentTargetIndex >= static_cast<int>(targets.size())) return;
    if (targets[static_cast<size_t>(currentTargetIndex)].raw() != &other) return;
    // Counting stops but the time stays: after 0.6 of 2 seconds, the next visit needs 1.4 more.
    onPlace = false;
    LeaveTarget();
}

// Dropped over the target, the item keeps counting until the contact ends.
void ItemHoldForPeriodOfTIme::EndDragMethod() { LeaveTarget(); }

void ItemHoldForPeriodOfTIme::Reflect(engine::TypeBuilder<ItemHoldForPeriodOfTIme>& t) {
    t.Name("ItemHoldForPeriodOfTIme")
        .Base<DragableObject>()
        .Field("rub", &ItemHoldForPeriodOfTIme::rub)
        .Field("timeToHold", &ItemHoldForPeriodOfTIme::timeToHold)
        .Field("opacityMultiplyer", &ItemHoldForPeriodOfTIme::opacityMultiplyer)
        .Field("onPlace", &ItemHoldForPeriodOfTIme::onPlace)
        .Field("otherImage", &ItemHoldForPeriodOfTIme::otherImage)
        .Field("effectsHolder", &ItemHoldForPeriodOfTIme::effectsHolder)
        .Field("timePerTarget", &ItemHoldForPeriodOfTIme::timePerTarget)
        .Field("lastFramePos", &ItemHoldForPeriodOfTIme::lastFramePos);
}

}  // namespace game

namespace engine {

// Matching is exact, so "fadein" is refused. The string test comes before the text is read, so a
// number also ends in the FieldError; out is written only on a match.
void FieldTraits<game::EChangeOpacity>::Read(game::EChangeOpacity& out, const Json& j, LoadContext&) {
    for (auto v : {game::EChangeOpacity::No, game::EChangeOpacity::FadeIn, game::EChangeOpacity::FadeOut})
        if (j.is_string() && j.get<std::string>() == game::ChangeOpacityName(v)) {
            out = v;
            return;
        }
    throw FieldError("expected one of No, FadeIn, FadeOut, got " + j.dump());
}

}  // namespace engine
