// The art files' header check: any bytes, cut anywhere, give a size or a reason and never read
// past their end; what it accepts as small enough to try is decoded at exactly that size, so the
// check and the decoder agree on what a file claims, and the decoder always comes back (a PNG
// cut short once made it loop for ever).
#include <SDL.h>

#include <span>

#include "engine/render/ImageFile.h"
#include "tests/fuzz/FuzzTarget.h"

PW_FUZZ_TARGET(image_header) {
    const std::span<const std::uint8_t> bytes(data, size);
    std::string error;
    const auto header = engine::ReadImageHeader(bytes, &error);
    if (!header) {
        PW_FUZZ_CHECK(!error.empty(), "refused without a reason");
        return 0;
    }
    PW_FUZZ_CHECK(header->width > 0 && header->height > 0 && header->width <= 0x7fffffff &&
                      header->height <= 0x7fffffff,
                  "accepted an impossible size");
    // Cut short, the same file still gives an answer, never a read past the end.
    for (std::size_t n : {std::size_t{0}, size / 2, size > 0 ? size - 1 : 0}) {
        const auto cut = engine::ReadImageHeader(bytes.first(n));
        if (cut) PW_FUZZ_CHECK(cut->width == header->width && cut->height == header->height, "a prefix sized differently");
    }
    const std::string refusal = engine::CheckImageSize(*header);
    // Small enough to decode quickly: the decoder must see the size the header check saw.
    if (refusal.empty() && header->width * header->height <= 256 * 256) {
        if (SDL_Surface* s = engine::DecodeImage(bytes, *header, error)) {
            PW_FUZZ_CHECK(s->w == header->width && s->h == header->height,
                          "decoded " + std::to_string(s->w) + "x" + std::to_string(s->h) + ", header says " +
                              std::to_string(header->width) + "x" + std::to_string(header->height));
            SDL_FreeSurface(s);
        }
    }
    return 0;
}
