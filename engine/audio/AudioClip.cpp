// WAV decoding. Only the chunks needed to play a sound are read; others are skipped.
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Turns the bytes of a RIFF WAVE file into mono float samples. DecodeWav walks the chunks once,
// noting the format fields and where the sample data lies, and judges them after the walk. Only
// then does it write to the clip, so a refused file leaves it untouched. The two helpers build
// little-endian numbers byte by byte, so neither the alignment of the buffer nor the machine's
// byte order matters.
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

constexpr std::uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

bool DecodeWav(std::span<const std::uint8_t> bytes, AudioClip& out, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    bool haveFormat = false;
    // Each turn needs the 8 bytes of tag and size. The walk ends at the first data chunk, so the
    // format chunk has to come before it.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields below reach up to byte 24 of the chunk, 8 of header and 16 of body, so a
            // shorter body must be refused before reading.
            if (size < 16 || size > available) {
                error = "bad format chunk";
                return false;
            }
            format = U16(chunk + 8);
            channels = U16(chunk + 10);
            rate = U32(chunk + 12);
            bits = U16(chunk + 22);
            // An extensible chunk too short for this keeps its code and is refused below as
            // unsupported.
            if (format == kExtensible && size >= 26) format = U16(chunk + 32);  // the sub-format's first two bytes
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = std::min<std::size_t>(size, available);  // a truncated file keeps what it has
            break;
        }
        // A chunk of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + std::size_t(size) + (size & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!data) {
        error = "no sample data";
        return false;
    }
    const bool intPcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floatPcm = format == kFloat && bits == 32;
    if (!intPcm && !floatPcm) {
        error = "unsupported sample format (code " + std::to_string(format) + ", " + std::to_string(bits) + " bits)";
        return false;
    }
    // These limits also keep the divisions by channels and rate below away from zero.
    if (channels == 0 || rate < 1000 || rate > 384000) {
        error = "bad channel count or sample rate";
        return false;
    }
    const std::size_t width = bits / 8, frameBytes = width * channels;
    // A trailing partial frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames.
    const std::size_t frames = dataSize / frameBytes;
    out.sampleRate = static_cast<int>(rate);
    out.samples.assign(frames, 0.0f);
    const float mixDown = 1.0f / static_cast<float>(channels);
    for (std::size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            const std::uint8_t* p = data + f * frameBytes + c * width;
            float v = 0;
            if (floatPcm) {
                std::uint32_t raw = U32(p);
                std::memcpy(&v, &raw, 4);
            } else if (bits == 8) {
                v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit WAV is unsigned
            } else if (bits == 16) {
                v = static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go into the top of the word so that the shift back down copies
                // the sign: FF FF FF becomes 0xFFFFFF00 and then -1.
                const std::int32_t s = static_cast<std::int32_t>(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                                                 std::uint32_t(p[2]) << 24) >> 8;
                v = static_cast<float>(s) / 8388608.0f;
            } else {
                v = static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
            }
            sum += v;
        }
        // The channels are averaged, not just added, so stereo 0.5 and -0.25 give 0.125 and
        // full-scale channels do not exceed the range.
        out.samples[f] = sum * mixDown;
    }
    out.length = static_cast<float>(static_cast<double>(frames) / rate);
    return true;
}

}  // namespace engine
