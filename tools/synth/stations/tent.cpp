// The tent's sounds: a pole clacking into place and the fabric flapping as it
// is spread out. Fixed seeds throughout.
#include <cmath>

#include "Synth.h"

namespace synth {

namespace {

// Two hollow knocks of a metal tube, the second softer.
Buffer Clack() {
    Buffer b = Silence(0.35);
    Rng rng(41);
    for (const auto& [at, gain] : {std::pair{0.0, 1.0}, std::pair{0.09, 0.55}}) {
        for (std::size_t i = Samples(at); i < b.size(); ++i) {
            const double t = TimeOf(i) - at;
            const double ring = 0.6 * std::sin(kTwoPi * 1180 * t) + 0.4 * std::sin(kTwoPi * 2950 * t);
            const double knock = 0.5 * std::sin(kTwoPi * 320 * t);
            b[i] += static_cast<float>(gain * (ring * AttackDecay(t, 0.0005, 0.045) + knock * AttackDecay(t, 0.0005, 0.02) +
                                               0.25 * rng.Noise() * AttackDecay(t, 0.0002, 0.004)));
        }
    }
    return b;
}

// Cloth shaken out: bursts of filtered noise with a low thump at each snap.
Buffer Flap() {
    Buffer b = Silence(0.7);
    Rng rng(42);
    Biquad cloth;
    cloth.LowPass(2200, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        double env = 0;
        for (double at : {0.0, 0.18, 0.34}) {
            const double u = t - at;
            if (u >= 0) env += AttackDecay(u, 0.02, 0.07) * (at == 0.0 ? 1.0 : 0.7);
        }
        const double thump = 0.4 * std::sin(kTwoPi * 90 * t) * AttackDecay(std::fmod(t, 0.17), 0.003, 0.03);
        b[i] = cloth.Process(static_cast<float>(rng.Noise() * env)) + static_cast<float>(thump * env);
    }
    Shape(b, 0.005, 0.1);
    return b;
}

const Register kSounds{
    {"tent_pole_clack", Clack, kOnce, 0.55f},
    {"tent_fabric_flap", Flap, kOnce, 0.5f},
};

}  // namespace

}  // namespace synth
