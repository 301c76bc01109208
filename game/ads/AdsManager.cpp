// The ads layer over the offline provider: loading, showing, the "Sorry"
// notice and the reward by scene.
#include "game/ads/AdsManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/RunReset.h"
#include "game/ads/AdSettings.h"
#include "game/map/LockButton.h"
#include "game/map/MapManager.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"

namespace game {

using engine::Log;

namespace {

// Keeps one ads layer alive across scenes and connects the game's requests for adverts to the
// offline provider. Awake settles which copy survives, Start initialises the provider, subscribes
// and begins the first loads, and Update pumps the provider, which is when queued events reach the
// handlers here. A rewarded event ends in VideoRewarded, which picks who is paid from the recorded
// receiver, the active scene or the recorded item. The closed events load the next advert, so one
// is normally under way before it is asked for.
std::string AmountText(double amount) {
    // Whole amounts print without decimals, so 2.0 gives "2". The limit keeps the cast within the
    // range of long long, and infinity fails it too.
    if (std::floor(amount) == amount && std::fabs(amount) < 1e15) return std::to_string(static_cast<long long>(amount));
    // std::to_string writes six decimals, so 2.5 becomes "2.500000" and loses its zeros to end as
    // "2.5".
    std::string s = std::to_string(amount);
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}

// Calls an operation of a component named by type on `object`; false (logged) when it cannot.
bool CallOn(engine::GameObject* object, const char* objectWhat, const char* type, const char* op) {
    // Each failure logs its own reason and returns false, so a caller can hold back whatever
    // should only follow a real unlock.
    if (!object) {
        Log::Warning(std::string("Video reward: no ") + objectWhat + "; nothing is unlocked");
        return false;
    }
    // Type and operation are matched as strings at run time, so renaming either one compiles
    // cleanly and shows up only as one of these warnings.
    engine::Component* c = object->GetComponentByTypeName(type);
    if (!c) {
        Log::Warning(std::string("Video reward: ") + object->Path() + " has no " + type + "; nothing is unlocked");
        return false;
    }
    if (!c->CallOperation(op)) {
        Log::Warning(std::string("Video reward: ") + type + "." + op + " could not be called");
        return false;
    }
    return true;
}

}  // namespace

// The receiver is dropped because VideoRewarded looks at it first; one left from an earlier
// request would take the reward meant for this item.
void AdsManager::RecordItemToUnlock(engine::GameObject* item) {
    rewardReceiver.Reset();
    itemToUnlock.Reset(item);
}

// Returns the cached layer while it is alive, otherwise searches the world and caches what it
// finds. The result is null when there is no layer, so callers have to check it.
AdsManager* AdsManager::Instance(engine::World& world) {
    if (AdsManager* cached = instance.get()) return cached;
    for (AdsManager* found : world.FindObjectsOfType<AdsManager>())
        if (!found->duplicate_) {
            instance.Reset(found);
            break;
        }
    return instance.get();
}

void AdsManager::Awake() {
    // A second layer would subscribe to the provider a second time and hand out every reward twice.
    AdsManager* first = instance.get();
    // The cached reference can be empty while another layer exists, for instance when nothing has
    // called Instance() since it was reset, so the world is searched before this copy claims the
    // place.
    if (!first)
        for (AdsManager* other : world().FindObjectsOfType<AdsManager>(true))
            if (other != this && !other->duplicate_) {
                first = other;
                break;
            }
    // Instance() may have cached this very object before its Awake ran; the second test lets it
    // carry on as the first layer instead of removing itself.
    if (first && first != this) {
        // Start, Update and OnDestroy all test this flag. Without it the discarded copy would
        // initialise the shared provider again, and its OnDestroy would detach the provider from
        // the layer that stays.
        duplicate_ = true;
        Log::Info("AdsManager already exists; the copy in " + world().activeSceneName() + " is removed");
        world().Destroy(&gameObject());
        return;
    }
    instance.Reset(this);
    gameObject().SetName("AdsManager");
    world().KeepAcrossScenes(&gameObject());
    const ads::AdSettings& settings = ads::AdSettings::ForWorld(world());
    // Values already set on the component win; the settings file fills in only the fields that are
    // empty.
    if (adMobAppID.empty()) adMobAppID = settings.applicationId;
    if (interstitalAdMobId.empty()) interstitalAdMobId = settings.interstitialUnitId;
    if (videoAdMobId.empty()) videoAdMobId = settings.rewardedVideoUnitId;
    if (privacyPolicyLink.empty()) privacyPolicyLink = settings.privacyPolicyLink;
}

void AdsManager::Start() {
    if (duplicate_) return;
    ads::AdvertProvider& provider = ads::AdvertProvider::Get();
    // Has to come before the loads below, because initialising forgets loaded adverts and queued
    // events.
    provider.Initialize(world(), adMobAppID);

    rewardBasedAdMobVideo = &ads::RewardedVideoAdvert::Instance();
    // Subscribing comes before LoadAd so that the outcome of the very first load finds its
    // handlers in place.
    SubscribeVideo();
    AdMobVideoRequest = ads::AdvertRequest{};
    rewardBasedAdMobVideo->LoadAd(AdMobVideoRequest, videoAdMobId);

    interstitialAdMob = std::make_unique<ads::InterstitialAdvert>(interstitalAdMobId);
    SubscribeInterstitial();
    requestAdMobInterstitial = ads::AdvertRequest{};
    interstitialAdMob->LoadAd(requestAdMobInterstitial);
}

void AdsManager::Update() {
    // Loads finish and queued events are delivered only through this call, so every handler below
    // runs on the main thread, and adverts stand still if the layer stops updating.
    if (!duplicate_) ads::AdvertProvider::Get().Update();
}

void AdsManager::OnDestroy() {
    if (duplicate_) return;
    // The video advert is process-wide and outlives this layer, so its handlers must be taken off
    // by hand. The interstitial is destroyed next, while the provider is still attached to this
    // world.
    UnsubscribeVideo();
    interstitialAdMob.reset();
    ads::AdvertProvider::Get().Detach(world());
    // Clears the shared reference only if it still points here, so a layer that has since taken
    // the place is left alone.
    if (instance.raw() == this) instance.Reset();
}

void AdsManager::SubscribeVideo() {
    // Dropping earlier subscriptions first makes a repeated call harmless; otherwise each reward
    // would be handled twice.
    UnsubscribeVideo();
    ads::RewardedVideoAdvert& v = *rewardBasedAdMobVideo;
    engine::Ref<AdsManager> self(this);
    // Wraps a member function so that the layer is looked up again at each call. Raise works on a
    // copy of the handler list, so a handler can still be called after it was unsubscribed, and
    // the guard then does nothing if the layer is gone.
    auto guard = [self](auto fn) {
        return [self, fn](auto&&... args) {
            if (AdsManager* m = self.get()) (m->*fn)(args...);
        };
    };
    // The ids are stored in the order written here, and UnsubscribeVideo relies on those
    // positions. An event added here also needs its own index and a new count there.
    videoSubscriptions_ = {
        v.OnAdLoaded().Subscribe(guard(&AdsManager::HandleRewardBasedVideoLoaded)),
        v.OnAdFailedToLoad().Subscribe(guard(&AdsManager::HandleRewardBasedVideoFailedToLoad)),
        v.OnAdOpening().Subscribe(guard(&AdsManager::HandleRewardBasedVideoOpened)),
        v.OnAdStarted().Subscribe(guard(&AdsManager::HandleRewardBasedVideoStarted)),
        v.OnAdRewarded().Subscribe(guard(&AdsManager::HandleRewardBasedVideoRewarded)),
        v.OnAdClosed().Subscribe(guard(&AdsManager::HandleRewardBasedVideoClosed)),
        v.OnAdLeavingApplication().Subscribe(guard(&AdsManager::HandleRewardBasedVideoLeftApplication)),
    };
}

void AdsManager::UnsubscribeVideo() {
    // Covers a layer whose Start never ran as well as one already unsubscribed: anything but a
    // full set of seven ids means there is nothing to take off.
    if (!rewardBasedAdMobVideo || videoSubscriptions_.size() != 7) {
        videoSubscriptions_.clear();
        return;
    }
    ads::RewardedVideoAdvert& v = *rewardBasedAdMobVideo;
    // Each event numbers its subscribers separately, so an id means something only to the event
    // that issued it; swapping two indexes could leave a handler attached or remove someone
    // else's.
    v.OnAdLoaded().Unsubscribe(videoSubscriptions_[0]);
    v.OnAdFailedToLoad().Unsubscribe(videoSubscriptions_[1]);
    v.OnAdOpening().Unsubscribe(videoSubscriptions_[2]);
    v.OnAdStarted().Unsubscribe(videoSubscriptions_[3]);
    v.OnAdRewarded().Unsubscribe(videoSubscriptions_[4]);
    v.OnAdClosed().Unsubscribe(videoSubscriptions_[5]);
    v.OnAdLeavingApplication().Unsubscribe(videoSubscriptions_[6]);
    videoSubscriptions_.clear();
}

// Start calls this once for the object it has just made. Unlike SubscribeVideo it removes nothing
// first, so a second call on the same object would run each handler twice.
void AdsManager::SubscribeInterstitial() {
    // The interstitial object is this layer's own, so its handlers die with it.
    ads::InterstitialAdvert& i = *interstitialAdMob;
    engine::Ref<AdsManager> self(this);
    i.OnAdLoaded().Subscribe([self] {
        if (AdsManager* m = self.get()) m->HandleAdLoaded();
    });
    i.OnAdFailedToLoad().Subscribe([self](const std::string& message) {
        if (AdsManager* m = self.get()) m->HandleFailedToReceiveAd(message);
    });
    i.OnAdOpening().Subscribe([self] {
        if (AdsManager* m = self.get()) m->HandleAdOpened();
    });
    i.OnAdClosed().Subscribe([self] {
        if (AdsManager* m = self.get()) m->HandleAdClosed();
    });
    i.OnAdLeavingApplication().Subscribe([self] {
        if (AdsManager* m = self.get()) m->HandleAdLeftApplication();
    });
}

// --- requests -------------------------------------------------------------

void AdsManager::ShowInterstitial() {
    // The advert object is created in Start, so a request made earlier, such as from another
    // component's Awake, ends here.
    if (!interstitialAdMob) {
        Log::Warning("ShowInterstitial: the ads layer has not started yet; nothing is shown");
        return;
    }
    if (interstitialAdMob->IsLoaded()) {
        interstitialAdMob->Show();
        return;
    }
    // This request shows nothing even once the load completes, since HandleAdLoaded only logs; a
    // later call shows the advert.
    Log::Info("Interstitial is not loaded yet: loading one");
    interstitialAdMob->LoadAd(requestAdMobInterstitial);
}

// Despite its name this returns no answer: it shows the video when one is loaded, and otherwise
// puts up the notice and tries a load, as ShowVideoReward does with less logging.
void AdsManager::IsVideoRewardAvailable() {
    Log::Info("Is video reward available?");
    Log::Info("isVideoAvailable");
    if (rewardBasedAdMobVideo && rewardBasedAdMobVideo->IsLoaded()) {
        Log::Info("Video reward is available!");
        Log::Info("VIDEO IS READY");
        if (rewardBasedAdMobVideo->IsLoaded()) {
            rewardBasedAdMobVideo->Show();
            return;
        }
    }
    Log::Info("Video reward is not available!");
    VideoRewardNotReady();
    LoadVideoForNextRequest();
}

void AdsManager::ShowVideoReward() {
    if (rewardBasedAdMobVideo && rewardBasedAdMobVideo->IsLoaded()) {
        rewardBasedAdMobVideo->Show();
        return;
    }
    VideoRewardNotReady();
    LoadVideoForNextRequest();
}

// Starts a load only from Idle, so one that is under way, loaded or on screen is left alone.
void AdsManager::LoadVideoForNextRequest() {
    // Otherwise a video that once failed to load would never be tried again in this run.
    if (!rewardBasedAdMobVideo || rewardBasedAdMobVideo->state() != ads::AdvertState::Idle) return;
    // Set before the load because the failure handler reads it to decide whether to show the
    // notice. A load that succeeds leaves it set until the video closes.
    quietVideoLoad_ = true;
    rewardBasedAdMobVideo->LoadAd(AdMobVideoRequest, videoAdMobId);
}

void AdsManager::VideoRewardNotReady() {
    Log::Info("VIDEO IS NOT READY");
    // The layer outlives scenes, so the menu is looked up afresh each time rather than kept.
    engine::GameObject* canvas = world().Find("Canvas");
    MenuManager* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
    if (!menu) {
        Log::Warning("No MenuManager on \"Canvas\" in " + world().activeSceneName() + ": the video notice is not shown");
        return;
    }
    menu->ShowPopUpMessageTitleText(kNotReadyTitle);
    menu->ShowPopUpMessageCustomMessageText(kNotReadyMessage);
}

// The recorded receiver comes first, then the rules for particular scenes, and last the lock on
// the recorded item. Each branch returns, so one call pays at most one of them.
void AdsManager::VideoRewarded() {
    Log::Info("REWARDED ");
    // A receiver is alive only in the scene that recorded it; one video, one reward.
    if (engine::Component* receiver = rewardReceiver.get()) {
        // Cleared before the call, so a receiver that records itself again while taking its reward
        // is not wiped out afterwards.
        rewardReceiver.Reset();
        if (auto* r = dynamic_cast<VideoRewardReceiver*>(receiver)) r->VideoRewardReceived();
        else Log::Warning("Video reward: " + receiver->gameObject().Path() + " takes no reward; nothing is unlocked");
        return;
    }
    const std::string& scene = world().activeSceneName();
    if (scene == "MainScene") {
        engine::GameObject* holder = world().Find("MapManager");
        MapManager* map = holder ? holder->GetComponent<MapManager>() : nullptr;
        if (!map) {
            Log::Warning("Video reward: no MapManager in MainScene; nothing is unlocked");
            return;
        }
        map->RewardTimeForVideo(MapManager::kTimerLevel);
        return;
    }
    if (scene == "ArtSchool") {
        // The art school's menus are looked up by name so this layer needs no header of theirs.
        engine::GameObject* subMenus = world().Find("Canvas/SubMenus");
        // The flag chooses between shade and sticker. The matching index update runs only when the
        // unlock call went through, so the indices do not move on without an unlock.
        if (GlobalVariables::unlockShade) {
            if (CallOn(subMenus, "Canvas/SubMenus", "SubMenusController", "UnlockCurrentShade"))
                GlobalVariables::UpdateShadeIndices();
        } else if (CallOn(subMenus, "Canvas/SubMenus", "SubMenusController", "UnlockCurrentSticker")) {
            GlobalVariables::UpdateStickerIndices();
        }
        return;
    }
    if (scene == "Doctor") {
        // The result is not needed because nothing follows the unlock; CallOn itself logs a null
        // item or a missing component.
        CallOn(itemToUnlock.get(), "item to unlock", "PopupItem", "UnlockPopupItem");
        return;
    }
    // Every scene not named above ends here, and the recorded item must carry a LockButton to be
    // opened.
    engine::GameObject* item = itemToUnlock.get();
    LockButton* lock = item ? item->GetComponent<LockButton>() : nullptr;
    if (!lock) {
        Log::Warning("Video reward: no locked item to open in " + scene);
        return;
    }
    lock->ItemUnlocked();
}

// --- provider events --------------------------------------------------------

void AdsManager::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

// Shows the notice only for loads the player has not just been told about. A tap with no video
// ready shows it at once and starts a quiet load; if that fails too, it is only logged.
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    if (quietVideoLoad_) {
        // The player saw the notice when asking; a second one for the retry would only confuse.
        quietVideoLoad_ = false;
        return;
    }
    VideoRewardNotReady();
}

void AdsManager::HandleRewardBasedVideoOpened() { Log::Info("HandleRewardBasedVideoOpened event received"); }

void AdsManager::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }

void AdsManager::HandleRewardBasedVideoRewarded(const ads::AdvertReward& reward) {
    Log::Info("HandleRewardBasedVideoRewarded event received for " + AmountText(reward.amount) + " " + reward.type);
    VideoRewarded();
}

void AdsManager::HandleRewardBasedVideoClosed() {
    Log::Info("HandleRewardBasedVideoClosed event received");
    // Cleared before the next load, so a failure of that load is announced again instead of being
    // taken for a quiet retry.
    quietVideoLoad_ = false;
    if (rewardBasedAdMobVideo) rewardBasedAdMobVideo->LoadAd(AdMobVideoRequest, videoAdMobId);
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

void AdsManager::HandleAdLoaded() { Log::Info("HandleAdLoaded event received"); }

// No notice and no retry here; the next ShowInterstitial finds nothing loaded and starts a load
// itself.
void AdsManager::HandleFailedToReceiveAd(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}

void AdsManager::HandleAdOpened() { Log::Info("HandleAdOpened event received"); }

void AdsManager::HandleAdClosed() {
    Log::Info("HandleAdClosed event received");
    // The same object is loaded again, so the handlers attached in Start keep working.
    if (interstitialAdMob) interstitialAdMob->LoadAd(requestAdMobInterstitial);
}

void AdsManager::HandleAdLeftApplication() { Log::Info("HandleAdLeftApplication event received"); }

// Drops the references held for the whole class, so nothing recorded in one run can be rewarded in
// the next, and has the provider reset its own run state.
void AdsManager::ResetClassValues() {
    itemToUnlock.Reset();
    rewardReceiver.Reset();
    instance.Reset();
    ads::AdvertProvider::Get().ResetRunState();
}
static const RunReset resetOnNewRun{&AdsManager::ResetClassValues};

// The quoted names are what lookups by name use, so they must keep their exact spelling,
// "interstitalAdMobId" included, even if the C++ members are renamed.
void AdsManager::Reflect(engine::TypeBuilder<AdsManager>& t) {
    t.Name("AdsManager")
        .Base<engine::Component>()
        .Field("adMobAppID", &AdsManager::adMobAppID)
        .Field("interstitalAdMobId", &AdsManager::interstitalAdMobId)
        .Field("videoAdMobId", &AdsManager::videoAdMobId)
        .Field("privacyPolicyLink", &AdsManager::privacyPolicyLink)
        .Op("ShowInterstitial", &AdsManager::ShowInterstitial)
        .Op("IsVideoRewardAvailable", &AdsManager::IsVideoRewardAvailable)
        .Op("ShowVideoReward", &AdsManager::ShowVideoReward)
        .Op("VideoRewarded", &AdsManager::VideoRewarded)
        .Op("VideoRewardNotReady", &AdsManager::VideoRewardNotReady);
}

}  // namespace game
