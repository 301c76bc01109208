// Voices advance by the unscaled frame time times their pitch, so a sound's end
// falls on a known tick; the back end only mirrors what the voices say.
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Keeps one list of voices, each a clip with a position, and moves them by frame time while the
// device's back end makes the sound. Starting a sound adds a voice, records it and remembers the
// settings sent. Each frame BeforeUpdate advances positions and fades and removes what has ended;
// AfterLateUpdate then drops voices whose source is gone and sends settings that changed. Music
// voices share the list but have no source, so the functions that work per source pass them over.
float Clamp(float v, float lo, float hi) { return v >= lo ? (v <= hi ? v : hi) : lo; }  // NaN -> lo

}  // namespace

AudioSystem::AudioSystem(World& world, AudioDevice& device) : world_(world), device_(device) {
    device_.SetPaused(false);  // a new run starts unpaused
}

AudioSystem::~AudioSystem() {
    // Handle 0 means the back end plays nothing for this voice, as when all mixer channels are
    // busy. Such a voice still advances and ends on time.
    for (const Voice& v : voices_)
        if (v.handle) device_.backend().Stop(v.handle);
}

void AudioSystem::SceneChanged(World&) { device_.ReleaseUnusedClips(); }

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view path, std::string_view requester) {
    return device_.Clip(world_.services().assetRoot, path, requester);
}

VoiceSettings AudioSystem::SettingsOf(const Voice& v) const {
    VoiceSettings s;
    if (v.music) {
        s.volume = Clamp(v.scale, 0, 1);
        s.loop = true;
        return s;
    }
    const AudioSource* src = v.source.get();
    if (!src) {
        s.volume = 0;
        return s;
    }
    // Source volume 0.5 with a one-shot scale of 0.5 gives 0.25. Mute touches only the volume, so
    // the position keeps moving.
    s.volume = src->mute ? 0.0f : Clamp(src->volume, 0, 1) * Clamp(v.scale, 0, 1);
    s.pitch = Clamp(src->pitch, 0, 4);
    // One-shots never loop, even on a looping source, so they still end and get removed.
    s.loop = v.main && src->loop;
    s.paused = v.paused;
    return s;
}

void AudioSystem::Record(const AudioClip& clip, std::string source) {
    // A long windowed session drops its oldest entries; scripts never come near this.
    constexpr std::size_t kKept = 20000;
    // Dropping half at once means the costly shift of the vector happens once per 10000 sounds
    // instead of on each one.
    if (played_.size() >= kKept) played_.erase(played_.begin(), played_.begin() + kKept / 2);
    played_.push_back(PlayedSound{clip.path, world_.time().unscaledTime, std::move(source)});
}

int AudioSystem::StartVoice(AudioSource& source, const std::shared_ptr<const AudioClip>& clip, bool main, float scale) {
    Voice v;
    v.id = nextId_++;
    v.source.Reset(&source);
    v.clip = clip;
    v.main = main;
    v.scale = scale;
    v.startFrame = world_.time().frameCount;
    // Needs source, main and scale set first, because SettingsOf reads them. Storing the result
    // lets AfterLateUpdate send only later changes.
    v.sent = SettingsOf(v);
    v.handle = device_.backend().Start(clip, 0, v.sent);
    Record(*clip, source.gameObject().Path());
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::Remove(std::size_t index) {
    if (voices_[index].handle) device_.backend().Stop(voices_[index].handle);
    voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

AudioSystem::Voice* AudioSystem::FindVoice(int id) {
    // Ids start at 1, so 0 stands for no voice.
    for (Voice& v : voices_)
        if (v.id == id && id != 0) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::FindVoice(int id) const { return const_cast<AudioSystem*>(this)->FindVoice(id); }

void AudioSystem::StopVoice(int id) {
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == id) return Remove(i);
}

void AudioSystem::StopVoices(const AudioSource& source) {
    // Goes backwards because Remove shifts only the elements after the index, and those have been
    // checked already.
    for (std::size_t i = voices_.size(); i-- > 0;)
        if (voices_[i].source.raw() == &source && !voices_[i].music) Remove(i);
}

void AudioSystem::PauseVoices(const AudioSource& source, bool paused) {
    // Only sets the flag: BeforeUpdate stops advancing the voice, and the back end hears of it in
    // AfterLateUpdate.
    for (Voice& v : voices_)
        if (v.source.raw() == &source && !v.music) v.paused = paused;
}

bool AudioSystem::AnySounding(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.raw() == &source && !v.music && !v.paused; });
}

void AudioSystem::Seek(int id, double seconds) {
    Voice* v = FindVoice(id);
    if (!v) return;
    v->position = std::clamp(seconds, 0.0, static_cast<double>(v->clip->length));
    if (v->handle) {
        device_.backend().Stop(v->handle);
        // The restart yields a new handle and uses the settings last sent, so the comparison in
        // AfterLateUpdate stays valid.
        v->handle = device_.backend().Start(v->clip, v->position, v->sent);
    }
}

void AudioSystem::BeforeUpdate(World& world) {
    // Positions and fades stand still while the device is paused, so voices stay in step with the
    // sound.
    if (device_.paused()) return;
    const double dt = world.time().unscaledDelta;
    const std::int64_t frame = world.time().frameCount;
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (v.startFrame >= frame || v.paused) {  // a voice started this frame has not sounded yet
            ++i;
            continue;
        }
        if (v.music && v.fadeElapsed < v.fadeLength) {
            v.fadeElapsed = std::min(v.fadeLength, v.fadeElapsed + static_cast<float>(dt));
            // A fade from 0 to 0.8 over 2 s stands at 0.2 after 0.5 s. A length of 0 never gets
            // here, so there is no division by zero.
            v.scale = v.fadeFrom + (v.fadeTo - v.fadeFrom) * (v.fadeElapsed / v.fadeLength);
            if (v.stopAfterFade && v.fadeElapsed >= v.fadeLength) {
                // Remove moves the next voice into this index, so the loop continues without
                // raising i, and v must not be used again.
                Remove(i);
                continue;
            }
        }
        const VoiceSettings s = SettingsOf(v);
        const double length = v.clip->length;
        v.position += dt * s.pitch;
        if (v.position >= length) {
            // An empty clip is removed even when looping, since fmod by 0 would make the position
            // NaN.
            if (!s.loop || length <= 0) {
                Remove(i);
                continue;
            }
            // Keeps the overshoot: a 2 s loop that reaches 2.05 goes on at 0.05, also when one
            // step spans several rounds.
            v.position = std::fmod(v.position, length);
        }
        ++i;
    }
}

void AudioSystem::AfterLateUpdate(World&) {
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        if (!v.music) {
            const AudioSource* src = v.source.get();
            if (!src || !src->isActiveAndEnabled()) {  // destroyed or deactivated without telling us
                Remove(i);
                continue;
            }
        }
        const VoiceSettings s = SettingsOf(v);
        if (s != v.sent) {
            v.sent = s;
            if (v.handle) device_.backend().Update(v.handle, s);
        }
        ++i;
    }
}

// --- music ------------------------------------------------------------------

AudioSystem::Voice* AudioSystem::CurrentMusic() {
    // A tune that is fading out to stop no longer counts as current, though its voice is still in
    // the list.
    for (auto it = voices_.rbegin(); it != voices_.rend(); ++it)
        if (it->music && !it->stopAfterFade) return &*it;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::CurrentMusic() const { return const_cast<AudioSystem*>(this)->CurrentMusic(); }

void AudioSystem::StartFade(Voice& v, float to, float seconds, bool stopAfter) {
    // Starting from the present level lets a new fade take over a running one without a jump.
    v.fadeFrom = v.scale;
    v.fadeTo = Clamp(to, 0, 1);
    v.fadeLength = seconds > 0 ? seconds : 0;
    v.fadeElapsed = 0;
    v.stopAfterFade = stopAfter;
    if (v.fadeLength == 0) v.scale = v.fadeTo;
}

void AudioSystem::PlayMusic(std::string_view clipPath, float fadeInSeconds, float volume, std::string owner) {
    // The tune keeps its position and no new entry is recorded.
    if (Voice* current = CurrentMusic(); current && current->clip->path == clipPath) {
        StartFade(*current, volume, fadeInSeconds, false);
        return;
    }
    // Loaded before the old tune is stopped, so a missing clip leaves the current music playing.
    auto clip = Clip(clipPath, owner);
    if (!clip) return;
    // Must run before the new voice joins the list, or it would stop that one too.
    StopMusic(fadeInSeconds);  // the old tune fades out while the new one fades in
    Voice v;
    v.id = nextId_++;
    v.clip = clip;
    v.music = true;
    // Set before StartFade, which takes the present scale as the start of the fade.
    v.scale = fadeInSeconds > 0 ? 0.0f : Clamp(volume, 0, 1);
    StartFade(v, volume, fadeInSeconds, false);
    v.startFrame = world_.time().frameCount;
    v.sent = SettingsOf(v);
    v.handle = device_.backend().Start(clip, 0, v.sent);
    Record(*clip, std::move(owner));
    voices_.push_back(std::move(v));
}

void AudioSystem::StopMusic(float fadeOutSeconds) {
    for (std::size_t i = voices_.size(); i-- > 0;) {
        Voice& v = voices_[i];
        // Voices already on their way out keep their own fade, even when this call asks for an
        // immediate stop.
        if (!v.music || v.stopAfterFade) continue;
        StartFade(v, 0, fadeOutSeconds, true);
        // BeforeUpdate skips fades of length 0, so an immediate stop has to remove the voice here.
        if (v.fadeLength == 0) Remove(i);
    }
}

void AudioSystem::SetMusicVolume(float volume, float overSeconds) {
    if (Voice* current = CurrentMusic()) StartFade(*current, volume, overSeconds, false);
}

// Turns false as soon as a stop begins, even while the tune is still fading out.
bool AudioSystem::IsMusicPlaying() const { return CurrentMusic() != nullptr; }

std::string AudioSystem::MusicClip() const {
    const Voice* current = CurrentMusic();
    return current ? current->clip->path : std::string();
}

float AudioSystem::MusicVolume() const {
    const Voice* current = CurrentMusic();
    return current ? current->scale : 0.0f;
}

}  // namespace engine
