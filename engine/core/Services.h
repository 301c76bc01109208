// What a world borrows from the application around it: the store, the clock,
// randomness, the data folder, assets and the platform.
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class PrefStore;
class Clock;
class Random;
class DataFolder;

enum class Orientation { Portrait, Landscape };

// The window or its headless stand-in.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void OpenURL(std::string_view url) = 0;
    virtual void Quit() = 0;
    virtual void SetScreenSleep(bool allowed) = 0;
    virtual void SetOrientation(Orientation orientation) = 0;
    virtual float Dpi() const { return 96.0f; }
    // Keys that skip play are for scripted and test runs; a player's window has none.
    virtual bool AllowsTestShortcuts() const { return true; }
};

struct Services {
    PrefStore* prefs = nullptr;
    Clock* clock = nullptr;
    Random* random = nullptr;
    DataFolder* data = nullptr;
    Platform* platform = nullptr;
    std::filesystem::path assetRoot;  // holds scenes/, prefabs/, art/
    std::filesystem::path builtAssetRoot{};  // made at build time (art PNGs, sounds, fonts); searched first
};

}  // namespace engine
