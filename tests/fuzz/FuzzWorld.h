// A headless world with the engine's and the game's types and systems, on a
// private asset folder that holds the shipped prefabs, animations and data
// beside the scene or prefab under test. One world per input, so nothing one
// input builds is seen by the next.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/Reflection.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Random.h"
#include "game/GameModule.h"

namespace pw::fuzz {

class FuzzWorld {
public:
    FuzzWorld();
    ~FuzzWorld();
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

    // scenes/Fuzz.json holds `text`; loads it in a new run, then ends the run.
    bool LoadScene(std::string_view text);
    // prefabs/Fuzz.json holds `text`; places it in a new run, then ends the run.
    bool PlacePrefab(std::string_view text);

private:
    class QuietPlatform final : public engine::Platform {
        void OpenURL(std::string_view) override {}
        void Quit() override {}
        void SetScreenSleep(bool) override {}
        void SetOrientation(engine::Orientation) override {}
    };

    void StartRun();
    void EndRun();

    std::filesystem::path dir_;
    engine::Clock clock_;
    engine::Random random_;
    QuietPlatform platform_;
    std::unique_ptr<engine::PrefStore> prefs_;
    std::unique_ptr<engine::DataFolder> data_;
    engine::TypeRegistry types_;
    game::PinewanderModule module_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace pw::fuzz
