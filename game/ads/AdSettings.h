// The build's advertising settings, read from assets/config/ads.json: the
// identifiers handed to the ad provider (empty by default), the two web
// addresses the game opens, and the timings of the offline provider.
#pragma once

#include <filesystem>
#include <string>

namespace engine {
class World;
}

namespace game::ads {

struct AdSettings {
    std::string applicationId;
    std::string interstitialUnitId;
    std::string rewardedVideoUnitId;
    std::string privacyPolicyLink;
    std::string storeLink = "market://details?id=com.brightowl.pinewander";
    // Offline provider: how long a load takes, and how long each kind of advert runs.
    float loadDelaySeconds = 1.0f;
    float interstitialSeconds = 5.0f;
    float videoSeconds = 10.0f;
    std::string rewardType = "Reward";
    int rewardAmount = 1;

    // Reads the file; a missing or malformed file (or field) is logged and
    // leaves the defaults above.
    static AdSettings FromFile(const std::filesystem::path& file);
    // assets/config/ads.json of the world's asset folder, read once per process.
    static const AdSettings& ForWorld(const engine::World& world);
};

}  // namespace game::ads
