// Undo history with snapshots in the data folder. A snapshot is trusted only when its file
// still has the size and checksum it was written with; otherwise undo falls back to an older
// snapshot or the base image and replays every step made after it.
#include "game/painting/PaintUndoManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "game/painting/tools/BitmapBrushesTools.h"
#include "game/painting/tools/FloodFillTools.h"
#include "game/painting/tools/VectorBrushesTools.h"

namespace daubwork {

using engine::Log;
using engine::Vec2;
using tools::BitmapBrushesTools;
using tools::FloodFillTools;
using tools::VectorBrushesTools;

namespace {


// Clears doingWork however the undo or redo ends.
struct WorkGuard {
    // A reference, so the guard must not outlive the manager whose flag it holds; the early
    // returns in undo and redo clear the flag through the destructor.
    bool& flag;
    explicit WorkGuard(bool& f) : flag(f) { flag = true; }
    ~WorkGuard() { flag = false; }
};

// Number 0 stands for the base image, as in Image::number, so a fallback log can pass n - 1 even
// when n is 1.
std::string Describe(int number) { return number > 0 ? "snapshot " + std::to_string(number) : "the base image"; }

}  // namespace

// Mixes the buffer eight bytes at a time, so a canvas-sized image costs one multiply per word
// instead of one per byte. Words are read in the machine's own byte order. The result is compared
// with records held in memory, so it need not match between machines.
std::uint64_t SnapshotChecksum(const std::vector<std::uint8_t>& bytes) {
    // The length goes into the seed, so buffers that differ just in their number of zero bytes
    // start from different states.
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        // Copying through memcpy avoids the alignment and aliasing trouble of reading the bytes
        // through a 64-bit pointer.
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    // Takes the 0 to 7 bytes left after the last whole word: with 20 bytes the loop above covers
    // 16 and this one the last 4.
    for (; i < bytes.size(); ++i) h = (h ^ bytes[i]) * 0x100000001B3ull;
    return h ^ (h >> 32);
}

std::string PaintUndoManager::SnapshotPath(std::string_view name) {
    return std::string(kCacheFolder) + "/" + std::string(name) + ".bytes";
}

// Can be null when the world has no data folder; the callers here check before using it.
engine::DataFolder* PaintUndoManager::Data() const { return world().services().data; }

// --- creation and the cache folder ----------------------------------------------------------

void PaintUndoManager::Awake() {
    steps.clear();
    redoSteps.clear();
    undoSnapshots.clear();
    records_.clear();
    // An engine that is already assigned is kept, and its undoEnabled and undoController are then
    // left as they are.
    if (!paintEngine) {
        if (Daubwork* engine = GetComponent<Daubwork>()) {
            paintEngine.Reset(engine);
            engine->undoEnabled = true;
            engine->undoController.Reset(this);
        } else {
            Log::Error("DBW: PaintUndoManger Cant find paint engine!");
        }
    }
    // Runs after records_ is emptied: a file left from earlier has no size or checksum to be
    // checked against, so it is removed.
    PrepareCacheFolder();
}

void PaintUndoManager::PrepareCacheFolder() {
    engine::DataFolder* data = Data();
    if (!data) {
        Log::Warning("DBW: there is no data folder; undo keeps no snapshots and replays from the base image");
        return;
    }
    if (data->Exists(kCacheFolder)) DeleteCacheFiles();
    else data->CreateFolder(kCacheFolder);
}

// Only regular files directly in the cache folder; the data folder refuses anything that
// leads outside it.
void PaintUndoManager::DeleteCacheFiles() {
    engine::DataFolder* data = Data();
    if (!data) return;
    // ListFiles gives names without the folder, so the folder is put back in front before
    // deleting.
    for (const std::string& name : data->ListFiles(kCacheFolder)) data->Delete(std::string(kCacheFolder) + "/" + name);
}

// --- history --------------------------------------------------------------------------------

void PaintUndoManager::AddStep(StepHandle step) {
    // Null handles are refused here because undo dereferences the step it takes off the stack.
    if (!step) {
        Log::Error("DBW: ERROR IN ADDING NEW STEP!");
        return;
    }
    // A full history turns the new step away rather than dropping its oldest one, which keeps step
    // positions lined up with snapshot numbers. The size is capped at INT_MAX first so that the
    // cast cannot overflow.
    if (int(std::min<std::size_t>(steps.size(), INT_MAX)) >= stackDepth) {
        stackFull = true;
        Log::Warning("DBW: StackFull");
        return;
    }
    steps.push_back(std::move(step));
    // The canvas must already show the step when it is added, since MakeSnapshot copies the pixels
    // as they are now. With a frequency of 10, snapshot 1 is made at step 10 and holds steps 1 to
    // 10, snapshot 2 at step 20. Frequency() turns zero or a negative setting into INT_MAX, so the
    // remainder never divides by zero.
    if (steps.size() % std::size_t(Frequency()) == 0) MakeSnapshot();
}

// Empties the history and its snapshots; the canvas pixels and the engine's base image are not
// touched.
void PaintUndoManager::ClearSteps() {
    steps.clear();
    redoSteps.clear();
    stackFull = false;
    ClearSnapshots();
}

void PaintUndoManager::ClearSnapshots() {
    totalSnaps = 0;
    numberOfStepsSinceLastSnapshot = 0;
    undoSnapshots.clear();
    records_.clear();
    engine::DataFolder* data = Data();
    if (!data) return;
    DeleteCacheFiles();
    if (!data->Exists(kCacheFolder)) data->CreateFolder(kCacheFolder);
}

// --- snapshots ------------------------------------------------------------------------------

void PaintUndoManager::MakeSnapshot() {
    Daubwork* engine = paintEngine.get();
    if (!engine) {
        Log::Warning("DBW: snapshot skipped, there is no paint engine");
        return;
    }
    // Counts up even if the write below fails, so snapshot n still stands for the first n blocks
    // of steps.
    totalSnaps += 1;
    const std::string name = std::to_string(totalSnaps);
    // The record starts as not written and becomes valid once WriteAtomic reports success. Size
    // and checksum come from the pixels in memory, not from the file, so they describe what the
    // file ought to hold.
    SnapshotRecord record{false, engine->pixels.size(), SnapshotChecksum(engine->pixels)};
    if (engine::DataFolder* data = Data()) {
        if (data->CreateFolder(kCacheFolder)) record.written = data->WriteAtomic(SnapshotPath(name), engine->pixels);
    }
    if (!record.written)
        Log::Warning("DBW: snapshot " + name + " could not be written; undo will rebuild from an older image");
    // Name and record are pushed together, also for a failed write, because ReadSnapshot finds
    // both at index number - 1.
    undoSnapshots.push_back(name);
    records_.push_back(record);
}

void PaintUndoManager::ClearSnapshot() {
    if (undoSnapshots.empty()) return;
    // A copy, because pop_back destroys the string and the path is still needed for the delete.
    const std::string name = undoSnapshots.back();
    const bool written = !records_.empty() && records_.back().written;
    undoSnapshots.pop_back();
    if (!records_.empty()) records_.pop_back();
    totalSnaps -= 1;
    engine::DataFolder* data = Data();
    // The existence check also catches a file lying under this name although its record says the
    // write failed.
    if (data && (written || data->Exists(SnapshotPath(name)))) data->Delete(SnapshotPath(name));
}

std::optional<std::vector<std::uint8_t>> PaintUndoManager::ReadSnapshot(int number) const {
    const Daubwork* engine = paintEngine.get();
    // Snapshot numbers start at 1 while the vectors start at 0; number 0, the base image, is not
    // read from a file and is turned away here.
    if (!engine || number < 1 || number > int(undoSnapshots.size())) return std::nullopt;
    const std::size_t index = std::size_t(number - 1);
    const std::string path = SnapshotPath(undoSnapshots[index]);
    // A missing record becomes a default one, whose written flag is false, so it is handled like a
    // failed write.
    const SnapshotRecord record = index < records_.size() ? records_[index] : SnapshotRecord{};
    if (!record.written) {
        Log::Warning("DBW: " + path + " was never written");
        return std::nullopt;
    }
    engine::DataFolder* data = Data();
    auto bytes = data ? data->Read(path) : std::nullopt;
    if (!bytes) {
        Log::Warning("DBW: " + path + " is missing or unreadable");
        return std::nullopt;
    }
    // Two separate checks: against the record, for a file cut short or grown, and against the
    // canvas, for one whose size has changed since the snapshot.
    if (bytes->size() != record.size || bytes->size() != engine->CanvasBytes()) {
        Log::Warning("DBW: " + path + " holds " + std::to_string(bytes->size()) + " bytes, the canvas needs " +
                     std::to_string(engine->CanvasBytes()));
        return std::nullopt;
    }
    // Comes last because it has to run through the whole image; it finds changes that leave the
    // length the same.
    if (SnapshotChecksum(*bytes) != record.checksum) {
        Log::Warning("DBW: " + path + " was changed since it was written");
        return std::nullopt;
    }
    return bytes;
}

std::optional<PaintUndoManager::Image> PaintUndoManager::FindImage(int number) const {
    const Daubwork* engine = paintEngine.get();
    if (!engine) return std::nullopt;
    // Walks from the wanted snapshot towards older ones and stops at the first that passes
    // ReadSnapshot. The caller must compare the returned number with the one it asked for, since
    // an older image needs more steps replayed.
    for (int n = std::min(number, int(undoSnapshots.size())); n >= 1; --n) {
        if (auto bytes = ReadSnapshot(n)) return Image{n, std::move(*bytes)};
        Log::Warning("DBW: falling back from " + Describe(n) + " to " + Describe(n - 1));
    }
    if (engine->undoPixels.size() != engine->CanvasBytes() || engine->undoPixels.empty()) {
        Log::Warning("DBW: the base image does not fit the canvas");
        return std::nullopt;
    }
    // The bytes stay empty on purpose; number 0 tells PutImage to copy undoPixels itself.
    return Image{0, {}};
}

// The base image is copied into the canvas's own buffer: no new canvas-sized allocation (and
// no fresh pages to fault in) on every undo that rebuilds from it.
void PaintUndoManager::PutImage(Daubwork& engine, Image& image) {
    // A snapshot's bytes are moved in instead, which replaces the canvas's buffer, so pointers
    // into the old pixels must not be kept across this call.
    if (image.number == 0) engine.pixels.assign(engine.undoPixels.begin(), engine.undoPixels.end());
    else engine.pixels = std::move(image.bytes);
}

// Restores the image alone, without replaying later steps. The base image counts as a success too,
// so true does not mean that a snapshot file was read.
bool PaintUndoManager::LoadSnapshot() {
    Daubwork* engine = paintEngine.get();
    if (!engine) return false;
    auto image = FindImage(totalSnaps);
    if (!image) return false;
    PutImage(*engine, *image);
    engine->MarkAllDirty();
    engine->textureNeedsUpdate = true;
    return true;
}

// --- undo -----------------------------------------------------------------------------------

void PaintUndoManager::UndoLastStep() {
    // doingWork turns away an undo that is requested while another undo or redo is still running.
    if (doingWork || steps.empty()) return;
    Daubwork* engine = paintEngine.get();
    if (!engine) {
        Log::Warning("DBW: undo skipped, there is no paint engine");
        return;
    }
    WorkGuard guard(doingWork);
    const int frequency = Frequency();
    const std::size_t count = steps.size();  // before the pop
    const int remaining = int(std::min<std::size_t>(count - 1, INT_MAX));
    const int r = int(count % std::size_t(frequency));

    // Which image the canvas is rebuilt from and how many steps are replayed onto it.
    int wanted = 0, replay = 0;
    bool dropNewest = false;
    if (r != 0 && totalSnaps >= 1) {
        Log::Info("sdfsdfsdfsdfdsfd");
        wanted = totalSnaps;
        replay = r;
    } else {
        Log::Info("asdsadsa");
        // On a block boundary the newest snapshot already contains the step being undone, so it
        // cannot serve as the starting image and is dropped further down.
        dropNewest = !undoSnapshots.empty();
        wanted = totalSnaps - (dropNewest ? 1 : 0);
        // With a frequency of 10 and 20 steps, snapshot 2 is dropped, snapshot 1 is wanted and
        // min(19, 9) = 9 replays steps 11 to 19. With 5 steps and no snapshot yet, the base image
        // is wanted and min(4, 9) = 4 replays steps 1 to 4.
        replay = std::min(remaining, frequency - 1);
        Log::Info("NUM OF SNAPS " + std::to_string(replay));
    }
    // Looked up before anything is popped or deleted, so a failure leaves the history, the
    // snapshots and the canvas as they were.
    auto image = FindImage(wanted);
    if (!image) {
        Log::Error("DBW: undo skipped, no image is left to rebuild the canvas from");
        return;
    }
    // For example, with a frequency of 10 and 25 steps, snapshot 2 is wanted. If only snapshot 1
    // is good, 24 steps remain and 10 are in the image, so 14 are replayed, steps 11 to 24. From
    // the base image it would be all 24.
    if (image->number != wanted) {
        // An older image lacks every step after its block; replay them all.
        replay = remaining - std::min(remaining, image->number * frequency);
        Log::Warning("DBW: undo rebuilds from " + Describe(image->number) + " and replays " + std::to_string(replay) +
                     " steps");
    }

    StepHandle undone = steps.back();
    // The step must be gone before UndoRedrawSteps runs, because that takes its steps from the
    // back of this list and would draw the undone one again.
    steps.pop_back();
    if (dropNewest) ClearSnapshot();
    PutImage(*engine, *image);
    // This field is how the replay count reaches UndoRedrawSteps, which has no parameters.
    numberOfStepsSinceLastSnapshot = replay;
    UndoRedrawSteps();
    UndoSticker(*undone);
    redoSteps.push_back(std::move(undone));
}

void PaintUndoManager::UndoRedrawSteps() {
    Daubwork* engine = paintEngine.get();
    if (!engine) return;
    UStep saved;
    // Replaying overwrites the engine's brush, colours and modes with those of each step, so the
    // user's current settings are kept here and put back at the end.
    saved.SetStepPropertiesFromEngine(*engine);

    std::vector<StepHandle> tmp;
    const int n = numberOfStepsSinceLastSnapshot;
    if (n <= 0) {
        Log::Info("NO UNDO WITH SC");
    } else {
        // Moves the newest n steps aside, newest first, and stops early if the history is shorter
        // than n.
        for (int i = 0; i < n && !steps.empty(); ++i) {
            tmp.push_back(std::move(steps.back()));
            steps.pop_back();
            Log::Info("Add to tmp stack!");
        }
        Log::Info("UNDO WITH SC");
    }
    Log::Info("TMP COUNT " + std::to_string(tmp.size()));

    // Walking tmp backwards restores the original order, which matters because later strokes paint
    // over earlier ones. For steps A, B, C and n = 2, tmp holds C, B; B is drawn and put back,
    // then C.
    for (auto it = tmp.rbegin(); it != tmp.rend(); ++it) {
        if (*it) {
            ApplySettings(**it);
            Replay(**it);
        }
        // An empty handle is put back as well, so the step count, and with it the snapshot blocks,
        // stays the same.
        steps.push_back(std::move(*it));
    }

    engine->MarkAllDirty();
    engine->textureNeedsUpdate = true;
    engine->UpdateTexture();
    ApplySettings(saved);
}

void PaintUndoManager::ApplySettings(const UStep& step) {
    // Dereferenced without a check: callers must have made sure that the engine exists.
    Daubwork& e = *paintEngine;
    // Both comparisons come before SetPropertiesFromStep, which can change the engine fields they
    // look at. Reading a brush or pattern again is then needed just when the texture differs from
    // the current one.
    const bool brushDiffers = step.brushTexture != e.customBrush;
    const bool patternDiffers = step.patternTexture != e.pattenTexture;
    step.SetPropertiesFromStep(e);
    if (brushDiffers) {
        e.ReadCurrentCustomBrush();
        // The rectangle of a vector step is its own size, not the brush texture's.
        e.customBrushWidth = step.brushWidth;
        e.customBrushHeight = step.brushHeight;
    }
    // A step without a pattern has nothing to read, so a change to null is skipped.
    if (patternDiffers && step.patternTexture) e.ReadCurrentCustomPattern(step.patternTexture);
}

// Expects ApplySettings to have run for the same step: the shapes and lines below take their mode,
// size and colour from the engine, not from the step.
void PaintUndoManager::Replay(const UStep& step) {
    Daubwork& e = *paintEngine;
    const std::vector<Vec2>& points = step.drawCoordinates;
    auto shapeAt = [&](Vec2 p) {
        // Positions are cut toward zero, so 12.9 paints at pixel 12.
        const int x = Trunc(p.x), y = Trunc(p.y);
        switch (step.type) {
            case 0:
            case 3: BitmapBrushesTools::DrawCustomBrush2(x, y, e); break;
            case 1: {
                // As the stroke drew it: pattern shapes in Pattern mode or with the pattern brush
                // mode, plain shapes with the default brush mode.
                const bool pattern = e.drawMode == DrawMode::Pattern || e.brushMode == BrushProperties::Pattern;
                const bool circle = e.vectorBrushType == VectorBrush::Circle;
                if (pattern) {
                    if (circle) VectorBrushesTools::DrawPatternCircle(x, y, e);
                    else VectorBrushesTools::DrawPatternRectangle(x, y, e);
                } else if (e.brushMode == BrushProperties::Default) {
                    if (circle) VectorBrushesTools::DrawCircle(x, y, e);
                    else VectorBrushesTools::DrawRectangle(x, y, e);
                }
                break;
            }
            default: break;
        }
    };

    switch (step.type) {
        case 0:
        case 1:
        case 3: {
            if (step.recordsLines) {
                // The lines the stroke drew, each after the positions painted before it.
                std::size_t next = 0;
                auto linesUpTo = [&](std::size_t painted) {
                    // Relies on strokeLines being ordered by afterCoordinates, since next only
                    // moves forward. A negative count is treated as 0.
                    while (next < step.strokeLines.size() &&
                           std::size_t(std::max(0, step.strokeLines[next].afterCoordinates)) <= painted) {
                        e.DrawToolLine(step.strokeLines[next].start, step.strokeLines[next].end);
                        ++next;
                    }
                };
                // Draws the lines recorded before any position was painted.
                linesUpTo(0);
                for (std::size_t i = 0; i < points.size(); ++i) {
                    // Positions beyond the end of shapeDrawn count as painted, so a short or empty
                    // list hides nothing.
                    if (i >= step.shapeDrawn.size() || step.shapeDrawn[i]) shapeAt(points[i]);
                    // With three positions and a line whose afterCoordinates is 2, the order is
                    // first shape, second shape, line, third shape, so overlaps come out as in the
                    // live stroke.
                    linesUpTo(i + 1);
                }
                // Flushes lines whose count is larger than the number of positions, which the loop
                // would otherwise leave undrawn.
                linesUpTo(SIZE_MAX);
            } else {
                for (std::size_t i = 0; i < points.size(); ++i) {
                    shapeAt(points[i]);
                    // The last position has no successor to join. Three bitmap positions give
                    // shape, line, shape, line, shape; vector steps get shapes without joining
                    // lines.
                    if (i + 1 >= points.size()) continue;
                    if (step.type == 0) BitmapBrushesTools::DrawLineWithBrush(points[i], points[i + 1], e);
                    if (step.type == 3) BitmapBrushesTools::DrawStampLineWithBrush(points[i], points[i + 1], e);
                }
            }
            break;
        }
        case 2:
            // Fills run in recorded order, each on the canvas as the one before left it.
            for (const Vec2& p : points) FloodFillTools::SelectFill(e)(Trunc(p.x), Trunc(p.y), e);
            break;
        case 4:
            if (e.multitouchEnabled) DrawMultiTouchLine(step);
            else DrawSingleTouchLine(step);
            break;
        default: break;  // sticker steps draw nothing
    }
}

void PaintUndoManager::DrawSingleTouchLine(const UStep& step) {
    if (Daubwork* engine = paintEngine.get()) engine->DrawLinePath(step.drawCoordinates);
}

void PaintUndoManager::DrawMultiTouchLine(const UStep& step) {
    Daubwork* engine = paintEngine.get();
    if (!engine) return;
    // Without finger lists the whole stroke is drawn as one path, so such a step still replays
    // with multi-touch on.
    if (step.touchCoordinates.empty()) {
        DrawSingleTouchLine(step);
        return;
    }
    // One path per finger keeps strokes made at the same time apart: with indices 0, 2 for one
    // finger and 1, 3 for another, position 0 joins 2 and 1 joins 3. Indices outside
    // drawCoordinates are skipped.
    for (const TouchCoordinates& finger : step.touchCoordinates) {
        std::vector<Vec2> path;
        for (int index : finger.coordinatesIndex)
            if (index >= 0 && std::size_t(index) < step.drawCoordinates.size())
                path.push_back(step.drawCoordinates[std::size_t(index)]);
        engine->DrawLinePath(path);
    }
}

// --- stickers -------------------------------------------------------------------------------

void PaintUndoManager::UndoSticker(const UStep& step) {
    // Each kind gets its opposite: a deleted sticker is shown again, a transformed one gets its
    // stored state back, an added one is hidden. Painting steps fall through, as the canvas has
    // already been rebuilt for them.
    switch (step.type) {
        case -3: InstantiateSticker(step); break;
        case -2: UpdateStickerTransform(step); break;
        case -1: DeleteSticker(step); break;
        default: break;
    }
}

void PaintUndoManager::UpdateStickerTransform(const UStep& step) {
    engine::GameObject* sticker = step.sticker.get();
    if (!sticker) {
        Log::Warning("DBW: sticker step without its sticker; nothing restored");
        return;
    }
    engine::Transform& t = sticker->transform();
    t.SetLocalScale(step.stickerScale);
    // The step stores a 2D position, so z is set to 0.
    t.SetLocalPosition({step.stickerLocalPos.x, step.stickerLocalPos.y, 0});
    t.SetLocalEulerZ(step.StickerRotationZ());
}

void PaintUndoManager::InstantiateSticker(const UStep& step) {
    if (engine::GameObject* sticker = step.sticker.get()) sticker->SetActive(true);
    else Log::Warning("DBW: sticker step without its sticker; nothing shown");
}

void PaintUndoManager::DeleteSticker(const UStep& step) {
    // The sticker is switched off rather than destroyed, so the step's reference to it stays
    // usable.
    if (engine::GameObject* sticker = step.sticker.get()) sticker->SetActive(false);
    else Log::Warning("DBW: sticker step without its sticker; nothing hidden");
}

// --- redo -----------------------------------------------------------------------------------

void PaintUndoManager::RedoLastStep() {
    if (doingWork || redoSteps.empty()) return;
    Daubwork* engine = paintEngine.get();
    if (!engine) {
        Log::Warning("DBW: redo skipped, there is no paint engine");
        return;
    }
    WorkGuard guard(doingWork);
    StepHandle step = std::move(redoSteps.back());
    redoSteps.pop_back();
    if (!step || step->type < 0 || step->type > 4) return;
    UStep saved;
    saved.SetStepPropertiesFromEngine(*engine);
    Log::Info("Redo STEP EXEC");
    ApplySettings(*step);
    if (step->type == 0 && step->brushMode == BrushProperties::Default) Log::Info("DEF-R MODE");
    // Draws straight onto the current canvas, with no image restored first, because the canvas
    // already shows the steps before this one.
    Replay(*step);
    steps.push_back(step);
    engine->textureNeedsUpdate = true;
    engine->UpdateTexture();
    ApplySettings(saved);
    // Every block of steps keeps its snapshot, also when it is completed by a redo.
    if (steps.size() % std::size_t(Frequency()) == 0) MakeSnapshot();
}

// --- reflection -----------------------------------------------------------------------------

void PaintUndoManager::Reflect(engine::TypeBuilder<PaintUndoManager>& t) {
    // The strings are independent of the C++ names, so renaming a member does not change the name
    // it is reflected under. The step lists, undoSnapshots and records_ are not exposed; the
    // operations listed take no arguments.
    t.Name("PaintUndoManager")
        .Base<engine::Component>()
        .Field("paintEngine", &PaintUndoManager::paintEngine)
        .Field("doingWork", &PaintUndoManager::doingWork)
        .Field("stackDepth", &PaintUndoManager::stackDepth)
        .Field("stackFull", &PaintUndoManager::stackFull)
        .Field("snapshotFrequency", &PaintUndoManager::snapshotFrequency)
        .Field("totalSnaps", &PaintUndoManager::totalSnaps)
        .Field("numberOfStepsSinceLastSnapshot", &PaintUndoManager::numberOfStepsSinceLastSnapshot)
        .Op("UndoLastStep", &PaintUndoManager::UndoLastStep)
        .Op("RedoLastStep", &PaintUndoManager::RedoLastStep)
        .Op("ClearSteps", &PaintUndoManager::ClearSteps)
        .Op("ClearSnapshots", &PaintUndoManager::ClearSnapshots)
        .Op("MakeSnapshot", &PaintUndoManager::MakeSnapshot)
        .Op("ClearSnapshot", &PaintUndoManager::ClearSnapshot)
        .Op("UndoRedrawSteps", &PaintUndoManager::UndoRedrawSteps);
}

}  // namespace daubwork
