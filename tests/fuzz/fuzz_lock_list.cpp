// The stored lock list ("GameData"): any text applied to a level table leaves
// every level with one of the five lock types, and the table's own text applied
// to a fresh copy gives the same table.
#include "engine/platform/Log.h"
#include "game/shell/GlobalVariables.h"
#include "tests/fuzz/FuzzTarget.h"

PW_FUZZ_TARGET(lock_list) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // The first byte sizes the table, so short and long stored lists meet both.
    const size_t levels = size == 0 ? 9 : data[0] % 24;
    game::GameDataScriptableObj table;
    table.levels.resize(levels);
    const std::string stored(pw::fuzz::Text(data, size).substr(size == 0 ? 0 : 1));
    game::GlobalVariables::ApplyStoredLockStates(table, stored);
    for (const auto& level : table.levels)
        PW_FUZZ_CHECK(game::ParseLockType(game::LockTypeName(level.miniGameLockType)), "a level lost its lock type");
    const std::string text = game::GlobalVariables::LockStatesText(table);
    game::GameDataScriptableObj copy;
    copy.levels.resize(levels);
    for (auto& level : copy.levels) level.miniGameLockType = game::EMiniGameLockType::LockedForCoins;
    game::GlobalVariables::ApplyStoredLockStates(copy, text);
    for (size_t i = 0; i < levels; ++i)
        PW_FUZZ_CHECK(copy.levels[i].miniGameLockType == table.levels[i].miniGameLockType,
                      "level " + std::to_string(i) + " changed on a round trip of " + text);
    return 0;
}
