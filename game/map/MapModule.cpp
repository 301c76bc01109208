// Registration of the map, badge, ads and daily-reward classes.
#include "game/map/MapModule.h"

#include "engine/core/Reflection.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdsDriverCommands.h"
#include "game/ads/AdsManager.h"
#include "game/ads/DailyRewards.h"
#include "game/map/BadgesScript.h"
#include "game/map/LevelSelectManager.h"
#include "game/map/LockButton.h"
#include "game/map/MapControls.h"
#include "game/map/MapButtonTimer.h"
#include "game/map/MapManager.h"

namespace game {

// Hands the component classes of the map, badges, ads and daily rewards to the type registry, and
// passes the driver on to the ads code for its commands.
void RegisterMapTypes(engine::TypeRegistry& types) {
    types.Register<MapManager>();
    types.Register<MapButtonTimer>();
    types.Register<MapControls>();
    types.Register<LockButton>();
    types.Register<LevelSelectManager>();
    types.Register<BadgesScript>();
    types.Register<AdsManager>();
    types.Register<AdOverlay>();
    types.Register<DailyRewards>();
    // This class has no include named after it; it arrives through one of the headers above, so
    // take care when trimming them.
    types.Register<DynamicContentSize>();
}

void RegisterMapDriverCommands(engine::Driver& driver) { ads::RegisterAdsDriverCommands(driver); }

}  // namespace game
