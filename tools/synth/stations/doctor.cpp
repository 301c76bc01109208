// The doctor's office sounds: the instruments at work, the heartbeat under the
// stethoscope, the happy patient and the photo at the end. Fixed seeds throughout.
#include "Synth.h"

namespace synth {

namespace {

const Register kSounds{
    {"doctor_stethoscope_loop", [] { return Heartbeat({.bpm = 84, .beats = 4, .warmth = 0.7}); }, kLoop, 0.7f},
    {"doctor_spray_loop", [] { return Spray({.seconds = 2, .pressure = 0.35, .flutter = 0.2, .seed = 41}); }, kLoop,
     0.3f},
    {"doctor_cream_loop", [] { return Brush({.seconds = 1.5, .strokes = 3, .stiffness = 0.1, .seed = 42}); }, kLoop,
     0.35f},
    {"doctor_thermometer", [] { return Chimes({.notes = {88, 88, 88}, .spacing = 0.18, .ring = 0.25, .brightness = 0.9}); },
     kOnce, 0.45f},
    {"doctor_clock_loop", [] { return Reel({.seconds = 1, .clicks = 2, .pitch = 1800, .seed = 43}); }, kLoop, 0.35f},
    {"doctor_small_sparkle", [] { return Chimes({.notes = {84, 91}, .spacing = 0.06, .ring = 0.5, .brightness = 0.8}); },
     kOnce, 0.4f},
    {"doctor_big_sparkle",
     [] { return Chimes({.notes = {72, 76, 79, 84, 88}, .spacing = 0.08, .ring = 1.0, .brightness = 0.7}); }, kOnce, 0.5f},
    {"doctor_selected", [] { return Boing({.hz = 330, .seconds = 0.45, .wobble = 0.3}); }, kOnce, 0.45f},
    {"doctor_camera", [] { return Camera({.clacks = 2, .wind = true, .tone = 1.1, .seed = 44}); }, kOnce, 0.55f},
    {"doctor_dressing", [] { return Brush({.seconds = 0.6, .strokes = 2, .stiffness = 0.05, .seed = 45}); }, kOnce,
     0.4f},
    {"doctor_bandage", [] { return Snip({.cuts = 2, .pitch = 1.3, .gap = 0.14, .seed = 46}); }, kOnce, 0.45f},
    // One squeeze of the cuff's bulb.
    {"doctor_pump", [] { return Pump({.seconds = 0.5, .strokes = 2, .air = 0.7, .seed = 47}); }, kOnce, 0.45f},
    // A bone piece clicking into its place.
    {"doctor_bone_click", [] { return Boing({.hz = 520, .seconds = 0.25, .wobble = 0.15}); }, kOnce, 0.45f},
    // A stitch pulled tight: a quick rising two-note pluck.
    {"doctor_stitch", [] { return Chimes({.notes = {76, 83}, .spacing = 0.07, .ring = 0.22, .brightness = 0.6}); }, kOnce,
     0.45f},
    // The x-ray window finding the broken leg: a short electric hum.
    {"doctor_xray",
     [] {
         Buffer b = Motor({.seconds = 0.9, .hz = 60, .roughness = 0.05, .whine = 0.5, .seed = 48});
         Shape(b, 0.05, 0.35);
         return b;
     },
     kOnce, 0.4f},
    // A potion poured into the blender: a glugging stream with bubbles.
    {"doctor_potion_pour",
     [] {
         Buffer b = Water({.seconds = 0.9, .brightness = 0.7, .bubbles = 22, .seed = 48});
         MixInto(b, Bubbles({.seconds = 0.9, .rate = 14, .low = 500, .high = 1400, .seed = 49}), 0, 0.7f, false);
         Shape(b, 0.03, 0.3);
         Normalise(b);
         return b;
     },
     kOnce, 0.45f},
    // A spoiled mix: a soft puff of smoke and a droopy boing.
    {"doctor_potion_spoiled",
     [] {
         Buffer b = Air({.seconds = 0.8, .strength = 0.7, .whine = 0, .seed = 50});
         Shape(b, 0.01, 0.5);
         MixInto(b, Boing({.hz = 150, .seconds = 0.7, .wobble = 0.7}), 0, 0.9f, false);
         Normalise(b);
         return b;
     },
     kOnce, 0.45f},
    // The patient drinks the magic potion: three gulps.
    {"doctor_potion_drink",
     [] {
         Buffer b = Silence(0.75);
         for (int i = 0; i < 3; ++i) MixInto(b, Bubble(260 + 40 * i, 0.16, 1.6), Samples(0.22 * i), 1.0f, false);
         Normalise(b);
         return b;
     },
     kOnce, 0.5f},
};

}  // namespace

}  // namespace synth
