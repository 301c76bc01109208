// Home and Finish of a stand-in station.
#include "game/shell/StationStandIn.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/sound/SoundManager.h"

namespace game {

// Ends a station in one of two ways: home goes back to the map through the MenuManager on
// "Canvas", and finish reports to the MiniGameManager. Sounds are optional and skipped without a
// SoundManager. If the menu manager is missing, the map is loaded directly, without the transition
// screen, so the player can still leave.
void StationStandIn::ButtonHomeClicked() {
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_ButtonClick();
    engine::GameObject* canvas = world().Find("Canvas");
    MenuManager* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
    if (!menus) {
        engine::Log::Warning("StationStandIn: no MenuManager on \"Canvas\"");
        MenuManager::LoadSceneByName(world(), "MainScene");
        return;
    }
    menus->ActionHomeClick();
    menus->LoadSceneAndShowTransitionScreen("MainScene");
}

void StationStandIn::ButtonFinishClicked() {
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_LevelFinished();
    // Nothing else here leaves the station: without a manager the click only logs a warning and
    // the scene stays.
    if (MiniGameManager* progress = MiniGameManager::Instance(world())) progress->MiniGameFinished();
    else engine::Log::Warning("StationStandIn: no MiniGameManager in this run; the finish is not counted");
}

void StationStandIn::Reflect(engine::TypeBuilder<StationStandIn>& t) {
    t.Name("StationStandIn")
        .Base<engine::Component>()
        .Op("ButtonHomeClicked", &StationStandIn::ButtonHomeClicked)
        .Op("ButtonFinishClicked", &StationStandIn::ButtonFinishClicked);
}

}  // namespace game
