// Global sound controller: switches from the store, effects and music.
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "game/RunReset.h"

namespace game {

// The cached reference is trusted only while its controller is not marked duplicate_; otherwise
// the scene is searched and the first unmarked controller becomes the cached one. Returns null
// when there is none, so callers have to test the result.
SoundManager* SoundManager::Instance(engine::World& world) {
    if (SoundManager* cached = instance.get(); cached && !cached->duplicate_) return cached;
    for (SoundManager* found : world.FindObjectsOfType<SoundManager>())
        if (!found->duplicate_) {
            instance.Reset(found);
            return found;
        }
    return nullptr;
}

// The first controller to wake becomes the instance and is kept across scenes; a later one marks
// itself and destroys its whole object.
void SoundManager::Awake() {
    // A second controller would play every effect twice and restart the music.
    for (SoundManager* other : world().FindObjectsOfType<SoundManager>(true))
        if (other != this && !other->duplicate_) {
            // Marked before Destroy, so that Instance and the Awake of other controllers pass over
            // this one if a search still finds it.
            duplicate_ = true;
            world().Destroy(&gameObject());
            return;
        }
    instance.Reset(this);
    world().KeepAcrossScenes(&gameObject());
}

// Whether "SoundOn" exists decides for both switches, which is why a first start writes the two
// keys together.
void SoundManager::Start() {
    engine::PrefStore& prefs = world().prefs();
    if (prefs.HasKey("SoundOn")) {
        musicOn = prefs.GetInt("MusicOn");
        soundOn = prefs.GetInt("SoundOn");
    } else {
        prefs.SetInt("SoundOn", 1);
        prefs.SetInt("MusicOn", 1);
        soundOn = musicOn = 1;
    }
    world().platform().SetScreenSleep(false);
}

// Stays silent without a source, without a clip, or when soundOn holds anything but 1.
void SoundManager::PlayEffect(const engine::Ref<engine::AudioSource>& source) {
    engine::AudioSource* s = source.get();
    if (s && s->HasClip() && soundOn == 1) s->Play();
}

void SoundManager::Play_ButtonClick() { PlayEffect(buttonClick); }
void SoundManager::Play_LevelFinished() { PlayEffect(levelFinished); }
void SoundManager::Play_BadgeEarned() { PlayEffect(badgeEarned); }
void SoundManager::Play_ChangeClothes() { PlayEffect(changeClothes); }
void SoundManager::Play_ItemInPlace() { PlayEffect(itemInPlace); }

void SoundManager::Play_GameplayMusic() {
    engine::AudioSource* s = gameplayMusic.get();
    if (s && s->HasClip() && musicOn == 1) s->Play();
}

// Acts only while musicOn is 1, so the music has to be stopped before that switch is cleared.
void SoundManager::Stop_GameplayMusic() {
    engine::AudioSource* s = gameplayMusic.get();
    if (s && s->HasClip() && musicOn == 1) s->Stop();
}

bool SoundManager::IsGameplayMusicPlaying() const {
    const engine::AudioSource* s = gameplayMusic.get();
    return s && s->isPlaying();
}

// These values are static and outlive a World; without the reset a new run would start with the
// switches of the last one.
void SoundManager::ResetClassValues() {
    musicOn = 1;
    soundOn = 1;
    forceTurnOff = false;
    instance.Reset();
}
static const RunReset resetOnNewRun{&SoundManager::ResetClassValues};

// The switches, the instance and duplicate_ are left out because they are run state, not scene
// settings.
void SoundManager::Reflect(engine::TypeBuilder<SoundManager>& t) {
    t.Name("SoundManager")
        .Base<engine::Component>()
        .Field("gameplayMusic", &SoundManager::gameplayMusic)
        .Field("buttonClick", &SoundManager::buttonClick)
        .Field("levelFinished", &SoundManager::levelFinished)
        .Field("badgeEarned", &SoundManager::badgeEarned)
        .Field("changeClothes", &SoundManager::changeClothes)
        .Field("itemInPlace", &SoundManager::itemInPlace)
        .Op("Play_ButtonClick", &SoundManager::Play_ButtonClick)
        .Op("Play_LevelFinished", &SoundManager::Play_LevelFinished)
        .Op("Play_BadgeEarned", &SoundManager::Play_BadgeEarned)
        .Op("Play_ChangeClothes", &SoundManager::Play_ChangeClothes)
        .Op("Play_ItemInPlace", &SoundManager::Play_ItemInPlace)
        .Op("Play_GameplayMusic", &SoundManager::Play_GameplayMusic)
        .Op("Stop_GameplayMusic", &SoundManager::Stop_GameplayMusic);
}

}  // namespace game
