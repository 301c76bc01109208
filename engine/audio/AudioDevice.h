// The process's sound output, opened once by the application and kept across
// runs: a back end that makes the sound (the mixer, or a silent one) and the
// cache of decoded clips. What plays when is decided per run by AudioSystem.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// How one sound should sound right now.
struct VoiceSettings {
    float volume = 1;  // 0..1, mute already applied
    float pitch = 1;   // playback speed
    bool loop = false;
    bool paused = false;
    bool operator==(const VoiceSettings&) const = default;
};

// Makes the sound. Handles are the back end's own; 0 means "not started".
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // Starts `clip` `offset` seconds in. Returns 0 when it cannot (the back end logs why).
    virtual int Start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceSettings& settings) = 0;
    virtual void Update(int handle, const VoiceSettings& settings) = 0;
    virtual void Stop(int handle) = 0;
    // Application pause: everything holds, and resumes as it was.
    virtual void SetPaused(bool paused) = 0;
};

// Plays nothing: --mute, headless runs and machines without a sound device.
class SilentBackend final : public AudioBackend {
public:
    std::string Name() const override { return "silent"; }
    int Start(const std::shared_ptr<const AudioClip>&, double, const VoiceSettings&) override { return ++last_; }
    void Update(int, const VoiceSettings&) override {}
    void Stop(int) override {}
    void SetPaused(bool) override {}

private:
    int last_ = 0;
};

struct AudioOptions {
    bool silent = false;                          // never open a sound device
    std::vector<std::filesystem::path> assetDirs;  // searched after a world's own asset folder
};

class AudioDevice {
public:
    explicit AudioDevice(std::unique_ptr<AudioBackend> backend, std::vector<std::filesystem::path> assetDirs = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The mixer unless asked for silence; silent (and logged once) when no device opens.
    static std::unique_ptr<AudioDevice> Open(const AudioOptions& options);

    AudioBackend& backend() { return *backend_; }
    bool IsSilent() const { return silent_; }

    // A clip by asset path, looked up under `assetRoot` and then the extra asset
    // folders. Null when missing or unreadable: logged once per path (naming the
    // first `requester`, an object path), never retried.
    std::shared_ptr<const AudioClip> Clip(const std::filesystem::path& assetRoot, std::string_view path,
                                          std::string_view requester = {});

    // Forgets the decoded clips nothing else holds (a scene that used them is gone); they
    // are read again when next asked for. Paths that failed stay remembered as failed.
    void ReleaseUnusedClips();
    std::size_t clipCount() const { return clips_.size(); }

    void SetPaused(bool paused);
    bool paused() const { return paused_; }

private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<std::filesystem::path> assetDirs_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    bool silent_ = false;
    bool paused_ = false;
};

// The SDL_mixer back end; null with a reason when no device opens.
std::unique_ptr<AudioBackend> OpenMixerBackend(std::string& error);

}  // namespace engine
