// The texture cache, views, clipping and triangle submission over SDL_Renderer.
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Cutout.h"
#include "engine/render/ImageFile.h"
#include "engine/render/DynamicTexture.h"
#include "engine/render/Raster.h"
#include "engine/render/SoftwareQuads.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureLevels.h"

namespace engine {

namespace {

constexpr int kPlaceholderPixels = 8;
constexpr float kPlaceholderUnits = 64;  // a missing sprite shows as a 64 x 64 checker

// Clamping first keeps the cast in range: 1.2 becomes 255, whereas 306 would wrap round to 50.
// Rounding takes 0.5, which is 127.5, to 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Position, uv and colour move by the same t, so a corner cut into an edge looks just as that edge
// did at that point.
Vertex Mix(const Vertex& a, const Vertex& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t, Color::Lerp(a.color, b.color, t)};
}

// Keeps the part of a convex polygon where uv[axis] * sign >= bound * sign.
void ClipAgainst(std::vector<Vertex>& poly, int axis, float bound, float sign, std::vector<Vertex>& out) {
    // One step of cutting a convex polygon against a line, walking its edges in order with the
    // last corner joined to the first. The two vectors must be different objects, since the result
    // is built in out while poly is still being read.
    out.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % poly.size()];
        // Signed distances from the line, zero or more being the kept side. With sign -1 the kept
        // side is below the bound.
        const float da = (a.uv[axis] - bound) * sign, db = (b.uv[axis] - bound) * sign;
        if (da >= 0) out.push_back(a);
        // The edge crosses the line here. The signs differ, so da - db cannot be zero. From u 0.5
        // to 1.5 with bound 1 and sign -1, da is 0.5 and db is -0.5, so t is 0.5 and the new
        // corner lies at u 1.
        if ((da >= 0) != (db >= 0)) out.push_back(Mix(a, b, da / (da - db)));
    }
    // The result goes back into poly, and the old buffer stays in out for the next cut to reuse.
    poly.swap(out);
}

}  // namespace

// Draws on a borrowed SDL renderer: surface_ stays null, and the destructor then leaves the SDL
// renderer to the caller.
Renderer::Renderer(SDL_Renderer* target) : Renderer(target, nullptr) {}

// A non-null surface means off-screen mode: this object owns both the SDL renderer and the
// surface, and pixel copies of the textures are kept for drawing straight into that surface.
Renderer::Renderer(SDL_Renderer* target, SDL_Surface* ownedSurface) : sdl_(target), surface_(ownedSurface) { Init(); }

std::unique_ptr<Renderer> Renderer::Offscreen(int width, int height, std::string& error) {
    // Sizes below 1 are raised to 1, so a request for 0 x 0 still gives a picture to draw into.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot make an off-screen picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
        // No Renderer owns the surface yet, so it has to be freed here. The error text was taken
        // before this call.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

void Renderer::Init() {
    // The static makes this run once per process, however many renderers are made. The comma drops
    // the result of IMG_Init, so a failure here does not stop the set-up; it shows up later when
    // an image is loaded or saved.
    static const bool imageReady = (IMG_Init(IMG_INIT_PNG), true);
    (void)imageReady;
    text_ = std::make_unique<TextCache>(sdl_, surface_ != nullptr);
    // Must come before the placeholder is added: Add hands out the index as the id, so filling
    // slot 0 first puts the placeholder at 1.
    entries_.resize(1);  // id 0: no texture
    // Magenta and dark plum squares: nothing in the palette looks like it.
    Uint32 pixels[kPlaceholderPixels * kPlaceholderPixels];
    // Halving x and y makes squares of 2 x 2 pixels, four to a side; shown 64 units wide, each
    // square is 16 units.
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
    // Off screen the rasteriser needs a pixel copy for each level, and the placeholder counts as a
    // chain of one level.
    if (surface_) placeholder.pixels.push_back(SquarePicture(pixels, kPlaceholderPixels));
    placeholder.width = placeholder.height = kPlaceholderPixels;
    // 8 pixels over 64 units is 0.125 pixels per unit, so TextureSize gives back 8 / 0.125 = 64.
    placeholder.pixelsPerUnit = kPlaceholderPixels / kPlaceholderUnits;
    placeholder.name = "(placeholder)";
    Add(std::move(placeholder));
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Decides the path for every submission: SubmitSoftware when set, otherwise
    // SDL_RenderGeometry. If SDL cannot describe the renderer, the flag stays false.
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The order matters. Textures go while their SDL renderer still exists, and the surface goes last
// because the renderer draws into it. ClearCaches spares the placeholder, so that is freed
// separately.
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

// Drops every texture after the placeholder and shortens the table, so ids handed out earlier
// become invalid or come to mean another picture. Callers have to look their textures up again
// afterwards. The missing-file warnings already given are not forgotten here.
void Renderer::ClearCaches() {
    for (size_t i = kPlaceholder + 1; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        for (SDL_Surface* p : e.pixels) SDL_FreeSurface(p);
        // A cutout's texture belongs to its Cutout object, which goes when cutouts_ is cleared
        // below.
        if (!e.owned) continue;
        for (SDL_Texture* t : e.levels)
            if (t) SDL_DestroyTexture(t);
        // When there are levels, texture is just another pointer to one of them, already destroyed
        // in the loop above. Destroying it again would free it twice.
        if (e.levels.empty() && e.texture) SDL_DestroyTexture(e.texture);
    }
    entries_.resize(std::min<size_t>(entries_.size(), kPlaceholder + 1));
    cutouts_.clear();
    cutoutIds_.clear();
    byPath_.clear();
    byDynamic_.clear();
}

void Renderer::SetAssetRoots(const AssetRoots& roots) {
    // Unchanged roots keep the caches, so repeated calls with the same roots cost nothing but the
    // comparison.
    if (roots == roots_) return;
    roots_ = roots;
    ClearCaches();
    // A file missing from the old roots may be missing from the new ones too, and deserves a fresh
    // warning.
    missing_.clear();
    sprites_.Load(roots);
    text_->SetRoots(roots);
}

void Renderer::OutputSize(int& width, int& height) const {
    width = height = 0;
    SDL_GetRendererOutputSize(sdl_, &width, &height);
}

// Growing the vector can move the entries, so an Entry reference or a Source taken before this
// call must not be used after it.
TextureId Renderer::Add(Entry entry) {
    entries_.push_back(std::move(entry));
    return static_cast<TextureId>(entries_.size() - 1);
}

void Renderer::ReportMissing(const std::string& key, const std::string& message) {
    // The insert succeeds the first time a key is seen, so a picture asked for each frame warns
    // once and not sixty times a second.
    if (missing_.insert(key).second) Log::Warning(message);
}

// --- textures --------------------------------------------------------------------

TextureId Renderer::Texture(std::string_view assetPath) {
    if (assetPath.empty()) return 0;
    // Dynamic textures are looked up first, so one of them hides a file of the same name.
    if (DynamicTexture* dynamic = DynamicTexture::Find(assetPath)) return Dynamic(*dynamic);
    if (auto it = byPath_.find(assetPath); it != byPath_.end()) {
        // This stamp is what keeps a picture through ReleaseUnusedSince; a caller that holds on to
        // an id without asking again does not renew it.
        entries_[static_cast<size_t>(it->second)].lastUsed = frame_;
        return it->second;
    }
    return Load(assetPath);
}

// Schedules the release of the previous scene's pictures, which happens at one of two moments:
// before the first load, if that falls in the next frame, or in BeginFrame once
// kFramesBeforeRelease frames have passed. Calls with the same world and scene change nothing, so
// the countdown is not restarted.
void Renderer::NoteScene(const void* world, int scene) {
    if (world == sceneWorld_ && scene == scene_) return;
    sceneWorld_ = world;
    scene_ = scene;
    sceneStart_ = frame_;
    releaseAt_ = frame_ + kFramesBeforeRelease;
    releaseBeforeLoad_ = true;
}

// Frees file pictures last looked up before the given frame. It walks byPath_, so cutouts and
// dynamic textures are not touched. An id still held for a released picture draws as the
// placeholder, because SourceOf finds no texture in its emptied entry.
void Renderer::ReleaseUnusedSince(std::uint64_t frame) {
    bool released = false;
    for (auto it = byPath_.begin(); it != byPath_.end();) {
        const size_t id = static_cast<size_t>(it->second);
        Entry& e = entries_[id];
        // Paths that failed to load share the placeholder's id, and the placeholder must outlive
        // them.
        if (id <= kPlaceholder || !e.owned || e.lastUsed >= frame) {
            ++it;
            continue;
        }
        for (SDL_Surface* p : e.pixels) SDL_FreeSurface(p);
        for (SDL_Texture* t : e.levels)
            if (t) SDL_DestroyTexture(t);
        if (e.levels.empty() && e.texture) SDL_DestroyTexture(e.texture);
        e = Entry{};  // the id stays taken; a later look-up loads the file again
        it = byPath_.erase(it);
        released = true;
    }
#if defined(__GLIBC__)
    // Freed pictures may sit in the middle of the heap, where glibc keeps them from the system.
    if (released) malloc_trim(0);
#endif
}

TextureId Renderer::Load(std::string_view assetPath) {
    // Makes room before new pictures come in. If the scene was noted in frame 10 and the first
    // load comes in frame 11, pictures not yet asked for in frame 11 go now. A first load in any
    // other frame leaves the work to BeginFrame.
    if (releaseBeforeLoad_ && frame_ == sceneStart_ + 1) ReleaseUnusedSince(frame_);
    releaseBeforeLoad_ = false;
    const std::string key(assetPath);
    // A failure is stored in byPath_ as the placeholder, so later look-ups neither search the disk
    // nor try the file again until the caches are cleared.
    auto fail = [&](const std::string& why) {
        const std::string who = drawing_ ? " (asked for by '" + drawing_->gameObject().Path() + "')" : std::string();
        ReportMissing(key, "Texture '" + key + "' " + why + "; drawn as a placeholder" + who);
        byPath_[key] = kPlaceholder;
        return kPlaceholder;
    };
    const std::filesystem::path file = FindAssetFile(roots_, assetPath);
    if (file.empty())
        return fail("not found (looked in " + (roots_.built.empty() ? std::string() : roots_.built.string() + " and ") +
                    (roots_.source.empty() ? std::string("no asset folder") : roots_.source.string()) + ")");
    std::string error;
    SDL_Surface* loaded = LoadImageFile(file, error);
    if (!loaded) return fail("is unusable (" + error + ")");
    // The output's own format: the software renderer blends it without converting.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!picture) return fail(std::string("cannot be converted: ") + SDL_GetError());
    Entry entry;
    // Pixel copies are asked for just off screen, where SubmitSoftware reads them.
    entry.levels = MakeLevels(sdl_, picture, surface_ ? &entry.pixels : nullptr);
    SDL_FreeSurface(picture);
    if (entry.levels.empty()) return fail(std::string("cannot be made a texture: ") + SDL_GetError());
    entry.texture = entry.levels[0];
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &entry.width, &entry.height);
    if (const SpriteSettings* s = sprites_.Find(assetPath)) entry.settings = *s;
    // A setting of zero or less counts as not given, which also keeps TextureSize from dividing by
    // zero through it.
    entry.pixelsPerUnit = entry.settings.pixelsPerUnit > 0 ? entry.settings.pixelsPerUnit : DefaultPixelsPerUnit(assetPath);
    entry.name = key;
    // loadedAt starts the waiting time in TrimLevels, so a new picture has some frames to show
    // which levels it needs.
    entry.lastUsed = entry.loadedAt = frame_;
    const TextureId id = Add(std::move(entry));
    byPath_[key] = id;
    return id;
}

// Level 0 is the finest, so the smallest index drawn is the one to remember. If levels 3 and 2
// were drawn, finest is 2 and TrimLevels may drop 0 and 1.
void Renderer::NoteDrawn(int id, size_t level) {
    Entry& e = entries_[static_cast<size_t>(id)];
    e.finest = std::min(e.finest, level);
}

// Brings back the levels that TrimLevels dropped by reading the file again. Returns true when the
// full chain is there, and false when it had to stay as it was, with its coarser levels still
// usable.
bool Renderer::Restore(int id) {
    Entry& e = entries_[static_cast<size_t>(id)];
    if (e.kept == 0) return true;
    // The same file makes the same levels: the ones let go come back as they were.
    std::string error;
    const std::filesystem::path file = FindAssetFile(roots_, e.name);
    SDL_Surface* loaded = file.empty() ? nullptr : LoadImageFile(file, error);
    SDL_Surface* picture = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    std::vector<SDL_Surface*> pixels;
    std::vector<SDL_Texture*> levels;
    if (picture) {
        levels = MakeLevels(sdl_, picture, surface_ ? &pixels : nullptr);
        SDL_FreeSurface(picture);
    }
    // A file that cannot be read gives no levels and so fails this test too. A different count
    // means the new levels would not line up with those still held.
    const bool fits = levels.size() == e.levels.size() && pixels.size() == e.pixels.size();
    // Sorts the new levels: with kept at 2 and four levels, new 0 and 1 fill the gaps, while new 2
    // and 3 are destroyed because the entry still holds its own. When the counts do not fit, all
    // the new ones are destroyed.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (fits && i < e.kept) {
            e.levels[i] = levels[i];
            if (!pixels.empty()) e.pixels[i] = pixels[i];
            continue;
        }
        if (i < pixels.size()) SDL_FreeSurface(pixels[i]);  // before the texture whose memory it shows
        SDL_DestroyTexture(levels[i]);
    }
    if (!fits) {
        // The suffix gives this warning a key of its own, so it is not silenced by another warning
        // about the same picture.
        ReportMissing(e.name + "\nlevels", "Texture '" + e.name + "' could not be read again (" +
                                               (error.empty() ? std::string("its file changed") : error) +
                                               "); drawn from its coarser levels");
        return false;
    }
    e.kept = 0;
    e.texture = e.levels[0];
    // Restarts the wait before trimming, so levels just read back are not dropped at the next
    // pass.
    e.loadedAt = frame_;
    return true;
}

// Frees the levels finer than any drawn so far. Pictures not drawn yet, loaded recently or having
// a single level are left alone. Width and height in the entry stay those of the full picture, so
// TextureSize and layout do not change.
void Renderer::TrimLevels() {
    bool trimmed = false;
    for (const auto& [path, id] : byPath_) {
        Entry& e = entries_[static_cast<size_t>(id)];
        if (static_cast<size_t>(id) <= kPlaceholder || !e.owned || e.levels.size() < 2 || e.finest == SIZE_MAX ||
            frame_ < e.loadedAt + kFramesBeforeTrim)
            continue;
        // The limit keeps at least the coarsest level, so the entry has something to draw.
        const size_t keep = std::min(e.finest, e.levels.size() - 1);
        // Levels below kept are already null, so the loop starts there.
        for (size_t i = e.kept; i < keep; ++i) {
            if (i < e.pixels.size()) {
                SDL_FreeSurface(e.pixels[i]);  // before the texture whose memory it shows
                e.pixels[i] = nullptr;
            }
            SDL_DestroyTexture(e.levels[i]);
            e.levels[i] = nullptr;
            trimmed = true;
        }
        e.kept = std::max(e.kept, keep);
        // The old pointer may have just been destroyed. SourceOf takes a null texture to mean a
        // released entry, so this must point at a live level.
        e.texture = e.levels[e.kept];
    }
#if defined(__GLIBC__)
    if (trimmed) malloc_trim(0);
#endif
}

// Counts the levels of file pictures at 4 bytes a pixel: a 256 x 128 level is 131072 bytes.
// Dropped levels are null and add nothing; cutouts, dynamic textures and the separate pixel copies
// are not counted.
size_t Renderer::heldPictureBytes() const {
    size_t bytes = 0;
    for (const auto& [path, id] : byPath_)
        for (SDL_Texture* level : entries_[static_cast<size_t>(id)].levels) {
            int w = 0, h = 0;
            if (level && SDL_QueryTexture(level, nullptr, nullptr, &w, &h) == 0) bytes += static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        }
    return bytes;
}

namespace {

// Rows top .. top + count - 1 of a dynamic texture into its texture: into the pixels the
// renderer draws from off screen, else through a lock of that band. False when the
// texture's pixels cannot be read now (nothing copied).
bool CopyDynamicRows(const DynamicTexture& dynamic, int top, int count, SDL_Texture* texture, SDL_Surface* shown) {
    const DynamicTexture::Pixels source = dynamic.Read();
    if (!source.top) return false;
    const int w = dynamic.width();
    if (shown) {
        CopyRgbaRows(source.top, source.stride, w, top, count, shown);  // the texture's own
        return true;
    }
    const SDL_Rect band{0, top, w, count};
    // The single call passes a pitch of w * 4, so it relies on rows lying end to end from the top
    // down. Otherwise the rows are copied one at a time below.
    if (source.stride > 0) {
        SDL_UpdateTexture(texture, &band, source.Row(top), w * 4);
        return true;
    }
    void* memory = nullptr;
    int pitch = 0;
    // The locked memory has its own pitch, which may be wider than w * 4, so each row's start is
    // worked out from it.
    if (SDL_LockTexture(texture, &band, &memory, &pitch) != 0) return false;
    for (int y = 0; y < count; ++y)
        std::memcpy(static_cast<std::uint8_t*>(memory) + static_cast<size_t>(y) * pitch, source.Row(top + y), static_cast<size_t>(w) * 4);
    SDL_UnlockTexture(texture);
    return true;
}

}  // namespace

// Entries are keyed by serial and not by name, so a new dynamic texture that takes over an old
// name gets its own texture. On later look-ups only the changed rows are copied, and none while
// the version stands still.
TextureId Renderer::Dynamic(DynamicTexture& dynamic) {
    const int w = dynamic.width(), h = dynamic.height();
    TextureId id = 0;
    if (auto it = byDynamic_.find(dynamic.serial()); it != byDynamic_.end()) {
        id = it->second;
        Entry& e = entries_[static_cast<size_t>(id)];
        if (e.dynamicVersion != dynamic.version()) {
            const DynamicTexture::Rows rows = dynamic.TakeChangedRows();
            e.dynamicVersion = dynamic.version();
            // The marking below counts its start from the opposite edge to rows.top, hence the
            // subtraction: with h 100, top 10 and count 20, it marks from row 70.
            if (rows.count > 0 && !CopyDynamicRows(dynamic, rows.top, rows.count, e.texture, e.pixels.empty() ? nullptr : e.pixels[0])) {
                // Its pixels are not there now: those rows are sent again next time.
                dynamic.MarkRows(h - rows.top - rows.count, rows.count);
            }
        }
    } else {
        // A texture whose dynamic texture is gone gives its memory back before a new one is made.
        ReleaseGoneDynamics();
        // Off screen the pixels drawn from are the texture's own memory (held once).
        SDL_Surface* shadow = nullptr;
        // On screen the texture has to be a streaming one, because CopyDynamicRows may lock it.
        SDL_Texture* texture = surface_ ? TextureWithPixels(sdl_, w, h, shadow)
                                        : SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture) {
            // Nothing is stored on this path, so the next look-up tries to make the texture again,
            // though the warning is given once.
            ReportMissing(dynamic.name(), "Dynamic texture '" + dynamic.name() + "' cannot be made (" + SDL_GetError() +
                                              "); drawn as a placeholder");
            return kPlaceholder;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        Entry entry;
        if (shadow) entry.pixels.push_back(shadow);
        const bool copied = CopyDynamicRows(dynamic, 0, h, texture, shadow);
        // The whole picture has just been copied, so the rows noted as changed until now need not
        // be sent again.
        if (copied) dynamic.TakeChangedRows();
        else if (shadow) SDL_FillRect(shadow, nullptr, 0);  // transparent until its pixels come
        entry.texture = texture;
        entry.width = w;
        entry.height = h;
        entry.dynamicSerial = dynamic.serial();
        entry.dynamicVersion = copied ? dynamic.version() : dynamic.version() - 1;  // not copied: again next time
        entry.name = dynamic.name();
        id = Add(std::move(entry));
        byDynamic_[dynamic.serial()] = id;
    }
    // Set at each look-up and not just on a new version, so a changed filter takes effect without
    // any pixels being sent.
    SDL_SetTextureScaleMode(entries_[static_cast<size_t>(id)].texture,
                            dynamic.filter == DynamicTexture::Filter::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return id;
}

// Each pair of picture and mask has one texture, shared by all who ask for it, so the cutoff it
// carries is the one applied last. Pairs that cannot be cut fall back to the plain picture.
TextureId Renderer::TextureWithCutoff(std::string_view assetPath, std::string_view maskPath, float cutoff) {
    if (maskPath.empty() || assetPath.empty()) return Texture(assetPath);
    std::string key(assetPath);
    key += '\n';
    key += maskPath;
    if (auto it = cutouts_.find(key); it != cutouts_.end()) {
        // A null entry records a pair that failed before; it is drawn plain without reading the
        // files again.
        if (!it->second) return Texture(assetPath);
        it->second->Apply(cutoff);
        return cutoutIds_[key];
    }
    const std::string what = "'" + std::string(assetPath) + "' with the mask '" + std::string(maskPath) + "'";
    const std::filesystem::path main = FindAssetFile(roots_, assetPath);
    const std::filesystem::path mask = FindAssetFile(roots_, maskPath);
    if (DynamicTexture::Find(assetPath) || main.empty() || mask.empty()) {
        // If the picture itself is missing, no warning is given here, because Texture below
        // reports it.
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
    // Keeps ClearCaches from destroying a texture that the Cutout holds.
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

// Size in units: 200 pixels at 2 pixels per unit is 100. Id 0 and ids out of range give zero,
// while the pivot falls back to the centre and the border to none.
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
    // Counted up before anything else, since look-ups in this frame stamp their pictures with the
    // new number.
    ++frame_;
    if (releaseAt_ != 0 && frame_ >= releaseAt_) {
        // The wait after a scene change is over: pictures not asked for in any frame after the
        // change are let go. Zero in releaseAt_ means nothing is pending.
        ReleaseUnusedSince(sceneStart_ + 1);
        releaseAt_ = 0;
    }
    if (frame_ % kFramesBeforeTrim == 0) TrimLevels();
    resolution_ = referenceResolution;
    int w = 0, h = 0;
    OutputSize(w, h);
    viewport_ = Letterbox(w, h, referenceResolution);
    scale_ = referenceResolution.x > 0 ? viewport_.w / referenceResolution.x : 1;
    SDL_RenderSetClipRect(sdl_, nullptr);
    // No real clip equals this rectangle, so the SetClip below cannot take its early return and
    // does reach SDL.
    clip_ = {-1, -1, -1, -1};
    // Without blending, the two fills replace what the last frame left. The bars colour covers the
    // whole output first, then the background covers the viewport alone.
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

// Maps reference pixels with the origin at the centre and y upwards to output pixels with y
// downwards, hence the negative y axis. For 1920 x 1080 shown in a 960 x 540 viewport at 0 0, the
// point 100 100 lands on 480 + 50 = 530 and 270 - 50 = 220.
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
    // orthographicSize is half the visible height in world units: with 1080 reference pixels and
    // size 5, one world unit is 540 / 5 = 108 of them.
    const float k = orthographicSize > 0 ? resolution_.y * 0.5f / orthographicSize : 1;
    const float a = glm::radians(eulerZ), c = std::cos(a), s = std::sin(a);
    const float sx = ui.axisX.x * k, sy = -ui.axisY.y * k;
    View v;
    // The world turns against the camera. At 90 degrees world x points down the screen and world y
    // points right.
    v.axisX = {sx * c, sy * s};
    v.axisY = {sx * s, -sy * c};
    // Chosen so that the camera's own position lands on the centre of the viewport.
    v.origin = ui.origin - v.axisX * position.x - v.axisY * position.y;
    return v;
}

void Renderer::SetClip(const PixelRect& clip) {
    // Cutting to the viewport keeps drawing off the bars. The result may be empty, in which case
    // Submit and DrawTextureQuad draw nothing.
    const PixelRect c = clip.Intersect(viewport_);
    if (c == clip_) return;
    clip_ = c;
    const SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(sdl_, &r);
}

void Renderer::EndFrame() {
    text_->EndFrame();
    ReleaseGoneDynamics();
    SDL_RenderSetClipRect(sdl_, nullptr);
    clip_ = {-1, -1, -1, -1};
    // Carries out SDL's queued drawing, so that the off-screen surface holds the finished frame.
    // Presenting is not done here.
    SDL_RenderFlush(sdl_);
}

void Renderer::ReleaseGoneDynamics() {
    // Dynamic textures that were destroyed give their textures back.
    for (auto it = byDynamic_.begin(); it != byDynamic_.end();) {
        Entry& e = entries_[static_cast<size_t>(it->second)];
        const DynamicTexture* d = DynamicTexture::Find(e.name);
        // The name may by now belong to a newer dynamic texture; the serial tells them apart. The
        // emptied entry keeps its slot, so other ids do not shift.
        if (!d || d->serial() != it->first) {
            for (SDL_Surface* p : e.pixels) SDL_FreeSurface(p);  // before the texture whose memory they show
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.pixels.clear();
            e.texture = nullptr;
            it = byDynamic_.erase(it);
        } else {
            ++it;
        }
    }
}

bool Renderer::SavePng(const std::filesystem::path& file, std::string& error) {
    // Queued drawing has to reach the picture before it is read. Off screen the surface itself is
    // saved; otherwise the output, bars included, is read into a temporary surface that is freed
    // at the end.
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

bool Renderer::ReadScreenPixel(Vec2 screenPoint, std::uint8_t rgba[4], std::string& error) {
    const Vec2 res = resolution_;
    // Written as a negated test so that NaN coordinates are refused as well. The upper limits are
    // excluded: with a width of 1920, x 1919.5 is accepted and 1920 is not.
    if (!(screenPoint.x >= 0 && screenPoint.y >= 0 && screenPoint.x < res.x && screenPoint.y < res.y) || viewport_.empty()) {
        error = "the point is off the screen (0 0 to " + std::to_string(static_cast<int>(res.x)) + " " +
                std::to_string(static_cast<int>(res.y)) + ")";
        return false;
    }
    // The middle of the reference pixel, so that a scaled output reads inside it.
    const float fx = (std::floor(screenPoint.x) + 0.5f) / res.x, fy = (res.y - std::floor(screenPoint.y) - 0.5f) / res.y;
    // The clamp holds the result inside the viewport if rounding reaches its far edge. For y, 0 is
    // the bottom: with 1080 reference rows in a viewport 540 high, 1079.5 / 1080 * 540 is 539.75,
    // giving the last row, 539.
    const int x = std::clamp(viewport_.x + static_cast<int>(fx * static_cast<float>(viewport_.w)), viewport_.x, viewport_.x + viewport_.w - 1);
    const int y = std::clamp(viewport_.y + static_cast<int>(fy * static_cast<float>(viewport_.h)), viewport_.y, viewport_.y + viewport_.h - 1);
    SDL_RenderFlush(sdl_);
    Uint32 pixel = 0;
    if (surface_) {
        // The pitch is in bytes, so it is divided by 4 to step through 32-bit pixels.
        pixel = static_cast<const Uint32*>(surface_->pixels)[static_cast<size_t>(y) * (static_cast<size_t>(surface_->pitch) / 4) + static_cast<size_t>(x)];
    } else {
        const SDL_Rect one{x, y, 1, 1};
        if (SDL_RenderReadPixels(sdl_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) {
            error = std::string("cannot read the frame: ") + SDL_GetError();
            return false;
        }
    }
    // In ARGB8888 alpha is the top byte and blue the lowest: 0xFF300030 gives 48, 0, 48 and alpha
    // 255.
    rgba[0] = static_cast<std::uint8_t>(pixel >> 16);
    rgba[1] = static_cast<std::uint8_t>(pixel >> 8);
    rgba[2] = static_cast<std::uint8_t>(pixel);
    rgba[3] = static_cast<std::uint8_t>(pixel >> 24);
    return true;
}

// --- drawing ---------------------------------------------------------------------------

Renderer::Source Renderer::SourceOf(TextureId texture) {
    // Id 0 gives an empty chain, which is drawn in vertex colours alone.
    if (texture == 0) return {};
    // Ids out of range and entries whose texture was released fall back to the placeholder.
    const bool valid = texture > 0 && static_cast<size_t>(texture) < entries_.size() && entries_[static_cast<size_t>(texture)].texture;
    const size_t id = valid ? static_cast<size_t>(texture) : static_cast<size_t>(kPlaceholder);
    const Entry& e = entries_[id];
    Source source;
    // These spans look into the entry itself, so a Source lasts only until entries_ grows or is
    // cleared. A picture without levels is shown as a chain of one.
    source.levels.textures =
        e.levels.empty() ? std::span<SDL_Texture* const>(&e.texture, e.texture ? 1u : 0u) : std::span<SDL_Texture* const>(e.levels);
    source.levels.width = e.width;
    source.levels.height = e.height;
    // With several owned levels the chain carries this renderer and the entry's id, which are what
    // NoteDrawn and Restore work by.
    if (e.levels.size() > 1 && e.owned) {
        source.levels.keeper = this;
        source.levels.id = static_cast<int>(id);
    }
    source.pixels = e.pixels;
    return source;
}

// Turns vertices into output pixels in scratch_, which PickFor and SubmitSoftware then read, so it
// has to be filled before either is called.
void Renderer::Submit(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.empty() || indices.empty() || clip_.empty()) return;
    scratch_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = view_.Apply(v.position);
        scratch_[i].position = {p.x, p.y};
        scratch_[i].color = ToSdl(v.color);
        // Mesh v runs up from the bottom and SDL's runs down from the top, so 0.25 becomes 0.75.
        // Clamping makes coordinates outside 0 to 1 stick to the edge; repeating goes through
        // DrawTrianglesRepeating.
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

// Picks the level from how many texels fall on an output pixel for these triangles, measured on
// scratch_. With fewer than two levels there is nothing to measure.
SDL_Texture* Renderer::PickFor(const LevelChain& levels, std::span<const int> indices) const {
    if (levels.size() < 2) return levels.empty() ? nullptr : levels.textures[0];
    return levels.textures[levels.Pick(TexelsPerPixel(scratch_, indices, levels.width, levels.height))];
}

// Drawing straight into the surface needs a pixel copy for every level, or no texture at all.
// Without that, the work goes through SDL even off screen.
void Renderer::SubmitSoftware(const Source& source, std::span<const int> indices) {
    // Runs of triangles go out together; upright quads are copied in between, in
    // order. Off screen, what SDL copies slowly (tinted, scaled, turned) is drawn
    // here straight into the picture, after SDL's queued drawing has been done.
    const bool raster = surface_ && (source.levels.empty() || source.pixels.size() == source.levels.size());
    const LevelChain& levels = source.levels;
    softwareIndices_.clear();
    // Draws the triangles gathered so far as one run, with one level picked for the whole run.
    auto flush = [&] {
        if (softwareIndices_.empty()) return;
        if (raster) {
            // The rasteriser writes to the surface at once, so drawing still queued in SDL would
            // otherwise land on top of it.
            SDL_RenderFlush(sdl_);
            RasterSource pixels;
            if (!levels.empty()) {
                const SDL_Surface* level = source.pixels[levels.Pick(TexelsPerPixel(scratch_, softwareIndices_, levels.width, levels.height))];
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
    // Six indices are tried as an upright quad; failing that, one triangle is taken and the search
    // goes on from the next. With a lone triangle followed by a quad, t goes 0, 3, 9. One or two
    // indices left at the end are ignored.
    for (size_t t = 0; t + 3 <= indices.size();) {
        if (t + 6 <= indices.size() && FindUprightQuad(scratch_.data(), indices.data() + t, quad) &&
            (!raster || levels.empty() || PlanCopy(levels, quad).exact)) {
            // Earlier triangles must be drawn before this quad, or overlapping parts would swap
            // order.
            flush();
            if (raster && !levels.empty()) {
                // One to one: copied here, SDL's queue first.
                const CopyPlan plan = PlanCopy(levels, quad);
                // Finds the planned texture's place in the chain, since the pixel copies lie in
                // the same order.
                size_t k = 0;
                while (k < levels.size() && levels.textures[k] != plan.texture) ++k;
                const SDL_Surface* level = source.pixels[std::min(k, source.pixels.size() - 1)];
                SDL_RenderFlush(sdl_);
                RasterCopy(surface_, clip_, {static_cast<const std::uint32_t*>(level->pixels), level->w, level->h, level->pitch / 4},
                           {plan.source.x, plan.source.y, plan.source.w, plan.source.h},
                           static_cast<int>(std::lround(quad.destination.x)), static_cast<int>(std::lround(quad.destination.y)));
            } else {
                CopyUpright(sdl_, levels, quad);
            }
            t += 6;
        } else {
            softwareIndices_.insert(softwareIndices_.end(), indices.begin() + static_cast<std::ptrdiff_t>(t),
                                    indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
            t += 3;
        }
    }
    flush();
}

// The corners must go round the outline, because the two triangles share the diagonal from 0 to 2.
void Renderer::DrawQuad(TextureId texture, const std::array<Vertex, 4>& corners) {
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    Submit(texture, corners, kQuad);
}

void Renderer::DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;  // a broken mesh draws nothing rather than garbage
    Submit(texture, vertices, indices);
}

// Submit clamps uv to 0 to 1, so repetition is made by cutting each triangle along whole uv values
// and moving each piece back into that range. Everything is gathered first and submitted once, in
// the order of the triangles.
void Renderer::DrawTrianglesRepeating(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    repeatScratch_.clear();
    repeatIndices_.clear();
    std::vector<Vertex> poly, spare;
    auto emit = [&](const std::vector<Vertex>& p, Vec2 cell) {
        const int base = static_cast<int>(repeatScratch_.size());
        for (Vertex v : p) {
            // Subtracting the cell, instead of taking the fraction, keeps a far edge at 1: in cell
            // 2, u 2.25 becomes 0.25 and u 3 becomes 1, not 0.
            v.uv -= cell;
            repeatScratch_.push_back(v);
        }
        // A fan from the first corner, which works because the pieces are convex: five corners
        // give 0 1 2, 0 2 3 and 0 3 4.
        for (size_t k = 1; k + 1 < p.size(); ++k) {
            repeatIndices_.push_back(base);
            repeatIndices_.push_back(base + static_cast<int>(k));
            repeatIndices_.push_back(base + static_cast<int>(k) + 1);
        }
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const int i0 = indices[t], i1 = indices[t + 1], i2 = indices[t + 2];
        const int n = static_cast<int>(vertices.size());
        // A bad index leaves before Submit, so not even the triangles already cut are drawn.
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) return;
        const Vertex tri[3] = {vertices[static_cast<size_t>(i0)], vertices[static_cast<size_t>(i1)], vertices[static_cast<size_t>(i2)]};
        Vec2 lo = tri[0].uv, hi = tri[0].uv;
        for (const Vertex& v : tri) {
            lo = glm::min(lo, v.uv);
            hi = glm::max(hi, v.uv);
        }
        // Infinite or NaN coordinates give no range of cells to loop over.
        if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) continue;
        const float u0 = std::floor(lo.x), v0 = std::floor(lo.y);
        // Taking 1 off the ceiling keeps an exact 0 to 1 in one cell, while 0 to 2.5 covers cells
        // 0, 1 and 2. The max handles a flat range on a whole number: 2 to 2 gives 1, raised to 2.
        const float u1 = std::max(u0, std::ceil(hi.x) - 1), v1 = std::max(v0, std::ceil(hi.y) - 1);
        if ((u1 - u0 + 1) * (v1 - v0 + 1) > 1024) continue;  // a texture repeated that often is noise anyway
        for (float cu = u0; cu <= u1; ++cu)
            for (float cv = v0; cv <= v1; ++cv) {
                poly.assign(tri, tri + 3);
                // With a single column the triangle already lies within it, so no cut is needed;
                // the same goes for rows below.
                if (u1 > u0) {
                    ClipAgainst(poly, 0, cu, 1, spare);
                    ClipAgainst(poly, 0, cu + 1, -1, spare);
                }
                if (v1 > v0) {
                    ClipAgainst(poly, 1, cv, 1, spare);
                    ClipAgainst(poly, 1, cv + 1, -1, spare);
                }
                // The cells cover the triangle's bounding box, so some may miss the triangle and
                // leave nothing to draw.
                if (poly.size() >= 3) emit(poly, {cu, cv});
            }
    }
    Submit(texture, repeatScratch_, repeatIndices_);
}

// Draws a texture held outside the entry table, passed in directly with its pixel copy if there is
// one. The corners are ordered as in DrawQuad, 0 to 1 being a side and 0 to 3 a level edge when
// upright.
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
        // One shift, taken from corner 1, moves all four corners, so the size does not change: an
        // x of 10.3 moves everything by -0.3.
        const float dx = std::round(v[1].position.x) - v[1].position.x, dy = std::round(v[1].position.y) - v[1].position.y;
        for (auto& p : v) {
            p.position.x += dx;
            p.position.y += dy;
        }
    }
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    if (software_) {
        // SubmitSoftware reads its vertices from scratch_, so they are copied there first.
        scratch_.assign(v, v + 4);
        Source source;
        source.levels.textures = {&texture, 1};
        SDL_QueryTexture(texture, nullptr, nullptr, &source.levels.width, &source.levels.height);
        // Without a pixel copy the counts differ, and SubmitSoftware goes through SDL instead of
        // the rasteriser.
        if (pixels) source.pixels = {&pixels, 1};
        SubmitSoftware(source, kQuad);
        return;
    }
    SDL_RenderGeometry(sdl_, texture, v, 4, kQuad, 6);
}

}  // namespace engine
