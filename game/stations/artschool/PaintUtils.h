// Sprites turned into textures the painting engine can read as brushes, and the rotation
// and copy helpers of the painting demonstration.
#pragma once

#include <cstddef>
#include <string>

#include "game/painting/PaintTexture.h"

namespace engine {
class World;
}

namespace game {

class PaintUtils {
public:
    // A sprite is its asset path; its rectangle is the whole picture.
    static daubwork::TextureHandle ConvertSpriteToTexture2DForBmp(engine::World& world, const std::string& sprite);
    static daubwork::TextureHandle ConvertSpriteToTexture2D(engine::World& world, const std::string& sprite);
    static daubwork::TextureHandle RotateTexture(const daubwork::TextureHandle& tex, float angle);
    static float rot_x(float angle, float x, float y);
    static float rot_y(float angle, float x, float y);
    static daubwork::TextureHandle ReadUnreadableTexture(const daubwork::TextureHandle& texture);
    // The picture at an asset path, read once per run when it is at most kKeptPictureBytes;
    // a larger one is shared while held and read again after.
    static constexpr std::size_t kKeptPictureBytes = std::size_t(1) << 20;
    static daubwork::TextureHandle LoadPicture(engine::World& world, const std::string& assetPath);
    static void ResetClassValues();
};

}  // namespace game
