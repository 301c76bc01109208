// The level-table holder: survives every scene, restores the stored lock
// states into the shared table and writes them back, and keeps the run-wide
// values several scenes share (scene being loaded, art-school locks, outfit
// choices, badges).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/ShellTypes.h"

namespace engine {
class PrefStore;
}

namespace game {

class GlobalVariables final : public engine::Component {
public:
    static constexpr int kColours = 12, kShades = 10, kStickers = 65, kBadges = 8;

    // Set in the scene.
    GameDataRef levelDataSO;
    // Working text of the stored lock list and its parts.
    std::string levelDataTempString;
    std::vector<std::string> levelDataTempStrings;

    // Class-wide (reset for every run in ResetClassValues).
    static inline std::string sceneToLoad;
    static inline bool levelIsLoading = false;
    static inline int selectedLevelIndex = 0;
    static inline std::string applicationID;
    static inline bool unlockShade = false;
    static inline int colorToUnlock = 0, shadeToUnlock = 0, stickerToUnlock = 0;
    static inline std::array<std::array<int, kShades>, kColours> shadesLockIndices{};
    static inline std::array<int, kStickers> stickersLockIndices{};
    static inline std::array<int, 4> item0Index{}, item1Index{}, item2Index{}, item3Index{};
    static inline std::array<bool, kBadges> badges{};

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void PreferencesToLevelData();
    void LevelDataToPreferences();
    static void InitializeArtSchoolLockArrays();
    static void UpdateShadeIndices();
    static void UpdateStickerIndices();

    // Applies a stored "GameData" text to a table (unknown names logged and skipped).
    static void ApplyStoredLockStates(GameDataScriptableObj& table, const std::string& stored);
    // "Unlocked#LockedForProgress#..." for the table; empty for an empty table.
    static std::string LockStatesText(const GameDataScriptableObj& table);
    // Writes "GameData" and saves the store at once; nothing for an empty table.
    static void StoreLockStates(engine::PrefStore& prefs, const GameDataScriptableObj& table);
    // The same for the run's table, for whoever changes a lock type (map, timers).
    static void SaveLockStatesNow(engine::World& world);

    // The table the run's holders share (null when no holder has loaded one).
    static GameDataScriptableObj* LevelTable(engine::World& world);

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<GlobalVariables>& t);

private:
    bool duplicate_ = false;
};

}  // namespace game
