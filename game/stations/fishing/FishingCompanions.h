// The chest popup's animation events, the tutorial hand of the first round and
// the fishing scene's sound controller.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/audio/AudioSource.h"
#include "game/sound/SceneSoundController.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace game {

class AnimEventsChest final : public engine::Component {
public:
    engine::Ref<engine::GameObject> Coin1, Coin2, Coin3, Coin1a, Coin2a, Coin3a, CoinsDestination;
    engine::Ref<engine::Animator> Pingvin;
    engine::Vec3 lp1{0, 0, 0}, lp2{0, 0, 0}, lp3{0, 0, 0};

    void AnimEvent_CollectCoins();
    void AnimEvent_EndCollectCoins();
    void AnimEvent_CollectTime();
    void AnimEvent_CollectEmpty();
    void AnimEvent_PengunHappy();
    void AnimEvent_PengunIdle();

    static void Reflect(engine::TypeBuilder<AnimEventsChest>& t);

private:
    engine::Task MoveToDestination();
    engine::SequenceHandle move_{};
};

class TutorialFishing final : public engine::Component {
public:
    // The static members belong to the class and not to the scene object, so their values stay
    // when a scene is left until something resets them.
    static inline engine::Ref<TutorialFishing> instance;
    static inline bool bTutorial = false;
    static inline bool bPause = false;
    static inline float timeLeftToShowHelp = 3;
    static inline float ShowHelpPeriod = 3;
    // The fish spawner fills this with the second fish of the starting set. It keeps its earlier
    // value when that spawn gives no fish.
    static inline engine::Ref<engine::GameObject> copyPositionTransform;

    engine::Ref<engine::Animator> animTutorial;
    bool bHidden = true;
    engine::Color visibleCol{1, 1, 1, 0.5f};
    // Differs from visibleCol in alpha alone, so a fade between the two leaves the tint unchanged.
    engine::Color hiddenCol{1, 1, 1, 0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void StartTutorial();
    void StopTutorial();
    void TestTutorial();

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<TutorialFishing>& t);

private:
    engine::Task StartPointingAndHide();
    void EndTutorial();
};

// Passes itself to its base as the template argument. The creatures reach it through
// Instance(world) and skip the sound when that gives null, so a scene without this object still
// runs.
class FishingSoundManager final : public SceneSoundManager<FishingSoundManager> {
public:
    engine::Ref<engine::AudioSource> GameplayMusic, ButtonClick, ChestPopupTime, ChestPopupCoins, ChestPopupEmpty,
        OctopusInk, FishCaught, FishMissed, ChestCaught, LevelFinished, TimeCountdown, notEnoughFishes, FaultNoCoins,
        MenuMusic, Coins;

    void Start() override;
    void Play_ButtonClick();
    void Play_NotEnoughFishes();
    // Both music calls have empty bodies, so calling them here leaves GameplayMusic and MenuMusic
    // as they are.
    void Play_Music() {}
    void Stop_Music() {}
    void FadeOutAndIn(engine::AudioSource* sound, float time);
    // Plays or stops a source by its field name (scene wiring, tests).
    void Play(engine::AudioSource* sound) { Play_Sound(sound); }

    static void Reflect(engine::TypeBuilder<FishingSoundManager>& t);

private:
    // Takes a Ref where FadeOutAndIn takes a raw pointer, because a sequence can go on after the
    // call that started it has returned.
    engine::Task FadeOutAndInSeq(engine::Ref<engine::AudioSource> sound, float time);
};

}  // namespace game
