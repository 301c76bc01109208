// The texture-painting engine: one component per canvas object. It owns the canvas buffers
// and brush settings, turns pointer samples into canvas pixels, runs the drawing tools
// (tools/), records strokes as undo steps and uploads only the changed rows of the canvas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/painting/CanvasSeams.h"
#include "game/painting/LockMarks.h"
#include "game/painting/PaintTexture.h"
#include "game/painting/PaintTypes.h"
#include "game/painting/UStep.h"

// The engine's own namespace `Daubwork` is `daubwork` here (the class keeps its name `Daubwork`),
// and its tool namespace `Daubwork.Tools` is `daubwork::tools`.
namespace daubwork {

class PaintUndoManager;

// Working memory the region operations keep between calls, so a fill costs what its region
// costs rather than what the canvas costs. Only FloodFillTools touches it.
struct RegionScratch {
    struct Span {
        int x1, x2, y, dy;
    };
    struct Run {
        int y, x1, x2;  // inclusive
    };
    std::vector<Span> spans;
    // Visited bits of a walk, (width / 64 + 1) words a row; all zero between calls.
    std::vector<std::uint64_t> visited;
    int visitedWidth = 0, visitedHeight = 0;
    // The runs the last marking operation left in lockMaskPixels; outside them it holds only
    // zeros. Valid while lockMaskPixels still has marksGeneration and the canvas its shape.
    std::vector<Run> runs, newRuns;
    bool marksKnown = false;
    std::uint64_t marksGeneration = 0;
    int marksWidth = 0, marksHeight = 0;
};

// Rows of `pixels` changed since the last upload.
class DirtyRows {
public:
    void Resize(int height);
    void Mark(int y0, int y1);  // inclusive, clipped to the canvas
    void MarkAll();
    void Clear();
    bool Any() const { return first_ <= last_; }
    // Calls fn(firstRow, rowCount) for each run of changed rows, bottom up.
    template <class F>
    void ForEachRun(F&& fn) const {
        int y = first_;
        while (y <= last_) {
            while (y <= last_ && !rows_[std::size_t(y)]) ++y;
            const int start = y;
            while (y <= last_ && rows_[std::size_t(y)]) ++y;
            if (y > start) fn(start, y - start);
        }
    }

private:
    std::vector<std::uint8_t> rows_;
    int first_ = 0, last_ = -1;
};

class Daubwork : public engine::Component {
public:
    static constexpr int kFingerSlots = 20;

    // One engine per canvas object, as the scene component it is; never copied.
    Daubwork() = default;

    // --- fields, in the order of the engine's declaration ------------------------------------
    bool drawEnabled = false;
    engine::Ref<PaintUndoManager> undoController;
    BrushProperties brushMode = BrushProperties::Default;
    int paintLayerMask = -1;  // every layer
    bool createCanvasMesh = true;
    bool connectBrushStokes = true;
    Color32 paintColor{255, 0, 0, 255};
    int brushSize = 24;
    bool useAdditiveColors = true;
    float brushAlphaStrength = 0.5f;
    DrawMode drawMode = DrawMode::CustomBrush;
    bool useLockArea = false;
    bool useMaskLayerOnly = false;
    bool useThreshold = false;
    std::uint8_t paintThreshold = 128;
    // Area lock of the current stroke: first byte of a pixel is 1 when the stroke may paint it.
    // Handing in a buffer or writing through it bumps its generation, which tells the region
    // operations (they clear only where they marked last time) to clear it in full.
    LockMarks lockMaskPixels;
    bool canDrawOnBlack = true;
    std::string targetTexture = "_MainTex";
    FilterMode filterMode = FilterMode::Point;
    Color32 clearColor{255, 255, 255, 255};
    bool useMaskImage = false;
    TextureHandle maskTex;
    TextureHandle customBrush;
    bool useCustomBrushAlpha = true;
    std::vector<std::uint8_t> customBrushBytes;  // rows bottom first, stride customBrushWidth
    int customBrushWidth = 0;
    int customBrushHeight = 0;
    int customBrushWidthHalf = 0;
    std::vector<std::uint8_t> patternBrushBytes;  // column by column: (x * height + y) * 4
    int customPatternWidth = 0;
    int customPatternHeight = 0;
    std::vector<std::uint8_t> undoPixels;
    bool undoEnabled = false;
    StepHandle drawUndoStep;
    // Buffers: 4 bytes a pixel (R, G, B, A), bottom row first: pixel (x, y) starts at byte
    // (y * texWidth + x) * 4.
    std::vector<std::uint8_t> pixels;
    // Line-art mask, indexed with the canvas width; alpha 255 marks line pixels.
    std::vector<std::uint8_t> maskPixels;
    std::vector<std::uint8_t> clearPixels;
    TextureHandle tex;  // what the display shows; refreshed from pixels by UpdateTexture
    int texWidth = 0;
    int texHeight = 0;
    engine::Touch touch;
    CanvasRayHit hit;
    bool wentOutside = false;
    bool usingClearingImage = false;
    engine::Vec2 pixelUV{0, 0}, pixelUVOld{0, 0};
    std::vector<engine::Vec2> pixelUVs, pixelUVOlds;
    engine::Vec2 pixelUVStamp{5000, 5000};
    bool textureNeedsUpdate = false;
    TextureHandle pattenTexture;
    engine::Ref<engine::GameObject> raySource;
    bool useAlternativeRay = false;
    bool multitouchEnabled = false;
    bool isLinePaint = false;
    int lineEdgeSize = 0;
    engine::Vec2 pixelUV_older{0, 0};
    std::vector<engine::Vec2> pixelUV_olders;
    VectorBrush vectorBrushType = VectorBrush::Circle;
    bool isPatternLine = false;
    int brushSizeTmp = 24;
    bool useSmartFloodFill = false;
    bool drawIntended = false;
    bool floodFillDrawn = false;
    TextureHandle maskToShow;

    // Scene settings that stand for what the canvas material carries: the name of the material,
    // the asset path of the texture in its targetTexture slot (the clearing image), and the
    // asset paths of maskTex and customBrush. Empty: none.
    std::string materialName;
    std::string canvasTextureAsset;
    std::string maskTexAsset;
    std::string customBrushAsset;

    RegionScratch regionScratch;

    // --- operations called by the game --------------------------------------------------------
    bool SetBitmapBrush(TextureHandle brushTexture, BrushProperties brushType, bool isAditiveBrush,
                        bool brushCanDrawOnBlack, engine::Color brushColor, bool usesLockMasks, bool useBrushAlpha,
                        TextureHandle brushPattern);
    bool SetVectorBrush(VectorBrush type, int sizeX, int sizeY, engine::Color brushColor, TextureHandle pattern,
                        bool isAditiveBrush, bool brushCanDrawOnBlack, bool usesLockMasks, bool useBrushAlpha);
    bool SetFloodFIllBrush(engine::Color floodColor, bool usesLockMasks);
    void SetLineBrush(int sizeOfBrush, int edgeSize, engine::Color color, TextureHandle lineCorePattern,
                      TextureHandle lineEdgePattern);
    bool SetMandalaTexture(TextureHandle texture, FilterMode mode);
    bool SetDrawingTexture(TextureHandle texture);
    bool SetMandalaMask(TextureHandle texture, FilterMode mode);
    bool SetDrawingMask(TextureHandle texture);
    void SetMaskTextureMode();
    void EquilizePixelUVs();
    void DrawOnPointerUp();
    void ImmediateDraw(engine::GameObject* raySourceObject);
    bool IsRaycastInsideMask(engine::Vec2 screenPosition);
    void ClearImage();
    void ClearImageWithImage();
    void UpdateTexture();
    // False (and logged, nothing copied) when the two buffers differ in size.
    bool CopyUndoPixels(std::vector<std::uint8_t>& destiniation) const;
    void CreateAreaLockMask(int x, int y);
    // True when the two bytes differ by at most paintThreshold.
    bool CompareThreshold(std::uint8_t a, std::uint8_t b) const {
        return std::abs(int(a) - int(b)) <= int(paintThreshold);
    }

    // Start-up (run before the first frame) and the brush and pattern readers.
    void InitializeEverything();
    void ReadCurrentCustomBrush();
    void ReadCurrentCustomPattern(const TextureHandle& patternTexture);

    // Input paths of the per-frame step.
    void MousePaint3();
    void MousePaint();  // MousePaint3 without the drawIntended rules; not called per frame
    void MousePaint2();
    void TouchPaint();

    // The joining line of the active tool between two samples (the connect step), and the
    // line-mode drawing of a recorded path; undo replays through these too.
    void DrawToolLine(engine::Vec2 from, engine::Vec2 to);
    void DrawLinePath(const std::vector<engine::Vec2>& points);

    // --- changed-row tracking ------------------------------------------------------------------
    // Tools mark the rows they wrote; code that writes `pixels` any other way marks them too (or
    // everything). A set textureNeedsUpdate with no row marked uploads the whole canvas.
    void MarkRowsDirty(int y0, int y1) { dirtyRows_.Mark(y0, y1); }
    void MarkAllDirty() { dirtyRows_.MarkAll(); }
    const DirtyRows& dirtyRows() const { return dirtyRows_; }

    // --- seams ---------------------------------------------------------------------------------
    void SetDisplay(CanvasDisplay* display) { display_ = display; }
    CanvasDisplay* display() const { return display_; }
    void SetRaycaster(CanvasRaycaster* raycaster) { raycaster_ = raycaster; }
    // The canvas rectangle's world corners (bottom-left, top-left, top-right, bottom-right);
    // none when the object has no UI rectangle.
    std::optional<std::array<engine::Vec3, 4>> CanvasWorldCorners() const;
    // The built-in mapping: a world point onto the canvas rectangle.
    CanvasRayHit CastWorldPointOntoRect(engine::Vec2 worldPoint) const;

    std::size_t CanvasBytes() const { return std::size_t(std::max(texWidth, 0)) * std::size_t(std::max(texHeight, 0)) * 4; }

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<Daubwork>& t);

private:
    // Pointer sampling.
    engine::Vec2 PointerScreenPoint() const;
    CanvasRayHit CastScreen(engine::Vec2 screenPoint) const;
    CanvasRayHit CastPointer() const { return CastScreen(PointerScreenPoint()); }
    // Casts into `hit`; off the canvas, notes wentOutside and returns false.
    bool HitCanvasAt(engine::Vec2 screenPoint);
    bool HitCanvasUnderPointer() { return HitCanvasAt(PointerScreenPoint()); }
    engine::Vec2 HitPixel(const CanvasRayHit& h) const;

    // Tools at one pixel and along a segment, by drawMode.
    void ApplyVector(int x, int y);
    void ApplyFill(int x, int y, bool allowSmart);

    // Undo recording.
    int StepKindForMode() const;
    void OpenStep(int kind);
    void AppendCoordinate(engine::Vec2 position, bool drawn);
    void RecordLine(engine::Vec2 from, engine::Vec2 to);
    void HandInStep();

    // Line mode pieces.
    void LineEdgeDisc(engine::Vec2 at);
    void LineCoreDisc(engine::Vec2 at);
    void LineEdgeLine(engine::Vec2 from, engine::Vec2 to);
    void LineCoreLine(engine::Vec2 from, engine::Vec2 to);

    void MousePaintSingle(bool useIntended);
    void FinishGesture();
    bool InTentScene() const;
    bool Attached() const { return awake_; }
    void FillWithClearColor();
    bool LoadCanvas(TextureHandle texture, std::optional<FilterMode> mode);
    void EnsureTexture();
    void ShowOn(engine::GameObject* where, std::string_view slot, const TextureHandle& texture);
    void UploadAll();

    CanvasDisplay* display_ = nullptr;
    CanvasRaycaster* raycaster_ = nullptr;
    DirtyRows dirtyRows_;
    TextureHandle materialTexture_;  // loaded from canvasTextureAsset
    bool awake_ = false;
    bool lineWidened_ = false;  // brushSize holds the widened line size
};

// Builds a texture from one of the engine's byte buffers (for checks and pictures).
TextureHandle TextureFromBytes(std::string name, int width, int height, const std::vector<std::uint8_t>& bytes);

}  // namespace daubwork

// Colours in scene files: "#rrggbbaa" or [r, g, b, a] with bytes 0..255.
namespace engine {
template <>
struct FieldTraits<daubwork::Color32> {
    static std::string Kind() { return "8-bit colour"; }
    static void Read(daubwork::Color32& out, const Json& j, LoadContext&);
    static Json Write(const daubwork::Color32& c);
    static void Copy(const daubwork::Color32& from, daubwork::Color32& to, const CloneMap&) { to = from; }
};
}  // namespace engine
