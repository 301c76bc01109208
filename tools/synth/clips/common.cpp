// The shared short sounds and ambient loops. Fixed seeds throughout.
#include <algorithm>

#include "Synth.h"

namespace synth {

namespace {

Buffer Click() {
    Buffer b = Silence(0.05);
    Rng rng(1);
    Biquad soften;
    soften.LowPass(6000, 0.7);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        const double tone = 0.7 * std::sin(kTwoPi * 1500 * t) + 0.3 * std::sin(kTwoPi * 2600 * t);
        // The noise burst gets shorter times than the tone (0.0015 against 0.005), so it colours
        // the onset and leaves the two sines to carry the rest of the click.
        const double s = tone * AttackDecay(t, 0.0004, 0.005) + 0.3 * rng.Noise() * AttackDecay(t, 0.0003, 0.0015);
        b[i] = soften.Process(static_cast<float>(s));
    }
    return b;
}

Buffer Pop() {
    Buffer b = Silence(0.16);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The pitch climbs by equal ratios from 260 to 900 Hz in 50 ms, then the min holds it
        // there. Halfway, at 25 ms, it is 260 * sqrt(900 / 260), about 484 Hz.
        const double f = 260 * std::pow(900.0 / 260, std::min(1.0, t / 0.05));
        // The phase is summed sample by sample because f moves. Computing sin(kTwoPi * f * t) from
        // a changing f would bend the pitch away from f.
        phase += kTwoPi * f / kRate;
        b[i] = static_cast<float>((std::sin(phase) + 0.2 * std::sin(2 * phase)) * AttackDecay(t, 0.0015, 0.03));
    }
    return b;
}

Buffer BubbleTrail() {
    Buffer b = Silence(0.7);
    Rng rng(2);
    for (double at : {0.0, 0.12, 0.26, 0.43}) {
        // The random values go into locals because declarators are evaluated left to right, while
        // the order of function arguments is left to the compiler. Drawing them inside the calls
        // below could change the sound from one compiler to another.
        const double freq = rng.Range(450, 1100), dur = rng.Range(0.06, 0.1), rise = rng.Range(0.6, 1.2);
        const double gain = rng.Range(0.6, 1.0);
        MixInto(b, Bubble(freq, dur, rise), Samples(at), static_cast<float>(gain), false);
    }
    return b;
}

Buffer SplashSound() {
    Buffer b = Silence(1.1);
    Rng rng(3);
    Biquad lp1, lp2;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // Retuning every 32 samples saves recomputing the coefficients for each one. Sample 0
        // passes the test, so both filters are tuned before their first Process call.
        if (i % 32 == 0) {
            // The splash darkens as it dies: the cutoff starts at 5000 Hz, is about 2219 Hz at 0.2
            // s and sinks towards 600 Hz.
            const double cutoff = 600 + 4400 * std::exp(-t / 0.2);
            lp1.LowPass(cutoff, 0.8);
            lp2.LowPass(cutoff * 1.5, 0.6);
        }
        const float n = lp2.Process(lp1.Process(rng.Noise()));
        b[i] = static_cast<float>(n * AttackDecay(t, 0.008, 0.18));
    }
    // Ten droplets follow the main burst. The latest start is 0.95 s and the longest dur 0.06 s,
    // which fits inside the 1.1 s buffer.
    for (int k = 0; k < 10; ++k) {
        const double freq = rng.Range(800, 2000), dur = rng.Range(0.03, 0.06), rise = rng.Range(0.5, 1.5);
        const double at = rng.Range(0.12, 0.95), gain = rng.Range(0.1, 0.3);
        MixInto(b, Bubble(freq, dur, rise), Samples(at), static_cast<float>(gain), false);
    }
    return b;
}

Buffer WaterLoop() {
    const double length = 6;
    Rng rng(4);
    Buffer noise = Silence(length);
    // The whole noise bed is drawn before the bubbles below use the same generator, so a change to
    // length also changes the bubbles' values.
    for (float& s : noise) s = rng.Noise();
    Biquad band, rumble;
    band.BandPass(750, 0.7);
    rumble.LowPass(300, 0.7);
    Buffer b = FilterLoop(noise, [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        // Both sines make a whole number of turns (3 and 7) in the loop, so the swell has the same
        // value at the end as at the start. It stays between 0.6 and 1.4. A fractional count would
        // put a step in the level at the seam.
        const double swell = 1 + 0.25 * std::sin(kTwoPi * 3 * t / length) + 0.15 * std::sin(kTwoPi * 7 * t / length + 1);
        return static_cast<float>((0.35 * band.Process(x) + 0.5 * rumble.Process(x)) * swell);
    });
    for (int k = 0; k < 80; ++k) {
        const double freq = rng.Range(500, 1600), dur = rng.Range(0.02, 0.06), rise = rng.Range(0.4, 1.2);
        const double at = rng.Range(0, length), gain = rng.Range(0.08, 0.3);
        // The final true wraps the bubble round the buffer: one that starts just before 6 s
        // carries on at the beginning instead of being cut off.
        MixInto(b, Bubble(freq, dur, rise), Samples(at), static_cast<float>(gain), true);
    }
    return b;
}

Buffer WindLoop() {
    const double length = 8;
    Rng rng(5);
    Buffer noise = Silence(length);
    for (float& s : noise) s = rng.Noise();
    Biquad howl, body;
    body.LowPass(400, 0.7);
    Buffer b = FilterLoop(noise, [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        // The howl's centre wanders around 500 Hz and stays within 80 to 920 Hz. Its 2 and 5 whole
        // turns per loop bring it back to the starting pitch at the seam.
        if (i % 32 == 0)
            howl.BandPass(500 + 300 * std::sin(kTwoPi * 2 * t / length) + 120 * std::sin(kTwoPi * 5 * t / length + 1), 4);
        // The sine makes one and a half turns, and squaring it gives three equal gusts between
        // 0.55 and 1.0. The squaring also hides the sign change, so the level matches at the seam.
        const double gust = 0.55 + 0.45 * std::pow(std::sin(kPi * 3 * t / length), 2);
        return static_cast<float>((1.2 * howl.Process(x) + 0.4 * body.Process(x)) * gust);
    });
    return b;
}

// Children's "yay": buzzy voices through a vowel filter gliding y-e-i, with claps.
Buffer Cheer() {
    const double length = 2.2;
    Buffer b = Silence(length);
    Rng rng(6);
    for (int v = 0; v < 7; ++v) {
        // A voice can start at 0.15 s and last 1.8 s at most, so it ends by 1.95 s, inside the 2.2
        // s buffer.
        const double start = rng.Range(0, 0.15), dur = rng.Range(1.3, 1.8), base = rng.Range(280, 430);
        const double vibRate = rng.Range(5, 6.5);
        Buffer voice = Silence(dur);
        Biquad f1, f2, f3;
        // Random starting phases keep the seven voices from lining up into one loud edge.
        double phase = rng.Range(0, kTwoPi);
        for (std::size_t i = 0; i < voice.size(); ++i) {
            const double t = TimeOf(i);
            // The pitch rises by a quarter in 0.35 s, then sags to 1.1 times base at the end. Both
            // branches give 1.25 at the join. A base of 280 Hz goes to 350 and then 308 Hz.
            const double contour = t < 0.35 ? 1 + 0.25 * Smoothstep(t / 0.35) : 1.25 - 0.15 * Smoothstep((t - 0.35) / (dur - 0.35));
            const double f = base * contour * (1 + 0.02 * std::sin(kTwoPi * vibRate * t));
            phase += kTwoPi * f / kRate;
            if (i % 64 == 0) {
                // These arguments run below 0 and above 1, so the glide relies on Smoothstep
                // clamping. The opening is over at 0.25 s, and the closing starts at 55% of dur,
                // 0.715 s at the earliest, so the two moves don't overlap.
                const double glide = Smoothstep(t / 0.25), close = Smoothstep((t - dur * 0.55) / (dur * 0.4));
                // Before the 1.15 scaling, F1 goes 300, 750, 500 and F2 goes 2250, 1800, 2100,
                // which makes the y-e-i glide.
                const double F1 = (300 + 450 * glide - 250 * close) * 1.15, F2 = (2250 - 450 * glide + 300 * close) * 1.15;
                f1.BandPass(F1, 4);
                f2.BandPass(F2, 6);
                f3.BandPass(3300, 6);
            }
            const float src = static_cast<float>(Additive(phase, f, false, 6000));
            const double env = std::min(1.0, t / 0.06) * std::min(1.0, (dur - t) / 0.3);
            voice[i] = static_cast<float>((f1.Process(src) + 0.6 * f2.Process(src) + 0.25 * f3.Process(src)) * env);
        }
        const double gain = rng.Range(0.6, 1.0);
        MixInto(b, voice, Samples(start), static_cast<float>(gain), false);
    }
    for (int c = 0; c < 14; ++c) {
        Buffer clap = Silence(0.06);
        Biquad band;
        band.BandPass(rng.Range(1000, 1600), 1.2);
        const double at = rng.Range(0.25, 1.9), gain = rng.Range(1.5, 2.5);
        for (std::size_t i = 0; i < clap.size(); ++i) {
            const double t = TimeOf(i);
            // Three bursts 6 ms apart make one clap, the last with a longer tail. The shifted
            // times are negative until a burst begins, so this needs AttackDecay to give nothing
            // before time 0.
            const double bursts = AttackDecay(t, 0.0005, 0.004) + 0.7 * AttackDecay(t - 0.006, 0.0005, 0.004) +
                                  0.8 * AttackDecay(t - 0.012, 0.0005, 0.012);
            clap[i] = band.Process(rng.Noise()) * static_cast<float>(bursts);
        }
        MixInto(b, clap, Samples(at), static_cast<float>(gain), false);
    }
    return b;
}

Buffer Fanfare() {
    Buffer b = Silence(1.9);
    struct Note {
        double at, midi, hold;
    };
    // Three rising pickup notes lead to a chord of three notes that start together at 0.36 s. The
    // chord ends at 0.36 + 1.1 + 0.35 = 1.81 s, which must stay below the 1.9 s of the buffer.
    const Note notes[] = {{0.0, 67, 0.11}, {0.12, 72, 0.11}, {0.24, 76, 0.11}, {0.36, 79, 1.1}, {0.36, 72, 1.1}, {0.36, 76, 1.1}};
    for (const Note& n : notes) {
        const double f = MidiToHz(n.midi), dur = n.hold + 0.35;
        Buffer tone = Silence(dur);
        Biquad brass;
        double p1 = 0, p2 = 0;
        for (std::size_t i = 0; i < tone.size(); ++i) {
            const double t = TimeOf(i);
            // The filter opens from 900 Hz to about 3250 Hz in the first 50 ms, then closes
            // slowly, which gives the brassy attack.
            if (i % 32 == 0) brass.LowPass(900 + 2600 * std::min(1.0, t / 0.05) * std::exp(-t / 0.5), 0.9);
            // Vibrato fades in from 0.2 s, when the short notes are already in their release, so
            // it is mainly heard on the chord.
            const double vib = 1 + 0.006 * std::sin(kTwoPi * 5.5 * t) * Smoothstep((t - 0.2) / 0.3);
            p1 += kTwoPi * f * vib / kRate;
            // The second oscillator runs 0.4% sharp and beats slowly against the first, about 2
            // times a second for note 72.
            p2 += kTwoPi * f * 1.004 * vib / kRate;
            // After the hold the exponential still has about 2% left at the end of the buffer. The
            // last factor takes that down over 50 ms to avoid a click.
            const double env = std::min(1.0, t / 0.02) * (t < n.hold ? 1.0 : std::exp(-(t - n.hold) / 0.09)) *
                               std::min(1.0, (dur - t) / 0.05);
            tone[i] = brass.Process(static_cast<float>((Additive(p1, f, false) + Additive(p2, f * 1.004, false)) * 0.5 * env));
        }
        MixInto(b, tone, Samples(n.at), n.hold > 0.5 ? 0.6f : 0.8f, false);
    }
    Buffer drum = Silence(0.6);
    for (std::size_t i = 0; i < drum.size(); ++i) {
        const double t = TimeOf(i);
        // The drum starts at 147 Hz and settles at 98 Hz. The bracket scales the phase itself, so
        // no running sum is needed.
        drum[i] = static_cast<float>(std::sin(kTwoPi * 98 * t * (1 + 0.5 * std::exp(-t / 0.03))) * AttackDecay(t, 0.002, 0.15));
    }
    MixInto(b, drum, Samples(0.36), 0.7f, false);
    return b;
}

Buffer StarDing() {
    Buffer b = Silence(1.6);
    Rng rng(7);
    auto bell = [](double f, double seconds) {
        // The partials are mostly not whole multiples of f, which gives the metallic ring, and the
        // higher ones die sooner. The three arrays are read in step and must keep five entries
        // each.
        const double ratios[] = {1, 2.0, 2.76, 4.07, 5.4}, amps[] = {1, 0.4, 0.35, 0.15, 0.1}, decay[] = {0.45, 0.3, 0.22, 0.15, 0.1};
        Buffer out = Silence(seconds);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = TimeOf(i);
            double s = 0;
            for (int k = 0; k < 5; ++k)
                if (f * ratios[k] < 18000) s += amps[k] * std::sin(kTwoPi * f * ratios[k] * t) * AttackDecay(t, 0.001, decay[k]);
            out[i] = static_cast<float>(s * std::min(1.0, (seconds - t) / 0.3));  // rings out to silence
        }
        return out;
    };
    MixInto(b, bell(1318.5, 1.5), 0, 1.0f, false);
    MixInto(b, bell(1975.5, 1.4), Samples(0.1), 0.5f, false);
    for (int k = 0; k < 6; ++k) {
        Buffer sparkle = Silence(0.08);
        const double f = rng.Range(3000, 6000);
        for (std::size_t i = 0; i < sparkle.size(); ++i)
            sparkle[i] = static_cast<float>(std::sin(kTwoPi * f * TimeOf(i)) * AttackDecay(TimeOf(i), 0.001, 0.015));
        const double at = rng.Range(0.05, 0.6);
        MixInto(b, sparkle, Samples(at), 0.12f, false);
    }
    return b;
}

Buffer Coin() {
    Buffer b = Silence(0.55);
    double phase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The pitch jumps up a fourth at 70 ms. Because the phase is accumulated, the wave itself
        // stays continuous across the jump.
        const double f = t < 0.07 ? 987.77 : 1318.5;
        phase += kTwoPi * f / kRate;
        const double env = std::min(1.0, t / 0.001) * (t < 0.07 ? 1.0 : std::exp(-(t - 0.07) / 0.15));
        b[i] = static_cast<float>(Additive(phase, f, true, 10000) * env);
    }
    return b;
}

Buffer Whoosh() {
    const double length = 0.7;
    Buffer b = Silence(length);
    Rng rng(8);
    Biquad a, c;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        if (i % 32 == 0) {
            const double x = t / length;
            // The centre sweeps from 300 up to 2000 Hz at 45% of the length, then down to 500 Hz.
            // Both branches give 2000 at the join.
            const double centre = x < 0.45 ? 300 * std::pow(2000.0 / 300, x / 0.45) : 2000 * std::pow(500.0 / 2000, (x - 0.45) / 0.55);
            a.BandPass(centre, 1.5);
            c.BandPass(centre * 1.3, 1.2);
        }
        // The 0.8 power moves the loudest point forward to about 42% of the length, close to the
        // top of the sweep.
        const double env = std::pow(std::sin(kPi * std::pow(t / length, 0.8)), 2);
        b[i] = static_cast<float>(c.Process(a.Process(rng.Noise())) * env);
    }
    return b;
}

// A soft "uh-oh" rather than a harsh buzzer: two falling, rounded square tones.
Buffer ErrorBuzz() {
    Buffer b = Silence(0.55);
    struct Tone {
        double at, freq, dur;
    };
    // The first tone ends at 0.18 s and the second starts at 0.22 s, so a 40 ms gap separates the
    // two syllables.
    for (const Tone& tone : {Tone{0.0, 233.08, 0.18}, Tone{0.22, 174.61, 0.3}}) {
        Buffer out = Silence(tone.dur);
        Biquad round;
        round.LowPass(1500, 0.7);
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = TimeOf(i);
            phase += kTwoPi * tone.freq * (1 + 0.01 * std::sin(kTwoPi * 7 * t)) / kRate;
            const double env = std::min(1.0, t / 0.01) * std::min(1.0, (tone.dur - t) / 0.04);
            out[i] = round.Process(static_cast<float>(Additive(phase, tone.freq, true, 3000) * env));
        }
        MixInto(b, out, Samples(tone.at), 1.0f, false);
    }
    return b;
}

Buffer CameraShutter() {
    Buffer b = Silence(0.35);
    Rng rng(9);
    // The lambda shares rng by reference, so the second clack gets fresh noise. Swapping the calls
    // or adding a draw between them changes what follows.
    auto clack = [&](double centre, double thump) {
        Buffer out = Silence(0.08);
        Biquad band;
        band.BandPass(centre, 0.8);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = TimeOf(i);
            out[i] = static_cast<float>(band.Process(rng.Noise()) * 2 * AttackDecay(t, 0.0003, 0.006) +
                                        std::sin(kTwoPi * thump * t) * AttackDecay(t, 0.001, 0.015) * 0.5);
        }
        return out;
    };
    MixInto(b, clack(3000, 120), 0, 1.0f, false);
    MixInto(b, clack(2200, 90), Samples(0.11), 0.9f, false);
    Biquad whirr;
    whirr.HighPass(4000, 0.7);
    // The whirr fills the time between the two clacks. Its window starts at 10 ms and lasts 100
    // ms, matching the loop bounds, and it is added on top of the first clack's tail.
    for (std::size_t i = Samples(0.01); i < Samples(0.11); ++i)
        b[i] += whirr.Process(rng.Noise()) * 0.05f * static_cast<float>(Hann(TimeOf(i) - 0.01, 0.1));
    return b;
}

// Bristles back and forth, four strokes a second, brighter on the push.
Buffer ScrubLoop() {
    const double length = 1;
    Rng rng(10);
    Buffer noise = Silence(length);
    for (float& s : noise) {
        // The grain is drawn in its own statement because the operands of a multiplication have no
        // fixed order, and both draws use the same generator.
        const float grain = rng.Noise();
        s = grain * static_cast<float>(0.6 + 0.4 * rng.Uniform());  // uneven bristles
    }
    Biquad band, air, soft;
    air.HighPass(2500, 0.7);
    soft.LowPass(9000, 0.7);
    return FilterLoop(noise, [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        const double stroke = std::fmod(t * 4, 1.0);
        // Strokes 0 and 2 push, 1 and 3 pull. An even number of strokes per loop keeps them
        // alternating across the seam.
        const bool push = static_cast<int>(t * 4) % 2 == 0;
        if (i % 32 == 0) band.BandPass(push ? 4200 : 3000, 0.9);
        // The level falls to 0.15 between strokes, which masks the jump of the band filter from
        // 4200 to 3000 Hz and back.
        const double env = 0.15 + 0.85 * std::pow(std::sin(kPi * stroke), 2);
        return soft.Process(static_cast<float>((band.Process(x) + 0.15 * air.Process(x)) * env));
    });
}

}  // namespace

// The generators have internal linkage, so they are reached through this table. The three kLoop
// rows are the ones built with FilterLoop. The kOnce generators mix without wrapping, so their
// tails must fit their own buffers.
const Register kCommon{
    {"click", Click, kOnce, 0.55f},
    {"pop", Pop, kOnce, 0.6f},
    {"bubble", BubbleTrail, kOnce, 0.55f},
    {"splash", SplashSound, kOnce, 0.6f},
    {"water_loop", WaterLoop, kLoop, 0.35f},
    {"wind_loop", WindLoop, kLoop, 0.35f},
    {"cheer", Cheer, kOnce, 0.7f},
    {"fanfare", Fanfare, kOnce, 0.65f},
    {"star_ding", StarDing, kOnce, 0.6f},
    {"coin", Coin, kOnce, 0.42f},
    {"whoosh", Whoosh, kOnce, 0.55f},
    {"error_buzz", ErrorBuzz, kOnce, 0.35f},
    {"camera_shutter", CameraShutter, kOnce, 0.6f},
    {"scrub_loop", ScrubLoop, kLoop, 0.4f},
};

}  // namespace synth
