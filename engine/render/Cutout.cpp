// Incremental cutoff masks: a counting sort by mask value, then per change only
// the band of values between the old and the new threshold.
#include "engine/render/Cutout.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ImageFile.h"

namespace engine {

namespace {

SDL_Surface* LoadRgba(const std::filesystem::path& file, std::string& error) {
    SDL_Surface* loaded = LoadImageFile(file, error);
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = "cannot convert " + file.string() + ": " + SDL_GetError();
    return rgba;
}

}  // namespace

Cutout::~Cutout() {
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
    for (int y = 0; y < height_; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(main->pixels) + static_cast<size_t>(y) * main->pitch, width_ * 4,
                    pixels_.data() + static_cast<size_t>(y) * width_ * 4);
    alpha_.resize(count);
    for (size_t i = 0; i < count; ++i) alpha_[i] = pixels_[i * 4 + 3];

    // The mask is usually smaller than the picture: sampled between its pixels, so the cut edge is smooth.
    std::vector<std::uint8_t> value(count);
    const int mw = maskSurface->w, mh = maskSurface->h;
    auto red = [&](int x, int y) {
        return static_cast<float>(static_cast<const std::uint8_t*>(maskSurface->pixels)[static_cast<size_t>(y) * maskSurface->pitch + x * 4]);
    };
    for (int y = 0; y < height_; ++y) {
        const float fy = std::clamp((y + 0.5f) * mh / height_ - 0.5f, 0.0f, mh - 1.0f);
        const int y0 = static_cast<int>(fy), y1 = std::min(y0 + 1, mh - 1);
        const float ty = fy - y0;
        for (int x = 0; x < width_; ++x) {
            const float fx = std::clamp((x + 0.5f) * mw / width_ - 0.5f, 0.0f, mw - 1.0f);
            const int x0 = static_cast<int>(fx), x1 = std::min(x0 + 1, mw - 1);
            const float tx = fx - x0;
            const float top = red(x0, y0) + (red(x1, y0) - red(x0, y0)) * tx;
            const float bottom = red(x0, y1) + (red(x1, y1) - red(x0, y1)) * tx;
            value[static_cast<size_t>(y) * width_ + x] = static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ty));
        }
    }
    SDL_FreeSurface(main);
    SDL_FreeSurface(maskSurface);

    bucketStart_.assign(257, 0);
    for (std::uint8_t v : value) ++bucketStart_[v + 1];
    for (int v = 1; v <= 256; ++v) bucketStart_[v] += bucketStart_[v - 1];
    order_.resize(count);
    std::vector<std::uint32_t> next(bucketStart_.begin(), bucketStart_.end() - 1);
    for (size_t i = 0; i < count; ++i) order_[next[value[i]]++] = static_cast<std::uint32_t>(i);

    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    if (!texture_) {
        error = std::string("cannot make a texture: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), width_ * 4);
    threshold_ = 0;
    return true;
}

SDL_Texture* Cutout::Apply(float cutoff) {
    if (!texture_) return nullptr;
    // m / 255 < cutoff  <=>  m < ceil(cutoff * 255) for whole m; the small bias keeps k / 255 itself drawn.
    const int threshold = std::clamp(static_cast<int>(std::ceil(cutoff * 255.0f - 1e-3f)), 0, 256);
    if (threshold == threshold_) return texture_;
    const bool hide = threshold > threshold_;
    const std::uint32_t from = bucketStart_[static_cast<size_t>(std::min(threshold, threshold_))];
    const std::uint32_t to = bucketStart_[static_cast<size_t>(std::max(threshold, threshold_))];
    threshold_ = threshold;
    if (from == to) return texture_;
    std::uint32_t lowest = ~0u, highest = 0;
    for (std::uint32_t k = from; k < to; ++k) {
        const std::uint32_t i = order_[k];
        pixels_[static_cast<size_t>(i) * 4 + 3] = hide ? 0 : alpha_[i];
        lowest = std::min(lowest, i);
        highest = std::max(highest, i);
    }
    const int top = static_cast<int>(lowest / static_cast<std::uint32_t>(width_));
    const int bottom = static_cast<int>(highest / static_cast<std::uint32_t>(width_)) + 1;
    const SDL_Rect rows{0, top, width_, bottom - top};
    SDL_UpdateTexture(texture_, &rows, pixels_.data() + static_cast<size_t>(top) * width_ * 4, width_ * 4);
    return texture_;
}

}  // namespace engine
