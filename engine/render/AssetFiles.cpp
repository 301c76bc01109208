// Asset look-up across the built and source folders, and the sprite table.
#include "engine/render/AssetFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Turns asset paths into files under the built or source root, and merges per-sprite settings from
// JSON files. FindAssetFile takes the first hit, so the built root wins there; SpriteTable::Load
// visits the roots in the same order but lets later entries overwrite, so the source root wins
// there. Settings pass from ReadTable (one file) through ReadRoot (one root) into entries_. Find
// hands out pointers into entries_, which the next Load clears, so they must not be kept across
// it.
bool StaysInside(std::string_view assetPath) {
    const std::filesystem::path p(assetPath);
    // Joining a root with an absolute path yields that path alone, which would drop the root.
    if (p.is_absolute()) return false;
    // Whole path parts are compared, so "art/a..b.png" passes and "art/../x.png" does not.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

using Table = std::map<std::string, SpriteSettings, std::less<>>;

// One file's entries, all or none: a broken file is logged and leaves `out` as it was.
bool ReadTable(const std::filesystem::path& file, Table& out) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened is skipped without a log line, unlike one that fails to parse.
    if (!in) return false;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Json j = Json::parse(text.str());
        if (!j.is_object()) {
            Log::Error(file.string() + ": expected an object of sprite paths; its sprite settings are ignored");
            return false;
        }
        // Filled apart from `out`, because a bad later entry throws after earlier ones were
        // already read.
        Table read;
        for (const auto& [path, entry] : j.items()) {
            SpriteSettings s;
            s.pixelsPerUnit = entry.value("pixelsPerUnit", 0.0f);
            // contains() has to come first: operator[] on a const object needs the key to exist.
            // at() throws on a short array, which rejects the whole file.
            if (entry.contains("pivot")) s.pivot = {entry["pivot"].at(0).get<float>(), entry["pivot"].at(1).get<float>()};
            if (entry.contains("border")) {
                const Json& b = entry["border"];
                s.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
            }
            read[path] = s;
        }
        out = std::move(read);
        return true;
    } catch (const Json::exception& e) {
        Log::Error(file.string() + ": " + e.what() + "; its sprite settings are ignored");
        return false;
    }
}

// Every sprites.json under the root's art/, in path order, so a station brings its own
// file beside its pictures. A path set by two files is an error naming both; the first keeps it.
void ReadRoot(const std::filesystem::path& root, Table& out) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path art = root / "art";
    // With the error_code overloads a root without art/ gives an empty walk instead of an
    // exception.
    for (fs::recursive_directory_iterator it(art, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename() == "sprites.json" && it->is_regular_file(ec)) files.push_back(it->path());
    // Directory order is unspecified; sorting makes "the first file keeps it" repeatable.
    // "art/sprites.json" comes before "art/stations/..." because "sp" sorts before "st".
    std::sort(files.begin(), files.end());
    Table merged;
    std::map<std::string, fs::path, std::less<>> setBy;
    for (const fs::path& file : files) {
        Table one;
        if (!ReadTable(file, one)) continue;
        for (auto& [path, settings] : one) {
            // emplace leaves an existing entry alone, so at->second is still the file that set the
            // path first.
            auto [at, fresh] = setBy.emplace(path, file);
            if (!fresh) {
                Log::Error(file.string() + ": '" + path + "' is already set by " + at->second.string() +
                           "; this entry is ignored");
                continue;
            }
            merged[path] = settings;
        }
    }
    // Settings are replaced whole, not field by field: a source entry with only a border also
    // resets a built entry's pivot to the default.
    for (auto& [path, settings] : merged) out[path] = settings;
}

}  // namespace

std::filesystem::path FindAssetFile(const AssetRoots& roots, std::string_view assetPath) {
    if (assetPath.empty() || !StaysInside(assetPath)) return {};
    std::error_code ec;
    for (const auto* root : {&roots.built, &roots.source}) {
        // Joined with an empty root, the path would be looked up in the working directory.
        if (root->empty()) continue;
        std::filesystem::path file = *root / std::filesystem::path(assetPath);
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

float DefaultPixelsPerUnit(std::string_view assetPath) {
    // Must be tested before "art/", which also matches these paths and would give 2.
    if (assetPath.starts_with("art/painting/")) return 1;
    if (assetPath.starts_with("art/")) return 2;
    return 1;
}

void SpriteTable::Load(const AssetRoots& roots) {
    entries_.clear();
    if (!roots.built.empty()) ReadRoot(roots.built, entries_);
    if (!roots.source.empty()) ReadRoot(roots.source, entries_);
}

const SpriteSettings* SpriteTable::Find(std::string_view assetPath) const {
    // std::less<> lets the map compare a string_view directly, without building a std::string.
    auto it = entries_.find(assetPath);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
