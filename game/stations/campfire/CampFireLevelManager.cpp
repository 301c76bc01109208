// The campfire's phases, hints, cooking bar and badge.
#include "game/stations/campfire/CampFireLevelManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/interaction/TutorialController.h"
#include "game/map/BadgesScript.h"
#include "game/shell/MiniGameManager.h"
#include "game/sound/SoundManager.h"

namespace game {

using engine::Log;

// The pair index is the phase number: phase 2 asks the hand for pair 2. The scene's hint pairs
// must therefore be in phase order.
void CampFireLevelManager::AskForDragHint(int pairIndex) {
    if (TutorialController* hand = tutorialController.get()) hand->DragItemToTarget(pairIndex, kHintDelay);
    else Log::Warning("CampFireLevelManager: no tutorialController for the hint of pair " + std::to_string(pairIndex));
}

// Puts the counters back to the beginning before anything can return, so a scene without phases
// still starts from a known state. Phase 0 then arrives and its hint is asked for.
void CampFireLevelManager::Start() {
    currentPhase = 0;
    itemsDoneInCurrentPhase = 0;
    allPhasesDone = false;
    if (gamePhases.empty()) {
        Log::Warning("CampFireLevelManager: the scene gives no gamePhases");
        return;
    }
    // Phase 0 may be read only after the empty check above. The count is what ItemDoneInPhase
    // works against.
    itemsInCurrentPhase = Phases().ItemCount(0);
    Phases().Play(0, "PhaseArrive");
    // Phase 1's items stay off until NextPhase reaches phase 1 and switches them on. Phases 2 and
    // later are not touched here.
    if (gamePhases.size() > 1) SetPhaseEnabled(1, false);
    else Log::Warning("CampFireLevelManager: there is no phase 1 to switch off");
    AskForDragHint(0);
}

void CampFireLevelManager::ItemDoneInPhase() {
    // After the last phase nothing is left to count: the badge is earned once.
    if (Phases().ItemDone(Progress())) NextPhase();
}

// Moves on and adds what is special to the phase just reached. After the last phase it awards the
// badge and returns; any other result than an arrival returns with no animation and no hint.
void CampFireLevelManager::NextPhase() {
    const PhaseStep step = Phases().MoveOn(Progress());
    if (step == PhaseStep::kLastDone) AllPhasesDone();
    if (step != PhaseStep::kArrived) return;
    // currentPhase is already the new phase here, since MoveOn has run. Phases without a case,
    // such as 2, go straight to their hint.
    switch (currentPhase) {
        case 1:
            SetPhaseEnabled(1, true);
            break;
        case 3:
            if (engine::GameObject* holder = world().Find("Canvas/MainMenu/AnimationHolder")) {
                if (auto* anim = holder->GetComponent<engine::Animator>()) anim->SetInteger("Counter", 1);
                else Log::Warning("CampFireLevelManager: Canvas/MainMenu/AnimationHolder has no Animator");
            } else {
                Log::Warning("CampFireLevelManager: there is no Canvas/MainMenu/AnimationHolder");
            }
            break;
        // The bar belongs to phase 4 alone: it comes in when 4 arrives and leaves when 5 does.
        case 4:
        case 5:
            if (engine::Animator* bar = progressBar.get())
                bar->Play(currentPhase == 4 ? "CampFireProgressBarArrive" : "CampFireProgressBarDepart");
            else Log::Warning("CampFireLevelManager: no progressBar animator");
            break;
        default:
            break;
    }
    // Reached for every arrived phase, also when an animator above was missing and only a warning
    // was logged.
    AskForDragHint(currentPhase);
}

void CampFireLevelManager::SetPhaseEnabled(int phaseIndex, bool enabled) { Phases().SetItemsEnabled(phaseIndex, enabled); }

// A missing popup and a popup without BadgesScript both give a null pointer and end in the same
// warning. The flag is set and the closing sound played either way.
void CampFireLevelManager::AllPhasesDone() {
    allPhasesDone = true;
    Log::Info("All phases done");
    engine::GameObject* popup = world().Find("Canvas/PopUps/PopUpBadges");
    auto* badges = popup ? popup->GetComponent<BadgesScript>() : nullptr;
    if (badges) badges->EarnBadge(kBadgeIndex);
    else Log::Warning("CampFireLevelManager: no BadgesScript on Canvas/PopUps/PopUpBadges; badge 4 is not earned");
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_LevelFinished();
}

// Reports the finish to the shell. AllPhasesDone does not call it, so earning the badge and
// counting the mini game stay two separate steps.
void CampFireLevelManager::CampFireFinished() {
    if (MiniGameManager* progress = MiniGameManager::Instance(world())) progress->MiniGameFinished();
    else Log::Warning("CampFireLevelManager: no MiniGameManager in this run; the finish is not counted");
}

void CampFireLevelManager::Reflect(engine::TypeBuilder<CampFireLevelManager>& t) {
    t.Name("CampFireLevelManager")
        .Base<engine::Component>()
        .Field("tutorialController", &CampFireLevelManager::tutorialController)
        .Field("gamePhases", &CampFireLevelManager::gamePhases)
        .Field("progressBar", &CampFireLevelManager::progressBar)
        .Field("currentPhase", &CampFireLevelManager::currentPhase)
        .Field("itemsDoneInCurrentPhase", &CampFireLevelManager::itemsDoneInCurrentPhase)
        .Field("itemsInCurrentPhase", &CampFireLevelManager::itemsInCurrentPhase)
        .Field("allPhasesDone", &CampFireLevelManager::allPhasesDone)
        .Op("ItemDoneInPhase", &CampFireLevelManager::ItemDoneInPhase)
        .Op("NextPhase", &CampFireLevelManager::NextPhase)
        .Op("AllPhasesDone", &CampFireLevelManager::AllPhasesDone)
        .Op("CampFireFinished", &CampFireLevelManager::CampFireFinished);
}

}  // namespace game
