// Painting engine speed on the art school's 1024 x 1024 canvas: a bitmap-brush stroke across
// it, an undo that loads a snapshot and replays nine steps, and a snapshot write and read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"
#include "game/painting/tools/BitmapBrushesTools.h"

namespace {

using daubwork::Color32;
using daubwork::Daubwork;
using daubwork::PaintUndoManager;
using engine::Vec2;

constexpr int kSize = 1024;

daubwork::TextureHandle RoundBrush(int diameter) {
    auto t = std::make_shared<daubwork::PaintTexture>("round", diameter, diameter);
    const float c = (diameter - 1) / 2.0f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x)
            if (std::hypot(x - c, y - c) <= diameter / 2.0f) t->SetPixel(x, y, {255, 255, 255, 255});
    return t;
}

// Rings of line art, so the brush's mask test has lines to skip.
std::vector<std::uint8_t> RingMask() {
    std::vector<std::uint8_t> m(std::size_t(kSize) * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(x - 511.5f, y - 511.5f);
            if (std::fmod(r, 64.0f) < 6.0f) m[(std::size_t(y) * kSize + std::size_t(x)) * 4 + 3] = 255;
        }
    return m;
}

// The art school's brush set-up: a stencil in the paint colour that keeps off the line art.
void ArtSchoolBrush(Daubwork& e, Color32 colour, int diameter = 48) {
    e.SetBitmapBrush(RoundBrush(diameter), daubwork::BrushProperties::Default, false, false, daubwork::ToColor(colour),
                     true, true, nullptr);
    e.useLockArea = false;
    e.drawMode = daubwork::DrawMode::CustomBrush;
}

std::vector<Vec2> Wave(int samples, float phase) {
    std::vector<Vec2> path;
    for (int i = 0; i < samples; ++i) {
        const float t = float(i) / float(samples - 1);
        path.push_back({32 + t * (kSize - 64), 512 + 300 * std::sin(t * 6.28f + phase)});
    }
    return path;
}

// What the single-pointer path does per sample: the brush at the sample and the joining line.
void BM_PaintBrushStroke1024(benchmark::State& state) {
    engine::Log::SetEcho(false);
    Daubwork e;
    e.texWidth = e.texHeight = kSize;
    e.pixels.assign(std::size_t(kSize) * kSize * 4, 255);
    e.maskPixels = RingMask();
    ArtSchoolBrush(e, {200, 40, 40, 255});
    const std::vector<Vec2> path = Wave(int(state.range(0)), 0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            daubwork::tools::BitmapBrushesTools::DrawCustomBrush2(int(path[i].x), int(path[i].y), e);
            if (i > 0) daubwork::tools::BitmapBrushesTools::DrawLineWithBrush(path[i - 1], path[i], e);
        }
        benchmark::DoNotOptimize(e.pixels.data());
    }
    state.counters["samples"] = double(path.size());
}
BENCHMARK(BM_PaintBrushStroke1024)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

// A canvas object in a world of its own, with its undo manager and a data folder in /tmp.
struct Canvas {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pw-bench-paint-" + std::to_string(::getpid()));
    std::unique_ptr<engine::DataFolder> data;
    engine::TypeRegistry types;
    std::unique_ptr<engine::World> world;
    Daubwork* e = nullptr;
    PaintUndoManager* undo = nullptr;

    Canvas() {
        engine::Log::SetEcho(false);
        data = std::make_unique<engine::DataFolder>(dir);
        types.Register<Daubwork>();
        types.Register<PaintUndoManager>();
        engine::Services services;
        services.data = data.get();
        world = std::make_unique<engine::World>(types, services);
        engine::GameObject* o = world->CreateObject("PaintPanel", nullptr, true);
        o->rectTransform()->SetSizeDelta({float(kSize), float(kSize)});
        e = o->AddComponent<Daubwork>();
        undo = o->AddComponent<PaintUndoManager>();
        e->SetMandalaTexture(daubwork::MakeSolidTexture("paper", kSize, kSize, {245, 236, 227, 255}),
                             daubwork::FilterMode::Point);
        e->maskPixels = RingMask();
        e->useMaskLayerOnly = true;
        world->Tick(1 / 60.0f);
    }
    ~Canvas() {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // A stroke through the engine's input path, 24 samples long.
    void Stroke(int k) {
        const Color32 palette[] = {{200, 40, 40, 255}, {40, 160, 60, 255}, {40, 60, 200, 255}, {240, 190, 30, 255}};
        ArtSchoolBrush(*e, palette[k % 4]);
        e->drawEnabled = e->drawIntended = true;
        const Vec2 res = world->sceneSettings().referenceResolution;
        auto screen = [&](Vec2 p) { return Vec2{p.x + 0.5f - kSize / 2.0f + res.x / 2, p.y + 0.5f - kSize / 2.0f + res.y / 2}; };
        const std::vector<Vec2> path = Wave(24, float(k));
        world->input().QueuePointer(engine::PointerInput::Kind::Down, engine::Input::kMouse, screen(path[0]));
        world->Tick(1 / 60.0f);
        for (std::size_t i = 1; i < path.size(); ++i) {
            world->input().QueuePointer(engine::PointerInput::Kind::Move, engine::Input::kMouse, screen(path[i]));
            world->Tick(1 / 60.0f);
        }
        world->input().QueuePointer(engine::PointerInput::Kind::Up, engine::Input::kMouse, screen(path.back()));
        world->Tick(1 / 60.0f);
    }
};

// 19 steps: undoing the 19th loads snapshot 1 and replays the nine steps after it.
void BM_UndoNineStepsAfterSnapshot(benchmark::State& state) {
    Canvas c;
    for (int k = 0; k < 19; ++k) c.Stroke(k);
    for (auto _ : state) {
        c.undo->UndoLastStep();
        state.PauseTiming();
        c.undo->RedoLastStep();  // back to 19 steps for the next round
        state.ResumeTiming();
    }
    state.counters["replayed"] = double(c.undo->numberOfStepsSinceLastSnapshot);
}
BENCHMARK(BM_UndoNineStepsAfterSnapshot)->Unit(benchmark::kMillisecond);

// A whole-canvas snapshot: 4 MiB written atomically (temporary file, sync, rename).
void BM_SnapshotWrite(benchmark::State& state) {
    Canvas c;
    for (auto _ : state) {
        c.undo->MakeSnapshot();
        state.PauseTiming();
        c.undo->ClearSnapshot();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kSize * kSize * 4);
}
BENCHMARK(BM_SnapshotWrite)->Unit(benchmark::kMillisecond);

// Reading a snapshot back with its size and checksum test.
void BM_SnapshotRead(benchmark::State& state) {
    Canvas c;
    c.undo->MakeSnapshot();
    for (auto _ : state) benchmark::DoNotOptimize(c.undo->LoadSnapshot());
    state.SetBytesProcessed(std::int64_t(state.iterations()) * kSize * kSize * 4);
}
BENCHMARK(BM_SnapshotRead)->Unit(benchmark::kMillisecond);

}  // namespace
