// Earning, storing and showing the eight badges.
#include "game/map/BadgesScript.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"

namespace game {

using engine::Log;

// LoadStored and SaveBadges pass the global flags to functions typed on kBadgeCount, so both sizes
// must agree.
static_assert(BadgesScript::kBadgeCount == GlobalVariables::kBadges);

namespace {

// Returns at least one part: "true#false" gives two, a text without '#' gives itself, and empty
// text gives one empty part.
std::vector<std::string> SplitOnHash(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find('#', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        // After a trailing '#' this equals the text length, which find and substr accept; the last
        // part is then empty.
        start = at + 1;
    }
}

// Accepts null, so a missing child and a missing image both end as null and callers need one
// check.
engine::Image* ImageOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Image>() : nullptr; }

}  // namespace

std::string BadgesScript::StoredForm(const std::array<bool, kBadgeCount>& flags) {
    std::string text;
    for (bool earned : flags) text += earned ? "true#" : "false#";
    // Drops the last '#', so three flags would read "true#false#true". The text is never empty
    // here because there are eight badges.
    text.pop_back();
    return text;
}

// Only ever sets flags, so badges already earned in memory survive a load. Parts beyond the array
// are ignored, flags beyond the parts keep their value, and anything but exactly "true" counts as
// not earned.
void BadgesScript::ApplyStoredForm(const std::string& stored, std::array<bool, kBadgeCount>& flags) {
    const std::vector<std::string> parts = SplitOnHash(stored);
    for (size_t i = 0; i < flags.size() && i < parts.size(); ++i)
        if (parts[i] == "true") flags[i] = true;
}

void BadgesScript::Awake() {
    // Only a warning, since the code that uses the holders checks the list's length itself.
    if (static_cast<int>(badgeHolders.size()) != kBadgeCount)
        Log::Warning(gameObject().Path() + ": " + std::to_string(badgeHolders.size()) + " badge holders for " +
                     std::to_string(kBadgeCount) + " badges");
    LoadStored();
}

void BadgesScript::LoadStored() {
    // Reads the store at most once per component; the public operations call this first, so they
    // also work before Awake has run.
    if (loaded_) return;
    loaded_ = true;
    engine::PrefStore& prefs = world().prefs();
    if (!prefs.HasKey(kKey)) return;
    const std::string stored = prefs.GetString(kKey);
    tempBadgesStrings = SplitOnHash(stored);
    Log::Info("Badges loaded: " + stored);
    ApplyStoredForm(stored, GlobalVariables::badges);
}

void BadgesScript::EarnBadge(int index) {
    if (index < 0 || index >= kBadgeCount) {
        Log::Warning("EarnBadge: there is no badge " + std::to_string(index));
        return;
    }
    Log::Info("Badge earned: " + std::to_string(index));
    // Called on a popup that was never active, the stored badges would otherwise be overwritten.
    LoadStored();
    // Runs before the new flag is set, so it paints only badges earned earlier and leaves a new
    // one to its reveal animation.
    RefreshBadgesPopUp();
    GlobalVariables::badges[static_cast<size_t>(index)] = true;
    // Saved before anything is shown, so a missing holder or menu cannot cost the player the
    // badge.
    SaveBadges();
    engine::GameObject* holder =
        index < static_cast<int>(badgeHolders.size()) ? badgeHolders[static_cast<size_t>(index)].get() : nullptr;
    if (auto* reveal = holder ? holder->GetComponent<engine::Animator>() : nullptr) {
        // Enabling starts the reveal from its beginning, also for a badge earned again.
        reveal->SetEnabled(false);
        reveal->SetEnabled(true);
    } else {
        Log::Warning("EarnBadge: badge " + std::to_string(index) + " has no holder with a reveal animation");
    }
    engine::GameObject* canvas = world().Find("Canvas");
    if (auto* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr) menu->ShowPopUpMenu(&gameObject());
    else Log::Warning("EarnBadge: no MenuManager on \"Canvas\"; the badge popup is not opened");
}

void BadgesScript::RefreshBadgesPopUp() {
    LoadStored();
    for (size_t i = 0; i < GlobalVariables::badges.size() && i < badgeHolders.size(); ++i) {
        // Badges not earned are skipped rather than hidden, so their images must start out
        // switched off in the scene.
        if (!GlobalVariables::badges[i]) continue;
        engine::GameObject* holder = badgeHolders[i].get();
        // Expected layout: the holder's second child carries the frame image, and that child's
        // first child carries the picture.
        engine::GameObject* badge = holder && holder->childCount() > 1 ? holder->GetChild(1) : nullptr;
        engine::Image* frame = ImageOf(badge);
        engine::Image* picture = ImageOf(badge && badge->childCount() > 0 ? badge->GetChild(0) : nullptr);
        if (!frame || !picture) {
            Log::Warning("RefreshBadgesPopUp: badge holder " + std::to_string(i) + " lacks its images");
            // One incomplete holder does not keep the remaining badges from being painted.
            continue;
        }
        frame->SetEnabled(true);
        picture->SetEnabled(true);
        frame->color = engine::Color{1, 1, 1, 1};
    }
}

void BadgesScript::SaveBadges() {
    // Merges the stored badges in first; otherwise a save before any load would write them back as
    // "false".
    LoadStored();
    tempSaveString = StoredForm(GlobalVariables::badges);
    engine::PrefStore& prefs = world().prefs();
    prefs.SetString(kKey, tempSaveString);
    // Said only once it is on disk; the store has logged a failed save itself.
    if (prefs.Save()) Log::Info("Badges saved: " + tempSaveString);
}

void BadgesScript::Reflect(engine::TypeBuilder<BadgesScript>& t) {
    t.Name("BadgesScript")
        .Base<engine::Component>()
        .Field("badgeHolders", &BadgesScript::badgeHolders)
        .Field("tempBadgesStrings", &BadgesScript::tempBadgesStrings)
        .Field("tempSaveString", &BadgesScript::tempSaveString)
        .Op("EarnBadge", &BadgesScript::EarnBadge)
        .Op("RefreshBadgesPopUp", &BadgesScript::RefreshBadgesPopUp)
        .Op("SaveBadges", &BadgesScript::SaveBadges);
}

}  // namespace game
