// Engine core costs: a frame over many updating components, loading a large
// scene file, and finding an object by a deep path.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/BenchWorld.h"

namespace {

// Times three core paths on worlds that know a single, trivial component: ticking 5,000 of them,
// loading a generated scene that holds as many, and looking up a path. Set-up stays ahead of the
// timed loops, so only the tick, the load or the lookup is measured.
class Spinner final : public engine::Component {
public:
    float speed = 1;
    float angle = 0;
    void Update() override { angle += speed * world().time().deltaTime(); }
    // WriteLargeScene spells out this type name and field name in its JSON, so a rename here has
    // to be made there too.
    static void Reflect(engine::TypeBuilder<Spinner>& t) { t.Name("Spinner").Field("speed", &Spinner::speed); }
};

struct SpinnerWorld : BenchWorld {
    SpinnerWorld() : BenchWorld("engine", 1, [](engine::TypeRegistry& t) { t.Register<Spinner>(); }) {}
};

void WriteLargeScene(const std::filesystem::path& file, int objects) {
    std::ofstream out(file);
    out << "{\"objects\": [";
    for (int i = 0; i < objects; ++i)
        out << (i ? "," : "") << "{\"name\": \"Item" << i << "\", \"position\": [" << i << ", 2, 0],"
            << " \"components\": [{\"type\": \"Spinner\", \"speed\": 2.5}]}";
    out << "]}";
}

void BM_FrameOf5000UpdatingComponents(benchmark::State& state) {
    SpinnerWorld bw;
    for (int i = 0; i < 5000; ++i) bw.world->CreateObject("Item" + std::to_string(i))->AddComponent<Spinner>();
    // One untimed frame, so that work done only on a first frame stays out of the figure.
    bw.world->Tick(1 / 60.0f);
    for (auto _ : state) bw.world->Tick(1 / 60.0f);
    // Components over time, inverted, gives seconds per component: a 50 µs frame over 5,000 of
    // them comes to 10 ns.
    state.counters["ns_per_component"] =
        benchmark::Counter(5000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf5000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_Load5000ObjectScene(benchmark::State& state) {
    SpinnerWorld bw;
    WriteLargeScene(bw.root / "assets/scenes/Large.json", 5000);
    for (auto _ : state) {
        if (!bw.world->LoadSceneNow("Large")) state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_Load5000ObjectScene)->Unit(benchmark::kMillisecond);

void BM_FindByPathSixDeep(benchmark::State& state) {
    SpinnerWorld bw;
    // Siblings at every level, so the walk has to choose.
    for (int r = 0; r < 20; ++r) {
        engine::GameObject* at = bw.world->CreateObject("Root" + std::to_string(r));
        for (int depth = 1; depth < 6; ++depth) {
            // The five decoys are created ahead of the child that carries the path on.
            for (int s = 0; s < 5; ++s) bw.world->CreateObject("Other" + std::to_string(s), at);
            at = bw.world->CreateObject("Level" + std::to_string(depth), at);
        }
    }
    // Six names, starting from the last of the 20 roots to be created.
    for (auto _ : state) benchmark::DoNotOptimize(bw.world->Find("Root19/Level1/Level2/Level3/Level4/Level5"));
}
BENCHMARK(BM_FindByPathSixDeep);

}  // namespace
