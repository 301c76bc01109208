// A decoded sound: mono samples at the file's own rate, read from a WAV or Ogg Vorbis file.
// Clips are shared and never change once loaded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string path;            // the asset path it was loaded by ("sounds/click.wav")
    int sampleRate = 0;
    std::vector<float> samples;  // mono, -1..1
    float length = 0;            // seconds
};

// Reads a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float,
// any number of channels (mixed down to mono). False with a reason on failure.
bool DecodeWav(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error);
// Reads an Ogg Vorbis file whole (any channel count, mixed down to mono).
bool DecodeVorbis(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error);
// Either of the two, told apart by the file's first bytes rather than its name.
bool DecodeClip(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error);

}  // namespace engine
