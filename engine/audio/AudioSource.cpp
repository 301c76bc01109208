// AudioSource and MusicPlayer: thin front ends over the run's AudioSystem.
// Anything that cannot play (no clip, no audio in this world) is logged once
// per component and skipped.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

// Turns calls and lifecycle events on the two components into requests to their world's
// AudioSystem. An AudioSource remembers the handle of its main voice and the last clip it
// resolved; one-shots are started without keeping a handle, so they are reached only through the
// source as a whole. Enabling a source plays or preloads its clip, and disabling or destroying it
// stops its sounds. MusicPlayer keeps no handle and has no disable hook, so its tune can outlast
// it.
void AudioSource::WarnOnce(std::string_view what) const {
    // One flag serves all reasons, so only the first problem of a component is logged.
    if (warned_) return;
    warned_ = true;
    Log::Warning("AudioSource on '" + gameObject().Path() + "' " + std::string(what));
}

// Used where a missing system means a lost sound or clip. Stop, Pause and the time and playing
// queries ask the world directly and stay quiet.
AudioSystem* AudioSource::System() const {
    AudioSystem* s = world().GetSystem<AudioSystem>();
    if (!s) WarnOnce("is in a world without audio; its sounds are skipped");
    return s;
}

std::shared_ptr<const AudioClip> AudioSource::Clip() const {
    // Comparing the path notices a changed clip field however it was set. A null result is
    // remembered as well, so a missing file is not looked up on every call.
    if (resolvedOnce_ && resolvedPath_ == clip) return resolved_;
    AudioSystem* s = System();
    // Returns before the memo is touched, so the lookup is tried again on the next call.
    if (!s) return nullptr;
    resolvedOnce_ = true;
    resolvedPath_ = clip;
    resolved_ = clip.empty() ? nullptr : s->Clip(clip, gameObject().Path());
    return resolved_;
}

bool AudioSource::HasClip() const { return Clip() != nullptr; }

float AudioSource::clipLength() const {
    const auto c = Clip();
    return c ? c->length : 0.0f;
}

void AudioSource::Play() {
    AudioSystem* s = System();
    if (!s) return;
    // The old voice is stopped before the checks, so a Play that fails still ends the previous
    // one. One-shots go on.
    s->StopVoice(mainVoice_);
    mainVoice_ = 0;
    if (!isActiveAndEnabled()) return WarnOnce("cannot play while inactive or disabled");
    const auto c = Clip();
    if (!c) {
        if (clip.empty()) WarnOnce("has no clip to play");
        return;  // a missing file was logged by the clip cache
    }
    mainVoice_ = s->StartVoice(*this, c, true, 1.0f);
}

void AudioSource::PlayOneShot(const std::string& clipPath, float volumeScale) {
    AudioSystem* s = System();
    if (!s) return;
    if (!isActiveAndEnabled()) return WarnOnce("cannot play while inactive or disabled");
    // Asks the system rather than this class's Clip, which would resolve the main clip instead of
    // the given path.
    if (const auto c = s->Clip(clipPath, gameObject().Path())) s->StartVoice(*this, c, false, volumeScale);
}

void AudioSource::Stop() {
    if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->StopVoices(*this);
    // The handle is cleared even without an audio system, so time does not go on asking for a
    // stopped voice.
    mainVoice_ = 0;
}

void AudioSource::Pause() {
    if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->PauseVoices(*this, false);
}

bool AudioSource::isPlaying() const {
    const AudioSystem* s = world().GetSystem<AudioSystem>();
    return s && s->AnySounding(*this);
}

float AudioSource::time() const {
    const AudioSystem* s = world().GetSystem<AudioSystem>();
    // A voice that is no longer found, because it ended or never started, reads as 0 seconds.
    const auto* v = s ? s->FindVoice(mainVoice_) : nullptr;
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->Seek(mainVoice_, seconds);
}

void AudioSource::OnEnable() {
    // Leaves without a warning, so a scene in a world without audio logs nothing until something
    // tries to play.
    if (clip.empty() || !world().GetSystem<AudioSystem>()) return;
    if (playOnAwake) Play();
    else Clip();  // a missing file shows up when the scene loads, not on the first tap
}

// The voice is stopped, not paused, so enabling the source again plays from the start or, without
// playOnAwake, not at all.
void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// PlayOneShot is overloaded, and the cast picks the form with only a path, which plays at a volume
// scale of 1.
void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Name("AudioSource")
        .Base<Component>()
        .Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("mute", &AudioSource::mute)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause)
        .Op("PlayOneShot", static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot))
        .Op("SetClip", &AudioSource::SetClip)
        .Op("SetVolume", &AudioSource::SetVolume)
        .Op("SetPitch", &AudioSource::SetPitch)
        .Op("SetMute", &AudioSource::SetMute)
        .Op("SetLoop", &AudioSource::SetLoop);
}

// --- MusicPlayer -------------------------------------------------------------

void MusicPlayer::Play() {
    // Volume is handed over at this moment; nothing here passes on a later change of the field
    // until Play is called again.
    if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->PlayMusic(clip, fadeIn, volume, gameObject().Path());
}

void MusicPlayer::Stop() {
    // No player is named in the call, so this ends the music whichever MusicPlayer started it.
    if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->StopMusic(0);
}

void MusicPlayer::FadeOut(float seconds) {
    if (AudioSystem* s = world().GetSystem<AudioSystem>()) s->StopMusic(seconds);
}

void MusicPlayer::OnEnable() {
    // A player without a clip makes no request here, so music already running is left alone.
    if (playOnAwake && !clip.empty()) Play();
}

void MusicPlayer::Reflect(TypeBuilder<MusicPlayer>& t) {
    t.Name("MusicPlayer")
        .Base<Component>()
        .Field("clip", &MusicPlayer::clip)
        .Field("volume", &MusicPlayer::volume)
        .Field("fadeIn", &MusicPlayer::fadeIn)
        .Field("playOnAwake", &MusicPlayer::playOnAwake)
        .Op("Play", &MusicPlayer::Play)
        .Op("Stop", &MusicPlayer::Stop)
        .Op("FadeOut", &MusicPlayer::FadeOut);
}

}  // namespace engine
