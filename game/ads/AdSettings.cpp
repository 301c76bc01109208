// Reading assets/config/ads.json, field by field, so one bad value does not
// throw away the others.
#include "game/ads/AdSettings.h"

#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace game::ads {

namespace {

// Turns the ad settings file into an AdSettings value that starts from the defaults and is
// overwritten key by key. Take leaves a field alone when its key is absent, and a wrong type only
// logs a warning, since get throws before the assignment. ForWorld keeps one result per file path
// for callers to share.
template <class T>
void Take(const nlohmann::json& j, const char* key, T& out, const std::string& label) {
    if (!j.contains(key)) return;
    try {
        out = j.at(key).get<T>();
    } catch (const nlohmann::json::exception&) {
        engine::Log::Warning(label + ": '" + key + "' has the wrong type; the default is kept");
    }
}

}  // namespace

AdSettings AdSettings::FromFile(const std::filesystem::path& file) {
    AdSettings s;
    std::string error;
    const auto text = engine::ReadTextFile(file, &error);
    if (!text) {
        engine::Log::Warning("Ad settings not read (" + error + "); defaults are used");
        return s;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object, so
    // the check below catches it too.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    const std::string label = file.filename().string();
    if (!j.is_object()) {
        engine::Log::Warning(label + " is not a JSON object; the ad defaults are used");
        return s;
    }
    Take(j, "applicationId", s.applicationId, label);
    Take(j, "interstitialUnitId", s.interstitialUnitId, label);
    Take(j, "rewardedVideoUnitId", s.rewardedVideoUnitId, label);
    Take(j, "privacyPolicyLink", s.privacyPolicyLink, label);
    Take(j, "storeLink", s.storeLink, label);
    Take(j, "loadDelaySeconds", s.loadDelaySeconds, label);
    Take(j, "interstitialSeconds", s.interstitialSeconds, label);
    Take(j, "videoSeconds", s.videoSeconds, label);
    Take(j, "rewardType", s.rewardType, label);
    Take(j, "rewardAmount", s.rewardAmount, label);
    // A negative time becomes 0, so a delay of -2 makes a load due at once.
    if (s.loadDelaySeconds < 0) s.loadDelaySeconds = 0;
    if (s.interstitialSeconds < 0) s.interstitialSeconds = 0;
    if (s.videoSeconds < 0) s.videoSeconds = 0;
    return s;
}

const AdSettings& AdSettings::ForWorld(const engine::World& world) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, AdSettings> cache;
    const std::filesystem::path file = world.services().assetRoot / "config" / "ads.json";
    std::lock_guard lock(mutex);
    auto it = cache.find(file);
    // The defaults from a failed read are cached as well. Map entries do not move, so references
    // returned earlier survive later inserts.
    if (it == cache.end()) it = cache.emplace(file, FromFile(file)).first;
    return it->second;
}

}  // namespace game::ads
