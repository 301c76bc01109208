// Ogg Vorbis clips (the web page's compressed sounds): decoded whole to the encoder's exact
// length so loops meet at the seam, told from WAV by their bytes, and found by the WAV name.
#include <fstream>
#include <iterator>

#include "test_audio_world.h"

namespace engine::test {
namespace {

std::vector<std::uint8_t> ReadFixture(const std::string& name) {
    std::ifstream in(std::string(PW_TEST_FIXTURES) + "/sounds/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// fixture_loop.ogg: stereo, 22050 Hz, 11000 frames = 110 whole periods of a 0.5 sine.
TEST(AudioClipVorbis, DecodesToTheSourceLengthAndLoopsWithoutAJump) {
    const auto bytes = ReadFixture("fixture_loop.ogg");
    ASSERT_FALSE(bytes.empty());
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(DecodeClip(bytes, clip, error)) << error;
    EXPECT_EQ(clip.sampleRate, 22050);
    ASSERT_EQ(clip.samples.size(), 11000u);  // no padding at either end: a loop has no gap
    EXPECT_NEAR(clip.length, 11000.0f / 22050.0f, 1e-6f);
    float peak = 0, step = 0;
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        peak = std::max(peak, std::fabs(clip.samples[i]));
        if (i > 0) step = std::max(step, std::fabs(clip.samples[i] - clip.samples[i - 1]));
    }
    EXPECT_NEAR(peak, 0.5f, 0.05f);  // both channels alike: the mix-down keeps the level
    // From the last sample to the first is one step of the sine (2*pi*0.5/100 ~ 0.031).
    EXPECT_LT(std::fabs(clip.samples.front() - clip.samples.back()), std::max(step, 0.04f) * 1.5f);
}

TEST(AudioClipVorbis, RefusesBrokenStreamsWithAReason) {
    const auto good = ReadFixture("fixture_loop.ogg");
    ASSERT_GT(good.size(), 200u);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> garbage(good.begin(), good.begin() + 4);
    garbage.resize(400, 0x5A);
    for (const Case& c : {Case{"only the magic", {'O', 'g', 'g', 'S'}}, Case{"magic then noise", garbage},
                          Case{"headers cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 60)},
                          Case{"cut in its audio", std::vector<std::uint8_t>(good.begin(), good.end() - 1500)}}) {
        SCOPED_TRACE(c.what);
        AudioClip clip;
        std::string error;
        EXPECT_FALSE(DecodeClip(c.bytes, clip, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioClipVorbis, WavBytesStillDecodeAsWav) {
    AudioClip clip;
    std::string error;
    ASSERT_TRUE(DecodeClip(SineWav(0.1, 22050), clip, error)) << error;
    EXPECT_EQ(clip.samples.size(), 2205u);
}

class AudioVorbisFiles : public AudioWorld {};

TEST_F(AudioVorbisFiles, AWavNameFindsTheOggBesideItAndTheWavWinsWhenBothExist) {
    WriteBytes(dir_ / "assets" / "sounds/packed.ogg", ReadFixture("fixture_loop.ogg"));
    auto clip = device_->Clip(dir_ / "assets", "sounds/packed.wav", "test");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->path, "sounds/packed.wav");
    EXPECT_EQ(clip->samples.size(), 11000u);

    WriteBytes(dir_ / "assets" / "sounds/half.ogg", ReadFixture("fixture_loop.ogg"));
    auto half = device_->Clip(dir_ / "assets", "sounds/half.wav", "test");
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->sampleRate, 8000);  // the WAV, not the Ogg

    EXPECT_EQ(device_->Clip(dir_ / "assets", "sounds/missing.wav", "test"), nullptr);
    EXPECT_EQ(WarningsContaining("Sound 'sounds/missing.wav' not found"), 1);
}

}  // namespace
}  // namespace engine::test
