// The ads layer: one per run, kept across scenes. It keeps one interstitial
// and one rewarded video loaded, shows them on request, tells the player when
// no video is ready, and delivers a watched video's reward to whatever the
// current scene needs unlocked.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "game/ads/AdProvider.h"

namespace game {

// A scene piece that takes a watched video's reward itself instead of through an
// item (the doctor's potion game). It lives and dies with its scene.
class VideoRewardReceiver {
public:
    virtual void VideoRewardReceived() = 0;

protected:
    ~VideoRewardReceiver() = default;
};

class AdsManager final : public engine::Component {
public:
    static constexpr const char* kNotReadyTitle = "Sorry";
    static constexpr const char* kNotReadyMessage = "Video is currently unavailable, please try again later";

    // Settings (empty by default; filled from assets/config/ads.json when left empty here).
    std::string adMobAppID;
    std::string interstitalAdMobId;
    std::string videoAdMobId;
    std::string privacyPolicyLink;
    // The provider's objects.
    std::unique_ptr<ads::InterstitialAdvert> interstitialAdMob;
    ads::RewardedVideoAdvert* rewardBasedAdMobVideo = nullptr;
    ads::AdvertRequest requestAdMobInterstitial, AdMobVideoRequest;

    // Class-wide.
    static inline engine::Ref<engine::GameObject> itemToUnlock;
    // Recorded instead of itemToUnlock by a requester that takes the reward itself.
    static inline engine::Ref<engine::Component> rewardReceiver;
    static inline engine::Ref<AdsManager> instance;

    // What the next watched video opens: the one recorded last of the two.
    static void RecordItemToUnlock(engine::GameObject* item);
    template <class R>
    static void RecordRewardReceiver(R& receiver) {
        static_assert(std::is_base_of_v<engine::Component, R> && std::is_base_of_v<VideoRewardReceiver, R>);
        itemToUnlock.Reset();
        rewardReceiver.Reset(&receiver);
    }

    // The cached layer, or the first one among the loaded objects; null when none.
    static AdsManager* Instance(engine::World& world);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowInterstitial();
    void IsVideoRewardAvailable();
    void ShowVideoReward();
    void VideoRewarded();
    void VideoRewardNotReady();

    // Rewarded-video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const ads::AdvertReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    // Interstitial events.
    void HandleAdLoaded();
    void HandleFailedToReceiveAd(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<AdsManager>& t);

private:
    void SubscribeVideo();
    void UnsubscribeVideo();
    void SubscribeInterstitial();
    // A request found no video: load one quietly for the next request.
    void LoadVideoForNextRequest();

    bool duplicate_ = false;
    bool quietVideoLoad_ = false;
    std::vector<int> videoSubscriptions_;
};

}  // namespace game
