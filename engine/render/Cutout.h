// A texture with the pixels whose mask value lies below a cutoff left out, for
// wipes such as a scene transition. Kept on the CPU: each pixel's mask value is
// kept beside the picture, with each tile's lowest and highest value, so moving
// the cutoff rewrites only the tiles holding values that cross it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Cutout {
public:
    Cutout() = default;
    ~Cutout();
    Cutout(const Cutout&) = delete;
    Cutout& operator=(const Cutout&) = delete;

    // The mask is stretched over the picture; its red channel is the value.
    bool Load(SDL_Renderer* renderer, const std::filesystem::path& picture, const std::filesystem::path& mask, std::string& error);
    // Hides every pixel with mask value / 255 < cutoff and returns the texture.
    SDL_Texture* Apply(float cutoff);

    SDL_Texture* texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    static constexpr int kTile = 32;  // pixels a side
    // Pixels x0 .. x1 - 1 of rows y0 .. y1 - 1 as they show at the current threshold, into the texture.
    void WriteRect(int x0, int y0, int x1, int y1);

    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    int tilesAcross_ = 0, tilesDown_ = 0;
    std::vector<std::uint8_t> pixels_;  // RGBA, top row first, as the picture has them
    std::vector<std::uint8_t> value_;   // each pixel's mask value
    std::vector<std::uint8_t> tileLow_, tileHigh_;  // each tile's lowest and highest mask value
    int threshold_ = 0;                 // pixels with mask value below it are cut
};

}  // namespace engine
