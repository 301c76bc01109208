/*
 * Plays the button click or the photo sound on request, provided that its source is set, has a
 * clip and soundOn is exactly 1; otherwise the request is dropped silently.
 */
#include "game/stations/artschool/PaintingSoundManager.h"

#include "game/RunReset.h"

namespace game {

static const RunReset resetOnNewRun{&PaintingSoundManager::ResetClassValues};

void PaintingSoundManager::Play_ButtonClick() {
    if (buttonClick && buttonClick->HasClip() && soundOn == 1) buttonClick->Play();
}

void PaintingSoundManager::Play_TakePhotoSound() {
    if (takePhoto && takePhoto->HasClip() && soundOn == 1) takePhoto->Play();
}

void PaintingSoundManager::Reflect(engine::TypeBuilder<PaintingSoundManager>& t) {
    // The two switches are bound through their getters and setters, the sources as plain members.
    // The sources may stay unset, since both play methods check them first.
    t.Name("PaintingSoundManager")
        .Base<SceneSoundController>()
        .Field("buttonClick", &PaintingSoundManager::buttonClick)
        .Field("takePhoto", &PaintingSoundManager::takePhoto)
        .Field("soundOn", &PaintingSoundManager::GetSoundOn, &PaintingSoundManager::SetSoundOn)
        .Field("musicOn", &PaintingSoundManager::GetMusicOn, &PaintingSoundManager::SetMusicOn)
        .Op("Play_ButtonClick", &PaintingSoundManager::Play_ButtonClick)
        .Op("Play_TakePhotoSound", &PaintingSoundManager::Play_TakePhotoSound);
}

}  // namespace game
