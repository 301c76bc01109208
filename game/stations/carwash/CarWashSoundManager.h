// The car wash scene's sound controller: one audio source per effect, as
// children of its object.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/sound/SceneSoundController.h"

namespace game {

class CarWashSoundManager final : public SceneSoundManager<CarWashSoundManager> {
public:
    static inline bool forceTurnOff = false;

    using Source = engine::Ref<engine::AudioSource>;
    // PopUpShow and PopUpHide are the base's popUpShow and popUpHide.
    Source ButtonClick, Correct, Error, Error2, Fuel, TirePump, Sponge, WaterHose, Compressor, Shears, Leaves, Air,
        WheelBrush, RotatingBrush, Coins, CarStart, CarDrive2, Star, CarDrive;

    void Start() override { StartMutingFromStore(); }

    void Play_ButtonClick() { PlayFromStart(ButtonClick.get()); }
    void Play_Error() { PlayFromStart(Error.get()); }
    void Play_TaskCompleted() { PlayFromStart(Correct.get()); }
    void Play_CarDrive();
    void Stop_CarDrive();

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<CarWashSoundManager>& t);

private:
    void PlayFromStart(engine::AudioSource* source);
};

}  // namespace game
