// One undo step of the painting engine: a stroke or fill with the brush settings it was made
// with and its pixel positions, or a sticker change recorded as data.
#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/painting/PaintTexture.h"
#include "game/painting/PaintTypes.h"

namespace daubwork {

class Daubwork;

// For one finger of a multi-touch line stroke, the indices into drawCoordinates it produced.
struct TouchCoordinates {
    int fingerId = 0;
    std::vector<int> coordinatesIndex;
};

// A joining line the stroke drew live, between two of its samples. It was drawn after the
// first `afterCoordinates` entries of drawCoordinates had been painted, so a replay can draw
// it at the same moment.
struct StrokeLine {
    engine::Vec2 start{0, 0}, end{0, 0};
    int afterCoordinates = 0;
};

class UStep {
public:
    // Kinds: -3 sticker deleted, -2 sticker transformed, -1 sticker added, 0 bitmap brush,
    // 1 vector or pattern, 2 flood fill, 3 stamp, 4 line.
    int type = 0;
    BrushProperties brushMode = BrushProperties::Default;
    DrawMode drawMode = DrawMode::CustomBrush;
    int brushSize = 24;
    TextureHandle brushTexture;
    TextureHandle patternTexture;
    bool useAdditiveColors = true;
    bool canDrawOnBlack = true;
    engine::Color paintColor{1, 0, 0, 1};
    bool useLockArea = false;
    bool useCustomBrushAlpha = true;
    bool connectBrushStrokes = true;
    bool useMaskLayerOnly = false;
    bool useTreshold = false;
    bool useMaskImage = false;
    float brushAlphaStrength = 0.5f;
    std::vector<engine::Vec2> drawCoordinates;
    VectorBrush vectorBrushType = VectorBrush::Circle;
    int brushWidth = 0, brushHeight = 0;
    bool isLine = false;
    int lineEgdeSize = 0;
    bool isPatternLine = false;
    std::vector<TouchCoordinates> touchCoordinates;
    engine::Vec2 stickerLocalPos{0, 0};
    engine::Vec3 stickerScale{1, 1, 1};
    glm::quat stickerRotation{1, 0, 0, 0};
    engine::Ref<engine::GameObject> sticker;

    // The joining lines drawn live. A step made by the engine's pointer paths records them
    // (recordsLines), and its replay draws exactly those; a step built elsewhere replays with a
    // line between every two consecutive positions of bitmap and stamp strokes.
    bool recordsLines = false;
    std::vector<StrokeLine> strokeLines;
    // Beside drawCoordinates in such a step: whether the tool painted at that position (a
    // brush held still, or back on the canvas after a gap, records a position it did not paint).
    std::vector<bool> shapeDrawn;

    UStep() = default;
    explicit UStep(int kind) : type(kind) {}

    void SetStepPropertiesFromEngine(const Daubwork& engine);
    void SetPropertiesFromStep(Daubwork& engine) const;
    // Appends the index of the newest drawCoordinates entry to finger fId's list.
    void AddTouchCoordinate(int fId);

    // Sticker state before a change; rotation about z in degrees.
    void SetStickerRotationZ(float degrees);
    float StickerRotationZ() const;
};

using StepHandle = std::shared_ptr<UStep>;

}  // namespace daubwork
