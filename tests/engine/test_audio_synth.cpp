// The sounds the build synthesises: each is a well-formed 16-bit mono WAV,
// audible but not clipping, starts and ends on silence (one-shots) or runs
// seamlessly into itself (loops), and the synthesiser writes the same bytes every time.
#include <algorithm>
#include <cstdlib>

#include "engine/platform/Files.h"
#include "test_audio_world.h"

namespace engine::test {
namespace {

// One test walks the table of expected sounds, reads each WAV from the build tree, checks its
// header, decodes it and measures length, loudness and the ends where clicks would show. The other
// runs the synthesiser into a temp folder and compares three of its files with the built ones.
// Both need the sounds built beforehand, and the second needs the tool as well. The paths come
// from the location of the running test binary, so it has to stay in its place in the build tree.
struct Expected {
    const char* name;
    bool loop;
    double minSeconds, maxSeconds;
};

// The loop flag chooses the click check: the jump from last sample to first for loops, near-silent
// ends for the rest. Both length limits are inclusive.
const Expected kSounds[] = {
    {"click", false, 0.02, 0.3},       {"pop", false, 0.05, 0.5},        {"bubble", false, 0.2, 1.5},
    {"splash", false, 0.4, 2},         {"water_loop", true, 2, 12},      {"wind_loop", true, 2, 12},
    {"cheer", false, 1, 3.5},          {"fanfare", false, 1, 3.5},       {"star_ding", false, 0.5, 2.5},
    {"coin", false, 0.2, 1},           {"whoosh", false, 0.3, 1.5},      {"error_buzz", false, 0.2, 1},
    {"camera_shutter", false, 0.1, 1}, {"scrub_loop", true, 0.5, 4},     {"tune_loop", true, 20, 30},
};

std::filesystem::path SoundDir() { return BuildTree() / "assets" / "sounds"; }

// Little-endian, with no bounds check: the caller must know that at + 3 is inside b. The top byte
// is widened first because shifting it as an int could reach the sign bit.
std::uint32_t U32(const std::vector<std::uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); }

TEST(AudioSynth, EverySoundIsAnAudibleUnclippedMonoWav) {
    for (const Expected& e : kSounds) {
        SCOPED_TRACE(e.name);
        std::string error;
        const auto bytes = ReadFile(SoundDir() / (std::string(e.name) + ".wav"), &error);
        ASSERT_TRUE(bytes) << error << " (the build writes the sounds; was pw_sounds built?)";
        // The header, byte by byte: the plainest layout every player reads.
        ASSERT_GE(bytes->size(), 44u);
        EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 4), "RIFF");
        // The RIFF size leaves out the 8 bytes of its own tag and size field.
        EXPECT_EQ(U32(*bytes, 4), bytes->size() - 8);
        EXPECT_EQ(std::string(bytes->begin() + 8, bytes->begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U16(*bytes, 20), 1);  // integer PCM
        EXPECT_EQ(U16(*bytes, 22), 1);  // mono
        EXPECT_EQ(U32(*bytes, 24), 44100u);
        EXPECT_EQ(U16(*bytes, 34), 16);
        // The samples fill everything after the 44-byte header, so there is no room for further
        // chunks.
        EXPECT_EQ(U32(*bytes, 40), bytes->size() - 44);

        AudioClip clip;
        ASSERT_TRUE(DecodeWav(*bytes, clip, error)) << error;
        EXPECT_GE(clip.length, e.minSeconds);
        EXPECT_LE(clip.length, e.maxSeconds);
        const auto& s = clip.samples;
        float peak = 0;
        double square = 0;
        int railed = 0;
        for (float v : s) {
            peak = std::max(peak, std::fabs(v));
            square += static_cast<double>(v) * v;
            // Counts samples at the top 16-bit value, 32767, or its negative and beyond. The
            // comparison adds 0 or 1.
            railed += std::fabs(v) >= 32767.0f / 32768.0f;
        }
        const double rms = std::sqrt(square / static_cast<double>(s.size()));
        EXPECT_EQ(railed, 0) << "clipped";
        EXPECT_GT(peak, 0.25f);
        EXPECT_LT(peak, 0.9f);
        EXPECT_GT(rms, 0.02) << "too quiet";
        EXPECT_LT(rms, 0.3) << "too loud";

        // A click shows as a jump far beyond the sound's own sample-to-sample steps.
        std::vector<float> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        // Places the 99th percentile at its index without a full sort. One second at 44100 Hz has
        // 44099 steps, so the index is 43658.
        std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 99 / 100), steps.end());
        const float usualStep = steps[steps.size() * 99 / 100];
        if (e.loop) {
            // When a loop repeats, the last sample is followed by the first, so that jump may be
            // no larger than a usual step. The 0.002 floor keeps very smooth sounds from failing
            // on a tiny one.
            EXPECT_LE(std::fabs(s.front() - s.back()), std::max(usualStep, 0.002f)) << "the loop point clicks";
        } else {
            EXPECT_LT(std::fabs(s.front()), 0.002f) << "starts with a click";
            EXPECT_LT(std::fabs(s.back()), 0.002f) << "ends with a click";
        }
    }
}

TEST(AudioSynth, WritesTheSameBytesEveryRun) {
    const auto synth = BuildTree() / "tools" / "synth" / "pw_synth";
    const auto dir = std::filesystem::temp_directory_path() / ("pw-synth-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so stale files cannot stand
    // in for fresh ones.
    std::filesystem::remove_all(dir);
    const std::string command = synth.string() + " " + dir.string() + " splash cheer water_loop";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const char* name : {"splash", "cheer", "water_loop"}) {
        SCOPED_TRACE(name);
        const auto fresh = ReadFile(dir / (std::string(name) + ".wav"));
        const auto built = ReadFile(SoundDir() / (std::string(name) + ".wav"));
        // Both reads must succeed before the results are dereferenced.
        ASSERT_TRUE(fresh && built);
        // Compared inside EXPECT_TRUE so that a failure does not print the bytes of both files.
        EXPECT_TRUE(*fresh == *built);
    }
    std::filesystem::remove_all(dir);
    // An unknown name is refused rather than silently skipped.
    EXPECT_NE(std::system((synth.string() + " " + dir.string() + " kazoo 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace engine::test
