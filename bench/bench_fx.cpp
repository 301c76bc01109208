// Effects costs per frame: a full 500-particle system stepped and drawn into a
// context that only counts, and a long rope and trail widened into strips.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

// Measures the effects system's own work by drawing into a context that only adds up vertices, so
// no graphics cost enters the figures. Each benchmark builds a small world with the effects types
// and system, runs 120 frames to reach a steady state, then times moving, ticking and drawing
// together. Components write to the context directly through Draw, with no renderer in between.
class NullContext final : public engine::RenderContext {
public:
    std::size_t vertices = 0;
    engine::TextureId Texture(std::string_view) override { return 1; }
    engine::Vec2 TextureSize(engine::TextureId) const override { return {64, 64}; }
    void DrawQuad(engine::TextureId, const std::array<engine::Vertex, 4>&) override { vertices += 4; }
    void DrawTriangles(engine::TextureId, std::span<const engine::Vertex> v, std::span<const int>) override {
        vertices += v.size();
    }
};

struct FxBenchWorld {
    engine::TypeRegistry types;
    engine::Random random{1};
    std::unique_ptr<engine::World> world;

    FxBenchWorld() {
        engine::Log::SetEcho(false);
        engine::RegisterFxTypes(types);
        engine::Services s;
        s.random = &random;
        world = std::make_unique<engine::World>(types, s);
        world->AddSystem(engine::MakeFxSystem());
    }
};

constexpr float kFrame = 1.0f / 60;

void BM_Fx500ParticlesStepAndDraw(benchmark::State& state) {
    FxBenchWorld b;
    auto* ps = b.world->CreateObject("Fountain")->AddComponent<engine::ParticleSystem>();
    // At 500 a second and a mean lifetime of one second, births and deaths balance at about the
    // cap of 500. The 120 warm-up frames last two seconds, longer than the longest life of 1.2.
    ps->rateOverTime = 500;
    ps->maxParticles = 500;
    ps->startLifetime = {0.8f, 1.2f};
    ps->startSpeed = {100, 200};
    ps->startSize = {10, 30};
    ps->startRotation = {0, 360};
    ps->rotationSpeed = {-90, 90};
    ps->gravityModifier = 0.5f;
    // The benchmark's argument picks the space: 0 for local, 1 for world.
    ps->simulationSpace = state.range(0) ? engine::SimulationSpace::World : engine::SimulationSpace::Local;
    ps->sizeOverLifetime = {{0, 0.5f}, {0.3f, 1}, {1, 0}};
    ps->colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {0.5f, 0.8f, 1, 0}}};
    NullContext context;
    for (int i = 0; i < 120; ++i) b.world->Tick(kFrame);  // warm up: full, buffers grown
    float x = 0;
    for (auto _ : state) {
        // The emitter moves one unit a frame, so the two simulation spaces do not come down to the
        // same case.
        ps->transform().SetPosition({x += 1, 0, 0});
        b.world->Tick(kFrame);
        ps->Draw(context);
    }
    benchmark::DoNotOptimize(context.vertices);
    state.SetItemsProcessed(state.iterations() * ps->particleCount());
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_Fx500ParticlesStepAndDraw)->ArgName("world")->Arg(0)->Arg(1);

void BM_FxRopeAndTrailDraw(benchmark::State& state) {
    FxBenchWorld b;
    auto* rope = b.world->CreateObject("Rope")->AddComponent<engine::LineRenderer>();
    rope->SetPositionCount(200);
    for (int i = 0; i < 200; ++i) rope->SetPosition(i, {i * 5.0f, std::sin(i * 0.2f) * 40, 0});
    auto* trail = b.world->CreateObject("Comet")->AddComponent<engine::TrailRenderer>();
    // The first step of the path below covers about 25 units, well past this spacing.
    trail->minVertexDistance = 1;
    NullContext context;
    float t = 0;
    // The time carries on into the measured loop, so the trail meets no jump between warm-up and
    // timing.
    for (int i = 0; i < 120; ++i, t += kFrame) {
        trail->transform().SetPosition({std::cos(t * 3) * 300, std::sin(t * 5) * 300, 0});
        b.world->Tick(kFrame);
    }
    for (auto _ : state) {
        trail->transform().SetPosition({std::cos(t * 3) * 300, std::sin(t * 5) * 300, 0});
        t += kFrame;
        b.world->Tick(kFrame);
        rope->Draw(context);
        trail->Draw(context);
    }
    benchmark::DoNotOptimize(context.vertices);
}
BENCHMARK(BM_FxRopeAndTrailDraw);

}  // namespace
