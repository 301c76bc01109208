// The "ads" command and the "expect ad" check.
#include "game/ads/AdsDriverCommands.h"

#include <string>

#include "engine/driver/Driver.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdProvider.h"

namespace game::ads {

namespace {
// Lets driver scripts control advert fill, play or dismiss the card on screen, and check which
// kind is showing. Each "ads" line has a checking function, which returns an empty string for a
// valid line and the usage text otherwise, and a running function that acts on the provider or its
// card.
constexpr const char* kUsage = "ads video|interstitial available|unavailable, or ads watch full|close-early";
}  // namespace

void RegisterAdsDriverCommands(engine::Driver& driver) {
    driver.Register(
        "ads",
        [](const engine::ScriptLine& l) -> std::string {
            // The command name is words[0], so "ads watch full" has three; the running function
            // indexes words 1 and 2 without checking again.
            if (l.words.size() != 3) return kUsage;
            const std::string& what = l.words[1];
            const std::string& how = l.words[2];
            if ((what == "video" || what == "interstitial") && (how == "available" || how == "unavailable")) return {};
            if (what == "watch" && (how == "full" || how == "close-early")) return {};
            return kUsage;
        },
        [](engine::Driver& d, const engine::ScriptLine& l) {
            AdvertProvider& provider = AdvertProvider::Get();
            const std::string& what = l.words[1];
            const std::string& how = l.words[2];
            if (what != "watch") {
                provider.SetFill(what == "video" ? AdvertKind::Video : AdvertKind::Interstitial, how == "available");
                return engine::CommandResult::Ok();
            }
            AdOverlay* overlay = provider.Overlay();
            if (!overlay) return engine::CommandResult::Fail("expected an advert on screen to watch, got none");
            // Finishing before closing queues a video's reward ahead of its closed event;
            // close-early skips this step, so an unfinished video gives no reward.
            if (how == "full") overlay->FinishNow();
            overlay->Close();
            // One frame delivers the advert's events, the next removes its card.
            d.Frames(2);
            return engine::CommandResult::Ok();
        });
    driver.RegisterExpectation("ad", 1, 1, [](engine::Driver&, const std::vector<std::string>& args) {
        const std::string& want = args[0];
        if (want != "video" && want != "interstitial" && want != "none")
            return engine::CommandResult::Fail("expected ad video|interstitial|none, got \"" + want + "\"");
        // With no card up the kind is None, whose name is "none", so the same comparison serves
        // "expect ad none".
        const std::string got = AdvertKindName(AdvertProvider::Get().Showing());
        if (got == want) return engine::CommandResult::Ok();
        return engine::CommandResult::Fail("expected ad " + want + " on screen, got " + got);
    });
}

}  // namespace game::ads
