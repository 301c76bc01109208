// The campfire's sounds: the fire's crackle, sausages sizzling over it and the
// whoosh of the fire catching. Fixed seeds throughout.
#include <cmath>

#include "Synth.h"

namespace synth {

namespace {

// A soft rising rush of air with the first pops of the flames on top.
Buffer Catch() {
    Buffer b = Air({.seconds = 1.1, .strength = 0.8, .whine = 0});
    Buffer pops = Sizzle({.seconds = 1.1, .crackle = 14, .hiss = 0.1, .warmth = 0.9});
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double swell = Smoothstep(std::fmin(1.0, t / 0.35));
        b[i] = static_cast<float>(b[i] * swell * (1.0 - 0.6 * Smoothstep(std::fmin(1.0, (t - 0.5) / 0.6))));
    }
    MixInto(b, pops, 0, 0.7f, false);
    Shape(b, 0.02, 0.35);
    return b;
}

// A log set down on the others: a dull wooden knock.
Buffer Knock() {
    Buffer b = Silence(0.3);
    Rng rng(31);
    Biquad wood;
    wood.LowPass(1800, 0.9);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double body = 0.7 * std::sin(kTwoPi * 190 * t) + 0.3 * std::sin(kTwoPi * 410 * t);
        const double s = body * AttackDecay(t, 0.001, 0.05) + 0.5 * rng.Noise() * AttackDecay(t, 0.0005, 0.012);
        b[i] = wood.Process(static_cast<float>(s));
    }
    return b;
}

const Register kSounds{
    {"campfire_crackle_loop", [] { return Sizzle({.seconds = 5, .crackle = 9, .hiss = 0.05, .warmth = 0.7}); }, kLoop,
     0.35f},
    {"campfire_sizzle_loop", [] { return Sizzle({.seconds = 3, .crackle = 18, .hiss = 0.9, .warmth = 0.2}); }, kLoop,
     0.35f},
    {"campfire_whoosh", Catch, kOnce, 0.55f},
    {"campfire_log_knock", Knock, kOnce, 0.55f},
};

}  // namespace

}  // namespace synth
