// WAV decoding: the sample formats a sound file may use, chunks the decoder
// must step over, and files it must refuse with a reason.
#include "test_audio_world.h"

namespace engine::test {
namespace {

float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::fabs(s));
    return p;
}

TEST(AudioClipDecode, ReadsEveryCommonSampleFormatAsMono) {
    struct Case {
        const char* what;
        int bits, channels;
        bool isFloat;
        float tolerance;
    };
    for (const Case& c : {Case{"8-bit", 8, 1, false, 0.01f}, Case{"16-bit", 16, 1, false, 1e-4f}, Case{"24-bit stereo", 24, 2, false, 1e-6f},
                          Case{"32-bit", 32, 1, false, 1e-6f}, Case{"float stereo", 32, 2, true, 1e-6f}}) {
        SCOPED_TRACE(c.what);
        AudioClip clip;
        std::string error;
        ASSERT_TRUE(DecodeWav(SineWav(0.1, 22050, 220.5, 0.5, c.bits, c.channels, c.isFloat), clip, error)) << error;
        EXPECT_EQ(clip.sampleRate, 22050);
        ASSERT_EQ(clip.samples.size(), 2205u);
        EXPECT_FLOAT_EQ(clip.length, 0.1f);
        EXPECT_NEAR(Peak(clip), 0.5f, c.tolerance + 1e-3f);  // a period of 100 samples: crests fall on samples
        EXPECT_NEAR(clip.samples[25], 0.5f, c.tolerance);   // a quarter period in
        EXPECT_NEAR(clip.samples[75], -0.5f, c.tolerance);
    }
}

TEST(AudioClipDecode, StepsOverOtherChunksAndTakesTheFormatOfExtensibleFiles) {
    std::vector<std::uint8_t> wav = SineWav(0.05, 8000);
    // An odd-sized "LIST" chunk (padded to even) between "fmt " and "data".
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(DecodeWav(wav, clip, error)) << error;
    EXPECT_EQ(clip.samples.size(), 400u);

    // WAVE_FORMAT_EXTENSIBLE: the real format code sits in the sub-format GUID.
    std::vector<std::uint8_t> ext = SineWav(0.05, 8000);
    ext[20] = 0xFE;
    ext[21] = 0xFF;
    ext[16] = 40;  // fmt size 40
    std::vector<std::uint8_t> extra(24, 0);
    extra[0] = 22;  // cbSize
    extra[8] = 1;   // sub-format: PCM
    ext.insert(ext.begin() + 36, extra.begin(), extra.end());
    ASSERT_TRUE(DecodeWav(ext, clip, error)) << error;
    EXPECT_EQ(clip.samples.size(), 400u);
}

TEST(AudioClipDecode, RefusesWhatItCannotPlayWithAReason) {
    const std::vector<std::uint8_t> good = SineWav(0.05, 8000);
    auto with = [&](size_t at, std::vector<std::uint8_t> bytes) {
        auto w = good;
        std::copy(bytes.begin(), bytes.end(), w.begin() + static_cast<std::ptrdiff_t>(at));
        return w;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", {}, "not a RIFF WAVE"},
        {"an Ogg file", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, "not a RIFF WAVE"},
        {"compressed samples", with(20, {2, 0}), "unsupported sample format"},
        {"12-bit samples", with(34, {12, 0}), "unsupported sample format"},
        {"no channels", with(22, {0, 0}), "bad channel count"},
        {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no sample data"},
        {"no format chunk", with(12, {'x', 'y', 'z', 'w'}), "no format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(DecodeWav(c.bytes, clip, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A file cut short keeps the whole frames it has.
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(DecodeWav(std::vector<std::uint8_t>(good.begin(), good.end() - 101), clip, error)) << error;
    EXPECT_EQ(clip.samples.size(), 400u - 51u);
}

}  // namespace
}  // namespace engine::test
