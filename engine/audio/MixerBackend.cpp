// The SDL_mixer back end. Each sound takes a mixer channel that loops a silent
// carrier chunk; a channel effect overwrites the carrier with the clip,
// resampled for its rate and pitch, so pitch, volume and loop can change while
// it plays. Volume changes ramp over one buffer to avoid clicks.
#include <SDL.h>
#include <SDL_mixer.h>
#if PW_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 32;
constexpr int kBufferFrames = 1024;
constexpr int kStopFadeMs = 15;

// One mixer channel. Clip fields are written only while the channel is halted;
// the mixer thread then owns `position` and `gain`.
struct Channel {
    std::shared_ptr<const AudioClip> clip;  // keeps `data` alive
    const float* data = nullptr;
    std::size_t frames = 0;
    double step = 1;      // clip frames per output frame at pitch 1
    double position = 0;  // in clip frames
    float gain = 0;       // gain of the last frame written
    std::atomic<float> volume{1}, pitch{1};
    std::atomic<bool> loop{false};
    int outChannels = 2;  // of the device
    int handle = 0;       // 0: free once the mixer no longer plays it
    bool voicePaused = false;
};

class MixerBackend final : public AudioBackend {
public:
    MixerBackend(int rate, int outChannels) : rate_(rate), outChannels_(outChannels) {
        for (int i = 0; i < kChannels; ++i) {
            channels_.push_back(std::make_unique<Channel>());
            channels_.back()->outChannels = outChannels_;
        }
        carrierData_.assign(4096, 0);
        carrier_ = Mix_QuickLoad_RAW(carrierData_.data(), static_cast<Uint32>(carrierData_.size()));
    }

    ~MixerBackend() override {
        // The application may have shut SDL down already; then the device is gone with it.
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        if (carrier_) Mix_FreeChunk(carrier_);
    }

    bool ok() const { return carrier_ != nullptr; }

    std::string Name() const override { return "mixer"; }

    int Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceSettings& s) override {
        if (!clip || clip->samples.empty()) return 0;
        int index = -1;
        for (int i = 0; i < kChannels && index < 0; ++i)
            if (channels_[i]->handle == 0 && !Mix_Playing(i)) index = i;
        if (index < 0) {
            if (!warnedBusy_) Log::Warning("All " + std::to_string(kChannels) + " sound channels are busy; a sound was skipped");
            warnedBusy_ = true;
            return 0;
        }
        Mix_HaltChannel(index);  // not playing, so this only makes sure no effect is left on it
        Channel& c = *channels_[index];
        c.clip = clip;
        c.data = clip->samples.data();
        c.frames = clip->samples.size();
        c.step = static_cast<double>(clip->sampleRate) / rate_;
        c.position = std::max(0.0, offset) * clip->sampleRate;
        c.gain = offset > 0 ? 0.0f : s.volume;  // a sound from its start keeps its own attack
        c.volume = s.volume;
        c.pitch = s.pitch;
        c.loop = s.loop;
        c.voicePaused = s.paused;
        c.handle = nextHandle_++;
        if (!Mix_RegisterEffect(index, &Render, nullptr, &c) || Mix_PlayChannel(index, carrier_, -1) < 0) {
            Log::Warning(std::string("A sound could not start: ") + Mix_GetError());
            Mix_HaltChannel(index);
            c.handle = 0;
            return 0;
        }
        if (c.voicePaused || allPaused_) Mix_Pause(index);
        return c.handle;
    }

    void Update(int handle, const VoiceSettings& s) override {
        const int index = Find(handle);
        if (index < 0) return;
        Channel& c = *channels_[index];
        c.volume = s.volume;
        c.pitch = s.pitch;
        c.loop = s.loop;
        if (c.voicePaused != s.paused) {
            c.voicePaused = s.paused;
            ApplyPause(index);
        }
    }

    void Stop(int handle) override {
        const int index = Find(handle);
        if (index < 0) return;
        channels_[index]->handle = 0;
        // A short fade instead of a cut; a paused channel would never finish it.
        if (Mix_Paused(index) || Mix_FadeOutChannel(index, kStopFadeMs) == 0) Mix_HaltChannel(index);
    }

    void SetPaused(bool paused) override {
        allPaused_ = paused;
        for (int i = 0; i < kChannels; ++i) {
            if (channels_[i]->handle) ApplyPause(i);
            else if (paused && Mix_Playing(i)) Mix_HaltChannel(i);  // a stop still fading out
        }
    }

private:
    int Find(int handle) const {
        if (handle == 0) return -1;
        for (int i = 0; i < kChannels; ++i)
            if (channels_[i]->handle == handle) return i;
        return -1;
    }

    void ApplyPause(int index) {
        const bool want = channels_[index]->voicePaused || allPaused_;
        if (want && !Mix_Paused(index)) Mix_Pause(index);
        if (!want && Mix_Paused(index)) Mix_Resume(index);
    }

    // Runs on the mixer thread with the audio lock held.
    static void SDLCALL Render(int, void* stream, int len, void* udata) {
        Channel& c = *static_cast<Channel*>(udata);
        auto* out = static_cast<Sint16*>(stream);
        const int outChannels = c.outChannels;
        const int frames = len / static_cast<int>(sizeof(Sint16)) / outChannels;
        const float target = c.volume.load(std::memory_order_relaxed);
        const double step = c.step * std::max(0.0f, c.pitch.load(std::memory_order_relaxed));
        const bool loop = c.loop.load(std::memory_order_relaxed);
        const double n = static_cast<double>(c.frames);
        const float dg = frames > 0 ? (target - c.gain) / static_cast<float>(frames) : 0.0f;
        float gain = c.gain;
        double pos = c.position;
        for (int f = 0; f < frames; ++f) {
            float sample = 0;
            if (pos >= n && loop && n > 0) pos = std::fmod(pos, n);
            if (pos < n) {
                const auto i = static_cast<std::size_t>(pos);
                const std::size_t j = i + 1 < c.frames ? i + 1 : (loop ? 0 : i);
                const float frac = static_cast<float>(pos - static_cast<double>(i));
                sample = c.data[i] + (c.data[j] - c.data[i]) * frac;
                pos += step;
            }
            gain += dg;
            const float v = std::clamp(sample * gain * 32767.0f, -32768.0f, 32767.0f);
            const auto s = static_cast<Sint16>(std::lrint(v));
            for (int k = 0; k < outChannels; ++k) out[f * outChannels + k] = s;
        }
        c.position = pos;
        c.gain = target;
    }

    int rate_;
    int outChannels_;
    std::vector<std::unique_ptr<Channel>> channels_;  // stable addresses: the effect keeps a pointer
    std::vector<Uint8> carrierData_;
    Mix_Chunk* carrier_ = nullptr;
    int nextHandle_ = 1;
    bool allPaused_ = false;
    bool warnedBusy_ = false;
};

}  // namespace

#if PW_HAVE_ALSA
namespace {
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}
}  // namespace
#endif

std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error) {
#if PW_HAVE_ALSA
    // What ALSA would print goes into SDL's error, which the caller logs once.
    snd_lib_error_set_handler(QuietAlsa);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    if (format != AUDIO_S16SYS || channels < 1) {
        error = "the device offers no 16-bit output";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    auto backend = std::make_unique<MixerBackend>(rate, channels);
    if (!backend->ok()) {
        error = Mix_GetError();
        return nullptr;  // the destructor closes the device
    }
    Log::Info("Sound: " + std::to_string(rate) + " Hz, " + std::to_string(channels) + " channel(s) on " +
              (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
    return backend;
}

}  // namespace engine
