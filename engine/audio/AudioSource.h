// A component that plays sounds from its object: one main clip (Play, with
// loop and pause) and any number of one-shots on top. Volume, pitch and mute
// are read every frame, so fades written by game code take effect while it plays.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    // Reflected.
    std::string clip;         // asset path, "sounds/click.wav"
    bool playOnAwake = true;  // plays each time the component becomes active and enabled
    bool loop = false;
    float volume = 1;         // 0..1
    float pitch = 1;          // playback speed, 0..4
    bool mute = false;        // silent, but time goes on

    // Restarts the clip from its start (and ends a pause).
    void Play();
    // Stops the clip and the one-shots of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays another clip once over whatever is playing; volume and pitch follow the source.
    void PlayOneShot(const std::string& clipPath, float volumeScale);
    void PlayOneShot(const std::string& clipPath) { PlayOneShot(clipPath, 1.0f); }

    // True while the clip or a one-shot of this source sounds (not while paused).
    bool isPlaying() const;
    // Seconds into the main clip, paused or not; 0 when it has ended or was stopped.
    float time() const;
    void SetTime(float seconds);
    float clipLength() const;  // 0 without a clip
    // False when `clip` is empty, missing or unreadable (logged once).
    bool HasClip() const;
    std::shared_ptr<const AudioClip> Clip() const;

    void SetClip(const std::string& path) { clip = path; }
    void SetVolume(float v) { volume = v; }
    void SetPitch(float p) { pitch = p; }
    void SetMute(bool m) { mute = m; }
    void SetLoop(bool l) { loop = l; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    friend class AudioSystem;
    AudioSystem* System() const;  // null (logged once) when the world has no audio
    void WarnOnce(std::string_view what) const;

    int mainVoice_ = 0;
    mutable std::string resolvedPath_;
    mutable std::shared_ptr<const AudioClip> resolved_;
    mutable bool resolvedOnce_ = false;
    mutable bool warned_ = false;
};

// Starts the looping tune of a scene on the music channel. The music goes on
// when this object goes away, so a next scene with the same tune continues it.
class MusicPlayer final : public Component {
public:
    std::string clip;
    float volume = 1;
    float fadeIn = 0;         // seconds
    bool playOnAwake = true;

    void Play();
    void Stop();
    void FadeOut(float seconds);

    void OnEnable() override;

    static void Reflect(TypeBuilder<MusicPlayer>& t);
};

}  // namespace engine
