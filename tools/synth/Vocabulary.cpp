// The sound vocabulary. Loops are made seamless three ways: noise goes through
// FilterLoop (filters run twice, so their state at the end meets the start),
// every modulator runs a whole number of cycles, and events are mixed with wrap
// so a tail that runs past the end comes round to the start.
#include <algorithm>
#include <tuple>

#include "Vocabulary.h"

namespace synth {

namespace {

double Clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }

// The last step of the generators. It rescales the whole mix, so gains used before it set only the
// balance between layers.
Buffer Finish(Buffer b) {
    Normalise(b);
    return b;
}

// A short burst of band-limited noise with a fast attack: clicks, clacks, pops.
Buffer Tick(Rng& rng, double centre, double q, double seconds, double tau) {
    Buffer out = Silence(seconds);
    Biquad band;
    band.BandPass(centre, q);
    // Takes one noise value per sample from the caller's generator, so a change of `seconds` also
    // changes what the caller draws afterwards.
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(band.Process(rng.Noise()) * AttackDecay(TimeOf(i), 0.0003, tau));
    return out;
}

// A decaying sine that may glide from `from` to `to` Hz: thumps and pings.
Buffer Ping(double from, double to, double glide, double seconds, double tau) {
    Buffer out = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // The phase is summed step by step, so a moving pitch never makes the wave jump. The pitch
        // covers about 63% of the way in one `glide`: from 180 to 95 Hz with 0.02 s, it is near
        // 126 Hz after 20 ms.
        phase += kTwoPi * (to + (from - to) * std::exp(-t / glide)) / kRate;
        // The straight fade reaches zero at the end of the buffer, however slow `tau` is, so a
        // long ping does not end in a click.
        out[i] = static_cast<float>(std::sin(phase) * AttackDecay(t, 0.001, tau) * (1 - t / seconds));
    }
    return out;
}

// Struck metal: inharmonic partials that die away high ones first.
Buffer Bell(double f, double seconds, double brightness) {
    const double ratios[] = {1, 2.0, 2.76, 4.07, 5.4}, decay[] = {1, 0.66, 0.5, 0.33, 0.22};
    // Brightness lifts only the upper partials; the fundamental stays at 1. At brightness 1 the
    // row is 1, 0.55, 0.5, 0.25, 0.18.
    const double amps[] = {1, 0.25 + 0.3 * brightness, 0.2 + 0.3 * brightness, 0.05 + 0.2 * brightness, 0.03 + 0.15 * brightness};
    Buffer out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        double s = 0;
        // Partials at 16 kHz or above are left out, so a high note has fewer of them. With a ring
        // of 1 s the first partial gets a decay time of 0.3 s and the fifth 0.066 s.
        for (int k = 0; k < 5; ++k)
            if (f * ratios[k] < 16000) s += amps[k] * std::sin(kTwoPi * f * ratios[k] * t) * AttackDecay(t, 0.001, decay[k] * seconds * 0.3);
        // Fades out over the last 0.2 s. A ring shorter than that never reaches full level: 0.1 s
        // starts at half.
        out[i] = static_cast<float>(s * std::min(1.0, (seconds - t) / 0.2));
    }
    return out;
}

}  // namespace

Buffer Water(const WaterParams& p) {
    const double len = p.seconds, bright = Clamp01(p.brightness);
    // Each seeded generator adds its own number, so equal seeds still give different noise: seed 1
    // becomes 7920 here and 7921 in Spray.
    Rng rng(p.seed * 7919 + 1);
    Biquad band, rumble;
    band.BandPass(450 + 900 * bright, 0.7);
    rumble.LowPass(180 + 300 * bright, 0.7);
    const double c1 = Cycles(len, 0.5), c2 = Cycles(len, 1.25);
    // FilterLoop runs the filters twice, so this body must give the same modulation for the same
    // `i` each time. Draw random numbers before the call, not in here, and take time from `i`
    // alone.
    Buffer b = FilterLoop(NoiseBuffer(len, rng), [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        const double swell = 1 + 0.25 * LoopSine(t, len, c1) + 0.15 * LoopSine(t, len, c2, 1);
        return static_cast<float>(((0.25 + 0.3 * bright) * band.Process(x) + (0.6 - 0.3 * bright) * rumble.Process(x)) * swell);
    });
    // Brings the filtered noise to a known level first, so the bubble gains below mean the same at
    // any brightness.
    Normalise(b, 0.7f);
    const int n = static_cast<int>(std::round(p.bubbles * len));
    for (int k = 0; k < n; ++k) {
        // Separate declarators run left to right, so the random numbers are used in a fixed order.
        // As arguments of one call their order would be up to the compiler.
        const double freq = rng.Range(450, 1300) * (0.8 + 0.6 * bright), dur = rng.Range(0.02, 0.06), rise = rng.Range(0.4, 1.2);
        const double at = rng.Range(0, len), gain = rng.Range(0.12, 0.4);
        MixInto(b, Bubble(freq, dur, rise), Samples(at), static_cast<float>(gain), true);
    }
    return Finish(b);
}

Buffer Spray(const SprayParams& p) {
    const double len = p.seconds, pressure = Clamp01(p.pressure);
    Rng rng(p.seed * 7919 + 2);
    Biquad hiss, sheen, gush, soft1, soft2;
    hiss.HighPass(900 + 1200 * pressure, 0.7);
    sheen.BandPass(2500 + 1500 * pressure, 0.9);
    gush.LowPass(500 + 500 * pressure, 0.7);
    // A jet is bright but never sharp: the top octave is rolled off steeply.
    soft1.LowPass(4500 + 3000 * pressure, 0.7);
    soft2.LowPass(5500 + 3000 * pressure, 0.7);
    // At the default 2 s, 2.3 waves a second would make 4.6 and break off mid-wave at the seam;
    // rounding makes it 5.
    const double c1 = Cycles(len, 6.5), c2 = Cycles(len, 2.3), c3 = Cycles(len, 0.7);
    const double flutter = Clamp01(p.flutter);
    Buffer b = FilterLoop(NoiseBuffer(len, rng), [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        const double waver = 1 + flutter * (0.18 * LoopSine(t, len, c1) + 0.12 * LoopSine(t, len, c2, 2) + 0.1 * LoopSine(t, len, c3, 4));
        const float top = soft2.Process(soft1.Process(hiss.Process(x)));
        // The sheen and the gush filter the raw noise side by side with the hiss chain. More
        // pressure moves weight upward: the top goes from 0.6 to 0.9 while the gush falls from
        // 0.55 to 0.3.
        const double s = (0.6 + 0.3 * pressure) * top + 0.5 * sheen.Process(x) + (0.55 - 0.25 * pressure) * gush.Process(x);
        return static_cast<float>(s * waver);
    });
    Normalise(b, 0.8f);
    // Droplets pattering where the spray lands.
    const int n = static_cast<int>(std::round(25 * len));
    // Droplets may start anywhere in the loop; one that starts 5 ms before the end plays its
    // remaining 15 ms at the start.
    for (int k = 0; k < n; ++k)
        MixInto(b, Tick(rng, rng.Range(1500, 4000), 3, 0.02, 0.003), Samples(rng.Range(0, len)), static_cast<float>(rng.Range(0.1, 0.35)), true);
    return Finish(b);
}

Buffer Brush(const BrushParams& p) {
    const double len = p.seconds, stiff = Clamp01(p.stiffness);
    // Whole push-pull pairs, so the loop also starts and ends on a push.
    const double strokes = 2 * Cycles(len, p.strokes / 2);
    Rng rng(p.seed * 7919 + 3);
    Buffer noise = Silence(len);
    // The random gain on each sample is drawn here, outside the filter body, so both filter passes
    // hear the same bristles.
    for (float& s : noise) s = rng.Noise() * static_cast<float>(0.55 + 0.45 * rng.Uniform());  // uneven bristles
    Biquad band, air, soft;
    air.HighPass(2000 + 1500 * stiff, 0.7);
    soft.LowPass(4000 + 6000 * stiff, 0.7);
    return Finish(FilterLoop(noise, [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        // The whole part of `pos` is the stroke's number and the fraction the place within it.
        // With the default 4 strokes in 1 s, t = 0.3 gives 1.2: the second stroke, a pull, one
        // fifth done.
        const double pos = t * strokes / len;
        const double stroke = pos - std::floor(pos);
        const bool push = static_cast<long>(pos) % 2 == 0;
        // Retuning every 32 samples saves computing the coefficients each time. Sample 0 is
        // included, so the filter is set before its first use. A change of direction may come up
        // to 31 samples late, but then the envelope is near its lowest.
        if (i % 32 == 0) band.BandPass((push ? 1.0 : 0.72) * (1800 + 3000 * stiff), 0.8 + stiff);
        // Swings from 0.12 at the turn of a stroke to 1 in its middle, so the bristles never fall
        // quite silent.
        const double env = 0.12 + 0.88 * std::pow(std::sin(kPi * stroke), 2);
        return soft.Process(static_cast<float>((band.Process(x) + (0.1 + 0.2 * stiff) * air.Process(x)) * env));
    }));
}

Buffer Motor(const MotorParams& p) {
    const double len = p.seconds, rough = Clamp01(p.roughness);
    // An even number of firings, so the lumpy half-rate pulse also fits.
    const double f0 = 2 * Cycles(len, p.hz / 2) / len;
    Rng rng(p.seed * 7919 + 4);
    constexpr int kPartials = 48;
    double phases[kPartials], formant[kPartials];
    // With equal phases all the partials would peak together at each firing and give a sharp
    // click; random ones spread the energy out.
    for (double& ph : phases) ph = rng.Range(0, kTwoPi);
    // The body resonates about 350 Hz, so the hum reads on a phone's small speaker too.
    for (int k = 1; k <= kPartials; ++k) {
        // A bump centred on 350 Hz, over a slope that weakens higher partials. At 36 Hz, partial
        // 10 lies at 360 Hz and gets about 3.5 / 12.6 = 0.28, while partial 1 gets 1.52.
        const double d = (k * f0 - 350) / 250;
        formant[k - 1] = (1 + 2.5 * std::exp(-d * d)) / std::pow(k, 1.1);
    }
    // 7.3 times the firing rate lies between two harmonics, so the gear stands out as its own
    // tone. FitToLoop then shifts it to close at the seam.
    const double whineHz = FitToLoop(len, f0 * 7.3), wobble = Cycles(len, 0.8);
    Biquad grit, soft;
    grit.LowPass(f0 * 6, 0.8);
    soft.LowPass(2200, 0.7);
    return Finish(FilterLoop(NoiseBuffer(len, rng), [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        const double w = kTwoPi * f0 * t;
        double tone = 0;
        // The 3 kHz limit bites only at higher rates: at 36 Hz all 48 partials sound (up to 1728
        // Hz), at 100 Hz only the first 29.
        for (int k = 1; k <= kPartials; ++k)
            if (k * f0 < 3000) tone += std::sin(k * w + phases[k - 1]) * formant[k - 1];
        // Each cylinder fires in turn: a pulse at the firing rate, a lump every second one.
        const double pulse = 0.6 + 0.4 * std::pow(0.5 + 0.5 * std::cos(w), 3);
        // Runs at half the firing rate, so firings are lifted and cut by turns: 1.35 and 0.65 at
        // full roughness.
        const double lump = 1 + rough * 0.35 * std::cos(w / 2);
        const double chug = rough * 1.5 * grit.Process(x) * pulse;
        // The wobble is added to the phase, not to the frequency, so the tone still ends the loop
        // on a whole cycle.
        const double gear = Clamp01(p.whine) * 0.25 * std::sin(kTwoPi * whineHz * t + 0.3 * LoopSine(t, len, wobble));
        return soft.Process(static_cast<float>(tone * pulse * lump + chug + gear));
    }));
}

Buffer Pump(const PumpParams& p) {
    const double len = p.seconds;
    // The period comes from the rounded stroke count, so the gap across the seam equals the
    // others. The defaults give 3 strokes about 0.67 s apart.
    const double strokes = Cycles(len, p.strokes), period = len / strokes;
    Rng rng(p.seed * 7919 + 5);
    Buffer b = Silence(len);
    for (int k = 0; k < static_cast<int>(strokes); ++k) {
        const double at = k * period;
        // The handle bottoming out: a low knock and a short metal click.
        MixInto(b, Ping(180, 95, 0.02, 0.12, 0.035), Samples(at), 0.9f, true);
        MixInto(b, Tick(rng, 2400, 2, 0.03, 0.004), Samples(at), 0.5f, true);
        // The puff of air, swelling and fading over half the stroke.
        const double puffLen = std::min(0.45, period * 0.6);
        Buffer puff = Silence(puffLen);
        // New filters for each puff, so nothing rings over from the last one. The puff starts and
        // ends at zero, which is why it needs no FilterLoop.
        Biquad band, low, soft;
        band.BandPass(2200, 0.9);
        low.LowPass(900, 0.7);
        soft.LowPass(5000, 0.7);
        for (std::size_t i = 0; i < puff.size(); ++i) {
            const double t = TimeOf(i), x = t / puffLen;
            const float n = rng.Noise();
            // The power 0.6 moves the peak forward: the sine tops out where x to the 0.6 is 0.5,
            // at x = 0.31, so the puff swells fast and fades slowly.
            puff[i] = soft.Process(static_cast<float>((band.Process(n) + 0.4 * low.Process(n)) * std::pow(std::sin(kPi * std::pow(x, 0.6)), 2)));
        }
        MixInto(b, puff, Samples(at + 0.03), static_cast<float>(1.4 * Clamp01(p.air)), true);
    }
    return Finish(b);
}

Buffer Air(const AirParams& p) {
    const double len = p.seconds, strength = Clamp01(p.strength);
    Rng rng(p.seed * 7919 + 6);
    Biquad body, top, soft;
    body.LowPass(500 + 1800 * strength, 0.6);
    top.BandPass(1500 + 2500 * strength, 0.6);
    soft.LowPass(5000 + 2000 * strength, 0.7);
    const double flutter = Cycles(len, 28), swell = Cycles(len, 0.9);
    // Zero or a negative whine switches the tone off; the test in the filter body relies on that
    // 0.
    const double whine = p.whine > 0 ? FitToLoop(len, p.whine) : 0, vib = Cycles(len, 3);
    return Finish(FilterLoop(NoiseBuffer(len, rng), [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        const double blades = 1 + 0.12 * LoopSine(t, len, flutter) + 0.1 * LoopSine(t, len, swell, 1);
        double s = (body.Process(x) + (0.2 + 0.4 * strength) * soft.Process(top.Process(x))) * blades;
        // The overtone is exactly twice the fitted whine, so it closes at the seam as well.
        if (whine > 0) s += 0.06 * (std::sin(kTwoPi * whine * t + 0.5 * LoopSine(t, len, vib)) + 0.4 * std::sin(2 * kTwoPi * whine * t));
        return static_cast<float>(s);
    }));
}

Buffer Reel(const ReelParams& p) {
    const double len = p.seconds;
    const double clicks = Cycles(len, p.clicks), spacing = len / clicks;
    Rng rng(p.seed * 7919 + 7);
    Biquad whirr;
    whirr.BandPass(700, 1.2);
    const double spin = Cycles(len, p.clicks / 4);
    Buffer b = FilterLoop(NoiseBuffer(len, rng), [&](float x, std::size_t i) {
        return static_cast<float>(whirr.Process(x) * (0.8 + 0.2 * LoopSine(TimeOf(i), len, spin)));
    });
    // Keeps the whirr far below the clicks, which are mixed in at 0.8 and 1.
    Normalise(b, 0.15f);
    for (int k = 0; k < static_cast<int>(clicks); ++k) {
        // Centred in its slot with at most 8% of jitter, the first click falls between 0.42 and
        // 0.58 of a spacing, so `at` is never negative.
        const double at = (k + 0.5 + rng.Range(-0.08, 0.08)) * spacing;  // off the seam
        Buffer click = Tick(rng, p.pitch, 4, 0.015, 0.002);
        // Equal start and end pitches make the glide do nothing; its 1 only has to be non-zero,
        // since Ping divides by it.
        MixInto(click, Ping(p.pitch * 1.5, p.pitch * 1.5, 1, 0.015, 0.0025), 0, 0.3f, false);
        MixInto(b, click, Samples(at), static_cast<float>(k % 2 ? 0.8 : 1.0), true);
    }
    return Finish(b);
}

Buffer Bubbles(const BubblesParams& p) {
    const double len = p.seconds;
    Rng rng(p.seed * 7919 + 8);
    Buffer b = Silence(len);
    // At least one bubble, so the division by `n` below is sound even at rate 0.
    const int n = std::max(1, static_cast<int>(std::round(p.rate * len)));
    for (int k = 0; k < n; ++k) {
        // Evenly spread with a little jitter, so there are no long gaps in a loop.
        const double at = (k + rng.Range(-0.35, 0.35)) * len / n;
        const double freq = rng.Range(p.low, p.high), dur = rng.Range(0.05, 0.11), rise = rng.Range(0.5, 1.3);
        // Jitter can put the first bubble before the start. With 16 bubbles in 2 s it may fall at
        // -0.04 s, which is moved to 1.96 s.
        MixInto(b, Bubble(freq, dur, rise), Samples(at < 0 ? at + len : at), static_cast<float>(rng.Range(0.5, 1.0)), true);
    }
    return Finish(b);
}

Buffer Sizzle(const SizzleParams& p) {
    const double len = p.seconds, hiss = Clamp01(p.hiss), warmth = Clamp01(p.warmth);
    Rng rng(p.seed * 7919 + 9);
    Biquad air, top, roar;
    air.HighPass(2500, 0.7);
    top.LowPass(8000, 0.7);
    roar.LowPass(250, 0.7);
    const double c1 = Cycles(len, 0.6), c2 = Cycles(len, 1.7);
    Buffer b = FilterLoop(NoiseBuffer(len, rng), [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        const double breathe = 1 + 0.3 * LoopSine(t, len, c1) + 0.2 * LoopSine(t, len, c2, 2);
        // The high-pass and low-pass in a row leave a band of hiss. At hiss 0 a trace of 0.1
        // remains, while warmth 0 removes the roar entirely.
        return static_cast<float>((0.1 + 0.5 * hiss) * top.Process(air.Process(x)) * breathe + 1.5 * warmth * roar.Process(x) * breathe);
    });
    // The noise bed is not levelled first, unlike in Water, so more hiss or warmth also makes the
    // pops quieter in the finished mix.
    const int pops = static_cast<int>(std::round(p.crackle * len));
    for (int k = 0; k < pops; ++k) {
        const double at = rng.Range(0, len), gain = rng.Range(0.3, 1.0);
        MixInto(b, Tick(rng, rng.Range(900, 4000), 1.5, 0.02, rng.Range(0.001, 0.004)), Samples(at), static_cast<float>(gain), true);
        // The second pop follows 10 to 40 ms after the first, at 0.6 of its gain.
        if (rng.Uniform() < 0.3)  // a crackle often comes in twos
            MixInto(b, Tick(rng, rng.Range(1200, 3500), 1.5, 0.015, 0.0015), Samples(at + rng.Range(0.01, 0.04)),
                    static_cast<float>(gain * 0.6), true);
    }
    return Finish(b);
}

Buffer PenScratch(const PenScratchParams& p) {
    const double len = p.seconds, grit = Clamp01(p.grit);
    const double strokes = Cycles(len, p.strokes);
    Rng rng(p.seed * 7919 + 10);
    Buffer noise = Silence(len);
    // The chance of a 2.5-fold spike rises with grit from 2% to 12% of the samples, 7% at the
    // default.
    for (float& s : noise) s = rng.Noise() * static_cast<float>(rng.Uniform() < 0.02 + 0.1 * grit ? 2.5 : 1.0);  // paper tooth
    Biquad band, low;
    low.LowPass(6000 + 3000 * grit, 0.7);
    return Finish(FilterLoop(noise, [&](float x, std::size_t i) {
        const double t = TimeOf(i);
        const double pos = t * strokes / len, stroke = pos - std::floor(pos);
        // A stroke, a short lift of the pen, the next stroke.
        const double env = stroke < 0.8 ? std::pow(std::sin(kPi * stroke / 0.8), 0.7) : 0.0;
        // The pitch arches by a quarter within a stroke: at the default grit from 2400 Hz to 3000
        // Hz and back. Sample 0 sets the filter before its first use.
        if (i % 32 == 0) band.BandPass((1500 + 1800 * grit) * (1 + 0.25 * std::sin(kPi * stroke)), 1.2 - 0.5 * grit);
        // The 0.03 keeps a faint rustle while the pen is lifted and `env` is 0.
        return low.Process(static_cast<float>(band.Process(x) * (0.03 + env)));
    }));
}

Buffer Heartbeat(const HeartbeatParams& p) {
    const int beats = std::max(1, p.beats);
    // The floor of 20 bpm keeps a zero or negative rate out of the division. The length is a whole
    // number of beats, so the loop needs no rounding: 80 bpm gives 0.75 s a beat and 3 s for four.
    const double period = 60.0 / std::max(20.0, p.bpm), len = beats * period, warmth = Clamp01(p.warmth);
    Buffer b = Silence(len);
    Rng rng(14);
    for (int k = 0; k < beats; ++k) {
        for (const auto& [offset, gain, pitch] : {std::tuple{0.0, 1.0, 1.0}, std::tuple{0.3, 0.7, 1.15}}) {
            // Above 80 bpm the second thump moves closer in proportion: at 120 bpm a beat lasts
            // 0.5 s and the offset shrinks from 0.3 to 0.2 s.
            const double at = k * period + offset * std::min(1.0, period / 0.75);
            // A thump with enough overtone to be heard on a small speaker.
            Buffer thump = Ping(pitch * (90 + 60 * (1 - warmth)), pitch * (55 + 30 * (1 - warmth)), 0.025, 0.22, 0.05 + 0.03 * warmth);
            Buffer knock = Tick(rng, 180 + 200 * (1 - warmth), 1, 0.08, 0.02);
            MixInto(thump, knock, 0, static_cast<float>(0.6 - 0.3 * warmth), false);
            MixInto(b, thump, Samples(at), static_cast<float>(gain), true);
        }
    }
    return Finish(b);
}

Buffer Splash(const SplashParams& p) {
    // The clamp keeps the division by `size` below finite and the length between 0.47 and 1.55 s.
    const double size = std::clamp(p.size, 0.2, 2.0), len = 0.35 + 0.6 * size;
    Rng rng(p.seed * 7919 + 11);
    Buffer b = Silence(len);
    // The plop of the first contact.
    MixInto(b, Bubble(320 / size + 200, 0.05 + 0.03 * size, 1.5), 0, 0.7f, false);
    Biquad lp1, lp2;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The cutoff falls from 5000 Hz towards 500 Hz, more slowly for a big splash, so the noise
        // darkens as it fades.
        if (i % 32 == 0) {
            const double cutoff = 500 + 4500 * std::exp(-t / (0.12 + 0.1 * size));
            lp1.LowPass(cutoff, 0.8);
            lp2.LowPass(cutoff * 1.5, 0.6);
        }
        // Adds to the plop already in the buffer, with the envelope's time set back 10 ms so the
        // spray follows the contact. The last factor fades out the final 0.1 s.
        b[i] += static_cast<float>(lp2.Process(lp1.Process(rng.Noise())) * AttackDecay(t - 0.01, 0.006 + 0.006 * size, 0.08 + 0.12 * size) *
                                   std::min(1.0, (len - t) / 0.1));
    }
    // Size 1 gives 11 drops, the smallest size 4 and the largest 19.
    const int drops = 3 + static_cast<int>(8 * size);
    for (int k = 0; k < drops; ++k) {
        // A drop lasts at most 0.06 s and starts at least 0.08 s before the end, so it has room to
        // finish; nothing wraps in a one-shot.
        const double freq = rng.Range(800, 2200), dur = rng.Range(0.03, 0.06), at = rng.Range(0.08, len - 0.08);
        MixInto(b, Bubble(freq, dur, rng.Range(0.5, 1.5)), Samples(at), static_cast<float>(rng.Range(0.08, 0.25)), false);
    }
    return Finish(b);
}

Buffer Snip(const SnipParams& p) {
    const int cuts = std::max(1, p.cuts);
    // The 0.22 s after the last cut must hold its ring, which starts at 0.045 s and lasts 0.12 s.
    // Raise it if either grows.
    const double pitch = std::clamp(p.pitch, 0.4, 2.0), len = (cuts - 1) * p.gap + 0.22;
    Rng rng(p.seed * 7919 + 12);
    Buffer b = Silence(len);
    for (int c = 0; c < cuts; ++c) {
        const double at = c * p.gap;
        // Blades sliding: a scrape that rises as they close.
        Buffer scrape = Silence(0.05);
        Biquad band, soft;
        soft.LowPass(6000 * pitch, 0.7);
        for (std::size_t i = 0; i < scrape.size(); ++i) {
            const double t = TimeOf(i);
            // Sweeps from 1600 to 4000 Hz, times the pitch, within the 50 ms scrape.
            if (i % 32 == 0) band.BandPass((1600 + 2400 * t / 0.05) * pitch, 3);
            scrape[i] = soft.Process(static_cast<float>(band.Process(rng.Noise()) * std::sin(kPi * t / 0.05)));
        }
        MixInto(b, scrape, Samples(at), 0.6f, false);
        // Then the snap and a little metal ring.
        MixInto(b, Tick(rng, 2800 * pitch, 2, 0.02, 0.002), Samples(at + 0.045), 1.0f, false);
        // Ratio, gain and decay time of each ring. The uneven ratios sound like metal, and the
        // higher ones are softer and die sooner.
        for (const auto& [ratio, gain, tau] : {std::tuple{1.0, 0.2, 0.04}, std::tuple{1.52, 0.12, 0.03}, std::tuple{2.23, 0.06, 0.02}})
            MixInto(b, Ping(2300 * pitch * ratio, 2300 * pitch * ratio, 1, 0.12, tau), Samples(at + 0.045), static_cast<float>(gain), false);
    }
    return Finish(b);
}

Buffer Chimes(const ChimesParams& p) {
    // With no notes the unsigned `n - 1` below would wrap to a huge number and so would the
    // length. One note is put in instead, and the second call passes this test.
    if (p.notes.empty()) {
        ChimesParams one = p;
        one.notes = {79};
        return Chimes(one);
    }
    const std::size_t n = p.notes.size();
    const double len = (n - 1) * p.spacing + p.ring + 0.05;
    Buffer b = Silence(len);
    for (std::size_t k = 0; k < p.notes.size(); ++k) {
        // Four notes get 0.8, 0.85, 0.9 and 0.95.
        const double gain = 0.8 + 0.2 * static_cast<double>(k) / static_cast<double>(n);  // the last note sings out
        MixInto(b, Bell(MidiToHz(p.notes[k]), p.ring, Clamp01(p.brightness)), Samples(k * p.spacing), static_cast<float>(gain), false);
    }
    return Finish(b);
}

Buffer Boing(const BoingParams& p) {
    const double len = std::max(0.2, p.seconds), wobble = Clamp01(p.wobble);
    Buffer b = Silence(len);
    Biquad twang;
    twang.BandPass(p.hz * 3, 0.8);
    double phase = 0, vibPhase = 0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = TimeOf(i);
        // The spring settles: its wobble slows and shrinks, the pitch sags a little.
        vibPhase += kTwoPi * (14 - 8 * t / len) / kRate;
        // Starts at one and a half times `hz`, 270 Hz for the default 180, and drops within a few
        // hundredths of a second. By the end the sag has taken off 12%.
        const double f = p.hz * (1 + 0.5 * std::exp(-t / 0.03)) * (1 - 0.12 * t / len) *
                         (1 + wobble * 0.12 * std::sin(vibPhase) * std::exp(-t / (0.5 * len)));
        phase += kTwoPi * f / kRate;
        // The overtones are multiples of one running phase, so they follow each bend of the pitch.
        const double tone = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
        const double env = AttackDecay(t, 0.003, len * 0.35) * std::min(1.0, (len - t) / 0.05);
        b[i] = static_cast<float>((0.7 * tone + 0.6 * twang.Process(static_cast<float>(tone))) * env);
    }
    return Finish(b);
}

Buffer Camera(const CameraParams& p) {
    const int clacks = std::max(1, p.clacks);
    // A higher tone also brings the clacks closer together; the clamp keeps the divisor above
    // zero.
    const double tone = std::clamp(p.tone, 0.5, 2.0), gap = 0.1 / tone;
    const double windLen = p.wind ? 0.45 : 0;
    // The 0.12 s after the last clack holds its 0.08 s burst. The winding starts 0.1 s after that
    // clack and lasts 0.45 s, so it ends 0.02 s before the buffer does.
    const double len = (clacks - 1) * gap + 0.12 + windLen;
    Rng rng(p.seed * 7919 + 13);
    Buffer b = Silence(len);
    for (int c = 0; c < clacks; ++c) {
        const double at = c * gap;
        MixInto(b, Tick(rng, (c == 0 ? 3000 : 2200) * tone, 0.8, 0.08, 0.006), Samples(at), c == 0 ? 1.0f : 0.85f, false);
        MixInto(b, Ping(130 * tone, 90 * tone, 0.01, 0.06, 0.015), Samples(at), 0.35f, false);
    }
    if (p.wind) {
        // A little motor winding the film on, rising then stopping.
        const double start = (clacks - 1) * gap + 0.1;
        Buffer whirr = Silence(windLen);
        Biquad band;
        double phase = 0;
        for (std::size_t i = 0; i < whirr.size(); ++i) {
            const double t = TimeOf(i), x = t / windLen;
            if (i % 32 == 0) band.BandPass((1400 + 600 * x) * tone, 3);
            phase += kTwoPi * (260 + 120 * x) * tone / kRate;
            // Rises over the first 15% and falls over the last 10%, so the motor starts and stops
            // without a click.
            const double env = Smoothstep(x / 0.15) * Smoothstep((1 - x) / 0.1);
            // The frequency given to Additive must stay the same as the one that advances `phase`
            // two lines up; change them together.
            whirr[i] = static_cast<float>((band.Process(rng.Noise()) * 0.8 + 0.25 * Additive(phase, (260 + 120 * x) * tone, true, 4000)) * env);
        }
        MixInto(b, whirr, Samples(start), 0.4f, false);
    }
    return Finish(b);
}

}  // namespace synth
