// The windowed run: an SDL window letterboxing the scene's reference
// resolution, mouse, touch and keys fed into the game as raw input, a
// fixed-tick loop that catches up by a capped number of ticks, and a drawn
// frame after each batch of ticks.
#include <SDL.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

#include "engine/app/Application.h"
#include "engine/app/Recorder.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/driver/Driver.h"
#include "engine/driver/Script.h"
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

std::filesystem::path DefaultDataFolder(const std::string& organisation, const std::string& programName, std::string& note) {
    note.clear();
    if (char* p = SDL_GetPrefPath(organisation.c_str(), programName.c_str())) {
        std::filesystem::path path(p);
        SDL_free(p);
        return path;
    }
    const std::string refused = SDL_GetError();
    // Without HOME the account's own home folder still is the place, never the current folder.
    if (!std::getenv("HOME") && !std::getenv("XDG_DATA_HOME"))
        if (const passwd* account = getpwuid(getuid()); account && account->pw_dir && *account->pw_dir) {
            const std::filesystem::path path = std::filesystem::path(account->pw_dir) / ".local/share" / organisation / programName;
            std::error_code ec;
            std::filesystem::create_directories(path, ec);
            if (!ec) {
                note = "HOME is not set: saves go to " + path.string();
                return path;
            }
        }
    note = "no folder for saves could be made (" + refused + "): progress made in this session will not be kept";
    return {};
}

#if defined(__EMSCRIPTEN__)
constexpr bool kQuitEndsProgram = false;
#else
constexpr bool kQuitEndsProgram = true;
#endif

// What a web page's test reads: the first frame drawn, the end of a script in the address.
static void ReportFirstFrame() {
#if defined(__EMSCRIPTEN__)
    EM_ASM({ if (Module.pwFirstFrame === undefined) Module.pwFirstFrame = performance.now(); });
#endif
}
static void ReportScriptEnd([[maybe_unused]] int code) {
#if defined(__EMSCRIPTEN__)
    EM_ASM({ Module.pwScriptEnd = $0; }, code);
#endif
}

class SdlPlatform final : public Platform, public FrameCapture {
public:
    explicit SdlPlatform(Application& app) : app_(app) {}
    ~SdlPlatform() override {
        draw_.reset();  // its textures belong to the SDL renderer
        // Open can fail halfway, so either handle may still be null. The renderer goes before the
        // window it draws in.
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
        // A software renderer's picture goes to the window as it is, not through an OpenGL upload.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        renderer_ = WebGlOnCpu() ? nullptr : SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer_ && DrawsOnCpu(renderer_)) {
            // OpenGL emulated on the processor costs several times SDL's own software drawing.
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_) {
            SDL_RendererInfo info;
            if (SDL_GetRendererInfo(renderer_, &info) == 0) Log::Info(std::string("Drawing with ") + info.name);
        }
        if (!renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return false;
        }
        draw_ = std::make_unique<Renderer>(renderer_);
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 && mode.refresh_rate >= 20)
            framePeriod_ = 1.0 / mode.refresh_rate;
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
    bool AllowsTestShortcuts() const override { return false; }
    void SetScreenSleep(bool allowed) override { allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }
    void SetOrientation(Orientation orientation) override {
        if (orientation == orientation_) return;
        orientation_ = orientation;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        const bool wantWide = orientation == Orientation::Landscape;
        if ((w > h) != wantWide && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
            // A wide window turned on a wide screen would stand taller than the screen.
            SDL_Rect usable{0, 0, h, w};
            SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &usable);
            const PixelRect turned = FitWindowSize(h, w, static_cast<int>(usable.w * 0.9f), static_cast<int>(usable.h * 0.9f));
            SDL_SetWindowSize(window_, turned.w, turned.h);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);  // turned about the screen's middle
        }
    }

    // Window points (as mouse events give them) to the scene's reference
    // resolution (origin bottom-left), through the letterbox the frame is drawn in.
    Vec2 ToScene(float wx, float wy) const {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_GetWindowSize(window_, &ww, &wh);
        // Mouse events count window points, the renderer counts pixels. On a high-density screen
        // these differ: 400 points across 800 pixels give a factor of 2.
        const float dpiX = ww > 0 ? static_cast<float>(w) / ww : 1.0f, dpiY = wh > 0 ? static_cast<float>(h) / wh : 1.0f;
        const Vec2 res = app_.world().sceneSettings().referenceResolution;
        const PixelRect v = Letterbox(w, h, res);
        // An empty letterbox would mean a division by zero below, so the scene's middle is
        // returned.
        if (v.empty()) return res * 0.5f;
        // Takes off the letterbox's offset and scale, and turns y because SDL counts down from the
        // top. With a factor of 2 and a frame filling 800 by 1400 pixels, point (100, 50) becomes
        // (200, 1300) in a scene of 800 by 1400. Points in the bars fall outside the scene's
        // range.
        return {(wx * dpiX - v.x) / v.w * res.x, res.y - (wy * dpiY - v.y) / v.h * res.y};
    }

    bool PumpEvents() {
        SDL_Event e;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        while (SDL_PollEvent(&e)) {
            if ((e.type >= SDL_KEYDOWN && e.type < SDL_CLIPBOARDUPDATE) || e.type == SDL_WINDOWEVENT)
                lastInput_ = SDL_GetPerformanceCounter();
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
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const Vec2 p = ToScene(e.tfinger.x * ww, e.tfinger.y * wh);
                    const int kind = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
                    app_.Pointer(kind, FingerId(e.tfinger.fingerId, kind == 2), p.x, p.y);
                    break;
                }
                case SDL_MOUSEWHEEL:
                    if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                    app_.Scroll(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (e.type == SDL_KEYDOWN && !e.key.repeat &&
                        (e.key.keysym.sym == SDLK_F11 ||
                         (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                        ToggleFullscreen();
                        break;
                    }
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
#if defined(__EMSCRIPTEN__)
                    // A page's tab put away is a minimised window: paused, the store saved.
                    if (e.window.event == SDL_WINDOWEVENT_HIDDEN) app_.Pause(true);
                    if (e.window.event == SDL_WINDOWEVENT_SHOWN && pausedByPage_) app_.Pause(false);
                    if (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN)
                        pausedByPage_ = e.window.event == SDL_WINDOWEVENT_HIDDEN;
#endif
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN)
                        redraw_ = true;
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
        if (!drawnOnce_) ReportFirstFrame();
        drawnOnce_ = true;
        redraw_ = false;
        lastFrame_ = SDL_GetPerformanceCounter();
    }

    SDL_Window* window() const { return window_; }
    bool Hidden() const { return SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED); }
    bool NeedsDrawing() const { return redraw_; }
    // Untouched for a while, the game draws at half the display's rate: its idle
    // animations still run smoothly, at half the cost.
    double SecondsToNextFrame() const {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 now = SDL_GetPerformanceCounter();
        const bool idle = static_cast<double>(now - lastInput_) / frequency > kIdleAfterSeconds;
        return framePeriod_ * (idle ? 2 : 1) - static_cast<double>(now - lastFrame_) / frequency;
    }

    void ToggleFullscreen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("Full screen cannot be switched: ") + SDL_GetError());
        else Log::Info(full ? "Full screen off" : "Full screen on");
        redraw_ = true;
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
    // An OpenGL renderer whose driver rasterises on the processor (no graphics card, a virtual display).
    static bool DrawsOnCpu(SDL_Renderer* renderer) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
        if (!name) return false;
        const std::string gl(reinterpret_cast<const char*>(name));
        return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
               gl.find("Software Rasterizer") != std::string::npos || gl.find("SWR") != std::string::npos;
    }

    // The browser's WebGL drawn by the processor (no graphics card): SDL's own software
    // drawing into the canvas costs a third of it. The page's GL names itself only through
    // the debug extension.
    static bool WebGlOnCpu() {
#if defined(__EMSCRIPTEN__)
        const bool onCpu = EM_ASM_INT({
            try {
                const gl = document.createElement("canvas").getContext("webgl");
                if (!gl) return 0;
                const info = gl.getExtension("WEBGL_debug_renderer_info");
                const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
                const lose = gl.getExtension("WEBGL_lose_context");
                if (lose) lose.loseContext();
                return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
            } catch (e) {
                return 0;
            }
        }) != 0;
        if (onCpu) Log::Info("The browser draws WebGL on the processor: drawing with SDL's software renderer");
        return onCpu;
#else
        return false;
#endif
    }

    // SDL finger ids are arbitrary; the game sees 0, 1, ... in press order.
    int FingerId(SDL_FingerID id, bool release) {
        // The id is the finger's slot, kept while it is down and freed on release. With A in 0 and
        // B in 1, lifting A and pressing C puts C in 0, and B stays 1.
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
        // SDL's "Left Shift" becomes "left shift". The cast is needed because tolower is undefined
        // for negative char values.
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
    double framePeriod_ = 1.0 / 60.0;  // the display's refresh interval
    Uint64 lastFrame_ = 0, lastInput_ = 0;
    static constexpr double kIdleAfterSeconds = 2.0;
    bool redraw_ = true;
    bool drawnOnce_ = false;
#if defined(__EMSCRIPTEN__)
    bool pausedByPage_ = false;
#endif
};

void Application::ShowProblem(const std::string& title, const std::string& text, bool fatal) {
    // A player started from a desktop menu sees no terminal. The box waits for its button.
    SDL_Window* parent = nullptr;
    if (auto* sdl = dynamic_cast<SdlPlatform*>(platform_.get())) parent = sdl->window();
    if (SDL_ShowSimpleMessageBox(fatal ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), parent) != 0)
        std::cerr << options_.programName << ": the message could not be shown in a window (" << SDL_GetError() << ")\n";
}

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
    const std::string noDisplay = options_.programName +
        ": no display found: use --headless --script FILE (or --headless --monkey SEED) to play without a window";
    // Nothing to show a window on: the desktop back ends' own complaints would say less than ours.
#if !defined(__EMSCRIPTEN__)  // a page always has its canvas
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM,offscreen");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << noDisplay << " (" << SDL_GetError() << ")\n";
        return 2;
    }
    // With no display SDL falls back to drivers that draw nowhere; only a deliberate choice may use them.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) && !(chosen && *chosen)) {
        std::cerr << noDisplay << "\n";
        SDL_Quit();
        return 2;
    }
    std::string error;
    if (!Setup(error)) {
        std::cerr << options_.programName << ": " << error << "\n";
        if (alreadyRunning_) {
            ShowAlreadyRunning();
            SDL_Quit();
            return kExitAlreadyRunning;
        }
        ShowProblem(options_.programName + " cannot start", "The game's files are damaged or missing:\n\n" + error +
                    "\n\nGame files: " + options_.assetDir.string(), true);
        SDL_Quit();
        return 2;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    auto platform = std::make_unique<SdlPlatform>(*this);
    if (!platform->Open(error)) {
        std::cerr << options_.programName << ": " << error << "\n";
        audio_.reset();
        SDL_Quit();
        return 3;
    }
    platform_ = std::move(platform);
    if (!dataNote_.empty()) ShowProblem(config_.title + ": saves", dataNote_, false);
    if (!options_.script.empty() && !StartWindowScript()) {
        CloseWindowed();
        return 2;
    }
    StartRun();
    window_ = std::make_unique<WindowLoop>();
    window_->last = SDL_GetPerformanceCounter();
#if defined(__EMSCRIPTEN__)
    // The browser calls each pass at its display's pace; start-up returns to it at once.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto& app = *static_cast<Application*>(self);
            if (!app.WindowPassDue()) return;
            if (!app.WindowPass()) {
                emscripten_cancel_main_loop();
                app.CloseWindowed();
            }
        },
        this, 0, 0);
    return 0;
#else
    while (WindowPass()) {
        if (window_->sleepMs > 0) SDL_WaitEventTimeout(nullptr, window_->sleepMs);
    }
    return CloseWindowed();
#endif
}

bool Application::WindowPass() {
    auto& sdl = static_cast<SdlPlatform&>(*platform_);
    WindowLoop& loop = *window_;
    loop.sleepMs = 0;
    if (quitRequested_ && !kQuitEndsProgram) {
        // A page has no program to leave: the run ends as a closed window ends it and the game
        // starts afresh, as it would when started again.
        Log::Info("The game quit; starting again");
        EndRun(RunEnd::Graceful);
        StartRun();
    }
    if (quitRequested_ || !sdl.PumpEvents()) return false;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const double tick = TickLength();
    const Uint64 now = SDL_GetPerformanceCounter();
    if (windowDriver_) {
        // A script line runs its own ticks; the clock's pace starts again after the script.
        PlayWindowScript();
        loop.behind = 0;
        loop.last = SDL_GetPerformanceCounter();
        if (world_) sdl.Draw();
        return true;
    }
    loop.behind += static_cast<double>(now - loop.last) / static_cast<double>(frequency);
    loop.last = now;
    // Hidden, the game keeps the clock's pace in large batches of ticks and draws nothing.
    const bool hidden = sdl.Hidden();
    const int cap = hidden ? 600 : 5;
    int ticks = 0;
    while (loop.behind >= tick && ticks < cap && sceneFailure_.empty()) {
        Step();
        loop.behind -= tick;
        ++ticks;
    }
    if (ticks == cap) loop.behind = 0;  // far behind: skip ahead rather than spiral
    if (!sceneFailure_.empty()) {
        std::cerr << options_.programName << ": " << sceneFailure_ << "\n";
        ShowProblem(config_.title + " cannot go on", sceneFailure_ + "\n\nGame files: " + options_.assetDir.string(), true);
        loop.code = 2;
        return false;
    }
    if (hidden) {
        loop.sleepMs = 250;
        return true;
    }
    if (ticks > 0 || sdl.NeedsDrawing()) sdl.Draw();
    // Sleep until the next tick or frame is due; an event wakes the loop early.
    const double untilTick = tick - loop.behind;
    const double untilFrame = sdl.SecondsToNextFrame();
    loop.sleepMs = static_cast<int>(std::max(0.0, std::max(untilTick, untilFrame)) * 1000.0);
    loop.nextPass = now + static_cast<Uint64>(loop.sleepMs) * frequency / 1000;
    return true;
}

bool Application::WindowPassDue() const {
    // A pass the desktop loop would still sleep through waits for a later display frame (half
    // of one early is close enough), so an idle page draws at the desktop's idle pace.
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 halfFrame = SDL_GetPerformanceFrequency() / 120;
    return now + halfFrame >= window_->nextPass;
}

bool Application::StartWindowScript() {
    windowScript_ = std::make_unique<Script>();
    std::string error;
    const bool loaded = options_.scriptText.empty() ? LoadScript(options_.script, *windowScript_, error)
                                                    : ParseScript(options_.scriptText, options_.script, *windowScript_, error);
    windowDriver_ = std::make_unique<Driver>(*this);
    RegisterAudioDriverCommands(*windowDriver_);
    module_.RegisterDriverCommands(*windowDriver_);
    if (!loaded || !windowDriver_->Validate(*windowScript_, error)) {
        std::cerr << error << "\n";
        ReportScriptEnd(2);
        windowDriver_.reset();
        return false;
    }
    windowDriver_->Begin(*windowScript_);
    windowScriptLine_ = 0;
    std::cout << "script: playing " << options_.script << std::endl;
    return true;
}

void Application::PlayWindowScript() {
    int code = windowScriptLine_ < windowScript_->lines.size() ? windowDriver_->Play(*windowScript_, windowScriptLine_++) : 0;
    if (code < 0) return;
    code = windowDriver_->Finish(*windowScript_, code);
    std::cout << "script: " << (code == 0 ? "passed" : "failed") << " (" << options_.script << ")" << std::endl;
    ReportScriptEnd(code);
    windowDriver_.reset();
}

int Application::CloseWindowed() {
    EndRun(RunEnd::Graceful);
    if (recorder_) recorder_->Write();
    audio_.reset();  // closes the sound device while SDL is still up
    platform_.reset();
    SDL_Quit();
    return window_ ? window_->code : 0;
}

}  // namespace engine
