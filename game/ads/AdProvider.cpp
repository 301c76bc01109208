// The offline provider: loads finish after the configured delay when the
// network "fills" them, a shown advert is the AdOverlay card, and every event
// goes through one queue that the main thread drains once a frame.
#include "game/ads/AdProvider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/ads/AdOverlay.h"

namespace game::ads {

using engine::Log;

// Carries adverts through Idle, Loading, Loaded, Showing and back to Idle, with one provider
// holding the clock, the card and the event queue for all of them. Advert objects only forward
// LoadAd and Show to it. Update finishes loads that are due, and the card reports back through the
// Advert... methods. State changes take effect at once, but handlers hear of them later, when
// Update runs the queued calls. Initialize must come first, because without a world loads fail and
// nothing is shown.
const char* AdvertKindName(AdvertKind kind) {
    switch (kind) {
        case AdvertKind::Interstitial: return "interstitial";
        case AdvertKind::Video: return "video";
        case AdvertKind::None: break;
    }
    return "none";
}

// --- adverts ------------------------------------------------------------

Advert::Advert(AdvertKind kind) : kind_(kind) { AdvertProvider::Get().Register(*this); }

// The provider keeps raw pointers in adverts_, so an advert must leave that list before it is
// gone.
Advert::~Advert() { AdvertProvider::Get().Unregister(*this); }

void Advert::StartLoad(const std::string& adUnitId) {
    adUnitId_ = adUnitId;
    AdvertProvider::Get().BeginLoad(*this);
}

void Advert::Show() { AdvertProvider::Get().BeginShow(*this); }

InterstitialAdvert::InterstitialAdvert(std::string adUnitId) : Advert(AdvertKind::Interstitial) {
    adUnitId_ = std::move(adUnitId);
}

void InterstitialAdvert::LoadAd(const AdvertRequest&) { StartLoad(adUnitId_); }

RewardedVideoAdvert::RewardedVideoAdvert() : Advert(AdvertKind::Video) {}

RewardedVideoAdvert& RewardedVideoAdvert::Instance() {
    // The provider is made first, so it outlives the video at exit.
    AdvertProvider::Get();
    static RewardedVideoAdvert video;
    return video;
}

void RewardedVideoAdvert::LoadAd(const AdvertRequest&, const std::string& adUnitId) { StartLoad(adUnitId); }

// --- provider -----------------------------------------------------------

AdvertProvider& AdvertProvider::Get() {
    static AdvertProvider provider;
    return provider;
}

void AdvertProvider::Register(Advert& advert) { adverts_.push_back(&advert); }

void AdvertProvider::Unregister(Advert& advert) {
    std::erase(adverts_, &advert);
    // An advert destroyed while on screen takes its card with it, and no closed event is posted.
    if (showing_ == &advert) {
        showing_ = nullptr;
        if (AdOverlay* o = overlay_.get()) o->world().Destroy(&o->gameObject());
        overlay_.Reset();
    }
}

// Reads 0 without a world, which finishes nothing: BeginLoad refuses to start then, and
// ResetRunState has put the adverts back to Idle.
double AdvertProvider::Now() const { return world_ ? world_->time().unscaledTime : 0.0; }

void AdvertProvider::Initialize(engine::World& world, const std::string& applicationId) {
    // Must come before world_ is set, because it clears that pointer.
    ResetRunState();
    world_ = &world;
    settings_ = AdSettings::ForWorld(world);
    applicationId_ = applicationId;
    Log::Info(applicationId.empty() ? std::string("Ad provider ready (offline, no application id set)")
                                    : "Ad provider ready (offline) for " + applicationId);
}

void AdvertProvider::Detach(const engine::World& world) {
    // A late Detach from an earlier world leaves the run that has since taken over untouched.
    if (world_ == &world) ResetRunState();
}

void AdvertProvider::ResetRunState() {
    world_ = nullptr;
    for (Advert* a : adverts_) {
        a->state_ = AdvertState::Idle;
        a->lastLoadFailed_ = false;
    }
    // The handlers of a run that ended without callbacks must not hear the next run.
    RewardedVideoAdvert& video = RewardedVideoAdvert::Instance();
    Advert::Events& e = *video.events_;
    e.loaded.Clear();
    e.failedToLoad.Clear();
    e.opening.Clear();
    e.started.Clear();
    e.rewarded.Clear();
    e.closed.Clear();
    e.leftApplication.Clear();
    showing_ = nullptr;
    showingRewarded_ = false;
    // Drops the reference without destroying the card; a card still alive no longer matches
    // overlay_, so its reports are ignored.
    overlay_.Reset();
    std::lock_guard lock(queueMutex_);
    queue_.clear();
}

void AdvertProvider::SetFill(AdvertKind kind, bool available) {
    if (kind == AdvertKind::Interstitial) fillInterstitial_ = available;
    else if (kind == AdvertKind::Video) fillVideo_ = available;
    else return;
    for (Advert* a : adverts_) {
        if (a->kind() != kind) continue;
        // A load under way completes here without waiting for loadDueAt_. Turning the fill off
        // leaves such a load running until it is due, when it fails, and takes a Loaded advert
        // back to Idle without an event.
        if (available && (a->state_ == AdvertState::Loading || a->lastLoadFailed_)) FinishLoad(*a, true);
        else if (!available && a->state_ == AdvertState::Loaded) a->state_ = AdvertState::Idle;
    }
}

bool AdvertProvider::Fill(AdvertKind kind) const {
    return kind == AdvertKind::Video ? fillVideo_ : kind == AdvertKind::Interstitial ? fillInterstitial_ : false;
}

void AdvertProvider::Post(std::function<void()> call) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(call));
}

size_t AdvertProvider::PendingEvents() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

void AdvertProvider::BeginLoad(Advert& advert) {
    if (!world_) {
        Log::Warning(std::string("An ") + AdvertKindName(advert.kind()) + " advert was asked to load before the provider was initialised");
        // The queued call holds the events weakly, so it does nothing if the advert is destroyed
        // before delivery.
        std::weak_ptr<Advert::Events> events = advert.events_;
        Post([events] {
            if (auto e = events.lock()) e->failedToLoad.Raise("The ad provider is not initialised");
        });
        return;
    }
    // A request in any other state is dropped without an event, though StartLoad has already
    // stored the new unit id.
    if (advert.state_ != AdvertState::Idle) return;  // one load (or advert) at a time
    advert.state_ = AdvertState::Loading;
    advert.lastLoadFailed_ = false;
    // Measured in unscaled time: a load started at 12.0 with a delay of 1.0 is due at 13.0.
    advert.loadDueAt_ = Now() + settings_.loadDelaySeconds;
}

void AdvertProvider::FinishLoad(Advert& advert, bool filled) {
    std::weak_ptr<Advert::Events> events = advert.events_;
    if (filled) {
        advert.state_ = AdvertState::Loaded;
        advert.lastLoadFailed_ = false;
        Post([events] {
            if (auto e = events.lock()) e->loaded.Raise();
        });
    } else {
        advert.state_ = AdvertState::Idle;
        // Remembered so that SetFill can make this advert ready later without another LoadAd.
        advert.lastLoadFailed_ = true;
        Post([events] {
            if (auto e = events.lock()) e->failedToLoad.Raise("No fill");
        });
    }
}

void AdvertProvider::BeginShow(Advert& advert) {
    // The second advert is not queued: it keeps its state, and its owner has to call Show again.
    if (showing_) {
        Log::Info("An advert is already on screen; the new one waits");
        return;
    }
    if (advert.state_ != AdvertState::Loaded || !world_) {
        Log::Info(std::string("The ") + AdvertKindName(advert.kind()) + " advert is not loaded: nothing is shown");
        return;
    }
    advert.state_ = AdvertState::Showing;
    showing_ = &advert;
    showingRewarded_ = false;
    std::weak_ptr<Advert::Events> events = advert.events_;
    const bool video = advert.kind() == AdvertKind::Video;
    // Posted before the card is created, so even when the prefab fails the handlers hear opening
    // before closed.
    Post([events, video] {
        if (auto e = events.lock()) {
            e->opening.Raise();
            if (video) e->started.Raise();
        }
    });
    engine::GameObject* root = world_->InstantiatePrefab("AdOverlay");
    AdOverlay* overlay = root ? root->GetComponent<AdOverlay>() : nullptr;
    if (!overlay) {
        // Without its card the advert cannot be watched: it closes unwatched.
        Log::Error("The advert card (prefab AdOverlay) could not be shown; the advert closes");
        // The prefab may have been created but lack the AdOverlay component; that object must not
        // stay in the world.
        if (root) world_->Destroy(root);
        advert.state_ = AdvertState::Idle;
        showing_ = nullptr;
        Post([events] {
            if (auto e = events.lock()) e->closed.Raise();
        });
        return;
    }
    root->SetName("AdOverlay");
    world_->KeepAcrossScenes(root);
    overlay_.Reset(overlay);
    overlay->Configure(advert.kind(), video ? settings_.videoSeconds : settings_.interstitialSeconds);
}

// Counts an advert as on screen only while its card is there too, which the three report methods
// below rely on.
Advert* AdvertProvider::ShowingAdvert() const { return overlay_ ? showing_ : nullptr; }

AdvertKind AdvertProvider::Showing() const {
    const Advert* a = ShowingAdvert();
    return a ? a->kind() : AdvertKind::None;
}

AdOverlay* AdvertProvider::Overlay() const { return overlay_.get(); }

void AdvertProvider::AdvertFinished(AdOverlay& overlay) {
    Advert* a = ShowingAdvert();
    // Only a video earns a reward, and showingRewarded_ limits it to one per showing; BeginShow
    // clears the flag.
    if (!a || overlay_.get() != &overlay || a->kind() != AdvertKind::Video || showingRewarded_) return;
    showingRewarded_ = true;
    std::weak_ptr<Advert::Events> events = a->events_;
    const AdvertReward reward{settings_.rewardType, static_cast<double>(settings_.rewardAmount)};
    Post([events, reward] {
        if (auto e = events.lock()) e->rewarded.Raise(reward);
    });
}

void AdvertProvider::AdvertClosed(AdOverlay& overlay) {
    Advert* a = ShowingAdvert();
    if (!a || overlay_.get() != &overlay) return;
    // A shown advert is used up: it has to be loaded again before the next Show.
    a->state_ = AdvertState::Idle;
    showing_ = nullptr;
    overlay_.Reset();
    std::weak_ptr<Advert::Events> events = a->events_;
    Post([events] {
        if (auto e = events.lock()) e->closed.Raise();
    });
}

void AdvertProvider::AdvertLeftApplication(AdOverlay& overlay) {
    Advert* a = ShowingAdvert();
    if (!a || overlay_.get() != &overlay) return;
    std::weak_ptr<Advert::Events> events = a->events_;
    Post([events] {
        if (auto e = events.lock()) e->leftApplication.Raise();
    });
}

void AdvertProvider::Update() {
    const double now = Now();
    for (Advert* a : std::vector<Advert*>(adverts_))
        if (a->state_ == AdvertState::Loading && now >= a->loadDueAt_) FinishLoad(*a, Fill(a->kind()));
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(queueMutex_);
        // The queue is emptied under the lock but the calls run outside it, so a handler may Post
        // without deadlocking; what it posts waits for the next Update.
        due.swap(queue_);
    }
    for (auto& call : due) call();
}

}  // namespace game::ads
