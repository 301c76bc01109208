// The painting engine component: start-up, loading of canvas images and masks, brush
// settings, the pointer paths of the per-frame step, the release fill, clearing and the upload
// of changed rows.
#include "game/painting/Daubwork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/painting/PaintUndoManager.h"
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


// Searching backwards from index 0 leaves that index as the sole place a match can start, so this
// is a prefix test and not a search of the whole string. An empty prefix matches every string.
bool StartsWith(const std::string& s, std::string_view prefix) { return s.rfind(prefix, 0) == 0; }

// The folder of pictures made at build time, where the services name one.
template <class S>
std::filesystem::path BuiltAssetRoot(const S& services) {
    // The requires test depends on S, so a services type without builtAssetRoot still compiles and
    // takes the branch that gives an empty path.
    if constexpr (requires { services.builtAssetRoot; }) return services.builtAssetRoot;
    else return {};
}

// A channel of a float mask (0..1) binarised at 0.3 of full scale.
std::uint8_t Binarise(std::uint8_t v) { return float(v) / 255.0f <= 0.3f ? 0 : 255; }

}  // namespace

// --- changed rows ---------------------------------------------------------------------------

void DirtyRows::Resize(int height) {
    // Resizing forgets all earlier marks. The pair first_ = 0, last_ = -1 stands for "nothing
    // marked".
    rows_.assign(std::size_t(std::max(0, height)), 0);
    first_ = 0;
    last_ = -1;
}

// Both ends are inclusive and are clipped to the canvas. With 100 rows, Mark(-5, 3) marks rows 0
// to 3, while Mark(120, 130) becomes 120 to 99 and is dropped, so callers may pass a brush box
// that hangs over the edge.
void DirtyRows::Mark(int y0, int y1) {
    if (rows_.empty()) return;
    y0 = std::max(y0, 0);
    y1 = std::min(y1, int(rows_.size()) - 1);
    if (y0 > y1) return;
    std::fill(rows_.begin() + y0, rows_.begin() + y1 + 1, std::uint8_t{1});
    // An empty state must take the new bounds as they are: a min() with the resting first_ of 0
    // would stretch the span up to row 0. The span may enclose unmarked rows, which keep their 0
    // in rows_.
    if (!Any()) {
        first_ = y0;
        last_ = y1;
    } else {
        first_ = std::min(first_, y0);
        last_ = std::max(last_, y1);
    }
}

// With no rows this passes 0 and -1, which Mark refuses.
void DirtyRows::MarkAll() { Mark(0, int(rows_.size()) - 1); }

void DirtyRows::Clear() {
    // Resetting the span is enough, since Mark widens first_ and last_ over every row it sets.
    if (Any()) std::fill(rows_.begin() + first_, rows_.begin() + last_ + 1, std::uint8_t{0});
    first_ = 0;
    last_ = -1;
}

// The bytes are taken only if their count equals what the new texture holds. Otherwise the texture
// keeps the pixels it was constructed with.
TextureHandle TextureFromBytes(std::string name, int width, int height, const std::vector<std::uint8_t>& bytes) {
    auto t = std::make_shared<PaintTexture>(std::move(name), width, height);
    if (bytes.size() == t->pixels.size()) t->pixels = bytes;
    return t;
}

// --- lifecycle ------------------------------------------------------------------------------

void Daubwork::Awake() {
    awake_ = true;
    // A display or raycaster that was set earlier is kept, and the world's systems only fill the
    // gaps. Both may stay null, so later code tests them before use.
    if (!display_) display_ = world().GetSystem<CanvasDisplay>();
    if (!raycaster_) raycaster_ = world().GetSystem<CanvasRaycaster>();
}

void Daubwork::Start() {
    const auto& services = world().services();
    const std::vector<std::filesystem::path> roots{BuiltAssetRoot(services), services.assetRoot};
    auto load = [&](const std::string& path, const char* what) -> TextureHandle {
        // An empty path means that no asset is configured, which is no error and gives no warning.
        if (path.empty()) return nullptr;
        std::string error;
        TextureHandle t = LoadAssetTexture(roots, path, &error);
        if (!t) Log::Warning("DBW: " + std::string(what) + " not loaded: " + error);
        return t;
    };
    // The canvas picture is loaded even if a canvas already exists. InitializeEverything falls
    // back on it only when tex is null.
    materialTexture_ = load(canvasTextureAsset, "canvas texture");
    // A mask or brush handed over before start-up wins over the asset named in the scene.
    if (!maskTex) maskTex = load(maskTexAsset, "mask texture");
    if (!customBrush) customBrush = load(customBrushAsset, "brush texture");
    // This comes last because it reads the canvas, mask and brush textures loaded above.
    InitializeEverything();
}

// The painters change pixels and set textureNeedsUpdate, and the changes of one frame go up
// together at the end. drawEnabled is read once at the top, so the frame whose release switches it
// off still uploads its last pixels. Multi-touch is tested before line mode because TouchPaint
// draws lines itself.
void Daubwork::Update() {
    if (!drawEnabled) return;
    if (multitouchEnabled) {
        TouchPaint();
    } else if (isLinePaint) {
        MousePaint2();
    } else {
        MousePaint3();
    }
    if (textureNeedsUpdate) UpdateTexture();
}

// Settles the canvas size, makes the canvas texture and the pixel buffer, clears them to the
// starting picture, and then prepares mask, undo base, lock marks and brush. A missing quad,
// display or shader slot is logged and does not stop the set-up.
void Daubwork::InitializeEverything() {
    pixelUVs.assign(kFingerSlots, Vec2{0, 0});
    pixelUVOlds.assign(kFingerSlots, Vec2{0, 0});
    pixelUV_olders.assign(kFingerSlots, Vec2{0, 0});

    const bool hasQuad = raycaster_ || (Attached() && rectTransform());
    if (!hasQuad) Log::Error("MeshCollider is missing, won't be able to raycast to canvas object");
    if (!createCanvasMesh && !display_) Log::Warning("Mesh or MeshFilter is missing, won't be able to see the canvas object");

    // Canvas size.
    int w = 0, h = 0;
    // w and h count only when no valid texture is in the canvas slot. A valid one sets the size
    // further down, whatever the mask measures.
    if (!useMaskImage) {
        if (tex) w = tex->width, h = tex->height;
    } else if (!maskTex) {
        Log::Warning("maskImage is not assigned. Setting 'useMaskImage' to false");
        useMaskImage = false;
    } else if (StartsWith(materialName, "CanvasWithAlpha") || StartsWith(materialName, "CanvasDefault")) {
        Log::Warning("CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskImage'");
        Log::Warning("CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskLayerOnly'");
        useMaskLayerOnly = false;
        useMaskImage = false;
        // Dropping the mask leaves w and h at 0, so the size must then come from the texture in
        // the slot.
        maskTex = nullptr;
    } else {
        w = maskTex->width, h = maskTex->height;
        ShowOn(Attached() ? &gameObject() : nullptr, "_MaskTex", maskTex);
    }

    // The canvas shader has the slots "_MainTex" and "_MaskTex".
    if (targetTexture != "_MainTex" && targetTexture != "_MaskTex")
        Log::Error("Fatal error: Current shader doesn't have a property: '" + targetTexture + "'");

    // The texture already in the slot (a canvas loaded before start-up, or the scene's) is the
    // clearing image.
    TextureHandle slotTexture = tex ? tex : materialTexture_;
    // Without a usable picture the canvas starts as zeroed bytes of size w by h, and clearing uses
    // clearColor. With one, its pixels are copied to clearPixels and become what clearing
    // restores.
    if (!slotTexture || !slotTexture->Valid()) {
        usingClearingImage = false;
        texWidth = w, texHeight = h;
        tex = std::make_shared<PaintTexture>("Daubwork canvas", w, h);
        pixels.assign(CanvasBytes(), 0);
        clearPixels.clear();
    } else {
        usingClearingImage = true;
        // The size fields are set before CanvasBytes() is asked, because the buffers take their
        // length from it.
        texWidth = slotTexture->width, texHeight = slotTexture->height;
        pixels.assign(CanvasBytes(), 0);
        clearPixels = slotTexture->pixels;
        // The slot's texture may be tex itself: let it go before the new one is made.
        slotTexture.reset();
        tex.reset();
        tex = std::make_shared<PaintTexture>("Daubwork canvas", texWidth, texHeight);
        tex->pixels = clearPixels;
    }
    // The row marks need the final height before ClearImage below, which marks every row and
    // uploads.
    dirtyRows_.Resize(texHeight);
    ShowOn(Attached() ? &gameObject() : nullptr, targetTexture, tex);

    ClearImage();
    tex->filterMode = filterMode;
    tex->wrapClamp = true;

    // The mask goes in as raw bytes here, whereas SetMandalaMask cuts its mask to 0 or 255 first.
    if (useMaskImage) SetDrawingMask(maskTex);
    // Taken after ClearImage, so the undo base is the canvas as the user first sees it.
    if (undoEnabled) undoPixels = pixels;
    // Zeroed lock marks for every canvas, so the first tap allocates nothing.
    FloodFillTools::PrepareMarks(*this);
    if (customBrush) ReadCurrentCustomBrush();
}

// --- textures and display -------------------------------------------------------------------

void Daubwork::ShowOn(engine::GameObject* where, std::string_view slot, const TextureHandle& texture) {
    // Does nothing without a display or a texture. The object may be null, as callers pass null
    // while the component is not attached.
    if (display_ && texture) display_->ShowTexture(where, slot, texture);
}

// Keeps tex in step with texWidth and texHeight. A replacement starts without the canvas content,
// so all rows are marked and the next copy fills it completely. The filter mode is read before the
// old texture is replaced.
void Daubwork::EnsureTexture() {
    if (tex && tex->width == texWidth && tex->height == texHeight && tex->Valid()) return;
    const FilterMode keep = tex ? tex->filterMode : filterMode;
    tex = std::make_shared<PaintTexture>("Daubwork canvas", texWidth, texHeight);
    tex->filterMode = keep;
    dirtyRows_.Resize(texHeight);
    dirtyRows_.MarkAll();
    ShowOn(Attached() ? &gameObject() : nullptr, targetTexture, tex);
}

void Daubwork::UploadAll() {
    dirtyRows_.MarkAll();
    // UpdateTexture returns at once without this flag, so marking the rows alone would upload
    // nothing.
    textureNeedsUpdate = true;
    UpdateTexture();
}

void Daubwork::UpdateTexture() {
    if (!textureNeedsUpdate) return;
    // Cleared before the size check, so a buffer that does not fit is reported once for each
    // request and not again in every frame.
    textureNeedsUpdate = false;
    if (pixels.size() != CanvasBytes()) {
        Log::Warning("DBW: texture not refreshed, pixels do not match the " + std::to_string(texWidth) + " x " +
                     std::to_string(texHeight) + " canvas");
        return;
    }
    // The copy below writes straight into tex->pixels, so the texture must have the canvas size
    // first.
    EnsureTexture();
    // A tool that asked for an update without marking rows gets the whole canvas uploaded, at the
    // cost of a larger copy.
    if (!dirtyRows_.Any()) dirtyRows_.MarkAll();
    const std::size_t rowBytes = std::size_t(texWidth) * 4;
    // Each run of neighbouring changed rows is one copy and one upload. On a canvas 1024 pixels
    // wide a row is 4096 bytes, so a run of 3 rows from row 10 copies 12288 bytes from offset
    // 40960.
    dirtyRows_.ForEachRun([&](int first, int count) {
        std::memcpy(tex->pixels.data() + std::size_t(first) * rowBytes, pixels.data() + std::size_t(first) * rowBytes,
                    std::size_t(count) * rowBytes);
        if (display_) display_->UploadRows(*tex, first, count);
    });
    // The marks are dropped only now because ForEachRun still reads them.
    dirtyRows_.Clear();
}

// The given filter mode replaces the one in use, whereas SetDrawingTexture passes none and so
// keeps it.
bool Daubwork::SetMandalaTexture(TextureHandle texture, FilterMode mode) { return LoadCanvas(std::move(texture), mode); }

bool Daubwork::SetDrawingTexture(TextureHandle texture) { return LoadCanvas(std::move(texture), std::nullopt); }

// Replaces the canvas with a copy of the image and takes over its size. A missing or empty image
// is refused before anything changes, so the old canvas stays usable. clearPixels is not touched:
// a later clear brings back the start-up picture if its size still fits, and clearColor if not.
bool Daubwork::LoadCanvas(TextureHandle texture, std::optional<FilterMode> mode) {
    if (!texture || !texture->Valid() || texture->width <= 0 || texture->height <= 0) {
        Log::Warning("DBW: canvas image not loaded: the texture is missing or empty");
        return false;
    }
    // Read before tex is released below, since the current filter is kept on that texture.
    const FilterMode filter = mode ? *mode : (tex ? tex->filterMode : filterMode);
    texWidth = texture->width;
    texHeight = texture->height;
    // The old canvas texture goes first, so two are never held at once.
    tex.reset();
    tex = std::make_shared<PaintTexture>("Daubwork canvas", texWidth, texHeight);
    tex->filterMode = filter;
    pixels = texture->pixels;
    // Runs after size and pixels have their new values, because it is given the whole engine to
    // work from.
    FloodFillTools::PrepareMarks(*this);
    dirtyRows_.Resize(texHeight);
    ShowOn(Attached() ? &gameObject() : nullptr, targetTexture, tex);
    // With its own canvas mesh the object draws through a RawImage, so that is switched on and
    // given the same texture as well.
    if (createCanvasMesh && Attached()) {
        if (auto* raw = GetComponent<engine::RawImage>()) raw->SetEnabled(true);
        ShowOn(&gameObject(), "RawImage", tex);
    }
    // The new image becomes the base that undo starts from, so steps painted on the previous
    // canvas no longer belong to it.
    if (undoEnabled) undoPixels = pixels;
    UploadAll();
    return true;
}

// Makes the line art in two forms: maskPixels, which the tools test, and maskToShow, which is
// displayed. A size that differs from the canvas is only warned about, and the mask is still
// taken.
bool Daubwork::SetMandalaMask(TextureHandle texture, FilterMode mode) {
    if (!texture || !texture->Valid()) {
        Log::Warning("DBW: mask not loaded: the texture is missing or empty");
        return false;
    }
    if (texture->width != texWidth || texture->height != texHeight)
        Log::Warning("DBW: the mask is " + std::to_string(texture->width) + " x " + std::to_string(texture->height) +
                     " but the canvas " + std::to_string(texWidth) + " x " + std::to_string(texHeight));
    maskToShow.reset();  // the old line art goes before the new is made
    maskToShow = std::make_shared<PaintTexture>("Daubwork mask", texture->width, texture->height);
    maskToShow->filterMode = mode;
    maskPixels.resize(texture->pixels.size());
    // Every channel, alpha included, is cut at 0.3 of full scale: 76 / 255 is about 0.298 and
    // gives 0, while 77 / 255 is about 0.302 and gives 255. Soft edges of the line art thus become
    // hard ones.
    for (std::size_t i = 0; i < maskPixels.size(); ++i) maskPixels[i] = Binarise(texture->pixels[i]);
    maskToShow->pixels = maskPixels;
    if (Attached() && gameObject().childCount() > 0) {
        // The line art belongs on the first child object. Without a child nothing is shown, but
        // maskPixels is already set and the tools can use it.
        engine::GameObject* child = gameObject().children().front().get();
        ShowOn(child, "MaskImage", maskToShow);
        // dirtyRows_ tracks the canvas alone, so the mask has to be uploaded here in full.
        if (display_ && maskToShow->height > 0) display_->UploadRows(*maskToShow, 0, maskToShow->height);
    }
    return true;
}

bool Daubwork::SetDrawingMask(TextureHandle texture) {
    if (!texture || !texture->Valid()) {
        Log::Warning("DBW: mask not loaded: the texture is missing or empty");
        return false;
    }
    // Copies the bytes unchanged. The size is not compared with the canvas, so code that indexes
    // maskPixels by canvas position has to check the length, as DrawOnPointerUp does.
    maskPixels = texture->pixels;
    return true;
}

void Daubwork::SetMaskTextureMode() {
    // Both flags are set before the mask is checked, so the mode is on even when the warning below
    // is given and maskPixels stays as it was.
    useMaskImage = true;
    useLockArea = true;
    if (!maskTex || !maskTex->Valid()) {
        Log::Warning("DBW: mask texture mode without a mask texture");
        return;
    }
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned number.
    Log::Info("mask: " + std::to_string(std::size_t(maskTex->width) * std::size_t(maskTex->height)) + " tex " +
              std::to_string(std::size_t(std::max(texWidth, 0)) * std::size_t(std::max(texHeight, 0))));
    // A mask of another size fills what it covers; the rest stays open.
    maskPixels.assign(CanvasBytes(), 0);
    std::copy_n(maskTex->pixels.begin(), std::min(maskPixels.size(), maskTex->pixels.size()), maskPixels.begin());
    ShowOn(Attached() ? &gameObject() : nullptr, "_MaskTex", maskTex);
}

// Copies size and bytes of customBrush into the fields that the drawing tools read. On a missing
// or invalid texture the previous brush data stays in force.
void Daubwork::ReadCurrentCustomBrush() {
    if (!customBrush) return;
    if (!customBrush->Valid()) {
        Log::Warning("DBW: brush texture '" + customBrush->name + "' has no pixels");
        return;
    }
    customBrushWidth = customBrush->width;
    customBrushHeight = customBrush->height;
    customBrushBytes = customBrush->pixels;
    // Integer division rounds down: a brush 65 wide has a half of 32.
    customBrushWidthHalf = customBrushWidth / 2;
}

void Daubwork::ReadCurrentCustomPattern(const TextureHandle& patternTexture) {
    if (!patternTexture) return;
    if (!patternTexture->Valid()) {
        Log::Warning("DBW: pattern texture '" + patternTexture->name + "' has no pixels");
        return;
    }
    // Reached only by a valid texture, so a refused one leaves the earlier pattern whole.
    pattenTexture = patternTexture;
    customPatternWidth = patternTexture->width;
    customPatternHeight = patternTexture->height;
    patternBrushBytes.resize(patternTexture->pixels.size());
    std::size_t out = 0;
    // The pattern is stored column by column, unlike the row-by-row canvas: pixel (x, y) starts at
    // byte (x * height + y) * 4. In a pattern 8 high, pixel (2, 3) starts at (16 + 3) * 4 = 76.
    // Code that reads patternBrushBytes has to use the same order.
    for (int x = 0; x < customPatternWidth; ++x) {
        for (int y = 0; y < customPatternHeight; ++y) {
            const Color32 c = patternTexture->GetPixel(x, y);
            patternBrushBytes[out++] = c.r, patternBrushBytes[out++] = c.g, patternBrushBytes[out++] = c.b,
            patternBrushBytes[out++] = c.a;
        }
    }
}

// --- brush settings -------------------------------------------------------------------------

bool Daubwork::SetBitmapBrush(TextureHandle brushTexture, BrushProperties brushType, bool isAditiveBrush,
                              bool brushCanDrawOnBlack, engine::Color brushColor, bool usesLockMasks,
                              bool useBrushAlpha, TextureHandle brushPattern) {
    // Refused before any setting changes, so the brush in use goes on working.
    if (!brushTexture || !brushTexture->Valid()) {
        Log::Warning("DBW: bitmap brush not set: the brush texture is missing or empty");
        return false;
    }
    customBrush = std::move(brushTexture);
    // The size comes from the texture's width and replaces any size set before. drawMode is not
    // changed here, unlike in SetVectorBrush and SetFloodFIllBrush, so which tool paints still
    // depends on its earlier value.
    brushSize = customBrush->width;
    ReadCurrentCustomBrush();
    brushMode = brushType;
    useAdditiveColors = isAditiveBrush;
    canDrawOnBlack = brushCanDrawOnBlack;
    paintColor = ToColor32(brushColor);
    // One argument drives all three flags: the lock area, the mask layer and the threshold are on
    // or off together for a bitmap brush.
    useLockArea = useMaskLayerOnly = useThreshold = usesLockMasks;
    useCustomBrushAlpha = useBrushAlpha;
    // Without a pattern the bytes of an earlier one stay loaded.
    if (brushPattern) ReadCurrentCustomPattern(brushPattern);
    isLinePaint = false;
    return true;
}

bool Daubwork::SetVectorBrush(VectorBrush type, int sizeX, int sizeY, engine::Color brushColor, TextureHandle pattern,
                              bool isAditiveBrush, bool brushCanDrawOnBlack, bool usesLockMasks, bool useBrushAlpha) {
    vectorBrushType = type;
    drawMode = DrawMode::Default;
    // A pattern and a plain colour exclude each other. With a pattern, paintColor keeps its old
    // value; without one, brushMode goes back to Default so that ApplyVector picks the plain
    // shapes.
    if (pattern) {
        ReadCurrentCustomPattern(pattern);
        brushMode = BrushProperties::Pattern;
    } else {
        paintColor = ToColor32(brushColor);
        brushMode = BrushProperties::Default;
    }
    useAdditiveColors = isAditiveBrush;
    canDrawOnBlack = brushCanDrawOnBlack;
    useCustomBrushAlpha = useBrushAlpha;
    // Only the lock area is switched here. useMaskLayerOnly and useThreshold keep what an earlier
    // brush or the scene gave them.
    useLockArea = usesLockMasks;
    brushSize = sizeX;
    customBrushWidth = sizeY;
    customBrushHeight = sizeX;
    isLinePaint = false;
    return true;
}

// After this, MousePaintSingle leaves at once, and the single-pointer fill happens in
// DrawOnPointerUp instead.
bool Daubwork::SetFloodFIllBrush(engine::Color floodColor, bool usesLockMasks) {
    isLinePaint = false;
    drawMode = DrawMode::FloodFill;
    paintColor = ToColor32(floodColor);
    useLockArea = usesLockMasks;
    return true;
}

void Daubwork::SetLineBrush(int sizeOfBrush, int edgeSize, engine::Color color, TextureHandle lineCorePattern,
                            TextureHandle lineEdgePattern) {
    isLinePaint = true;
    brushSize = sizeOfBrush;
    paintColor = ToColor32(color);
    lineEdgeSize = edgeSize;
    // Line mode works without additive colour, lock area or mask image. Switching back to another
    // brush does not restore useMaskImage.
    useAdditiveColors = useLockArea = useMaskImage = false;
    isPatternLine = lineCorePattern != nullptr;
    if (lineCorePattern) ReadCurrentCustomPattern(lineCorePattern);
    if (lineEdgeSize > 0 && !lineEdgePattern) {
        Log::Info("Line edge set, but no pattern for line edge assigned!");
    } else if (lineEdgePattern) {
        // The edge pattern travels in the custom brush fields, which is why LineEdgeDisc and
        // LineEdgeLine read customBrushBytes.
        customBrush = std::move(lineEdgePattern);
        ReadCurrentCustomBrush();
    }
    // Must follow ReadCurrentCustomBrush, which sets both fields from the edge texture and would
    // overwrite the line's size.
    customBrushWidth = customBrushHeight = sizeOfBrush;
}

// Makes the last two samples equal, so the joining pass finds no distance to bridge until a new
// sample arrives.
void Daubwork::EquilizePixelUVs() { pixelUVOld = pixelUV; }

// --- clearing -------------------------------------------------------------------------------

void Daubwork::FillWithClearColor() {
    pixels.resize(CanvasBytes());
    // The bound i + 3 keeps all four channel writes inside the buffer, and an empty canvas skips
    // the loop.
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = clearColor.r, pixels[i + 1] = clearColor.g, pixels[i + 2] = clearColor.b,
        pixels[i + 3] = clearColor.a;
    }
}

void Daubwork::ClearImage() {
    if (usingClearingImage) {
        ClearImageWithImage();
        return;
    }
    FillWithClearColor();
    UploadAll();
}

void Daubwork::ClearImageWithImage() {
    // A clearing image of another size than the canvas (a canvas image of a new size was
    // loaded since) cannot be copied over it.
    if (!usingClearingImage || clearPixels.size() != CanvasBytes()) {
        if (usingClearingImage)
            Log::Warning("DBW: the clearing image does not match the canvas size; clearing with clearColor");
        FillWithClearColor();
    } else {
        // A copy, so clearPixels stays intact for the next clear.
        pixels = clearPixels;
    }
    UploadAll();
}

bool Daubwork::CopyUndoPixels(std::vector<std::uint8_t>& destiniation) const {
    // The destination has to be sized by the caller beforehand. Testing for empty as well catches
    // the case where both are 0 bytes long, which would otherwise pass as a successful copy of
    // nothing.
    if (undoPixels.size() != destiniation.size() || undoPixels.empty()) {
        Log::Warning("DBW: undo base image not copied: " + std::to_string(undoPixels.size()) + " bytes for " +
                     std::to_string(destiniation.size()));
        return false;
    }
    std::copy(undoPixels.begin(), undoPixels.end(), destiniation.begin());
    return true;
}

// The builder is chosen from the engine's current settings and then run from the given pixel, so
// the brush flags must be set before the press.
void Daubwork::CreateAreaLockMask(int x, int y) { FloodFillTools::SelectLockAreaBuilder(*this)(x, y, *this); }

// --- pointer --------------------------------------------------------------------------------

std::optional<std::array<engine::Vec3, 4>> Daubwork::CanvasWorldCorners() const {
    if (!Attached()) return std::nullopt;
    const engine::RectTransform* rect = rectTransform();
    if (!rect) return std::nullopt;
    return rect->GetWorldCorners();
}

CanvasRayHit Daubwork::CastWorldPointOntoRect(Vec2 worldPoint) const {
    if (!Attached()) return {};
    const int layer = gameObject().layer();
    // The layer number is a bit position in paintLayerMask: layer 5 tests the value 32. The range
    // check comes first because a shift by a negative amount or by more than 31 is undefined.
    if (layer < 0 || layer > 31 || (paintLayerMask & (1 << layer)) == 0) return {};
    const auto corners = CanvasWorldCorners();
    if (!corners) return {};
    // Only x and y of the corners are kept, so the test is made in the plane and depth plays no
    // part.
    const std::array<Vec2, 4> flat{Vec2((*corners)[0]), Vec2((*corners)[1]), Vec2((*corners)[2]),
                                   Vec2((*corners)[3])};
    const auto uv = QuadPointToTextureCoord(flat, worldPoint);
    if (!uv) return {};
    return {RayHitKind::Canvas, *uv};
}

// The pointer can be replaced by a scene object whose position is projected to the screen. If that
// object is gone, the real pointer is used so that painting goes on.
Vec2 Daubwork::PointerScreenPoint() const {
    if (useAlternativeRay) {
        if (engine::GameObject* source = raySource.get())
            return engine::WorldToScreen(world(), Vec2(source->transform().position()));
        Log::Warning("DBW: useAlternativeRay is set but raySource is missing; using the pointer");
    }
    return world().input().mousePosition();
}

CanvasRayHit Daubwork::CastScreen(Vec2 screenPoint) const {
    // A raycaster decides alone when there is one. The flat test against the canvas rectangle is
    // the fallback and needs an attached component.
    if (raycaster_) return raycaster_->CastFromScreen(*this, screenPoint);
    if (!Attached()) return {};
    return CastWorldPointOntoRect(engine::ScreenToWorld(world(), screenPoint));
}

// Stores the result in hit, even for a miss. wentOutside is set here but not cleared on a hit,
// since the caller has to see it to drop its old sample and then clears it itself.
bool Daubwork::HitCanvasAt(Vec2 screenPoint) {
    hit = CastScreen(screenPoint);
    if (hit.kind == RayHitKind::Canvas) return true;
    wentOutside = true;
    return false;
}

// The result can lie one past the last column or row, as u = 1 maps to texWidth. Callers that
// index a buffer with it need a range check.
Vec2 Daubwork::HitPixel(const CanvasRayHit& h) const { return TextureCoordToPixel(h.textureCoord, texWidth, texHeight); }

bool Daubwork::InTentScene() const { return Attached() && world().activeSceneName() == "TentAssembly"; }

// Ends painting until both flags are set again, because Update does nothing while drawEnabled is
// false. The tent scene keeps them on, so stroke can follow stroke there.
void Daubwork::FinishGesture() {
    if (InTentScene()) return;
    drawIntended = false;
    drawEnabled = false;
}

// --- tools ----------------------------------------------------------------------------------

void Daubwork::ApplyVector(int x, int y) {
    // brushMode chooses between pattern and plain colour, and vectorBrushType between circle and
    // rectangle. Other values of brushMode paint nothing.
    if (brushMode == BrushProperties::Pattern) {
        if (vectorBrushType == VectorBrush::Circle) VectorBrushesTools::DrawPatternCircle(x, y, *this);
        else VectorBrushesTools::DrawPatternRectangle(x, y, *this);
    } else if (brushMode == BrushProperties::Default) {
        if (vectorBrushType == VectorBrush::Circle) VectorBrushesTools::DrawCircle(x, y, *this);
        else VectorBrushesTools::DrawRectangle(x, y, *this);
    }
}

void Daubwork::ApplyFill(int x, int y, bool allowSmart) {
    FloodFillTools::Operation fill = FloodFillTools::SelectFill(*this);
    // When the smart fill is on but not wanted for this call, the plain fill with the same
    // threshold and mask settings takes its place. TouchPaint asks for that when it applies the
    // tool a second time to one sample.
    if (!allowSmart && useSmartFloodFill) {
        if (useThreshold) fill = useMaskLayerOnly ? &FloodFillTools::FloodFillMaskOnlyWithThreshold : &FloodFillTools::FloodFillWithTreshold;
        else fill = useMaskLayerOnly ? &FloodFillTools::FloodFillMaskOnly : &FloodFillTools::FloodFill;
    }
    fill(x, y, *this);
}

// Joins two samples with the line form of the current tool. A flood fill has no such form and
// would end in the warning, but MousePaintSingle leaves before it gets here in that mode.
void Daubwork::DrawToolLine(Vec2 from, Vec2 to) {
    switch (drawMode) {
        case DrawMode::Default:
            if (vectorBrushType == VectorBrush::Circle) VectorBrushesTools::DrawLine(from, to, *this);
            else VectorBrushesTools::DrawLineWithVectorBrush(from, to, *this);
            break;
        case DrawMode::CustomBrush: BitmapBrushesTools::DrawLineWithBrush(from, to, *this); break;
        case DrawMode::Pattern: VectorBrushesTools::DrawLineWithPattern(from, to, *this); break;
        case DrawMode::Stamp: BitmapBrushesTools::DrawStampLineWithBrush(from, to, *this); break;
        default: Log::Warning("DBW: Unknown drawing mode:" + ModeText(drawMode)); break;
    }
}

// --- undo recording -------------------------------------------------------------------------

int Daubwork::StepKindForMode() const {
    // Line mode overrides drawMode, which may still hold the value of the previous tool.
    if (isLinePaint) return 4;
    switch (drawMode) {
        case DrawMode::Default: return 1;
        case DrawMode::CustomBrush: return 0;
        case DrawMode::FloodFill: return 2;
        case DrawMode::Pattern: return 1;
        case DrawMode::Stamp: return 3;
    }
    // Needed for a drawMode outside the listed values, which the switch lets through.
    return 1;
}

void Daubwork::OpenStep(int kind) {
    // A step left open by an earlier gesture is its own step: handed in (if it painted
    // anything) rather than lost or mixed with this one.
    if (drawUndoStep) {
        if (!drawUndoStep->drawCoordinates.empty()) HandInStep();
        drawUndoStep.reset();
    }
    drawUndoStep = std::make_shared<UStep>(kind);
    // The step takes its properties from the engine as it stands now, so colour, size and mode
    // must be in place before a step is opened.
    drawUndoStep->SetStepPropertiesFromEngine(*this);
    drawUndoStep->recordsLines = true;
}

void Daubwork::AppendCoordinate(Vec2 position, bool drawn) {
    if (!drawUndoStep) return;
    drawUndoStep->drawCoordinates.push_back(position);
    // Keeps one flag for each coordinate. Points that were added without a flag count as drawn:
    // with 5 coordinates and only 2 flags, the list is padded with true to 4, and the fifth flag
    // is the one passed in.
    drawUndoStep->shapeDrawn.resize(drawUndoStep->drawCoordinates.size() - 1, true);
    drawUndoStep->shapeDrawn.push_back(drawn);
}

void Daubwork::RecordLine(Vec2 from, Vec2 to) {
    // The last value is the number of coordinates recorded so far, which ties the line to its
    // place among the stroke's points.
    if (undoEnabled && drawUndoStep)
        drawUndoStep->strokeLines.push_back({from, to, int(drawUndoStep->drawCoordinates.size())});
}

void Daubwork::HandInStep() {
    // The step is taken out of the member before the manager sees it, so during AddStep the engine
    // already has no open step. Without a manager the step is dropped with a warning.
    StepHandle step = std::move(drawUndoStep);
    drawUndoStep.reset();
    if (!step) return;
    if (PaintUndoManager* manager = undoController.get()) {
        manager->AddStep(std::move(step));
    } else {
        Log::Warning("DBW: a finished stroke has no undo manager to go to");
    }
}

// --- single pointer -------------------------------------------------------------------------

void Daubwork::MousePaint3() { MousePaintSingle(true); }
// Paints whether or not drawIntended is set, and leaves the gesture flags alone on release.
void Daubwork::MousePaint() { MousePaintSingle(false); }

// The order of the blocks matters: the lock area comes before the first dab, the new sample before
// the test for a new press, and the joining line before the release hands in the step.
void Daubwork::MousePaintSingle(bool useIntended) {
    if (drawMode == DrawMode::FloodFill) return;
    if (!Attached()) return;
    engine::Input& in = world().input();
    // A mouse reports no touches, so 0 and 1 both count as a single pointer.
    const bool single = in.touchCount() <= 1;
    const bool intended = !useIntended || drawIntended;

    // Press with a lock area: the region under the first point bounds the stroke.
    if (in.GetMouseButtonDown(0) && useLockArea && single) {
        hit = CastPointer();
        if (hit.kind != RayHitKind::Canvas || !intended) return;
        const Vec2 p = HitPixel(hit);
        // Built before the hold block, so that the first dab of the stroke is already bounded by
        // it.
        CreateAreaLockMask(Trunc(p.x), Trunc(p.y));
        if (undoEnabled) OpenStep(StepKindForMode());
    }

    // Hold.
    if (in.GetMouseButton(0) && single) {
        Log::Info("PAINTING");
        if (!HitCanvasUnderPointer()) return;
        pixelUVOld = pixelUV;
        pixelUV = HitPixel(hit);
        if (wentOutside) {
            // The point of return becomes both ends, so no line is drawn across the stretch
            // outside the canvas.
            pixelUVOld = pixelUV;
            wentOutside = false;
        }
        // The position is updated even without intent, so a stroke that becomes intended later
        // starts from here and not from an old point.
        if (!intended) return;
        const int x = Trunc(pixelUV.x), y = Trunc(pixelUV.y);
        // A resting pointer would repaint the same pixels in every frame. Additive colours are
        // excepted, because there each repeat changes the result.
        const bool unmoved = !useAdditiveColors && pixelUV == pixelUVOld;
        bool drew = true, known = true;
        switch (drawMode) {
            case DrawMode::Default:
                if (unmoved) drew = false;
                else ApplyVector(x, y);
                break;
            case DrawMode::CustomBrush: BitmapBrushesTools::DrawCustomBrush2(x, y, *this); break;
            case DrawMode::Pattern:
                if (unmoved) drew = false;
                else if (vectorBrushType == VectorBrush::Circle) VectorBrushesTools::DrawPatternCircle(x, y, *this);
                else VectorBrushesTools::DrawPatternRectangle(x, y, *this);
                break;
            case DrawMode::Stamp:
                // Stamps are set more than one brush width apart: with a width of 40, a move of 40
                // places none and a move of 41 does.
                if (glm::distance(pixelUVStamp, pixelUV) > float(customBrushWidth)) {
                    BitmapBrushesTools::DrawCustomBrush2(x, y, *this);
                    pixelUVStamp = pixelUV;
                    if (undoEnabled) {
                        if (!drawUndoStep) OpenStep(3);
                        // A stamp records its own point here, so the general recording below
                        // leaves stamps out and the history holds only those that were placed.
                        AppendCoordinate(pixelUV, true);
                    }
                } else {
                    drew = false;
                }
                break;
            default:
                Log::Warning("DBW: Unknown drawing mode:" + ModeText(drawMode));
                known = false;
                break;
        }
        if (drew) textureNeedsUpdate = true;
        if (undoEnabled && known) {
            if (!drawUndoStep) OpenStep(StepKindForMode());
            // Samples that painted nothing are recorded too, with drawn as false, so the path
            // stays complete.
            if (drawMode != DrawMode::Stamp) AppendCoordinate(pixelUV, drew);
        }
    }

    // A new press never connects to the previous stroke.
    if (in.GetMouseButtonDown(0) && single) {
        hit = CastPointer();
        if (hit.kind != RayHitKind::Canvas) return;
        // On the press, the hold block above has just put the end of the last stroke into
        // pixelUVOld. Making both equal leaves no gap for the joining block.
        pixelUVOld = pixelUV;
    }

    // Connect the gap between samples. On a desktop the mouse stands for the one moving touch.
    if (single && connectBrushStokes && intended && glm::distance(pixelUVOld, pixelUV) > float(brushSize / 2)) {
        // A resting finger draws no line, but its gap is still closed below. The limit is half the
        // brush size, rounded down: for a size of 15, gaps above 7 pixels are joined.
        const bool oneMovingTouch = in.touchCount() == 1 && in.GetTouch(0).phase != engine::TouchPhase::Stationary;
        const bool mouse = in.touchCount() == 0;
        if (oneMovingTouch || mouse) {
            DrawToolLine(pixelUVOld, pixelUV);
            // The joining line is recorded with the same ends as drawn, since the sample points
            // alone do not tell which gaps were filled.
            RecordLine(pixelUVOld, pixelUV);
        }
        pixelUVOld = pixelUV;
        textureNeedsUpdate = true;
    }

    // Release.
    if (in.GetMouseButtonUp(0) && single) {
        // The stroke goes to the history even when its gesture was withdrawn (a pinch), so the
        // history always holds what the canvas shows.
        if (drawEnabled && undoEnabled && drawUndoStep) HandInStep();
        // Only the MousePaint3 path ends the gesture, and only if it was intended.
        if (intended && useIntended) FinishGesture();
    }
}

// --- release fill ---------------------------------------------------------------------------

void Daubwork::DrawOnPointerUp() {
    Log::Info("DrawOnPointerUp");
    // The fill's counterpart to MousePaintSingle, which skips this mode. The gesture must still be
    // intended and drawing enabled when the pointer is released.
    if (drawMode != DrawMode::FloodFill || !drawIntended || !drawEnabled) return;
    if (!Attached()) return;
    if (!HitCanvasUnderPointer()) return;
    pixelUVOld = pixelUV;
    pixelUV = HitPixel(hit);
    const int x = Trunc(pixelUV.x), y = Trunc(pixelUV.y);
    // A tap on the line art paints nothing; the pixel right of the last column (u = 1) has
    // no mask to test and goes on to the fill, which ignores it.
    if (useMaskLayerOnly && x >= 0 && y >= 0 && x < texWidth && y < texHeight && maskPixels.size() >= CanvasBytes() &&
        maskPixels[(std::size_t(y) * std::size_t(texWidth) + std::size_t(x)) * 4 + 3] == 255)
        return;
    // The flag is up for the length of the fill, so a second call that arrives meanwhile paints
    // nothing.
    if (floodFillDrawn) return;
    floodFillDrawn = true;
    // With a lock area the step is opened before the fill. In the other case it is opened
    // afterwards, where a leftover step of another kind is replaced as well.
    if (useLockArea && undoEnabled) OpenStep(2);
    ApplyFill(x, y, true);
    textureNeedsUpdate = true;
    // Uploaded at once, because FinishGesture may clear drawEnabled and Update would then return
    // before its own upload.
    UpdateTexture();
    if (undoEnabled && (!drawUndoStep || drawUndoStep->type != 2)) OpenStep(2);
    if (undoEnabled) AppendCoordinate(pixelUV, true);
    if (drawEnabled && drawUndoStep && undoEnabled) HandInStep();
    floodFillDrawn = false;
    FinishGesture();
}

// --- other entry points ---------------------------------------------------------------------

void Daubwork::ImmediateDraw(engine::GameObject* raySourceObject) {
    if (!raySourceObject) {
        Log::Warning("DBW: ImmediateDraw without a ray source");
        return;
    }
    const engine::Vec3 origin = raySourceObject->transform().position();
    // The raycaster gets a ray from the object along positive z. Without one, the object's x and y
    // are tested against the canvas rectangle.
    const CanvasRayHit h = raycaster_ ? raycaster_->CastFromWorld(*this, origin, {0, 0, 1})
                                      : CastWorldPointOntoRect(Vec2(origin));
    if (h.kind == RayHitKind::Miss) {
        Log::Info("WENT OUTSIDE COLLIDER");
        return;
    }
    if (h.kind == RayHitKind::OtherCollider) {
        Log::Info("HIT SOME OTHER COLLIDER");
        return;
    }
    // hit is replaced only by a real canvas hit, so a miss leaves the last one in place.
    hit = h;
    const Vec2 p = HitPixel(h);
    const int x = Trunc(p.x), y = Trunc(p.y);
    // Vector and pattern modes paint a circle here whatever vectorBrushType says. This path asks
    // for neither drawEnabled nor drawIntended and records no undo step.
    switch (drawMode) {
        case DrawMode::Default:
            if (brushMode == BrushProperties::Default) VectorBrushesTools::DrawCircle(x, y, *this);
            else if (brushMode == BrushProperties::Pattern) VectorBrushesTools::DrawPatternCircle(x, y, *this);
            break;
        case DrawMode::CustomBrush: BitmapBrushesTools::DrawCustomBrush2(x, y, *this); break;
        case DrawMode::FloodFill: ApplyFill(x, y, true); break;
        case DrawMode::Pattern: VectorBrushesTools::DrawPatternCircle(x, y, *this); break;
        default: Log::Warning("DBW: Unknown drawing mode:" + ModeText(drawMode)); break;
    }
    textureNeedsUpdate = true;
    UpdateTexture();
}

bool Daubwork::IsRaycastInsideMask(Vec2 screenPosition) {
    if (!Attached()) return false;
    // The result stays local, so asking does not disturb the hit or wentOutside of a running
    // stroke.
    const CanvasRayHit h = CastScreen(screenPosition);
    if (h.kind != RayHitKind::Canvas) return false;
    const Vec2 p = HitPixel(h);
    const int x = Trunc(p.x), y = Trunc(p.y);
    if (x < 0 || y < 0 || x >= texWidth || y >= texHeight) return false;
    const std::size_t i = (std::size_t(y) * std::size_t(texWidth) + std::size_t(x)) * 4;
    // A pixel is inside when the first of its four lock bytes is 1. The length checks make the
    // answer false while no lock mask of sufficient size exists.
    return i < pixels.size() && i < lockMaskPixels.size() && lockMaskPixels.bytes()[i] == 1;
}

// --- line mode ------------------------------------------------------------------------------

void Daubwork::LineEdgeDisc(Vec2 at) {
    const int x = Trunc(at.x), y = Trunc(at.y);
    // During a stroke brushSize is already widened by the edge. A brush of 10 with an edge of 4
    // gives 14, so the core disc is drawn with 14 and the edge disc with 18. Without patterns,
    // edge and core are the same circle.
    if (isPatternLine) BitmapBrushesTools::DrawPatternCircle(x, y, customBrushBytes, brushSize + lineEdgeSize, *this);
    else VectorBrushesTools::DrawCircle(x, y, *this);
}

void Daubwork::LineCoreDisc(Vec2 at) {
    const int x = Trunc(at.x), y = Trunc(at.y);
    if (isPatternLine) BitmapBrushesTools::DrawPatternCircle(x, y, patternBrushBytes, brushSize, *this);
    else VectorBrushesTools::DrawCircle(x, y, *this);
}

void Daubwork::LineEdgeLine(Vec2 from, Vec2 to) {
    // A line takes twice the size value that its disc takes: with the 14 and 4 from above, 36 for
    // the edge and 28 for the core.
    BitmapBrushesTools::DrawLineBrush(from, to, 2 * (brushSize + lineEdgeSize), isPatternLine, customBrushBytes, *this);
}

void Daubwork::LineCoreLine(Vec2 from, Vec2 to) {
    BitmapBrushesTools::DrawLineBrush(from, to, 2 * brushSize, isPatternLine, patternBrushBytes, *this);
}

// Draws a whole line from a list of points, with the edge laid down before the core at each step
// so that the core stays on top. A single point gives just its discs. brushSize is used as it
// stands and is not widened here as it is at a press.
void Daubwork::DrawLinePath(const std::vector<Vec2>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0) {
            if (lineEdgeSize > 0) LineEdgeLine(points[i - 1], points[i]);
            LineCoreLine(points[i - 1], points[i]);
        }
        if (lineEdgeSize > 0) LineEdgeDisc(points[i]);
        LineCoreDisc(points[i]);
    }
}

void Daubwork::MousePaint2() {
    if (!Attached()) return;
    engine::Input& in = world().input();
    if (in.touchCount() > 1) return;

    if (in.GetMouseButtonDown(0)) {
        if (!HitCanvasUnderPointer()) return;
        wentOutside = false;
        // All three positions start equal, so the first segments begin at the press and not at the
        // previous line.
        pixelUV_older = pixelUVOld = pixelUV = HitPixel(hit);
        // The flag lets the size grow once only, even if an earlier stroke never saw its release:
        // 10 with an edge of 4 becomes 14, not 18.
        if (!lineWidened_) {
            brushSize += lineEdgeSize;
            lineWidened_ = true;
        }
        if (undoEnabled) {
            // Opened after the widening, so the step reads the size the line is really drawn with.
            OpenStep(4);
            AppendCoordinate(pixelUV, true);
        }
        Log::Info("LINE ON MOUSE DOWN");
        if (lineEdgeSize > 0) LineEdgeDisc(pixelUV);
        LineCoreDisc(pixelUV);
        textureNeedsUpdate = true;
    } else if (in.GetMouseButton(0)) {
        if (!HitCanvasUnderPointer()) return;
        const Vec2 current = HitPixel(hit);
        if (wentOutside) {
            pixelUVOld = pixelUV_older = current;
            wentOutside = false;
        }
        pixelUV = current;
        // A new segment waits until the pointer is a full brush size away from the last accepted
        // point. pixelUV already follows the pointer, so the release still knows the latest
        // position.
        if (glm::distance(current, pixelUVOld) < float(brushSize)) return;
        Log::Info("LINE ON MOUSE HOLD");
        if (lineEdgeSize > 0) {
            LineEdgeDisc(current);
            LineEdgeLine(pixelUVOld, current);
            // The edge of the new segment runs over the end of the previous core. The previous
            // segment is therefore drawn again, edge first and then core, before the new core goes
            // on top.
            LineEdgeLine(pixelUV_older, pixelUVOld);
            LineCoreLine(pixelUV_older, pixelUVOld);
            LineCoreDisc(pixelUV_older);
        }
        LineCoreLine(pixelUVOld, current);
        LineCoreDisc(current);
        // The older point must be shifted first, as the next line overwrites its source.
        pixelUV_older = pixelUVOld;
        pixelUVOld = current;
        textureNeedsUpdate = true;
        if (undoEnabled) {
            if (!drawUndoStep) OpenStep(4);
            AppendCoordinate(current, true);
        }
    }

    if (in.GetMouseButtonUp(0)) {
        // Saved before the next hit test, which may set wentOutside itself.
        const bool afterOutside = wentOutside;
        pixelUVOld = pixelUV_older = pixelUV;
        if (HitCanvasUnderPointer() && !afterOutside) {
            pixelUV = HitPixel(hit);
            Log::Info("LINE ON MOUSE UP");
            if (lineEdgeSize > 0) {
                LineEdgeDisc(pixelUV);
                LineEdgeLine(pixelUVOld, pixelUVOld);
                LineCoreLine(pixelUVOld, pixelUVOld);
                LineCoreDisc(pixelUVOld);
            }
            LineCoreDisc(pixelUV);
            textureNeedsUpdate = true;
            // Does nothing if no step is open, for example after a press outside the canvas.
            if (undoEnabled) AppendCoordinate(pixelUV, true);
        }
        // Whatever the release hit, the stroke ends: its step is handed in and the size widened
        // at the press (only if it was) is given back.
        if (undoEnabled && drawUndoStep) HandInStep();
        if (lineWidened_) {
            brushSize -= lineEdgeSize;
            lineWidened_ = false;
        }
    }
}

// --- multi-touch ----------------------------------------------------------------------------

void Daubwork::TouchPaint() {
    if (!Attached()) return;
    if (int(pixelUVs.size()) < kFingerSlots || int(pixelUVOlds.size()) < kFingerSlots ||
        int(pixelUV_olders.size()) < kFingerSlots) {
        pixelUVs.resize(kFingerSlots), pixelUVOlds.resize(kFingerSlots), pixelUV_olders.resize(kFingerSlots);
    }
    engine::Input& in = world().input();
    // Applies the current tool for one finger and returns whether anything was painted, which
    // becomes the drawn flag of the recorded point. Line mode comes first and draws from the
    // finger's old position to the new one.
    auto applyAt = [&](Vec2 at, std::size_t finger, bool allowSmart) {
        const int x = Trunc(at.x), y = Trunc(at.y);
        if (isLinePaint) {
            if (lineEdgeSize > 0) {
                LineEdgeDisc(at);
                LineEdgeLine(pixelUVOlds[finger], at);
            }
            LineCoreLine(pixelUVOlds[finger], at);
            LineCoreDisc(at);
            return true;
        }
        switch (drawMode) {
            case DrawMode::Default: ApplyVector(x, y); return true;
            case DrawMode::CustomBrush: BitmapBrushesTools::DrawCustomBrush2(x, y, *this); return true;
            case DrawMode::FloodFill: ApplyFill(x, y, allowSmart); return true;
            case DrawMode::Pattern: VectorBrushesTools::DrawPatternCircle(x, y, *this); return true;
            // Stamps are not painted by touch here, so their points are recorded as not drawn.
            case DrawMode::Stamp: return false;
        }
        Log::Warning("DBW: Unknown drawing mode:" + ModeText(drawMode));
        return false;
    };

    bool anyDown = false;
    for (int i = 0; i < in.touchCount(); ++i) {
        touch = in.GetTouch(i);
        // Counted before the slot test, so a finger without a slot still keeps the stroke open.
        if (touch.phase != engine::TouchPhase::Ended && touch.phase != engine::TouchPhase::Canceled) anyDown = true;
        if (touch.fingerId < 0 || touch.fingerId >= kFingerSlots) continue;  // no slot for this finger
        const std::size_t f = std::size_t(touch.fingerId);

        if (touch.phase == engine::TouchPhase::Began) {
            if (!HitCanvasAt(touch.position)) return;
            const Vec2 p = HitPixel(hit);
            pixelUVs[f] = pixelUVOlds[f] = pixelUV_olders[f] = p;
            wentOutside = false;
            if (useLockArea) CreateAreaLockMask(Trunc(p.x), Trunc(p.y));
            if (isLinePaint && !lineWidened_) {
                // The size is saved once for the whole group of fingers and given back when the
                // last of them is up.
                brushSizeTmp = brushSize;
                brushSize += lineEdgeSize;
                lineWidened_ = true;
            }
            // All fingers share one step: the first opens it and the others add to it.
            if (undoEnabled && !drawUndoStep) OpenStep(StepKindForMode());
        }

        // A press paints as well, so a tap without movement leaves a mark.
        if (touch.phase == engine::TouchPhase::Began || touch.phase == engine::TouchPhase::Moved) {
            const CanvasRayHit h = CastScreen(touch.position);
            if (h.kind == RayHitKind::Canvas) {
                hit = h;
                pixelUVOlds[f] = pixelUVs[f];
                pixelUVs[f] = HitPixel(h);
                const bool applied = applyAt(pixelUVs[f], f, true);
                if (applied) textureNeedsUpdate = true;
                if (undoEnabled) {
                    if (!drawUndoStep) OpenStep(StepKindForMode());
                    AppendCoordinate(pixelUVs[f], applied);
                    // Points of several fingers mix in one list, so a line step also stores whose
                    // point each one is.
                    if (isLinePaint) drawUndoStep->AddTouchCoordinate(touch.fingerId);
                }
                pixelUV_olders[f] = pixelUVOlds[f];
            }
        }

        if (touch.phase == engine::TouchPhase::Began) pixelUVOlds[f] = pixelUV_olders[f] = pixelUVs[f];

        // After a fast move the tool is applied once more at the new point, not along the gap, and
        // a smart fill is replaced by a plain one. Lines are left out because applyAt has already
        // joined the two positions.
        if (!isLinePaint && glm::distance(pixelUVOlds[f], pixelUVs[f]) > float(brushSize)) {
            if (applyAt(pixelUVs[f], f, false)) textureNeedsUpdate = true;
            pixelUVOlds[f] = pixelUVs[f];
        }

        // Any lifted finger hands in the shared step. A finger that is still moving opens a new
        // one with its next sample.
        if ((touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) && undoEnabled &&
            drawUndoStep)
            HandInStep();
    }

    // Also reached in a frame without touches, so the step and the widened size are settled even
    // if no end of the touch was reported.
    if (!anyDown) {
        if (drawUndoStep && undoEnabled) HandInStep();
        if (lineWidened_) {
            brushSize = brushSizeTmp;
            lineWidened_ = false;
        }
    }
}

// --- reflection -----------------------------------------------------------------------------

void Daubwork::Reflect(engine::TypeBuilder<Daubwork>& t) {
    // The strings are the names that fields and operations are registered under, apart from the
    // C++ identifiers. Changing one breaks whatever refers to the old name, even though the code
    // still compiles.
    t.Name("Daubwork")
        .Base<engine::Component>()
        .Field("drawEnabled", &Daubwork::drawEnabled)
        .Field("undoController", &Daubwork::undoController)
        .Field("brushMode", &Daubwork::brushMode)
        .Field("paintLayerMask", &Daubwork::paintLayerMask)
        .Field("createCanvasMesh", &Daubwork::createCanvasMesh)
        .Field("connectBrushStokes", &Daubwork::connectBrushStokes)
        .Field("paintColor", &Daubwork::paintColor)
        .Field("brushSize", &Daubwork::brushSize)
        .Field("useAdditiveColors", &Daubwork::useAdditiveColors)
        .Field("brushAlphaStrength", &Daubwork::brushAlphaStrength)
        .Field("drawMode", &Daubwork::drawMode)
        .Field("useLockArea", &Daubwork::useLockArea)
        .Field("useMaskLayerOnly", &Daubwork::useMaskLayerOnly)
        .Field("useThreshold", &Daubwork::useThreshold)
        .Field("canDrawOnBlack", &Daubwork::canDrawOnBlack)
        .Field("targetTexture", &Daubwork::targetTexture)
        .Field("filterMode", &Daubwork::filterMode)
        .Field("clearColor", &Daubwork::clearColor)
        .Field("useMaskImage", &Daubwork::useMaskImage)
        .Field("useCustomBrushAlpha", &Daubwork::useCustomBrushAlpha)
        .Field("customBrushWidth", &Daubwork::customBrushWidth)
        .Field("customBrushHeight", &Daubwork::customBrushHeight)
        .Field("customBrushWidthHalf", &Daubwork::customBrushWidthHalf)
        .Field("customPatternWidth", &Daubwork::customPatternWidth)
        .Field("customPatternHeight", &Daubwork::customPatternHeight)
        .Field("undoEnabled", &Daubwork::undoEnabled)
        .Field("texWidth", &Daubwork::texWidth)
        .Field("texHeight", &Daubwork::texHeight)
        .Field("wentOutside", &Daubwork::wentOutside)
        .Field("usingClearingImage", &Daubwork::usingClearingImage)
        .Field("pixelUV", &Daubwork::pixelUV)
        .Field("pixelUVOld", &Daubwork::pixelUVOld)
        .Field("pixelUVStamp", &Daubwork::pixelUVStamp)
        .Field("textureNeedsUpdate", &Daubwork::textureNeedsUpdate)
        .Field("raySource", &Daubwork::raySource)
        .Field("useAlternativeRay", &Daubwork::useAlternativeRay)
        .Field("multitouchEnabled", &Daubwork::multitouchEnabled)
        .Field("isLinePaint", &Daubwork::isLinePaint)
        .Field("lineEdgeSize", &Daubwork::lineEdgeSize)
        .Field("pixelUV_older", &Daubwork::pixelUV_older)
        .Field("vectorBrushType", &Daubwork::vectorBrushType)
        .Field("isPatternLine", &Daubwork::isPatternLine)
        .Field("brushSizeTmp", &Daubwork::brushSizeTmp)
        .Field("useSmartFloodFill", &Daubwork::useSmartFloodFill)
        .Field("drawIntended", &Daubwork::drawIntended)
        .Field("floodFillDrawn", &Daubwork::floodFillDrawn)
        .Field("materialName", &Daubwork::materialName)
        .Field("canvasTextureAsset", &Daubwork::canvasTextureAsset)
        .Field("maskTexAsset", &Daubwork::maskTexAsset)
        .Field("customBrushAsset", &Daubwork::customBrushAsset)
        .Op("EquilizePixelUVs", &Daubwork::EquilizePixelUVs)
        .Op("DrawOnPointerUp", &Daubwork::DrawOnPointerUp)
        .Op("ClearImage", &Daubwork::ClearImage)
        .Op("ClearImageWithImage", &Daubwork::ClearImageWithImage)
        .Op("UpdateTexture", &Daubwork::UpdateTexture)
        .Op("SetMaskTextureMode", &Daubwork::SetMaskTextureMode)
        .Op("ImmediateDraw", &Daubwork::ImmediateDraw);
}

}  // namespace daubwork

namespace engine {

void FieldTraits<daubwork::Color32>::Read(daubwork::Color32& out, const Json& j, LoadContext&) {
    auto byte = [](const Json& v) {
        // Only whole numbers from 0 to 255 pass, so 300, -1 and 1.5 are refused rather than
        // wrapped or rounded. The value is compared as a wide integer before it is narrowed.
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 255)
            throw FieldError("expected bytes 0..255 in the colour, got " + v.dump());
        return static_cast<std::uint8_t>(v.get<int>());
    };
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Three numbers mean an opaque colour. The bytes are all checked before out is assigned,
        // so a bad one leaves it unchanged.
        out = {byte(j[0]), byte(j[1]), byte(j[2]), j.size() == 4 ? byte(j[3]) : std::uint8_t{255}};
        return;
    }
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Reads two hex digits of either case and gives -1 for any other character: "1e" is 1 * 16
        // + 14 = 30. The length test below runs first, so both digits exist.
        auto hex = [&](std::size_t at) -> int {
            int v = 0;
            for (std::size_t k = at; k < at + 2; ++k) {
                const char c = s[k];
                const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
                if (d < 0) return -1;
                v = v * 16 + d;
            }
            return v;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            const int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
            // One bad pair is enough to fall through to the error at the end.
            if (r >= 0 && g >= 0 && b >= 0 && a >= 0) {
                out = {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)};
                return;
            }
        }
    }
    throw FieldError("expected an 8-bit colour (\"#rrggbbaa\" or [r, g, b, a] of bytes), got " + j.dump());
}

// Writes eight lower-case digits with alpha included, which Read accepts and turns back into the
// same colour: 255, 128, 0, 255 becomes "#ff8000ff".
Json FieldTraits<daubwork::Color32>::Write(const daubwork::Color32& c) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b, c.a}) {
        // The high four bits come first, so the byte 128 is written as "80".
        s += kHex[v >> 4];
        s += kHex[v & 15];
    }
    return s;
}

}  // namespace engine
