// The map's speaker switch, wheel and arrow-key scrolling.
#include "game/map/MapControls.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "game/sound/SoundManager.h"

namespace game {

// Speaker and M key input ends in SetSoundAndMusic, wheel and arrow input in ScrollBy. The stored
// settings are what SoundIsOn reads, so SetSoundAndMusic has to write both keys before ShowState
// picks the speaker sprite. Update adds up wheel and key movement and scrolls at most once per
// frame.
void MapControls::Start() { ShowState(); }

void MapControls::Update() {
    engine::Input& input = world().input();
    if (input.GetKeyDown("m")) ToggleSound();
    float pixels = input.mouseScrollDelta() * wheelStep;
    // Unscaled time keeps the key speed the same when game time is slowed or paused. At 1400
    // pixels per second, a frame of 0.02 s moves 28 pixels; the wheel counts notches and needs no
    // time factor.
    const float step = keySpeed * world().time().unscaledDelta;
    if (input.GetKey("up")) pixels += step;
    if (input.GetKey("down")) pixels -= step;
    if (pixels != 0) ScrollBy(pixels);
}

bool MapControls::SoundIsOn() const {
    engine::PrefStore& prefs = world().prefs();
    // A key that was never stored counts as on. With sound 1 and music 0 the result is true, so
    // ToggleSound then switches both off.
    return prefs.GetInt("SoundOn", 1) == 1 || prefs.GetInt("MusicOn", 1) == 1;
}

void MapControls::ToggleSound() { SetSoundAndMusic(!SoundIsOn()); }

void MapControls::SetSoundAndMusic(bool on) {
    engine::PrefStore& prefs = world().prefs();
    SoundManager* sound = SoundManager::Instance(world());
    // Stop_GameplayMusic only acts while music is switched on.
    if (!on && sound) sound->Stop_GameplayMusic();
    // The stop call has to stay above these writes, because it must still find music switched on.
    prefs.SetInt("SoundOn", on ? 1 : 0);
    prefs.SetInt("MusicOn", on ? 1 : 0);
    prefs.Save();  // a setting a parent chose survives a pulled plug
    SoundManager::soundOn = SoundManager::musicOn = on ? 1 : 0;
    // Music that is already playing is left to run on instead of being started again.
    if (on && sound && !sound->IsGameplayMusicPlaying()) sound->Play_GameplayMusic();
    engine::Log::Info(on ? "Sound and music on" : "Sound and music off");
    ShowState();
}

void MapControls::ShowState() {
    if (engine::Image* image = soundButton.get()) image->SetSprite(SoundIsOn() ? spriteOn : spriteOff);
}

void MapControls::ScrollBy(float pixels) {
    engine::ScrollRect* scroll = scrollRect.get();
    engine::GameObject* content = scroll ? scroll->content.get() : nullptr;
    if (!content) return;
    // A scroll rect without a viewport is measured by its own rectangle.
    engine::GameObject* view = scroll->viewport ? scroll->viewport.get() : &scroll->gameObject();
    const engine::RectTransform* c = content->rectTransform();
    const engine::RectTransform* v = view->rectTransform();
    if (!c || !v) return;
    const float hidden = c->WorldRect().height - v->WorldRect().height;
    // Content no taller than the view has nothing to scroll, and the return also keeps the
    // division below from a zero divisor.
    if (hidden <= 0) return;
    // The position is a fraction of the hidden height: with content 3000 high and a view of 1000,
    // 100 pixels move it by 100 / 2000 = 0.05.
    scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() + pixels / hidden);
}

void MapControls::Reflect(engine::TypeBuilder<MapControls>& t) {
    t.Name("MapControls")
        .Base<engine::Component>()
        .Field("scrollRect", &MapControls::scrollRect)
        .Field("soundButton", &MapControls::soundButton)
        .Field("spriteOn", &MapControls::spriteOn)
        .Field("spriteOff", &MapControls::spriteOff)
        .Field("wheelStep", &MapControls::wheelStep)
        .Field("keySpeed", &MapControls::keySpeed)
        .Op("ToggleSound", &MapControls::ToggleSound)
        .Op("SetSoundAndMusic", &MapControls::SetSoundAndMusic);
}

}  // namespace game
