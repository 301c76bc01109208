// PNG: the signature, then IHDR, which must come first, holds width and height (big-endian,
// 1..2^31-1). JPEG: markers from SOI up to the first start-of-frame (SOF0..SOF15 but DHT, JPG
// and DAC), which holds height and width; the decoder takes that first frame header too.
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>

#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t Big32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
std::uint32_t Big16(const std::uint8_t* p) { return std::uint32_t(p[0]) << 8 | p[1]; }

std::optional<ImageHeader> Refuse(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

std::optional<ImageHeader> ReadPng(std::span<const std::uint8_t> b, std::string* error) {
    // signature (8), chunk length (4) = 13, "IHDR" (4), width (4), height (4)
    if (b.size() < 24) return Refuse(error, "PNG header cut short");
    if (Big32(&b[8]) != 13 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R')
        return Refuse(error, "PNG without its IHDR header first");
    const std::uint32_t w = Big32(&b[16]), h = Big32(&b[20]);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return Refuse(error, "PNG with an impossible size");
    return ImageHeader{ImageFormat::Png, w, h};
}

std::optional<ImageHeader> ReadJpeg(std::span<const std::uint8_t> b, std::string* error) {
    std::size_t i = 2;  // after SOI
    for (;;) {
        // Markers may be padded with any number of 0xFF fill bytes.
        if (i >= b.size()) return Refuse(error, "JPEG without a frame header");
        if (b[i] != 0xFF) return Refuse(error, "JPEG with a broken marker");
        while (i < b.size() && b[i] == 0xFF) ++i;
        if (i >= b.size()) return Refuse(error, "JPEG without a frame header");
        const std::uint8_t marker = b[i++];
        if (marker == 0xD8 || marker == 0xD9 || marker == 0x00) return Refuse(error, "JPEG with a broken marker");
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (i + 2 > b.size()) return Refuse(error, "JPEG header cut short");
        const std::size_t length = Big16(&b[i]);
        if (length < 2) return Refuse(error, "JPEG with a broken segment length");
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // length (2), precision (1), height (2), width (2)
            if (length < 7 || i + 7 > b.size()) return Refuse(error, "JPEG frame header cut short");
            const std::uint32_t h = Big16(&b[i + 3]), w = Big16(&b[i + 5]);
            if (w == 0 || h == 0) return Refuse(error, "JPEG with a zero size");
            return ImageHeader{ImageFormat::Jpeg, w, h};
        }
        if (marker == 0xDA) return Refuse(error, "JPEG image data before its frame header");
        i += length;
    }
}

// Every chunk (length, type, data, CRC) whole, up to and including IEND.
std::string CheckPngChunks(std::span<const std::uint8_t> b) {
    std::size_t at = kPngSignature.size();
    for (;;) {
        if (b.size() - at < 12) return "PNG cut short before its end";
        const std::uint32_t length = Big32(&b[at]);
        if (length > 0x7fffffffu) return "PNG with a broken chunk length";
        if (b.size() - at - 12 < length) return "PNG cut short before its end";
        const bool end = b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D';
        at += 12 + std::size_t{length};
        if (end) return {};
    }
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin()))
        return ReadPng(bytes, error);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return ReadJpeg(bytes, error);
    return Refuse(error, "not a PNG or JPEG image");
}

std::string CheckImageSize(const ImageHeader& header) {
    const std::string size = std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    if (header.width > kMaxImageSide || header.height > kMaxImageSide)
        return size + ", more than " + std::to_string(kMaxImageSide) + " on a side";
    if (header.width * header.height > kMaxImagePixels)
        return size + ", more than " + std::to_string(kMaxImagePixels / 1'000'000) + " million in all";
    return {};
}

SDL_Surface* DecodeImage(std::span<const std::uint8_t> bytes, const ImageHeader& header, std::string& error) {
    if (header.format == ImageFormat::Png) {
        error = CheckPngChunks(bytes);
        if (!error.empty()) return nullptr;
    }
    // Decoded as the format checked, never as whatever else the library might guess: its typed
    // load still sniffs every format, and a JPEG it doubts could be read as a vector picture.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = nullptr;
    if (rw) {
        surface = header.format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        SDL_RWclose(rw);
    }
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->w != header.width || surface->h != header.height) {
        error = "decoded at another size than its header says";
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

SDL_Surface* LoadImageFile(const std::filesystem::path& file, std::string& error) {
    const auto bytes = ReadRegularFile(file, kMaxImageFileBytes, &error);
    if (!bytes) return nullptr;
    std::string why;
    const auto header = ReadImageHeader(*bytes, &why);
    if (header) why = CheckImageSize(*header);
    if (!why.empty()) {
        error = "cannot read " + file.string() + ": " + why;
        return nullptr;
    }
    SDL_Surface* surface = DecodeImage(*bytes, *header, why);
    if (!surface) error = "cannot read " + file.string() + ": " + why;
    return surface;
}

}  // namespace engine
