// The doctor's scene sound controller. Doctor components never hold audio
// sources: they ask for a sound by name, ask whether it plays, and stop it with
// a short fade. The name tables below say which names each operation accepts.
#pragma once

#include <string>

#include "game/sound/SceneSoundController.h"

namespace game {

class DoctorSoundManager final : public SceneSoundManager<DoctorSoundManager> {
public:
    static constexpr float kFadeStep = 0.03f;

    // One audio source per effect (children of the controller, set in the scene).
    engine::Ref<engine::AudioSource> smallParticle, bigParticle, iceMelting, liquidSuck, rendgenSound, laserSound,
        spraySound, bandageSound, powderSound, pressurePumpSound, dryerSound, fillingSound, stetoscopeSound,
        boneMatchedSound, woundStichedSound, smallClockSound, characterSelected, cameraSound, cremeTubeSound,
        spongeSound, glassSound, snowShowelSound, iceHammerSound, electroshockSound, thermometerSound, blanketSound,
        scissorsSound, dressingSound, syrupSound, fruitInBlenderSound, wrongFruitBlenderedSound;

    void Start() override;
    void OnDestroy() override;

    // The scene's instance (looked up again once the last one is gone).
    static DoctorSoundManager* Find(engine::World& world);
    static void PlaySound(engine::World& world, const std::string& soundName);
    static bool IsSoundPlaying(engine::World& world, const std::string& soundName);
    static void StopSound(engine::World& world, const std::string& soundName);
    void ToggleSound();

    // What each name means to each operation; null when the name is not accepted.
    engine::AudioSource* PlayTarget(const std::string& soundName) const;
    engine::AudioSource* IsPlayingTarget(const std::string& soundName) const;
    engine::AudioSource* StopTarget(const std::string& soundName) const;

    static void Reflect(engine::TypeBuilder<DoctorSoundManager>& t);

private:
    // Operation forms for event lists and animation events.
    void PlaySoundOp(const std::string& soundName) { PlaySound(world(), soundName); }
    void StopSoundOp(const std::string& soundName) { StopSound(world(), soundName); }
};

}  // namespace game
