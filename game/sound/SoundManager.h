// The global sound controller: survives every scene, holds the two switches
// "SoundOn"/"MusicOn" read at its start, and plays the few sounds every scene
// needs plus the looping gameplay music.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace game {

class SoundManager final : public engine::Component {
public:
    // Set in the scene: one source per sound, each with its clip.
    engine::Ref<engine::AudioSource> gameplayMusic, buttonClick, levelFinished, badgeEarned, changeClothes, itemInPlace;

    // Class-wide (reset for every run in ResetClassValues).
    static inline int musicOn = 1;
    static inline int soundOn = 1;
    static inline bool forceTurnOff = false;
    static inline engine::Ref<SoundManager> instance;

    static SoundManager* Instance(engine::World& world);

    void Awake() override;
    void Start() override;

    void Play_ButtonClick();
    void Play_LevelFinished();
    void Play_BadgeEarned();
    void Play_ChangeClothes();
    void Play_ItemInPlace();
    void Play_GameplayMusic();
    void Stop_GameplayMusic();
    bool IsGameplayMusicPlaying() const;

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<SoundManager>& t);

private:
    void PlayEffect(const engine::Ref<engine::AudioSource>& source);
    bool duplicate_ = false;
};

// A marker some scenes carry; it does nothing.
class SoundSettings final : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SoundSettings>& t) { t.Name("SoundSettings").Base<engine::Component>(); }
};

}  // namespace game
