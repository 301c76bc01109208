// The flag picker's start message, selection and flag looks.
#include "game/map/LevelSelectManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/map/MapManager.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"

namespace game {

using engine::Log;

namespace {
// Gives null both without a canvas and without a menu on it. It is looked up on each use, so no
// pointer is held across the wait in LoadSelected.
MenuManager* CanvasMenu(engine::World& world) {
    engine::GameObject* canvas = world.Find("Canvas");
    return canvas ? canvas->GetComponent<MenuManager>() : nullptr;
}
}  // namespace

void LevelSelectManager::Start() {
    // Shown on every start of this component. The index is fixed, so the message list has to keep
    // at least seven entries.
    if (MenuManager* menu = CanvasMenu(world())) menu->ShowVozorosPopUp(std::string(MapManager::kStoryMessages[6]));
    else Log::Warning("LevelSelectManager: no MenuManager on \"Canvas\"; no story popup");
}

void LevelSelectManager::SelectLevel(int index) {
    if (GlobalVariables::levelIsLoading) return;
    // Raised before the sequence starts, so further taps during its 1.2 second wait are ignored.
    // In this class only the failure path of LoadSelected lowers it; a successful load leaves it
    // set.
    GlobalVariables::levelIsLoading = true;
    Log::Info("Usao u SelectLevel! " + std::to_string(index));
    // Stored without a range check, and it does not choose the scene here: LoadSelected goes by
    // sceneToLoad.
    GlobalVariables::selectedLevelIndex = index;
    StartSequence(LoadSelected());
}

engine::Task LevelSelectManager::LoadSelected() {
    if (MenuManager* menu = CanvasMenu(world())) menu->ShowHideLoading(true);
    co_await engine::WaitSeconds{1.2f};
    // Read after the wait, so a name set while the loading screen is up still takes effect. The
    // local copy keeps the check and the load on the same name.
    const std::string scene = GlobalVariables::sceneToLoad;
    if (scene.empty() || !world().SceneExists(scene)) {
        // Left "loading", every later scene request would be ignored for the rest of the run.
        MenuManager::LoadSceneByName(world(), scene);
        GlobalVariables::levelIsLoading = false;
        // Takes the loading screen away again, since no new scene will replace it and the picker
        // has to be usable.
        if (MenuManager* menu = CanvasMenu(world())) menu->ShowHideLoading(false);
        co_return;
    }
    MenuManager::LoadSceneByName(world(), scene);
}

// Button and flag image are handled separately: if one is missing, that is logged and the other is
// still updated.
void LevelSelectManager::EnableLevel(engine::GameObject* level, bool enabled) {
    if (!level) {
        Log::Warning("EnableLevel: no level flag given");
        return;
    }
    engine::GameObject* select = level->Find("FlagLevel/LevelSelect");
    if (auto* button = select ? select->GetComponent<engine::Button>() : nullptr) button->SetEnabled(enabled);
    else Log::Warning("EnableLevel: " + level->Path() + " has no button at FlagLevel/LevelSelect");
    engine::GameObject* flag = level->Find("FlagLevel/Flag");
    if (auto* image = flag ? flag->GetComponent<engine::Image>() : nullptr) image->SetSprite(enabled ? pinkFlag : grayFlag);
    else Log::Warning("EnableLevel: " + level->Path() + " has no image at FlagLevel/Flag");
    // A disabled level leaves the particle where it is. When several levels are enabled in turn,
    // it ends up at the last one.
    if (!enabled) return;
    engine::GameObject* particle = levelParticle.get();
    engine::GameObject* holder = level->Find("FlagLevel");
    // A missing particle or holder is passed over without a warning, after the button and flag
    // have already been set.
    if (particle && holder) particle->transform().SetPosition(holder->transform().position());
}

void LevelSelectManager::UnlockNewLevel() { StartSequence(UnlockNewLevelSequence()); }

engine::Task LevelSelectManager::UnlockNewLevelSequence() { co_await engine::WaitSeconds{0.8f}; }

// SelectLevel is registered but LoadSelected is not, so a load requested by name passes the
// levelIsLoading check.
void LevelSelectManager::Reflect(engine::TypeBuilder<LevelSelectManager>& t) {
    t.Name("LevelSelectManager")
        .Base<engine::Component>()
        .Field("pinkFlag", &LevelSelectManager::pinkFlag)
        .Field("grayFlag", &LevelSelectManager::grayFlag)
        .Field("levelParticle", &LevelSelectManager::levelParticle)
        .Field("listOfLevels", &LevelSelectManager::listOfLevels)
        .Field("scrollRectHolder", &LevelSelectManager::scrollRectHolder)
        .Field("levelPositions", &LevelSelectManager::levelPositions)
        .Op("SelectLevel", &LevelSelectManager::SelectLevel)
        .Op("UnlockNewLevel", &LevelSelectManager::UnlockNewLevel)
        .Op("CheckLevels", &LevelSelectManager::CheckLevels);
}

}  // namespace game
