// The art school's undo snapshots read back from the data folder: whatever a snapshot file
// holds when an undo needs it (cut short, too long, another size, random bytes), the undo
// ends, its busy flag is clear and the canvas keeps its size.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kSize = 16;

struct SnapshotWorld {
    std::filesystem::path dir;
    std::unique_ptr<engine::DataFolder> data;
    engine::TypeRegistry types;
    std::unique_ptr<engine::World> world;
    daubwork::Daubwork* canvas = nullptr;
    daubwork::PaintUndoManager* undo = nullptr;

    SnapshotWorld() {
        dir = std::filesystem::temp_directory_path() / ("pw-fuzz-undo-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "assets");
        data = std::make_unique<engine::DataFolder>(dir / "data");
        types.Register<daubwork::Daubwork>();
        types.Register<daubwork::PaintUndoManager>();
        engine::Services services;
        services.data = data.get();
        services.assetRoot = dir / "assets";
        world = std::make_unique<engine::World>(types, services);
        engine::GameObject* o = world->CreateObject("PaintPanel", nullptr, true);
        o->rectTransform()->SetSizeDelta({float(kSize), float(kSize)});
        canvas = o->AddComponent<daubwork::Daubwork>();
        undo = o->AddComponent<daubwork::PaintUndoManager>();
        canvas->SetMandalaTexture(daubwork::MakeSolidTexture("paper", kSize, kSize, {245, 236, 227, 255}),
                                  daubwork::FilterMode::Point);
        world->Tick(1.0f / 60);
        undo->snapshotFrequency = 2;
    }
    ~SnapshotWorld() {
        world.reset();
        std::filesystem::remove_all(dir);
    }

    // A fill step the way the engine records one, after painting a cell of the canvas.
    void Fill(int i) {
        auto step = std::make_shared<daubwork::UStep>(2);
        step->SetStepPropertiesFromEngine(*canvas);
        step->drawMode = daubwork::DrawMode::FloodFill;
        step->paintColor = {float(i % 3) / 2, 0.5f, 1, 1};
        step->drawCoordinates.push_back({float(i % kSize), float(i / 2 % kSize)});
        const std::size_t at = (std::size_t(i / 2 % kSize) * kSize + std::size_t(i % kSize)) * 4;
        canvas->pixels[at] = std::uint8_t(i * 40);
        undo->AddStep(step);
    }
};

}  // namespace

PW_FUZZ_TARGET(undo_snapshots) {
    const bool echo = engine::Log::Echo();
    engine::Log::SetEcho(false);
    {
        SnapshotWorld w;
        for (int i = 0; i < 6; ++i) w.Fill(i);
        // The input: its first byte picks the snapshot it replaces, the rest is the file.
        const std::vector<std::string> names = w.undo->undoSnapshots;
        if (size > 0 && !names.empty()) {
            const std::string& name = names[data[0] % names.size()];
            w.data->WriteAtomic(daubwork::PaintUndoManager::SnapshotPath(name),
                                std::span<const std::uint8_t>(data + 1, size - 1));
        }
        for (int k = 0; k < 4; ++k) {
            w.undo->UndoLastStep();
            PW_FUZZ_CHECK(!w.undo->doingWork, "an undo ended with its busy flag set");
            PW_FUZZ_CHECK(w.canvas->pixels.size() == w.canvas->CanvasBytes(), "the canvas changed its size");
        }
        w.Fill(7);
        w.undo->UndoLastStep();
        PW_FUZZ_CHECK(!w.undo->doingWork, "an undo after the damage ended busy");
    }
    engine::Log::SetEcho(echo);
    return 0;
}
