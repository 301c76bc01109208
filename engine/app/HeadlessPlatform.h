// The platform of a run without a window: requests are logged, quit ends the
// script, and a screenshot draws the frame off screen (only then: headless
// runs stay fast).
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

class HeadlessPlatform final : public Platform, public FrameCapture {
public:
    explicit HeadlessPlatform(Application& app) : app_(app) {}
    void OpenURL(std::string_view url) override { Log::Info("Open URL: " + std::string(url)); }
    void Quit() override {
        Log::Info("Application quit requested");
        app_.RequestQuit();
    }
    void SetScreenSleep(bool allowed) override { screenSleep = allowed; }
    void SetOrientation(Orientation o) override { orientation = o; }

    bool CaptureFrame(World& world, const std::filesystem::path& file, int width, int height, std::string& error) override {
        if (!DrawFrame(world, width, height, error)) return false;
        return renderer_->SavePng(file, error);
    }
    bool CapturePixel(World& world, Vec2 screenPoint, Rgba8& colour, std::string& error) override {
        std::uint8_t rgba[4] = {};
        if (!DrawFrame(world, 0, 0, error) || !renderer_->ReadScreenPixel(screenPoint, rgba, error)) return false;
        colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }

    // A frame drawn off screen and thrown away (--draw).
    bool Draw(World& world, std::string& error) { return DrawFrame(world, 0, 0, error); }

    bool screenSleep = true;
    Orientation orientation = Orientation::Portrait;

private:
    // 0 x 0: the --window size, else the scene's reference resolution.
    bool DrawFrame(World& world, int width, int height, std::string& error) {
        if (width <= 0 || height <= 0) {
            const AppOptions& o = app_.options();
            const Vec2 res = world.sceneSettings().referenceResolution;
            width = o.windowWidth > 0 ? o.windowWidth : static_cast<int>(std::lround(res.x));
            height = o.windowHeight > 0 ? o.windowHeight : static_cast<int>(std::lround(res.y));
        }
        if (!renderer_ || width != width_ || height != height_) {
            renderer_.reset();  // its pictures go before the new screen's, not after
            renderer_ = Renderer::Offscreen(width, height, error);
            if (!renderer_) return false;
            width_ = width;
            height_ = height;
        }
        DrawWorld(world, *renderer_);
        return true;
    }

    Application& app_;
    std::unique_ptr<Renderer> renderer_;  // made by the first screenshot
    int width_ = 0, height_ = 0;
};

}  // namespace engine
