/*
 * Runs scene or prefab text through a real world, one fresh world per input. The constructor
 * builds a private asset folder once and registers the types once; each LoadScene or PlacePrefab
 * then writes its text there, starts a run, tries the load, checks that a refusal left no objects,
 * and ends the run. The clock, random numbers, preferences and module state are reset between
 * runs, so a finding can be repeated from its input alone.
 */
#include "tests/fuzz/FuzzWorld.h"

#include <unistd.h>

#include <fstream>

#include "engine/app/Systems.h"
#include "engine/platform/Log.h"
#include "tests/fuzz/FuzzTarget.h"

namespace pw::fuzz {

namespace fs = std::filesystem;

namespace {

// The game's layer names, as assets/game.json lists them.
const std::vector<std::string> kLayers{"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI",
                                       "Paint", "Octopus", "Fish"};

// Truncating matters because every input reuses the same file: a short one must not keep the tail
// of a longer one.
void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

FuzzWorld::FuzzWorld() {
    engine::Log::SetEcho(false);
    // The process id keeps fuzzers running side by side out of each other's folders. An id can
    // come round again, so leftovers are removed first.
    dir_ = fs::temp_directory_path() / ("pw-fuzz-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    const fs::path assets = dir_ / "assets";
    const fs::path shipped = PW_ASSET_DIR;
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "prefabs");
    for (const char* folder : {"anim", "data", "config", "art"})
        if (fs::exists(shipped / folder)) fs::create_directory_symlink(shipped / folder, assets / folder);
    // Prefabs are linked one by one so that their folder is a real, private one, and Fuzz.json can
    // be written into it without landing among the shipped files.
    for (const auto& e : fs::directory_iterator(shipped / "prefabs"))
        fs::create_symlink(e.path(), assets / "prefabs" / e.path().filename());
    fs::copy_file(shipped / "game.json", assets / "game.json");
    prefs_ = std::make_unique<engine::PrefStore>(dir_ / "prefs.txt", &clock_);
    data_ = std::make_unique<engine::DataFolder>(dir_ / "data");
    engine::RegisterEngineTypes(types_);
    module_.RegisterTypes(types_);
}

FuzzWorld::~FuzzWorld() {
    world_.reset();
    std::error_code ec;
    // Removing the tree deletes the links, not the shipped files behind them. The error code form
    // keeps a failed clean-up from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

// Everything is reset before the world is made, because the world is handed pointers to these same
// members. The module is told of the world last, once layers and systems are in place.
void FuzzWorld::StartRun() {
    engine::Log::Clear();
    clock_.Set({2026, 3, 15, 9, 30, 0});
    random_ = engine::Random(1);
    prefs_->DeleteAll();
    module_.ResetRunState();
    engine::Services services;
    services.prefs = prefs_.get();
    services.clock = &clock_;
    services.random = &random_;
    services.data = data_.get();
    services.platform = &platform_;
    services.assetRoot = dir_ / "assets";
    world_ = std::make_unique<engine::World>(types_, services);
    world_->SetLayerNames(kLayers);
    engine::AddEngineSystems(*world_);
    module_.WorldCreated(*world_);
}

void FuzzWorld::EndRun() {
    world_->Shutdown(true);
    world_.reset();
    // The module's state is cleared only after the world that used it is gone.
    module_.ResetRunState();
}

bool FuzzWorld::LoadScene(std::string_view text) {
    Write(dir_ / "assets" / "scenes" / "Fuzz.json", text);
    StartRun();
    const bool loaded = world_->LoadSceneNow("Fuzz");
    // A refusal is a normal result. The check has to come before EndRun, which destroys the world
    // it looks at.
    PW_FUZZ_CHECK(loaded || world_->roots().empty(), "a refused scene left objects behind");
    EndRun();
    return loaded;
}

bool FuzzWorld::PlacePrefab(std::string_view text) {
    Write(dir_ / "assets" / "prefabs" / "Fuzz.json", text);
    StartRun();
    const bool placed = world_->InstantiatePrefab("Fuzz") != nullptr;
    PW_FUZZ_CHECK(placed || world_->roots().empty(), "a refused prefab left objects behind");
    EndRun();
    return placed;
}

}  // namespace pw::fuzz
