// A world for benchmarks: its own temporary data and asset folders, a seeded
// random source and the types a benchmark registers; removed afterwards.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Random.h"

// Wires a world to a clock, a seeded random source, a data folder and preferences, with its files
// under one root in the system's temporary directory. The constructor makes the folders first,
// then the stores, then the types, and the world last, because the services handed to it are
// pointers to the other members.
struct BenchWorld {
    std::filesystem::path root;
    engine::TypeRegistry types;
    engine::Clock clock;
    engine::Random random;
    std::unique_ptr<engine::DataFolder> data;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::World> world;

    BenchWorld(const std::string& name, std::uint64_t seed, const std::function<void(engine::TypeRegistry&)>& registerTypes)
        : random(seed) {
        engine::Log::SetEcho(false);
        // The process id keeps two runs at the same time apart; two worlds of one name in one
        // process would share the folder.
        root = std::filesystem::temp_directory_path() / ("pw-bench-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "assets/scenes");
        data = std::make_unique<engine::DataFolder>(root / "data");
        prefs = std::make_unique<engine::PrefStore>(root / "data/prefs.txt");
        registerTypes(types);
        engine::Services s;
        s.prefs = prefs.get();
        s.clock = &clock;
        s.random = &random;
        s.data = data.get();
        s.assetRoot = root / "assets";
        world = std::make_unique<engine::World>(types, s);
    }
    ~BenchWorld() {
        // Members are destroyed only after this body, so without the reset the world would outlive
        // its files.
        world.reset();
        std::filesystem::remove_all(root);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;
};
