// Driver commands for the offline ad provider: whether the network has
// adverts, watching the advert on screen to its end or closing it early, and
// the check of which advert is on screen.
#pragma once

namespace engine {
class Driver;
}

namespace game::ads {

// ads video available|unavailable, ads interstitial available|unavailable,
// ads watch full|close-early, and expect ad video|interstitial|none.
void RegisterAdsDriverCommands(engine::Driver& driver);

}  // namespace game::ads
