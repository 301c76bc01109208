// Counting, the end praise and the report to the progression holder.
#include "game/stations/packing/PackingLevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/interaction/TutorialController.h"
#include "game/map/BadgesScript.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/sound/SoundManager.h"

namespace game {

using engine::Log;

// Replaces any menuManager set in the scene with the one found on "Canvas", or with null, and
// restarts the count at zero. Both lookups may fail with a warning, and packing still works
// without them.
void PackingLevelManager::Start() {
    engine::GameObject* canvas = world().Find("Canvas");
    menuManager.Reset(canvas ? canvas->GetComponent<MenuManager>() : nullptr);
    if (!menuManager) Log::Warning("PackingLevelManager: there is no MenuManager on \"Canvas\"");
    itemsInPlace = 0;
    if (TutorialController* hint = tutorialController.get()) hint->DragItemToTarget(0, 5);
    else Log::Warning("PackingLevelManager: no tutorialController; no hint is shown");
}

void PackingLevelManager::ItemFound() {
    Log::Info("Item found!");
    ++itemsInPlace;
    // The exact match schedules the praise once, as the count only grows; items beyond the number
    // don't repeat it. The count is raised first, so a numberOfItems of 0 never matches. The
    // method is given by its text name, also registered in Reflect, so a rename must change both.
    if (itemsInPlace == numberOfItems) Invoke("AllItemsFound", 1);
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_ItemInPlace();
}

// A missing popup or menu loses only the message: the finishing sound is played for every version.
void PackingLevelManager::AllItemsFound() {
    if (PackingVersion == 1) {
        engine::GameObject* popup = world().Find("Canvas/PopUps/PopUpBadges");
        if (auto* badges = popup ? popup->GetComponent<BadgesScript>() : nullptr) badges->EarnBadge(6);
        else Log::Warning("PackingLevelManager: there is no BadgesScript at \"Canvas/PopUps/PopUpBadges\"");
    } else if (PackingVersion == 0) {
        if (MenuManager* menu = menuManager.get()) menu->ShowVozorosPopUp(kFamilyText);
        else Log::Warning("PackingLevelManager: no MenuManager to show the family's message");
    }
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_LevelFinished();
}

// The count is not checked here, so the scene decides when this may be called.
void PackingLevelManager::PackingFinished() {
    // A second tap during the curtain would finish the next sub-level too.
    if (finished_) return;
    MiniGameManager* progress = MiniGameManager::Instance(world());
    if (!progress) {
        Log::Warning("PackingFinished: there is no MiniGameManager");
        return;
    }
    // Set only once the progression holder is found, so a call that failed can be tried again, and
    // before the report, so a nested call returns early.
    finished_ = true;
    progress->MiniGameFinished();
}

void PackingLevelManager::Reflect(engine::TypeBuilder<PackingLevelManager>& t) {
    t.Name("PackingLevelManager")
        .Base<engine::Component>()
        .Field("tutorialController", &PackingLevelManager::tutorialController)
        .Field("PackingVersion", &PackingLevelManager::PackingVersion)
        .Field("numberOfItems", &PackingLevelManager::numberOfItems)
        .Field("menuManager", &PackingLevelManager::menuManager)
        .Field("itemsInPlace", &PackingLevelManager::itemsInPlace)
        .Op("ItemFound", &PackingLevelManager::ItemFound)
        .Op("AllItemsFound", &PackingLevelManager::AllItemsFound)
        .Op("PackingFinished", &PackingLevelManager::PackingFinished);
}

}  // namespace game
