// Particle emission, ageing and drawing. Particles born inside a frame start
// at the moment they were due (part way through the frame), so streams stay
// even at any frame rate and a moving world-space emitter leaves a smooth line.
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/fx/FxSystem.h"
#include "engine/render/DynamicTexture.h"

namespace engine {

namespace {

// Emits, moves and draws the particles of one component. Play, Stop and Pause only change the
// state and the emitting flag; Step does the work, ageing the living particles first and then
// emitting the new ones that fall due within the frame. Particles are kept in the object's frame
// or in world space according to simulationSpace, and Draw turns them into quads. Settings are
// checked on each step that runs, and the corrected copies are passed along without touching the
// fields.
constexpr float kMinDuration = 0.01f;
constexpr int kParticleCap = 100000;      // a typo in maxParticles must not eat the memory
constexpr float kSimulateStep = 1.0f / 60;
// A cycle time this close to the duration counts as finished, so rounding does not leave a sliver
// of a segment.
constexpr float kCycleEpsilon = 1e-6f;

enum Problem : std::uint32_t {
    kBadDuration = 1u << 0,
    kBadMaxParticles = 1u << 1,
    kBadRate = 1u << 2,
    kBadLifetime = 1u << 3,
    kBadBurst = 1u << 4,
    kBadKeys = 1u << 5,
    kBadSimulate = 1u << 6,
    kNoSystem = 1u << 7,
};

// Turns from x towards y: (1, 0) by 90 degrees becomes (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    const float a = glm::radians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The 2D part of an object's matrix: linear part and origin.
struct Frame2D {
    glm::mat2 linear;
    Vec2 origin;
    // Matrix columns 0 and 1 hold the x and y axes with turn and scale, column 3 the position; the
    // z parts are dropped.
    explicit Frame2D(const glm::mat4& m) : linear(Vec2(m[0]), Vec2(m[1])), origin(m[3]) {}
    Vec2 Apply(Vec2 p) const { return linear * p + origin; }
};

std::string Number(float v) {
    std::string s = std::to_string(v);
    // Trims "0.010000" to "0.01". The decimal point stops the trimming, so "100.000000" becomes
    // "100." and then "100".
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// --- operations --------------------------------------------------------------

template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& fn) {
    fn(*this);
    if (!withChildren) return;
    std::vector<ParticleSystem*> below;
    // Starts at the children because this system has already been run above.
    for (const auto& child : gameObject().children()) child->GetComponentsInChildren(below, true);
    for (ParticleSystem* p : below) fn(*p);
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Playing && emitting_) return;
    // Forgets the old place, so that a move made while paused or stopped is not spread over the
    // first new particles.
    hasLastOrigin_ = false;
    // A paused system that was still emitting skips this and goes on from where it was in its
    // cycle.
    if (!emitting_) {  // stopped, or a cycle that ended: start a new one
        time_ = 0;
        rateCarry_ = 0;
        emitting_ = true;
    }
    state_ = State::Playing;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& p) {
        // Living particles stay unless cleared: Step keeps ageing them in the stopped state until
        // the last one dies.
        p.state_ = State::Stopped;
        p.emitting_ = false;
        if (clear) p.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& p) {
        // A stopped system with particles left can be frozen too; an empty one has nothing to
        // freeze and stays stopped.
        if (p.state_ != State::Stopped || !p.particles_.empty()) p.state_ = State::Paused;
    });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    // The negated test also catches NaN. Infinity has to go as well, since the stepping loop below
    // would never end.
    if (!(seconds >= 0) || std::isinf(seconds)) {
        WarnOnce(kBadSimulate, "Simulate needs a time of 0 seconds or more, not " + Number(seconds));
        seconds = 0;
    }
    ForTree(withChildren, [seconds, restart](ParticleSystem& p) {
        if (restart) {
            p.particles_.clear();
            p.state_ = State::Stopped;
            p.emitting_ = false;
        }
        // Step ignores a paused system, so it must be playing first. Without restart this resumes
        // the current cycle, or begins a new one if emission had ended.
        p.PlaySelf();
        // Runs in slices of at most 1/60 s: 0.04 s becomes two full slices and a rest of about
        // 0.0067 s.
        for (float left = seconds; left > 0; left -= kSimulateStep) p.Step(std::min(left, kSimulateStep));
        // Leaves the result standing still until Play is called.
        p.state_ = State::Paused;
    });
}

void ParticleSystem::OnEnable() {
    if (FxSystem* fx = world().GetSystem<FxSystem>()) fx->Track(*this);
    else WarnOnce(kNoSystem, "is in a world without the effects system; its particles do not move");
    hasLastOrigin_ = false;
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (FxSystem* fx = world().GetSystem<FxSystem>()) fx->Untrack(*this);
    state_ = State::Stopped;
    emitting_ = false;
    particles_.clear();
}

// --- simulation --------------------------------------------------------------

ParticleSystem::Checked ParticleSystem::Check() const {
    Checked c{duration, maxParticles, rateOverTime};
    // The lower limit keeps a looping cycle from having no length, which would leave EmitDuring no
    // segment to advance by.
    if (!(duration >= kMinDuration) || std::isinf(duration)) {
        WarnOnce(kBadDuration, "duration must be at least " + Number(kMinDuration) + " s, not " + Number(duration) +
                                   "; using " + Number(kMinDuration) + " s");
        c.duration = kMinDuration;
    }
    if (maxParticles < 0 || maxParticles > kParticleCap) {
        c.maxParticles = std::clamp(maxParticles, 0, kParticleCap);
        WarnOnce(kBadMaxParticles, "maxParticles must be 0 to " + std::to_string(kParticleCap) + ", not " +
                                       std::to_string(maxParticles) + "; using " + std::to_string(c.maxParticles));
    }
    if (!(rateOverTime >= 0) || std::isinf(rateOverTime)) {
        WarnOnce(kBadRate, "rateOverTime must be 0 or more, not " + Number(rateOverTime) + "; emitting none");
        c.rate = 0;
    }
    // Bad keys are only reported; drawing still evaluates them as they are.
    if (!KeysInOrder(sizeOverLifetime) || !KeysInOrder(colorOverLifetime))
        WarnOnce(kBadKeys, "lifetime keys must have times from 0 to 1 in order");
    return c;
}

Vec2 ParticleSystem::GravityInSpace() const {
    if (gravityModifier == 0) return {0, 0};
    const Vec2 down{0, -kGravity * gravityModifier};
    if (simulationSpace == SimulationSpace::World) return down;
    // Local particles fall towards the world's down, whatever the object's turn and scale.
    const glm::mat2 linear = Frame2D(transform().LocalToWorld()).linear;
    const float det = glm::determinant(linear);
    // Draw applies the object's matrix to local positions, so gravity goes through its inverse: at
    // scale 2 the local pull is halved and the fall in the world stays the same. An object scaled
    // flat has no usable inverse and gets no gravity.
    return std::fabs(det) > 1e-12f ? glm::inverse(linear) * down : Vec2{0, 0};
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0) || state_ == State::Paused) return;
    if (state_ == State::Stopped && particles_.empty()) return;
    const Checked settings = Check();
    const Vec2 gravity = GravityInSpace();
    // Must come before emission: Spawn already ages a new particle by its part of the frame, and
    // the other order would age it twice.
    AgeParticles(dt, gravity);
    if (state_ == State::Playing) {
        if (emitting_) EmitDuring(dt, settings, gravity);
        // A cycle that has ended counts as playing until its last particle is gone.
        if (!emitting_ && particles_.empty()) state_ = State::Stopped;
    }
    // Stored after emission, because Spawn needs the place from the step before.
    lastOrigin_ = Vec2(transform().position());
    hasLastOrigin_ = true;
}

void ParticleSystem::AgeParticles(float dt, Vec2 gravity) {
    // Compacting in place keeps the birth order, so overlapping particles never swap places.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (!(p.age < p.lifetime)) continue;
        // Velocity changes before position, the same order as in Spawn.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleSystem::EmitDuring(float dt, const Checked& settings, Vec2 gravity) {
    auto endOfCycle = [&] {
        // Returns true when the cycle is over, having either wrapped the time to 0 or ended
        // emission.
        if (time_ < settings.duration - kCycleEpsilon) return false;
        if (looping) {
            time_ = 0;
        } else {
            time_ = settings.duration;
            emitting_ = false;
        }
        return true;
    };
    float elapsed = 0;  // of this frame
    while (emitting_ && elapsed < dt) {
        // Checked before the segment is measured, since a duration shortened during play can leave
        // time_ past the end and make the segment negative.
        if (endOfCycle() && !emitting_) break;
        // Cuts the frame at the cycle's end: with duration 1, time 0.95 and dt 0.1, one segment
        // covers the last 0.05 s and the next starts the new cycle.
        const float segment = std::min(dt - elapsed, settings.duration - time_);
        const float from = time_, to = time_ + segment;
        if (emissionEnabled) {
            for (const Burst& b : bursts) {
                // The start is included and the end is not, so a burst on the border of two
                // segments fires once, and one at time 0 fires as the cycle begins.
                if (!(b.time >= from && b.time < to)) continue;
                if (b.count < 0) {
                    WarnOnce(kBadBurst, "a burst's count must be 0 or more, not " + std::to_string(b.count));
                    continue;
                }
                // Time since the frame began; what remains of dt is the particle's age at the end
                // of the frame.
                const float at = elapsed + (b.time - from);
                for (int k = 0; k < b.count; ++k) Spawn(dt - at, at / dt, settings, gravity);
            }
            if (settings.rate > 0) {
                // The carry is the fraction of a particle left from earlier segments. With carry
                // 0.4, rate 60 and a segment of 0.02 s, 1.6 are owed: one is born at (1 - 0.4) /
                // 60 = 0.01 s and 0.6 is carried on.
                const double owed = rateCarry_ + static_cast<double>(settings.rate) * segment;
                const int due = static_cast<int>(std::floor(owed + 1e-4));  // 1e-4: float steps that sum to a whole
                for (int k = 1; k <= due; ++k) {
                    // The limit matters when the tolerance above lets a particle through slightly
                    // early; its birth then stays inside the segment.
                    const float at = elapsed + std::min(segment, static_cast<float>((k - rateCarry_) / settings.rate));
                    Spawn(dt - at, at / dt, settings, gravity);
                }
                // That same tolerance can leave the difference just below zero.
                rateCarry_ = std::max(0.0, owed - due);
            }
        }
        // The cycle time advances with emission disabled too, so bursts passed in the meantime are
        // lost, not delayed.
        time_ = to;
        elapsed += segment;
    }
    // Closes a cycle that ends together with the frame, so that Step sees the end of emission at
    // once.
    endOfCycle();
}

void ParticleSystem::Spawn(float age, float frameFraction, const Checked& settings, Vec2 gravity) {
    // At the limit new particles are dropped, not queued, and living ones are not replaced.
    if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
    Random& random = world().random();
    Vec2 position{0, 0}, direction{0, 1};
    switch (shape) {
        case EmitterShape::Cone: {
            const float u = random.Range(-1.0f, 1.0f);
            position = {u * shapeRadius, 0};
            // The same u sets place and lean: u = 1 starts at the right end and leans right by the
            // full shapeAngle, u = 0 goes straight up from the middle.
            direction = Rotate({0, 1}, -u * shapeAngle);  // the outer edge leans outwards
            break;
        }
        case EmitterShape::Circle: {
            const float a = glm::radians(random.Range(0.0f, 360.0f));
            // Without the root the particles would crowd the centre. A value of 0.25 gives half
            // the radius, and that inner disc holds a quarter of the area.
            const float d = shapeRadius * std::sqrt(random.Value());  // even over the disc's area
            direction = {std::cos(a), std::sin(a)};
            position = direction * d;
            break;
        }
        case EmitterShape::Box:
            position = {random.Range(-0.5f, 0.5f) * shapeBoxSize.x, random.Range(-0.5f, 0.5f) * shapeBoxSize.y};
            break;
        case EmitterShape::Edge:
            position = {random.Range(-1.0f, 1.0f) * shapeRadius, 0};
            break;
    }
    Particle p{};
    // The picks draw from the world's shared random source, so changing their order changes which
    // number each property gets.
    p.lifetime = startLifetime.Pick(random);
    const float speed = startSpeed.Pick(random);
    p.size = startSize.Pick(random);
    p.rotation = startRotation.Pick(random);
    p.rotationSpeed = rotationSpeed.Pick(random);
    p.color = startColor;
    if (!(p.lifetime > 0)) {
        WarnOnce(kBadLifetime, "startLifetime must be above 0; such particles are not emitted");
        return;
    }
    if (simulationSpace == SimulationSpace::Local) {
        p.position = position;
        p.velocity = direction * speed;
    } else {
        const Frame2D frame(transform().LocalToWorld());
        Vec2 worldDirection = frame.linear * direction;
        const float len = glm::length(worldDirection);
        // Normalised so that the object's scale does not change the speed. If the scale squashes
        // the direction to nothing, the unturned one is used.
        worldDirection = len > 1e-6f ? worldDirection / len : direction;
        p.position = frame.Apply(position);
        // Where the emitter was at the particle's birth, between last frame's place and now.
        if (hasLastOrigin_) p.position += (lastOrigin_ - frame.origin) * (1 - std::clamp(frameFraction, 0.0f, 1.0f));
        p.velocity = worldDirection * speed;
    }
    age = std::max(age, 0.0f);
    // A life shorter than the rest of the frame is already over, so the particle is never stored.
    if (!(age < p.lifetime)) return;
    p.age = age;
    // Catches up from birth to the end of the frame in one step.
    p.velocity += gravity * age;
    p.position += p.velocity * age;
    p.rotation += p.rotationSpeed * age;
    particles_.push_back(p);
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::Local ? Frame2D(transform().LocalToWorld()).Apply(p.position) : p.position;
}

// --- drawing -----------------------------------------------------------------

const std::string& ParticleSystem::SoftDotTexture() {
    // White, so the vertex colour tints it: opaque in the middle, fading smoothly to a clear rim.
    constexpr int kSize = 64;
    // One texture shared by the systems without their own, made and filled on the first call.
    static DynamicTexture dot(kSize, kSize, "fx/soft-dot");
    [[maybe_unused]] static const bool filled = [] {
        std::vector<std::uint8_t> pixels(kSize * kSize * 4, 255);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Maps pixel centres to -1..1, so the rim of the dot is at distance 1.
                const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
                const float f = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.35f) / 0.65f, 0.0f, 1.0f);
                // Smooth step from opaque at distance 0.35 to clear at 1: at 0.675, f is 0.5 and
                // so is alpha.
                const float alpha = 1 - f * f * (3 - 2 * f);
                pixels[static_cast<size_t>(y * kSize + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
            }
        dot.UpdateAll(pixels);
        return true;
    }();
    return dot.name();
}

void ParticleSystem::BuildIndices(size_t count) {
    // The pattern does not depend on the particles, so a list built for more quads serves for
    // fewer.
    if (count <= indexedCount_) return;
    count = std::max(count, particles_.capacity());  // sized for the most this system can hold now
    indices_.clear();
    indices_.reserve(count * 6);
    for (size_t i = 0; i < count; ++i) {
        // Four vertices a quad, split along the diagonal from corner 0 to corner 2: quad 1 uses 4,
        // 5, 6 and 4, 6, 7.
        const int c = static_cast<int>(i) * 4;
        indices_.insert(indices_.end(), {c, c + 1, c + 2, c, c + 2, c + 3});
    }
    indexedCount_ = count;
}

void ParticleSystem::Draw(RenderContext& context) {
    if (particles_.empty() || !isActiveAndEnabled()) return;
    const TextureId tex = context.Texture(texture.empty() ? SoftDotTexture() : texture);
    const bool local = simulationSpace == SimulationSpace::Local;
    const Frame2D frame(local ? transform().LocalToWorld() : glm::mat4(1.0f));
    auto place = [&](Vec2 p) { return local ? frame.Apply(p) : p; };
    vertices_.clear();
    vertices_.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        // Stays below 1 and never divides by zero, because Spawn refuses lifetimes of 0 or less
        // and ageing drops particles that reach theirs.
        const float t = p.age / p.lifetime;
        const float half = 0.5f * p.size * Evaluate(sizeOverLifetime, t);
        const Color color = p.color * Evaluate(colorOverLifetime, t);
        const Vec2 right = p.rotation == 0 ? Vec2(half, 0) : Rotate({half, 0}, p.rotation);
        // A quarter turn of right, with the same length, so the quad is square before the object's
        // frame is applied.
        const Vec2 up{-right.y, right.x};
        // The corners go round the quad in the order BuildIndices expects. Local ones pass through
        // the object's frame, so its turn and scale shape the quad too.
        vertices_.push_back({place(p.position - right - up), {0, 0}, color});
        vertices_.push_back({place(p.position - right + up), {0, 1}, color});
        vertices_.push_back({place(p.position + right + up), {1, 1}, color});
        vertices_.push_back({place(p.position + right - up), {1, 0}, color});
    }
    BuildIndices(particles_.size());
    // Passes just the indices of the living particles, as the list may cover more quads than there
    // are vertices now.
    context.DrawTriangles(tex, vertices_, std::span<const int>(indices_.data(), particles_.size() * 6));
}

// --- reflection --------------------------------------------------------------

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    using P = ParticleSystem;
    // The casts choose among overloads: the operations without arguments, and Simulate with the
    // seconds alone.
    t.Name("ParticleSystem")
        .Base<EffectRenderer>()
        .Field("duration", &P::duration)
        .Field("looping", &P::looping)
        .Field("playOnAwake", &P::playOnAwake)
        .Field("startLifetime", &P::startLifetime)
        .Field("startSpeed", &P::startSpeed)
        .Field("startSize", &P::startSize)
        .Field("startRotation", &P::startRotation)
        .Field("rotationSpeed", &P::rotationSpeed)
        .Field("startColor", &P::startColor)
        .Field("gravityModifier", &P::gravityModifier)
        .Field("simulationSpace", &P::simulationSpace)
        .Field("maxParticles", &P::maxParticles)
        .Field("emissionEnabled", &P::emissionEnabled)
        .Field("rateOverTime", &P::rateOverTime)
        .Field("bursts", &P::bursts)
        .Field("shape", &P::shape)
        .Field("shapeAngle", &P::shapeAngle)
        .Field("shapeRadius", &P::shapeRadius)
        .Field("shapeBoxSize", &P::shapeBoxSize)
        .Field("sizeOverLifetime", &P::sizeOverLifetime)
        .Field("colorOverLifetime", &P::colorOverLifetime)
        .Op("Play", static_cast<void (P::*)()>(&P::Play))
        .Op("Stop", static_cast<void (P::*)()>(&P::Stop))
        .Op("StopEmitting", &P::StopEmitting)
        .Op("Clear", static_cast<void (P::*)()>(&P::Clear))
        .Op("Pause", static_cast<void (P::*)()>(&P::Pause))
        .Op("Simulate", static_cast<void (P::*)(float)>(&P::Simulate))
        .Op("SetEmissionEnabled", &P::SetEmissionEnabled);
}

}  // namespace engine
