// The level-table asset: any text is a table with named levels of known kinds,
// or refused with a message naming the file.
#include "game/shell/ShellTypes.h"
#include "tests/fuzz/FuzzTarget.h"

PW_FUZZ_TARGET(level_table) {
    std::string error;
    const auto table = game::GameDataScriptableObj::FromText(std::string(pw::fuzz::Text(data, size)), "data/Fuzz.json", error);
    if (!table) {
        PW_FUZZ_CHECK(error.starts_with("data/Fuzz.json"), "refusal without the file name: " + error);
        return 0;
    }
    for (const auto& level : table->levels) {
        PW_FUZZ_CHECK(!level.levelName.empty(), "a level without a scene name");
        for (const auto& sub : level.subLevelNames) PW_FUZZ_CHECK(!sub.empty(), "an empty sub-level name");
        PW_FUZZ_CHECK(static_cast<int>(level.miniGameType) >= 0 && static_cast<int>(level.miniGameType) < 9,
                      "an unknown mini-game kind");
        PW_FUZZ_CHECK(game::ParseLockType(game::LockTypeName(level.miniGameLockType)), "an unknown lock type");
    }
    return 0;
}
