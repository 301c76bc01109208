// Text laid out and rasterised with SDL2_ttf (DejaVu Sans), one texture per
// distinct text, size, wrap width and alignment. Glyphs are white so the
// colour comes from the vertex tint and a colour change costs nothing.
// Textures unused for a while are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/AssetFiles.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
public:
    // `sharedPixels` (off screen, a software renderer): a block's pixels are its texture's memory.
    explicit TextCache(SDL_Renderer* renderer, bool sharedPixels = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    void SetRoots(const AssetRoots& roots);

    struct Block {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;  // the same picture, for drawing without SDL
        int width = 0, height = 0;      // pixels
    };
    // `pixelSize` is the font size in output pixels; lines break at spaces to
    // stay within `wrapWidth` pixels (0: only at line breaks) and are placed
    // across the block by `align` (0 left, 0.5 centre, 1 right). Null for
    // empty text or when no font could be opened (logged once).
    const Block* Get(std::string_view text, int pixelSize, int wrapWidth, float align, bool bold = false);
    bool fontMissing() const { return fontMissing_; }

    // Called once a frame: forgets textures not used for a few seconds.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    // Counts blocks let go: a texture freed may come back at the same address with other text.
    std::uint64_t Changes() const { return changes_; }

private:
    TTF_Font* Font(bool bold);

    struct Entry {
        Block block;
        std::uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    bool sharedPixels_ = false;
    AssetRoots roots_;
    TTF_Font* fonts_[2] = {nullptr, nullptr};
    bool tried_[2] = {false, false};
    bool fontMissing_ = false;
    std::unordered_map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
