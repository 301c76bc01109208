// Desktop controls of the map beside its touch ones: the speaker button and the
// M key switch sound and music together (stored in "SoundOn" and "MusicOn",
// effective at once); the mouse wheel and the arrow keys scroll the road.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace game {

class MapControls final : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Image> soundButton;  // shows spriteOn or spriteOff
    std::string spriteOn, spriteOff;
    float wheelStep = 160;      // reference pixels per wheel notch
    float keySpeed = 1400;      // reference pixels per second while an arrow key is held

    void Start() override;
    void Update() override;

    // Both switches on when either is on now, else both off.
    void ToggleSound();
    void SetSoundAndMusic(bool on);
    bool SoundIsOn() const;
    // Moves the road by `pixels` (positive: towards its top); clamped at the ends.
    void ScrollBy(float pixels);

    static void Reflect(engine::TypeBuilder<MapControls>& t);

private:
    void ShowState();
};

}  // namespace game
