// The doctor's phases, the quest completion protocol and the level's switches.
#include "game/stations/doctor/DoctorLevelManager.h"

#include <exception>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "game/RunReset.h"
#include "game/map/BadgesScript.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/ItemDragScript.h"

namespace game {

using engine::Log;

// Runs the doctor level: it sets up the treatment items, counts finished quests per phase and
// moves the level from one phase to the next and finally to its end. Items and games report to
// QuestCompleted, which adds to the current phase's tally and lets PhaseCheck compare it with the
// target. A finished phase plays the success effect and then either shows the next-phase button or
// ends the treatment, which earns the badge and shows the finish button. The static levelManager
// lets other code reach the level through Get, and Awake must run before quests are counted, since
// it sizes the tallies.
DoctorLevelManager* DoctorLevelManager::Get(engine::World& world) {
    if (!levelManager)
        if (auto* found = world.FindObjectOfType<DoctorLevelManager>()) levelManager.Reset(found);
    return levelManager.get();
}

void DoctorLevelManager::Awake() {
    levelManager.Reset(this);
    // Tallies are zeroed only when their number differs from the targets, so a list of the right
    // length set in the scene keeps its values.
    if (phaseQuestsCompleted.size() != phaseQuests.size()) phaseQuestsCompleted.assign(phaseQuests.size(), 0);
    for (size_t i = 0; i < allItems.size(); ++i) {
        engine::GameObject* item = allItems[i].get();
        if (!item) {
            Log::Warning("DoctorLevelManager: item " + std::to_string(i) + " of allItems is missing");
            continue;
        }
        // Each item is set up inside its own try, so one that throws is logged and the rest still
        // get their turn.
        try {
            auto* drag = item->GetComponent<ItemDragScript>();
            auto* treatment = item->GetComponent<DoctorTreatment>();
            if (!drag && !treatment) {
                Log::Warning("DoctorLevelManager: " + item->Path() + " has neither a drag nor a treatment component");
                continue;
            }
            if (drag) drag->ItemDragAwake();
            if (treatment && !treatment->awakeDone) {
                // Marked before the call, so a set-up that throws is not tried again by code that
                // checks awakeDone.
                treatment->awakeDone = true;
                treatment->SetItemAwake();
            }
        } catch (const std::exception& e) {
            Log::Warning("DoctorLevelManager: setting up " + item->Path() + " failed: " + e.what());
        }
    }
}

// Clears the shared reference only if it still points here; a manager that has since registered
// itself stays reachable.
void DoctorLevelManager::OnDestroy() {
    if (levelManager.get() == this) levelManager.Reset();
}

// Wants the exact count: with targets {3, 4} and tallies {3, 0}, phase 0 is finished and phase 1
// is not. A phase outside either list is never finished.
bool DoctorLevelManager::CheckIfPhaseIsFinished() const {
    if (currentPhase < 0 || currentPhase >= static_cast<int>(phaseQuests.size()) ||
        currentPhase >= static_cast<int>(phaseQuestsCompleted.size()))
        return false;
    return phaseQuests[static_cast<size_t>(currentPhase)] == phaseQuestsCompleted[static_cast<size_t>(currentPhase)];
}

// Counts one quest for the current phase and then checks the phase. The reporter's address goes
// into counted_, so a second report from the same component returns before the tally or the
// success effect is touched.
void DoctorLevelManager::QuestCompleted(engine::Component* by, bool happyRule, bool bigParticleSound) {
    if (by) {
        if (counted_.contains(by)) {
            Log::Info("DoctorLevelManager: " + by->gameObject().name() + " has already counted its quest");
            return;
        }
        counted_.insert(by);
    }
    if (currentPhase < 0 || currentPhase >= static_cast<int>(phaseQuestsCompleted.size())) {
        Log::Warning("DoctorLevelManager: there is no phase " + std::to_string(currentPhase) + " to count a quest in");
        return;
    }
    ++phaseQuestsCompleted[static_cast<size_t>(currentPhase)];
    Log::Info("Quest completed in phase " + std::to_string(currentPhase) + ": " +
              std::to_string(phaseQuestsCompleted[static_cast<size_t>(currentPhase)]) + "/" +
              std::to_string(currentPhase < static_cast<int>(phaseQuests.size()) ? phaseQuests[static_cast<size_t>(currentPhase)] : 0));
    PhaseCheck(happyRule, bigParticleSound);
}

// The sound does not depend on the particles: with no holder or no ParticleSystem on it, the sound
// still plays and only a warning is logged.
void DoctorLevelManager::PlaySuccess(bool withSound) {
    if (withSound) DoctorSoundManager::PlaySound(world(), "BigParticle");
    engine::GameObject* holder = successParticleHolder.get();
    auto* particles = holder ? holder->GetComponent<engine::ParticleSystem>() : nullptr;
    if (particles) particles->Play();
    else Log::Warning("DoctorLevelManager: no success particles to play");
}

void DoctorLevelManager::PhaseCheck(bool happyRule, bool bigParticleSound) {
    if (!CheckIfPhaseIsFinished()) return;
    PlaySuccess(bigParticleSound);
    const int phases = static_cast<int>(phaseQuests.size());
    if (happyRule && currentPhase == 2 && currentPhase < phases - 1) {
        PlayCharacter("CharacterHappy");
        allItemsDone = true;
    }
    // With two phases, finishing phase 0 shows the button and waits for the click, while finishing
    // phase 1, the last, ends the treatment at once.
    if (currentPhase < phases - 1) {
        if (engine::GameObject* button = nextPhaseButton.get()) button->SetActive(true);
        else Log::Warning("DoctorLevelManager: no nextPhaseButton to show");
    } else {
        CameraButtonPhaseClicked();
    }
}

// Sets the phase to 1 outright instead of adding one, so a repeated click cannot push it further.
// Quests reported from here on count in the second entry of the tallies.
void DoctorLevelManager::NextPhaseClicked() {
    if (engine::GameObject* button = nextPhaseButton.get()) button->SetActive(false);
    if (engine::Animator* a = phaseAnimator.get()) a->Play("Phase1");
    else Log::Warning("DoctorLevelManager: no phaseAnimator for \"Phase1\"");
    currentPhase = 1;
}

// Ends the treatment. PhaseCheck calls it after the last phase, and it is also registered as an
// Op, so both routes meet at the treatmentEnded_ guard.
void DoctorLevelManager::CameraButtonPhaseClicked() {
    Log::Info("Cam button phase clicked...");
    // One treatment earns badge 5 once, however the last quests report in.
    if (treatmentEnded_) return;
    treatmentEnded_ = true;
    engine::GameObject* popup = world().Find("Canvas/PopUps/PopUpBadges");
    if (auto* badges = popup ? popup->GetComponent<BadgesScript>() : nullptr) badges->EarnBadge(kBadgeIndex);
    else Log::Warning("DoctorLevelManager: no BadgesScript on \"Canvas/PopUps/PopUpBadges\"; badge 5 is not earned");
    // Outside the badge check, so the player still gets the button out of the office when the
    // badge popup cannot be found.
    if (engine::GameObject* button = finishButton.get()) button->SetActive(true);
}

void DoctorLevelManager::FinishPhotoClicked() {
    if (finishing_) return;
    // Never cleared again in this class, so further clicks during the delay neither replay the
    // camera sound nor schedule a second ending.
    finishing_ = true;
    DoctorSoundManager::PlaySound(world(), "CameraSound");
    // The delay leaves 1.2 seconds between the camera sound and the end of the game. The method is
    // given by name, so renaming DoctorFinished means changing this string too.
    Invoke("DoctorFinished", 1.2f);
}

void DoctorLevelManager::DoctorFinished() {
    if (MiniGameManager* progress = MiniGameManager::Instance(world())) progress->MiniGameFinished();
    else Log::Warning("DoctorLevelManager: no MiniGameManager to report the end of the treatment");
}

// Collects the holder's direct children only, afresh on each call, so items added or removed since
// the last switch are taken into account. Without a holder the list is empty and the switches do
// nothing.
std::vector<engine::GameObject*> DoctorLevelManager::InnerItems() const {
    std::vector<engine::GameObject*> out;
    if (engine::GameObject* holder = innerItemsHolder.get())
        for (const auto& child : holder->children()) out.push_back(child.get());
    return out;
}

// Movement is switched by enabling or disabling the ItemDragScript component, not the object, so
// the item itself stays active. Null entries and items without that component are passed over.
void DoctorLevelManager::SetItemsMovement(const std::vector<engine::GameObject*>& items, bool on) {
    for (engine::GameObject* item : items)
        if (auto* drag = item ? item->GetComponent<ItemDragScript>() : nullptr) drag->SetEnabled(on);
}

void DoctorLevelManager::DeactivateOuterItemsMovement() {
    std::vector<engine::GameObject*> items;
    for (const auto& o : outerItems) items.push_back(o.get());
    SetItemsMovement(items, false);
}
void DoctorLevelManager::DeactivateInnerItemsMovement() { SetItemsMovement(InnerItems(), false); }
void DoctorLevelManager::ActivateInnerItemsMovement() { SetItemsMovement(InnerItems(), true); }

void DoctorLevelManager::PlaySettings(const std::string& state) {
    engine::GameObject* holder = settingsButtonHolder.get();
    engine::GameObject* first = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
    auto* a = first ? first->GetComponent<engine::Animator>() : nullptr;
    if (!a) {
        Log::Warning("DoctorLevelManager: the settings button has no animation for " + state);
        return;
    }
    // Starts the state only once the current animation has run past its end: at 0.4 the request is
    // dropped, at 1.2 the state plays from its beginning. Quick taps therefore cannot cut an
    // opening or closing short.
    if (a->NormalizedTime() > 1) a->Play(state, 0, 0.0f);
}
void DoctorLevelManager::OpenSettings() { PlaySettings("OpenSettings"); }
void DoctorLevelManager::CloseSettings() { PlaySettings("CloseSettings"); }

void DoctorLevelManager::PlayClockAnimation() {
    DoctorSoundManager::PlaySound(world(), "SmallClockSound");
    engine::GameObject* clock = clockAnimationHolder.get();
    if (!clock) {
        Log::Warning("DoctorLevelManager: no clockAnimationHolder");
        return;
    }
    // Shown before its first child is asked to play, so the animation starts on an active object.
    clock->SetActive(true);
    if (engine::GameObject* first = clock->childCount() > 0 ? clock->GetChild(0) : nullptr)
        if (auto* a = first->GetComponent<engine::Animator>()) a->Play("SmallClockActive", 0, 0.0f);
    StartSequence(HideClockLater());
}

engine::Task DoctorLevelManager::HideClockLater() {
    co_await engine::WaitSeconds{kClockSeconds};
    // The reference is read again after the wait, since the clock may have been destroyed in the
    // meantime.
    if (engine::GameObject* clock = clockAnimationHolder.get()) clock->SetActive(false);
}

void DoctorLevelManager::PlayCharacter(const std::string& state) {
    if (engine::Animator* a = characterAnimator.get()) a->Play(state, 0, 0.0f);
    else Log::Warning("DoctorLevelManager: no characterAnimator for " + state);
}

// Statics outlive the scene's objects, so a new run has to clear them by hand; Get then searches
// the world again or Awake registers the new manager.
void DoctorLevelManager::ResetClassValues() {
    levelManager.Reset();
    allItemsDone = false;
}
// A file-level object whose construction hands the reset function to RunReset, so no other code
// here has to call it.
static const RunReset resetOnNewRun{&DoctorLevelManager::ResetClassValues};

void DoctorLevelManager::Reflect(engine::TypeBuilder<DoctorLevelManager>& t) {
    using D = DoctorLevelManager;
    // counted_, treatmentEnded_ and finishing_ are not listed, so they take their values from the
    // class defaults and not from scene data.
    t.Name("DoctorLevelManager").Base<Component>()
        .Field("successParticleHolder", &D::successParticleHolder)
        .Field("phaseQuests", &D::phaseQuests)
        .Field("phaseQuestsCompleted", &D::phaseQuestsCompleted)
        .Field("currentPhase", &D::currentPhase)
        .Field("phaseAnimator", &D::phaseAnimator)
        .Field("nextPhaseButton", &D::nextPhaseButton)
        .Field("menuManager", &D::menuManager)
        .Field("characterAnimator", &D::characterAnimator)
        .Field("outerItems", &D::outerItems)
        .Field("innerItemsHolder", &D::innerItemsHolder)
        .Field("allItems", &D::allItems)
        .Field("settingsButtonHolder", &D::settingsButtonHolder)
        .Field("clockAnimationHolder", &D::clockAnimationHolder)
        .Field("finishButton", &D::finishButton)
        .Op("NextPhaseClicked", &D::NextPhaseClicked)
        .Op("CameraButtonPhaseClicked", &D::CameraButtonPhaseClicked)
        .Op("DoctorFinished", &D::DoctorFinished)
        .Op("FinishPhotoClicked", &D::FinishPhotoClicked)
        .Op("DeactivateOuterItemsMovement", &D::DeactivateOuterItemsMovement)
        .Op("DeactivateInnerItemsMovement", &D::DeactivateInnerItemsMovement)
        .Op("ActivateInnerItemsMovement", &D::ActivateInnerItemsMovement)
        .Op("OpenSettings", &D::OpenSettings)
        .Op("CloseSettings", &D::CloseSettings)
        .Op("PlayClockAnimation", &D::PlayClockAnimation);
}

// The game passes itself as the reporter, so finishing it again does not count twice, though the
// idle pose and the success effect still play. The quest goes first, which makes the idle state
// the last one requested even if the phase check has just asked for another.
void ItemGame::GameFinished() {
    DoctorLevelManager* level = DoctorLevelManager::Get(world());
    if (!level) {
        Log::Warning("ItemGame.GameFinished: no DoctorLevelManager");
        return;
    }
    if (partOfPhase) level->QuestCompleted(this);
    level->PlayCharacter("CharacterIdle");
    level->PlaySuccess(true);
}

void ItemGame::Reflect(engine::TypeBuilder<ItemGame>& t) {
    t.Name("ItemGame").Base<Component>().Field("partOfPhase", &ItemGame::partOfPhase).Op("GameFinished", &ItemGame::GameFinished);
}

}  // namespace game
