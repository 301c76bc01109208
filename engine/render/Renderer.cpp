// The texture cache, views, clipping and triangle submission over SDL_Renderer.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/Cutout.h"
#include "engine/render/DynamicTexture.h"
#include "engine/render/Raster.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {

constexpr int kPlaceholderPixels = 8;
constexpr float kPlaceholderUnits = 64;  // a missing sprite shows as a 64 x 64 checker

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, Color::Lerp(a.color, b.color, t)};
}

// Keeps the part of a convex polygon where uv[axis] * sign >= bound * sign.
void ClipAgainst(std::vector<Vertex>& poly, int axis, float bound, float sign, std::vector<Vertex>& out) {
    out.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        const float da = (a.uv[axis] - bound) * sign, db = (b.uv[axis] - bound) * sign;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
    poly.swap(out);
}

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

// The texture and its halves, down to a few pixels: drawn small, a picture is
// taken from the level nearest its size, which keeps 2x art smooth and lets the
// software renderer copy pixels one to one.
// With `keep`, the levels' pixels stay too (for drawing them without SDL).
std::vector<SDL_Texture*> MakeLevels(SDL_Renderer* sdl, SDL_Surface* picture, std::vector<SDL_Surface*>* keep) {
    constexpr int kMaxLevels = 5;
    std::vector<SDL_Texture*> levels;
    SDL_Surface* level = picture;
    while (level) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(sdl, level);
        if (t) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            levels.push_back(t);
            if (keep) keep->push_back(level == picture ? SDL_DuplicateSurface(picture) : level);
        }
        const bool last = !t || static_cast<int>(levels.size()) >= kMaxLevels || level->w < 16 || level->h < 16;
        SDL_Surface* next = last ? nullptr : Half(level);
        if (level != picture && (!keep || !t)) SDL_FreeSurface(level);
        level = next;
    }
    return levels;
}

SDL_Surface* PlaceholderPixels(const Uint32* pixels, int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s)
        for (int y = 0; y < size; ++y) std::copy_n(pixels + y * size, size, reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
    return s;
}

// RGBA bytes (top row first) into the rows of an ARGB8888 picture.
void CopyRgbaRows(const std::uint8_t* rgba, int width, int top, int count, SDL_Surface* out) {
    for (int y = top; y < top + count; ++y) {
        const std::uint8_t* in = rgba + static_cast<size_t>(y) * width * 4;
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

// Texels a pixel for the first triangle with an area, in level 0.
float TexelsPerPixel(const std::vector<SDL_Vertex>& v, std::span<const int> indices, int width, int height) {
    for (size_t t = 0; t + 3 <= indices.size(); t += 3) {
        const SDL_Vertex &a = v[static_cast<size_t>(indices[t])], &b = v[static_cast<size_t>(indices[t + 1])],
                         &c = v[static_cast<size_t>(indices[t + 2])];
        const float pixels = std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                       (c.position.x - a.position.x) * (b.position.y - a.position.y));
        const float texels = std::fabs((b.tex_coord.x - a.tex_coord.x) * (c.tex_coord.y - a.tex_coord.y) -
                                       (c.tex_coord.x - a.tex_coord.x) * (b.tex_coord.y - a.tex_coord.y)) *
                             static_cast<float>(width) * static_cast<float>(height);
        if (pixels > 1e-3f && texels > 0) return std::sqrt(texels / pixels);
    }
    return 1;
}

// SDL's software renderer takes two triangles that make an upright rectangle in
// one colour for a copy of a source rectangle, and gets the source wrong by up
// to a texel (and the picture unturned when the quad is turned a quarter). So on
// that renderer the upright quads are copied here with the exact rectangle, and
// the rest go out as triangles with a corner of any such pair moved by a 1/1024
// pixel, which the rasteriser (whole pixels) never shows.
struct UprightQuad {
    SDL_FRect destination;
    float u0, u1, v0, v1;  // texture coordinates at the left, right, top and bottom edges
    SDL_Color color;
};

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Triangles (a, b, c) and (a, c, d): an upright rectangle with the texture laid straight on it?
bool FindUprightQuad(const SDL_Vertex* v, const int* t, UprightQuad& out) {
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const int ids[4] = {t[0], t[1], t[2], t[5]};
    const SDL_Vertex* c[4] = {&v[ids[0]], &v[ids[1]], &v[ids[2]], &v[ids[3]]};
    for (int i = 1; i < 4; ++i)
        if (!SameColor(c[i]->color, c[0]->color)) return false;
    float x0 = c[0]->position.x, x1 = x0, y0 = c[0]->position.y, y1 = y0;
    for (const auto* p : c) {
        x0 = std::min(x0, p->position.x), x1 = std::max(x1, p->position.x);
        y0 = std::min(y0, p->position.y), y1 = std::max(y1, p->position.y);
    }
    constexpr float kNear = 1e-3f;
    if (x1 - x0 < kNear || y1 - y0 < kNear) return false;
    bool corner[4] = {false, false, false, false};  // left-top, right-top, left-bottom, right-bottom
    for (const auto* p : c) {
        const bool left = std::fabs(p->position.x - x0) < kNear, right = std::fabs(p->position.x - x1) < kNear;
        const bool top = std::fabs(p->position.y - y0) < kNear, bottom = std::fabs(p->position.y - y1) < kNear;
        if (left == right || top == bottom) return false;
        const int k = (left ? 0 : 1) + (top ? 0 : 2);
        if (corner[k]) return false;
        corner[k] = true;
        if (left) out.u0 = p->tex_coord.x;
        else out.u1 = p->tex_coord.x;
        if (top) out.v0 = p->tex_coord.y;
        else out.v1 = p->tex_coord.y;
    }
    // Straight: each edge of the rectangle has one texture coordinate along it.
    for (const auto* p : c) {
        const bool left = std::fabs(p->position.x - x0) < kNear, top = std::fabs(p->position.y - y0) < kNear;
        if (p->tex_coord.x != (left ? out.u0 : out.u1) || p->tex_coord.y != (top ? out.v0 : out.v1)) return false;
    }
    out.destination = {x0, y0, x1 - x0, y1 - y0};
    out.color = c[0]->color;
    return true;
}

// The level and source rectangle an upright quad is copied from; `exact` when
// its pixels land one to one and untinted (SDL's fastest copy).
struct CopyPlan {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{0, 0, 0, 0};
    bool exact = false;
};

CopyPlan PlanCopy(std::span<SDL_Texture* const> levels, const UprightQuad& q) {
    CopyPlan plan;
    if (levels.empty()) return plan;
    int w = 0, h = 0;
    SDL_QueryTexture(levels[0], nullptr, nullptr, &w, &h);
    const float across = std::fabs(q.u1 - q.u0) * w / std::max(q.destination.w, 1e-3f);
    const float down = std::fabs(q.v1 - q.v0) * h / std::max(q.destination.h, 1e-3f);
    plan.texture = levels[static_cast<size_t>(PickLevel(levels.size(), std::min(across, down)))];
    SDL_QueryTexture(plan.texture, nullptr, nullptr, &w, &h);
    const int sx0 = static_cast<int>(std::lround(std::min(q.u0, q.u1) * w)), sx1 = static_cast<int>(std::lround(std::max(q.u0, q.u1) * w));
    const int sy0 = static_cast<int>(std::lround(std::min(q.v0, q.v1) * h)), sy1 = static_cast<int>(std::lround(std::max(q.v0, q.v1) * h));
    plan.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_Color c = q.color;
    plan.exact = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && std::fabs(plan.source.w - q.destination.w) < 0.5f &&
                 std::fabs(plan.source.h - q.destination.h) < 0.5f && q.u0 <= q.u1 && q.v0 <= q.v1;
    return plan;
}

void CopyUpright(SDL_Renderer* sdl, std::span<SDL_Texture* const> levels, const UprightQuad& q) {
    if (levels.empty()) {
        SDL_SetRenderDrawColor(sdl, q.color.r, q.color.g, q.color.b, q.color.a);
        SDL_RenderFillRectF(sdl, &q.destination);
        return;
    }
    const CopyPlan plan = PlanCopy(levels, q);
    if (plan.source.w <= 0 || plan.source.h <= 0) return;
    SDL_Texture* texture = plan.texture;
    const SDL_Rect& source = plan.source;
    int flip = SDL_FLIP_NONE;
    if (q.u1 < q.u0) flip |= SDL_FLIP_HORIZONTAL;
    if (q.v1 < q.v0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(texture, q.color.a);
    // The plain copy where it will do: the software renderer's flipping copy works through temporary pictures.
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, texture, &source, &q.destination);
    else SDL_RenderCopyExF(sdl, texture, &source, &q.destination, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Moves a corner of every two triangles in a row that SDL would take for a rectangle.
void KeepAsTriangles(std::vector<SDL_Vertex>& v, std::span<const int> indices) {
    for (size_t t = 0; t + 6 <= indices.size(); t += 3) {
        int corners[5], n = 0;
        for (size_t k = t; k < t + 6; ++k)
            if (std::find(corners, corners + n, indices[k]) == corners + n && n < 5) corners[n++] = indices[k];
        if (n != 4) continue;
        bool upright = true;
        for (int a = 0; a < 4 && upright; ++a) {
            int sameX = 0, sameY = 0;
            for (int b = 0; b < 4; ++b) {
                if (a == b) continue;
                const SDL_Vertex &p = v[static_cast<size_t>(corners[a])], &q = v[static_cast<size_t>(corners[b])];
                sameX += p.position.x == q.position.x;
                sameY += p.position.y == q.position.y;
            }
            upright = sameX == 1 && sameY == 1;
        }
        if (upright) v[static_cast<size_t>(corners[3])].position.x += 1.0f / 1024;
    }
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : Renderer(target, nullptr) {}

Renderer::Renderer(SDL_Renderer* target, SDL_Surface* ownedSurface) : sdl_(target), surface_(ownedSurface) { Init(); }

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

void Renderer::Init() {
    static const bool imageReady = (IMG_Init(IMG_INIT_PNG), true);
    (void)imageReady;
    text_ = std::make_unique<TextCache>(sdl_);
    entries_.resize(1);  // id 0: no texture
    // Magenta and dark plum squares: nothing in the palette looks like it.
    Uint32 pixels[kPlaceholderPixels * kPlaceholderPixels];
    for (int y = 0; y < kPlaceholderPixels; ++y)
        for (int x = 0; x < kPlaceholderPixels; ++x)
            pixels[y * kPlaceholderPixels + x] = ((x / 2 + y / 2) % 2) ? 0xFFFF00FFu : 0xFF300030u;
    Entry placeholder;
    placeholder.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPlaceholderPixels, kPlaceholderPixels);
    if (placeholder.texture) {
        SDL_UpdateTexture(placeholder.texture, nullptr, pixels, kPlaceholderPixels * 4);
        SDL_SetTextureBlendMode(placeholder.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(placeholder.texture, SDL_ScaleModeNearest);
    }
    if (surface_) placeholder.pixels.push_back(PlaceholderPixels(pixels, kPlaceholderPixels));
    placeholder.width = placeholder.height = kPlaceholderPixels;
    placeholder.pixelsPerUnit = kPlaceholderPixels / kPlaceholderUnits;
    placeholder.name = "(placeholder)";
    Add(std::move(placeholder));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
    ClearCaches();
    if (entries_.size() > 1) {
        if (entries_[kPlaceholder].texture) SDL_DestroyTexture(entries_[kPlaceholder].texture);
        for (SDL_Surface* p : entries_[kPlaceholder].pixels) SDL_FreeSurface(p);
    }
    text_.reset();
    if (surface_) {
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
}

void Renderer::ClearCaches() {
    for (size_t i = kPlaceholder + 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        for (SDL_Surface* p : e.pixels) SDL_FreeSurface(p);
        if (!e.owned) continue;
        for (SDL_Texture* t : e.levels) SDL_DestroyTexture(t);
        if (e.levels.empty() && e.texture) SDL_DestroyTexture(e.texture);
    }
    entries_.resize(std::min<size_t>(entries_.size(), kPlaceholder + 1));
    cutouts_.clear();
    cutoutIds_.clear();
    byPath_.clear();
    byDynamic_.clear();
}

void Renderer::SetAssetRoots(const AssetRoots& roots) {
    if (roots == roots_) return;
    roots_ = roots;
    ClearCaches();
    missing_.clear();
    sprites_.Load(roots);
    text_->SetRoots(roots);
}

void Renderer::OutputSize(int& width, int& height) const {
    width = height = 0;
    SDL_GetRendererOutputSize(sdl_, &width, &height);
}

TextureId Renderer::Add(Entry entry) {
    entries_.push_back(std::move(entry));
    return static_cast<TextureId>(entries_.size() - 1);
}

void Renderer::ReportMissing(const std::string& key, const std::string& message) {
    if (missing_.insert(key).second) Log::Warning(message);
}

// --- textures --------------------------------------------------------------------

TextureId Renderer::Texture(std::string_view assetPath) {
    if (assetPath.empty()) return 0;
    if (DynamicTexture* dynamic = DynamicTexture::Find(assetPath)) return Dynamic(*dynamic);
    if (auto it = byPath_.find(assetPath); it != byPath_.end()) return it->second;
    return Load(assetPath);
}

TextureId Renderer::Load(std::string_view assetPath) {
    const std::string key(assetPath);
    auto fail = [&](const std::string& why) {
        ReportMissing(key, "Texture '" + key + "' " + why + "; drawn as a placeholder");
        byPath_[key] = kPlaceholder;
        return kPlaceholder;
    };
    const std::filesystem::path file = FindAssetFile(roots_, assetPath);
    if (file.empty())
        return fail("not found (looked in " + (roots_.built.empty() ? std::string() : roots_.built.string() + " and ") +
                    (roots_.source.empty() ? std::string("no asset folder") : roots_.source.string()) + ")");
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return fail(std::string("cannot be read: ") + IMG_GetError());
    // The output's own format: the software renderer blends it without converting.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return fail(std::string("cannot be converted: ") + SDL_GetError());
    Entry entry;
    entry.levels = MakeLevels(sdl_, picture, surface_ ? &entry.pixels : nullptr);
    SDL_FreeSurface(picture);
    if (entry.levels.empty()) return fail(std::string("cannot be made a texture: ") + SDL_GetError());
    entry.texture = entry.levels[0];
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
    if (const SpriteSettings* s = sprites_.Find(assetPath)) entry.settings = *s;
    entry.pixelsPerUnit = entry.settings.pixelsPerUnit > 0 ? entry.settings.pixelsPerUnit : DefaultPixelsPerUnit(assetPath);
    entry.name = key;
    const TextureId id = Add(std::move(entry));
    byPath_[key] = id;
    return id;
}

TextureId Renderer::Dynamic(DynamicTexture& dynamic) {
    const int w = dynamic.width(), h = dynamic.height();
    TextureId id = 0;
    if (auto it = byDynamic_.find(dynamic.serial()); it != byDynamic_.end()) {
        id = it->second;
        Entry& e = entries_[static_cast<size_t>(id)];
        if (e.dynamicVersion != dynamic.version()) {
            const DynamicTexture::Rows rows = dynamic.TakeChangedRows();
            if (rows.count > 0) {
                const SDL_Rect band{0, rows.top, w, rows.count};
                SDL_UpdateTexture(e.texture, &band, dynamic.TopRowFirst() + static_cast<size_t>(rows.top) * w * 4, w * 4);
                if (!e.pixels.empty()) CopyRgbaRows(dynamic.TopRowFirst(), w, rows.top, rows.count, e.pixels[0]);
            }
            e.dynamicVersion = dynamic.version();
        }
    } else {
        SDL_Texture* texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) {
            ReportMissing(dynamic.name(), "Dynamic texture '" + dynamic.name() + "' cannot be made (" + SDL_GetError() +
                                              "); drawn as a placeholder");
            return kPlaceholder;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(texture, nullptr, dynamic.TopRowFirst(), w * 4);
        dynamic.TakeChangedRows();
        Entry entry;
        entry.texture = texture;
        entry.width = w;
        entry.height = h;
        if (surface_)
            if (SDL_Surface* shadow = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
                CopyRgbaRows(dynamic.TopRowFirst(), w, 0, h, shadow);
                entry.pixels.push_back(shadow);
            }
        entry.dynamicSerial = dynamic.serial();
        entry.dynamicVersion = dynamic.version();
        entry.name = dynamic.name();
        id = Add(std::move(entry));
        byDynamic_[dynamic.serial()] = id;
    }
    SDL_SetTextureScaleMode(entries_[static_cast<size_t>(id)].texture,
                            dynamic.filter == DynamicTexture::Filter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return id;
}

TextureId Renderer::TextureWithCutoff(std::string_view assetPath, std::string_view maskPath, float cutoff) {
    if (maskPath.empty() || assetPath.empty()) return Texture(assetPath);
    std::string key(assetPath);
    key += '\n';
    key += maskPath;
    if (auto it = cutouts_.find(key); it != cutouts_.end()) {
        if (!it->second) return Texture(assetPath);
        it->second->Apply(cutoff);
        return cutoutIds_[key];
    }
    const std::string what = "'" + std::string(assetPath) + "' with the mask '" + std::string(maskPath) + "'";
    const std::filesystem::path main = FindAssetFile(roots_, assetPath);
    const std::filesystem::path mask = FindAssetFile(roots_, maskPath);
    if (DynamicTexture::Find(assetPath) || main.empty() || mask.empty()) {
        if (!main.empty() || DynamicTexture::Find(assetPath))
            ReportMissing(key, "Cannot cut " + what + " (the mask is not a file); drawn without the cutoff");
        cutouts_[key] = nullptr;
        return Texture(assetPath);
    }
    auto cut = std::make_unique<Cutout>();
    std::string error;
    if (!cut->Load(sdl_, main, mask, error)) {
        ReportMissing(key, "Cannot cut " + what + ": " + error + "; drawn without the cutoff");
        cutouts_[key] = nullptr;
        return Texture(assetPath);
    }
    cut->Apply(cutoff);
    Entry entry;
    entry.texture = cut->texture();
    entry.owned = false;
    entry.width = cut->width();
    entry.height = cut->height();
    if (const SpriteSettings* s = sprites_.Find(assetPath)) entry.settings = *s;
    entry.pixelsPerUnit = entry.settings.pixelsPerUnit > 0 ? entry.settings.pixelsPerUnit : DefaultPixelsPerUnit(assetPath);
    entry.name = key;
    const TextureId id = Add(std::move(entry));
    cutoutIds_[key] = id;
    cutouts_[key] = std::move(cut);
    return id;
}

Vec2 Renderer::TextureSize(TextureId texture) const {
    if (texture <= 0 || static_cast<size_t>(texture) >= entries_.size()) return {0, 0};
    const Entry& e = entries_[static_cast<size_t>(texture)];
    return {e.width / e.pixelsPerUnit, e.height / e.pixelsPerUnit};
}

Vec2 Renderer::TexturePivot(TextureId texture) const {
    if (texture <= 0 || static_cast<size_t>(texture) >= entries_.size()) return {0.5f, 0.5f};
    return entries_[static_cast<size_t>(texture)].settings.pivot;
}

Vec4 Renderer::TextureBorder(TextureId texture) const {
    if (texture <= 0 || static_cast<size_t>(texture) >= entries_.size()) return {0, 0, 0, 0};
    return entries_[static_cast<size_t>(texture)].settings.border;
}

// --- frames and views ----------------------------------------------------------------

void Renderer::BeginFrame(Vec2 referenceResolution, Color background, Color bars) {
    resolution_ = referenceResolution;
    int w = 0, h = 0;
    OutputSize(w, h);
    viewport_ = Letterbox(w, h, referenceResolution);
    scale_ = referenceResolution.x > 0 ? viewport_.w / referenceResolution.x : 1;
    SDL_RenderSetClipRect(sdl_, nullptr);
    clip_ = {-1, -1, -1, -1};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    const SDL_Color b = ToSdl(bars), g = ToSdl(background);
    SDL_SetRenderDrawColor(sdl_, b.r, b.g, b.b, 255);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawColor(sdl_, g.r, g.g, g.b, 255);
    const SDL_Rect area{viewport_.x, viewport_.y, viewport_.w, viewport_.h};
    SDL_RenderFillRect(sdl_, &area);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SetClip(viewport_);
    view_ = UiView();
}

View Renderer::UiView() const {
    const float sx = resolution_.x > 0 ? viewport_.w / resolution_.x : 1;
    const float sy = resolution_.y > 0 ? viewport_.h / resolution_.y : 1;
    View v;
    v.origin = {viewport_.x + viewport_.w * 0.5f, viewport_.y + viewport_.h * 0.5f};
    v.axisX = {sx, 0};
    v.axisY = {0, -sy};
    return v;
}

View Renderer::CameraView(Vec2 position, float eulerZ, float orthographicSize) const {
    const View ui = UiView();
    const float k = orthographicSize > 0 ? resolution_.y * 0.5f / orthographicSize : 1;
    const float a = glm::radians(eulerZ), c = std::cos(a), s = std::sin(a);
    const float sx = ui.axisX.x * k, sy = -ui.axisY.y * k;
    View v;
    v.axisX = {sx * c, sy * s};
    v.axisY = {sx * s, -sy * c};
    v.origin = ui.origin - v.axisX * position.x - v.axisY * position.y;
    return v;
}

void Renderer::SetClip(const PixelRect& clip) {
    const PixelRect c = clip.Intersect(viewport_);
    if (c == clip_) return;
    clip_ = c;
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(sdl_, &r);
}

void Renderer::EndFrame() {
    text_->EndFrame();
    // Dynamic textures that were destroyed give their textures back.
    for (auto it = byDynamic_.begin(); it != byDynamic_.end();) {
        Entry& e = entries_[static_cast<size_t>(it->second)];
        const DynamicTexture* d = DynamicTexture::Find(e.name);
        if (!d || d->serial() != it->first) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            for (SDL_Surface* p : e.pixels) SDL_FreeSurface(p);
            e.pixels.clear();
            e.texture = nullptr;
            it = byDynamic_.erase(it);
        } else {
            ++it;
        }
    }
    SDL_RenderSetClipRect(sdl_, nullptr);
    clip_ = {-1, -1, -1, -1};
    SDL_RenderFlush(sdl_);
}

bool Renderer::SavePng(const std::filesystem::path& file, std::string& error) {
    SDL_RenderFlush(sdl_);
    SDL_Surface* picture = surface_;
    if (!picture) {
        int w = 0, h = 0;
        OutputSize(w, h);
        picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture || SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, picture->pixels, picture->pitch) != 0) {
            error = std::string("cannot read the frame: ") + SDL_GetError();
            if (picture) SDL_FreeSurface(picture);
            return false;
        }
    }
    const bool ok = IMG_SavePNG(picture, file.string().c_str()) == 0;
    if (!ok) error = "cannot write " + file.string() + ": " + IMG_GetError();
    if (picture != surface_) SDL_FreeSurface(picture);
    return ok;
}

// --- drawing ---------------------------------------------------------------------------

Renderer::Source Renderer::SourceOf(TextureId texture) const {
    if (texture == 0) return {};
    const bool valid = texture > 0 && static_cast<size_t>(texture) < entries_.size() && entries_[static_cast<size_t>(texture)].texture;
    const Entry& e = entries_[valid ? static_cast<size_t>(texture) : static_cast<size_t>(kPlaceholder)];
    Source source;
    source.levels = e.levels.empty() ? std::span<SDL_Texture* const>(&e.texture, e.texture ? 1u : 0u) : std::span<SDL_Texture* const>(e.levels);
    source.pixels = e.pixels;
    return source;
}

void Renderer::Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty() || clip_.empty()) return;
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = view_.Apply(v.position);
        scratch_[i].position = {p.x, p.y};
        scratch_[i].color = ToSdl(v.color);
        scratch_[i].tex_coord = {Clamp01(v.uv.x), Clamp01(1.0f - v.uv.y)};
    }
    const Source source = SourceOf(texture);
    if (software_) {
        SubmitSoftware(source, indices);
        return;
    }
    SDL_RenderGeometry(sdl_, PickFor(source.levels, indices), scratch_.data(), static_cast<int>(scratch_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

SDL_Texture* Renderer::PickFor(std::span<SDL_Texture* const> levels, std::span<const int> indices) const {
    if (levels.size() < 2) return levels.empty() ? nullptr : levels[0];
    int w = 0, h = 0;
    SDL_QueryTexture(levels[0], nullptr, nullptr, &w, &h);
    return levels[static_cast<size_t>(PickLevel(levels.size(), TexelsPerPixel(scratch_, indices, w, h)))];
}

void Renderer::SubmitSoftware(const Source& source, std::span<const int> indices) {
    // Runs of triangles go out together; upright quads are copied in between, in
    // order. Off screen, what SDL copies slowly (tinted, scaled, turned) is drawn
    // here straight into the picture, after SDL's queued drawing has been done.
    const bool raster = surface_ && (source.levels.empty() || source.pixels.size() == source.levels.size());
    const std::span<SDL_Texture* const> levels = source.levels;
    softwareIndices_.clear();
    auto flush = [&] {
        if (softwareIndices_.empty()) return;
        if (raster) {
            SDL_RenderFlush(sdl_);
            RasterSource pixels;
            if (!levels.empty()) {
                const SDL_Surface* base = source.pixels[0];
                const SDL_Surface* level =
                    source.pixels[static_cast<size_t>(PickLevel(levels.size(), TexelsPerPixel(scratch_, softwareIndices_, base->w, base->h)))];
                pixels = {static_cast<const std::uint32_t*>(level->pixels), level->w, level->h, level->pitch / 4};
            }
            RasterTriangles(surface_, clip_, levels.empty() ? nullptr : &pixels, scratch_, softwareIndices_);
        } else {
            KeepAsTriangles(scratch_, softwareIndices_);
            SDL_RenderGeometry(sdl_, PickFor(levels, softwareIndices_), scratch_.data(), static_cast<int>(scratch_.size()),
                               softwareIndices_.data(), static_cast<int>(softwareIndices_.size()));
        }
        softwareIndices_.clear();
    };
    UprightQuad quad;
    for (size_t t = 0; t + 3 <= indices.size();) {
        if (t + 6 <= indices.size() && FindUprightQuad(scratch_.data(), indices.data() + t, quad) &&
            (!raster || levels.empty() || PlanCopy(levels, quad).exact)) {
            flush();
            CopyUpright(sdl_, levels, quad);
            t += 6;
        } else {
            softwareIndices_.insert(softwareIndices_.end(), indices.begin() + static_cast<std::ptrdiff_t>(t),
                                    indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
            t += 3;
        }
    }
    flush();
}

void Renderer::DrawQuad(TextureId texture, const std::array<Vertex, 4>& corners) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(texture, corners, kQuad);
}

void Renderer::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;  // a broken mesh draws nothing rather than garbage
    Submit(texture, vertices, indices);
}

void Renderer::DrawTrianglesRepeating(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    repeatScratch_.clear();
    repeatIndices_.clear();
    std::vector<Vertex> poly, spare;
    auto emit = [&](const std::vector<Vertex>& p, Vec2 cell) {
        const int base = static_cast<int>(repeatScratch_.size());
        for (Vertex v : p) {
            v.uv -= cell;
            repeatScratch_.push_back(v);
        }
        for (size_t k = 1; k + 1 < p.size(); ++k) {
            repeatIndices_.push_back(base);
            repeatIndices_.push_back(base + static_cast<int>(k));
            repeatIndices_.push_back(base + static_cast<int>(k) + 1);
        }
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        const int n = static_cast<int>(vertices.size());
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) return;
        const Vertex tri[3] = {vertices[static_cast<size_t>(i0)], vertices[static_cast<size_t>(i1)], vertices[static_cast<size_t>(i2)]};
        Vec2 lo = tri[0].uv, hi = tri[0].uv;
        for (const Vertex& v : tri) {
            lo = glm::min(lo, v.uv);
            hi = glm::max(hi, v.uv);
        }
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) continue;
        const float u0 = std::floor(lo.x), v0 = std::floor(lo.y);
        const float u1 = std::max(u0, std::ceil(hi.x) - 1), v1 = std::max(v0, std::ceil(hi.y) - 1);
        if ((u1 - u0 + 1) * (v1 - v0 + 1) > 1024) continue;  // a texture repeated that often is noise anyway
        for (float cu = u0; cu <= u1; ++cu)
            for (float cv = v0; cv <= v1; ++cv) {
                poly.assign(tri, tri + 3);
                if (u1 > u0) {
                    ClipAgainst(poly, 0, cu, 1, spare);
                    ClipAgainst(poly, 0, cu + 1, -1, spare);
                }
                if (v1 > v0) {
                    ClipAgainst(poly, 1, cv, 1, spare);
                    ClipAgainst(poly, 1, cv + 1, -1, spare);
                }
                if (poly.size() >= 3) emit(poly, {cu, cv});
            }
    }
    Submit(texture, repeatScratch_, repeatIndices_);
}

void Renderer::DrawTextureQuad(SDL_Texture* texture, SDL_Surface* pixels, const std::array<Vertex, 4>& corners, bool snapToPixels) {
    if (clip_.empty()) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = view_.Apply(corners[static_cast<size_t>(i)].position);
        v[i].position = {p.x, p.y};
        v[i].color = ToSdl(corners[static_cast<size_t>(i)].color);
        v[i].tex_coord = {Clamp01(corners[static_cast<size_t>(i)].uv.x), Clamp01(1.0f - corners[static_cast<size_t>(i)].uv.y)};
    }
    // Upright: shift onto whole pixels so glyphs are sampled one to one.
    const bool upright = std::fabs(v[0].position.x - v[1].position.x) < 0.01f && std::fabs(v[0].position.y - v[3].position.y) < 0.01f;
    if (snapToPixels && upright) {
        const float dx = std::round(v[1].position.x) - v[1].position.x, dy = std::round(v[1].position.y) - v[1].position.y;
        for (auto& p : v) {
            p.position.x += dx;
            p.position.y += dy;
        }
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (software_) {
        scratch_.assign(v, v + 4);
        Source source;
        source.levels = {&texture, 1};
        if (pixels) source.pixels = {&pixels, 1};
        SubmitSoftware(source, kQuad);
        return;
    }
    SDL_RenderGeometry(sdl_, texture, v, 4, kQuad, 6);
}

}  // namespace engine
