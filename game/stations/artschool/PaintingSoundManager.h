// The art school's sound controller: a click for the buttons and the camera shutter for the
// photo, both respecting the player's sound switch; keeps the screen awake while painting.
#pragma once

#include "engine/audio/AudioSource.h"
#include "game/sound/SceneSoundController.h"

namespace game {

class PaintingSoundManager final : public SceneSoundManager<PaintingSoundManager> {
public:
    engine::Ref<engine::AudioSource> buttonClick;
    engine::Ref<engine::AudioSource> takePhoto;

    PaintingSoundManager() { fadeStyle = FadeStyle::StopAtSilence; }

    void Start() override { StartReadingStore(false); }
    void Play_ButtonClick();
    void Play_TakePhotoSound();
    int GetSoundOn() const { return soundOn; }
    void SetSoundOn(int v) { soundOn = v; }
    int GetMusicOn() const { return musicOn; }
    void SetMusicOn(int v) { musicOn = v; }

    static void Reflect(engine::TypeBuilder<PaintingSoundManager>& t);
};

}  // namespace game
