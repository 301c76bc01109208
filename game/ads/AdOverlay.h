// The card an advert is shown on: a full-screen overlay with a friendly
// "advert" panel, a countdown and a close button. It lives above every scene
// until it is closed; a video closed before its countdown ends earns nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/ads/AdProvider.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

namespace game {

class AdOverlay final : public engine::Component {
public:
    // Set in the prefab.
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Button> closeButton;
    // Run time.
    std::string advertKind;  // "interstitial" or "video", for dumps and checks
    float secondsLeft = 0;
    bool finished = false;

    void Configure(ads::AdvertKind kind, float seconds);
    ads::AdvertKind kind() const { return kind_; }

    void Update() override;
    // The close button.
    void Close();
    // Runs the countdown out at once (the driver's "ads watch full").
    void FinishNow();
    // A tap that leaves the game for the advertiser (not offered on the card).
    void LeaveApplication();

    static void Reflect(engine::TypeBuilder<AdOverlay>& t);

private:
    void ShowCountdown();
    ads::AdvertKind kind_ = ads::AdvertKind::None;
    bool closed_ = false;
    int shownSeconds_ = -1;
};

}  // namespace game
