// Textures of the painting engine and their PNG input and output through SDL2_image. SDL
// surfaces store the top row first; the engine's buffers the bottom row first.
#include "game/painting/PaintTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

#include "engine/render/ImageFile.h"

namespace daubwork {

// Converts colours between float and byte form, gives bounds-checked access to RGBA byte buffers,
// and moves such buffers to and from image files. An asset path is resolved against a list of root
// folders, and the first match goes to the file loader, which decodes it, brings it to RGBA bytes
// and flips its rows; saving flips them back. The pixel accessors and the PNG writer insist on a
// buffer of exactly width * height * 4 bytes. Load and save failures come back as a null handle or
// false, with the reason in the optional error string.
std::uint8_t ChannelToByte(float c) {
    if (!(c > 0.0f)) return 0;  // also NaN
    if (c >= 1.0f) return 255;
    // The cast truncates rather than rounds: 0.5 gives 127.5 and so 127. The checks above keep the
    // value in range, since casting an unrepresentable float is undefined.
    return static_cast<std::uint8_t>(c * 255.0f);
}

Color32 ToColor32(const engine::Color& c) {
    return {ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a)};
}

engine::Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

PaintTexture::PaintTexture(std::string textureName, int w, int h)
    : name(std::move(textureName)), width(std::max(0, w)), height(std::max(0, h)) {
    // Uses the clamped members, not w and h: a negative size cast to size_t would ask for a huge
    // buffer.
    pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
}

// Tests the signs before the casts, because a negative size would wrap to a large unsigned one.
bool PaintTexture::Valid() const {
    return width >= 0 && height >= 0 && pixels.size() == std::size_t(width) * std::size_t(height) * 4;
}

// Outside the texture, or when the buffer does not fit its size, the result is a default Color32.
// In a texture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Color32 PaintTexture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || !Valid()) return {};
    const std::uint8_t* p = pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void PaintTexture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height || !Valid()) return;
    std::uint8_t* p = pixels.data() + (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

TextureHandle MakeSolidTexture(std::string name, int width, int height, Color32 color) {
    auto t = std::make_shared<PaintTexture>(std::move(name), width, height);
    for (std::size_t i = 0; i < t->pixels.size(); i += 4) {
        t->pixels[i] = color.r, t->pixels[i + 1] = color.g, t->pixels[i + 2] = color.b, t->pixels[i + 3] = color.a;
    }
    return t;
}

TextureHandle LoadTextureFile(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot read " + file.string() + ": " + why;
        return TextureHandle{};
    };
    std::string why;
    SDL_Surface* loaded = engine::LoadImageFile(file, why);
    if (!loaded) {
        if (error) *error = why;  // already names the file
        return TextureHandle{};
    }
    // Most pictures decode as RGBA bytes already: no converted copy beside them then.
    SDL_Surface* rgba = loaded;
    // After a conversion the original is freed at once; otherwise rgba is the same surface as
    // loaded, so one free at the end serves both cases.
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return fail(SDL_GetError());
    }
    auto t = std::make_shared<PaintTexture>(file.filename().string(), rgba->w, rgba->h);
    const std::size_t rowBytes = std::size_t(t->width) * 4;
    if (SDL_LockSurface(rgba) != 0) {
        SDL_FreeSurface(rgba);
        return fail(SDL_GetError());
    }
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < t->height; ++row) {
        // Source row 0 of a 4-row picture lands in row 3. The source advances by pitch, which may
        // include padding, but only rowBytes are copied.
        std::memcpy(t->pixels.data() + std::size_t(t->height - 1 - row) * rowBytes,
                    src + std::size_t(row) * std::size_t(rgba->pitch), rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return t;
}

bool SavePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels,
             std::string* error) {
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height) * 4) {
        if (error) *error = "cannot write " + file.string() + ": the buffer does not match its size";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        if (error) *error = "cannot write " + file.string() + ": " + SDL_GetError();
        return false;
    }
    const std::size_t rowBytes = std::size_t(width) * 4;
    auto* dst = static_cast<std::uint8_t*>(s->pixels);
    for (int row = 0; row < height; ++row) {
        std::memcpy(dst + std::size_t(row) * std::size_t(s->pitch),
                    pixels.data() + std::size_t(height - 1 - row) * rowBytes, rowBytes);
    }
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    if (!ok && error) *error = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

TextureHandle LoadAssetTexture(const std::vector<std::filesystem::path>& roots, std::string_view assetPath,
                               std::string* error) {
    const std::filesystem::path relative{std::string(assetPath)};
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    const bool climbs = std::any_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
    if (assetPath.empty() || relative.is_absolute() || climbs) {
        if (error) *error = "not an asset path: \"" + std::string(assetPath) + "\"";
        return nullptr;
    }
    std::string looked;
    for (const auto& root : roots) {
        // An empty root would make the lookup relative to the working directory.
        if (root.empty()) continue;
        std::error_code ec;
        const auto candidate = root / relative;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            // The first root holding the file decides: if decoding fails there, later roots are
            // not tried and the loader's error stands.
            auto t = LoadTextureFile(candidate, error);
            if (t) t->name = std::string(assetPath);
            return t;
        }
        looked += (looked.empty() ? "" : ", ") + root.string();
    }
    if (error) *error = "picture '" + std::string(assetPath) + "' not found (looked in " + looked + ")";
    return nullptr;
}

}  // namespace daubwork
