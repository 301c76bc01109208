// Undo steps: copying the brush settings between a step and the engine, and the per-finger
// index lists of multi-touch line strokes.
#include "game/painting/UStep.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "game/painting/Daubwork.h"

namespace daubwork {

// Carries brush settings between a step and the engine, files stroke positions under the finger
// that made them, and turns a sticker's z rotation into a quaternion and back. The two settings
// methods mirror each other field for field, so a setting added to one must be added to the other
// or a replay loses it. Neither touches the step's type, positions or sticker data. A position
// must already be in drawCoordinates when AddTouchCoordinate files its index.
void UStep::SetStepPropertiesFromEngine(const Daubwork& e) {
    brushMode = e.brushMode;
    drawMode = e.drawMode;
    brushSize = e.brushSize;
    brushTexture = e.customBrush;
    patternTexture = e.pattenTexture;
    useAdditiveColors = e.useAdditiveColors;
    canDrawOnBlack = e.canDrawOnBlack;
    paintColor = ToColor(e.paintColor);
    useLockArea = e.useLockArea;
    useCustomBrushAlpha = e.useCustomBrushAlpha;
    connectBrushStrokes = e.connectBrushStokes;
    useMaskLayerOnly = e.useMaskLayerOnly;
    useTreshold = e.useThreshold;
    useMaskImage = e.useMaskImage;
    brushAlphaStrength = e.brushAlphaStrength;
    vectorBrushType = e.vectorBrushType;
    brushWidth = e.customBrushWidth;
    brushHeight = e.customBrushHeight;
    isLine = e.isLinePaint;
    lineEgdeSize = e.lineEdgeSize;
    isPatternLine = e.isPatternLine;
}

// Overwrites the engine's current settings, so a caller that needs them afterwards must keep them
// first. Texture handles and sizes are set here, but customBrushBytes and patternBrushBytes, which
// the bitmap brush reads, stay as they are.
void UStep::SetPropertiesFromStep(Daubwork& e) const {
    e.brushMode = brushMode;
    e.drawMode = drawMode;
    e.brushSize = brushSize;
    e.customBrush = brushTexture;
    e.pattenTexture = patternTexture;
    e.useAdditiveColors = useAdditiveColors;
    e.canDrawOnBlack = canDrawOnBlack;
    e.paintColor = ToColor32(paintColor);
    e.useLockArea = useLockArea;
    e.useCustomBrushAlpha = useCustomBrushAlpha;
    e.connectBrushStokes = connectBrushStrokes;
    e.useMaskLayerOnly = useMaskLayerOnly;
    e.useThreshold = useTreshold;
    e.useMaskImage = useMaskImage;
    e.brushAlphaStrength = brushAlphaStrength;
    e.vectorBrushType = vectorBrushType;
    e.customBrushWidth = brushWidth;
    e.customBrushHeight = brushHeight;
    e.isLinePaint = isLine;
    e.lineEdgeSize = lineEgdeSize;
    e.isPatternLine = isPatternLine;
}

void UStep::AddTouchCoordinate(int fId) {
    engine::Log::Info("ADD TOUCH COORDINATE");
    if (drawCoordinates.empty()) {
        engine::Log::Warning("DBW: touch coordinate not added, the step has no positions");
        return;
    }
    const int last = int(drawCoordinates.size()) - 1;
    if (touchCoordinates.empty()) {
        engine::Log::Info("ADD TOUCH COORDINATE FIRST TIME");
        touchCoordinates.push_back({fId, {last}});
        return;
    }
    // Fingers may interleave: positions 0 to 3 made by fingers 7, 8, 7, 8 leave the lists {0, 2}
    // and {1, 3}.
    for (TouchCoordinates& t : touchCoordinates) {
        if (t.fingerId == fId) {
            engine::Log::Info("ADD TOUCH COORDINATE EXISTING");
            t.coordinatesIndex.push_back(last);
            return;
        }
    }
    engine::Log::Info("ADD TOUCH NEW");
    touchCoordinates.push_back({fId, {last}});
}

void UStep::SetStickerRotationZ(float degrees) {
    stickerRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

// Reads z and w alone, so it suits pure z rotations. Doubling the atan2 half angle gives a result
// within 360 degrees either way: 270 comes back as 270, but 450 as -270.
float UStep::StickerRotationZ() const {
    return glm::degrees(2.0f * std::atan2(stickerRotation.z, stickerRotation.w));
}

}  // namespace daubwork
