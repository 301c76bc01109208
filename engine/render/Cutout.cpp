// Incremental cutoff masks: per change only the tiles holding a mask value between the
// old and the new threshold are written again.
#include "engine/render/Cutout.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ImageFile.h"

namespace engine {

namespace {

// Shows a picture with part of its pixels cut away by a mask, rewriting as little of the texture
// as it can. Load decodes both images, resamples the mask to one value per picture pixel and notes
// each tile's value range. Apply turns a cutoff into a whole threshold, picks the tiles whose
// range meets the change and has WriteRect compose them again from the CPU copies. threshold_
// records what the texture shows, so it has to move together with the pixels. Until a Load has
// made the texture, Apply returns null.
SDL_Surface* LoadRgba(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* loaded = LoadImageFile(file, error);
    if (!loaded) return nullptr;
    // RGBA32 means bytes in the order R, G, B, A on any machine; the code below relies on red at
    // offset 0 and alpha at offset 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = "cannot convert " + file.string() + ": " + SDL_GetError();
    return rgba;
}

}  // namespace

Cutout::~Cutout() {
    // SDL destroys a renderer's textures along with it, so this object must go before its renderer
    // does.
    if (texture_) SDL_DestroyTexture(texture_);
}

bool Cutout::Load(SDL_Renderer* renderer, const std::filesystem::path& picture, const std::filesystem::path& mask, std::string& error) {
    SDL_Surface* main = LoadRgba(picture, error);
    if (!main) return false;
    SDL_Surface* maskSurface = LoadRgba(mask, error);
    if (!maskSurface) {
        SDL_FreeSurface(main);
        return false;
    }
    width_ = main->w;
    height_ = main->h;
    const size_t count = static_cast<size_t>(width_) * height_;
    pixels_.resize(count * 4);
    // Copied row by row because a surface's pitch may be wider than its pixels, while pixels_ is
    // packed tightly.
    for (int y = 0; y < height_; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(main->pixels) + static_cast<size_t>(y) * main->pitch, width_ * 4,
                    pixels_.data() + static_cast<size_t>(y) * width_ * 4);

    // The mask is usually smaller than the picture: sampled between its pixels, so the cut edge is smooth.
    value_.resize(count);
    // Rounded up so a partial tile counts: a width of 100 gives 131 / 32 = 4 tiles, the last one 4
    // pixels wide.
    tilesAcross_ = (width_ + kTile - 1) / kTile;
    tilesDown_ = (height_ + kTile - 1) / kTile;
    // Lowest starts at 255 and highest at 0, so the first value written to a tile replaces both.
    tileLow_.assign(static_cast<size_t>(tilesAcross_) * tilesDown_, 255);
    tileHigh_.assign(tileLow_.size(), 0);
    const int mw = maskSurface->w, mh = maskSurface->h;
    auto red = [&](int x, int y) {
        return static_cast<float>(static_cast<const std::uint8_t*>(maskSurface->pixels)[static_cast<size_t>(y) * maskSurface->pitch + x * 4]);
    };
    for (int y = 0; y < height_; ++y) {
        // Maps pixel centre to pixel centre. With 2 mask rows over 4 picture rows, fy is -0.25,
        // 0.25, 0.75, 1.25, clamped to 0 and 1 at the ends; mask values 0 and 200 then give 0, 50,
        // 150, 200.
        const float fy = std::clamp((y + 0.5f) * mh / height_ - 0.5f, 0.0f, mh - 1.0f);
        // On the last mask row y1 equals y0, which keeps the read inside the surface.
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, mh - 1);
        const float ty = fy - y0;
        std::uint8_t* low = tileLow_.data() + static_cast<size_t>(y / kTile) * tilesAcross_;
        std::uint8_t* high = tileHigh_.data() + static_cast<size_t>(y / kTile) * tilesAcross_;
        for (int x = 0; x < width_; ++x) {
            const float fx = std::clamp((x + 0.5f) * mw / width_ - 0.5f, 0.0f, mw - 1.0f);
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, mw - 1);
            const float tx = fx - x0;
            const float top = red(x0, y0) + (red(x1, y0) - red(x0, y0)) * tx;
            const float bottom = red(x0, y1) + (red(x1, y1) - red(x0, y1)) * tx;
            const auto v = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
            value_[static_cast<size_t>(y) * width_ + x] = v;
            low[x / kTile] = std::min(low[x / kTile], v);
            high[x / kTile] = std::max(high[x / kTile], v);
        }
    }
    SDL_FreeSurface(main);
    SDL_FreeSurface(maskSurface);

    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!texture_) {
        error = std::string("cannot make a texture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    // The full picture matches threshold 0, where no value is below the threshold; Apply works out
    // its first change from there.
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
    threshold_ = 0;
    return true;
}

// A cutoff of 0.5 gives ceil(127.499) = 128, so 127 is cut and 128 stays. A cutoff of 1 gives 255
// and still draws mask value 255; only a cutoff above 1 reaches 256 and hides everything.
SDL_Texture* Cutout::Apply(float cutoff) {
    if (!texture_) return nullptr;
    // m / 255 < cutoff  <=>  m < ceil(cutoff * 255) for whole m; the small bias keeps k / 255 itself drawn.
    const int threshold = std::clamp(static_cast<int>(std::ceil(cutoff * 255.0f - 1e-3f)), 0, 256);
    // Small cutoff steps often land on the same whole threshold, and then no tile needs writing.
    if (threshold == threshold_) return texture_;
    // The values that change sides: lo <= m < hi.
    const int lo = std::min(threshold, threshold_), hi = std::max(threshold, threshold_);
    // Set before the loop because WriteRect reads the member, not the local.
    threshold_ = threshold;
    // Each run of crossing tiles along a row of tiles is written again as one rectangle.
    for (int ty = 0; ty < tilesDown_; ++ty) {
        const size_t row = static_cast<size_t>(ty) * tilesAcross_;
        // Tests whether the tile's range overlaps [lo, hi). A tile spanning 10 to 200 passes for
        // 100 to 103 even if no pixel holds those values; that costs a rewrite but changes nothing
        // on screen.
        auto crosses = [&](int tx) { return tileLow_[row + tx] < hi && tileHigh_[row + tx] >= lo; };
        for (int tx = 0; tx < tilesAcross_;) {
            if (!crosses(tx)) {
                ++tx;
                continue;
            }
            const int first = tx;
            while (tx < tilesAcross_ && crosses(tx)) ++tx;
            // tx is now one past the run. The min trims partial tiles: at width 100, tiles 2 and 3
            // cover x 64 to 99, not 127.
            WriteRect(first * kTile, ty * kTile, std::min(width_, tx * kTile), std::min(height_, (ty + 1) * kTile));
        }
    }
    return texture_;
}

// Writes every pixel of the rectangle, not just those that change, since a locked texture need not
// hold its old contents.
void Cutout::WriteRect(int x0, int y0, int x1, int y1) {
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &memory, &pitch) != 0) return;
    const int threshold = threshold_, n = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        const size_t first = static_cast<size_t>(y) * width_ + x0;
        const std::uint8_t* __restrict in = pixels_.data() + first * 4;
        const std::uint8_t* __restrict value = value_.data() + first;
        // `memory` points at the rectangle's own top-left corner, so rows count from y0 here but
        // from the picture's top in pixels_ and value_.
        std::uint8_t* __restrict out = static_cast<std::uint8_t*>(memory) + static_cast<size_t>(y - y0) * pitch;
        for (int x = 0; x < n; ++x) {
            out[4 * x] = in[4 * x];
            out[4 * x + 1] = in[4 * x + 1];
            out[4 * x + 2] = in[4 * x + 2];
            // Only alpha is zeroed; the colour stays, so linear scaling at the cut edge blends
            // with the picture's own colour.
            out[4 * x + 3] = value[x] < threshold ? 0 : in[4 * x + 3];
        }
    }
    SDL_UnlockTexture(texture_);
}

}  // namespace engine
