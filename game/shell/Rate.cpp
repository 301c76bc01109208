// Rate popup: lights the pressed stars, opens the store page and closes.
#include "game/shell/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/shell/MenuManager.h"

namespace game {

using engine::Log;

namespace {
// Takes the player's answer to the rate popup and records it before the popup goes away. A star
// press goes from RateClicked, which stores the answer, into RateSequence, which lights the stars,
// opens the store page and closes the popup after a pause. A refusal stores the same value and
// closes straight away. Both ways end in ClosePopUp, which looks up the MenuManager on "Canvas" at
// that moment, so nothing has to be wired in the scene.
constexpr const char* kStorePage = "market://details?id=com.brightowl.pinewander";
}

void Rate::Start() { rateURL = kStorePage; }

// A second press returns early, so the sequence and the store page start once. The answer is saved
// before the sequence starts, so it is already on disk when the store page takes the player out of
// the game.
void Rate::RateClicked(int stars) {
    if (rateClicked) return;
    alreadyRated = 1;
    world().prefs().SetInt("alreadyRated", 1);
    world().prefs().Save();
    rateClicked = true;
    StartSequence(RateSequence(stars));
}

engine::Task Rate::RateSequence(int stars) {
    // Star objects are numbered from 1: a press of 3 enables StarBG1 to StarBG3. With 0 no star
    // lights, yet the store page still opens.
    for (int i = 1; i <= stars; ++i) {
        const std::string path = "PopUpRate/AnimationHolder/Body/ContentHolder/StarsHolder/StarBG" + std::to_string(i) + "/Star";
        engine::GameObject* star = world().Find(path);
        if (auto* image = star ? star->GetComponent<engine::Image>() : nullptr) image->SetEnabled(true);
        else Log::Warning("No star image at " + path);
    }
    world().platform().OpenURL(rateURL.empty() ? kStorePage : rateURL);
    co_await engine::WaitSeconds{0.5f};
    HideRateMenu(world().Find("PopUpRate"));
    co_await engine::NextFrame{};
    alreadyRated = 1;
    world().prefs().SetInt("alreadyRated", 1);
}

void Rate::NoThanks() {
    alreadyRated = 1;
    world().prefs().SetInt("alreadyRated", 1);
    world().prefs().Save();
    ClosePopUp(world().Find("PopUpRate"));
}

void Rate::ShowRateMenu() {
    // Playing on a hidden popup would do nothing.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) {
        Log::Warning("Rate popup has no animation");
        return;
    }
    animator->Play("Open");
    // Play starts the animation directly; the bool is set as well only where the animation has
    // that parameter.
    if (animator->HasParameter("IsOpen")) animator->SetBool("IsOpen", true);
}

void Rate::HideRateMenu(engine::GameObject* popup) { ClosePopUp(popup); }

void Rate::ClosePopUp(engine::GameObject* popup) {
    if (!popup) {
        Log::Warning("Rate: no popup to close");
        return;
    }
    engine::GameObject* canvas = world().Find("Canvas");
    MenuManager* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
    if (!menus) {
        Log::Warning("Rate: no MenuManager on \"Canvas\"; the popup is hidden at once");
        popup->SetActive(false);
        return;
    }
    menus->HidePopUp(popup);
}

void Rate::ResetClassValues() {
    appStartedNumber = 0;
    alreadyRated = 0;
}
// Class-wide values outlive the component, so they need this reset; rateURL and rateClicked belong
// to each instance and are not touched.
static const RunReset resetOnNewRun{&Rate::ResetClassValues};

void Rate::Reflect(engine::TypeBuilder<Rate>& t) {
    t.Name("Rate")
        .Base<engine::Component>()
        .Field("rateURL", &Rate::rateURL)
        .Field("rateUrlAndroid", &Rate::rateUrlAndroid)
        .Field("rateUrlIOS", &Rate::rateUrlIOS)
        .Field("rateUrlWinPhone", &Rate::rateUrlWinPhone)
        .Field("rateUrlWinStore", &Rate::rateUrlWinStore)
        .Field("rateUrlMAC", &Rate::rateUrlMAC)
        .Field("rateClicked", &Rate::rateClicked)
        .Op("RateClicked", &Rate::RateClicked)
        .Op("NoThanks", &Rate::NoThanks)
        .Op("ShowRateMenu", &Rate::ShowRateMenu)
        .Op("HideRateMenu", &Rate::HideRateMenu);
}

}  // namespace game
