// Finding drawing assets by asset path ("art/ui/btn_play.png"): the build's
// asset folder first (rasterised art, fonts), then the source asset folder.
// Also the pixel-density rule and the per-sprite settings table.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct AssetRoots {
    std::filesystem::path built;   // may be empty
    std::filesystem::path source;  // may be empty
    bool operator==(const AssetRoots&) const = default;
};

// The file for an asset path, or empty when no root has it (or the path
// would leave its root).
std::filesystem::path FindAssetFile(const AssetRoots& roots, std::string_view assetPath);

// Texture pixels per reference pixel. The build rasterises every SVG under
// art/ at 2x except art/painting/ (1x, pixel-exact line art), so a PNG under
// art/ counts 2 pixels a unit, one under art/painting/ and anything else 1.
// The sprite table may say otherwise for one file.
float DefaultPixelsPerUnit(std::string_view assetPath);

// What a sprite carries beyond its pixels, from the sprites.json files under art/:
//   { "art/ui/popup_panel.png": { "border": [80, 80, 80, 80] },
//     "art/props/boat.png": { "pivot": [0.5, 0.19], "pixelsPerUnit": 2 } }
// border: left, bottom, right, top insets for 9-slicing, in reference pixels (the 1x size);
// pivot: the sprite's origin as a fraction of its size, (0, 0) bottom-left.
struct SpriteSettings {
    float pixelsPerUnit = 0;  // 0: the default rule
    Vec2 pivot{0.5f, 0.5f};
    Vec4 border{0, 0, 0, 0};
};

class SpriteTable {
public:
    // Reads every sprites.json under art/ of both roots (art/sprites.json,
    // art/stations/<id>/sprites.json, ...); keys are asset paths. Within a root a
    // path set by two files is logged as an error naming both and the first file
    // (in path order) keeps it; across roots the source folder's entries win. A
    // broken file is logged and skipped whole.
    void Load(const AssetRoots& roots);
    const SpriteSettings* Find(std::string_view assetPath) const;

private:
    std::map<std::string, SpriteSettings, std::less<>> entries_;
};

}  // namespace engine
