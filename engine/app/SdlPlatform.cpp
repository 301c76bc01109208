// The windowed run: an SDL window letterboxing the scene's reference
// resolution, mouse, touch and keys fed into the game as raw input, a
// fixed-tick loop that catches up by a capped number of ticks, and a drawn
// frame after each batch of ticks.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/Recorder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/AssetFiles.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Viewport.h"

namespace engine {

std::filesystem::path DefaultDataFolder(const std::string& organisation, const std::string& programName) {
    if (char* p = SDL_GetPrefPath(organisation.c_str(), programName.c_str())) {
        std::filesystem::path path(p);
        SDL_free(p);
        return path;
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share" / programName;
}

class SdlPlatform final : public Platform, public FrameCapture {
public:
    explicit SdlPlatform(Application& app) : app_(app) {}
    ~SdlPlatform() override {
        draw_.reset();  // its textures belong to the SDL renderer
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    bool Open(std::string& error) {
        const AppOptions& o = app_.options();
        const Vec2 res = {800, 1400};
        int w = o.windowWidth, h = o.windowHeight;
        if (w == 0) {
            SDL_Rect usable{0, 0, 1280, 800};
            SDL_GetDisplayUsableBounds(0, &usable);
            const float fit = std::min(usable.w * 0.9f / res.x, usable.h * 0.9f / res.y);
            w = static_cast<int>(res.x * fit);
            h = static_cast<int>(res.y * fit);
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow(app_.config().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (!window_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        draw_ = std::make_unique<Renderer>(renderer_);
        const std::filesystem::path icon = FindAssetFile({o.builtAssetDir, o.assetDir}, "desktop/" + o.programName + ".png");
        std::string iconError;
        if (SDL_Surface* picture = icon.empty() ? nullptr : LoadImageFile(icon, iconError)) {
            SDL_SetWindowIcon(window_, picture);
            SDL_FreeSurface(picture);
        }
        return true;
    }

    void OpenURL(std::string_view url) override {
        const std::string u(url);
        if (SDL_OpenURL(u.c_str()) != 0) Log::Info("No handler opened " + u + ": " + SDL_GetError());
    }
    void Quit() override { app_.RequestQuit(); }
    void SetScreenSleep(bool allowed) override { allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }
    void SetOrientation(Orientation orientation) override {
        if (orientation == orientation_) return;
        orientation_ = orientation;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const bool wantWide = orientation == Orientation::Landscape;
        if ((w > h) != wantWide && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
            SDL_SetWindowSize(window_, h, w);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);  // turned about the screen's middle
        }
    }

    // Window points (as mouse events give them) to the scene's reference
    // resolution (origin bottom-left), through the letterbox the frame is drawn in.
    Vec2 ToScene(float wx, float wy) const {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_GetWindowSize(window_, &ww, &wh);
        const float dpiX = ww > 0 ? static_cast<float>(w) / ww : 1.0f, dpiY = wh > 0 ? static_cast<float>(h) / wh : 1.0f;
        const Vec2 res = app_.world().sceneSettings().referenceResolution;
        const PixelRect v = Letterbox(w, h, res);
        if (v.empty()) return res * 0.5f;
        return {(wx * dpiX - v.x) / v.w * res.x, res.y - (wy * dpiY - v.y) / v.h * res.y};
    }

    bool PumpEvents() {
        SDL_Event e;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: return false;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                    {
                        const Vec2 p = ToScene(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                        app_.Pointer(e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, Input::kMouse, p.x, p.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                    {
                        const Vec2 p = ToScene(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                        app_.Pointer(1, Input::kMouse, p.x, p.y);
                    }
                    break;
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                    app_.world().input().QueueScroll(static_cast<float>(
                        e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const Vec2 p = ToScene(e.tfinger.x * ww, e.tfinger.y * wh);
                    const int kind = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
                    app_.Pointer(kind, FingerId(e.tfinger.fingerId, kind == 2), p.x, p.y);
                    break;
                }
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.key.repeat) break;
                    app_.Key(KeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                    break;
                case SDL_APP_WILLENTERBACKGROUND: app_.Pause(true); break;
                case SDL_APP_DIDENTERFOREGROUND: app_.Pause(false); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) app_.Focus(false);
                    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app_.Focus(true);
                    if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) app_.Pause(true);
                    if (e.window.event == SDL_WINDOWEVENT_RESTORED) app_.Pause(false);
                    break;
                default: break;
            }
        }
        return true;
    }

    void Draw() {
        // A scene laid out for the other orientation turns the window.
        const Orientation wanted = app_.world().sceneSettings().orientation;
        if (wanted != sceneOrientation_) {
            sceneOrientation_ = wanted;
            SetOrientation(wanted);
        }
        DrawWorld(app_.world(), *draw_);
        SDL_RenderPresent(renderer_);
    }

    // The window's own size: what is on screen, drawn afresh and read back before it is shown.
    bool CaptureFrame(World& world, const std::filesystem::path& file, int, int, std::string& error) override {
        DrawWorld(world, *draw_);
        return draw_->SavePng(file, error);
    }
    bool CapturePixel(World& world, Vec2 screenPoint, Rgba8& colour, std::string& error) override {
        DrawWorld(world, *draw_);
        std::uint8_t rgba[4] = {};
        if (!draw_->ReadScreenPixel(screenPoint, rgba, error)) return false;
        colour = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }

private:
    // SDL finger ids are arbitrary; the game sees 0, 1, ... in press order.
    int FingerId(SDL_FingerID id, bool release) {
        for (size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == id) {
                if (release) fingers_[i] = -1;
                return static_cast<int>(i);
            }
        for (size_t i = 0; i < fingers_.size(); ++i)
            if (fingers_[i] == -1) {
                fingers_[i] = id;
                return static_cast<int>(i);
            }
        fingers_.push_back(id);
        return static_cast<int>(fingers_.size() - 1);
    }

    static std::string KeyName(SDL_Keycode key) {
        if (key == SDLK_ESCAPE) return "escape";
        if (key == SDLK_AC_BACK) return "back";
        std::string name = SDL_GetKeyName(key);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }

    Application& app_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> draw_;
    Orientation orientation_ = Orientation::Portrait;
    Orientation sceneOrientation_ = Orientation::Portrait;
    std::vector<SDL_FingerID> fingers_;
};

void Application::ShowAlreadyRunning() {
    // On a thread with a time limit: a dialog nobody answers (a copy started by a script on a
    // virtual display) must not keep this copy alive.
    const std::string title = config_.title;
    const std::string text = title + " is already running with the data folder\n" + data_->Root().string() +
                             "\n\nClose the running game first.";
    auto shown = std::make_shared<std::promise<void>>();
    std::future<void> done = shown->get_future();
    std::thread([title, text, shown] {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr);
        shown->set_value();
    }).detach();
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
    // The dialog thread is still inside the windowing library: leave without tearing it down.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(kExitAlreadyRunning);
}

int Application::RunWindowed() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << options_.programName << ": no display (" << SDL_GetError() << "); try --headless --script FILE\n";
        return 3;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto platform = std::make_unique<SdlPlatform>(*this);
    std::string error;
    if (!platform->Open(error)) {
        std::cerr << options_.programName << ": " << error << "\n";
        SDL_Quit();
        return 3;
    }
    SdlPlatform& sdl = *platform;
    platform_ = std::move(platform);
    StartRun();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const double tick = TickLength();
    double behind = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quitRequested_) {
        if (!sdl.PumpEvents()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        behind += static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        int ticks = 0;
        while (behind >= tick && ticks < 5) {
            Step();
            behind -= tick;
            ++ticks;
        }
        if (ticks == 5) behind = 0;  // far behind: skip ahead rather than spiral
        sdl.Draw();
        if (ticks == 0) SDL_Delay(1);
    }
    EndRun(RunEnd::Graceful);
    if (recorder_) recorder_->Write();
    audio_.reset();  // closes the sound device while SDL is still up
    platform_.reset();
    SDL_Quit();
    return 0;
}

}  // namespace engine
