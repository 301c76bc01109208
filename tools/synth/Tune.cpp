// The looping tune: 12 bars at 120 beats a minute in C major (24 s), melody,
// off-beat chords, a bouncing bass and a soft drum kit. Every note is written
// into the loop buffer modulo its length, so tails ring on over the seam.
#include <array>

#include "Synth.h"

namespace synth {

namespace {

// Builds the whole tune from a few small instruments, each returning one note or hit as its own
// buffer. TuneLoop walks the melody first, into a separate buffer, and adds it to the mix with its
// echoes; then it goes bar by bar through the chords for bass, plucks and drums. All positions
// count in eighths from the start of the loop. Snare and Hat draw noise from one shared Rng, so
// adding, dropping or moving a hit changes the noise of those after it.
constexpr double kEighth = 0.25;  // seconds at 120 beats a minute
constexpr int kBars = 12;
constexpr double kLength = kBars * 8 * kEighth;

struct Note {
    int midi;  // -1: rest
    // Notes carry no start time: each begins where the last one ends. The lengths in kMelody must
    // add up to 96, 12 bars of 8, or the melody drifts off the chords.
    int eighths;
};

// Two bars a line.
const std::vector<Note> kMelody = {
    {76, 1}, {79, 1}, {84, 1}, {79, 1}, {76, 2}, {74, 1}, {76, 1},  {74, 1}, {79, 1}, {83, 1}, {79, 1}, {74, 2}, {72, 1}, {74, 1},
    {72, 1}, {76, 1}, {81, 1}, {76, 1}, {84, 2}, {83, 1}, {81, 1},  {81, 2}, {79, 1}, {77, 1}, {76, 2}, {77, 1}, {79, 1},
    {76, 1}, {79, 1}, {84, 1}, {79, 1}, {88, 2}, {86, 1}, {84, 1},  {83, 2}, {79, 1}, {83, 1}, {86, 2}, {83, 1}, {79, 1},
    {81, 1}, {84, 1}, {81, 1}, {77, 1}, {79, 2}, {81, 1}, {79, 1},  {76, 4}, {-1, 2}, {79, 1}, {81, 1},
    {84, 2}, {81, 1}, {84, 1}, {86, 2}, {84, 1}, {81, 1},           {83, 2}, {79, 1}, {83, 1}, {86, 3}, {-1, 1},
    {84, 1}, {79, 1}, {76, 1}, {79, 1}, {84, 1}, {86, 1}, {88, 2},  {86, 2}, {83, 1}, {79, 1}, {77, 1}, {74, 1}, {-1, 2},
};

struct Chord {
    int root;                 // bass note
    std::array<int, 3> keys;  // the chord in the middle octave
};
// The keys all lie between 59 and 69, with the chords turned so that the hand moves little from
// one to the next.
const Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}};
const std::array<Chord, kBars> kChords = {kC, kG, kAm, kF, kC, kG, kF, kC, kF, kG, kC, kG};

std::size_t At(double seconds) { return Samples(seconds); }

Buffer Lead(double freq, double hold) {
    Buffer b = Silence(hold + 0.12);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The vibrato fades in from 0.15 s, so a short note is nearly steady and a long one
        // wavers.
        const double vib = 1 + 0.004 * std::sin(kTwoPi * 5 * t) * Smoothstep((t - 0.15) / 0.2);
        const double p = kTwoPi * freq * vib * t;
        const double body = std::sin(p) + 0.25 * std::sin(2 * p) + 0.08 * std::sin(3 * p);
        const double sustain = 0.6 + 0.4 * std::exp(-t / 0.15);
        const double release = t < hold ? 1.0 : std::exp(-(t - hold) / 0.03);
        const double env = std::min(1.0, t / 0.008) * sustain * release;
        const double bell = 0.3 * std::sin(2 * kTwoPi * freq * t) * AttackDecay(t, 0.002, 0.08);
        const double end = std::min(1.0, (TimeOf(b.size()) - t) / 0.02);  // reaches 0 on the last sample
        b[i] = static_cast<float>((body * env + bell) * end);
    }
    return b;
}

Buffer Pluck(double freq) {
    Buffer b = Silence(0.24);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double p = kTwoPi * freq * t;
        // The overtone weights are close to 1/9 and 1/25, those of a triangle wave, for a soft
        // tone. The cosine term falls from 1 to 0 over the 0.24 s, so the buffer ends without a
        // click.
        b[i] = static_cast<float>((std::sin(p) + 0.11 * std::sin(3 * p) + 0.04 * std::sin(5 * p)) * AttackDecay(t, 0.003, 0.07) *
                                  (0.5 + 0.5 * std::cos(kPi * t / 0.24)));
    }
    return b;
}

Buffer Bass(double freq, double hold) {
    Buffer b = Silence(hold + 0.06);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double p = kTwoPi * freq * t;
        // The release is quick enough to fall below 1 percent in the 0.06 s tail that the buffer
        // adds after the hold.
        const double env = std::min(1.0, t / 0.005) * (0.5 + 0.5 * std::exp(-t / 0.3)) * (t < hold ? 1.0 : std::exp(-(t - hold) / 0.012));
        b[i] = static_cast<float>((std::sin(p) + 0.3 * std::sin(2 * p) + 0.1 * std::sin(3 * p)) * env);
    }
    return b;
}

Buffer Kick() {
    Buffer b = Silence(0.35);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The pitch drops from 160 Hz to about 90 Hz in 30 ms and settles at 50 Hz. The phase is
        // summed because of this sweep.
        phase += kTwoPi * (50 + 110 * std::exp(-t / 0.03)) / kRate;
        b[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.002, 0.1) * (0.5 + 0.5 * std::cos(kPi * t / 0.35)));
    }
    return b;
}

Buffer Snare(Rng& rng) {
    Buffer b = Silence(0.25);
    Biquad band;
    band.BandPass(1800, 0.8);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double fade = 0.5 + 0.5 * std::cos(kPi * t / 0.25);
        b[i] = static_cast<float>((0.9 * band.Process(rng.Noise()) * AttackDecay(t, 0.001, 0.06) +
                                   0.4 * std::sin(kTwoPi * 185 * t) * AttackDecay(t, 0.001, 0.04)) * fade);
    }
    return b;
}

Buffer Hat(Rng& rng) {
    Buffer b = Silence(0.08);
    Biquad air;
    air.HighPass(7000, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(air.Process(rng.Noise()) * AttackDecay(TimeOf(i), 0.0005, 0.018) * (1 - TimeOf(i) / 0.08));
    return b;
}

}  // namespace

Buffer TuneLoop() {
    Buffer mix = Silence(kLength), lead = Silence(kLength);
    Rng rng(11);

    double at = 0;
    for (const Note& n : kMelody) {
        // The hold stops 0.03 s short of the next note, but the 0.12 s tail overlaps it by 0.09 s.
        // An eighth holds for 0.22 s and sounds for 0.34 s.
        if (n.midi >= 0) MixInto(lead, Lead(MidiToHz(n.midi), n.eighths * kEighth - 0.03), At(at), 0.32f, true);
        // Rests advance the time too. Multiples of 0.25 are exact in a double, so no error builds
        // up over the tune.
        at += n.eighths * kEighth;
    }
    // A soft echo three eighths later, read round the loop so the seam stays clean.
    const std::size_t delay = At(3 * kEighth), n = lead.size();
    // The echoes read the dry lead, so it must be complete before this loop. Adding n before
    // subtracting keeps the unsigned index from going below zero: at time 0 they read from 23.25 s
    // and 22.5 s.
    for (std::size_t i = 0; i < n; ++i)
        mix[i] += lead[i] + 0.2f * lead[(i + n - delay) % n] + 0.07f * lead[(i + 2 * n - 2 * delay) % n];

    // The kick has no noise, so one buffer serves every hit, while snares and hats are made anew
    // to differ.
    const Buffer kick = Kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const double start = bar * 8 * kEighth;
        const Chord& c = kChords[static_cast<std::size_t>(bar)];
        // Bass: root, fifth, root, fifth, octave.
        const std::array<std::pair<int, int>, 5> bass = {{{0, 2}, {7, 2}, {0, 2}, {7, 1}, {12, 1}}};
        double t = start;
        for (auto [step, len] : bass) {
            MixInto(mix, Bass(MidiToHz(c.root + step), len * kEighth - 0.04), At(t), 0.3f, true);
            t += len * kEighth;
        }
        for (int e = 1; e < 8; e += 2)
            for (int key : c.keys) MixInto(mix, Pluck(MidiToHz(key)), At(start + e * kEighth), 0.09f, true);
        for (int e : {0, 4}) MixInto(mix, kick, At(start + e * kEighth), 0.38f, true);
        for (int e : {2, 6}) MixInto(mix, Snare(rng), At(start + e * kEighth), 0.13f, true);
        // The off-beat hats are the louder ones, in step with the plucked chords.
        for (int e = 0; e < 8; ++e) MixInto(mix, Hat(rng), At(start + e * kEighth), e % 2 ? 0.05f : 0.03f, true);
        if (bar == kBars - 1)  // a little fill leading back to the top
            for (double e : {6.5, 7.0, 7.5}) MixInto(mix, Snare(rng), At(start + e * kEighth), 0.09f, true);
    }
    return mix;
}

}  // namespace synth
