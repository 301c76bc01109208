// Drawing costs on the software renderer (what headless runs and a display
// without a GPU use): a busy landscape frame of sprites, UI and particle quads,
// streaming changed rows of a painting-sized dynamic texture, and the scene
// curtain's cut-out (made, and moved through one wipe).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/BenchWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Cutout.h"
#include "engine/render/DynamicTexture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace {

// Stands in for a particle system: its quads drawn straight through the context.
class QuadSwarm final : public engine::Component, public engine::Renderable {
public:
    int count = 500;
    // Asset path of the quads' picture. `Draw` looks it up through the context on each call, so it
    // has to be set before the first frame.
    std::string texture;
    void Draw(engine::RenderContext& context) override {
        const engine::TextureId id = context.Texture(texture);
        for (int i = 0; i < count; ++i) {
            // Multiplying the index and wrapping scatters the quads without random numbers, so
            // each run draws the same picture: quad 40 gets x = -650 + 1480 % 1300 = -470 and y =
            // -350 + 2120 % 700 = -330.
            const float x = -650.0f + static_cast<float>((i * 37) % 1300), y = -350.0f + static_cast<float>((i * 53) % 700);
            // c and s are the half side, 12, along the turned axes. The corner offsets below
            // combine them into a square of side 24 at angle a, with no transform needed.
            const float a = static_cast<float>(i) * 0.7f, c = std::cos(a) * 12, s = std::sin(a) * 12;
            const engine::Color tint{1, 0.8f, 0.3f, 0.8f};
            context.DrawQuad(id, {engine::Vertex{{x - c + s, y - s - c}, {0, 0}, tint}, engine::Vertex{{x - c - s, y - s + c}, {0, 1}, tint},
                                  engine::Vertex{{x + c - s, y + s + c}, {1, 1}, tint}, engine::Vertex{{x + c + s, y + s - c}, {1, 0}, tint}});
        }
    }
    int SortingLayer() const override { return 3; }
    static void Reflect(engine::TypeBuilder<QuadSwarm>& t) { t.Name("QuadSwarm"); }
};

// Writes a filled circle as a PNG, creating its folder first. The corners stay fully transparent,
// so drawing it needs alpha blending as real art does.
void WriteDisc(const std::filesystem::path& file, int size, SDL_Color color) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - size / 2.0f, dy = y - size / 2.0f;
            // Compares squared distances to avoid a root: at size 128 the limit is 4096, so pixel
            // (0, 64) with dx = -64 falls just outside and (1, 64) inside.
            const bool in = dx * dx + dy * dy < size * size / 4.0f;
            // The pitch is in bytes and may include padding, so the row step is pitch / 4 pixels
            // rather than the width.
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, color.r, color.g, color.b, in ? 255 : 0);
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// A bench world with an offscreen renderer of the given size. As a member of the derived struct,
// the renderer is destroyed before the world in the base.
struct RenderBench : BenchWorld {
    std::unique_ptr<engine::Renderer> renderer;

    RenderBench(int width, int height)
        : BenchWorld("render", 1, [](engine::TypeRegistry& t) {
              engine::RegisterUiTypes(t);
              engine::RegisterRenderTypes(t);
              t.Register<QuadSwarm>();
          }) {
        // The scene keeps its 1400 x 800 reference size whatever the renderer's size; the 64 x 64
        // benches use the renderer only for its textures.
        world->SetSceneSettings({{1400, 800}, engine::Orientation::Landscape});
        std::string error;
        renderer = engine::Renderer::Offscreen(width, height, error);
    }
};

// 1400 x 800: 400 sprites of 64 units (128-pixel 2x art, one in ten turned), 60 UI
// elements (48 images, 12 texts) and 500 turned particle quads.
void BuildLandscapeScene(RenderBench& b) {
    // The pictures must be on disk before the first draw, since the components below name them by
    // path relative to the assets folder.
    WriteDisc(b.root / "assets/art/bench/prop.png", 128, {96, 178, 89, 255});
    WriteDisc(b.root / "assets/art/bench/button.png", 256, {255, 200, 61, 255});
    WriteDisc(b.root / "assets/art/bench/spark.png", 32, {255, 255, 255, 255});
    engine::World& w = *b.world;
    for (int i = 0; i < 400; ++i) {
        engine::GameObject* o = w.CreateObject("Prop" + std::to_string(i));
        o->transform().SetPosition({-670.0f + static_cast<float>((i * 97) % 1340), -370.0f + static_cast<float>((i * 61) % 740), 0});
        // The angle in degrees is the index itself: prop 10 is turned by 10, prop 360 comes full
        // circle.
        if (i % 10 == 0) o->transform().SetLocalEulerZ(static_cast<float>(i));
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->sprite = "art/bench/prop.png";
        s->sortingOrder = i % 5;
    }
    engine::GameObject* canvas = w.CreateObject("Canvas", nullptr, true);
    canvas->AddComponent<engine::Canvas>();
    for (int i = 0; i < 60; ++i) {
        engine::GameObject* o = w.CreateObject("Ui" + std::to_string(i), canvas, true);
        o->rectTransform()->SetSizeDelta({128, 128});
        // Ten columns by six rows: element 37 is in column 7, row 3, at (-640 + 980, -300 + 360) =
        // (340, 60).
        o->rectTransform()->SetAnchoredPosition({-640.0f + static_cast<float>((i % 10) * 140), -300.0f + static_cast<float>((i / 10) * 120)});
        if (i % 5 == 4) {
            auto* t = o->AddComponent<engine::Text>();
            t->text = "Stars " + std::to_string(i);
            t->fontSize = 32;
            t->alignment = engine::TextAnchor::MiddleCenter;
        } else {
            o->AddComponent<engine::Image>()->sprite = "art/bench/button.png";
        }
    }
    w.CreateObject("Sparks")->AddComponent<QuadSwarm>()->texture = "art/bench/spark.png";
}

void BM_LandscapeFrameSpritesUiParticles(benchmark::State& state) {
    RenderBench b(1400, 800);
    BuildLandscapeScene(b);
    engine::World& w = *b.world;
    engine::DrawWorld(w, *b.renderer);  // textures and text blocks loaded once
    for (auto _ : state) engine::DrawWorld(w, *b.renderer);
    // These counts describe the last frame alone, which is enough because the scene doesn't change
    // between frames.
    const auto& counts = w.GetSystem<engine::RenderSystem>()->lastFrame();
    state.counters["drawables"] = counts.drawables;
    state.counters["graphics"] = counts.graphics;
}
BENCHMARK(BM_LandscapeFrameSpritesUiParticles)->Unit(benchmark::kMillisecond);

// The painting canvas: 64 changed rows of a 2048 x 2048 texture copied in and sent.
void BM_StreamCanvasRows(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    RenderBench b(64, 64);
    engine::DynamicTexture canvas(2048, 2048, "bench/canvas");
    std::vector<std::uint8_t> pixels(2048u * 2048u * 4u, 200);
    canvas.UpdateAll(pixels);
    // Looking the texture up once here keeps the first send of the full 16 MiB out of the timed
    // loop.
    b.renderer->Texture(canvas.name());
    int first = 0;
    for (auto _ : state) {
        canvas.UpdateRows(first, rows, pixels);
        benchmark::DoNotOptimize(b.renderer->Texture(canvas.name()));  // sends the changed rows
        // Moves the band on by 97 rows and wraps it so that first + rows stays within 2048. With
        // 2048 rows the difference is 0, and max keeps the modulus at 1, leaving first at 0.
        first = (first + 97) % std::max(1, 2048 - rows);
    }
    // Widened to 64 bits before multiplying, as the total soon outgrows an int: 64 rows are
    // already 524,288 bytes a round.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * rows * 2048 * 4);
}
BENCHMARK(BM_StreamCanvasRows)->Arg(64)->Arg(2048)->Unit(benchmark::kMicrosecond);

// The shipped landscape curtain (1400 x 800 under a 256 x 256 mask): made from its files.
void BM_CurtainCutoutLoad(benchmark::State& state) {
    RenderBench b(64, 64);
    const std::filesystem::path art = std::filesystem::path(PW_BUILD_ASSET_DIR) / "art/ui";
    for (auto _ : state) {
        // Declared inside the loop so that each round loads from nothing; releasing the previous
        // cut-out is timed too.
        engine::Cutout cut;
        std::string error;
        if (!cut.Load(b.renderer->sdl(), art / "curtain_landscape.png", art / "curtain_mask.png", error)) {
            // Marking the run as skipped doesn't leave the loop, hence the break.
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(cut.texture());
    }
}
BENCHMARK(BM_CurtainCutoutLoad)->Unit(benchmark::kMillisecond);

// One wipe: the cutoff from 1 down to 0 in 30 frames and back up, 60 changes a round.
void BM_CurtainCutoutWipe(benchmark::State& state) {
    RenderBench b(64, 64);
    const std::filesystem::path art = std::filesystem::path(PW_BUILD_ASSET_DIR) / "art/ui";
    // Declared after the bench so that it is destroyed first, while the renderer it was loaded
    // with still exists.
    engine::Cutout cut;
    std::string error;
    if (!cut.Load(b.renderer->sdl(), art / "curtain_landscape.png", art / "curtain_mask.png", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // 31 steps down and 29 up make the 60. The way up leaves out both 0 and 1, so no cutoff is
        // applied twice running, even from one round to the next, and each call has a real change
        // to make.
        for (int i = 0; i <= 30; ++i) benchmark::DoNotOptimize(cut.Apply(1.0f - i / 30.0f));
        for (int i = 1; i < 30; ++i) benchmark::DoNotOptimize(cut.Apply(i / 30.0f));
    }
}
BENCHMARK(BM_CurtainCutoutWipe)->Unit(benchmark::kMillisecond);

}  // namespace
