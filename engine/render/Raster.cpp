// Scanline triangles: per row the span where all three edge functions hold is
// solved for directly, then texture coordinates and colours step across it.
#include "engine/render/Raster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Viewport.h"

namespace engine {

namespace {

// x * y / 255 for bytes, within one: exact at y = 0 and y = 255.
inline std::uint32_t Scale(std::uint32_t x, std::uint32_t y) { return (x * (y + 1)) >> 8; }

struct Plane {  // value = dx * x + dy * y + c
    float dx = 0, dy = 0, c = 0;
    float At(float x, float y) const { return dx * x + dy * y + c; }
};

// The plane through three values at three points (given 1 / twice the area).
Plane Fit(const SDL_FPoint p[3], const float value[3], float inverseArea) {
    const float e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
    const float d1 = value[1] - value[0], d2 = value[2] - value[0];
    Plane pl;
    pl.dx = (d1 * e2y - d2 * e1y) * inverseArea;
    pl.dy = (d2 * e1x - d1 * e2x) * inverseArea;
    pl.c = value[0] - pl.dx * p[0].x - pl.dy * p[0].y;
    return pl;
}

// Source over an opaque picture (the frame is cleared opaque and stays so):
// red and blue are blended together in one multiply.
inline void Blend(std::uint32_t& dst, std::uint32_t rgb, std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        dst = 0xFF000000u | rgb;
        return;
    }
    const std::uint32_t inv = 255 - a, d = dst;
    std::uint32_t rb = (rgb & 0xFF00FFu) * a + (d & 0xFF00FFu) * inv;
    std::uint32_t g = (rgb & 0x00FF00u) * a + (d & 0x00FF00u) * inv;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu) + 0x800080u) >> 8) & 0xFF00FFu;
    g = ((g + ((g >> 8) & 0x00FF00u) + 0x008000u) >> 8) & 0x00FF00u;
    dst = 0xFF000000u | rb | g;
}

inline std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) { return r << 16 | g << 8 | b; }

struct Span {
    std::uint32_t* row;
    int x0, x1;
    float u, v, du, dv;              // texels
    float c[4], dc[4];               // r, g, b, a when the colour varies
};

// One row; the template arguments take the choices out of the pixel loop.
template <bool kTextured, bool kFlat, bool kWhite>
void Fill(const Span& s, const RasterSource* src, SDL_Color flat) {
    // Texture coordinates in 16.16 fixed point.
    std::int64_t u = 0, v = 0, du = 0, dv = 0;
    if constexpr (kTextured) {
        // Both ends of the row are held inside the texture; the steps in between, being even, stay inside too.
        const int n = s.x1 - s.x0;
        auto clampRun = [n](float start, float step, int size, std::int64_t& value, std::int64_t& delta) {
            const float top = static_cast<float>(size) - 1.0f / 1024;
            const float first = std::clamp(start, 0.0f, top), last = std::clamp(start + step * static_cast<float>(n - 1), 0.0f, top);
            value = static_cast<std::int64_t>(first * 65536.0f);
            delta = n > 1 ? (static_cast<std::int64_t>(last * 65536.0f) - value) / (n - 1) : 0;
        };
        clampRun(s.u, s.du, src->width, u, du);
        clampRun(s.v, s.dv, src->height, v, dv);
    }
    float c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
    for (int x = s.x0; x < s.x1; ++x) {
        std::uint32_t r, g, b, a;
        if constexpr (kFlat) {
            r = flat.r, g = flat.g, b = flat.b, a = flat.a;
        } else {
            r = static_cast<std::uint32_t>(std::clamp(c[0], 0.0f, 255.0f));
            g = static_cast<std::uint32_t>(std::clamp(c[1], 0.0f, 255.0f));
            b = static_cast<std::uint32_t>(std::clamp(c[2], 0.0f, 255.0f));
            a = static_cast<std::uint32_t>(std::clamp(c[3], 0.0f, 255.0f));
            for (int k = 0; k < 4; ++k) c[k] += s.dc[k];
        }
        if constexpr (kTextured) {
            const std::uint32_t t = src->pixels[static_cast<size_t>(v >> 16) * src->pitch + static_cast<size_t>(u >> 16)];
            u += du, v += dv;
            a = Scale(t >> 24, a);
            if (a == 0) continue;
            if constexpr (kWhite) {
                Blend(s.row[x], t & 0xFFFFFFu, a);
            } else {
                Blend(s.row[x], Pack(Scale((t >> 16) & 0xFF, r), Scale((t >> 8) & 0xFF, g), Scale(t & 0xFF, b)), a);
            }
        } else {
            Blend(s.row[x], Pack(r, g, b), a);
        }
    }
}

// Texture coordinates over the picture, in texels; `shared` (if set) is used
// instead of fitting them to this triangle, so two halves of a quad sample the
// texture identically along their diagonal.
struct TexturePlanes {
    Plane u, v;
};

TexturePlanes FitTexture(const SDL_Vertex& v0, const SDL_Vertex& v1, const SDL_Vertex& v2, const RasterSource& src) {
    const SDL_FPoint p[3] = {v0.position, v1.position, v2.position};
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    const float inverseArea = std::fabs(area) > 1e-6f ? 1.0f / area : 0.0f;
    const float tu[3] = {v0.tex_coord.x * src.width, v1.tex_coord.x * src.width, v2.tex_coord.x * src.width};
    const float tv[3] = {v0.tex_coord.y * src.height, v1.tex_coord.y * src.height, v2.tex_coord.y * src.height};
    return {Fit(p, tu, inverseArea), Fit(p, tv, inverseArea)};
}

void Triangle(SDL_Surface* target, const PixelRect& clip, const RasterSource* src, const SDL_Vertex& v0, const SDL_Vertex& v1,
              const SDL_Vertex& v2, const TexturePlanes* shared) {
    SDL_FPoint p[3] = {v0.position, v1.position, v2.position};
    const SDL_Vertex* v[3] = {&v0, &v1, &v2};
    float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    if (!(std::fabs(area) > 1e-6f)) return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        std::swap(v[1], v[2]);
        area = -area;
    }
    const float inverseArea = 1.0f / area;
    // Edge i runs from p[i] to p[i + 1]; inside is where a x + b y + c >= 0.
    float ea[3], eb[3], ec[3];
    for (int i = 0; i < 3; ++i) {
        // Worked out from the lesser end, then negated: a neighbour sharing the edge
        // gets bit for bit the opposite function, so the edge's pixels go to exactly one of them.
        const SDL_FPoint &s = p[i], &e = p[(i + 1) % 3];
        const bool forward = s.x < e.x || (s.x == e.x && s.y < e.y);
        const SDL_FPoint &lo = forward ? s : e, &hi = forward ? e : s;
        const float sign = forward ? 1.0f : -1.0f;
        const float a = -(hi.y - lo.y), b = hi.x - lo.x, c = -(a * lo.x + b * lo.y);
        ea[i] = sign * a;
        eb[i] = sign * b;
        ec[i] = sign * c;
    }
    const float minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    const int y0 = std::max(clip.y, static_cast<int>(std::ceil(minY - 0.5f)));
    const int y1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(maxY - 0.5f)));
    if (y0 >= y1) return;

    const bool textured = src && src->pixels;
    const float tu[3] = {v[0]->tex_coord.x * (textured ? src->width : 0), v[1]->tex_coord.x * (textured ? src->width : 0),
                         v[2]->tex_coord.x * (textured ? src->width : 0)};
    const float tv[3] = {v[0]->tex_coord.y * (textured ? src->height : 0), v[1]->tex_coord.y * (textured ? src->height : 0),
                         v[2]->tex_coord.y * (textured ? src->height : 0)};
    const Plane pu = shared ? shared->u : Fit(p, tu, inverseArea), pv = shared ? shared->v : Fit(p, tv, inverseArea);
    const auto same = [](const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    const bool flat = same(v[0]->color, v[1]->color) && same(v[0]->color, v[2]->color);
    Plane pc[4];
    if (!flat)
        for (int k = 0; k < 4; ++k) {
            auto channel = [k](const SDL_Color& c) { return static_cast<float>(k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a); };
            const float values[3] = {channel(v[0]->color), channel(v[1]->color), channel(v[2]->color)};
            pc[k] = Fit(p, values, inverseArea);
        }
    const SDL_Color fc = v[0]->color;
    const bool white = flat && fc.r == 255 && fc.g == 255 && fc.b == 255;

    for (int y = y0; y < y1; ++y) {
        const float yc = y + 0.5f;
        // The x range where every edge holds: left bounds are inclusive, right ones
        // exclusive, so two triangles sharing an edge never both draw a pixel.
        int x0 = clip.x, x1 = clip.x + clip.w;
        bool empty = false;
        for (int i = 0; i < 3 && !empty; ++i) {
            const float rest = eb[i] * yc + ec[i];
            if (ea[i] > 0) {
                x0 = std::max(x0, static_cast<int>(std::ceil(-rest / ea[i] - 0.5f)));
            } else if (ea[i] < 0) {
                x1 = std::min(x1, static_cast<int>(std::ceil(-rest / ea[i] - 0.5f)));
            } else if (rest < 0 || (rest == 0 && eb[i] <= 0)) {
                empty = true;
            }
        }
        if (empty || x0 >= x1) continue;
        Span span;
        span.row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + static_cast<size_t>(y) * target->pitch);
        span.x0 = x0;
        span.x1 = x1;
        const float xc = x0 + 0.5f;
        span.u = pu.At(xc, yc), span.v = pv.At(xc, yc), span.du = pu.dx, span.dv = pv.dx;
        if (!flat)
            for (int k = 0; k < 4; ++k) span.c[k] = pc[k].At(xc, yc), span.dc[k] = pc[k].dx;
        if (textured) {
            if (!flat) Fill<true, false, false>(span, src, fc);
            else if (white) Fill<true, true, true>(span, src, fc);
            else Fill<true, true, false>(span, src, fc);
        } else {
            if (flat) Fill<false, true, false>(span, src, fc);
            else Fill<false, false, false>(span, src, fc);
        }
    }
}

// Source over opaque destination for n pixels of straight-alpha ARGB.
void BlendRow(std::uint32_t* dst, const std::uint32_t* src, int n) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= n; x += 4) {
        const __m128i s4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i alphaMask = _mm_srli_epi32(s4, 24);
        const int opaqueBits = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s4, opaque), opaque));
        if (opaqueBits == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s4);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphaMask, zero)) == 0xFFFF) continue;
        const __m128i d4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        // Two pixels a half, eight 16-bit channels; each pixel's alpha spread over its four.
        auto blendHalf = [&](__m128i s, __m128i d) {
            __m128i a = _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
            a = _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i mixed = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a))), half);
            return _mm_srli_epi16(_mm_add_epi16(mixed, _mm_srli_epi16(mixed, 8)), 8);
        };
        const __m128i lo = blendHalf(_mm_unpacklo_epi8(s4, zero), _mm_unpacklo_epi8(d4, zero));
        const __m128i hi = blendHalf(_mm_unpackhi_epi8(s4, zero), _mm_unpackhi_epi8(d4, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; x < n; ++x) {
        const std::uint32_t t = src[x];
        Blend(dst[x], t & 0xFFFFFFu, t >> 24);
    }
}

}  // namespace

void RasterCopy(SDL_Surface* target, const PixelRect& clip, const RasterSource& source, const PixelRect& from, int toX, int toY) {
    const PixelRect area = clip.Intersect({0, 0, target->w, target->h}).Intersect({toX, toY, from.w, from.h});
    if (area.empty()) return;
    const int sx = from.x + (area.x - toX), sy = from.y + (area.y - toY);
    if (sx < 0 || sy < 0 || sx + area.w > source.width || sy + area.h > source.height) return;
    for (int y = 0; y < area.h; ++y) {
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + static_cast<size_t>(area.y + y) * target->pitch) + area.x;
        BlendRow(dst, source.pixels + static_cast<size_t>(sy + y) * source.pitch + sx, area.w);
    }
}

void RasterTriangles(SDL_Surface* target, const PixelRect& clip, const RasterSource* source, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices) {
    const PixelRect area = clip.Intersect({0, 0, target->w, target->h});
    if (area.empty()) return;
    const int n = static_cast<int>(vertices.size());
    auto at = [&](int i) -> const SDL_Vertex& { return vertices[static_cast<size_t>(i)]; };
    TexturePlanes quad;
    bool inQuad = false;  // the previous triangle was (a, b, c) of a quad (a, b, c), (a, c, d)
    for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
        const int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            inQuad = false;
            continue;
        }
        const TexturePlanes* shared = nullptr;
        if (inQuad && t >= 3 && indices[t - 3] == a && indices[t - 1] == b) {
            // The second half: the first half's planes, if the quad is affine (they agree at its last corner).
            const SDL_Vertex& d = at(c);
            const float du = quad.u.At(d.position.x, d.position.y) - d.tex_coord.x * source->width;
            const float dv = quad.v.At(d.position.x, d.position.y) - d.tex_coord.y * source->height;
            if (std::fabs(du) < 0.01f && std::fabs(dv) < 0.01f) shared = &quad;
            inQuad = false;
        } else if (source && source->pixels && t + 6 <= indices.size() && indices[t + 3] == a && indices[t + 4] == c) {
            quad = FitTexture(at(a), at(b), at(c), *source);
            shared = &quad;
            inQuad = true;
        } else {
            inQuad = false;
        }
        Triangle(target, area, source, at(a), at(b), at(c), shared);
    }
}

}  // namespace engine
