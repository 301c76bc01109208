// The rate-the-game popup: a star press opens the store page and never asks
// again; "no thanks" never asks again either.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class Rate final : public engine::Component {
public:
    std::string rateURL;
    // Set in the scene, not read by the logic.
    std::string rateUrlAndroid, rateUrlIOS, rateUrlWinPhone, rateUrlWinStore, rateUrlMAC;
    bool rateClicked = false;

    // Class-wide mirrors of the stored keys.
    static inline int appStartedNumber = 0;
    static inline int alreadyRated = 0;

    void Start() override;

    void RateClicked(int stars);
    void NoThanks();
    void ShowRateMenu();
    void HideRateMenu(engine::GameObject* popup);

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<Rate>& t);

private:
    engine::Task RateSequence(int stars);
    void ClosePopUp(engine::GameObject* popup);
};

}  // namespace game
