/*
 * Supports the fishing game with chest rewards, a tutorial pointer and sound playback. The chest
 * callbacks change the shared counters in GameDataFishing; for coins, one callback records the
 * start points and launches a sequence that pays as each coin lands, and another stops it. Once
 * started, the tutorial points at intervals and follows its target fish every frame until a fish
 * is caught or the target is gone, then records that it was shown and destroys its object. Static
 * tutorial state outlives a scene, so it has a reset function registered through RunReset.
 */
#include "game/stations/fishing/FishingCompanions.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/RunReset.h"
#include "game/stations/fishing/FishingLevelManager.h"
#include "game/stations/fishing/GameDataFishing.h"

namespace game {

using engine::GameObject;
using engine::Vec3;

// ---------------------------------------------------------------- chest popup

void AnimEventsChest::AnimEvent_CollectTime() { GameDataFishing::TimeLeft += 15; }

void AnimEventsChest::AnimEvent_CollectEmpty() {
    if (auto* s = FishingSoundManager::Instance(world())) s->Play_Sound(s->ChestPopupEmpty.get());
    if (Pingvin) Pingvin->SetTrigger("tSad");
}

void AnimEventsChest::AnimEvent_PengunHappy() {
    // The reward is read when the callback runs, so chestReward must be set before then. "time"
    // and "gold" each choose a sound and other values play none, but the penguin gets "tHappy" in
    // every case.
    FishingLevelManager* lm = FishingLevelManager::Instance(world());
    const std::string reward = lm ? lm->chestReward : "";
    if (auto* s = FishingSoundManager::Instance(world())) {
        if (reward == "time") s->Play_Sound(s->ChestPopupTime.get());
        else if (reward == "gold") s->Play_Sound(s->ChestPopupCoins.get());
    }
    if (Pingvin) Pingvin->SetTrigger("tHappy");
}

void AnimEventsChest::AnimEvent_PengunIdle() {
    if (Pingvin) Pingvin->SetTrigger("tIdle");
}

void AnimEventsChest::AnimEvent_CollectCoins() {
    // All seven references are checked before anything is switched on, so a badly wired popup
    // shows no flying coins at all instead of some.
    if (!Coin1 || !Coin2 || !Coin3 || !Coin1a || !Coin2a || !Coin3a || !CoinsDestination) {
        engine::Log::Warning("AnimEventsChest: a coin or the coins' destination is missing");
        return;
    }
    // The resting coins only supply the start points; the coins ending in "a" do the flying.
    // Saving the points keeps each path fixed even if the resting coins move afterwards.
    lp1 = Coin1->transform().position();
    lp2 = Coin2->transform().position();
    lp3 = Coin3->transform().position();
    Coin1a->SetActive(true);
    Coin2a->SetActive(true);
    Coin3a->SetActive(true);
    Coin1a->transform().SetPosition(lp1);
    Coin2a->transform().SetPosition(lp2);
    Coin3a->transform().SetPosition(lp3);
    // Ends an earlier flight first, so two sequences never move and pay for the same coins.
    StopSequence(move_);
    move_ = StartSequence(MoveToDestination());
}

// Payment happens inside the flight, so coins that have not landed when this runs are not paid.
// The last one lands about 1.2 seconds after the start.
void AnimEventsChest::AnimEvent_EndCollectCoins() { StopSequence(move_); }

// p grows by 1.5 per second and the coins follow it with offsets of 0, 0.6 and 0.8. They land at p
// = 1, 1.6 and 1.8, about 0.67, 1.07 and 1.2 seconds in. The destination is read once, at the
// start.
engine::Task AnimEventsChest::MoveToDestination() {
    const Vec3 target = CoinsDestination ? CoinsDestination->transform().position() : Vec3{0, 0, 0};
    auto place = [&](GameObject* coin, const Vec3& from, float p) {
        // Clamping keeps a coin at its start while its offset progress is still negative, and at
        // the destination once it has arrived.
        if (coin) coin->transform().SetPosition(from + (target - from) * std::clamp(p, 0.0f, 1.0f));
    };
    // A coin's active state doubles as its "not yet paid" mark. Hiding it as the 5 coins are added
    // means it cannot pay twice, although the check runs again on later frames.
    auto collect = [&](engine::Ref<GameObject>& coin) {
        GameObject* c = coin.get();
        if (!c || !c->activeSelf()) return false;
        c->SetActive(false);
        GameDataFishing::CollectedCoins += 5;
        if (FishingLevelManager* lm = FishingLevelManager::Instance(world())) lm->UpdateCoins();
        return true;
    };
    float p = 0;
    while (p < 2) {
        co_await engine::EndOfFrame{};
        p += 1.5f * world().time().deltaTime();
        place(Coin1a.get(), lp1, p);
        place(Coin2a.get(), lp2, p - 0.6f);
        place(Coin3a.get(), lp3, p - 0.8f);
        // After a payment the loop moves on to the next frame, so at most one coin is paid per
        // frame. Once the first is hidden, collect returns false for it and the checks for the
        // others are reached.
        if (p > 1.0f && collect(Coin1a)) continue;
        if (p > 1.6f && collect(Coin2a)) continue;
        if (p > 1.8f) collect(Coin3a);
    }
}

void AnimEventsChest::Reflect(engine::TypeBuilder<AnimEventsChest>& t) {
    t.Name("AnimEventsChest")
        .Base<engine::Component>()
        .Field("Coin1", &AnimEventsChest::Coin1)
        .Field("Coin2", &AnimEventsChest::Coin2)
        .Field("Coin3", &AnimEventsChest::Coin3)
        .Field("Coin1a", &AnimEventsChest::Coin1a)
        .Field("Coin2a", &AnimEventsChest::Coin2a)
        .Field("Coin3a", &AnimEventsChest::Coin3a)
        .Field("CoinsDestination", &AnimEventsChest::CoinsDestination)
        .Field("Pingvin", &AnimEventsChest::Pingvin)
        .Op("AnimEvent_CollectCoins", &AnimEventsChest::AnimEvent_CollectCoins)
        .Op("AnimEvent_EndCollectCoins", &AnimEventsChest::AnimEvent_EndCollectCoins)
        .Op("AnimEvent_CollectTime", &AnimEventsChest::AnimEvent_CollectTime)
        .Op("AnimEvent_CollectEmpty", &AnimEventsChest::AnimEvent_CollectEmpty)
        .Op("AnimEvent_PengunHappy", &AnimEventsChest::AnimEvent_PengunHappy)
        .Op("AnimEvent_PengunIdle", &AnimEventsChest::AnimEvent_PengunIdle);
}

// ---------------------------------------------------------------- tutorial

void TutorialFishing::ResetClassValues() {
    instance.Reset();
    bTutorial = false;
    bPause = false;
    timeLeftToShowHelp = 3;
    ShowHelpPeriod = 3;
    copyPositionTransform.Reset();
}
// Constructing this object is what hands the reset function to RunReset. Nothing else here refers
// to it, but it must stay.
static const RunReset resetTutorial{&TutorialFishing::ResetClassValues};

void TutorialFishing::Awake() {
    instance.Reset(this);
    bPause = false;
}

void TutorialFishing::Start() {
    // Tests for a prefix by searching at position 0 only: "Fishing2" passes, "MyFishing" does not.
    if (world().activeSceneName().rfind("Fishing", 0) != 0) return;
    // An animator set in the scene wins; the one on this object is only the fallback.
    if (!animTutorial) animTutorial.Reset(gameObject().GetComponent<engine::Animator>());
    if (animTutorial) engine::Log::Info("Tut Animator parameters: " + animTutorial->ParametersText());
    timeLeftToShowHelp = 3;
    ShowHelpPeriod = 3;
}

void TutorialFishing::StartTutorial() {
    bTutorial = true;
    // The first pointing starts after 1 second and the next every 9. Each lasts 5 seconds, so it
    // shows at 1, hides at 6 and shows again at 10 without overlapping. The method is named by
    // string, so renaming it means changing this call, CancelInvoke and the registered operation
    // together.
    InvokeRepeating("TestTutorial", 1, 9);
}

void TutorialFishing::TestTutorial() {
    if (bTutorial) StartSequence(StartPointingAndHide());
}

engine::Task TutorialFishing::StartPointingAndHide() {
    bHidden = false;
    if (animTutorial) {
        // Clears the opposite trigger first, so a "Hide" that was set but not yet consumed cannot
        // end the new movement at once.
        animTutorial->ResetTrigger("Hide");
        animTutorial->SetTrigger("moveStart");
    }
    co_await engine::WaitSeconds{5};
    if (animTutorial) {
        animTutorial->ResetTrigger("moveStart");
        animTutorial->SetTrigger("Hide");
    }
    timeLeftToShowHelp = ShowHelpPeriod;
    bHidden = true;
}

void TutorialFishing::Update() {
    if (!bTutorial || FishingLevelManager::Paused(world())) return;
    FishingLevelManager* lm = FishingLevelManager::Instance(world());
    GameObject* fish = copyPositionTransform.get();
    // Any caught fish ends the tutorial, not just the one pointed at. A target that no longer
    // exists ends it too, since there is nothing left to follow.
    if ((lm && lm->bFishCaught) || !fish) {
        EndTutorial();
        return;
    }
    const Vec3 p = fish->transform().position();
    // Follows the fish in x and y but keeps its own z, so its depth in the scene does not change.
    transform().SetPosition(Vec3{p.x, p.y, transform().position().z});
}

void TutorialFishing::StopTutorial() { EndTutorial(); }

// Shared ending for Update and StopTutorial. The flag is cleared first so that Update and
// TestTutorial do nothing more, and the whole object is destroyed, not just this component.
void TutorialFishing::EndTutorial() {
    bTutorial = false;
    GameDataFishing::SetTutorialShown(world().prefs());
    CancelInvoke("TestTutorial");
    world().Destroy(&gameObject());
}

void TutorialFishing::Reflect(engine::TypeBuilder<TutorialFishing>& t) {
    t.Name("TutorialFishing")
        .Base<engine::Component>()
        .Field("animTutorial", &TutorialFishing::animTutorial)
        .Field("bHidden", &TutorialFishing::bHidden)
        .Field("visibleCol", &TutorialFishing::visibleCol)
        .Field("hiddenCol", &TutorialFishing::hiddenCol)
        .Op("StartTutorial", &TutorialFishing::StartTutorial)
        .Op("StopTutorial", &TutorialFishing::StopTutorial)
        .Op("TestTutorial", &TutorialFishing::TestTutorial);
}

// ---------------------------------------------------------------- sound

static const RunReset resetSounds{&FishingSoundManager::ResetClassValues};

void FishingSoundManager::Start() { StartMutingFromStore(); }

void FishingSoundManager::Play_ButtonClick() {
    // Plays only when the source is set, has a clip and soundOn is 1; otherwise the call is
    // silently skipped.
    if (engine::AudioSource* s = ButtonClick.get(); s && s->HasClip() && soundOn == 1) s->Play();
}

void FishingSoundManager::Play_NotEnoughFishes() {
    if (engine::AudioSource* s = notEnoughFishes.get(); s && s->HasClip() && soundOn == 1) s->Play();
}

void FishingSoundManager::FadeOutAndIn(engine::AudioSource* sound, float time) {
    // Wrapping the pointer in a Ref lets the sequence notice, after its waits, that the source has
    // been destroyed.
    StartSequence(FadeOutAndInSeq(engine::Ref<engine::AudioSource>(sound), time));
}

engine::Task FishingSoundManager::FadeOutAndInSeq(engine::Ref<engine::AudioSource> sound, float time) {
    co_await engine::NextFrame{};
    if (!sound) co_return;
    // Kept because the loops below overwrite the volume; the last step puts this exact value back.
    const float startVolume = sound->volume;
    float t = 0;
    while (t < 0.5f) {
        co_await engine::EndOfFrame{};
        if (!sound) co_return;
        t += world().time().deltaTime();
        // The factor falls from 1 to 0 over half a second and multiplies the volume already
        // lowered, so the drop is faster than linear: from 1.0 in steps of 0.1 seconds it goes to
        // 0.8, then 0.48. The max stops a frame that passes 0.5 from giving a negative volume.
        sound->SetVolume(std::max(0.0f, sound->volume * (0.5f - t) * 2));
    }
    t = 0;
    // Only the part of time above 3 seconds is waited out: 5 gives a 2-second pause, while 3 or
    // less gives none.
    if (time - 3 > 0) co_await engine::WaitSeconds{time - 3};
    while (t < 0.5f) {
        co_await engine::EndOfFrame{};
        if (!sound) co_return;
        t += world().time().deltaTime();
        sound->SetVolume(t * sound->volume * 2);
    }
    if (sound) sound->SetVolume(startVolume);
}

void FishingSoundManager::Reflect(engine::TypeBuilder<FishingSoundManager>& t) {
    t.Name("FishingSoundManager")
        .Base<SceneSoundController>()
        .Field("GameplayMusic", &FishingSoundManager::GameplayMusic)
        .Field("ButtonClick", &FishingSoundManager::ButtonClick)
        .Field("ChestPopupTime", &FishingSoundManager::ChestPopupTime)
        .Field("ChestPopupCoins", &FishingSoundManager::ChestPopupCoins)
        .Field("ChestPopupEmpty", &FishingSoundManager::ChestPopupEmpty)
        .Field("OctopusInk", &FishingSoundManager::OctopusInk)
        .Field("FishCaught", &FishingSoundManager::FishCaught)
        .Field("FishMissed", &FishingSoundManager::FishMissed)
        .Field("ChestCaught", &FishingSoundManager::ChestCaught)
        .Field("LevelFinished", &FishingSoundManager::LevelFinished)
        .Field("TimeCountdown", &FishingSoundManager::TimeCountdown)
        .Field("notEnoughFishes", &FishingSoundManager::notEnoughFishes)
        .Field("FaultNoCoins", &FishingSoundManager::FaultNoCoins)
        .Field("MenuMusic", &FishingSoundManager::MenuMusic)
        .Field("Coins", &FishingSoundManager::Coins)
        .Op("Play_ButtonClick", &FishingSoundManager::Play_ButtonClick)
        .Op("Play_NotEnoughFishes", &FishingSoundManager::Play_NotEnoughFishes)
        .Op("Play_Music", &FishingSoundManager::Play_Music)
        .Op("Stop_Music", &FishingSoundManager::Stop_Music);
}

}  // namespace game
