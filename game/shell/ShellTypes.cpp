// Lock-type names and the level table asset: strict reading of the shipped
// JSON file and the per-run cache that makes every holder share one table.
#include "game/shell/ShellTypes.h"

#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/RunReset.h"

namespace game {

namespace {

// Turns level table JSON into checked GameDataScriptableObj objects and lock names into lock
// types. Load checks the asset name, looks in the cache, and only then reads the file and passes
// its text to FromText, which stops at the first problem and reports it through `error`. Only good
// tables are cached, so holders naming the same file share one object and see each other's lock
// changes until ForgetLoaded. Scene fields come in through the FieldTraits readers at the end,
// which turn a failure into a FieldError.
struct LockName {
    EMiniGameLockType type;
    std::string_view name;
};
// Serves both directions, type to name and name to type. Rows are found by comparing, so their
// order is free, but the array size must grow with a new row.
constexpr std::array<LockName, 5> kLockNames{{{EMiniGameLockType::Unlocked, "Unlocked"},
                                               {EMiniGameLockType::LockedForProgress, "LockedForProgress"},
                                               {EMiniGameLockType::LockedForVideo, "LockedForVideo"},
                                               {EMiniGameLockType::LockedForCoins, "LockedForCoins"},
                                               {EMiniGameLockType::LockedForPeriodOfTime, "LockedForPeriodOfTime"}}};

// The position of the matching name becomes the enum value, so EnumNames must list the names in
// enumerator order, counting from 0 without gaps: a match on the second name gives value 1. On
// failure `out` keeps what it had.
template <class E>
bool ReadEnum(const engine::Json& j, E& out) {
    if (!j.is_string()) return false;
    const auto names = EnumNames(E{});
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == j.get<std::string>()) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

// The name becomes part of a file path, so dots and slashes are refused: "../x" fails on its first
// character. The cast matters because isalnum is undefined for negative char values.
bool ValidAssetName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

// Keyed by asset folder and name, so tests with their own folders never share.
std::map<std::string, GameDataRef>& Loaded() {
    // Created on the first call, so it does not depend on the order in which static objects of
    // different files are built.
    static std::map<std::string, GameDataRef> loaded;
    return loaded;
}

}  // namespace

std::string_view LockTypeName(EMiniGameLockType type) {
    for (const auto& l : kLockNames)
        if (l.type == type) return l.name;
    // This is not a name in the table, so ParseLockType does not accept it back.
    return "Unknown";
}

// The match is exact, including case: "unlocked" gives no value.
std::optional<EMiniGameLockType> ParseLockType(std::string_view name) {
    for (const auto& l : kLockNames)
        if (l.name == name) return l.type;
    return std::nullopt;
}

GameDataRef GameDataScriptableObj::FromText(const std::string& text, const std::string& label, std::string& error) {
    engine::Json j;
    if (!engine::ParseJsonText(text, label, j, error)) return nullptr;
    auto fail = [&](const std::string& what) {
        error = label + ": " + what;
        return nullptr;
    };
    if (!j.is_object()) return fail("expected an object with \"gameProgressType\" and \"levels\"");
    static const std::set<std::string> topKeys{"gameProgressType", "levels"};
    static const std::set<std::string> levelKeys{"levelName", "subLevelNames", "miniGameType", "miniGameLockType",
                                                 "swapWithButton"};
    // Without this check a misspelt optional key would be skipped and its default used unnoticed.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!topKeys.contains(it.key())) return fail("unknown key '" + it.key() + "'");
    auto table = std::make_shared<GameDataScriptableObj>();
    // A missing optional key keeps the default of the table's own field; a key that is present
    // with a bad value is an error.
    if (j.contains("gameProgressType") && !ReadEnum(j["gameProgressType"], table->gameProgressType))
        return fail("\"gameProgressType\" must be \"Progresive\" or \"OneByOne\", got " + j["gameProgressType"].dump());
    // An empty list passes here; MiniGameFinished and the station command check for a table
    // without levels themselves.
    if (!j.contains("levels") || !j["levels"].is_array()) return fail("\"levels\" must be a list");
    for (size_t i = 0; i < j["levels"].size(); ++i) {
        const engine::Json& l = j["levels"][i];
        const std::string where = "levels[" + std::to_string(i) + "]";
        if (!l.is_object()) return fail(where + ": expected an object");
        for (auto it = l.begin(); it != l.end(); ++it)
            if (!levelKeys.contains(it.key())) return fail(where + ": unknown key '" + it.key() + "'");
        LevelDataClass level;
        if (!l.contains("levelName") || !l["levelName"].is_string() || l["levelName"].get<std::string>().empty())
            return fail(where + ": \"levelName\" must be a scene name");
        level.levelName = l["levelName"].get<std::string>();
        if (l.contains("subLevelNames")) {
            const engine::Json& s = l["subLevelNames"];
            if (!s.is_array()) return fail(where + ": \"subLevelNames\" must be a list of scene names");
            for (const auto& name : s) {
                if (!name.is_string() || name.get<std::string>().empty())
                    return fail(where + ": \"subLevelNames\" must be a list of scene names");
                level.subLevelNames.push_back(name.get<std::string>());
            }
        }
        if (l.contains("miniGameType") && !ReadEnum(l["miniGameType"], level.miniGameType))
            return fail(where + ": unknown \"miniGameType\" " + l["miniGameType"].dump());
        if (l.contains("miniGameLockType")) {
            const engine::Json& name = l["miniGameLockType"];
            const auto lock = name.is_string() ? ParseLockType(name.get<std::string>()) : std::nullopt;
            if (!lock) return fail(where + ": unknown \"miniGameLockType\" " + l["miniGameLockType"].dump());
            level.miniGameLockType = *lock;
        }
        if (l.contains("swapWithButton")) {
            if (!l["swapWithButton"].is_number_integer()) return fail(where + ": \"swapWithButton\" must be an integer");
            level.swapWithButton = l["swapWithButton"].get<int>();
        }
        table->levels.push_back(std::move(level));
    }
    return table;
}

GameDataRef GameDataScriptableObj::Load(engine::World& world, const std::string& name, std::string& error) {
    if (!ValidAssetName(name)) {
        error = "level table asset name '" + name + "' is not a valid file name";
        return nullptr;
    }
    const auto path = world.services().assetRoot / "data" / (name + ".json");
    const std::string key = path.string();
    // A hit returns the shared object as it is now, including locks opened during play, not a
    // fresh reading of the file.
    if (auto it = Loaded().find(key); it != Loaded().end()) return it->second;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read level table data/" + name + ".json";
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto table = FromText(ss.str(), "data/" + name + ".json", error);
    // A failed read is not cached, so the next Load tries the file again and reports the error
    // again.
    if (!table) return nullptr;
    // Not fatal: the map still works, and starting such a level ends back on the map.
    for (size_t i = 0; i < table->levels.size(); ++i) {
        const LevelDataClass& level = table->levels[i];
        const std::string where = "data/" + name + ".json: levels[" + std::to_string(i) + "]: ";
        if (!world.SceneExists(level.levelName))
            engine::Log::Warning(where + "\"levelName\" '" + level.levelName + "' is not a scene");
        for (size_t k = 0; k < level.subLevelNames.size(); ++k)
            if (!world.SceneExists(level.subLevelNames[k]))
                engine::Log::Warning(where + "\"subLevelNames\"[" + std::to_string(k) + "] '" + level.subLevelNames[k] + "' is not a scene");
    }
    // The JSON has no key for this name, as FromText would refuse it, so it is filled in here.
    table->assetName = name;
    Loaded()[key] = table;
    return table;
}

// Drops only the cache's own references: a table that a component still holds lives on, while the
// next Load reads the file anew. A new run needs this because play changes lock types inside the
// shared table.
void GameDataScriptableObj::ForgetLoaded() { Loaded().clear(); }
static const RunReset resetOnNewRun{&GameDataScriptableObj::ForgetLoaded};

}  // namespace game

namespace engine {

// Null clears the reference, and a string names the table to load. The current object is needed to
// reach the world, whose asset folder and scene list Load uses.
void FieldTraits<game::GameDataRef>::Read(game::GameDataRef& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected the name of a level table under data/, got " + JsonTypeName(j));
    GameObject* at = ctx.CurrentObject();
    if (!at) throw FieldError("a level table can only be named on an object");
    std::string error;
    out = game::GameDataScriptableObj::Load(at->world(), j.get<std::string>(), error);
    if (!out) throw FieldError(error);
}

// The value is written only after a successful parse, so a bad name leaves the field as it was.
// The names in the message are typed by hand and must follow kLockNames.
void FieldTraits<game::EMiniGameLockType>::Read(game::EMiniGameLockType& out, const Json& j, LoadContext&) {
    const auto lock = j.is_string() ? game::ParseLockType(j.get<std::string>()) : std::nullopt;
    if (!lock)
        throw FieldError("expected one of Unlocked, LockedForProgress, LockedForVideo, LockedForCoins, "
                         "LockedForPeriodOfTime, got " + j.dump());
    out = *lock;
}

}  // namespace engine
