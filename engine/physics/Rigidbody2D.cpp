// Body settings and state. While a body is simulated its state lives in Box2D;
// otherwise the link keeps it, so velocities survive a trip out of the simulation.
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Units.h"

namespace engine {

using physics::ToMeters;
using physics::ToPixels;

// The link is created here and kept until destruction, so the methods below use link_ without a
// null check; its system and body pointers are what may be null.
Rigidbody2D::Rigidbody2D() : link_(std::make_unique<physics::BodyLink>()) {}

Rigidbody2D::~Rigidbody2D() {
    if (link_->system) link_->system->Forget(*this);
}

// Switching on only raises the flag: nothing here creates a body, so IsSimulated() can still be
// false right after the call.
void Rigidbody2D::SetSimulated(bool on) {
    simulated = on;
    if (!on && link_->system) link_->system->SwitchedOff(*this);
}

bool Rigidbody2D::IsSimulated() const { return link_->body != nullptr; }

Vec2 Rigidbody2D::velocity() const {
    return link_->body ? ToPixels(link_->body->GetLinearVelocity()) : link_->velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    // The link is written even when a body exists, but velocity() reads this copy only while there
    // is none.
    link_->velocity = v;
    if (link_->body) link_->body->SetLinearVelocity(ToMeters(v));
}

float Rigidbody2D::angularVelocity() const {
    return link_->body ? glm::degrees(link_->body->GetAngularVelocity()) : link_->angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    link_->angularVelocity = degreesPerSecond;
    if (link_->body) link_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* body = link_->body;
    if (!body) return;
    // Dividing by 100 pixels per metre keeps the result in world units: an impulse of 500 on a 1
    // kg body is 5 in Box2D and adds 5 m/s, or 500 pixels per second. The true argument wakes a
    // sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Impulse) body->ApplyLinearImpulseToCenter(ToMeters(force), true);
    else body->ApplyForceToCenter(ToMeters(force), true);
}

void Rigidbody2D::Sleep() {
    link_->asleep = true;
    if (link_->body) link_->body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    link_->asleep = false;
    if (link_->body) link_->body->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body the answer comes from the stored flag that Sleep() and WakeUp() set, except
    // that a static body counts as asleep regardless.
    if (!link_->body) return link_->asleep || bodyType == RigidbodyType2D::Static;
    return !link_->body->IsAwake();
}

Vec2 Rigidbody2D::position() const {
    return link_->body ? ToPixels(link_->body->GetPosition()) : Vec2(transform().position());
}

float Rigidbody2D::rotation() const {
    return link_->body ? glm::degrees(link_->body->GetAngle()) : transform().eulerZ();
}

void Rigidbody2D::OnEnable() {
    if (auto* s = world().GetSystem<PhysicsSystem>()) s->Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (link_->system) link_->system->SwitchedOff(*this);
}

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Name("Rigidbody2D")
        .Base<Component>()
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("simulated", &Rigidbody2D::simulated)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("mass", &Rigidbody2D::mass)
        .Field("linearDrag", &Rigidbody2D::linearDrag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation)
        .Field("sleepMode", &Rigidbody2D::sleepMode)
        .Op("SetSimulated", &Rigidbody2D::SetSimulated)
        .Op("Sleep", &Rigidbody2D::Sleep)
        .Op("WakeUp", &Rigidbody2D::WakeUp);
}

}  // namespace engine
