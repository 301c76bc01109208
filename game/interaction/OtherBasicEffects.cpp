/*
 * Runs one-shot effects on the components found on its own object; when the main component is
 * missing, an effect logs a warning and does nothing. Immediate effects finish within the call,
 * while fades and timed ones continue as sequences. The two fades share tmpImage, tmpColor and one
 * sequence handle, so starting one replaces the other; the timed effects keep their own references
 * and run independently.
 */
#include "game/interaction/OtherBasicEffects.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/ItemDrag.h"

namespace game {

using engine::Log;

namespace {

// Looks the component up afresh on each call and names the operation in the warning, so a wrongly
// wired event list can be traced. Callers must handle null.
template <class T>
T* Need(const engine::Component& c, const char* operation, const char* what) {
    T* found = c.GetComponent<T>();
    if (!found)
        Log::Warning(std::string("OtherBasicEffects.") + operation + ": " + c.gameObject().name() + " has no " + what);
    return found;
}

}  // namespace

void OtherBasicEffects::Effect_Destroy() { world().Destroy(&gameObject()); }

void OtherBasicEffects::Effect_EnableDragableItem(bool enabled) {
    auto* item = Need<ItemDrag>(*this, "Effect_EnableDragableItem", "ItemDrag");
    if (!item) return;
    item->isDraggable = enabled;
    // Collider and body are optional here, so they are fetched without a warning; only the
    // ItemDrag is required.
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->SetSimulated(enabled);
    for (const auto& target : item->targets)
        if (engine::Collider2D* collider = target.get()) collider->SetEnabled(enabled);
}

void OtherBasicEffects::Effect_PlayAnimation(const std::string& animStateName) {
    if (auto* anim = Need<engine::Animator>(*this, "Effect_PlayAnimation", "Animator")) anim->Play(animStateName);
}

void OtherBasicEffects::Effect_StopAnimation() {
    if (auto* anim = Need<engine::Animator>(*this, "Effect_StopAnimation", "Animator")) anim->SetEnabled(false);
}

void OtherBasicEffects::IncreaseAnimatorCounter() {
    auto* anim = Need<engine::Animator>(*this, "IncreaseAnimatorCounter", "Animator");
    if (!anim) return;
    // The animator holds the real count; the field is just a copy of the last value written, so
    // changes made to "Counter" elsewhere are respected.
    tempAnimCounter = anim->GetInteger("Counter") + 1;
    anim->SetInteger("Counter", tempAnimCounter);
}

// --- soft appear and disappear -------------------------------------------------

bool OtherBasicEffects::PrepareSoft(const char* operation, float ammount, float startAlpha) {
    auto* image = Need<engine::Image>(*this, operation, "Image");
    if (!image) return false;
    tmpImage.Reset(image);
    // Replaces the whole colour, so a tint on the image is lost and the fade starts from plain
    // white at the given alpha.
    image->color = engine::Color{1, 1, 1, startAlpha};
    tmpColor = engine::Color{0, 0, 0, ammount};
    // An earlier SoftDisappear leaves the object switched off, so it has to be on again before the
    // new fade starts.
    gameObject().SetActive(true);
    // One fade at a time: the newer one decides where the image ends.
    if (soft_) StopSequence(soft_);
    soft_ = {};
    return true;
}

void OtherBasicEffects::Effect_SoftAppear(float ammount) {
    if (PrepareSoft("Effect_SoftAppear", ammount, 0)) soft_ = StartSequence(SoftAppear());
}

void OtherBasicEffects::Effect_SoftDisappear(float ammount) {
    if (!PrepareSoft("Effect_SoftDisappear", ammount, 1)) return;
    Log::Info(gameObject().name() + "CSoftDissapear");
    soft_ = StartSequence(SoftDisappear());
}

// Adds the step once per physics step: 0.25 takes four steps, and 0.3 ends at 1.2 because the last
// step is not capped. The step must be above zero for the loop to end. The image is fetched again
// each round, as it may be destroyed during a wait.
engine::Task OtherBasicEffects::SoftAppear() {
    co_await engine::EndOfFrame{};
    for (engine::Image* image = tmpImage.get(); image && image->color.a < 1; image = tmpImage.get()) {
        image->color.a += tmpColor.a;
        co_await engine::NextPhysicsStep{};
    }
}

engine::Task OtherBasicEffects::SoftDisappear() {
    co_await engine::EndOfFrame{};
    for (engine::Image* image = tmpImage.get(); image && image->color.a > 0; image = tmpImage.get()) {
        image->color.a -= tmpColor.a;
        co_await engine::NextPhysicsStep{};
    }
    // Switched off before the colour is restored, so the full image does not flash up at the end
    // of the fade. No wait follows, so the restore still runs in the same go. If the image
    // vanished midway, the object is switched off all the same.
    gameObject().SetActive(false);
    // Shown fully again whenever it is next switched on.
    if (engine::Image* image = tmpImage.get()) image->color = engine::Color{1, 1, 1, 1};
}

// --- timed ---------------------------------------------------------------------

void OtherBasicEffects::Effect_HideImageForPeriodOfTime(float time) {
    // The check comes before the start because HideImage uses the image without testing it.
    if (Need<engine::Image>(*this, "Effect_HideImageForPeriodOfTime", "Image")) StartSequence(HideImage(time));
}

engine::Task OtherBasicEffects::HideImage(float time) {
    const engine::Ref<engine::Image> image(GetComponent<engine::Image>());
    const engine::Ref<engine::Collider2D> collider(GetComponent<engine::Collider2D>());
    image->SetEnabled(false);
    if (collider) collider->SetEnabled(false);
    // Both references are tested again after the wait, since either component may be gone by then.
    // The collider ends up enabled even if it was off before.
    co_await engine::WaitSeconds{time};
    if (image) image->SetEnabled(true);
    if (collider) collider->SetEnabled(true);
}

void OtherBasicEffects::Effect_NotDragableForPeriodOfTime(float time) {
    if (Need<ItemDrag>(*this, "Effect_NotDragableForPeriodOfTime", "ItemDrag")) StartSequence(NotDragable(time));
}

// Holds back only the drag flag; collider, body and targets stay as they are, unlike in
// Effect_EnableDragableItem. The flag is set to true afterwards, whatever it was before.
engine::Task OtherBasicEffects::NotDragable(float time) {
    const engine::Ref<ItemDrag> item(GetComponent<ItemDrag>());
    item->isDraggable = false;
    co_await engine::WaitSeconds{time};
    if (item) item->isDraggable = true;
}

void OtherBasicEffects::Effect_StopEmitingParticles(bool withChildren) {
    if (auto* particles = Need<engine::ParticleSystem>(*this, "Effect_StopEmitingParticles", "ParticleSystem"))
        particles->StopEmitting(withChildren);
}

// The three fields are working values: the effects overwrite them before reading them, so values
// loaded from a scene have no influence.
void OtherBasicEffects::Reflect(engine::TypeBuilder<OtherBasicEffects>& t) {
    t.Name("OtherBasicEffects")
        .Base<engine::Component>()
        .Field("tempAnimCounter", &OtherBasicEffects::tempAnimCounter)
        .Field("tmpImage", &OtherBasicEffects::tmpImage)
        .Field("tmpColor", &OtherBasicEffects::tmpColor)
        .Op("Effect_Destroy", &OtherBasicEffects::Effect_Destroy)
        .Op("Effect_EnableDragableItem", &OtherBasicEffects::Effect_EnableDragableItem)
        .Op("Effect_PlayAnimation", &OtherBasicEffects::Effect_PlayAnimation)
        .Op("Effect_StopAnimation", &OtherBasicEffects::Effect_StopAnimation)
        .Op("IncreaseAnimatorCounter", &OtherBasicEffects::IncreaseAnimatorCounter)
        .Op("Effect_SoftAppear", &OtherBasicEffects::Effect_SoftAppear)
        .Op("Effect_SoftDisappear", &OtherBasicEffects::Effect_SoftDisappear)
        .Op("Effect_HideImageForPeriodOfTime", &OtherBasicEffects::Effect_HideImageForPeriodOfTime)
        .Op("Effect_NotDragableForPeriodOfTime", &OtherBasicEffects::Effect_NotDragableForPeriodOfTime)
        .Op("Effect_StopEmitingParticles", &OtherBasicEffects::Effect_StopEmitingParticles);
}

}  // namespace game
