// Fixture of the audio tests: the core test world plus the audio types and
// system on a device whose back end records every call, WAV writers for
// test clips, and the built sounds' folder.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/Audio.h"

namespace engine::test {

// A RIFF WAVE file of a sine: `bits` 8/16/24 integer or 32 float (with `isFloat`).
inline std::vector<std::uint8_t> SineWav(double seconds, int rate, double freq = 440, double amp = 0.5, int bits = 16,
                                         int channels = 1, bool isFloat = false) {
    const auto frames = static_cast<std::uint32_t>(std::lround(seconds * rate));
    const std::uint32_t width = static_cast<std::uint32_t>(bits / 8), dataBytes = frames * width * static_cast<std::uint32_t>(channels);
    std::vector<std::uint8_t> out;
    auto put = [&](std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(isFloat ? 3 : 1, 2);
    put(static_cast<std::uint64_t>(channels), 2);
    put(static_cast<std::uint64_t>(rate), 4);
    put(static_cast<std::uint64_t>(rate) * width * static_cast<std::uint64_t>(channels), 4);
    put(width * static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint64_t>(bits), 2);
    tag("data");
    put(dataBytes, 4);
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double v = amp * std::sin(2 * M_PI * freq * f / rate);
        for (int c = 0; c < channels; ++c) {
            if (isFloat) {
                const float x = static_cast<float>(v);
                std::uint32_t raw;
                std::memcpy(&raw, &x, 4);
                put(raw, 4);
            } else if (bits == 8) {
                put(static_cast<std::uint64_t>(std::lround(v * 127 + 128)), 1);
            } else {
                const double scale = std::ldexp(1.0, bits - 1) - 1;
                put(static_cast<std::uint64_t>(std::llround(v * scale)), bits / 8);
            }
        }
    }
    return out;
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Remembers what the system asked of the output.
class RecordingBackend final : public AudioBackend {
public:
    struct Started {
        std::string clip;
        double offset;
        VoiceSettings settings;
    };
    std::map<int, Started> started;         // every start, by handle
    std::map<int, VoiceSettings> sounding;  // started and not stopped, with the latest settings
    std::vector<int> stopped;
    std::vector<VoiceSettings> updates;
    std::vector<bool> pauses;

    std::string Name() const override { return "recording"; }
    int Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceSettings& s) override {
        started[++last_] = Started{clip->path, offset, s};
        sounding[last_] = s;
        return last_;
    }
    void Update(int handle, const VoiceSettings& s) override {
        updates.push_back(s);
        sounding[handle] = s;
    }
    void Stop(int handle) override {
        stopped.push_back(handle);
        sounding.erase(handle);
    }
    void SetPaused(bool paused) override { pauses.push_back(paused); }
    int last() const { return last_; }

private:
    int last_ = 0;
};

class AudioWorld : public TestWorld {
public:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterAudioTypes(types_);
        auto backend = std::make_unique<RecordingBackend>();
        out_ = backend.get();
        device_ = std::make_unique<AudioDevice>(std::move(backend), std::vector<std::filesystem::path>{dir_ / "built"});
        world().AddSystem(MakeAudioSystem(world(), *device_));
        // Lengths are whole ticks at 60 per second, so ends fall on known frames.
        WriteClip("sounds/half.wav", 0.5);
        WriteClip("sounds/quarter.wav", 0.25);
        WriteClip("sounds/tune.wav", 1.0);
        WriteClip("sounds/other_tune.wav", 1.0);
    }
    void TearDown() override {
        TestWorld::TearDown();  // the world (and its audio system) goes before the device
        device_.reset();
    }

    void WriteClip(const std::string& path, double seconds, int rate = 8000) {
        WriteBytes(dir_ / "assets" / path, SineWav(seconds, rate));
    }
    AudioSystem& audio() { return *world().GetSystem<AudioSystem>(); }
    // A new active object with a source that does not play on its own.
    AudioSource* Source(const std::string& name, const std::string& clip = "sounds/half.wav") {
        auto* s = world().CreateObject(name)->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->clip = clip;
        return s;
    }
    std::vector<std::string> PlayedClips() const {
        std::vector<std::string> out;
        for (const auto& p : world_->GetSystem<AudioSystem>()->Played()) out.push_back(p.clip);
        return out;
    }
    static int WarningsContaining(std::string_view text) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Warning && line.text.find(text) != std::string::npos) ++n;
        return n;
    }

    RecordingBackend* out_ = nullptr;
    std::unique_ptr<AudioDevice> device_;
};

// The build tree this test binary belongs to (tests/ sits in it).
inline std::filesystem::path BuildTree() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path();
}

}  // namespace engine::test
