// A simulated body for the colliders on its object and below it. Dynamic bodies
// move by gravity, forces and contacts and write their pose back to the
// transform; kinematic and static ones follow their transform. World units:
// positions in reference pixels, velocities in pixels per second, angles in degrees.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

namespace physics {
struct BodyLink;
}

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
constexpr std::array<std::string_view, 3> EnumNames(RigidbodyType2D) { return {"Dynamic", "Kinematic", "Static"}; }

enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };
constexpr std::array<std::string_view, 3> EnumNames(RigidbodySleepMode2D) {
    return {"NeverSleep", "StartAwake", "StartAsleep"};
}

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    // False takes the body and its colliders out of the simulation (their contacts end) until set again.
    bool simulated = true;
    float gravityScale = 1;
    float mass = 1;  // kilograms, whatever the colliders' sizes
    float linearDrag = 0;
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    RigidbodySleepMode2D sleepMode = RigidbodySleepMode2D::StartAwake;

    // Like writing `simulated`, but the contacts end at once rather than at the next step.
    void SetSimulated(bool on);
    bool IsSimulated() const;  // has a body in the simulation now

    Vec2 velocity() const;
    void SetVelocity(Vec2 worldUnitsPerSecond);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // Force in kilogram world units per second squared; an impulse changes the velocity at once.
    // Ignored while the body is not simulated.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    Vec2 position() const;  // of the simulated body, or the transform when not simulated
    float rotation() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

private:
    friend class PhysicsSystem;
    std::unique_ptr<physics::BodyLink> link_;
};

}  // namespace engine
