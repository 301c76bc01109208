// Level-table holder: stored lock states in and out, art-school lock patterns.
#include "game/shell/GlobalVariables.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "game/RunReset.h"
#include "game/shell/MiniGameManager.h"

namespace game {

using engine::Log;

namespace {
// Loading and storing share this key. Changing it would leave the lock states already stored on a
// device unread.
constexpr const char* kGameDataKey = "GameData";

// Empty parts are kept because a part's position is its level's index: "a##b" gives "a", "" and
// "b", so "b" still belongs to level 2. Empty text gives no parts at all rather than one empty
// part.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char sep) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}
}  // namespace

void GlobalVariables::Awake() {
    // A second holder would read "GameData" over the lock changes made since
    // the last save and rebuild the art-school locks, so only the first stays.
    for (GlobalVariables* other : world().FindObjectsOfType<GlobalVariables>(true))
        if (other != this && !other->duplicate_) {
            // Set before the removal, because LevelTable and the Awake of further holders use the
            // flag to pass over this copy for as long as it can still be found.
            duplicate_ = true;
            Log::Info("GlobalVariables already exists; the copy in " + world().activeSceneName() + " is removed");
            world().Destroy(&gameObject());
            return;
        }
    world().KeepAcrossScenes(&gameObject());
    applicationID = "com.Test.Package.Name";
    PreferencesToLevelData();
}

// Rebuilds the class-wide lock arrays from the fixed pattern, so unlocks made before this point
// are lost.
void GlobalVariables::Start() { InitializeArtSchoolLockArrays(); }

void GlobalVariables::OnApplicationPause(bool paused) {
    if (paused) LevelDataToPreferences();
}

// Parts and levels are matched by position and the shorter list ends the loop. Three parts against
// five levels set levels 0 to 2 and leave 3 and 4 as they were; surplus parts are ignored. A name
// that cannot be parsed leaves its level's current lock in place.
void GlobalVariables::ApplyStoredLockStates(GameDataScriptableObj& table, const std::string& stored) {
    const std::vector<std::string> parts = SplitKeepingEmpty(stored, '#');
    for (size_t k = 0; k < parts.size() && k < table.levels.size(); ++k) {
        LevelDataClass& level = table.levels[k];
        if (const auto lock = ParseLockType(parts[k])) level.miniGameLockType = *lock;
        else Log::Info("Unknown lock type: " + parts[k]);
        Log::Info("Level " + std::to_string(k) + " lock type: " + std::string(LockTypeName(level.miniGameLockType)));
    }
}

// Without a stored key, as on a first start, the table keeps the lock types it was loaded with.
// The parts kept in levelDataTempStrings are only a working copy; ApplyStoredLockStates splits the
// text again itself.
void GlobalVariables::PreferencesToLevelData() {
    engine::PrefStore& prefs = world().prefs();
    if (!prefs.HasKey(kGameDataKey)) return;
    if (!levelDataSO) {
        Log::Warning("GlobalVariables has no level table: stored lock states are not applied");
        return;
    }
    levelDataTempString = prefs.GetString(kGameDataKey);
    levelDataTempStrings = SplitKeepingEmpty(levelDataTempString, '#');
    ApplyStoredLockStates(*levelDataSO, levelDataTempString);
}

std::string GlobalVariables::LockStatesText(const GameDataScriptableObj& table) {
    std::string text;
    for (const auto& level : table.levels) text += std::string(LockTypeName(level.miniGameLockType)) + "#";
    // Each name was followed by "#", so the last one is dropped. Three levels give two separators,
    // and splitting returns exactly three parts.
    if (!text.empty()) text.pop_back();
    return text;
}

void GlobalVariables::StoreLockStates(engine::PrefStore& prefs, const GameDataScriptableObj& table) {
    // Returning before SetString keeps an earlier stored list from being overwritten with empty
    // text.
    if (table.levels.empty()) return;
    const std::string text = LockStatesText(table);
    prefs.SetString(kGameDataKey, text);
    // The store has logged a failed save itself.
    if (prefs.Save()) Log::Info("GameData saved: " + text);
}

void GlobalVariables::LevelDataToPreferences() {
    if (!levelDataSO) {
        Log::Warning("GlobalVariables has no level table: nothing to save");
        return;
    }
    levelDataTempString = LockStatesText(*levelDataSO);
    StoreLockStates(world().prefs(), *levelDataSO);
}

void GlobalVariables::SaveLockStatesNow(engine::World& world) {
    if (GameDataScriptableObj* table = LevelTable(world)) StoreLockStates(world.prefs(), *table);
    else Log::Warning("No level table loaded: lock states are not saved");
}

// A holder that is not a duplicate and has a table wins. Only when there is none does the
// MiniGameManager's table serve, so callers must still expect null.
GameDataScriptableObj* GlobalVariables::LevelTable(engine::World& world) {
    for (GlobalVariables* holder : world.FindObjectsOfType<GlobalVariables>(true))
        if (!holder->duplicate_ && holder->levelDataSO) return holder->levelDataSO.get();
    if (MiniGameManager* progress = MiniGameManager::Instance(world); progress && progress->gameData)
        return progress->gameData.get();
    return nullptr;
}

void GlobalVariables::InitializeArtSchoolLockArrays() {
    // 1 means locked and 0 open, as the Update methods write 0 to unlock. Every colour therefore
    // starts with shades 0, 3, 6 and 9 open. Stickers run the other way round: every third one, 0,
    // 3, 6 up to 63, is locked, which makes 22 of the 65.
    static constexpr std::array<int, kShades> kRow{0, 1, 1, 0, 1, 1, 0, 1, 1, 0};
    for (auto& row : shadesLockIndices) row = kRow;
    for (int j = 0; j < kStickers; ++j) stickersLockIndices[static_cast<size_t>(j)] = j % 3 == 0 ? 1 : 0;
}

void GlobalVariables::UpdateShadeIndices() {
    // The check must come before the indexing: a negative value cast to size_t would become a huge
    // index. Valid colours are 0 to 11 and valid shades 0 to 9.
    if (colorToUnlock < 0 || colorToUnlock >= kColours || shadeToUnlock < 0 || shadeToUnlock >= kShades) {
        Log::Warning("No shade " + std::to_string(colorToUnlock) + "/" + std::to_string(shadeToUnlock) + " to unlock");
        return;
    }
    shadesLockIndices[static_cast<size_t>(colorToUnlock)][static_cast<size_t>(shadeToUnlock)] = 0;
}

void GlobalVariables::UpdateStickerIndices() {
    if (stickerToUnlock < 0 || stickerToUnlock >= kStickers) {
        Log::Warning("No sticker " + std::to_string(stickerToUnlock) + " to unlock");
        return;
    }
    stickersLockIndices[static_cast<size_t>(stickerToUnlock)] = 0;
}

// Static values survive from one run to the next, so each is put back by hand; a new class-wide
// value needs its line here too. The lock arrays are filled with the starting pattern at the end,
// since all zeros would mean everything is unlocked.
void GlobalVariables::ResetClassValues() {
    sceneToLoad.clear();
    levelIsLoading = false;
    selectedLevelIndex = 0;
    applicationID.clear();
    unlockShade = false;
    colorToUnlock = shadeToUnlock = stickerToUnlock = 0;
    shadesLockIndices = {};
    stickersLockIndices = {};
    item0Index = item1Index = item2Index = item3Index = {};
    badges = {};
    InitializeArtSchoolLockArrays();
}
static const RunReset resetOnNewRun{&GlobalVariables::ResetClassValues};

void GlobalVariables::Reflect(engine::TypeBuilder<GlobalVariables>& t) {
    t.Name("GlobalVariables")
        .Base<engine::Component>()
        .Field("levelDataSO", &GlobalVariables::levelDataSO)
        .Field("levelDataTempString", &GlobalVariables::levelDataTempString)
        .Field("levelDataTempStrings", &GlobalVariables::levelDataTempStrings)
        .Op("PreferencesToLevelData", &GlobalVariables::PreferencesToLevelData)
        .Op("LevelDataToPreferences", &GlobalVariables::LevelDataToPreferences);
}

}  // namespace game
