// The progression holder: survives every scene, knows which level was played
// and how far the player got, and turns "this mini-game is done" into the next
// sub-level scene or the map with the next level opened.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/shell/ShellTypes.h"

namespace game {

class MenuManager;

class MiniGameManager final : public engine::Component {
public:
    // Set in the scene.
    std::string mapSceneName = "MainScene";
    GameDataRef gameData;

    // Class-wide (reset for every run in ResetClassValues).
    static inline int lastLevelPlayedIndex = 0;
    static inline int sublevelIndex = 0;
    static inline int lastLevelUnlocked = 0;
    static inline bool gameFinished = false;
    static inline engine::Ref<MiniGameManager> instance;

    // The cached holder, or the first one among the loaded objects (then cached);
    // null when there is none. Nothing is created.
    static MiniGameManager* Instance(engine::World& world);

    void Awake() override;
    void Update() override;

    void MiniGameFinished();
    void GameProgressCompleted();
    void ResetGameData();

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<MiniGameManager>& t);

private:
    void LoadThroughCanvas(const std::string& scene);
    void SaveLockStates();
};

}  // namespace game
