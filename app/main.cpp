// The pinewander executable: options, then the game's module in the engine's application.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/app/Application.h"
#include "game/GameModule.h"

namespace {

std::filesystem::path FindAssets(const char* argv0) {
    if (const char* env = std::getenv("PINEWANDER_ASSETS")) return env;
    std::error_code ec;
    const auto exe = std::filesystem::canonical(argv0, ec);
    if (!ec && std::filesystem::is_regular_file(exe.parent_path() / "assets" / "game.json")) return exe.parent_path() / "assets";
    return PW_ASSET_DIR;
}

}  // namespace

int main(int argc, char** argv) {
    engine::AppOptions options;
    options.version = PW_VERSION;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string message;
    if (auto exit = engine::ParseOptions(args, options, message)) {
        (*exit == 0 ? std::cout : std::cerr) << message;
        return *exit;
    }
    if (options.assetDir.empty()) options.assetDir = FindAssets(argv[0]);
    if (options.builtAssetDir.empty()) options.builtAssetDir = PW_BUILD_ASSET_DIR;
    game::PinewanderModule module;
    engine::Application app(module, options);
    return app.Run();
}
