// Fixture of the render tests: the UI test world plus the render types and
// system, an off-screen renderer, pixel probes at world points, and small PNGs
// written into the test's own asset folder.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

#include "UiTestWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/DynamicTexture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawing.h"

namespace engine::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}
inline bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
#define EXPECT_RGB_NEAR(actual, expected) EXPECT_PRED2([](Rgb a, Rgb e) { return Near(a, e); }, actual, expected)

inline constexpr Rgb kSky{142, 214, 245};   // the background without a camera
inline constexpr Rgb kBars{20, 24, 28};     // outside the reference area
inline constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};
inline Color ToColor(Rgb c, float a = 1) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, a}; }

class RenderTestWorld : public UiTestWorld {
protected:
    void SetUp() override {
        UiTestWorld::SetUp();
        RegisterRenderTypes(types_);
        world().AddSystem(MakeRenderSystem());
    }
    void TearDown() override {
        renderer_.reset();
        UiTestWorld::TearDown();
    }

    // Draws the world into a width x height picture (kept between frames of the same size).
    Renderer& Frame(int width = 800, int height = 1400) {
        int w = 0, h = 0;
        if (renderer_) renderer_->OutputSize(w, h);
        if (!renderer_ || w != width || h != height) {
            std::string error;
            renderer_ = Renderer::Offscreen(width, height, error);
            EXPECT_TRUE(renderer_) << error;
        }
        DrawWorld(world(), *renderer_);
        return *renderer_;
    }

    Rgb Pixel(int x, int y) const {
        SDL_Surface* s = renderer_->surface();
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
        const Uint32 p = static_cast<const Uint32*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(p, s->format, &r, &g, &b);
        return {r, g, b};
    }
    // The pixel showing a world point when the whole output is the reference area
    // at `scale` output pixels a unit (the default camera and the canvas agree).
    Rgb At(Vec2 worldPoint, float scale = 1) const {
        const Vec2 res = world_->sceneSettings().referenceResolution;
        return Pixel(static_cast<int>(std::floor((res.x * 0.5f + worldPoint.x) * scale)),
                     static_cast<int>(std::floor((res.y * 0.5f - worldPoint.y) * scale)));
    }

    // Writes a PNG into the test's assets; `color(x, y)` with y = 0 the top row.
    void WritePng(const std::string& relative, int width, int height, const std::function<SDL_Color(int, int)>& color) {
        const auto file = dir_ / "assets" / relative;
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const SDL_Color c = color(x, y);
                static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
            }
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    void WriteSolidPng(const std::string& relative, int width, int height, SDL_Color c) {
        WritePng(relative, width, height, [c](int, int) { return c; });
    }

    Image* AddImage(const std::string& name, Vec2 center, Vec2 size, Color color, GameObject* parent = nullptr) {
        Image* image = ImageBox(name, center, size, parent)->GetComponent<Image>();
        image->color = color;
        return image;
    }
    SpriteRenderer* AddSprite(const std::string& name, const std::string& sprite, Vec3 position, GameObject* parent = nullptr) {
        GameObject* o = world().CreateObject(name, parent);
        o->transform().SetPosition(position);
        auto* s = o->AddComponent<SpriteRenderer>();
        s->sprite = sprite;
        return s;
    }
    static size_t LogLinesWith(std::string_view text) {
        size_t n = 0;
        for (const auto& line : Log::Lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine::test
