// Every shipped scene played headless for 600 frames, as a run starts it: the
// mean world update and the mean software draw per frame at the scene's own
// reference resolution (the off-screen picture a headless screenshot draws).
// `bench/run.sh scenes` prints them one line a scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/anim/Animator.h"
#include "engine/app/Systems.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "game/GameModule.h"

namespace {

constexpr int kFrames = 600;
constexpr float kTick = 1.0f / 60.0f;

// A phone with nothing to open and no quitting: the scene plays on.
class BenchPlatform final : public engine::Platform {
public:
    void OpenURL(std::string_view) override {}
    void Quit() override {}
    void SetScreenSleep(bool) override {}
    void SetOrientation(engine::Orientation) override {}
};

// What the application keeps across runs: types, the silent sound device, the game's settings.
struct Shared {
    game::PinewanderModule module;
    engine::TypeRegistry types;
    engine::GameConfig config;
    std::unique_ptr<engine::AudioDevice> audio;
    Shared() {
        engine::RegisterEngineTypes(types);
        module.RegisterTypes(types);
        std::string error;
        if (!engine::LoadGameConfig(std::filesystem::path(PW_ASSET_DIR) / "game.json", config, error)) engine::Log::Warning(error);
        audio = engine::OpenAudioDevice({.silent = true, .assetDirs = {PW_BUILD_ASSET_DIR}});
    }
    static Shared& Get() {
        static Shared shared;
        return shared;
    }
};

// One fresh run on an empty data folder, opened on `scene`.
struct SceneRun {
    std::filesystem::path root;
    engine::Clock clock;
    engine::Random random{1};
    BenchPlatform platform;
    std::unique_ptr<engine::DataFolder> data;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::World> world;

    explicit SceneRun(const std::string& scene) {
        Shared& shared = Shared::Get();
        root = std::filesystem::temp_directory_path() / ("pw-bench-scene-" + scene + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        data = std::make_unique<engine::DataFolder>(root);
        prefs = std::make_unique<engine::PrefStore>(root / "preferences.txt", &clock);
        shared.module.ResetRunState();
        engine::Services s;
        s.prefs = prefs.get();
        s.clock = &clock;
        s.random = &random;
        s.data = data.get();
        s.platform = &platform;
        s.assetRoot = PW_ASSET_DIR;
        s.builtAssetRoot = PW_BUILD_ASSET_DIR;
        world = std::make_unique<engine::World>(shared.types, s);
        if (!shared.config.layers.empty()) world->SetLayerNames(shared.config.layers);
        engine::AddEngineSystems(*world);
        world->AddSystem(engine::MakeAudioSystem(*world, *shared.audio));
        shared.module.WorldCreated(*world);
        world->LoadSceneNow(scene);
    }
    ~SceneRun() {
        world->Shutdown(false);
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    SceneRun(const SceneRun&) = delete;
    SceneRun& operator=(const SceneRun&) = delete;

    int ObjectCount() const {
        int n = 0;
        world->ForEachObject([&n](engine::GameObject&) { return ++n, true; });
        return n;
    }
};

double Micros(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// One iteration is one frame: a world tick, then a draw at the scene's reference
// resolution. A scene that hands on to another (a splash, a loading screen) plays
// its 600 frames on, but only the frames it showed itself are counted.
void BM_SceneFrameWith(benchmark::State& state, const std::string& scene, const std::function<void(engine::World&)>& busy) {
    engine::Log::SetEcho(false);
    const std::uint64_t errorsBefore = engine::Log::Count(engine::LogLevel::Error);
    SceneRun run(scene);
    engine::World& w = *run.world;
    if (w.activeSceneName() != scene) {
        state.SkipWithError(("scene " + scene + " did not load").c_str());
        return;
    }
    const int objects = run.ObjectCount();
    const engine::Vec2 res = w.sceneSettings().referenceResolution;
    const int width = static_cast<int>(std::lround(res.x)), height = static_cast<int>(std::lround(res.y));
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Offscreen(width, height, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (busy) busy(w);
    engine::DrawWorld(w, *renderer);  // textures and text loaded outside the measured draws
    double updateUs = 0, drawUs = 0;
    int shown = 0;
    bool left = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        w.Tick(kTick);
        const auto t1 = std::chrono::steady_clock::now();
        if (left || w.activeSceneName() != scene) {
            left = true;
            continue;
        }
        engine::DrawWorld(w, *renderer);
        const auto t2 = std::chrono::steady_clock::now();
        updateUs += Micros(t1 - t0);
        drawUs += Micros(t2 - t1);
        ++shown;
    }
    state.counters["objects"] = objects;
    state.counters["update_us"] = shown ? updateUs / shown : 0;
    state.counters["draw_us"] = shown ? drawUs / shown : 0;
    state.counters["frames"] = shown;
    state.counters["width"] = width;
    state.counters["height"] = height;
    state.counters["errors"] = static_cast<double>(engine::Log::Count(engine::LogLevel::Error) - errorsBefore);
    if (left) state.SetLabel(w.activeSceneName());
}

void BM_SceneFrame(benchmark::State& state, const std::string& scene) { BM_SceneFrameWith(state, scene, {}); }

// The car wash at its busiest: the car in place, the rotating brush running and every
// particle system of the scene (exhaust, leaves, wheel dirt, the tool burst) emitting.
void CarWashBusy(engine::World& w) {
    for (int i = 0; i < 6 * 60; ++i) w.Tick(kTick);
    if (engine::GameObject* brush = w.Find("Canvas/Game/RotatingBrush2")) {
        brush->SetActive(true);
        if (auto* a = brush->GetChild(0)->GetComponent<engine::Animator>()) a->SetBool("bClean", true);
    }
    for (const char* path : {"CAR/Leaves", "CAR/Branches", "CAR/Mask/Wax", "CAR/Sparkles"})
        if (engine::GameObject* o = w.Find(path)) o->SetActive(true);
    for (engine::ParticleSystem* ps : w.FindObjectsOfType<engine::ParticleSystem>()) {
        ps->looping = true;
        ps->SetEmissionEnabled(true);
        ps->rateOverTime = std::max(ps->rateOverTime, 20.0f);
        ps->Play();
    }
    for (int i = 0; i < 60; ++i) w.Tick(kTick);
}

// The art school's worst fill: a tap on the large paper round the mandala (about 440,000
// pixels of the 1024 x 1024 canvas), through the pointer path as a finger gives it, with the
// canvas upload and the frame's draw. Each tap changes the colour, so each one fills.
void BM_ArtSchoolFill(benchmark::State& state) {
    engine::Log::SetEcho(false);
    SceneRun run("ArtSchool");
    engine::World& w = *run.world;
    if (w.activeSceneName() != "ArtSchool") {
        state.SkipWithError("scene ArtSchool did not load");
        return;
    }
    for (int i = 0; i < 90; ++i) w.Tick(kTick);  // the curtain lifts
    std::string error;
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::Offscreen(1400, 800, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::DrawWorld(w, *renderer);
    engine::GameObject* manager = w.Find("PaintSetUpManager");
    const engine::Vec2 at{170, 80};
    int palette = 0;
    for (auto _ : state) {
        state.PauseTiming();
        palette = (palette + 1) % 12;
        if (manager) manager->SendMessage("ChangePalette", engine::Arg(palette));
        state.ResumeTiming();
        w.input().QueuePointer(engine::PointerInput::Kind::Down, 0, at);
        w.input().QueuePointer(engine::PointerInput::Kind::Up, 0, at);
        w.Tick(kTick);
        engine::DrawWorld(w, *renderer);
    }
}
BENCHMARK(BM_ArtSchoolFill)->Name("ArtSchool/FillAndShow")->Iterations(60)->Unit(benchmark::kMillisecond);

// The scenes are whatever assets/scenes holds when the binary starts.
const bool registered = [] {
    std::vector<std::string> scenes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(PW_ASSET_DIR) / "scenes", ec))
        if (entry.path().extension() == ".json") scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());
    for (const std::string& scene : scenes)
        benchmark::RegisterBenchmark(("Scene/" + scene).c_str(), BM_SceneFrame, scene)
            ->Iterations(kFrames)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SceneBusy/CarWash", BM_SceneFrameWith, std::string("CarWash"),
                                 std::function<void(engine::World&)>(CarWashBusy))
        ->Iterations(kFrames)
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
