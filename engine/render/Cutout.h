// A texture with the pixels whose mask value lies below a cutoff left out, for
// wipes such as a scene transition. Kept on the CPU: the pixels are sorted by
// mask value once, so moving the cutoff touches only the pixels that cross it
// and only their rows are sent again.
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
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;  // RGBA, top row first; alpha 0 where cut
    std::vector<std::uint8_t> alpha_;   // each pixel's own alpha
    std::vector<std::uint32_t> order_;  // pixel indices by rising mask value
    std::vector<std::uint32_t> bucketStart_;  // 257 entries: where each mask value starts in order_
    int threshold_ = 0;                 // pixels with mask value below it are cut
};

}  // namespace engine
