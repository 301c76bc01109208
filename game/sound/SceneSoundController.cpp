// The shared behaviour of the station sound controllers.
#include "game/sound/SceneSoundController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"

namespace game {

// Gives station sound controllers their common behaviour on top of the switches that the derived
// class supplies. One of the two start methods brings the switches in line with the store; after
// that SetSound changes store, child sources and switch together. Play_Sound and the pop-up
// methods check the switch, while delayed clips and fades run as sequences that hold a Ref,
// because a source may disappear while they wait.
void SceneSoundController::StartMutingFromStore() {
    engine::PrefStore& prefs = world().prefs();
    if (prefs.HasKey("SoundOn")) {
        SoundSwitch() = prefs.GetInt("SoundOn", 1);
        SetChildrenMuted(SoundSwitch() == 0);
    } else {
        SetSound(true);
    }
    MusicSwitch() = prefs.GetInt("MusicOn", 1);
    world().platform().SetScreenSleep(false);
}

// Only "SoundOn" is tested to tell a first start. Without it and without the flag, store and
// switches stay as they are. The children's mute state is not touched in either case.
void SceneSoundController::StartReadingStore(bool storeDefaultsWhenAbsent) {
    engine::PrefStore& prefs = world().prefs();
    if (prefs.HasKey("SoundOn")) {
        MusicSwitch() = prefs.GetInt("MusicOn");
        SoundSwitch() = prefs.GetInt("SoundOn");
    } else if (storeDefaultsWhenAbsent) {
        prefs.SetInt("SoundOn", 1);
        prefs.SetInt("MusicOn", 1);
        SoundSwitch() = MusicSwitch() = 1;
    }
    world().platform().SetScreenSleep(false);
}

void SceneSoundController::SetSound(bool bEnabled) {
    world().prefs().SetInt("SoundOn", bEnabled ? 1 : 0);
    SetChildrenMuted(!bEnabled);
    SoundSwitch() = world().prefs().GetInt("SoundOn");
}

// Reaches direct children only; sources deeper down or on the controller itself are not affected.
void SceneSoundController::SetChildrenMuted(bool muted) {
    for (const auto& child : gameObject().children())
        if (auto* source = child->GetComponent<engine::AudioSource>()) source->SetMute(muted);
}

void SceneSoundController::MuteAllSounds() { SetChildrenMuted(true); }
void SceneSoundController::UnmuteAllSounds() { SetChildrenMuted(false); }

void SceneSoundController::Play_Sound(engine::AudioSource* sound) {
    // A source that is already playing is left to finish, so repeated calls do not restart it.
    if (!sound || sound->isPlaying()) return;
    if (SoundSwitch() == 1) sound->Play();
}

void SceneSoundController::Stop_Sound(engine::AudioSource* sound) {
    if (sound && sound->isPlaying()) sound->Stop();
}

// Does not look at the sound switch. The pop-up methods check it before calling, so what counts is
// its state at the request, not when the delay ends.
void SceneSoundController::PlayClip(engine::AudioSource* clip, float time) {
    if (!clip) return;
    StartSequence(PlayClipLater(engine::Ref<engine::AudioSource>(clip), time));
}

engine::Task SceneSoundController::PlayClipLater(engine::Ref<engine::AudioSource> clip, float time) {
    co_await engine::WaitSeconds{time};
    if (engine::AudioSource* s = clip.get()) s->Play();
}

void SceneSoundController::Play_PopUpShow(float time) {
    if (engine::AudioSource* s = popUpShow.get(); s && s->HasClip() && SoundSwitch() == 1) PlayClip(s, time);
}

void SceneSoundController::Play_PopUpHide(float time) {
    if (engine::AudioSource* s = popUpHide.get(); s && s->HasClip() && SoundSwitch() == 1) PlayClip(s, time);
}

void SceneSoundController::FadeOut(engine::AudioSource* sound, float time) {
    if (!sound) return;
    StartSequence(Fade(engine::Ref<engine::AudioSource>(sound), time));
}

engine::Task SceneSoundController::Fade(engine::Ref<engine::AudioSource> sound, float step) {
    engine::AudioSource* s = sound.get();
    if (!s) co_return;
    // Taken before the first step, since the loop lowers the source's own volume and two of the
    // styles put this value back.
    const float remembered = s->volume;
    const float floor = fadeStyle == FadeStyle::StopBelowThreshold ? 0.05f : 0.0f;
    // A step of zero or less would never get anywhere: stop at once instead.
    if (step > 0)
        while (s->volume > floor) {
            // With volume 1, step 0.3 and floor 0.05 the volume goes 0.7, 0.4, 0.1, 0 and the loop
            // ends after four frames; the max keeps the last step from going below zero.
            s->SetVolume(std::max(0.0f, s->volume - step));
            co_await engine::NextFrame{};
            // Looked up again after each wait, as the source may have been destroyed during the
            // frame.
            if (!(s = sound.get())) co_return;
        }
    s->Stop();
    // Set after Stop, so the restored volume is not heard but is ready for the next play.
    s->SetVolume(fadeStyle == FadeStyle::StopAtSilenceFullVolume ? 1.0f : remembered);
}

void SceneSoundController::Play_SoundOn(engine::GameObject* o) {
    Play_Sound(o ? o->GetComponent<engine::AudioSource>() : nullptr);
}
void SceneSoundController::Stop_SoundOn(engine::GameObject* o) {
    Stop_Sound(o ? o->GetComponent<engine::AudioSource>() : nullptr);
}

void SceneSoundController::Reflect(engine::TypeBuilder<SceneSoundController>& t) {
    // "Play_Sound" and "Stop_Sound" are bound to the forms taking an object, so event lists name
    // the object that carries the source.
    t.Name("SceneSoundController")
        .Base<engine::Component>()
        .Field("popUpShow", &SceneSoundController::popUpShow)
        .Field("popUpHide", &SceneSoundController::popUpHide)
        .Field("fadeStyle", &SceneSoundController::fadeStyle)
        .Op("SetSound", &SceneSoundController::SetSound)
        .Op("MuteAllSounds", &SceneSoundController::MuteAllSounds)
        .Op("UnmuteAllSounds", &SceneSoundController::UnmuteAllSounds)
        .Op("Play_Sound", &SceneSoundController::Play_SoundOn)
        .Op("Stop_Sound", &SceneSoundController::Stop_SoundOn)
        .Op("Play_PopUpShow", &SceneSoundController::Play_PopUpShow)
        .Op("Play_PopUpHide", &SceneSoundController::Play_PopUpHide);
}

}  // namespace game
