// The pinewander executable: options, then the game's module in the engine's application.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include "engine/app/Application.h"
#include "engine/driver/Script.h"
#include "engine/platform/BrowserStorage.h"
#include "game/GameModule.h"

namespace {

// An installed copy keeps its assets (sources and built files in one folder)
// beside the binary or in <prefix>/share/pinewander/assets; empty for a build tree.
std::filesystem::path FindInstalledAssets(const char* argv0) {
    std::filesystem::path exeDir;
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    } else {
        std::error_code ec;
        exeDir = std::filesystem::canonical(argv0, ec).parent_path();
    }
    std::error_code ec;
    for (const auto& dir : {exeDir / "assets", exeDir / ".." / "share" / "pinewander" / "assets"})
        if (std::filesystem::is_regular_file(dir / "game.json", ec)) return dir.lexically_normal();
    return {};
}

#if defined(__EMSCRIPTEN__)
// The page's address after its "?".
EM_JS(char*, PageQuery, (), { return allocateUTF8(window.location.search || ""); });

struct WebGame {
    game::PinewanderModule module;
    engine::AppOptions options;
    std::unique_ptr<engine::Application> app;
};

// In a web page: the saves come from the browser first, then the game starts and hands its
// loop to the browser; main returns while the page plays on.
int RunInPage(engine::AppOptions options) {
    options.assetDir = options.builtAssetDir = "/assets";
    char* query = PageQuery();
    std::string error;
    const auto script = engine::ScriptFromAddress(query, "/assets/web-scripts", error);
    std::free(query);
    if (!error.empty()) {
        std::cerr << options.programName << ": " << error << "\n";
        EM_ASM({ Module.pwScriptEnd = 2; });
        return 2;
    }
    if (script) {
        options.script = script->file.empty() ? script->name : script->file;
        options.scriptText = script->text;
        options.seed = 0;  // scripted play is the same every time, as headless
    }
    std::string note;
    options.dataDir = engine::DefaultDataFolder(options.organisation, options.programName, note);
    if (options.dataDir.empty()) options.dataDir = "/saves";
    auto* web = new WebGame{{}, std::move(options), nullptr};  // lives as long as the page
    engine::OpenBrowserStorage(web->options.dataDir, [](void* context, engine::BrowserStorage storage) {
        auto* game = static_cast<WebGame*>(context);
        if (storage == engine::BrowserStorage::InUse) {
            std::cerr << game->options.programName << ": the game is already running in another tab of this browser; "
                      << "this copy does not start\n";
            EM_ASM({
                Module.pwScriptEnd = 4;
                if (Module.setStatus) Module.setStatus("The game is already open in another tab of this browser.");
            });
            return;
        }
        game->app = std::make_unique<engine::Application>(game->module, game->options);
        if (const int code = game->app->Run(); code != 0) std::cerr << game->options.programName << ": exit " << code << "\n";
    }, web);
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Full-screen pictures (4 MB and more) come and go with their scenes: each in its own
    // mapping, returned when it goes, rather than glibc raising its threshold after the first
    // frees and keeping later ones in the heap. Smaller, per-frame buffers stay in the heap.
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024);
#endif
    engine::AppOptions options;
    options.version = PW_VERSION;
    // The data folder is where players' progress lives: these two names must not change.
    options.programName = "pinewander";
    options.organisation = "brightowl";
#if defined(__EMSCRIPTEN__)
    (void)argc;
    (void)argv;
    return RunInPage(std::move(options));
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    if (auto exit = engine::ParseOptions(args, options, message)) {
        (*exit == 0 ? std::cout : std::cerr) << message;
        return *exit;
    }
    const std::filesystem::path installed = FindInstalledAssets(argv[0]);
    if (options.assetDir.empty()) {
        const char* env = std::getenv("PINEWANDER_ASSETS");
        options.assetDir = env ? std::filesystem::path(env) : !installed.empty() ? installed : std::filesystem::path(PW_ASSET_DIR);
    }
    if (options.builtAssetDir.empty()) options.builtAssetDir = !installed.empty() ? installed : std::filesystem::path(PW_BUILD_ASSET_DIR);
    game::PinewanderModule module;
    engine::Application app(module, options);
    return app.Run();
}
