// The undo history of one canvas: painting and sticker steps, a raw canvas snapshot in the
// data folder every few steps, and undo by restoring the newest good image and replaying
// the steps made after it.
#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/painting/Daubwork.h"
#include "game/painting/UStep.h"

namespace engine {
class DataFolder;
}

namespace daubwork {

class PaintUndoManager : public engine::Component {
public:
    // Snapshots live in this folder of the data folder, as "<n>.bytes".
    static constexpr std::string_view kCacheFolder = "DBW_cashe";

    engine::Ref<Daubwork> paintEngine;
    bool doingWork = false;
    std::vector<StepHandle> steps;      // newest at the back
    std::vector<StepHandle> redoSteps;  // newest at the back
    int stackDepth = INT_MAX;
    bool stackFull = false;
    std::vector<std::string> undoSnapshots;  // names, newest at the back
    int snapshotFrequency = 10;
    int totalSnaps = 0;
    int numberOfStepsSinceLastSnapshot = 0;

    void AddStep(StepHandle step);
    void UndoLastStep();
    void RedoLastStep();
    void ClearSteps();
    void ClearSnapshots();

    // Writes the canvas as snapshot totalSnaps + 1.
    void MakeSnapshot();
    // Reads the newest good snapshot into the canvas; false when none is good.
    bool LoadSnapshot();
    // Drops the newest snapshot and its file.
    void ClearSnapshot();

    // Replays the newest numberOfStepsSinceLastSnapshot steps onto the canvas.
    void UndoRedrawSteps();
    void DrawSingleTouchLine(const UStep& step);
    void DrawMultiTouchLine(const UStep& step);

    // Sticker steps undone on the sticker itself.
    void UpdateStickerTransform(const UStep& step);
    void InstantiateSticker(const UStep& step);
    void DeleteSticker(const UStep& step);

    // "DBW_cashe/<name>.bytes"
    static std::string SnapshotPath(std::string_view name);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<PaintUndoManager>& t);

private:
    // What was written for each entry of undoSnapshots, to tell a good file from a damaged one.
    struct SnapshotRecord {
        bool written = false;
        std::size_t size = 0;
        std::uint64_t checksum = 0;
    };
    // An image to rebuild the canvas from: snapshot `number` (0: the base image).
    struct Image {
        int number = 0;
        std::vector<std::uint8_t> bytes;  // empty for the base image, which is copied in place
    };

    int Frequency() const { return snapshotFrequency > 0 ? snapshotFrequency : INT_MAX; }
    engine::DataFolder* Data() const;
    void PrepareCacheFolder();
    void DeleteCacheFiles();
    // Snapshot `number` if its file is whole and unchanged, else the next older good one, else
    // the base image; none when even the base does not fit the canvas.
    std::optional<Image> FindImage(int number) const;
    static void PutImage(Daubwork& engine, Image& image);
    std::optional<std::vector<std::uint8_t>> ReadSnapshot(int number) const;
    void ApplySettings(const UStep& step);
    void Replay(const UStep& step);
    void UndoSticker(const UStep& step);

    std::vector<SnapshotRecord> records_;  // parallel to undoSnapshots
};

// The checksum a snapshot is checked against when it is read back.
std::uint64_t SnapshotChecksum(const std::vector<std::uint8_t>& bytes);

}  // namespace daubwork
