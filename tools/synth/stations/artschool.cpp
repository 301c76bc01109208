// The art school's clips: a soft wooden tap for its buttons, a toy camera for the photo,
// a small bell run when a sticker lands, a brush swish and a quiet music loop.
#include "Synth.h"

namespace synth {

namespace {

Buffer ButtonTap() { return Chimes({.notes = {84}, .spacing = 0.05, .ring = 0.18, .brightness = 0.2}); }

Buffer StickerPop() { return Chimes({.notes = {79, 86}, .spacing = 0.06, .ring = 0.35, .brightness = 0.6}); }

Buffer BrushSwish() {
    Buffer b = Brush({.seconds = 0.5, .strokes = 1, .stiffness = 0.3});
    Shape(b, 0.04, 0.25);
    return b;
}

}  // namespace

const Register kArtSchool{
    {"artschool_click", ButtonTap, kOnce, 0.45f},
    {"artschool_photo", [] { return Camera({.clacks = 2, .wind = true, .tone = 1.3}); }, kOnce, 0.6f},
    {"artschool_sticker", StickerPop, kOnce, 0.45f},
    {"artschool_swish", BrushSwish, kOnce, 0.4f},
};

}  // namespace synth
