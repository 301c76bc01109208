// The packing station's own clip: the soft thump of a piece landing in a bag or box.
#include <cmath>

#include "Synth.h"

namespace synth {

namespace {

// A low, falling knock with a puff of cloth on top, gone in a quarter second.
Buffer Thump() {
    Buffer b = Silence(0.28);
    Rng rng(61);
    Biquad cloth;
    cloth.LowPass(900, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double f = 70 + 110 * std::exp(-t / 0.03);
        phase += kTwoPi * f / kRate;
        const double body = std::sin(phase) * AttackDecay(t, 0.002, 0.06);
        const double puff = cloth.Process(static_cast<float>(rng.Noise())) * AttackDecay(t, 0.001, 0.025);
        b[i] = static_cast<float>(0.85 * body + 0.5 * puff);
    }
    return b;
}

}  // namespace

const Register kPackingSounds{
    {"packing_thump", Thump, kOnce, 0.55f},
};

}  // namespace synth
