// The car wash level flow.
#include "game/stations/carwash/CarWashHelpers.h"
#include "game/stations/carwash/CarWashLevelManager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/shell/MiniGameManager.h"
#include "game/sound/SoundManager.h"
#include "game/stations/carwash/ButtonSelectTool.h"
#include "game/stations/carwash/CarWashRules.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/MoveVehicle.h"
#include "game/stations/carwash/Tutorial.h"
#include "game/stations/carwash/WaterTools.h"

namespace game {

using carwash::Job;
using carwash::ListHas;
using carwash::Pad;

namespace {

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

// Gives null for a missing object, a missing animator and one that is not running, so callers need
// a single check before they set a trigger.
engine::Animator* AnimOf(engine::GameObject* o) {
    auto* a = o ? o->GetComponent<engine::Animator>() : nullptr;
    return a && a->isActiveAndEnabled() ? a : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ start-up
void CarWashLevelManager::Awake() {
    // Awake sets the opening picture: first button row on, second row, Next, Finish, pedal and
    // speed meter off. The tools themselves are looked up later, in StartSequenceBody.
    Show(btnGasPedal.get(), false);
    world().SetTimeScale(1);
    Instance.Reset(this);
    Show(ButtonNext.get(), false);
    Show(ButtonFinish.get(), false);
    Show(ToolsButtonsHolder1.get(), true);
    Show(ToolsButtonsHolder2.get(), false);
    if (engine::ParticleSystem* ps = psDisableTool.get()) {
        ps->sortingLayerName = "UI";
        ps->Stop();
    }
    if (engine::GameObject* b = world().Find("BlockAll")) BlockAll.Reset(b->GetComponent<engine::CanvasGroup>());
    // Input is blocked from the first moment, and the sequence started next lifts the block after
    // 2 seconds.
    if (engine::CanvasGroup* g = BlockAll.get()) g->SetBlocksRaycasts(true);
    StartSequence(SetBlockAll(2, false));
    StartSequence(EnableTools1());
    Show(SpeedMeter.get(), false);
}

void CarWashLevelManager::Start() { StartSequence(StartSequenceBody()); }

engine::GameObject* CarWashLevelManager::FindAnywhere(const std::string& path) const {
    return carwash::FindIncludingHidden(world(), path);
}

// Finds the scene's tools and puts them in their opening state. A tool that is not found leaves
// its reference empty, which the other methods check for before use.
engine::Task CarWashLevelManager::StartSequenceBody() {
    if (engine::GameObject* t = FindAnywhere("Tutorial")) tutorial.Reset(t->GetComponent<Tutorial>());
    // Counter returns a reference, so this clears the star count of each of the eleven jobs.
    for (int id = 1; id <= 11; ++id) Counter(id) = 0;
    bubblesHolder.Reset(world().Find("CAR/Bubbles"));
    RotatingBrush.Reset(FindAnywhere("RotatingBrush2"));
    // The gantry's animator sits on its first child, not on the gantry itself.
    if (engine::GameObject* b = RotatingBrush.get(); b && b->childCount() > 0)
        animRotatingBrush.Reset(b->GetChild(0)->GetComponent<engine::Animator>());
    GasPump.Reset(FindAnywhere("GasPump"));
    FuelTank.Reset(FindAnywhere("FuelTank"));
    TirePump.Reset(FindAnywhere("Tools/TirePump"));
    cleningCloth.Reset(FindAnywhere("Tools/CleaningCloth"));
    sponge.Reset(FindAnywhere("Tools/Sponge"));
    wheelBrush.Reset(FindAnywhere("Tools/WheelBrush"));
    leafBlower.Reset(FindAnywhere("Tools/LeafBlower"));
    shears.Reset(FindAnywhere("Tools/Shears"));
    polisher.Reset(FindAnywhere("Tools/Polisher"));
    // The two water tools are kept as components rather than objects, because they are put out and
    // away through Activate and Deactivate and asked through IsOut.
    if (engine::GameObject* g = FindAnywhere("Tools2/Compressor/WaterGun")) waterGun.Reset(g->GetComponent<WaterGun>());
    if (engine::GameObject* h = FindAnywhere("Tools2/WaterHose/Nozzle")) waterHose.Reset(h->GetComponent<WaterHose>());
    for (auto* o : {&GasPump, &TirePump, &cleningCloth, &sponge, &wheelBrush, &leafBlower, &polisher})
        if (engine::GameObject* g = o->get()) g->transform().SetLocalScale({1, 1, 1});
    // The shears are mirrored left to right by the negative x scale, so they stay out of the loop
    // above.
    if (engine::GameObject* s = shears.get()) s->transform().SetLocalScale({-1, 1, 1});
    // Has to follow the lookups: it works on the references just filled, and before them it would
    // find no tool to hide.
    DisableAllTools();
    co_await engine::WaitRealSeconds{0.5f};
}

// Hides the first button row 0.1 s after the start and brings it back 3.7 s later. The glow is
// asked for only then, because it needs a running animator on a visible button.
engine::Task CarWashLevelManager::EnableTools1() {
    co_await engine::WaitSeconds{0.1f};
    Show(ToolsButtonsHolder1.get(), false);
    co_await engine::WaitSeconds{3.7f};
    Show(ToolsButtonsHolder1.get(), true);
    Show(ToolsButtonsHolder2.get(), false);
    HighlightNextToolButton();
}

// Sets the input block after a delay. Calls do not cancel one another, so when two overlap the one
// that wakes last decides.
engine::Task CarWashLevelManager::SetBlockAll(float time, bool blockRays) {
    if (!BlockAll)
        if (engine::GameObject* b = world().Find("BlockAll")) BlockAll.Reset(b->GetComponent<engine::CanvasGroup>());
    co_await engine::WaitSeconds{time};
    if (engine::CanvasGroup* g = BlockAll.get()) g->SetBlocksRaycasts(blockRays);
}

// ------------------------------------------------------------ tool selection
engine::GameObject* CarWashLevelManager::ToolObject(int job) const {
    // The job numbers are fixed: 1 to 7 belong to the first button row, 8 to 11 to the second.
    // Other methods, the completion list and the rules use the same numbers, so a tool cannot be
    // renumbered here alone.
    switch (job) {
        case 1: return leafBlower.get();
        case 2: return shears.get();
        case 3: return waterHose ? &waterHose->gameObject() : nullptr;
        case 4: return waterGun ? &waterGun->gameObject() : nullptr;
        case 5: return wheelBrush.get();
        case 6: return sponge.get();
        case 7: return RotatingBrush.get();
        case 8: return cleningCloth.get();
        case 9: return polisher.get();
        case 10: return TirePump.get();
        case 11: return GasPump.get();
        default: return nullptr;
    }
}

// The water tools are asked whether they are out, the others whether their object is on. This
// matches the way DisableAllTools puts each kind away.
bool CarWashLevelManager::ToolSelected(int job) const {
    if (job == 3) return waterHose && waterHose->IsOut();
    if (job == 4) return waterGun && waterGun->IsOut();
    engine::GameObject* tool = ToolObject(job);
    return tool && tool->activeSelf();
}

// Call it after DisableAllTools, which clears the state and pauses the tutorial. The job must be
// one that the job table knows, since its entry is used unchecked.
void CarWashLevelManager::SetTutorialState(int job) {
    Tutorial::tutorialState = Job(job)->tutorialState;
    Tutorial::bPause = false;
    if (Tutorial* t = tutorial.get()) t->HidePointer();
}

void CarWashLevelManager::PlayClick() {
    if (auto* s = CarWashSoundManager::Instance(world())) s->Play_ButtonClick();
}

// Puts away the current tool and brings out the one for the job. Choosing the tool already in use
// does nothing, so its work is not interrupted.
void CarWashLevelManager::SelectTool(int job) {
    if (ToolSelected(job)) return;
    engine::GameObject* tool = ToolObject(job);
    // Checked before anything is put away, so a missing tool leaves the current one in use.
    if (!tool) {
        engine::Log::Warning("CarWash: no tool in the scene for job " + Pad(job));
        return;
    }
    // The gas pump is placed by its anchored position in the interface; the other plain tools go
    // to the world origin further down.
    if (job == 11)
        if (auto* rt = tool->rectTransform()) rt->SetAnchoredPosition({0, 0});
    DisableAllTools();
    if (job == 3) {
        waterHose->Activate();
    } else if (job == 4) {
        waterGun->Activate();
    } else {
        if (job != 11) tool->transform().SetPosition({0, 0, 0});
        tool->SetActive(true);
        // The fuel tank appears only together with the pump, and DisableAllTools hides it again.
        if (job == 11) Show(FuelTank.get(), true);
    }
    SetTutorialState(job);
    PlayClick();
}

// Entry points without arguments, so that each can be registered as an operation. Sponge and
// rotating brush need more than SelectTool and have their own methods below.
void CarWashLevelManager::CleanLeaves() { SelectTool(1); }
void CarWashLevelManager::CutBranches() { SelectTool(2); }
void CarWashLevelManager::CleanDirt() { SelectTool(3); }
void CarWashLevelManager::CleanStains() { SelectTool(4); }
void CarWashLevelManager::WheelBrush() { SelectTool(5); }
void CarWashLevelManager::WaxCar() { SelectTool(8); }
void CarWashLevelManager::PolishCar() { SelectTool(9); }
void CarWashLevelManager::InflateTyres() { SelectTool(10); }
void CarWashLevelManager::Fuel() { SelectTool(11); }

// Brings out the sponge, makes the foam spots ready and starts the polling that TestBubbles does.
void CarWashLevelManager::Bubbles() {
    if (ToolSelected(6)) return;
    SelectTool(6);
    // Without a sponge SelectTool has only logged a warning, so there is nothing to poll.
    if (!sponge) return;
    if (!spongeScript) spongeScript.Reset(sponge->GetComponent<Sponge>());
    if (engine::GameObject* holder = bubblesHolder.get()) {
        for (const auto& spot : holder->children()) {
            if (!spot->CompareTag("ANCHOR")) continue;
            if (engine::Animator* a = AnimOf(spot.get())) {
                // A "disable" left over from the rotating brush would otherwise still be pending
                // and could act after "activate".
                a->ResetTrigger("disable");
                a->SetTrigger("activate");
            }
            if (auto* c = spot->GetComponent<engine::CircleCollider2D>()) {
                c->SetRadius(55);
                // Armed again: the spot answers the sponge until it shows foam.
                if (auto* img = spot->GetComponent<engine::Graphic>(); img && !img->enabled()) c->SetEnabled(true);
            }
        }
    }
    // Polls ten times a second. SelectTool has just cancelled any earlier polling through
    // DisableAllTools, so only one repeat runs.
    InvokeRepeating("TestBubbles", 0, 0.1f);
    SetTutorialState(6);
}

void CarWashLevelManager::ClearBubbles() {
    // ShowRotatingBrush sets this state while it works, so a second click does not restart the
    // brush. The test must come before DisableAllTools, which clears the state.
    if (Tutorial::tutorialState == "rotating_brush") return;
    PlayClick();
    DisableAllTools();
    if (!RotatingBrush) {
        engine::Log::Warning("CarWash: no \"RotatingBrush2\" in the scene");
        return;
    }
    if (showBrushRunning_) StopSequence(showBrush_);
    // Set again after DisableAllTools: the HideRotatingBrush it started looks at this flag at the
    // end of the frame and then leaves the gantry visible.
    showBrushRunning_ = true;
    showBrush_ = StartSequence(ShowRotatingBrush());
}

// Turns a name into the matching source of the sound manager. A new tool sound needs a line here
// and its name in the list in DisableAllTools; an unlisted name leaves src null.
void CarWashLevelManager::StopSource(const char* name) {
    auto* s = CarWashSoundManager::Instance(world());
    if (!s) return;
    engine::AudioSource* src = nullptr;
    const std::string n = name;
    if (n == "WaterHose") src = s->WaterHose.get();
    else if (n == "WheelBrush") src = s->WheelBrush.get();
    else if (n == "Compressor") src = s->Compressor.get();
    else if (n == "Air") src = s->Air.get();
    else if (n == "Sponge") src = s->Sponge.get();
    else if (n == "Fuel") src = s->Fuel.get();
    else if (n == "TirePump") src = s->TirePump.get();
    else if (n == "Shears") src = s->Shears.get();
    else if (n == "RotatingBrush") src = s->RotatingBrush.get();
    s->Stop_Sound(src);
}

// Puts everything away whichever tool is out, so callers need not know the current one. It also
// clears the tutorial state, which is why a new state is set only afterwards.
void CarWashLevelManager::DisableAllTools() {
    ResetTutorialBetweenJobs();
    CancelInvoke("TestBubbles");
    Show(FuelTank.get(), false);
    // The two pumps are told by message to put themselves away instead of being switched off here.
    if (engine::GameObject* g = GasPump.get()) g->SendMessage("DisableGasPump");
    if (engine::GameObject* p = TirePump.get()) p->SendMessage("DisableTirePump");
    Show(cleningCloth.get(), false);
    Show(sponge.get(), false);
    // Also ends a rotating brush that is still cleaning, and with it the stars it has yet to give.
    StartSequence(HideRotatingBrush());
    for (auto* o : {&wheelBrush, &leafBlower, &shears, &polisher}) Show(o->get(), false);
    if (WaterGun* g = waterGun.get()) g->Deactivate();
    if (WaterHose* h = waterHose.get()) h->Deactivate();
    for (const char* n : {"WaterHose", "WheelBrush", "Compressor", "Air", "Sponge", "Fuel", "TirePump", "Shears",
                          "RotatingBrush"})
        StopSource(n);
}

// --------------------------------------------------------------- star award
int& CarWashLevelManager::Counter(int job) {
    // Returns the counter itself, so callers can raise or clear it. The default branch serves job
    // 11 and also any number outside the list.
    switch (job) {
        case 1: return starsCleanLeaves;
        case 2: return starsCleanBranches;
        case 3: return starsCleanDirt;
        case 4: return starsCleanStains;
        case 5: return starsCleanWheelBrush;
        case 6: return starsBubbles;
        case 7: return starsRotatingBrush;
        case 8: return starsWaxCar;
        case 9: return starsPolishCar;
        case 10: return starsInflateTires;
        default: return starsFuel;
    }
}

// Only the display depends on the button: if it is not found, the job's counter has still gone up.
void CarWashLevelManager::LightStar(int job, int k) {
    engine::GameObject* b = world().Find(Job(job)->button);
    if (auto* tool = b ? b->GetComponent<ButtonSelectTool>() : nullptr) tool->AddStar(k);
}

void CarWashLevelManager::ResetStars(const char* button) {
    engine::GameObject* b = world().Find(button);
    if (auto* tool = b ? b->GetComponent<ButtonSelectTool>() : nullptr) tool->ResetAllStars();
}

// Records a job once in a list such as "01,03,". lastCompletedToolAction moves only to the direct
// successor: at 2, finishing 4 adds "04," but leaves it at 2, while finishing 3 raises it to 3.
void CarWashLevelManager::MarkComplete(int job) {
    if (!ListHas(AllCompletedToolActions, job)) AllCompletedToolActions += Pad(job) + ",";
    if (lastCompletedToolAction == job - 1) lastCompletedToolAction = job;
}

// The common path of a star: count it, light it, and on the fifth record the job and see whether
// the phase is done. The two flags say whether the tool is put away before or after the star
// lights up.
void CarWashLevelManager::Award(int job, bool celebrateFirst, bool celebrateAfter) {
    // Comparing with exactly 5 makes the celebration happen once; a sixth call gives 6 and passes
    // by.
    const int k = ++Counter(job);
    if (k == 5 && celebrateFirst) Tool5Stars();
    LightStar(job, k);
    if (k == 5 && celebrateAfter) Tool5Stars();
    if (k == 5) MarkComplete(job);
    // Jobs 1 to 7 can bring up the Next button, 9 to 11 can end the level. Job 8 does not come
    // through here, see AddStarWaxCar.
    if (job <= 7) {
        if (TestFirstActions()) Show(ButtonNext.get(), true);
    } else if (job == 11) {
        if (TestSecondActions()) AllItemsDone();
    }
    HighlightNextToolButton();
    if ((job == 9 || job == 10) && TestSecondActions()) AllItemsDone();
}

void CarWashLevelManager::AddStarLeaves() { Award(1, true, false); }
void CarWashLevelManager::AddStarBranch() { Award(2, true, false); }
void CarWashLevelManager::AddStarDirt() { Award(3, true, false); }
void CarWashLevelManager::AddStarStains() { Award(4, true, false); }
void CarWashLevelManager::AddStarBubbles() { Award(6, true, false); }
// No celebration for this job: Tool5Stars puts all tools away, which would stop the very sequence
// that gives these stars.
void CarWashLevelManager::AddStarRotatingBrush() { Award(7, false, false); }
void CarWashLevelManager::AddStarPolishCar() { Award(9, false, true); }
void CarWashLevelManager::AddStarFuel() { Award(11, false, true); }

// The first report always counts. From then on WheelReportCounts decides from the wheel and its
// status, so that not every report earns a star.
void CarWashLevelManager::AddStarWheelBrush(int wheelNo, int whellStatus) {
    if (bStartWheelBrush && !carwash::WheelReportCounts(5, MoveVehicle::wheelsCount, wheelNo, whellStatus)) return;
    bStartWheelBrush = true;
    Award(5, true, false);
    // Moves the count past five at once. The button ignores star 6, so it goes on showing five.
    if (starsCleanWheelBrush == 5) {
        starsCleanWheelBrush = 6;
        LightStar(5, 6);
    }
}

// Same rule as for the wheel brush, with its own first-report flag; here the pump is put away
// after the fifth star is lit.
void CarWashLevelManager::AddStarInflateTires(int wheelNo, int whellStatus) {
    if (bStartInflatation && !carwash::WheelReportCounts(10, MoveVehicle::wheelsCount, wheelNo, whellStatus)) return;
    bStartInflatation = true;
    Award(10, false, true);
}

// Waxing has its own path because each new wax star also takes back the polish: its count goes to
// 0 and its button is cleared.
void CarWashLevelManager::AddStarWaxCar() {
    const int k = ++starsWaxCar;
    if (k == 5) Tool5Stars();
    LightStar(8, k);
    // While lastCompletedToolAction is below 8 the job is recorded from the first star on;
    // repeated calls add no second entry. The next button is highlighted only at the fifth star,
    // in both branches.
    if (lastCompletedToolAction < 8 || (lastCompletedToolAction == 8 && k <= 5)) {
        MarkComplete(8);
        if (k == 5) HighlightNextToolButton();
    } else if (k == 5) {
        HighlightNextToolButton();
    }
    if (starsPolishCar > 0) {
        starsPolishCar = 0;
        ResetStars("btnPolishCar");
    }
}

// Celebrates at the place of the tool in use, then puts it away.
void CarWashLevelManager::Tool5Stars() {
    engine::GameObject* at = nullptr;
    // The place must be found before DisableAllTools, since afterwards no tool is shown. If none
    // of these is visible, the water gun's position is used.
    for (auto* o : {&leafBlower, &shears, &wheelBrush, &sponge, &polisher, &cleningCloth, &GasPump})
        if (Shown(*o)) {
            at = o->get();
            break;
        }
    if (!at && waterGun) at = &waterGun->gameObject();
    engine::ParticleSystem* ps = psDisableTool.get();
    if (ps && at) ps->transform().SetPosition(at->transform().position());
    if (auto* s = CarWashSoundManager::Instance(world())) s->Play_Sound(s->Correct.get());
    DisableAllTools();
    if (ps) {
        // Stopped before it is played, so a burst still running from the last tool starts afresh.
        ps->Stop(true, true);
        ps->Play();
    }
}

// --------------------------------------------------------------- the phases
bool CarWashLevelManager::TestFirstActions() {
    // Answers for the first button row from the removed tools, the completed list and the last job
    // finished in order.
    return carwash::TestActions(1, 7, RemovedToolsList, AllCompletedToolActions, lastCompletedToolAction);
}

bool CarWashLevelManager::TestSecondActions() {
    return carwash::TestActions(8, 11, RemovedToolsList, AllCompletedToolActions, lastCompletedToolAction);
}

// Leaves the tutorial quiet between two tools: no state, paused, and the full waiting time ahead.
// SetTutorialState wakes it for the next one.
void CarWashLevelManager::ResetTutorialBetweenJobs() {
    Tutorial::tutorialState.clear();
    Tutorial::bPause = true;
    Tutorial::timeWaitToShowHelp = Tutorial::PeriodToShowHelp;
}

// Works out the next open job and lets its button glow. The value 12 stands for no job left; it
// lies past the last job and must not be used to look one up.
void CarWashLevelManager::HighlightNextToolButton() {
    if (Tutorial* t = tutorial.get()) t->HidePointer();
    nextTool = carwash::NextTool(RemovedToolsList, AllCompletedToolActions);
    // Overrules the computed value: once job 11 has been finished in order, no button is
    // highlighted, whatever the list says.
    if (lastCompletedToolAction == 11) {
        nextTool = 12;
        ResetTutorialBetweenJobs();
        return;
    }
    if (nextTool >= 12) {
        ResetTutorialBetweenJobs();
        return;
    }
    if (engine::GameObject* b = world().Find(Job(nextTool)->button))
        StartSequence(ActivateGlowAnim(engine::Ref<engine::Animator>(b->GetComponent<engine::Animator>())));
}

// Takes a reference instead of a pointer, because the button may be gone or hidden after the
// one-second wait.
engine::Task CarWashLevelManager::ActivateGlowAnim(engine::Ref<engine::Animator> anim) {
    co_await engine::WaitSeconds{1.0f};
    if (engine::Animator* a = anim.get(); a && a->isActiveAndEnabled()) a->SetTrigger("Glow");
}

// ------------------------------------------------------------------ bubbles
void CarWashLevelManager::TestBubbles() {
    // Runs on each poll and does nothing unless the sponge is being dragged. Each spot under the
    // sponge's centre turns to foam and may earn a star.
    Sponge* s = spongeScript.get();
    if (!s || !s->bDrag) return;
    engine::GameObject* holder = bubblesHolder.get();
    if (!holder) return;
    const int n = holder->childCount();
    if (bubblesCount < n && world().input().GetMouseButton(0)) {
        auto* physics = world().GetSystem<engine::PhysicsSystem>();
        const engine::Vec3 p = s->transform().position();
        // Without a physics system the list is empty and the loop has nothing to do.
        const auto hits = physics ? physics->OverlapPointAll({p.x, p.y}) : std::vector<engine::Collider2D*>{};
        for (engine::Collider2D* c : hits) {
            engine::GameObject& o = c->gameObject();
            // A spot must carry the tag, the name and an enabled collider. Foam switches its
            // collider off, so no spot is counted twice.
            if (!o.CompareTag("ANCHOR") || o.name() != "BP" || !c->enabled()) continue;
            if (engine::Animator* a = AnimOf(&o)) a->SetTrigger("show");
            // A spot showing foam no longer answers the sponge; its image is on while it shows.
            c->SetEnabled(false);
            // The image being on is the mark for foam: Bubbles reads it to arm only bare spots,
            // and ShowRotatingBrush to find what is left to clean.
            if (auto* img = o.GetComponent<engine::Graphic>()) img->SetEnabled(true);
            ++bubblesCount;
            if (carwash::BubbleStarDue(starsBubbles, n, bubblesCount)) AddStarBubbles();
            if (starsRotatingBrush > 0) UndoRotatingBrush();
        }
    }
    // Covers foam that was already there when no new spot was hit. After the first undo the
    // brush's count is 0, so neither call repeats it.
    if (bubblesCount > 0 && starsRotatingBrush > 0) UndoRotatingBrush();
    // Every spot is covered, so the polling ends; Bubbles starts it again.
    if (bubblesCount == n) {
        CancelInvoke("TestBubbles");
        engine::Log::Info("ALL");
    }
}

// New foam makes the rotating brush's work count for nothing: its stars and list entry go, and the
// bubble stars are worked out again from the foam now on the car.
void CarWashLevelManager::UndoRotatingBrush() {
    starsRotatingBrush = 0;
    // Three characters are one whole entry, two digits and the comma: "06,07," becomes "06,".
    if (auto at = AllCompletedToolActions.find("07,"); at != std::string::npos) AllCompletedToolActions.erase(at, 3);
    ResetStars("btnRotatingBrush");
    ResetStars("btnBubbles");
    // Has to be zero before the loop below, which raises it star by star through AddStarBubbles
    // and stops at five or when no further star is due.
    starsBubbles = 0;
    const int n = bubblesHolder ? bubblesHolder->childCount() : 0;
    while (starsBubbles < 5 && carwash::BubbleStarDue(starsBubbles, n, bubblesCount)) AddStarBubbles();
}

// ----------------------------------------------------------- rotating brush
engine::Task CarWashLevelManager::ShowRotatingBrush() {
    // Plays the whole cleaning pass: bring in the gantry, wipe foam behind the brush, give five
    // stars, hide the gantry. The local reference is tested again after waits, because the object
    // may be gone by then.
    engine::Ref<engine::GameObject> gantry = RotatingBrush;
    Tutorial::tutorialState = "rotating_brush";
    if (Tutorial* t = tutorial.get()) t->HidePointer();
    const engine::Vec3 home = gantry->transform().position();
    // The gantry is switched on far to the left and moved home only after "bClean" is set. The
    // bool reaches only a running animator, so the object has to be on first, and this way the
    // switch is not seen in place.
    gantry->transform().SetPosition({-1000, 0, 0});
    co_await engine::WaitSeconds{0.1f};
    if (!gantry) co_return;
    starsRotatingBrush = 0;
    gantry->SetActive(true);
    co_await engine::EndOfFrame{};
    if (!gantry) co_return;
    if (!animRotatingBrush && gantry->childCount() > 0)
        animRotatingBrush.Reset(gantry->GetChild(0)->GetComponent<engine::Animator>());
    carwash::SetAnimBool(animRotatingBrush.get(), "bClean", true);
    gantry->transform().SetPosition(home);
    ResetStars("btnRotatingBrush");
    // Stops the sponge's polling, so that no foam is added while the brush removes it.
    CancelInvoke("TestBubbles");
    float t = 0;
    co_await engine::WaitSeconds{2.0f};
    auto* sounds = CarWashSoundManager::Instance(world());
    if (sounds) sounds->Play_Sound(sounds->RotatingBrush.get());
    engine::GameObject* line = gantry->Find("rod1/rod2/part1Holder/CleaningPosition");
    // The pass lasts 12 seconds, counted in waits of 0.1 s.
    while (t < 12) {
        // Read before the wait, so spots are compared with where the brush was one step earlier.
        // Without the position object, 0 serves as a fixed line.
        const float brushX = line ? line->transform().position().x : 0;
        co_await engine::WaitSeconds{0.1f};
        t += 0.1f;
        if (t > 2)
            if (engine::GameObject* holder = bubblesHolder.get())
                for (const auto& spot : holder->children()) {
                    auto* img = spot->GetComponent<engine::Graphic>();
                    if (!img || !img->enabled() || !spot->CompareTag("ANCHOR")) continue;
                    // Spots to the right of the line have not been passed yet and keep their foam.
                    if (spot->transform().position().x >= brushX) continue;
                    if (engine::Animator* a = AnimOf(spot.get())) a->SetTrigger("disable");
                    // Takes away the foam mark as well, so the spot is not counted down a second
                    // time on the next step.
                    img->SetEnabled(false);
                    --bubblesCount;
                }
        // Gives one star a second: with 0 stars t must pass 3.5, with 1 star 4.5, and with 4 stars
        // 7.5. Five stars are the limit.
        if (starsRotatingBrush <= 4 && starsRotatingBrush + 0.5f < t - 3) AddStarRotatingBrush();
    }
    co_await engine::WaitSeconds{1.0f};
    // Fetched again, since the sound manager may have changed during the long wait.
    if ((sounds = CarWashSoundManager::Instance(world()))) sounds->Stop_Sound(sounds->RotatingBrush.get());
    co_await engine::WaitSeconds{0.8f};
    carwash::SetAnimBool(animRotatingBrush.get(), "bClean", false);
    co_await engine::EndOfFrame{};
    if (gantry) gantry->SetActive(false);
    bubblesCount = 0;
    // These two lines release the brush: ClearBubbles accepts a click again, and HideRotatingBrush
    // no longer has a sequence to stop.
    Tutorial::tutorialState.clear();
    showBrushRunning_ = false;
}

// Stops a running pass, lets the animator see "bClean" go off for the rest of the frame, then
// hides the gantry.
engine::Task CarWashLevelManager::HideRotatingBrush() {
    if (showBrushRunning_) StopSequence(showBrush_);
    showBrushRunning_ = false;
    carwash::SetAnimBool(animRotatingBrush.get(), "bClean", false);
    co_await engine::EndOfFrame{};
    // The flag is asked again because ClearBubbles may have started a new pass in the meantime;
    // that one needs the gantry visible.
    if (!showBrushRunning_) Show(RotatingBrush.get(), false);
}

// ------------------------------------------------------------ second phase
void CarWashLevelManager::btnNextClicked() {
    // Swaps the button rows only. The vehicle is moved by NextGarage, which is a separate
    // operation.
    PlayClick();
    DisableAllTools();
    Show(ButtonNext.get(), false);
    Show(ToolsButtonsHolder1.get(), false);
    Show(ToolsButtonsHolder2.get(), true);
    if (Tutorial* t = tutorial.get()) t->HidePointer();
    // Must follow DisableAllTools, which sets the normal period. The long wait holds until
    // ResetTutorialBetweenJobs next runs.
    Tutorial::timeWaitToShowHelp = 100000;
}

void CarWashLevelManager::NextGarage() { StartSequence(NextGarageBody()); }

engine::Task CarWashLevelManager::NextGarageBody() {
    PlayClick();
    co_await engine::NextFrame{};
    // Once job 8 or a later one is the last completed, the second phase is under way and the
    // vehicle must not move down again.
    if (lastCompletedToolAction >= 8) co_return;
    MoveVehicle::bMoveDown = true;
    // Waits out the drive before the buttons appear: with a MoveDownTime of 3 that is 8 seconds.
    co_await engine::WaitSeconds{2 * MoveVehicle::MoveDownTime + 2};
    Show(ToolsButtonsHolder1.get(), false);
    Show(ToolsButtonsHolder2.get(), true);
    nextTool = 8;
    StartSequence(NextToolsButtons());
}

// Opens the second row: glow first, then a fresh tutorial wait, which also replaces the long one
// from btnNextClicked.
engine::Task CarWashLevelManager::NextToolsButtons() {
    co_await engine::WaitSeconds{0.5f};
    HighlightNextToolButton();
    ResetTutorialBetweenJobs();
    // A second bay with nothing to do (no tools for either pair yet) is done at once.
    if (TestSecondActions()) AllItemsDone();
}

// Only offers the finish; the level is reported as done by CarWashFinished.
void CarWashLevelManager::AllItemsDone() {
    engine::Log::Info("Game finished!");
    Show(ButtonFinish.get(), true);
    if (SoundManager* s = SoundManager::Instance(world())) s->Play_LevelFinished();
}

void CarWashLevelManager::CarWashFinished() {
    if (MiniGameManager* m = MiniGameManager::Instance(world())) m->MiniGameFinished();
    else engine::Log::Warning("CarWash: no MiniGameManager to finish the level");
}

// Returns to a quiet state before leaving: normal time, no vehicle motion, tools away, input
// blocked for a second.
void CarWashLevelManager::btnHomeClicked() {
    if (auto* s = CarWashSoundManager::Instance(world())) s->FadeOut(s->CarDrive.get(), 0.8f);
    world().SetTimeScale(1);
    MoveVehicle::bMoveDown = false;
    MoveVehicle::bTestDrive = false;
    DisableAllTools();
    PlayClick();
    // Comes before the new SetBlockAll, which it would otherwise stop too, leaving the input
    // blocked.
    StopAllSequences();
    // A stopped pass cannot clear its own flag, so it is done here; RESET_ALL does the same.
    showBrushRunning_ = false;
    if (engine::CanvasGroup* g = BlockAll.get()) g->SetBlocksRaycasts(true);
    StartSequence(SetBlockAll(1, false));
}

void CarWashLevelManager::RESET_ALL() {
    StopAllSequences();
    showBrushRunning_ = false;
}

// ------------------------------------------------------------------- leaves
void CarWashLevelManager::StartAndStopLeaves() {
    // Leaves0 has no field to be remembered in, hence the null. It is posed like the others, but
    // PauseLeaves does not reach it.
    engine::Ref<engine::ParticleSystem>* caches[] = {nullptr, &psLeaves1, &psLeaves2, &psLeaves3, &psLeaves4, &psLeaves5};
    for (int i = 0; i <= 5; ++i) {
        engine::GameObject* o = world().Find("CAR/Leaves/Leaves" + std::to_string(i));
        if (!o) continue;
        auto* ps = o->GetComponent<engine::ParticleSystem>();
        if (!ps) continue;
        if (caches[i]) caches[i]->Reset(ps);
        // Runs the effect for 0.05 s and freezes it, so the leaves are visible on the car but lie
        // still.
        ps->Simulate(0.05f, false, true);
        ps->Pause(false);
    }
}

void CarWashLevelManager::PauseLeaves() { StartSequence(PauseLeavesBody()); }

// Waits one physics step before pausing. The references are empty until StartAndStopLeaves has
// filled them, and empty ones are skipped.
engine::Task CarWashLevelManager::PauseLeavesBody() {
    co_await engine::NextPhysicsStep{};
    for (auto* r : {&psLeaves1, &psLeaves2, &psLeaves3, &psLeaves4, &psLeaves5})
        if (engine::ParticleSystem* ps = r->get()) ps->Pause();
}

// -------------------------------------------------------------- reflection
void CarWashLevelManager::ResetClassValues() { Instance.Reset(); }
// Hooks the class-wide Instance into the reset for a new run, so it does not carry over from the
// last one.
static const RunReset resetOnNewRun{&CarWashLevelManager::ResetClassValues};

void CarWashLevelManager::Reflect(engine::TypeBuilder<CarWashLevelManager>& t) {
    using L = CarWashLevelManager;
    // AddStarWheelBrush and AddStarInflateTires take arguments and are not among the operations,
    // unlike the other star methods.
    t.Name("CarWashLevelManager")
        .Base<engine::Component>()
        .Field("psDisableTool", &L::psDisableTool)
        .Field("bubblesCount", &L::bubblesCount)
        .Field("starsCleanLeaves", &L::starsCleanLeaves)
        .Field("starsCleanBranches", &L::starsCleanBranches)
        .Field("starsCleanDirt", &L::starsCleanDirt)
        .Field("starsCleanStains", &L::starsCleanStains)
        .Field("starsCleanWheelBrush", &L::starsCleanWheelBrush)
        .Field("starsBubbles", &L::starsBubbles)
        .Field("starsRotatingBrush", &L::starsRotatingBrush)
        .Field("starsWaxCar", &L::starsWaxCar)
        .Field("starsPolishCar", &L::starsPolishCar)
        .Field("starsInflateTires", &L::starsInflateTires)
        .Field("starsFuel", &L::starsFuel)
        .Field("ButtonNext", &L::ButtonNext)
        .Field("ButtonFinish", &L::ButtonFinish)
        .Field("lastCompletedToolAction", &L::lastCompletedToolAction)
        .Field("AllCompletedToolActions", &L::AllCompletedToolActions)
        .Field("RemovedToolsList", &L::RemovedToolsList)
        .Field("ToolsButtonsHolder1", &L::ToolsButtonsHolder1)
        .Field("ToolsButtonsHolder2", &L::ToolsButtonsHolder2)
        .Field("btnGasPedal", &L::btnGasPedal)
        .Field("SpeedMeter", &L::SpeedMeter)
        .Field("nextTool", &L::nextTool)
        .Op("CleanLeaves", &L::CleanLeaves)
        .Op("CutBranches", &L::CutBranches)
        .Op("CleanDirt", &L::CleanDirt)
        .Op("CleanStains", &L::CleanStains)
        .Op("WheelBrush", &L::WheelBrush)
        .Op("Bubbles", &L::Bubbles)
        .Op("ClearBubbles", &L::ClearBubbles)
        .Op("WaxCar", &L::WaxCar)
        .Op("PolishCar", &L::PolishCar)
        .Op("InflateTyres", &L::InflateTyres)
        .Op("Fuel", &L::Fuel)
        .Op("btnNextClicked", &L::btnNextClicked)
        .Op("NextGarage", &L::NextGarage)
        .Op("btnHomeClicked", &L::btnHomeClicked)
        .Op("CarWashFinished", &L::CarWashFinished)
        .Op("AddStarLeaves", &L::AddStarLeaves)
        .Op("AddStarBranch", &L::AddStarBranch)
        .Op("AddStarDirt", &L::AddStarDirt)
        .Op("AddStarStains", &L::AddStarStains)
        .Op("AddStarBubbles", &L::AddStarBubbles)
        .Op("AddStarRotatingBrush", &L::AddStarRotatingBrush)
        .Op("AddStarWaxCar", &L::AddStarWaxCar)
        .Op("AddStarPolishCar", &L::AddStarPolishCar)
        .Op("AddStarFuel", &L::AddStarFuel)
        .Op("StartAndStopLeaves", &L::StartAndStopLeaves)
        .Op("RESET_ALL", &L::RESET_ALL)
        .Op("DisableAllTools", &L::DisableAllTools)
        .Op("Tool5Stars", &L::Tool5Stars)
        .Op("HighlightNextToolButton", &L::HighlightNextToolButton)
        .Op("AllItemsDone", &L::AllItemsDone)
        .Op("TestBubbles", &L::TestBubbles)
        .Op("PauseLeaves", &L::PauseLeaves);
}

}  // namespace game
