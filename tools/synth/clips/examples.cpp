// One clip per word of the sound vocabulary (Vocabulary.h), so every generator is
// heard in the build and a station can start from a clip that already works.
#include "Synth.h"

namespace synth {

namespace {

// This has its own function because the burst needs a second step: Shape works in place on the
// steady spray before it is returned.
Buffer SprayBurst() {
    Buffer b = Spray({.seconds = 0.8, .pressure = 0.8});
    Shape(b, 0.02, 0.3);
    return b;
}

}  // namespace

// Designated initialisers must follow the order in which the fields are declared, and a field left
// out takes its default, so {} asks for a generator's defaults throughout. The heartbeat row gives
// no seconds: 4 beats at 80 a minute come to 3 s. For a new clip, match kLoop or kOnce to how the
// generator ends, because a sound that dies away leaves a gap when repeated.
const Register kExamples{
    {"stream_loop", [] { return Water({.seconds = 6, .brightness = 0.4}); }, kLoop, 0.35f},
    {"hose_loop", [] { return Spray({.seconds = 3, .pressure = 0.7}); }, kLoop, 0.35f},
    {"spray_burst", SprayBurst, kOnce, 0.5f},
    {"brush_loop", [] { return Brush({.seconds = 2, .strokes = 4, .stiffness = 0.7}); }, kLoop, 0.4f},
    {"engine_loop", [] { return Motor({.seconds = 2, .hz = 34, .roughness = 0.35}); }, kLoop, 0.4f},
    {"pump_loop", [] { return Pump({.seconds = 2, .strokes = 1.5}); }, kLoop, 0.45f},
    {"blower_loop", [] { return Air({.seconds = 3, .strength = 0.7}); }, kLoop, 0.35f},
    {"reel_loop", [] { return Reel({.seconds = 1, .clicks = 16}); }, kLoop, 0.4f},
    {"bubbles_loop", [] { return Bubbles({.seconds = 3, .rate = 6}); }, kLoop, 0.45f},
    {"sizzle_loop", [] { return Sizzle({.seconds = 4, .crackle = 8, .hiss = 0.3, .warmth = 0.6}); }, kLoop, 0.35f},
    {"pen_loop", [] { return PenScratch({.seconds = 2, .strokes = 3}); }, kLoop, 0.4f},
    {"heartbeat_loop", [] { return Heartbeat({.bpm = 80, .beats = 4}); }, kLoop, 0.6f},
    {"splash_big", [] { return Splash({.size = 1.4}); }, kOnce, 0.6f},
    {"snip", [] { return Snip({.cuts = 2}); }, kOnce, 0.55f},
    {"chimes", [] { return Chimes({}); }, kOnce, 0.55f},
    {"boing", [] { return Boing({}); }, kOnce, 0.55f},
    {"camera_click", [] { return Camera({.clacks = 2, .wind = true}); }, kOnce, 0.55f},
};

}  // namespace synth
