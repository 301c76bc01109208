// One run's sounds: every playing voice with its position in game time (so a
// headless run ends a sound on the same tick every time), the music channel
// with its fades, and the list of what was started, for the scripted driver.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

namespace engine {

// One sound started during the run.
struct PlayedSound {
    std::string clip;    // asset path
    double time = 0;     // unscaled seconds since the run began
    std::string source;  // path of the object that played it; empty for music started from code
};

class AudioSystem final : public WorldSystem {
public:
    AudioSystem(World& world, AudioDevice& device);
    ~AudioSystem() override;  // a run that ends stops its sounds

    void BeforeUpdate(World&) override;     // advances every voice by the last frame
    void AfterLateUpdate(World&) override;  // sends this frame's volume, pitch and pause changes
    void SceneChanged(World&) override;     // the clips only the scene gone used are let go

    AudioDevice& device() { return device_; }
    // A clip by asset path from the world's assets; null (logged once) when missing.
    std::shared_ptr<const AudioClip> Clip(std::string_view path, std::string_view requester = {});

    // --- music: one looping tune at a time, cross-faded when it changes ---
    // The same clip again only moves the volume; `owner` names the player in the record.
    void PlayMusic(std::string_view clip, float fadeInSeconds = 0, float volume = 1, std::string owner = {});
    void StopMusic(float fadeOutSeconds = 0);
    void SetMusicVolume(float volume, float overSeconds = 0);
    bool IsMusicPlaying() const;
    std::string MusicClip() const;  // empty when none
    float MusicVolume() const;      // as heard now, fades included

    // --- what was started this run, oldest first ---
    const std::vector<PlayedSound>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

private:
    friend class AudioSource;
    struct Voice {
        int id = 0;
        Ref<AudioSource> source;  // null for music
        std::shared_ptr<const AudioClip> clip;
        bool main = false, music = false, paused = false;
        float scale = 1;          // one-shot volume scale, or the music's fade level
        double position = 0;      // seconds into the clip
        std::int64_t startFrame = 0;
        int handle = 0;
        VoiceSettings sent;
        // Music fades: the level goes from `fadeFrom` to `fadeTo` over `fadeLength` seconds.
        float fadeFrom = 1, fadeTo = 1, fadeLength = 0, fadeElapsed = 0;
        bool stopAfterFade = false;
    };

    // Used by AudioSource.
    int StartVoice(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool main, float scale);
    void StopVoices(const AudioSource& source);
    void PauseVoices(const AudioSource& source, bool paused);
    void StopVoice(int id);
    Voice* FindVoice(int id);
    const Voice* FindVoice(int id) const;
    bool AnySounding(const AudioSource& source) const;
    void Seek(int id, double seconds);

    Voice* CurrentMusic();
    const Voice* CurrentMusic() const;
    VoiceSettings SettingsOf(const Voice& v) const;
    void StartFade(Voice& v, float to, float seconds, bool stopAfter);
    void Record(const AudioClip& clip, std::string source);
    void Remove(std::size_t index);

    World& world_;
    AudioDevice& device_;
    std::vector<Voice> voices_;
    std::vector<PlayedSound> played_;
    int nextId_ = 1;
};

}  // namespace engine
