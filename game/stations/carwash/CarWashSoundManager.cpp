// The car wash's sound controller.
#include "game/stations/carwash/CarWashSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "game/RunReset.h"

namespace game {

// The one-shot effects share this path. A null source, a source with no clip, or soundOn at
// anything but 1 means nothing happens, so callers need not check first.
void CarWashSoundManager::PlayFromStart(engine::AudioSource* source) {
    if (source && source->HasClip() && soundOn == 1) {
        // Stopping first makes a repeat request start the clip again from its beginning.
        source->Stop();
        source->Play();
    }
}

void CarWashSoundManager::Play_CarDrive() {
    engine::AudioSource* s = CarDrive.get();
    if (!s || soundOn != 1) return;
    // Stop_CarDrive hands this same source to FadeOut, so pitch and volume are put back to full
    // before each start.
    s->SetPitch(1);
    s->SetVolume(1);
    s->Stop();
    s->Play();
}

void CarWashSoundManager::Stop_CarDrive() { FadeOut(CarDrive.get(), 0.8f); }

// These values are static and outlive the scene's objects, so the base's statics and this class's
// own flag are both put back by hand.
void CarWashSoundManager::ResetClassValues() {
    SceneSoundManager<CarWashSoundManager>::ResetClassValues();
    forceTurnOff = false;
}
static const RunReset resetOnNewRun{&CarWashSoundManager::ResetClassValues};

void CarWashSoundManager::Reflect(engine::TypeBuilder<CarWashSoundManager>& t) {
    using S = CarWashSoundManager;
    // The registered base is SceneSoundController, not the SceneSoundManager template the class
    // names as its direct base. forceTurnOff is static and is not registered.
    t.Name("CarWashSoundManager")
        .Base<SceneSoundController>()
        .Field("ButtonClick", &S::ButtonClick)
        .Field("Correct", &S::Correct)
        .Field("Error", &S::Error)
        .Field("Error2", &S::Error2)
        .Field("Fuel", &S::Fuel)
        .Field("TirePump", &S::TirePump)
        .Field("Sponge", &S::Sponge)
        .Field("WaterHose", &S::WaterHose)
        .Field("Compressor", &S::Compressor)
        .Field("Shears", &S::Shears)
        .Field("Leaves", &S::Leaves)
        .Field("Air", &S::Air)
        .Field("WheelBrush", &S::WheelBrush)
        .Field("RotatingBrush", &S::RotatingBrush)
        .Field("Coins", &S::Coins)
        .Field("CarStart", &S::CarStart)
        .Field("CarDrive2", &S::CarDrive2)
        .Field("Star", &S::Star)
        .Field("CarDrive", &S::CarDrive)
        .Op("Play_ButtonClick", &S::Play_ButtonClick)
        .Op("Play_Error", &S::Play_Error)
        .Op("Play_TaskCompleted", &S::Play_TaskCompleted)
        .Op("Play_CarDrive", &S::Play_CarDrive)
        .Op("Stop_CarDrive", &S::Stop_CarDrive);
}

}  // namespace game
