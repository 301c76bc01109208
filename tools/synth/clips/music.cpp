// The music loops, one per mood. Every note is written into the loop buffer
// modulo its length, so tails ring on over the seam.
//   tune_loop     12 bars at 120 a minute in C major (24 s): melody, off-beat chords,
//                 a bouncing bass and a soft drum kit
//   map_loop      8 bars at 128 in G major (15 s): marimba tune, ukulele off-beats,
//                 bass and a light kit, for driving along the map
//   station_loop  8 bars of 3/4 at 100 in F major (14.4 s): a gentle glockenspiel
//                 waltz over plucked arpeggios and a soft pad, no drums
#include <array>
#include <functional>

#include "Synth.h"

namespace synth {

namespace {

constexpr double kEighth = 0.25;  // seconds at 120 beats a minute
constexpr int kBars = 12;
// 12 bars of 8 eighths at 0.25 s make 24 s. The loop must be a whole number of bars, or the beat
// would stumble at the seam.
constexpr double kLength = kBars * 8 * kEighth;

struct Note {
    int midi;  // -1: rest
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
// The keys are inverted to stay between 59 and 69, so the chords change without large leaps. Roots
// are separate because the bass line transposes from them.
const Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}};
// One chord per bar, indexed by bar number in TuneLoop.
const std::array<Chord, kBars> kChords = {kC, kG, kAm, kF, kC, kG, kF, kC, kF, kG, kC, kG};

std::size_t At(double seconds) { return Samples(seconds); }

Buffer Lead(double freq, double hold) {
    // The extra 0.12 s holds the release. TuneLoop asks for an eighth less 0.03 s, so a single
    // eighth lasts 0.22 + 0.12 = 0.34 s and overlaps the next note by 0.09 s.
    Buffer b = Silence(hold + 0.12);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double vib = 1 + 0.004 * std::sin(kTwoPi * 5 * t) * Smoothstep((t - 0.15) / 0.2);
        const double p = kTwoPi * freq * vib * t;
        const double body = std::sin(p) + 0.25 * std::sin(2 * p) + 0.08 * std::sin(3 * p);
        // The level settles from 1.0 towards 0.6, so the start of a note stands out from its held
        // part.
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
        // Odd harmonics at about 1/9 and 1/25 are the weights of a triangle wave, which gives a
        // soft, hollow tone. The cosine takes the level to 0 at 0.24 s, so that number must match
        // the buffer length.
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
        // The release falls by a factor of e every 12 ms, so the 60 ms after the hold leave under
        // 1% of the level when the buffer ends.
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
        // The pitch drops from 160 Hz towards 50 Hz and is near 90 Hz after 30 ms. That fast fall
        // makes the thump, and the summed phase keeps the wave smooth through it.
        phase += kTwoPi * (50 + 110 * std::exp(-t / 0.03)) / kRate;
        b[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.002, 0.1) * (0.5 + 0.5 * std::cos(kPi * t / 0.35)));
    }
    return b;
}

// The caller's generator is passed in so that each hit gets new noise. An added or removed hit
// therefore changes every later sound drawn from the same generator.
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

// Karplus-Strong: a noise burst circling a delay line one period long, softened each
// time round, sounds like a plucked string (nylon guitar, ukulele).
Buffer KsPluck(double freq, double seconds, double brightness, Rng& rng) {
    // The period is rounded to whole samples, so high notes land slightly off pitch. The minimum
    // of 2 keeps the averaging below between two different samples.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kRate / freq)));
    std::vector<float> ring(period);
    Biquad soft;
    soft.LowPass(1500 + 5000 * brightness, 0.7);
    // The burst is filtered before it enters the ring, so brightness sets how sharp the pluck
    // starts: 0.5 gives a 4000 Hz cutoff and 0.3 gives 3000 Hz.
    for (float& x : ring) x = soft.Process(rng.Noise());
    Buffer b = Silence(seconds);
    const float keep = 0.996f;
    std::size_t at = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const std::size_t next = (at + 1) % period;
        const float out = ring[at];
        // Averaging neighbours removes high frequencies first, as a real string does. keep must
        // stay below 1 for the low ones to die too: after 100 trips it alone leaves about 67%. The
        // old value is saved in out before it is overwritten.
        ring[at] = keep * 0.5f * (ring[at] + ring[next]);
        at = next;
        const double t = TimeOf(i);
        b[i] = out * static_cast<float>(std::min(1.0, (seconds - t) / 0.05));
    }
    return b;
}

// A soft mallet on a wooden bar: the note and its fourth partial, both quick to die.
Buffer Marimba(double freq, double seconds) {
    Buffer b = Silence(seconds);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The upper partials fade much faster than the note, so they are heard as the knock of the
        // mallet.
        const double s = std::sin(kTwoPi * freq * t) * AttackDecay(t, 0.002, 0.22) +
                         0.22 * std::sin(kTwoPi * freq * 3.93 * t) * AttackDecay(t, 0.001, 0.04) +
                         0.1 * std::sin(kTwoPi * freq * 9.2 * t) * AttackDecay(t, 0.0005, 0.01);
        b[i] = static_cast<float>(s * std::min(1.0, (seconds - t) / 0.03));
    }
    return b;
}

// A glockenspiel bar: bright, clean and long.
Buffer Glock(double freq, double seconds) {
    Buffer b = Silence(seconds);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double s = std::sin(kTwoPi * freq * t) * AttackDecay(t, 0.001, 0.5) +
                         0.25 * std::sin(kTwoPi * freq * 2.76 * t) * AttackDecay(t, 0.001, 0.12) +
                         0.1 * std::sin(kTwoPi * freq * 5.4 * t) * AttackDecay(t, 0.0005, 0.04);
        b[i] = static_cast<float>(s * std::min(1.0, (seconds - t) / 0.1));
    }
    return b;
}

// Three slightly detuned voices swelling in and out: a warm, quiet chord.
Buffer Pad(double freq, double seconds) {
    Buffer b = Silence(seconds);
    Biquad warm;
    // The cutoff follows the note at four times its frequency, so low and high pads sound equally
    // warm.
    warm.LowPass(freq * 4, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        double s = 0;
        // The detuned voices keep fixed frequencies, so their phases can come straight from t. The
        // division by 3 below holds the sum to the level of one voice.
        for (double detune : {0.997, 1.0, 1.003}) s += Additive(kTwoPi * freq * detune * t, freq * detune, true, 2500);
        const double env = Smoothstep(t / 0.4) * Smoothstep((seconds - t) / 0.5);
        b[i] = warm.Process(static_cast<float>(s * env / 3));
    }
    return b;
}

Buffer Shaker(Rng& rng) {
    Buffer b = Silence(0.07);
    Biquad air;
    air.BandPass(6500, 1.2);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The attack time is 0.01 against the hat's 0.0005, which gives a soft swish instead of a
        // tick.
        b[i] = static_cast<float>(air.Process(rng.Noise()) * AttackDecay(t, 0.01, 0.015) * (1 - t / 0.07));
    }
    return b;
}

// A phrase into `out`, one note after the other from `start` (seconds), each note
// `transpose` semitones up; the voice gets the note's length as its hold.
void PlayLine(Buffer& out, const std::vector<Note>& line, double eighth, const std::function<Buffer(double, double)>& voice, float gain,
              double start = 0, int transpose = 0) {
    // Time is kept in seconds and converted to samples for each note, so rounding errors don't
    // pile up along a phrase.
    double at = start;
    for (const Note& n : line) {
        // A rest makes no sound but still moves the time on. The test comes before transposing, so
        // in a bass pattern an offset of 0 is a note on the root. Mixing wraps, so the last note's
        // tail rings over the start of the loop.
        if (n.midi >= 0) MixInto(out, voice(MidiToHz(n.midi + transpose), n.eighths * eighth), At(at), gain, true);
        at += n.eighths * eighth;
    }
}

// Bass adds 0.06 s to its hold, so taking off 0.04 s leaves each note running 0.02 s into the
// next.
Buffer BassNote(double freq, double hold) { return Bass(freq, hold - 0.04); }

// A soft echo read round the loop, so the seam stays clean.
void Echo(Buffer& mix, const Buffer& dry, std::size_t delay, float first, float second) {
    const std::size_t n = dry.size();
    // The indices are unsigned, so n is added before the delay is taken away to keep them from
    // going below zero. With n = 10, delay = 3 and i = 1, the echoes come from samples 8 and 5.
    // The dry signal is added here too, so callers must not mix it in again.
    for (std::size_t i = 0; i < n; ++i) mix[i] += dry[i] + first * dry[(i + n - delay % n) % n] + second * dry[(i + 2 * n - (2 * delay) % n) % n];
}

Buffer TuneLoop() {
    // The melody gets its own buffer so that the echo repeats it alone and not the drums, bass or
    // chords.
    Buffer mix = Silence(kLength), lead = Silence(kLength);
    Rng rng(11);

    PlayLine(lead, kMelody, kEighth, [](double f, double hold) { return Lead(f, hold - 0.03); }, 0.32f);
    Echo(mix, lead, At(3 * kEighth), 0.2f, 0.07f);  // three eighths later

    // The kick uses no noise, so one copy serves every hit, while snares and hats are made afresh.
    const Buffer kick = Kick();
    for (int bar = 0; bar < kBars; ++bar) {
        const double start = bar * 8 * kEighth;
        const Chord& c = kChords[static_cast<std::size_t>(bar)];
        // Bass: root, fifth, root, fifth, octave.
        PlayLine(mix, {{0, 2}, {7, 2}, {0, 2}, {7, 1}, {12, 1}}, kEighth, BassNote, 0.3f, start, c.root);
        // The chords fall on eighths 1, 3, 5 and 7, between the beats, and the kick and snare
        // below share the beats themselves.
        for (int e = 1; e < 8; e += 2)
            for (int key : c.keys) MixInto(mix, Pluck(MidiToHz(key)), At(start + e * kEighth), 0.09f, true);
        for (int e : {0, 4}) MixInto(mix, kick, At(start + e * kEighth), 0.38f, true);
        for (int e : {2, 6}) MixInto(mix, Snare(rng), At(start + e * kEighth), 0.13f, true);
        for (int e = 0; e < 8; ++e) MixInto(mix, Hat(rng), At(start + e * kEighth), e % 2 ? 0.05f : 0.03f, true);
        // The last fill hit starts at 22 + 7.5 * 0.25 = 23.875 s and lasts 0.25 s, so half of it
        // rings over the start of the loop.
        if (bar == kBars - 1)  // a little fill leading back to the top
            for (double e : {6.5, 7.0, 7.5}) MixInto(mix, Snare(rng), At(start + e * kEighth), 0.09f, true);
    }
    return mix;
}


Buffer MapLoop() {
    // An eighth is 0.234375 s, and 8 bars of 8 make exactly 15 s.
    constexpr double eighth = 60.0 / 128 / 2;
    constexpr int bars = 8;
    Buffer mix = Silence(bars * 8 * eighth), lead = Silence(bars * 8 * eighth);
    Rng rng(21);
    // As in kMelody, the lengths must add up to 8 eighths a bar, 64 in all.
    const std::vector<Note> melody = {
        {67, 2}, {71, 1}, {74, 1}, {79, 2}, {74, 2},  {78, 2}, {76, 1}, {74, 1}, {69, 2}, {74, 2},
        {76, 1}, {79, 1}, {83, 2}, {79, 1}, {76, 1}, {71, 2},  {72, 2}, {76, 1}, {79, 1}, {76, 3}, {-1, 1},
        {79, 1}, {78, 1}, {79, 1}, {83, 1}, {86, 2}, {83, 2},  {84, 2}, {83, 1}, {81, 1}, {79, 2}, {76, 2},
        {72, 1}, {76, 1}, {81, 2}, {79, 1}, {76, 1}, {72, 2},  {74, 2}, {78, 1}, {76, 1}, {74, 2}, {69, 1}, {66, 1},
    };
    PlayLine(lead, melody, eighth, [](double f, double hold) { return Marimba(f, hold + 0.35); }, 0.5f);
    Echo(mix, lead, At(3 * eighth), 0.18f, 0.06f);

    // This kG hides the one at file scope and is voiced lower. The ukulele adds 12 to these keys,
    // so they are written an octave below where they sound.
    const Chord kG{43, {55, 59, 62}}, kD{38, {54, 57, 62}}, kEm{40, {55, 59, 64}}, kC2{36, {55, 60, 64}}, kAm2{45, {57, 60, 64}};
    const std::array<Chord, bars> chords = {kG, kD, kEm, kC2, kG, kC2, kAm2, kD};
    const Buffer kick = Kick();
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * 8 * eighth;
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        // Root, fifth, octave, fifth: 3 + 1 + 2 + 2 eighths fill the bar exactly.
        PlayLine(mix, {{0, 3}, {7, 1}, {12, 2}, {7, 2}}, eighth, BassNote, 0.32f, start, c.root);
        // Ukulele on the off-beats, strummed down: each string a little after the last.
        for (int e = 1; e < 8; e += 2)
            for (std::size_t k = 0; k < c.keys.size(); ++k)
                MixInto(mix, KsPluck(MidiToHz(c.keys[k] + 12), 0.3, 0.5, rng), At(start + e * eighth + 0.012 * static_cast<double>(k)), 0.11f, true);
        for (int e : {0, 4}) MixInto(mix, kick, At(start + e * eighth), 0.3f, true);
        for (int e : {2, 6}) MixInto(mix, Snare(rng), At(start + e * eighth), 0.08f, true);
        // The shaker is louder on the even eighths, the reverse of the hat in TuneLoop, because
        // the ukulele already marks the off-beats.
        for (int e = 0; e < 8; ++e) MixInto(mix, Shaker(rng), At(start + e * eighth), e % 2 ? 0.05f : 0.08f, true);
    }
    return mix;
}

Buffer StationLoop() {
    constexpr double eighth = 60.0 / 100 / 2;
    // In 3/4 a bar has 6 eighths of 0.3 s, so 8 bars last 14.4 s. The melody below must add up to
    // 48 eighths.
    constexpr int bars = 8, perBar = 6;
    Buffer mix = Silence(bars * perBar * eighth), lead = Silence(bars * perBar * eighth);
    Rng rng(22);
    const std::vector<Note> melody = {
        {72, 4}, {69, 2},  {74, 2}, {72, 2}, {69, 2},  {70, 4}, {74, 2},  {72, 6},
        {77, 4}, {76, 2},  {76, 2}, {72, 2}, {69, 2},  {74, 2}, {72, 2}, {70, 2},  {67, 2}, {69, 2}, {70, 2},
    };
    // The extra 0.9 s lets a bar ring on over the notes that follow it, and past the seam at the
    // end.
    PlayLine(lead, melody, eighth, [](double f, double hold) { return Glock(f, hold + 0.9); }, 0.4f);
    Echo(mix, lead, At(2 * eighth), 0.15f, 0.05f);

    const Chord kF{41, {53, 57, 60}}, kDm{38, {50, 53, 57}}, kBb{46, {50, 53, 58}}, kC{36, {52, 55, 60}}, kAm{45, {52, 57, 60}};
    const std::array<Chord, bars> chords = {kF, kDm, kBb, kC, kF, kAm, kBb, kC};
    for (int bar = 0; bar < bars; ++bar) {
        const double start = bar * perBar * eighth;
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        // The root holds for the first two beats and the fifth takes the third, which gives the
        // waltz its sway.
        MixInto(mix, Bass(MidiToHz(c.root), 4 * eighth - 0.05), At(start), 0.26f, true);
        MixInto(mix, Bass(MidiToHz(c.root + 7), eighth * 2 - 0.05), At(start + 4 * eighth), 0.16f, true);
        // A nylon-string arpeggio, up and back down.
        const int order[perBar] = {0, 1, 2, 1, 2, 1};
        for (int e = 0; e < perBar; ++e)
            MixInto(mix, KsPluck(MidiToHz(c.keys[static_cast<std::size_t>(order[e])] + 12), 0.6, 0.3, rng), At(start + e * eighth), e == 0 ? 0.13f : 0.1f,
                    true);
        // A pad lasts 0.4 s longer than its 1.8 s bar, so it fades out while the next one swells
        // in. The last bar's pad overlaps the first bar in the same way.
        for (int key : c.keys) MixInto(mix, Pad(MidiToHz(key + 12), perBar * eighth + 0.4), At(start), 0.05f, true);
        for (int e : {2, 4}) MixInto(mix, Shaker(rng), At(start + e * eighth), 0.03f, true);
    }
    return mix;
}

}  // namespace

// The loops join up because each buffer is a whole number of bars and their notes are mixed with
// wrapping. A new loop here needs both.
const Register kMusic{
    {"tune_loop", TuneLoop, kLoop, 0.45f},
    {"map_loop", MapLoop, kLoop, 0.45f},
    {"station_loop", StationLoop, kLoop, 0.42f},
};

}  // namespace synth
