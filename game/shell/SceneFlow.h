// The start-up chain and the in-between scene of every transition: the intro
// and loading animations' receivers, the splash that counts launches, the
// "EmptyScene" that turns the screen before the target scene loads, and the
// small receivers that animations call by name.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Image;
class Text;
}

namespace game {

class SplashScene final : public engine::Component {
public:
    int appStartedNumber = 0;
    float myProgress = 0;
    std::string sceneToLoad;

    void Start() override;
    static void Reflect(engine::TypeBuilder<SplashScene>& t);

private:
    engine::Task Progress();
};

class EmptySceneLoading final : public engine::Component {
public:
    // The curtain picture for each orientation (the in-between scene shows it whole).
    std::string portraitCurtain = "art/ui/curtain_portrait.png";
    std::string landscapeCurtain = "art/ui/curtain_landscape.png";

    void Awake() override;
    void Start() override;
    static bool IsLandscapeScene(const std::string& scene);
    static void Reflect(engine::TypeBuilder<EmptySceneLoading>& t);

private:
    engine::Task LoadTarget();
    engine::Image* CurtainPicture() const;
    bool landscape_ = false;
};

class IntroLoading final : public engine::Component {
public:
    void LoadSpashScreen();
    static void Reflect(engine::TypeBuilder<IntroLoading>& t);
};

class AnimEvents final : public engine::Component {
public:
    engine::Ref<engine::Text> thermometerText;
    double thermometerValue = 35.5;

    void LoadScene();
    void PlayButtonClickSound(int playButtonSound);
    void PlayBadgeSound();
    void AddValueToThemometer();
    void PlaySound(const std::string& soundName);
    void SetOrderInLayer();
    void CarTurnOn();
    void CarTurnOff();

    static void Reflect(engine::TypeBuilder<AnimEvents>& t);

private:
    void SetFirstChildAnimator(bool on);
};

class AnimationEvents final : public engine::Component {
public:
    void StartParticles() {}
    void CarouselSelectedAnimationOver() {}
    void CarouselSelectRoomShowAnimationEnded() {}
    void CarouselSelectRoomHideAnimationEnded() {}
    static void Reflect(engine::TypeBuilder<AnimationEvents>& t);
};

}  // namespace game
