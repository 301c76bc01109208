// The pinewander executable: options, then the game's module in the engine's application.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/Application.h"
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
