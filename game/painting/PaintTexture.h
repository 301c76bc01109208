// CPU-side textures of the painting engine (canvas, mask, brushes, patterns) and the PNG
// reading and writing that turns picture files into them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace daubwork {

// Stored as 32-bit integers.
enum class FilterMode : std::int32_t { Point = 0, Bilinear = 1, Trilinear = 2 };
constexpr std::array<std::string_view, 3> EnumNames(FilterMode) { return {"Point", "Bilinear", "Trilinear"}; }

// An 8-bit RGBA colour, laid out as the 4 bytes of one pixel.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color32&) const = default;
};

// Float colour (0..1) to bytes: times 255, truncated toward zero. Values outside 0..1 (and NaN)
// are clamped first so a bad colour cannot wrap around.
std::uint8_t ChannelToByte(float c);
Color32 ToColor32(const engine::Color& c);
engine::Color ToColor(Color32 c);

// RGBA 8-bit, no mip maps; rows bottom row first (pixel (x, y) at byte (y * width + x) * 4).
struct PaintTexture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    FilterMode filterMode = FilterMode::Point;
    bool wrapClamp = true;

    PaintTexture() = default;
    PaintTexture(std::string textureName, int w, int h);
    // True when the buffer holds exactly width x height pixels.
    bool Valid() const;
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
};

using TextureHandle = std::shared_ptr<PaintTexture>;

// A texture of one colour.
TextureHandle MakeSolidTexture(std::string name, int width, int height, Color32 color);

// Reads a picture file (PNG and what else the image library knows) into RGBA bottom-row-first
// bytes. Null, with *error set, when the file is missing or unreadable.
TextureHandle LoadTextureFile(const std::filesystem::path& file, std::string* error = nullptr);
// Writes width x height RGBA bottom-row-first bytes as a PNG.
bool SavePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels,
             std::string* error = nullptr);

// An asset path ("art/painting/mandala1.png") looked up under each root in turn.
TextureHandle LoadAssetTexture(const std::vector<std::filesystem::path>& roots, std::string_view assetPath,
                               std::string* error = nullptr);

}  // namespace daubwork
