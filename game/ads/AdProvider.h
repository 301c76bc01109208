// Our own offline advertising provider: the operations and events the ads
// layer uses (initialise, an interstitial advert, the single rewarded-video
// advert), with loads that succeed after a short delay and adverts shown as a
// full-screen card in the game's style. Events may be raised from any thread;
// they are queued and delivered on the main thread by DeliverEvents().
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/ads/AdSettings.h"

namespace engine {
class World;
}

namespace game {
class AdOverlay;
}

namespace game::ads {

enum class AdvertKind { None, Interstitial, Video };
const char* AdvertKindName(AdvertKind kind);

// A plain advert request: no targeting, built once and reused.
struct AdvertRequest {
    std::vector<std::string> keywords;
};

struct AdvertReward {
    std::string type;
    double amount = 0;
};

// Subscribers of one advert event, called in the order they subscribed.
template <class... Args>
class AdvertEvent {
public:
    using Handler = std::function<void(Args...)>;
    int Subscribe(Handler handler) {
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    void Unsubscribe(int id) { std::erase_if(handlers_, [id](const auto& h) { return h.first == id; }); }
    void Clear() { handlers_.clear(); }
    size_t Count() const { return handlers_.size(); }
    void Raise(Args... args) const {
        const auto copy = handlers_;  // a handler may unsubscribe
        for (const auto& h : copy) h.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

// Where an advert is in its life.
enum class AdvertState { Idle, Loading, Loaded, Showing };

class AdvertProvider;

// What both kinds of advert share: the load state and the common events.
class Advert {
public:
    struct Events {
        AdvertEvent<> loaded;
        AdvertEvent<const std::string&> failedToLoad;
        AdvertEvent<> opening;
        AdvertEvent<> started;  // videos only
        AdvertEvent<const AdvertReward&> rewarded;  // videos only
        AdvertEvent<> closed;
        AdvertEvent<> leftApplication;
    };

    explicit Advert(AdvertKind kind);
    virtual ~Advert();
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    AdvertKind kind() const { return kind_; }
    AdvertState state() const { return state_; }
    const std::string& adUnitId() const { return adUnitId_; }
    bool IsLoaded() const { return state_ == AdvertState::Loaded; }
    void Show();

protected:
    void StartLoad(const std::string& adUnitId);
    std::shared_ptr<Events> events_ = std::make_shared<Events>();
    std::string adUnitId_;

private:
    friend class AdvertProvider;
    AdvertKind kind_;
    AdvertState state_ = AdvertState::Idle;
    double loadDueAt_ = 0;
    bool lastLoadFailed_ = false;
};

class InterstitialAdvert final : public Advert {
public:
    explicit InterstitialAdvert(std::string adUnitId);
    void LoadAd(const AdvertRequest& request);

    AdvertEvent<>& OnAdLoaded() { return events_->loaded; }
    AdvertEvent<const std::string&>& OnAdFailedToLoad() { return events_->failedToLoad; }
    AdvertEvent<>& OnAdOpening() { return events_->opening; }
    AdvertEvent<>& OnAdClosed() { return events_->closed; }
    AdvertEvent<>& OnAdLeavingApplication() { return events_->leftApplication; }
};

// The provider's single rewarded video.
class RewardedVideoAdvert final : public Advert {
public:
    static RewardedVideoAdvert& Instance();
    void LoadAd(const AdvertRequest& request, const std::string& adUnitId);

    AdvertEvent<>& OnAdLoaded() { return events_->loaded; }
    AdvertEvent<const std::string&>& OnAdFailedToLoad() { return events_->failedToLoad; }
    AdvertEvent<>& OnAdOpening() { return events_->opening; }
    AdvertEvent<>& OnAdStarted() { return events_->started; }
    AdvertEvent<const AdvertReward&>& OnAdRewarded() { return events_->rewarded; }
    AdvertEvent<>& OnAdClosed() { return events_->closed; }
    AdvertEvent<>& OnAdLeavingApplication() { return events_->leftApplication; }

private:
    RewardedVideoAdvert();
    friend class AdvertProvider;
};

// The process-wide provider. The fill flags stand for the network and last
// across runs; everything else belongs to the run that called Initialize.
class AdvertProvider {
public:
    static AdvertProvider& Get();

    // A new run: forgets loaded adverts, queued events and the card on screen.
    void Initialize(engine::World& world, const std::string& applicationId);
    bool IsInitialized() const { return world_ != nullptr; }
    // Ends the run's use of `world` (it is going away).
    void Detach(const engine::World& world);
    void ResetRunState();
    const AdSettings& settings() const { return settings_; }

    // Whether loads of this kind are filled. Turning a kind on makes an advert
    // whose load is under way, or that failed, ready at once; turning it off
    // drops an advert that is loaded but not shown.
    void SetFill(AdvertKind kind, bool available);
    bool Fill(AdvertKind kind) const;

    // Main thread, once a frame: finishes loads that are due, then delivers
    // the queued events in the order they were raised.
    void Update();
    // Thread-safe: queues a call for the main thread.
    void Post(std::function<void()> call);
    size_t PendingEvents() const;

    // The advert on screen, if any, and its card.
    AdvertKind Showing() const;
    AdOverlay* Overlay() const;

    // Called by the card.
    void AdvertFinished(AdOverlay& overlay);  // the countdown ran out
    void AdvertClosed(AdOverlay& overlay);
    void AdvertLeftApplication(AdOverlay& overlay);

private:
    friend class Advert;
    AdvertProvider() = default;
    void Register(Advert& advert);
    void Unregister(Advert& advert);
    void BeginLoad(Advert& advert);
    void BeginShow(Advert& advert);
    void FinishLoad(Advert& advert, bool filled);
    Advert* ShowingAdvert() const;
    double Now() const;

    engine::World* world_ = nullptr;
    AdSettings settings_;
    std::string applicationId_;
    bool fillInterstitial_ = true;
    bool fillVideo_ = true;
    std::vector<Advert*> adverts_;
    engine::Ref<AdOverlay> overlay_;
    Advert* showing_ = nullptr;
    bool showingRewarded_ = false;
    mutable std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace game::ads
