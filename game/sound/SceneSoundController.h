// The pattern every station's sound controller follows (car wash, fishing,
// art school, doctor): the shared "SoundOn"/"MusicOn" switches, audio sources
// as children of the controller's object, play-if-not-playing, delayed clips
// and per-frame fades. A station derives from SceneSoundManager<Itself> to get
// its own class-wide switches and Instance:
//
//   class CarWashSoundManager final : public SceneSoundManager<CarWashSoundManager> {
//       void Start() override { StartMutingFromStore(); }
//       static void Reflect(engine::TypeBuilder<CarWashSoundManager>& t) {
//           t.Name("CarWashSoundManager").Base<SceneSoundController>();
//       }
//   };
//
// and registers its reset beside its definition:
//   static const RunReset resetOnNewRun{&CarWashSoundManager::ResetClassValues};
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
class AudioSource;
}

namespace game {

// How FadeOut ends: below 0.05 then the old volume back (car wash, fishing);
// at exactly 0 then the old volume back (art school); at 0 then volume 1 (doctor).
enum class FadeStyle { StopBelowThreshold, StopAtSilence, StopAtSilenceFullVolume };
constexpr std::array<std::string_view, 3> EnumNames(FadeStyle) {
    return {"StopBelowThreshold", "StopAtSilence", "StopAtSilenceFullVolume"};
}

class SceneSoundController : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::AudioSource> popUpShow, popUpHide;
    FadeStyle fadeStyle = FadeStyle::StopBelowThreshold;

    // The concrete class's class-wide switches.
    virtual int& SoundSwitch() = 0;
    virtual int& MusicSwitch() = 0;

    // Start variants: car wash and fishing mute or unmute the children from the
    // store (first start: SetSound(true)); art school and doctor only read the
    // store, and on a first start the doctor stores 1s while the art school keeps its defaults.
    void StartMutingFromStore();
    void StartReadingStore(bool storeDefaultsWhenAbsent);

    void SetSound(bool bEnabled);
    void MuteAllSounds();
    void UnmuteAllSounds();
    void Play_Sound(engine::AudioSource* sound);
    void Stop_Sound(engine::AudioSource* sound);
    void PlayClip(engine::AudioSource* clip, float time);
    void Play_PopUpShow(float time);
    void Play_PopUpHide(float time);
    // `time` is the volume taken off per frame.
    void FadeOut(engine::AudioSource* sound, float time);

    static void Reflect(engine::TypeBuilder<SceneSoundController>& t);

private:
    void SetChildrenMuted(bool muted);
    engine::Task PlayClipLater(engine::Ref<engine::AudioSource> clip, float time);
    engine::Task Fade(engine::Ref<engine::AudioSource> sound, float step);
    // Event-list forms: the audio source on the given object.
    void Play_SoundOn(engine::GameObject* o);
    void Stop_SoundOn(engine::GameObject* o);
};

template <class Derived>
class SceneSoundManager : public SceneSoundController {
public:
    static inline int musicOn = 1;
    static inline int soundOn = 1;
    static inline engine::Ref<Derived> instance;

    static Derived* Instance(engine::World& world) {
        if (!instance)
            if (Derived* found = world.FindObjectOfType<Derived>()) instance.Reset(found);
        return instance.get();
    }
    static void ResetClassValues() {
        musicOn = 1;
        soundOn = 1;
        instance.Reset();
    }

    int& SoundSwitch() override { return soundOn; }
    int& MusicSwitch() override { return musicOn; }
    void Awake() override { instance.Reset(static_cast<Derived*>(this)); }
};

}  // namespace game
