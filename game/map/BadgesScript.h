// The badge collection popup: earning a badge stores the eight flags under
// "Badges", lights the badges earned before, reveals the new one with its
// animation and opens the popup.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class BadgesScript final : public engine::Component {
public:
    static constexpr int kBadgeCount = 8;
    static constexpr const char* kKey = "Badges";

    // Set in the scene: one holder per badge, in badge order.
    std::vector<engine::Ref<engine::GameObject>> badgeHolders;
    // Working values.
    std::vector<std::string> tempBadgesStrings;
    std::string tempSaveString;

    void Awake() override;
    void EarnBadge(int index);
    void RefreshBadgesPopUp();
    void SaveBadges();

    // "true#false#..." of the flags, no trailing separator.
    static std::string StoredForm(const std::array<bool, kBadgeCount>& flags);
    // Sets flag i where part i of `stored` is exactly "true"; other flags are left alone.
    static void ApplyStoredForm(const std::string& stored, std::array<bool, kBadgeCount>& flags);

    static void Reflect(engine::TypeBuilder<BadgesScript>& t);

private:
    void LoadStored();
    bool loaded_ = false;
};

}  // namespace game
