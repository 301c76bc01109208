// The mixer back end on SDL's file-writing audio driver: what reaches the
// output has the clip's pitch changed by the playback speed, the volume asked
// for, and stops when told.
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "test_audio_world.h"

namespace engine::test {
namespace {

// Each test opens the mixer back end with SDL pointed at a raw file in the temp folder, plays a
// generated sine for a set wall-clock time, then destroys the back end and measures the file.
// Output turns the bytes into samples and Listen reduces them to a loud span, a peak and a
// frequency. The environment must be set before the back end opens, the device's rate and channel
// count read while it is open, and the file read after it is closed.
class AudioMixer : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side from writing to the same file.
        file_ = std::filesystem::temp_directory_path() / ("pw-mixer-" + std::to_string(::getpid()) + ".raw");
        std::filesystem::remove(file_);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        Log::SetEcho(false);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file_);
        Log::SetEcho(true);
    }

    // The left channel of everything the device wrote, -1..1 (16-bit stereo or mono).
    std::vector<float> Output(int channels) const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<float> out;
        // One step is one frame: 4 bytes in stereo, 2 in mono. The i + 1 test drops an odd byte at
        // the end.
        for (size_t i = 0; i + 1 < raw.size(); i += 2 * static_cast<size_t>(channels)) {
            std::int16_t v;
            std::memcpy(&v, &raw[i], 2);
            out.push_back(static_cast<float>(v) / 32768.0f);
        }
        return out;
    }

    static std::shared_ptr<const AudioClip> Sine(double seconds, int rate, double freq, double amp) {
        auto clip = std::make_shared<AudioClip>();
        std::string error;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this function must
        // return a clip.
        EXPECT_TRUE(DecodeWav(SineWav(seconds, rate, freq, amp), *clip, error));
        clip->path = "sine";
        return clip;
    }

    std::filesystem::path file_;
};

struct Heard {
    size_t start = 0, end = 0;  // first and one past the last loud sample
    float peak = 0;
    double frequency = 0;  // from rising zero crossings
};

// Samples at or below 0.02 count as silence. Empty or silent input gives a Heard of all zeros.
Heard Listen(const std::vector<float>& s, int rate) {
    Heard h;
    size_t first = s.size(), last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > 0.02f) {
            first = std::min(first, i);
            last = i;
        }
    if (first >= s.size()) return h;
    h.start = first;
    h.end = last + 1;
    int crossings = 0;
    size_t firstCross = 0, lastCross = 0;
    for (size_t i = first + 1; i < h.end; ++i) {
        h.peak = std::max(h.peak, std::fabs(s[i]));
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (crossings == 0) firstCross = i;
            lastCross = i;
            ++crossings;
        }
    }
    // n rising crossings bound n - 1 periods. At 44100 Hz, 5 crossings spread over 294 samples
    // give 4 * 44100 / 294 = 600 Hz.
    if (crossings > 1) h.frequency = (crossings - 1) * static_cast<double>(rate) / static_cast<double>(lastCross - firstCross);
    return h;
}

TEST_F(AudioMixer, PlaysTheClipResampledForPitchAtTheVolumeAskedFor) {
    std::string error;
    auto backend = OpenMixerBackend(error);
    if (!backend) GTEST_SKIP() << "SDL's disk audio driver is not available: " << error;
    ASSERT_EQ(backend->Name(), "mixer");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);

    // A 300 Hz tone stored at 22050 Hz, played twice as fast at half volume: 600 Hz for 0.2 s.
    ASSERT_NE(backend->Start(Sine(0.4, 22050, 300, 0.8), 0, VoiceSettings{0.5f, 2.0f, false, false}), 0);
    // Three times the 0.2 s the sound should last, so its end is in the file too.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    backend.reset();  // closes the device and flushes the file

    const Heard h = Listen(Output(channels), rate);
    EXPECT_NEAR(h.frequency, 600, 12);
    EXPECT_NEAR(h.peak, 0.4f, 0.02f);
    EXPECT_NEAR(static_cast<double>(h.end - h.start) / rate, 0.2, 0.01);
}

TEST_F(AudioMixer, ALoopRunsOnUntilStopped) {
    std::string error;
    auto backend = OpenMixerBackend(error);
    if (!backend) GTEST_SKIP() << "SDL's disk audio driver is not available: " << error;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);

    const int handle = backend->Start(Sine(0.1, 44100, 441, 0.8), 0, VoiceSettings{1.0f, 1.0f, true, false});
    ASSERT_NE(handle, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    backend->Stop(handle);
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    backend.reset();

    const std::vector<float> out = Output(channels);
    const Heard h = Listen(out, rate);
    EXPECT_NEAR(h.frequency, 441, 9);
    EXPECT_GT(static_cast<double>(h.end - h.start) / rate, 0.2) << "it did not loop past its 0.1 s";
    // The 250 ms wait after Stop must leave more than 0.1 s of quiet output behind the last loud
    // sample.
    EXPECT_LT(h.end + static_cast<size_t>(0.1 * rate), out.size()) << "it did not stop";
}

}  // namespace
}  // namespace engine::test
