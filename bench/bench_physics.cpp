// Physics step costs: 500 trigger boxes moved by their transforms over 50
// trigger targets (the drag-and-drop case at its largest), and the same scene
// standing still, which leaves only the sync and the overlap pass.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace {

// Counts contacts so the callbacks are not optimised away.
class Counter final : public engine::Component {
public:
    long long contacts = 0;
    void OnTriggerEnter2D(engine::Collider2D&) override { ++contacts; }
    void OnTriggerStay2D(engine::Collider2D&) override { ++contacts; }
    void OnTriggerExit2D(engine::Collider2D&) override { ++contacts; }
    static void Reflect(engine::TypeBuilder<Counter>& t) { t.Name("Counter"); }
};

struct TriggerField : BenchWorld {
    engine::PhysicsSystem* physics = nullptr;
    std::vector<engine::GameObject*> movers;

    TriggerField()
        : BenchWorld("physics", 3, [](engine::TypeRegistry& t) {
              engine::RegisterPhysicsTypes(t);
              t.Register<Counter>();
          }) {
        physics = static_cast<engine::PhysicsSystem*>(&world->AddSystem(engine::MakePhysicsSystem(*world)));
        // 50 targets in a 10 × 5 grid over an 800 × 1400 screen.
        for (int i = 0; i < 50; ++i) {
            engine::GameObject* o = world->CreateObject("Target" + std::to_string(i));
            o->transform().SetPosition(
                {-360.0f + 80.0f * static_cast<float>(i % 10), -560.0f + 280.0f * static_cast<float>(i / 10), 0});
            auto* box = o->AddComponent<engine::BoxCollider2D>();
            box->size = {70, 70};
            box->isTrigger = true;
            o->AddComponent<Counter>();
        }
        for (int i = 0; i < 500; ++i) {
            engine::GameObject* o = world->CreateObject("Item" + std::to_string(i));
            auto* box = o->AddComponent<engine::BoxCollider2D>();
            box->size = {40, 40};
            box->isTrigger = true;
            o->AddComponent<Counter>();
            movers.push_back(o);
        }
        Move(0);
        physics->FixedStep(*world);
    }
    // Each item circles its own spot, so contacts begin, stay and end all the time.
    void Move(int step) {
        for (size_t i = 0; i < movers.size(); ++i) {
            const float a = 0.05f * static_cast<float>(step) + static_cast<float>(i);
            const float x = -380.0f + static_cast<float>(i % 25) * 32.0f + 60.0f * std::cos(a);
            const float y = -680.0f + static_cast<float>(i / 25) * 70.0f + 60.0f * std::sin(a);
            movers[i]->transform().SetPosition({x, y, 0});
        }
    }
};

void BM_PhysicsStep500MovingTriggersOver50(benchmark::State& state) {
    TriggerField field;
    int step = 0;
    for (auto _ : state) {
        field.Move(++step);
        field.physics->FixedStep(*field.world);
    }
    state.counters["per_collider"] = benchmark::Counter(550.0 * static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStep500MovingTriggersOver50)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStep550StillTriggers(benchmark::State& state) {
    TriggerField field;
    for (auto _ : state) field.physics->FixedStep(*field.world);
}
BENCHMARK(BM_PhysicsStep550StillTriggers)->Unit(benchmark::kMicrosecond);

}  // namespace
