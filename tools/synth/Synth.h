// The game's sounds as recipes. Each makes a mono buffer at synth::kRate;
// the writer scales it to its peak and stores it as a 16-bit WAV.
#pragma once

#include <string>
#include <vector>

#include "Dsp.h"

namespace synth {

struct Recipe {
    std::string name;  // file name without ".wav"
    Buffer (*make)();
    bool loop;         // seamless: the last sample runs on into the first
    float peak;        // target peak level, 0..1
};

const std::vector<Recipe>& Recipes();

Buffer Click();
Buffer Pop();
Buffer BubbleTrail();
Buffer Splash();
Buffer WaterLoop();
Buffer WindLoop();
Buffer Cheer();
Buffer Fanfare();
Buffer StarDing();
Buffer Coin();
Buffer Whoosh();
Buffer ErrorBuzz();
Buffer CameraShutter();
Buffer ScrubLoop();
Buffer TuneLoop();  // Tune.cpp

}  // namespace synth
