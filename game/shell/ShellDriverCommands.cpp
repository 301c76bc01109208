// The shell's driver commands. `station finish` ends the station being played
// as the station's own end does, so whole-game scripts do not depend on what a
// station shows.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "game/shell/MiniGameManager.h"
#include "game/shell/ShellModule.h"

namespace game {

namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A station scene is a level or a sub-level of the table; the map, the loaders and the demos are not.
bool IsStationScene(const GameDataScriptableObj& table, const std::string& scene) {
    return std::any_of(table.levels.begin(), table.levels.end(), [&](const LevelDataClass& level) {
        return level.levelName == scene ||
               std::find(level.subLevelNames.begin(), level.subLevelNames.end(), scene) != level.subLevelNames.end();
    });
}

engine::CommandResult FinishStation(engine::Driver& driver) {
    engine::World& world = driver.world();
    const std::string& scene = world.activeSceneName();
    MiniGameManager* progress = MiniGameManager::Instance(world);
    if (!progress) return engine::CommandResult::Fail("expected a MiniGameManager to finish the station, got none in " + Quoted(scene));
    if (!progress->gameData || progress->gameData->levels.empty())
        return engine::CommandResult::Fail("expected a level table on the MiniGameManager, got none");
    if (!IsStationScene(*progress->gameData, scene))
        return engine::CommandResult::Fail("expected a station scene (a level or sub-level of " + progress->gameData->assetName +
                                           ") to finish, got " + Quoted(scene));
    progress->MiniGameFinished();
    return engine::CommandResult::Ok();
}

}  // namespace

void RegisterShellDriverCommands(engine::Driver& driver) {
    driver.Register(
        "station",
        [](const engine::ScriptLine& line) -> std::string {
            return line.words.size() == 2 && line.words[1] == "finish" ? "" : "station finish";
        },
        [](engine::Driver& d, const engine::ScriptLine&) { return FinishStation(d); });
}

}  // namespace game
