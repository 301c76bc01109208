// The ads layer in the game: start-up loads, interstitials on request, the
// "Sorry" notice, the reward by scene (map timer, locked item, the later
// stations' seams), one layer per run, and the video locks of single items.
#include <gtest/gtest.h>

#include "game/ads/AdOverlay.h"
#include "game/map/LockButton.h"
#include "tests/game/test_map_world.h"

namespace game::test {
namespace {

using ads::AdvertKind;
using ads::AdvertProvider;

constexpr const char* kMessageTitle = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/HeaderHolder/TextHeader";
constexpr const char* kMessageBody = "Canvas/PopUps/PopUpMessage/AnimationHolder/Body/ContentHolder/TextBG/TextMessage";

class AdsLayer : public MapWorld {
public:
    AdvertProvider& Provider() { return AdvertProvider::Get(); }
    // Looked up afresh at each call, since the layer comes with the map scene; without that scene
    // there may be none.
    AdsManager* Ads() { return AdsManager::Instance(world()); }
    bool MessageOpen() { return world().Find("Canvas/PopUps/PopUpMessage")->activeSelf(); }
    void WatchToTheEnd() {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // later checks still run.
        ASSERT_NE(Provider().Overlay(), nullptr);
        // The video is finished before it is closed, because closing an unfinished one gives no
        // reward. The two ticks let the reward and the closing events arrive.
        Provider().Overlay()->FinishNow();
        Provider().Overlay()->Close();
        Tick(2);
    }
    // A scene with an item button holding a video lock, under a Canvas with a MenuManager.
    void LoadItemScene(const std::string& name) {
        // Scarf is deliberately not interactable and carries the lock as its child, while Hat has
        // no lock. Scarf is also the second child of Items, which gives it place 1 in the shade
        // and sticker test.
        Load(name, R"({"objects": [
            {"name": "Canvas", "rect": {"size": [800, 1400]},
             "components": [{"type": "Canvas"}, {"type": "MenuManager",
                "disabledObjects": ["Canvas/PopUps/PopUpMessage", "Canvas/PopUps/PopUpDialog"]}],
             "children": [{"prefab": "PopUps"},
                {"name": "Items", "rect": {"size": [600, 200]}, "children": [
                  {"name": "Hat", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button"}]},
                  {"name": "Scarf", "rect": {"size": [100, 100]}, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}],
                   "children": [{"name": "Lock", "rect": {"size": [80, 80]},
                     "components": [{"type": "Image"}, {"type": "LockButton"}, {"type": "Button"}]}]}]}]}]})");
        Tick();
    }
};

TEST_F(AdsLayer, StartLoadsBothAdvertsAndKeepsOneLayer) {
    LoadMap();
    ASSERT_NE(Ads(), nullptr);
    EXPECT_EQ(Ads()->gameObject().name(), "AdsManager");
    // Loading takes simulated time; 1.2 seconds is enough for both start-up loads to report.
    Seconds(1.2f);
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoLoaded event received"));
    EXPECT_TRUE(Log::Contains("HandleAdLoaded event received"));
    // Back on the map: the scene's copy is removed, the first layer stays.
    AdsManager* first = Ads();
    // Loading the scene again brings a second AdsManager, which has to give way to the surviving
    // one.
    ASSERT_TRUE(world().LoadSceneNow("MainScene"));
    Tick();
    EXPECT_EQ(world().FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_EQ(Ads(), first);
    // A subscription left behind by the removed copy would make this 2 and reward one video twice.
    EXPECT_EQ(ads::RewardedVideoAdvert::Instance().OnAdRewarded().Count(), 1u) << "one subscriber, one reward per video";
}

TEST_F(AdsLayer, InterstitialShowsWhenLoadedAndReloadsAfterClosing) {
    LoadMap();
    Seconds(1.2f);
    Ads()->ShowInterstitial();
    Tick();
    EXPECT_EQ(Provider().Showing(), AdvertKind::Interstitial);
    EXPECT_TRUE(Log::Contains("HandleAdOpened event received"));
    Provider().Overlay()->Close();
    Tick();
    EXPECT_TRUE(Log::Contains("HandleAdClosed event received"));
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
    Seconds(1.2f);
    // One load at start-up and one begun by closing the advert; the request itself must not add a
    // third.
    EXPECT_EQ(ShellWorld::LogCount("HandleAdLoaded event received"), 2);
}

TEST_F(AdsLayer, InterstitialAskedForWhileNoneIsLoadedStartsALoad) {
    // Set before the map loads, because the layer asks for its first adverts at start-up.
    Provider().SetFill(AdvertKind::Interstitial, false);
    LoadMap();
    Seconds(1.2f);
    EXPECT_EQ(ShellWorld::LogCount("HandleFailedToReceiveAd event received with message: No fill"), 1);
    EXPECT_FALSE(MessageOpen()) << "a failed interstitial is only logged";
    // With nothing loaded the request shows nothing; it starts a load, which fails as the first
    // did and brings the count to 2.
    Ads()->ShowInterstitial();
    Tick();
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
    EXPECT_TRUE(Log::Contains("Interstitial is not loaded yet: loading one"));
    Seconds(1.2f);
    EXPECT_EQ(ShellWorld::LogCount("HandleFailedToReceiveAd event received with message: No fill"), 2) << "the request loaded again";
    Provider().SetFill(AdvertKind::Interstitial, true);
    // A single tick after adverts are back, the load is reported without another request.
    Tick();
    EXPECT_TRUE(Log::Contains("HandleAdLoaded event received"));
    Ads()->ShowInterstitial();
    EXPECT_EQ(Provider().Showing(), AdvertKind::Interstitial);
}

TEST_F(AdsLayer, NoVideoOpensTheSorryNotice) {
    LoadMap();
    Seconds(1.2f);
    // The start-up video had already loaded, so turning videos off here tests the request and not
    // the first load.
    Provider().SetFill(AdvertKind::Video, false);
    Ads()->IsVideoRewardAvailable();
    for (const char* line : {"Is video reward available?", "isVideoAvailable", "Video reward is not available!", "VIDEO IS NOT READY"})
        EXPECT_TRUE(Log::Contains(line)) << line;
    EXPECT_FALSE(Log::Contains("VIDEO IS READY"));
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
    EXPECT_TRUE(MessageOpen());
    EXPECT_EQ(TextOf(kMessageTitle), "Sorry");
    EXPECT_EQ(TextOf(kMessageBody), "Video is currently unavailable, please try again later");
    // The quiet retry fails too, without a second notice.
    Seconds(1.2f);
    // The retry's failure is logged, but the count of 1 shows that it did not go through the
    // notice path again.
    EXPECT_EQ(ShellWorld::LogCount("VIDEO IS NOT READY"), 1);
    EXPECT_EQ(ShellWorld::LogCount("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 1);
    // Once videos are back the retry's advert is ready for the next request.
    Provider().SetFill(AdvertKind::Video, true);
    Ads()->IsVideoRewardAvailable();
    EXPECT_EQ(Provider().Showing(), AdvertKind::Video);
}

TEST_F(AdsLayer, AVideoFailingToLoadShowsTheNoticeUnasked) {
    Provider().SetFill(AdvertKind::Video, false);
    // Unlike the retry after a refused request, a video that fails at start-up opens the notice
    // although nobody asked for one.
    LoadMap();
    Seconds(1.2f);
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(MessageOpen());
    EXPECT_EQ(TextOf(kMessageTitle), "Sorry");
    Provider().SetFill(AdvertKind::Video, true);
}

TEST_F(AdsLayer, OnTheMapAWatchedVideoShortensButtonFour) {
    StoreTimeLockedProgress();
    // The timer has 50 minutes left and a watched video takes off 30, leaving 20, so the
    // subtraction does not run past the present.
    const DateTime end = Now() + TimeSpan::FromMinutes(50);
    StoreEnd(end);
    LoadMap();
    Seconds(1.2f);
    Ads()->IsVideoRewardAvailable();
    EXPECT_TRUE(Log::Contains("VIDEO IS READY"));
    WatchToTheEnd();
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoRewarded event received for 1 Reward"));
    EXPECT_TRUE(Log::Contains("REWARDED "));
    EXPECT_EQ(StoredEnd(), end - TimeSpan::FromMinutes(30));
    EXPECT_TRUE(Log::Contains("HandleRewardBasedVideoClosed event received"));
    // Whatever offered the video, the map reward goes to button 4; closing early gives nothing.
    Seconds(1.2f);
    Ads()->IsVideoRewardAvailable();
    // One second into the video, closing counts as giving up, so the stored end and the reward
    // count stay as they were.
    Seconds(1);
    Provider().Overlay()->Close();
    Tick(2);
    EXPECT_EQ(StoredEnd(), end - TimeSpan::FromMinutes(30));
    EXPECT_EQ(ShellWorld::LogCount("REWARDED "), 1);
}

TEST_F(AdsLayer, ElsewhereTheLockedItemIsPressedAndItsLockRemoved) {
    LoadMap();
    Seconds(1.2f);
    LoadItemScene("DressUpBoy");
    GameObject* lock = world().Find("Canvas/Items/Scarf/Lock");
    int pressed = 0;
    // Counts presses of the item itself, to tell them apart from the press on its lock.
    world().Find("Canvas/Items/Scarf")->GetComponent<engine::Button>()->onClick.AddListener([&] { ++pressed; });
    // The scene text wires no click handler, so the test connects the lock's button to its unlock
    // call.
    lock->GetComponent<engine::Button>()->onClick.AddListener([lock] { lock->GetComponent<LockButton>()->UnlockDressUpItem(); });
    lock->GetComponent<engine::Button>()->Press();
    // The record holds the lock object, not the item it covers; the item is reached through it
    // when the reward arrives.
    EXPECT_EQ(AdsManager::itemToUnlock.get(), lock);
    ASSERT_EQ(Provider().Showing(), AdvertKind::Video);
    WatchToTheEnd();
    EXPECT_EQ(pressed, 1) << "the item's button is pressed even while it is not interactable";
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(AdsLayer, LaterStationsWithoutTheirPiecesUnlockNothing) {
    LoadMap();
    Seconds(1.2f);
    for (const char* scene : {"ArtSchool", "Doctor", "Packing"}) {
        SCOPED_TRACE(scene);
        LoadItemScene(scene);
        AdsManager::itemToUnlock.Reset(world().Find("Canvas/Items/Hat"));  // an item without a lock component
        // Taken right before the call, so the strict comparison below proves that this reward
        // warned and not the scene loading.
        const std::uint64_t warnings = Log::Count(LogLevel::Warning);
        Ads()->VideoRewarded();
        EXPECT_GT(Log::Count(LogLevel::Warning), warnings);
    }
    // An item from a scene that is gone tests as missing.
    AdsManager::itemToUnlock.Reset(world().Find("Canvas/Items/Scarf/Lock"));
    LoadItemScene("Packing");
    EXPECT_EQ(AdsManager::itemToUnlock.get(), nullptr);
    Ads()->VideoRewarded();
    EXPECT_TRUE(Log::Contains("Video reward: no locked item to open in Packing"));
}

TEST_F(AdsLayer, ShadeAndStickerLocksRecordTheirPlaceAndAskForAVideo) {
    LoadMap();
    Seconds(1.2f);
    LoadItemScene("Station");
    LockButton* lock = world().Find("Canvas/Items/Scarf/Lock")->GetComponent<LockButton>();
    // Cleared first, so that finding it true proves UnlockShade set it.
    GlobalVariables::unlockShade = false;
    lock->UnlockShade();
    EXPECT_TRUE(GlobalVariables::unlockShade);
    // Hat is 0 and Scarf is 1, counting the children of Items from zero.
    EXPECT_EQ(GlobalVariables::shadeToUnlock, 1);
    EXPECT_EQ(Provider().Showing(), AdvertKind::Video);
    Provider().Overlay()->Close();
    Tick(2);
    // The early-closed video has to be replaced by a loaded one before the sticker lock can ask.
    Seconds(1.2f);
    lock->UnlockSticker();
    // The flag tells a shade request from a sticker request, so asking for a sticker has to clear
    // it.
    EXPECT_FALSE(GlobalVariables::unlockShade);
    EXPECT_EQ(GlobalVariables::stickerToUnlock, 1);
    EXPECT_EQ(Provider().Showing(), AdvertKind::Video);
}

// Stands in for a scene piece that takes its reward itself.
class AdsRewardTaker final : public engine::Component, public VideoRewardReceiver {
public:
    int rewards = 0;
    // Counts calls, so a reward delivered twice is as visible as one that never came.
    void VideoRewardReceived() override { ++rewards; }
    static void Reflect(engine::TypeBuilder<AdsRewardTaker>& t) { t.Name("AdsRewardTaker").Base<engine::Component>(); }
};

TEST_F(AdsLayer, TheRequesterRecordedLastTakesTheRewardOnce) {
    LoadMap();
    Seconds(1.2f);
    LoadItemScene("Doctor");
    // This component exists only in the test, so its type is registered before AddComponent uses
    // it.
    world().types().Register<AdsRewardTaker>();
    GameObject* lock = world().Find("Canvas/Items/Scarf/Lock");
    auto* taker = world().Find("Canvas/Items/Hat")->AddComponent<AdsRewardTaker>();
    // An item asked first and its video was closed early; then the receiver asks.
    AdsManager::RecordItemToUnlock(lock);
    // Recording one kind of requester clears the other, which leaves a single candidate for the
    // reward.
    AdsManager::RecordRewardReceiver(*taker);
    EXPECT_EQ(AdsManager::itemToUnlock.get(), nullptr) << "the item's old request is forgotten";
    Ads()->VideoRewarded();
    EXPECT_EQ(taker->rewards, 1);
    EXPECT_FALSE(Log::Contains("Video reward: no item to unlock")) << "the reward went nowhere else";
    // No new request was made, so the receiver must already have been forgotten when it took the
    // first reward.
    Ads()->VideoRewarded();
    EXPECT_EQ(taker->rewards, 1) << "one video, one reward";
    // The other way round: the item asked last takes it.
    AdsManager::RecordRewardReceiver(*taker);
    AdsManager::RecordItemToUnlock(lock);
    Ads()->VideoRewarded();
    EXPECT_EQ(taker->rewards, 1);
    // The reward did go to the item's path, which then stops because Scarf lacks the piece the
    // Doctor scene looks for.
    EXPECT_TRUE(Log::Contains("has no PopupItem; nothing is unlocked"));
    // A receiver from a scene that is gone gets nothing, and no stale item does either.
    AdsManager::RecordRewardReceiver(*taker);
    // Reloading destroys the taker while it is still recorded. The raw pointer is dead from here
    // on, so the test judges by the log instead of reading its counter.
    LoadItemScene("Doctor");
    const std::uint64_t warnings = Log::Count(LogLevel::Warning);
    Ads()->VideoRewarded();
    EXPECT_TRUE(Log::Contains("Video reward: no item to unlock; nothing is unlocked"));
    EXPECT_GT(Log::Count(LogLevel::Warning), warnings);
}

TEST_F(AdsLayer, WithoutALayerALockAsksNobody) {
    // The map is not loaded first, so no AdsManager exists when the lock asks for its video.
    LoadItemScene("Station");
    world().Find("Canvas/Items/Scarf/Lock")->GetComponent<LockButton>()->StartUnlockForVideo();
    EXPECT_TRUE(Log::Contains("there is no AdsManager"));
    EXPECT_EQ(Provider().Showing(), AdvertKind::None);
}

}  // namespace
}  // namespace game::test
