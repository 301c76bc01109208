// Builds objects from scene files (assets/scenes/<Name>.json) and prefab files
// (assets/prefabs/<name>.json). The format is described in docs/scene-format.md.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Reflection.h"

namespace engine {

class World;
class GameObject;
struct SceneSettings;

class SceneLoader {
public:
    explicit SceneLoader(World& world) : world_(world) {}

    // Build with the world's callbacks suspended; an empty return means
    // success, otherwise one message naming file, object path and field.
    std::string BuildScene(const std::string& name, SceneSettings& settings);
    // On failure `root` is what was built before the error (for the caller to remove), or null.
    std::string BuildPrefab(std::string_view name, GameObject* parent, GameObject*& root);
    // Builds objects from an in-memory scene document (tests, tools).
    std::string BuildFromText(const std::string& text, const std::string& fileLabel, SceneSettings& settings);

    bool SceneExists(std::string_view name) const;
    std::filesystem::path ScenePath(std::string_view name) const;
    static bool IsValidName(std::string_view name);

private:
    struct Prefab {
        std::string label;
        Json root;
    };
    const Prefab* LoadPrefab(std::string_view name, std::string& error);

    World& world_;
    std::map<std::string, Prefab, std::less<>> prefabs_;  // parsed once per run
};

// Parses JSON text; on a syntax error returns false with "label:line:column: message".
bool ParseJsonText(const std::string& text, const std::string& label, Json& out, std::string& error);

}  // namespace engine
