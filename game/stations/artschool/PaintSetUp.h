// The art school's scene controller: prepares the canvas and the line-art mask, switches
// between the fill tool and the bitmap brushes, applies the chosen colour, moves to the next
// drawing, runs undo behind the loading overlay, saves the picture and ends the station.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"

namespace engine {
class Slider;
}

namespace game {

class PaintSetUp final : public engine::Component {
public:
    static constexpr int kFamilies = 10, kSizes = 5;
    static constexpr int kCanvasSize = 1024;
    // The longest the overlay waits for an undo that does not report its end.
    static constexpr float kUndoWaitLimit = 5.0f;

    // Set in the scene.
    bool drawingIsVisible = true;
    std::vector<std::string> drawings;  // line-art pictures, in order
    std::vector<std::string> bmp1, bmp2, bmp3, bmp4, bmp5, bmp6, bmp7, bmp8, bmp9, bmp10;
    engine::Ref<daubwork::Daubwork> paintEngine;
    engine::Ref<engine::Slider> brushSize;
    engine::Ref<engine::GameObject> loading;
    engine::Ref<daubwork::PaintUndoManager> undoManager;
    std::string picturesFolder = "Pictures";

    // State.
    int currentDrawing = 0;
    daubwork::TextureHandle currentBrush;
    std::vector<std::vector<std::string>> bmps;
    engine::Color currentColor{1, 1, 1, 1};
    engine::Ref<engine::GameObject> currentShade;
    daubwork::DrawMode currentDrawMode = daubwork::DrawMode::Stamp;
    daubwork::FilterMode tempFilterMode = daubwork::FilterMode::Point;
    int bmpsIndex = 0;
    int bmpIndex = 0;
    bool maskForBrush = false;
    std::string lastSavedPicture;  // data-folder path of the last picture saved

    void Start() override;

    void SetUpFloodFillBrush();
    void SetUpBitmapBrush();
    void ChangePalette(int index);
    void ChangeColor(engine::GameObject* go);
    void ChangeBitmap(int index);
    void UpdateBmpIndex();
    void UpdateBrushSize();
    void EnableDrawing();
    void NextDrawing();
    void StartUndoCoroutine();
    void PopUpDialogYesButton();
    void SetDrawing();
    void SetUpQuadPaint();
    static daubwork::TextureHandle GenerateColoredTex(int width, int height, daubwork::Color32 c);
    void PaintingFinished();
    // The photo button: the picture with its line art and stickers as a PNG in the data folder.
    void SavePicture();
    // The picture as it is shown (paint, line art, stickers), canvas-sized, bottom row first.
    std::vector<std::uint8_t> ComposePicture() const;

    static void Reflect(engine::TypeBuilder<PaintSetUp>& t);

private:
    daubwork::Daubwork* Engine() const;
    bool LoadingShown() const;
    void ShowLoading(bool on);
    engine::Task NextDrawingSequence();
    engine::Task UndoSequence();
    // The level of this station in the run's level table, or -1.
    int StationLevelIndex() const;
    bool NextLevelStillLocked() const;
};

}  // namespace game
