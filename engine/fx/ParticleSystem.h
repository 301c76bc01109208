// An emitter of small sprites (bubbles, water, sparkles, smoke): settings read
// from the scene, a flat array of live particles stepped by the effects system,
// and one batch of quads when drawn (a soft round dot unless `texture` is set).
//
// States: stopped, playing, paused. Play starts emitting (or resumes a pause);
// Stop ends emitting and lets the particles out finish their lives; Clear
// removes the particles; Pause freezes everything. Deactivating the object
// stops and clears it; activating it plays it again when `playOnAwake`.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fx/EffectRenderer.h"
#include "engine/fx/EffectValues.h"

namespace engine {

class FxSystem;

// Local: particles live in the object's frame and move, turn and scale with it.
// World: once out they are left where they are; speeds and sizes are world units.
enum class SimulationSpace { Local, World };
constexpr std::array<std::string_view, 2> EnumNames(SimulationSpace) { return {"Local", "World"}; }

// Where particles start and which way they go, in the object's frame (up is +y):
// Cone: from a base `shapeRadius` wide, fanning up to `shapeAngle` degrees either side;
// Circle: anywhere in a disc of `shapeRadius`, outwards; Box: anywhere in
// `shapeBoxSize`, up; Edge: along a line `shapeRadius` either side, up.
enum class EmitterShape { Cone, Circle, Box, Edge };
constexpr std::array<std::string_view, 4> EnumNames(EmitterShape) { return {"Cone", "Circle", "Box", "Edge"}; }

class ParticleSystem final : public EffectRenderer {
public:
    // World units fallen per second per second at gravityModifier 1.
    static constexpr float kGravity = 981;

    struct Particle {
        Vec2 position;   // in the simulation space
        Vec2 velocity;
        float age;       // seconds
        float lifetime;  // seconds
        float size;      // start size (diameter)
        float rotation;  // degrees, counter-clockwise
        float rotationSpeed;
        Color color;     // start colour
    };

    // Reflected: the cycle.
    float duration = 5;       // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;  // plays each time the component becomes active and enabled
    // Reflected: each new particle.
    FloatRange startLifetime{1.5f};
    FloatRange startSpeed{150};
    FloatRange startSize{24};
    FloatRange startRotation{0};  // degrees
    FloatRange rotationSpeed{0};  // degrees per second
    Color startColor{};           // read when a particle is born: a change tints the new ones
    float gravityModifier = 0;    // negative floats upwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    // Reflected: emission.
    bool emissionEnabled = true;  // off: the system plays on but emits nothing
    float rateOverTime = 10;      // particles per second
    std::vector<Burst> bursts;
    // Reflected: shape.
    EmitterShape shape = EmitterShape::Cone;
    float shapeAngle = 25;
    float shapeRadius = 10;
    Vec2 shapeBoxSize{100, 100};
    // Reflected: over each particle's life (multiplying the start size and colour).
    std::vector<FloatKey> sizeOverLifetime;
    std::vector<ColorKey> colorOverLifetime;

    // Each operation acts on this system and, by default, on the particle
    // systems of every descendant object too.
    void Play() { Play(true); }
    void Play(bool withChildren);
    void Stop() { Stop(true, false); }
    void Stop(bool withChildren, bool clear);
    void StopEmitting(bool withChildren) { Stop(withChildren, false); }
    void Clear() { Clear(true); }
    void Clear(bool withChildren);
    void Pause() { Pause(true); }
    void Pause(bool withChildren);
    // Runs `seconds` at once (from the start when `restart` or when stopped),
    // then stays paused: Play continues from there.
    void Simulate(float seconds, bool withChildren, bool restart);
    void Simulate(float seconds) { Simulate(seconds, true, true); }
    void SetEmissionEnabled(bool on) { emissionEnabled = on; }

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and inside its emission time (a non-looping system stops
    // emitting after `duration`); the emission switch is separate.
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    std::span<const Particle> particles() const { return particles_; }
    // A particle's centre in world units.
    Vec2 WorldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Draw(RenderContext& context) override;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

private:
    friend class FxSystem;
    enum class State { Stopped, Playing, Paused };

    // The numbers the step may use, with bad settings replaced (and logged once).
    struct Checked {
        float duration;
        int maxParticles;
        float rate;
    };

    template <class F>
    void ForTree(bool withChildren, F&& fn);
    void PlaySelf();
    void Step(float dt);
    Checked Check() const;
    void AgeParticles(float dt, Vec2 gravity);
    void EmitDuring(float dt, const Checked& settings, Vec2 gravity);
    void Spawn(float age, float frameFraction, const Checked& settings, Vec2 gravity);
    Vec2 GravityInSpace() const;
    void BuildIndices(size_t count);
    // The name of the built-in look: a soft white dot, made once.
    static const std::string& SoftDotTexture();

    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    double rateCarry_ = 0;  // particles owed by the rate, below one
    Vec2 lastOrigin_{0, 0};
    bool hasLastOrigin_ = false;
    std::vector<Vertex> vertices_;  // drawing scratch, kept between frames
    std::vector<int> indices_;
    size_t indexedCount_ = 0;
};

}  // namespace engine
