// Asset look-up across the built and source folders, and the sprite table.
#include "engine/render/AssetFiles.h"

#include <fstream>
#include <sstream>

#include "engine/core/Reflection.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Maps asset paths to files on disk and keeps sprite settings under the same paths. FindAssetFile
// screens the path, then tries the built root before the source root, so a built file hides a
// source file of the same path. SpriteTable::Load reads in that order too, but there the later
// write wins. Pointers from Find point into the map, so they must not be kept across another Load.
bool StaysInside(std::string_view assetPath) {
    const std::filesystem::path p(assetPath);
    if (p.is_absolute()) return false;
    // Whole components are compared: "art/x/../y.png" is refused even though it stays within the
    // root, while "art/a..b.png" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

void ReadTable(const std::filesystem::path& file, std::map<std::string, SpriteSettings, std::less<>>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    try {
        const Json j = Json::parse(text.str());
        for (const auto& [path, entry] : j.items()) {
            SpriteSettings s;
            s.pixelsPerUnit = entry.value("pixelsPerUnit", 0.0f);
            if (entry.contains("pivot")) s.pivot = {entry["pivot"].at(0).get<float>(), entry["pivot"].at(1).get<float>()};
            if (entry.contains("border")) {
                const Json& b = entry["border"];
                s.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
            }
            // Replaces the whole entry: a source entry with only a border puts pivot and
            // pixelsPerUnit back to their defaults.
            out[path] = s;
        }
    } catch (const Json::exception& e) {
        Log::Error(file.string() + ": " + e.what() + "; its sprite settings are ignored");
    }
}

}  // namespace

std::filesystem::path FindAssetFile(const AssetRoots& roots, std::string_view assetPath) {
    if (assetPath.empty() || !StaysInside(assetPath)) return {};
    std::error_code ec;
    for (const auto* root : {&roots.built, &roots.source}) {
        if (root->empty()) continue;
        std::filesystem::path file = *root / std::filesystem::path(assetPath);
        // With the error_code overload, a file system error counts as not found instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

float DefaultPixelsPerUnit(std::string_view assetPath) {
    // Must be tested before "art/", which matches these paths too.
    if (assetPath.starts_with("art/painting/")) return 1;
    if (assetPath.starts_with("art/")) return 2;
    return 1;
}

void SpriteTable::Load(const AssetRoots& roots) {
    entries_.clear();
    if (!roots.built.empty()) ReadTable(roots.built / "art" / "sprites.json", entries_);
    if (!roots.source.empty()) ReadTable(roots.source / "art" / "sprites.json", entries_);
}

const SpriteSettings* SpriteTable::Find(std::string_view assetPath) const {
    auto it = entries_.find(assetPath);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace engine
