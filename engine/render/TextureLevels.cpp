// Halving pictures, choosing levels, and copying rows between pixel formats.
#include "engine/render/TextureLevels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

// Half the size, each pixel the average of four weighted by their alpha (so
// transparent neighbours do not darken the edges).
SDL_Surface* Half(SDL_Surface* s) {
    const int w = std::max(1, s->w / 2), h = std::max(1, s->h / 2);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* row0 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::min(2 * y, s->h - 1) * s->pitch);
        const auto* row1 = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + std::min(2 * y + 1, s->h - 1) * s->pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            const int x0 = std::min(2 * x, s->w - 1), x1 = std::min(2 * x + 1, s->w - 1);
            const Uint32 p[4] = {row0[x0], row0[x1], row1[x0], row1[x1]};
            Uint32 a = 0, r = 0, g = 0, b = 0;
            for (Uint32 c : p) {
                const Uint32 ca = c >> 24;
                a += ca;
                r += ((c >> 16) & 0xFF) * ca;
                g += ((c >> 8) & 0xFF) * ca;
                b += (c & 0xFF) * ca;
            }
            dst[x] = a == 0 ? 0 : ((a + 2) / 4) << 24 | (r / a) << 16 | (g / a) << 8 | (b / a);
        }
    }
    return out;
}

SDL_Texture* TextureWithPixels(SDL_Renderer* sdl, int width, int height, SDL_Surface*& pixels) {
    pixels = nullptr;
    SDL_Texture* t = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!t) return nullptr;
    void* memory = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &memory, &pitch) == 0) {
        pixels = SDL_CreateRGBSurfaceWithFormatFrom(memory, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        SDL_UnlockTexture(t);
    }
    if (!pixels) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

std::vector<SDL_Texture*> MakeLevels(SDL_Renderer* sdl, SDL_Surface* picture, std::vector<SDL_Surface*>* keep) {
    constexpr int kMaxLevels = 5;
    std::vector<SDL_Texture*> levels;
    SDL_Surface* level = picture;
    while (level) {
        SDL_Texture* t = nullptr;
        if (keep) {
            // The kept pixels are the texture's own: copied in once, held once.
            SDL_Surface* shared = nullptr;
            t = TextureWithPixels(sdl, level->w, level->h, shared);
            if (t) {
                for (int y = 0; y < level->h; ++y)
                    std::copy_n(static_cast<const Uint8*>(level->pixels) + static_cast<size_t>(y) * level->pitch, level->w * 4,
                                static_cast<Uint8*>(shared->pixels) + static_cast<size_t>(y) * shared->pitch);
                keep->push_back(shared);
            }
        } else {
            t = SDL_CreateTextureFromSurface(sdl, level);
        }
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            levels.push_back(t);
        }
        const bool last = !t || static_cast<int>(levels.size()) >= kMaxLevels || level->w < 16 || level->h < 16;
        SDL_Surface* next = last ? nullptr : Half(level);
        if (level != picture) SDL_FreeSurface(level);
        level = next;
    }
    return levels;
}

SDL_Surface* SquarePicture(const std::uint32_t* pixels, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s)
        for (int y = 0; y < size; ++y) std::copy_n(pixels + y * size, size, reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
    return s;
}

// RGBA bytes (top row first) into the rows of an ARGB8888 picture.
void CopyRgbaRows(const std::uint8_t* rgba, int width, int top, int count, SDL_Surface* out) {
    CopyRgbaRows(rgba, static_cast<std::ptrdiff_t>(width) * 4, width, top, count, out);
}

void CopyRgbaRows(const std::uint8_t* topRow, std::ptrdiff_t stride, int width, int top, int count, SDL_Surface* out) {
    for (int y = top; y < top + count; ++y) {
        const std::uint8_t* in = topRow + y * stride;
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + static_cast<size_t>(y) * out->pitch);
        for (int x = 0; x < width; ++x, in += 4) row[x] = Uint32{in[3]} << 24 | Uint32{in[0]} << 16 | Uint32{in[1]} << 8 | in[2];
    }
}

// The level whose size is nearest above `texels` / `pixels` halvings.
int PickLevel(size_t count, float texelsPerPixel) {
    int k = 0;
    while (k + 1 < static_cast<int>(count) && texelsPerPixel >= 2.0f - 1e-3f) {
        texelsPerPixel *= 0.5f;
        ++k;
    }
    return k;
}

// Texels a pixel for the first triangle with an area, in level 0: along the
// screen axis that crosses the most of them, so a stretched quad takes the same
// level as an unstretched neighbour (a 9-slice's rims line up).
float TexelsPerPixel(const std::vector<SDL_Vertex>& v, std::span<const int> indices, int width, int height) {
    for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
        const SDL_Vertex &a = v[static_cast<size_t>(indices[t])], &b = v[static_cast<size_t>(indices[t + 1])],
                         &c = v[static_cast<size_t>(indices[t + 2])];
        const float e1x = b.position.x - a.position.x, e1y = b.position.y - a.position.y;
        const float e2x = c.position.x - a.position.x, e2y = c.position.y - a.position.y;
        const float area = e1x * e2y - e2x * e1y;
        if (std::fabs(area) < 1e-3f) continue;
        // Gradients of the texel coordinates over the screen.
        const float u1 = (b.tex_coord.x - a.tex_coord.x) * width, u2 = (c.tex_coord.x - a.tex_coord.x) * width;
        const float v1 = (b.tex_coord.y - a.tex_coord.y) * height, v2 = (c.tex_coord.y - a.tex_coord.y) * height;
        const float ux = (u1 * e2y - u2 * e1y) / area, uy = (u2 * e1x - u1 * e2x) / area;
        const float vx = (v1 * e2y - v2 * e1y) / area, vy = (v2 * e1x - v1 * e2x) / area;
        return std::max(std::hypot(ux, vx), std::hypot(uy, vy));
    }
    return 1;
}

}  // namespace engine
