// The car wash's sounds: water and air tools, brushes, the car and the rewards.
#include "../Synth.h"

namespace synth {

namespace {

// Lays all parts over each other from sample 0 in a buffer as long as the longest one, so no part
// runs past the end. The floats weigh the layers against each other; the level in the written file
// comes from the recipe's peak, applied later in Encode.
Buffer Mixed(std::initializer_list<std::pair<Buffer, float>> parts) {
    std::size_t n = 0;
    for (const auto& [b, g] : parts) n = std::max(n, b.size());
    Buffer out(n, 0.0f);
    for (const auto& [b, g] : parts) MixInto(out, b, 0, g, true);
    Normalise(out);
    return out;
}

// Both layers last the same 3 seconds. A shorter one would drop out before the end of the loop and
// be heard to stop and restart on each pass.
Buffer Hose() { return Mixed({{Spray({.seconds = 3, .pressure = 0.55, .flutter = 0.35}), 0.8f}, {Water({.seconds = 3, .brightness = 0.6, .bubbles = 10}), 0.5f}}); }
Buffer Compressor() { return Mixed({{Spray({.seconds = 2, .pressure = 1.0, .flutter = 0.15, .seed = 21}), 0.8f}, {Motor({.seconds = 2, .hz = 48, .roughness = 0.15, .whine = 0.4}), 0.4f}}); }
Buffer RotatingBrush() { return Brush({.seconds = 2, .strokes = 8, .stiffness = 0.55, .seed = 23}); }
Buffer Fuel() { return Water({.seconds = 2, .brightness = 0.15, .bubbles = 22, .seed = 24}); }

// The one-shots made from Air and Motor, here and in CarStart, go through Shape, while the loops
// made from the same generators are registered without it.
Buffer LeavesGone() {
    Buffer b = Air({.seconds = 0.7, .strength = 0.8, .whine = 0});
    Shape(b, 0.03, 0.45);
    return b;
}

Buffer CarStart() {
    Buffer b = Motor({.seconds = 1.2, .hz = 28, .roughness = 0.6, .whine = 0.1, .seed = 25});
    Shape(b, 0.05, 0.5);
    return b;
}

}  // namespace

// Each entry gives the name, the function that makes the samples, loop or once, and the peak. The
// name is also the output file's name and what the command line and --check match, so renaming one
// affects all three. The peak is the loudest sample after scaling: 0.35 comes out as about 11468
// of 32767. kOnce also makes Encode add its fades.
const Register kCarWash{
    {"carwash_correct", [] { return Chimes({.notes = {72, 76, 79, 84}, .spacing = 0.09, .ring = 0.9, .brightness = 0.6}); }, kOnce, 0.55f},
    {"carwash_error", [] { return Boing({.hz = 130, .seconds = 0.6, .wobble = 0.5}); }, kOnce, 0.5f},
    {"carwash_error2", [] { return Boing({.hz = 95, .seconds = 0.5, .wobble = 0.3}); }, kOnce, 0.5f},
    {"carwash_fuel", Fuel, kLoop, 0.4f},
    {"carwash_tire_pump", [] { return Pump({.seconds = 2, .strokes = 2, .air = 0.8}); }, kLoop, 0.45f},
    {"carwash_sponge", [] { return Brush({.seconds = 2, .strokes = 3, .stiffness = 0.1, .seed = 26}); }, kLoop, 0.4f},
    {"carwash_hose", Hose, kLoop, 0.35f},
    {"carwash_compressor", Compressor, kLoop, 0.35f},
    {"carwash_shears", [] { return Snip({.cuts = 1, .pitch = 0.7}); }, kOnce, 0.55f},
    {"carwash_leaves", LeavesGone, kOnce, 0.45f},
    {"carwash_air", [] { return Air({.seconds = 3, .strength = 0.7, .whine = 700}); }, kLoop, 0.35f},
    {"carwash_wheel_brush", [] { return Brush({.seconds = 1, .strokes = 6, .stiffness = 0.85, .seed = 27}); }, kLoop, 0.4f},
    {"carwash_rotating_brush", RotatingBrush, kLoop, 0.4f},
    {"carwash_coins", [] { return Chimes({.notes = {84, 88, 91}, .spacing = 0.06, .ring = 0.5, .brightness = 1}); }, kOnce, 0.5f},
    {"carwash_car_start", CarStart, kOnce, 0.45f},
    {"carwash_car_drive", [] { return Motor({.seconds = 2, .hz = 36, .roughness = 0.3, .whine = 0.2}); }, kLoop, 0.35f},
    {"carwash_car_drive2", [] { return Motor({.seconds = 2, .hz = 30, .roughness = 0.45, .whine = 0.1, .seed = 28}); }, kLoop, 0.35f},
    {"carwash_star", [] { return Chimes({.notes = {88, 93}, .spacing = 0.07, .ring = 0.5, .brightness = 0.8}); }, kOnce, 0.5f},
};

}  // namespace synth
