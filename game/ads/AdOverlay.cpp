// Countdown and buttons of the advert card.
#include "game/ads/AdOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

// Runs one advert card from its first text to its removal. Configure fills in the texts and
// restarts the countdown, Update takes real time off it each frame, and FinishNow and Close report
// the end and the closing to the provider. The finished and closed_ flags make each of those
// reports happen once.
void AdOverlay::Configure(ads::AdvertKind kind, float seconds) {
    kind_ = kind;
    advertKind = ads::AdvertKindName(kind);
    secondsLeft = seconds;
    finished = false;
    if (titleText) titleText->SetText(kind == ads::AdvertKind::Video ? "Advert video" : "Advert");
    if (messageText)
        messageText->SetText(kind == ads::AdvertKind::Video
                                 ? "Watch to the end for your reward!"
                                 : "A short break for grown-ups. The trip goes on in a moment!");
    shownSeconds_ = -1;
    ShowCountdown();
}

void AdOverlay::ShowCountdown() {
    if (!countdownText) return;
    if (finished) {
        countdownText->SetText(kind_ == ads::AdvertKind::Video ? "Well done! Your reward is ready." : "All done!");
        return;
    }
    // Rounded up, so 4.2 seconds left shows 5 and the last fraction of a second still shows 1.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    // The text is set only when the whole number changes; the -1 from Configure matches no
    // countdown, so the first number is written.
    if (whole == shownSeconds_) return;
    shownSeconds_ = whole;
    countdownText->SetText(std::to_string(whole));
}

void AdOverlay::Update() {
    // A kept overlay follows the screen of whichever scene is shown under it.
    if (auto* canvas = GetComponent<engine::Canvas>(); canvas && canvas->isRootCanvas()) canvas->FitToScreen();
    if (closed_ || finished) return;
    // Adverts run on real time: a paused game does not stop them.
    secondsLeft -= world().time().unscaledDelta;
    if (secondsLeft <= 0) {
        FinishNow();
        return;
    }
    ShowCountdown();
}

void AdOverlay::FinishNow() {
    if (closed_ || finished) return;
    // The last frame can overshoot, as 0.01 left minus 0.016 gives -0.006, so the value is set to
    // exactly zero.
    secondsLeft = 0;
    finished = true;
    // Needs finished set first, since ShowCountdown picks the closing words by it.
    ShowCountdown();
    ads::AdvertProvider::Get().AdvertFinished(*this);
}

void AdOverlay::Close() {
    if (closed_) return;
    // Set before the provider is told, so a repeated Close, or a later FinishNow or
    // LeaveApplication, returns at once.
    closed_ = true;
    ads::AdvertProvider::Get().AdvertClosed(*this);
    world().Destroy(&gameObject());
}

void AdOverlay::LeaveApplication() {
    if (closed_) return;
    ads::AdvertProvider::Get().AdvertLeftApplication(*this);
}

void AdOverlay::Reflect(engine::TypeBuilder<AdOverlay>& t) {
    t.Name("AdOverlay")
        .Base<engine::Component>()
        .Field("titleText", &AdOverlay::titleText)
        .Field("messageText", &AdOverlay::messageText)
        .Field("countdownText", &AdOverlay::countdownText)
        .Field("closeButton", &AdOverlay::closeButton)
        .Field("advertKind", &AdOverlay::advertKind)
        .Field("secondsLeft", &AdOverlay::secondsLeft)
        .Field("finished", &AdOverlay::finished)
        .Op("Close", &AdOverlay::Close)
        .Op("FinishNow", &AdOverlay::FinishNow)
        .Op("LeaveApplication", &AdOverlay::LeaveApplication);
}

}  // namespace game
