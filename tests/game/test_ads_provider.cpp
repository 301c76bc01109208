// The offline ad provider: loads after the configured delay, fill on and off,
// the advert card and its events (rewarded only when watched to the end), and
// events raised on other threads delivered on the main thread in order.
#include <gtest/gtest.h>

#include <thread>

#include "game/ads/AdOverlay.h"
#include "game/ads/AdProvider.h"
#include "tests/game/test_map_world.h"

namespace game::test {
namespace {

using ads::AdvertKind;
using ads::AdvertProvider;
using ads::AdvertState;

// Tests the ad provider without the ads layer. A test initialises the provider, subscribes through
// Listen, starts a load and then moves time with Frames, whose Update call delivers the queued
// events. Handlers write to the shared journal, so the order of notes is the order of delivery. A
// bare Tick moves time but delivers nothing, and settings files are written before Initialize.
class AdsProvider : public MapWorld {
public:
    // The base set-up must come first, since the world and the asset directory belong to it. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        MapWorld::SetUp();
        WriteScene("Blank", R"({"objects": [{"name": "Canvas", "rect": {"size": [800, 1400]}, "components": [{"type": "Canvas"}]}]})");
        ASSERT_TRUE(world().LoadSceneNow("Blank"));
    }
    AdvertProvider& Provider() { return AdvertProvider::Get(); }
    // Frames with the provider's once-a-frame delivery (what the ads layer does).
    void Frames(float seconds) {
        // Sixty frames stand for a second, and adding a half rounds to the nearest frame: 0.4
        // seconds gives 24.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            Tick();
            // Delivery follows the tick, so an event raised during a frame is noted in that same
            // frame.
            Provider().Update();
        }
    }
    // Every event of an advert as a note.
    template <class A>
    void Listen(A& advert, const std::string& who) {
        // The name is captured by value because the handlers go on living after Listen has
        // returned.
        advert.OnAdLoaded().Subscribe([who] { engine::test::Note(who + " loaded"); });
        advert.OnAdFailedToLoad().Subscribe([who](const std::string& m) { engine::test::Note(who + " failed: " + m); });
        advert.OnAdOpening().Subscribe([who] { engine::test::Note(who + " opening"); });
        advert.OnAdClosed().Subscribe([who] { engine::test::Note(who + " closed"); });
        advert.OnAdLeavingApplication().Subscribe([who] { engine::test::Note(who + " left"); });
        // Interstitials are not asked for start and reward events: this branch is dropped at
        // compile time for any other advert type.
        if constexpr (std::is_same_v<A, ads::RewardedVideoAdvert>) {
            advert.OnAdStarted().Subscribe([who] { engine::test::Note(who + " started"); });
            advert.OnAdRewarded().Subscribe([who](const ads::AdvertReward& r) {
                engine::test::Note(who + " rewarded " + std::to_string(static_cast<int>(r.amount)) + " " + r.type);
            });
        }
    }
    std::vector<std::string>& Notes() { return engine::test::Journal(); }
};

TEST_F(AdsProvider, LoadsFinishAfterTheDelayAndEventsWaitForTheFrame) {
    WriteAsset("config/ads.json", R"({"loadDelaySeconds": 0.5, "videoSeconds": 2})");
    Provider().Initialize(world(), "");
    ads::RewardedVideoAdvert& video = ads::RewardedVideoAdvert::Instance();
    Listen(video, "video");
    video.LoadAd({}, "unit");
    EXPECT_EQ(video.state(), AdvertState::Loading);
    Frames(0.4f);
    EXPECT_FALSE(video.IsLoaded());
    // Seven frames on top of the 24 make 31, about 0.52 seconds, which passes the 0.5 second
    // delay. Update is left out on purpose, so the finished load stays queued.
    Tick(7);
    EXPECT_TRUE(Notes().empty()) << "nothing is delivered outside the frame delivery";
    Provider().Update();
    EXPECT_TRUE(video.IsLoaded());
    EXPECT_EQ(Notes(), (std::vector<std::string>{"video loaded"}));
    // A second load of a loaded advert changes nothing.
    video.LoadAd({}, "unit");
    Frames(1);
    // Still the one note from the first load, after twice the load delay.
    EXPECT_EQ(Notes().size(), 1u);
}

TEST_F(AdsProvider, FillDecidesLoadsAndCanBeSwitched) {
    Provider().Initialize(world(), "");
    ads::InterstitialAdvert interstitial("unit");
    Listen(interstitial, "interstitial");
    Provider().SetFill(AdvertKind::Interstitial, false);
    interstitial.LoadAd({});
    Frames(1.2f);
    EXPECT_FALSE(interstitial.IsLoaded());
    EXPECT_EQ(Notes(), (std::vector<std::string>{"interstitial failed: No fill"}));
    // Adverts are back: the one that failed is ready at once.
    Provider().SetFill(AdvertKind::Interstitial, true);
    // The state changes at once, before any frame has run; the event announcing it waits for the
    // next delivery.
    EXPECT_TRUE(interstitial.IsLoaded());
    Frames(0.1f);
    EXPECT_EQ(Notes().back(), "interstitial loaded");
    // Gone again: a loaded advert that was not shown is dropped.
    Provider().SetFill(AdvertKind::Interstitial, false);
    EXPECT_FALSE(interstitial.IsLoaded());
    // Showing an advert that was dropped is a quiet no-op, so no card appears.
    interstitial.Show();
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
    Provider().SetFill(AdvertKind::Interstitial, true);
}

TEST_F(AdsProvider, AWatchedVideoRewardsOnceAndClosesOnTheCard) {
    WriteAsset("config/ads.json", R"({"loadDelaySeconds": 0.1, "videoSeconds": 3, "rewardType": "Stars", "rewardAmount": 2})");
    Provider().Initialize(world(), "");
    ads::RewardedVideoAdvert& video = ads::RewardedVideoAdvert::Instance();
    Listen(video, "video");
    video.LoadAd({}, "unit");
    Frames(0.3f);
    // Drops the loaded note, so the lists compared below begin with the opening.
    Notes().clear();
    video.Show();
    ASSERT_EQ(Provider().Showing(), AdvertKind::Video);
    AdOverlay* card = Provider().Overlay();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->gameObject().name(), "AdOverlay");
    EXPECT_EQ(TextOf("AdOverlay/Card/Countdown/Text"), "3");
    // The card stays above a scene change.
    ASSERT_TRUE(world().LoadSceneNow("Blank"));
    ASSERT_NE(world().Find("AdOverlay"), nullptr);
    Frames(1.5f);
    // Half of the 3 seconds is gone and 1.5 remain, shown as 2: the countdown rounds up.
    EXPECT_EQ(TextOf("AdOverlay/Card/Countdown/Text"), "2");
    EXPECT_EQ(Notes(), (std::vector<std::string>{"video opening", "video started"}));
    // Brings the total to 3.5 seconds, past the end of the video.
    Frames(2.0f);
    EXPECT_EQ(Notes().back(), "video rewarded 2 Stars");
    EXPECT_EQ(Provider().Showing(), AdvertKind::Video) << "the player closes the card";
    // Goes through the real button rather than calling Close, so the card's own wiring is tested
    // too.
    world().Find("AdOverlay/Card/ButtonClose")->GetComponent<engine::Button>()->Press();
    Frames(0.1f);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"video opening", "video started", "video rewarded 2 Stars", "video closed"}));
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
    EXPECT_EQ(world().Find("AdOverlay"), nullptr);
    // A shown advert is used up and has to be loaded again before it can be shown once more.
    EXPECT_EQ(video.state(), AdvertState::Idle);
}

TEST_F(AdsProvider, AVideoClosedEarlyEarnsNothing) {
    Provider().Initialize(world(), "");
    ads::RewardedVideoAdvert& video = ads::RewardedVideoAdvert::Instance();
    Listen(video, "video");
    video.LoadAd({}, "unit");
    Frames(1.2f);
    video.Show();
    Frames(2);
    Provider().Overlay()->Close();
    // Twenty more seconds exceed the 10 second fallback length, so a reward that was merely
    // delayed would turn up here.
    Frames(20);
    EXPECT_EQ(std::count(Notes().begin(), Notes().end(), "video rewarded 1 Reward"), 0);
    EXPECT_EQ(Notes().back(), "video closed");
}

TEST_F(AdsProvider, ShowingNeedsALoadedAdvertAndOneAtATime) {
    Provider().Initialize(world(), "");
    ads::RewardedVideoAdvert& video = ads::RewardedVideoAdvert::Instance();
    ads::InterstitialAdvert interstitial("unit");
    // Nothing has been loaded yet, so this request must leave the screen empty.
    video.Show();
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
    video.LoadAd({}, "unit");
    interstitial.LoadAd({});
    Frames(1.2f);
    interstitial.Show();
    // The interstitial holds the screen, so this request is refused without using up the loaded
    // video.
    video.Show();
    EXPECT_EQ(Provider().Showing(), AdvertKind::Interstitial);
    EXPECT_TRUE(video.IsLoaded()) << "the video waits for its turn";
    EXPECT_EQ(world().FindObjectsOfType<AdOverlay>().size(), 1u);
}

TEST_F(AdsProvider, EventsRaisedOnOtherThreadsArriveOnTheMainThreadInOrder) {
    Provider().Initialize(world(), "");
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    // The index is copied into the handler because the loop moves on before it runs. The other
    // captures are references to locals, which stay alive until Update below has run them.
    std::thread network([&] {
        for (int i = 0; i < 200; ++i)
            Provider().Post([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == main;
            });
    });
    // Joining first makes the count of 200 exact. The vector needs no lock, since the handlers
    // that fill it run later, inside Update.
    network.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Provider().PendingEvents(), 200u);
    Provider().Update();
    ASSERT_EQ(order.size(), 200u);
    // The queue must keep first-in, first-out order; 200 events give a reordering room to show.
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_TRUE(allOnMain);
}

TEST_F(AdsProvider, ANewRunForgetsTheOldRunsAdverts) {
    Provider().Initialize(world(), "");
    ads::RewardedVideoAdvert& video = ads::RewardedVideoAdvert::Instance();
    Listen(video, "old run");
    video.LoadAd({}, "unit");
    Frames(1.2f);
    video.Show();
    // Resets with the video still on screen, so the card, the advert's state and its handlers all
    // have to be cleared although the advert object stays the same.
    Provider().ResetRunState();
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
    EXPECT_EQ(video.state(), AdvertState::Idle);
    EXPECT_EQ(video.OnAdClosed().Count(), 0u) << "the old run's handlers are gone";
}

TEST_F(AdsProvider, SettingsFallBackFieldByField) {
    // Covers different kinds of bad value: text for a number and a number for text fall back to
    // the default, while -4 has the right type and is raised to 0 instead of becoming the default
    // 10.
    WriteAsset("config/ads.json", R"({"applicationId": "app-1", "loadDelaySeconds": "soon", "videoSeconds": -4, "storeLink": 7})");
    const ads::AdSettings s = ads::AdSettings::FromFile(dir_ / "assets" / "config" / "ads.json");
    EXPECT_EQ(s.applicationId, "app-1");
    EXPECT_FLOAT_EQ(s.loadDelaySeconds, 1.0f);
    EXPECT_FLOAT_EQ(s.videoSeconds, 0.0f);
    EXPECT_EQ(s.storeLink, "market://details?id=com.brightowl.pinewander");
    // A field absent from the file stays empty and does not disturb the ones that were read.
    EXPECT_TRUE(s.interstitialUnitId.empty());
    const ads::AdSettings missing = ads::AdSettings::FromFile(dir_ / "nothing.json");
    EXPECT_TRUE(missing.applicationId.empty());
    WriteAsset("config/bad.json", "{ not json");
    // A file that cannot be parsed behaves like a missing one: the defaults apply and loading does
    // not fail.
    EXPECT_FLOAT_EQ(ads::AdSettings::FromFile(dir_ / "assets" / "config" / "bad.json").videoSeconds, 10.0f);
    // The shipped settings carry no identifiers.
    const ads::AdSettings shipped = ads::AdSettings::FromFile(std::filesystem::path(PW_ASSET_DIR) / "config" / "ads.json");
    EXPECT_TRUE(shipped.applicationId.empty() && shipped.interstitialUnitId.empty() && shipped.rewardedVideoUnitId.empty());
    EXPECT_EQ(shipped.storeLink, "market://details?id=com.brightowl.pinewander");
}

}  // namespace
}  // namespace game::test
