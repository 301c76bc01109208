#include "game/stations/artschool/PaintUtils.h"

#include <cmath>
#include <map>
#include <numbers>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/RunReset.h"

namespace game {

using daubwork::TextureHandle;
using engine::Log;

namespace {
// Pictures decoded this run, by asset path; brushes and stickers are asked for again and again.
// A large picture (a drawing's line art, 4 MB) is only remembered while someone holds it: the
// canvas keeps its own binarised copy, and a drawing is read again only on the next change.
struct Cached {
    TextureHandle kept;
    std::weak_ptr<daubwork::PaintTexture> seen;
};
std::map<std::string, Cached>& Cache() {
    static std::map<std::string, Cached> cache;
    return cache;
}
}  // namespace

void PaintUtils::ResetClassValues() { Cache().clear(); }
static const RunReset resetOnNewRun{&PaintUtils::ResetClassValues};

TextureHandle PaintUtils::LoadPicture(engine::World& world, const std::string& assetPath) {
    if (assetPath.empty()) return nullptr;
    if (auto it = Cache().find(assetPath); it != Cache().end()) {
        if (it->second.kept) return it->second.kept;
        if (TextureHandle held = it->second.seen.lock()) return held;
    }
    const auto& services = world.services();
    std::string error;
    TextureHandle t = daubwork::LoadAssetTexture({services.builtAssetRoot, services.assetRoot}, assetPath, &error);
    if (!t) {
        Log::Warning("Picture " + assetPath + " not loaded: " + error);
        return nullptr;
    }
    Cached& entry = Cache()[assetPath];
    entry.seen = t;
    entry.kept = t->pixels.size() <= kKeptPictureBytes ? t : nullptr;
    return t;
}

TextureHandle PaintUtils::ConvertSpriteToTexture2DForBmp(engine::World& world, const std::string& sprite) {
    TextureHandle source = LoadPicture(world, sprite);
    if (!source) return nullptr;
    // A copy: the engine reads brushes, and nothing may change the cached picture.
    auto t = std::make_shared<daubwork::PaintTexture>(*source);
    t->name = sprite;
    return t;
}

TextureHandle PaintUtils::ConvertSpriteToTexture2D(engine::World& world, const std::string& sprite) {
    // Sprites here are whole pictures: the packed rectangle is the picture itself.
    return ConvertSpriteToTexture2DForBmp(world, sprite);
}

float PaintUtils::rot_x(float angle, float x, float y) {
    const float a = angle / 180.0f * std::numbers::pi_v<float>;
    return x * std::cos(a) - y * std::sin(a);
}

float PaintUtils::rot_y(float angle, float x, float y) {
    const float a = angle / 180.0f * std::numbers::pi_v<float>;
    return y * std::cos(a) + x * std::sin(a);
}

TextureHandle PaintUtils::RotateTexture(const TextureHandle& tex, float angle) {
    Log::Info("rotating");
    if (!tex || !tex->Valid()) return nullptr;
    auto out = std::make_shared<daubwork::PaintTexture>(tex->name, tex->width, tex->height);
    out->filterMode = tex->filterMode;
    const float cx = tex->width * 0.5f, cy = tex->height * 0.5f;
    for (int y = 0; y < tex->height; ++y)
        for (int x = 0; x < tex->width; ++x) {
            // The source of each target pixel: turned back by the angle.
            const float dx = float(x) - cx, dy = float(y) - cy;
            const int sx = int(std::floor(rot_x(-angle, dx, dy) + cx)), sy = int(std::floor(rot_y(-angle, dx, dy) + cy));
            if (sx < 0 || sy < 0 || sx >= tex->width || sy >= tex->height) continue;  // stays transparent
            out->SetPixel(x, y, tex->GetPixel(sx, sy));
        }
    return out;
}

TextureHandle PaintUtils::ReadUnreadableTexture(const TextureHandle& texture) {
    if (!texture) return nullptr;
    auto copy = std::make_shared<daubwork::PaintTexture>(*texture);
    Log::Info("READ DONE!");
    return copy;
}

}  // namespace game
