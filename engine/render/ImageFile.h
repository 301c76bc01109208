// Reading art files safely: the pixel size comes from the file's header before anything is
// decoded, so a file that claims a huge picture is refused without the memory it would take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

struct SDL_Surface;

namespace engine {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::Png;
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// The most an art file may hold: 8192 pixels on a side and 64 million pixels in all.
inline constexpr std::int64_t kMaxImageSide = 8192;
inline constexpr std::int64_t kMaxImagePixels = 64'000'000;
// A file larger than this is not read at all.
inline constexpr std::size_t kMaxImageFileBytes = 256u << 20;

// The format and size a PNG or JPEG header declares. Any other bytes, a header cut short or
// a zero size give nullopt with the reason in *error.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

// Empty when the size is within the limits above, else why not ("60000 x 60000 pixels, more
// than 8192 on a side").
std::string CheckImageSize(const ImageHeader& header);

// Decodes `bytes`, whose header `header` was read from, as that format. A PNG's chunks must
// all lie within the bytes and end in IEND first: the image library reads a PNG cut short past
// its end and can loop there for ever. nullptr with the reason in `error` otherwise.
SDL_Surface* DecodeImage(std::span<const std::uint8_t> bytes, const ImageHeader& header, std::string& error);

// Reads a regular file, checks its header and size, and decodes it as the format the header
// shows. nullptr when any step refuses, with `error` like "cannot read FILE: 60000 x 60000
// pixels, more than 8192 on a side"; the caller frees the surface.
SDL_Surface* LoadImageFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine
