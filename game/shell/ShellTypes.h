// The level table: mini-game kinds, lock states, progress modes, one record
// per level and the shipped table asset (assets/data/<name>.json), which is
// read once per run and shared by reference by every holder that names it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {
class World;
}

namespace game {

enum class EMiniGameType {
    Packing = 0,
    CarWash = 1,
    TentAssembly = 2,
    Cleaning = 3,
    DressUp = 4,
    Fishing = 5,
    Mandala = 6,
    CampFire = 7,
    Doctor = 8
};
constexpr std::array<std::string_view, 9> EnumNames(EMiniGameType) {
    return {"Packing", "CarWash", "TentAssembly", "Cleaning", "DressUp", "Fishing", "Mandala", "CampFire", "Doctor"};
}

// Value 4 is not a lock type, so the names are not an index table: use
// LockTypeName / ParseLockType (scene fields of this type use them too).
enum class EMiniGameLockType {
    Unlocked = 0,
    LockedForProgress = 1,
    LockedForVideo = 2,
    LockedForCoins = 3,
    LockedForPeriodOfTime = 5
};
std::string_view LockTypeName(EMiniGameLockType type);
// Exact, case-sensitive match of one of the five names.
std::optional<EMiniGameLockType> ParseLockType(std::string_view name);

enum class EGameProgress { Progresive = 0, OneByOne = 1 };
constexpr std::array<std::string_view, 2> EnumNames(EGameProgress) { return {"Progresive", "OneByOne"}; }

struct LevelDataClass {
    std::string levelName;
    std::vector<std::string> subLevelNames;
    EMiniGameType miniGameType = EMiniGameType::Packing;
    EMiniGameLockType miniGameLockType = EMiniGameLockType::Unlocked;
    int swapWithButton = -1;
};

class GameDataScriptableObj {
public:
    std::string assetName;  // the file name under assets/data/, for messages and dumps
    EGameProgress gameProgressType = EGameProgress::Progresive;
    std::vector<LevelDataClass> levels;  // index = level index = map button index

    // Reads a table from JSON text; on failure returns null and sets `error`.
    static std::shared_ptr<GameDataScriptableObj> FromText(const std::string& text, const std::string& label, std::string& error);
    // The run's copy of assets/data/<name>.json: read on first use, then the same
    // object for every caller until ForgetLoaded(). Null (with `error`) on failure.
    static std::shared_ptr<GameDataScriptableObj> Load(engine::World& world, const std::string& name, std::string& error);
    // A new run reads the shipped tables again.
    static void ForgetLoaded();
};

using GameDataRef = std::shared_ptr<GameDataScriptableObj>;

}  // namespace game

namespace engine {

// Scene fields naming a level table asset: "levelDataSO": "LevelTable".
template <>
struct FieldTraits<game::GameDataRef> {
    static std::string Kind() { return "level table asset"; }
    static void Read(game::GameDataRef& out, const Json& j, LoadContext& ctx);
    static Json Write(const game::GameDataRef& v) { return v ? Json(v->assetName) : Json(nullptr); }
    static void Copy(const game::GameDataRef& from, game::GameDataRef& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<game::EMiniGameLockType> {
    static std::string Kind() { return "lock type"; }
    static void Read(game::EMiniGameLockType& out, const Json& j, LoadContext&);
    static Json Write(game::EMiniGameLockType v) { return std::string(game::LockTypeName(v)); }
    static void Copy(game::EMiniGameLockType from, game::EMiniGameLockType& to, const CloneMap&) { to = from; }
};

}  // namespace engine
