// Physics step costs: 500 trigger boxes moved by their transforms over 50
// trigger targets (the drag-and-drop case at its largest), and the same scene
// standing still, which leaves only the sync and the overlap pass. Then a
// station-sized screen: 300 UI-sized trigger boxes with 20 of them moving, one
// step of it, 1,000 rays cast across it, and rays cast between moves.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchWorld.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Random.h"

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
            box->SetSize({70, 70});
            box->SetIsTrigger(true);
            o->AddComponent<Counter>();
        }
        for (int i = 0; i < 500; ++i) {
            engine::GameObject* o = world->CreateObject("Item" + std::to_string(i));
            auto* box = o->AddComponent<engine::BoxCollider2D>();
            box->SetSize({40, 40});
            box->SetIsTrigger(true);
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

// 300 trigger boxes of 50–150 px over a 1400 × 800 screen, overlapping as a
// busy station's tools, items and targets do; the first 20 are dragged about.
struct StationScreen : BenchWorld {
    static constexpr int kColliders = 300;
    static constexpr int kMoving = 20;
    engine::PhysicsSystem* physics = nullptr;
    std::vector<engine::GameObject*> objects;
    std::vector<engine::Vec2> homes;

    StationScreen()
        : BenchWorld("station", 5, [](engine::TypeRegistry& t) {
              engine::RegisterPhysicsTypes(t);
              t.Register<Counter>();
          }) {
        physics = static_cast<engine::PhysicsSystem*>(&world->AddSystem(engine::MakePhysicsSystem(*world)));
        for (int i = 0; i < kColliders; ++i) {
            engine::GameObject* o = world->CreateObject("Box" + std::to_string(i));
            const engine::Vec2 home{random.Range(-650.0f, 650.0f), random.Range(-350.0f, 350.0f)};
            o->transform().SetPosition({home.x, home.y, 0});
            auto* box = o->AddComponent<engine::BoxCollider2D>();
            box->SetSize({random.Range(50.0f, 150.0f), random.Range(50.0f, 150.0f)});
            box->SetIsTrigger(true);
            o->AddComponent<Counter>();
            objects.push_back(o);
            homes.push_back(home);
        }
        physics->FixedStep(*world);
    }
    // The dragged ones sweep 120 px circles round their spots.
    void Move(int step) {
        for (int i = 0; i < kMoving; ++i) {
            const float a = 0.08f * static_cast<float>(step) + static_cast<float>(i);
            const engine::Vec2 p = homes[static_cast<size_t>(i)] + 120.0f * engine::Vec2(std::cos(a), std::sin(a));
            objects[static_cast<size_t>(i)]->transform().SetPosition({p.x, p.y, 0});
        }
    }
};

void BM_PhysicsStep300Triggers20Moving(benchmark::State& state) {
    StationScreen screen;
    int step = 0;
    for (auto _ : state) {
        screen.Move(++step);
        screen.physics->FixedStep(*screen.world);
    }
}
BENCHMARK(BM_PhysicsStep300Triggers20Moving)->Unit(benchmark::kMicrosecond);

struct Ray {
    engine::Vec2 origin, direction;
    float distance;
};

// Rays from points on the screen in every direction, 700 px long or unlimited by turns.
std::vector<Ray> ScreenRays(StationScreen& screen, int count) {
    std::vector<Ray> rays;
    for (int i = 0; i < count; ++i) {
        const float a = screen.random.Range(0.0f, 6.2831853f);
        rays.push_back({{screen.random.Range(-700.0f, 700.0f), screen.random.Range(-400.0f, 400.0f)},
                        {std::cos(a), std::sin(a)},
                        i % 2 ? 700.0f : engine::PhysicsSystem::kUnlimited});
    }
    return rays;
}

// 1,000 rays, the first hit of each, with nothing changing in between.
void BM_Raycast1000Against300(benchmark::State& state) {
    StationScreen screen;
    const std::vector<Ray> rays = ScreenRays(screen, 1000);
    long long hits = 0;
    for (auto _ : state)
        for (const Ray& r : rays) hits += screen.physics->Raycast(r.origin, r.direction, r.distance) ? 1 : 0;
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast1000Against300)->Unit(benchmark::kMicrosecond);

// One box dragged, then 10 rays: each drag costs a sync, one ray through Box2D's
// tree and the rebuilt grid for the other nine.
void BM_Raycast10BetweenMovesAgainst300(benchmark::State& state) {
    StationScreen screen;
    const std::vector<Ray> rays = ScreenRays(screen, 1000);
    long long hits = 0;
    size_t next = 0;
    int step = 0;
    for (auto _ : state) {
        screen.objects.front()->transform().SetPosition({std::cos(0.1f * static_cast<float>(++step)) * 100, 0, 0});
        for (int i = 0; i < 10; ++i, next = (next + 1) % rays.size())
            hits += screen.physics->Raycast(rays[next].origin, rays[next].direction, rays[next].distance) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycast10BetweenMovesAgainst300)->Unit(benchmark::kMicrosecond);

}  // namespace
