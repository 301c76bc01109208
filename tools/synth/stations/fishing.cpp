// The fishing lake's sounds, one clip per source of the scene's sound controller:
// a lakeside music loop, splashes and plops for the line, a reel for the chest,
// chimes for chests and the round's end, a ticking countdown. Fixed seeds throughout.
#include <vector>

#include "Synth.h"

namespace synth {

namespace {

// A glockenspiel tune over soft lapping water; the bells' tails wrap round so it loops.
Buffer GameplayMusic() {
    const double step = 0.5;
    const std::vector<std::vector<int>> bars = {{72, 60}, {76}, {79}, {76}, {77, 65}, {81}, {79}, {0},
                                                {76, 64}, {79}, {84}, {79}, {74, 67}, {77}, {72}, {0}};
    Buffer b = Water({.seconds = step * static_cast<double>(bars.size()), .brightness = 0.15, .bubbles = 3, .seed = 31});
    for (float& s : b) s *= 0.12f;
    for (std::size_t i = 0; i < bars.size(); ++i)
        for (std::size_t n = 0; n < bars[i].size(); ++n) {
            if (bars[i][n] == 0) continue;
            const Buffer bell = Chimes({.notes = {bars[i][n]}, .ring = 1.2, .brightness = n == 0 ? 0.35 : 0.15});
            MixInto(b, bell, Samples(step * static_cast<double>(i)), n == 0 ? 0.5f : 0.3f, true);
        }
    return b;
}

// One soft tick at the start of each second.
Buffer Countdown() {
    Buffer b = Silence(1.0);
    MixInto(b, Chimes({.notes = {96}, .ring = 0.12, .brightness = 0.9}), 0, 0.8f, true);
    return b;
}

Buffer InkSquirt() {
    Buffer b = Bubbles({.seconds = 1.0, .rate = 24, .low = 180, .high = 520, .seed = 33});
    MixInto(b, Splash({.size = 0.45, .seed = 34}), 0, 0.6f, false);
    Shape(b, 0.005, 0.3);
    return b;
}

Buffer LakeAmbience() {
    Buffer b = Water({.seconds = 6, .brightness = 0.2, .bubbles = 5, .seed = 35});
    MixInto(b, Bubbles({.seconds = 6, .rate = 2, .low = 300, .high = 700, .seed = 36}), 0, 0.3f, true);
    return b;
}

const Register kSounds{
    {"fishing_gameplay_music", GameplayMusic, kLoop, 0.4f},
    {"fishing_button_click", [] { return Chimes({.notes = {84}, .ring = 0.15, .brightness = 0.3}); }, kOnce, 0.45f},
    {"fishing_pop_up_show", [] { return Boing({.hz = 320, .seconds = 0.3, .wobble = 0.25}); }, kOnce, 0.4f},
    {"fishing_pop_up_hide", [] { return Boing({.hz = 220, .seconds = 0.3, .wobble = 0.2}); }, kOnce, 0.35f},
    {"fishing_chest_popup_time", [] { return Chimes({.notes = {72, 76, 79, 84, 88}, .spacing = 0.1}); }, kOnce, 0.5f},
    {"fishing_chest_popup_coins",
     [] { return Chimes({.notes = {84, 88, 91, 96}, .spacing = 0.07, .ring = 0.6, .brightness = 0.9}); }, kOnce, 0.5f},
    {"fishing_chest_popup_empty", [] { return Boing({.hz = 140, .seconds = 0.9, .wobble = 0.8}); }, kOnce, 0.5f},
    {"fishing_octopus_ink", InkSquirt, kOnce, 0.5f},
    {"fishing_fish_caught", [] { return Splash({.size = 0.7, .seed = 37}); }, kOnce, 0.55f},
    {"fishing_fish_missed", [] { return Splash({.size = 0.3, .seed = 38}); }, kOnce, 0.45f},
    {"fishing_chest_caught", [] { return Reel({.seconds = 0.8, .clicks = 20, .seed = 39}); }, kOnce, 0.45f},
    {"fishing_level_finished",
     [] { return Chimes({.notes = {72, 76, 79, 84, 79, 84, 88}, .spacing = 0.14, .ring = 1.2, .brightness = 0.6}); },
     kOnce, 0.55f},
    {"fishing_time_countdown", Countdown, kLoop, 0.4f},
    {"fishing_not_enough_fishes",
     [] { return Chimes({.notes = {76, 72, 67, 64}, .spacing = 0.22, .ring = 0.9, .brightness = 0.2}); }, kOnce, 0.5f},
    {"fishing_fault_no_coins", [] { return Boing({.hz = 110, .seconds = 0.5, .wobble = 0.9}); }, kOnce, 0.45f},
    {"fishing_menu_music", LakeAmbience, kLoop, 0.3f},
    {"fishing_coins", [] { return Chimes({.notes = {88, 91}, .spacing = 0.06, .ring = 0.5, .brightness = 0.8}); },
     kOnce, 0.45f},
};

}  // namespace

}  // namespace synth
