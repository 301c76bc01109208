// The game's sounds as recipes. Each makes a mono buffer at synth::kRate;
// the writer scales it to its peak and stores it as a 16-bit WAV.
//
// A recipe file (tools/synth/clips/*.cpp, tools/synth/stations/<id>.cpp) adds its
// recipes with one static Register; the NAME.sounds list beside it names them, so
// the build knows the files to expect without reading code:
//
//     namespace {
//     const synth::Register kSounds{
//         {"carwash_hose", [] { return synth::Spray({.seconds = 2}); }, synth::kLoop, 0.4f},
//     };
//     }
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Dsp.h"
#include "Vocabulary.h"

namespace synth {

constexpr bool kLoop = true;   // seamless: the last sample runs on into the first
constexpr bool kOnce = false;  // one-shot: starts and ends on silence

struct Recipe {
    std::string name;  // file name without ".wav": lowercase letters, digits, '_'
    Buffer (*make)();
    bool loop;
    float peak;        // target peak level, 0..1
};

struct Registered {
    Recipe recipe;
    std::string file;  // the recipe file that registered it
};

// Every registered recipe, in registration order within a file.
const std::vector<Registered>& Recipes();

struct Register {
    // `file` defaults to the file the Register is written in (what std::source_location
    // gives, which the sanitizer tree's clang lacks).
    Register(std::initializer_list<Recipe> recipes, const char* file = __builtin_FILE());
};

// Refuses a name made twice or not fit for a file name. Returns the messages (empty: fine).
std::vector<std::string> CheckRecipes();

// Compares the recipes with the name lists: each LIST.sounds names exactly the clips its
// sibling LIST.cpp makes, and every recipe file has its list. Returns the messages.
std::vector<std::string> MatchLists(const std::vector<std::string>& listFiles);

// The names of a list file: one a line, blank lines and '#' comments skipped.
bool ReadList(const std::string& file, std::vector<std::string>& names, std::string& error);

}  // namespace synth
