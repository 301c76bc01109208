// Draws over an SDL_Renderer: a window's, or its own software renderer over an
// off-screen picture (headless screenshots, tests, benchmarks). It owns the
// texture cache (PNG files by asset path, dynamic textures, cutoff masks),
// the text cache, the letterboxed viewport and the current world-to-pixel view.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/AssetFiles.h"
#include "engine/render/RenderContext.h"
#include "engine/render/LevelChain.h"
#include "engine/render/Viewport.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

class Component;
class Cutout;
class TextCache;
class DynamicTexture;

// World units to output pixels: pixel = origin + axisX * x + axisY * y.
struct View {
    Vec2 origin{0, 0};
    Vec2 axisX{1, 0};
    Vec2 axisY{0, -1};
    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

class Renderer final : public RenderContext, private LevelKeeper {
public:
    // Draws into `target`, which stays the caller's.
    explicit Renderer(SDL_Renderer* target);
    // Draws into its own width x height picture; null with a message on failure.
    static std::unique_ptr<Renderer> Offscreen(int width, int height, std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Where textures and fonts are looked up; changing them empties the caches.
    void SetAssetRoots(const AssetRoots& roots);
    // Pictures live with the scene that draws them: when a new scene (of any world) first
    // needs a picture loaded, those it has not drawn so far are let go first (so two scenes'
    // pictures are never held at once), and after its first frames the rest it has not
    // drawn. Shared ones stay loaded.
    void NoteScene(const void* world, int scene);
    static constexpr std::uint64_t kFramesBeforeRelease = 2;
    size_t loadedTextures() const { return byPath_.size(); }
    // A picture's levels finer than any it was drawn from lose their pixels once it has
    // been loaded this long; a draw that needs one reads the picture again.
    static constexpr std::uint64_t kFramesBeforeTrim = 120;
    // Bytes of the loaded pictures' levels held, 4 a pixel (for tests and measurements).
    size_t heldPictureBytes() const;

    SDL_Renderer* sdl() const { return sdl_; }
    SDL_Surface* surface() const { return surface_; }  // the off-screen picture; null for a window
    void OutputSize(int& width, int& height) const;

    // --- a frame ---
    // Bars over the whole output, then `background` over the reference area.
    void BeginFrame(Vec2 referenceResolution, Color background, Color bars = kBarColor);
    const PixelRect& viewport() const { return viewport_; }
    Vec2 referenceResolution() const { return resolution_; }
    float outputScale() const { return scale_; }  // output pixels per reference pixel
    // UI: world units are reference pixels, (0, 0) the centre of the screen.
    View UiView() const;
    // A camera at `position` turned by `eulerZ`, showing 2 * orthographicSize units of height.
    View CameraView(Vec2 position, float eulerZ, float orthographicSize) const;
    void SetView(const View& view) { view_ = view; }
    const View& view() const { return view_; }
    // Drawing stays inside `clip` and the viewport.
    void SetClip(const PixelRect& clip);
    // The component being drawn, named when a texture it asks for is missing; null for none.
    void SetDrawing(const Component* who) { drawing_ = who; }
    // Sends everything drawn to the output (the off-screen picture is up to date after it).
    void EndFrame();

    // The whole output as a PNG; call after EndFrame (a window: before presenting).
    bool SavePng(const std::filesystem::path& file, std::string& error);
    // The output pixel under a screen point of the last frame (reference pixels, origin
    // bottom-left) as 8-bit r, g, b, a; false with a message off the reference area.
    bool ReadScreenPixel(Vec2 screenPoint, std::uint8_t rgba[4], std::string& error);

    // --- RenderContext ---
    TextureId Texture(std::string_view assetPath) override;
    Vec2 TextureSize(TextureId texture) const override;
    Vec2 TexturePivot(TextureId texture) const override;
    void DrawQuad(TextureId texture, const std::array<Vertex, 4>& corners) override;
    void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    void DrawTrianglesRepeating(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
    TextureId TextureWithCutoff(std::string_view assetPath, std::string_view maskPath, float cutoff) override;

    // --- for the UI and text drawing ---
    static constexpr TextureId kPlaceholder = 1;
    static constexpr Color kBarColor{20 / 255.0f, 24 / 255.0f, 28 / 255.0f, 1};
    Vec4 TextureBorder(TextureId texture) const;  // 9-slice insets, reference pixels
    TextCache& text() { return *text_; }
    // A quad with a texture outside the cache (`pixels`: its picture, may be null);
    // an upright one is put on whole pixels.
    void DrawTextureQuad(SDL_Texture* texture, SDL_Surface* pixels, const std::array<Vertex, 4>& corners, bool snapToPixels);
    // Counts of what this renderer logged as missing (for tests).
    size_t missingCount() const { return missing_.size(); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;     // level 0
        std::vector<SDL_Texture*> levels;   // texture and its halves; empty: only `texture`
        std::vector<SDL_Surface*> pixels;   // off screen: the levels' pixels (ARGB8888), for drawing without SDL
        int width = 0, height = 0;  // pixels
        float pixelsPerUnit = 1;
        SpriteSettings settings;
        bool owned = true;              // false: a cutout owns it
        std::uint64_t dynamicSerial = 0;
        std::uint64_t dynamicVersion = 0;
        std::string name;
        std::uint64_t lastUsed = 0;  // frame
        std::uint64_t loadedAt = 0;  // frame
        size_t kept = 0;                 // levels before it are let go (null)
        size_t finest = SIZE_MAX;        // the finest level drawn from since loaded
    };
    struct StringHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Renderer(SDL_Renderer* target, SDL_Surface* ownedSurface);
    void Init();
    void ClearCaches();
    void ReleaseUnusedSince(std::uint64_t frame);
    TextureId Add(Entry entry);
    TextureId Load(std::string_view assetPath);
    TextureId Dynamic(DynamicTexture& texture);
    void ReleaseGoneDynamics();
    void ReportMissing(const std::string& key, const std::string& message);
    struct Source {
        LevelChain levels;
        std::span<SDL_Surface* const> pixels;
    };
    Source SourceOf(TextureId texture);
    SDL_Texture* PickFor(const LevelChain& levels, std::span<const int> indices) const;
    // LevelKeeper: the loaded pictures' levels.
    void NoteDrawn(int id, size_t level) override;
    bool Restore(int id) override;
    void TrimLevels();
    void Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices);
    void SubmitSoftware(const Source& source, std::span<const int> indices);  // the vertices are in scratch_

    SDL_Renderer* sdl_;
    SDL_Surface* surface_ = nullptr;  // owned when off-screen
    bool software_ = false;
    AssetRoots roots_;
    SpriteTable sprites_;
    std::vector<Entry> entries_;  // index = TextureId; 0 unused
    std::unordered_map<std::string, TextureId, StringHash, std::equal_to<>> byPath_;
    std::unordered_map<std::uint64_t, TextureId> byDynamic_;
    std::unordered_map<std::string, std::unique_ptr<Cutout>> cutouts_;
    std::unordered_map<std::string, TextureId> cutoutIds_;
    std::unordered_set<std::string> missing_;
    const Component* drawing_ = nullptr;
    std::unique_ptr<TextCache> text_;
    std::uint64_t frame_ = 0, sceneStart_ = 0, releaseAt_ = 0;
    bool releaseBeforeLoad_ = false;  // the new scene's first frame has loaded nothing yet
    const void* sceneWorld_ = nullptr;
    int scene_ = -1;

    Vec2 resolution_{800, 1400};
    PixelRect viewport_;
    float scale_ = 1;
    View view_;
    PixelRect clip_{-1, -1, -1, -1};
    std::vector<SDL_Vertex> scratch_;
    std::vector<int> softwareIndices_;
    std::vector<Vertex> repeatScratch_;
    std::vector<int> repeatIndices_;
};

}  // namespace engine
