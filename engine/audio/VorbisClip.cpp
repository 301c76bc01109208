// Ogg Vorbis decoding, for the web page's compressed sounds. The whole file is decoded at
// once, so a looping clip has exactly the encoder's samples: no gap at the seam.
#include <algorithm>
#include <climits>

#include "engine/audio/AudioClip.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#endif
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstring>
#include <memory>

namespace engine {

// Turns a sound file held in memory into mono float samples with their rate and length. DecodeClip
// looks at the first four bytes and hands Ogg data to DecodeVorbis, anything else to DecodeWav. A
// failure returns false with a reason in error, and out may have been changed by then.
bool DecodeVorbis(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return false;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "file too large";
        return false;
    }
    int status = 0;
    // The decoder is closed on every return path.
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> v(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &status, nullptr), &stb_vorbis_close);
    if (!v) {
        error = "not a readable Ogg Vorbis stream (code " + std::to_string(status) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels <= 0 || info.sample_rate < 1000 || info.sample_rate > 384000) {
        error = "bad channel count or sample rate";
        return false;
    }
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.samples.clear();
    const unsigned total = stb_vorbis_stream_length_in_samples(v.get());
    // The reported length only sizes the buffer; when it is 0 or very large, the vector grows as
    // frames arrive.
    if (total > 0 && total < (1u << 28)) out.samples.reserve(total);
    const float mixDown = 1.0f / static_cast<float>(info.channels);
    for (;;) {
        int channels = 0;
        float** frame = nullptr;
        const int n = stb_vorbis_get_frame_float(v.get(), &channels, &frame);
        // Ends the loop when no more frames come; samples decoded so far are kept.
        if (n <= 0) break;
        for (int i = 0; i < n; ++i) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += frame[c][i];
            // Averages the channels, so 0.5 and 0.1 become 0.3. The clamp is needed because
            // decoded values can pass 1.
            out.samples.push_back(std::clamp(sum * mixDown, -1.0f, 1.0f));
        }
    }
    if (out.samples.empty()) {
        error = "no sample data";
        return false;
    }
    // One sample per moment after the mix, so 22050 samples at 44100 Hz last 0.5 s.
    out.length = static_cast<float>(out.samples.size()) / static_cast<float>(out.sampleRate);
    return true;
}

bool DecodeClip(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeVorbis(bytes, out, error);
    return DecodeWav(bytes, out, error);
}

}  // namespace engine
