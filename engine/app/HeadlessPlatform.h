// The platform of a run without a window: requests are logged, quit ends the script.
#pragma once

#include <string>

#include "engine/app/Application.h"
#include "engine/core/Services.h"
#include "engine/platform/Log.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(Application& app) : app_(app) {}
    void OpenURL(std::string_view url) override { Log::Info("Open URL: " + std::string(url)); }
    void Quit() override {
        Log::Info("Application quit requested");
        app_.RequestQuit();
    }
    void SetScreenSleep(bool allowed) override { screenSleep = allowed; }
    void SetOrientation(Orientation o) override { orientation = o; }

    bool screenSleep = true;
    Orientation orientation = Orientation::Portrait;

private:
    Application& app_;
};

}  // namespace engine
