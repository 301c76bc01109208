// Progression: sub-levels, unlocking the next level, completing the chain,
// and storing progress the moment it changes.
#include "game/shell/MiniGameManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "game/RunReset.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"

namespace game {

using engine::Log;

MiniGameManager* MiniGameManager::Instance(engine::World& world) {
    if (MiniGameManager* cached = instance.get()) return cached;
    if (MiniGameManager* found = world.FindObjectOfType<MiniGameManager>()) instance.Reset(found);
    return instance.get();
}

void MiniGameManager::Awake() {
    MiniGameManager* first = instance.get();
    if (!first)
        for (MiniGameManager* other : world().FindObjectsOfType<MiniGameManager>(true))
            if (other != this) {
                first = other;
                break;
            }
    if (first && first != this) {
        Log::Info("MiniGameManager already exists; the copy in " + world().activeSceneName() + " is removed");
        // Gone for every look-up from here on; the removal itself waits for the
        // end of the frame, as removing an object inside its own activation is unsafe.
        world().Destroy(&gameObject());
        return;
    }
    instance.Reset(this);
    engine::PrefStore& prefs = world().prefs();
    if (prefs.HasKey("LastLevelUnlocked")) lastLevelUnlocked = prefs.GetInt("LastLevelUnlocked");
    if (prefs.HasKey("GameFinished") && prefs.GetString("GameFinished") == "true") gameFinished = true;
    world().KeepAcrossScenes(&gameObject());
}

void MiniGameManager::Update() {
    // A test seam: scripted runs only, so a child's stray key press never skips a station.
    if (!world().input().GetKeyDown("space") || !world().platform().AllowsTestShortcuts()) return;
    // The shortcut finishes the mini-game being played; the map and the
    // start-up scenes have none, and finishing there would unlock unplayed levels.
    const std::string& scene = world().activeSceneName();
    if (scene == mapSceneName || scene == "Intro" || scene == "Loading" || scene == "Splash" || scene == "EmptyScene") return;
    MiniGameFinished();
}

void MiniGameManager::LoadThroughCanvas(const std::string& scene) {
    engine::GameObject* canvas = world().Find("Canvas");
    if (MenuManager* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr) {
        menu->LoadSceneAndShowTransitionScreen(scene);
        return;
    }
    Log::Warning("No MenuManager on \"Canvas\" in " + world().activeSceneName() + ": " + scene + " loads without the curtain");
    MenuManager::LoadSceneByName(world(), scene);
}

void MiniGameManager::SaveLockStates() {
    if (gameData) GlobalVariables::StoreLockStates(world().prefs(), *gameData);
}

void MiniGameManager::MiniGameFinished() {
    // A second report while the scene change is under way (a double tap, the
    // shortcut) would skip a sub-level scene.
    if (GlobalVariables::levelIsLoading) {
        Log::Info("MiniGameFinished ignored: a scene is already loading");
        return;
    }
    if (!gameData || gameData->levels.empty()) {
        Log::Warning("MiniGameFinished: no level table; back to the map");
        LoadThroughCanvas(mapSceneName);
        return;
    }
    auto& levels = gameData->levels;
    const int count = static_cast<int>(levels.size());
    if (lastLevelPlayedIndex < 0 || lastLevelPlayedIndex >= count) {
        Log::Warning("MiniGameFinished: level " + std::to_string(lastLevelPlayedIndex) + " is not in the table; back to the map");
        LoadThroughCanvas(mapSceneName);
        return;
    }
    LevelDataClass& played = levels[static_cast<size_t>(lastLevelPlayedIndex)];
    if (sublevelIndex < 0) sublevelIndex = 0;
    if (sublevelIndex < static_cast<int>(played.subLevelNames.size())) {
        LoadThroughCanvas(played.subLevelNames[static_cast<size_t>(sublevelIndex)]);
        ++sublevelIndex;
        Log::Info("SubLevelIndex: " + std::to_string(sublevelIndex));
        return;
    }
    if (lastLevelUnlocked + 1 == count) GameProgressCompleted();
    if (!gameFinished && lastLevelPlayedIndex + 1 < count) {
        LevelDataClass& next = levels[static_cast<size_t>(lastLevelPlayedIndex + 1)];
        if (next.miniGameLockType == EMiniGameLockType::LockedForProgress) {
            next.miniGameLockType = EMiniGameLockType::Unlocked;
            // Progress never goes back, even if the table and the stored index disagree.
            lastLevelUnlocked = std::max(lastLevelUnlocked, lastLevelPlayedIndex + 1);
            world().prefs().SetInt("LastLevelUnlocked", lastLevelUnlocked);
            if (gameData->gameProgressType == EGameProgress::OneByOne && played.miniGameLockType == EMiniGameLockType::Unlocked)
                played.miniGameLockType = EMiniGameLockType::LockedForProgress;
            // Progress and locks go to disk in one save: a crash between two saves
            // would keep the new progress with the reached station still shut.
            SaveLockStates();
            world().prefs().Save();
        }
        Log::Info("LastUnlocked: " + std::to_string(lastLevelUnlocked) + "Last played " + std::to_string(lastLevelPlayedIndex));
    }
    LoadThroughCanvas(mapSceneName);
}

void MiniGameManager::GameProgressCompleted() {
    Log::Info("GameProgressCompleted called");
    gameFinished = true;
    world().prefs().SetString("GameFinished", "true");
    if (gameData) {
        for (auto& level : gameData->levels)
            if (level.miniGameLockType == EMiniGameLockType::LockedForProgress) level.miniGameLockType = EMiniGameLockType::Unlocked;
        SaveLockStates();  // with the flag, in one save
    }
    world().prefs().Save();
}

void MiniGameManager::ResetGameData() {
    Log::Info("Reseting level lock status");
    world().prefs().DeleteAll();
    if (gameData)
        for (size_t i = 0; i < gameData->levels.size(); ++i)
            gameData->levels[i].miniGameLockType = i == 0 ? EMiniGameLockType::Unlocked : EMiniGameLockType::LockedForProgress;
    GlobalVariables::badges = {};
    // The store now says "nothing reached"; the run must agree, or the map would
    // place the car at a station whose levels are locked again.
    lastLevelUnlocked = 0;
    gameFinished = false;
    world().prefs().Save();
}

void MiniGameManager::ResetClassValues() {
    lastLevelPlayedIndex = 0;
    sublevelIndex = 0;
    lastLevelUnlocked = 0;
    gameFinished = false;
    instance.Reset();
}
static const RunReset resetOnNewRun{&MiniGameManager::ResetClassValues};

void MiniGameManager::Reflect(engine::TypeBuilder<MiniGameManager>& t) {
    t.Name("MiniGameManager")
        .Base<engine::Component>()
        .Field("mapSceneName", &MiniGameManager::mapSceneName)
        .Field("gameData", &MiniGameManager::gameData)
        .Op("MiniGameFinished", &MiniGameManager::MiniGameFinished)
        .Op("GameProgressCompleted", &MiniGameManager::GameProgressCompleted)
        .Op("ResetGameData", &MiniGameManager::ResetGameData);
}

}  // namespace game
