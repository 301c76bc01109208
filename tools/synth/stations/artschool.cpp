// The art school's clips: a soft bell tap for its buttons and a toy camera for the photo.
#include "Synth.h"

namespace synth {

namespace {

Buffer ButtonTap() { return Chimes({.notes = {84}, .spacing = 0.05, .ring = 0.18, .brightness = 0.2}); }

}  // namespace

const Register kArtSchool{
    {"artschool_click", ButtonTap, kOnce, 0.45f},
    {"artschool_photo", [] { return Camera({.clacks = 2, .wind = true, .tone = 1.3}); }, kOnce, 0.6f},
};

}  // namespace synth
