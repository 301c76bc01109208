// Building blocks of the sound synthesiser: a seeded noise source, envelopes,
// oscillators and filters, all on mono float buffers at one sample rate.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;

inline std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }
inline Buffer Silence(double seconds) { return Buffer(Samples(seconds), 0.0f); }
inline double TimeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

// Every sound owns its generator with a fixed seed, so each build writes the same bytes.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    float Noise() { return static_cast<float>(Uniform() * 2 - 1); }

private:
    std::uint64_t state_;
};

// Rises linearly over `attack`, then decays exponentially with time constant `tau`.
inline double AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// 0 -> 1 -> 0 as a raised cosine over [0, length].
inline double Hann(double t, double length) {
    if (t <= 0 || t >= length) return 0;
    return 0.5 - 0.5 * std::cos(kTwoPi * t / length);
}

inline double Smoothstep(double x) {
    x = x < 0 ? 0 : (x > 1 ? 1 : x);
    return x * x * (3 - 2 * x);
}

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }

// Second-order filter (direct form I) with the usual low, high and band-pass designs.
class Biquad {
public:
    void LowPass(double freq, double q) { Design(freq, q, 0); }
    void HighPass(double freq, double q) { Design(freq, q, 1); }
    void BandPass(double freq, double q) { Design(freq, q, 2); }  // 0 dB at the centre
    float Process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }

private:
    void Design(double freq, double q, int kind) {
        freq = std::fmin(std::fmax(freq, 10.0), kRate * 0.45);
        const double w = kTwoPi * freq / kRate, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        double b0 = 0, b1 = 0, b2 = 0;
        if (kind == 0) {
            b0 = b2 = (1 - cw) / 2;
            b1 = 1 - cw;
        } else if (kind == 1) {
            b0 = b2 = (1 + cw) / 2;
            b1 = -(1 + cw);
        } else {
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
        }
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * cw / a0;
        a2_ = (1 - alpha) / a0;
    }
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A sawtooth (or, with odd harmonics only, a square) built from sines below `ceiling` Hz, so it never aliases.
inline double Additive(double phase, double freq, bool oddOnly, double ceiling = 8000) {
    double sum = 0;
    for (int k = 1; k * freq < ceiling; k += oddOnly ? 2 : 1) sum += std::sin(k * phase) / k;
    return sum;
}

// Adds `src` into `dst` from sample `at`; with `wrap` the tail comes round to the start (loops).
// The last 3 ms of `src` fade out, so a part cut off while still ringing does not click.
inline void MixInto(Buffer& dst, const Buffer& src, std::size_t at, float gain, bool wrap) {
    const std::size_t fade = std::min<std::size_t>(src.size(), Samples(0.003));
    for (std::size_t i = 0; i < src.size(); ++i) {
        const std::size_t left = src.size() - 1 - i;
        const float g = left < fade ? gain * static_cast<float>(left) / static_cast<float>(fade) : gain;
        std::size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap) break;
            j %= dst.size();
        }
        dst[j] += src[i] * g;
    }
}

// Runs a filter chain over a loop twice and keeps the second pass, so the
// filter state at the end matches the start and the loop has no seam.
inline Buffer FilterLoop(const Buffer& input, const std::function<float(float, std::size_t)>& step) {
    Buffer out(input.size());
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < input.size(); ++i) {
            const float y = step(input[i], i);
            if (pass == 1) out[i] = y;
        }
    return out;
}

// A small rising blip: the sound of one bubble.
inline Buffer Bubble(double freq, double seconds, double rise) {
    Buffer b = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        phase += kTwoPi * freq * (1 + rise * t / seconds) / kRate;
        const double tail = 0.5 + 0.5 * std::cos(kPi * t / seconds);  // reaches 0 at the end
        b[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.002, seconds / 4) * tail);
    }
    return b;
}

// ---- Loops and levels -------------------------------------------------------

// A whole number of cycles (at least one) of a rate over a loop, so anything
// periodic at that rate joins itself at the seam.
inline double Cycles(double loopSeconds, double hz) { return std::fmax(1.0, std::round(hz * loopSeconds)); }
// The frequency nearest `hz` that fits the loop a whole number of times.
inline double FitToLoop(double loopSeconds, double hz) { return Cycles(loopSeconds, hz) / loopSeconds; }
// A sine that runs `cycles` times over the loop: a seamless modulator.
inline double LoopSine(double t, double loopSeconds, double cycles, double phase = 0) {
    return std::sin(kTwoPi * cycles * t / loopSeconds + phase);
}

inline Buffer NoiseBuffer(double seconds, Rng& rng) {
    Buffer b = Silence(seconds);
    for (float& s : b) s = rng.Noise();
    return b;
}

inline float Peak(const Buffer& b) {
    float peak = 0;
    for (float s : b) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Scales to the given peak (a silent buffer stays silent).
inline void Normalise(Buffer& b, float peak = 1.0f) {
    const float p = Peak(b);
    if (p > 0)
        for (float& s : b) s *= peak / p;
}

// Fades a loop in and out, turning it into a one-shot of the same length.
inline void Shape(Buffer& b, double attack, double release) {
    const double length = TimeOf(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double in = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        const double out = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
        b[i] *= static_cast<float>(Smoothstep(in) * Smoothstep(out));
    }
}

}  // namespace synth
