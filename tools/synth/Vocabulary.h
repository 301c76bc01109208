// Ready-made sounds for recipes: each is a generator with a few parameters and
// returns a buffer scaled to peak 1, so a recipe mixes them with plain gains.
//
// Continuous sounds (water, spray, brush, motor, pump, air, reel, bubbles, sizzle,
// pen scratch, heartbeat) are seamless loops of `seconds`: their rates are
// rounded to whole cycles of the loop. Shape() in Dsp.h fades one into a one-shot.
// The others (splash, snip, chimes, boing, camera) are one-shots that start and
// end on silence. The same parameters always give the same samples.
#pragma once

#include <cstdint>
#include <vector>

#include "Dsp.h"

namespace synth {

// Running water: a stream, a tap, a filling bucket.
struct WaterParams {
    double seconds = 4;
    double brightness = 0.5;  // 0 a deep river .. 1 a thin tap
    double bubbles = 12;      // little bubbles a second
    std::uint64_t seed = 1;
};
Buffer Water(const WaterParams& p = {});

// A hose or spray gun: bright hiss over a soft gush, with a flutter.
struct SprayParams {
    double seconds = 2;
    double pressure = 0.6;  // 0 a gentle shower .. 1 a jet
    double flutter = 0.3;   // how much the stream wavers
    std::uint64_t seed = 2;
};
Buffer Spray(const SprayParams& p = {});

// Bristles scrubbing back and forth.
struct BrushParams {
    double seconds = 1;
    double strokes = 4;       // strokes a second (each push and each pull is one)
    double stiffness = 0.5;   // 0 a soft sponge .. 1 a stiff brush
    std::uint64_t seed = 3;
};
Buffer Brush(const BrushParams& p = {});

// A friendly engine hum, toy-car rather than truck.
struct MotorParams {
    double seconds = 2;
    double hz = 36;          // firing rate; a source's pitch can move it at run time
    double roughness = 0.3;  // 0 electric-smooth .. 1 a chugging old engine
    double whine = 0.2;      // a high gear tone on top
    std::uint64_t seed = 4;
};
Buffer Motor(const MotorParams& p = {});

// A hand pump or fuel pump: a clunk, then a puff of air, each stroke.
struct PumpParams {
    double seconds = 2;
    double strokes = 1.5;  // strokes a second
    double air = 0.6;      // loudness of the puff against the clunk
    std::uint64_t seed = 5;
};
Buffer Pump(const PumpParams& p = {});

// Blowing air: a leaf blower, a dryer, a compressor's hose.
struct AirParams {
    double seconds = 2;
    double strength = 0.6;  // 0 a soft breeze .. 1 a strong blast
    double whine = 900;     // the fan's tone in Hz (0 for none)
    std::uint64_t seed = 6;
};
Buffer Air(const AirParams& p = {});

// A fishing reel's ratchet: fast clicks over a soft whirr.
struct ReelParams {
    double seconds = 1;
    double clicks = 18;  // clicks a second
    double pitch = 2600; // Hz of the clicks
    std::uint64_t seed = 7;
};
Buffer Reel(const ReelParams& p = {});

// Bubbles rising and popping.
struct BubblesParams {
    double seconds = 2;
    double rate = 8;              // bubbles a second
    double low = 400, high = 1200; // their pitch range in Hz
    std::uint64_t seed = 8;
};
Buffer Bubbles(const BubblesParams& p = {});

// Crackling fire or a frying pan: hiss with pops.
struct SizzleParams {
    double seconds = 3;
    double crackle = 10;  // pops a second
    double hiss = 0.5;    // 0 a dry campfire .. 1 a sizzling pan
    double warmth = 0.4;  // the low roar of flames
    std::uint64_t seed = 9;
};
Buffer Sizzle(const SizzleParams& p = {});

// A felt pen or crayon on paper.
struct PenScratchParams {
    double seconds = 1;
    double strokes = 3;  // strokes a second
    double grit = 0.5;   // 0 a soft marker .. 1 a scratchy crayon
    std::uint64_t seed = 10;
};
Buffer PenScratch(const PenScratchParams& p = {});

// A calm heartbeat, lub-dub, as through a stethoscope. The loop is `beats` long.
struct HeartbeatParams {
    double bpm = 80;
    int beats = 4;
    double warmth = 0.5;  // 0 a clear tap .. 1 a deep thud
};
Buffer Heartbeat(const HeartbeatParams& p = {});

// A splash of water into water.
struct SplashParams {
    double size = 1;  // 0.3 a plop .. 1.5 a cannonball
    std::uint64_t seed = 11;
};
Buffer Splash(const SplashParams& p = {});

// Scissors or shears closing: a short scrape and a metal ting per cut.
struct SnipParams {
    int cuts = 1;
    double pitch = 1;    // 0.6 big shears .. 1.5 little scissors
    double gap = 0.16;   // seconds between cuts
    std::uint64_t seed = 12;
};
Buffer Snip(const SnipParams& p = {});

// Bells played one after the other (MIDI note numbers), left to ring.
struct ChimesParams {
    std::vector<int> notes = {72, 76, 79, 84};
    double spacing = 0.11;    // seconds between notes
    double ring = 1.0;        // seconds each bell rings
    double brightness = 0.5;  // 0 a soft glockenspiel .. 1 a bright triangle
};
Buffer Chimes(const ChimesParams& p = {});

// A cartoon spring: a twang that wobbles down.
struct BoingParams {
    double hz = 180;
    double seconds = 0.8;
    double wobble = 0.6;  // depth of the wobble, 0..1
};
Buffer Boing(const BoingParams& p = {});

// A camera: shutter clacks and, if asked, the film winding on.
struct CameraParams {
    int clacks = 2;
    bool wind = false;
    double tone = 1;  // 0.7 a big camera .. 1.4 a toy one
    std::uint64_t seed = 13;
};
Buffer Camera(const CameraParams& p = {});

}  // namespace synth
