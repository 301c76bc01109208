// The car wash scene's controller: the job lists and star counters, the tool
// buttons' handlers, star awards, the phase tests, the bubbles and rotating
// brush jobs, the move to the second bay and the end of the level.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class CanvasGroup;
class ParticleSystem;
}

namespace game {

class Sponge;
class Tutorial;
class WaterGun;
class WaterHose;

class CarWashLevelManager final : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> psDisableTool;
    engine::Ref<engine::ParticleSystem> psLeaves1, psLeaves2, psLeaves3, psLeaves4, psLeaves5;
    int bubblesCount = 0;
    engine::Ref<engine::GameObject> bubblesHolder;
    engine::Ref<engine::GameObject> RotatingBrush;
    engine::Ref<engine::GameObject> GasPump, FuelTank, TirePump, cleningCloth, sponge, wheelBrush, leafBlower, shears,
        polisher;
    engine::Ref<WaterGun> waterGun;
    engine::Ref<WaterHose> waterHose;
    // One counter per job, in the order of the ids 1 to 11 in carwash::Jobs(); a new job needs
    // both a counter here and a row there.
    int starsCleanLeaves = 0, starsCleanBranches = 0, starsCleanDirt = 0, starsCleanStains = 0,
        starsCleanWheelBrush = 0, starsBubbles = 0, starsRotatingBrush = 0, starsWaxCar = 0, starsPolishCar = 0,
        starsInflateTires = 0, starsFuel = 0;
    bool bStartInflatation = false;
    bool bStartWheelBrush = false;
    // Static, so it is shared by the whole program and is not tied to the lifetime of one scene.
    // It can be empty, so test get() before use, as the driver command does.
    static inline engine::Ref<CarWashLevelManager> Instance;
    engine::Ref<engine::GameObject> ButtonNext, ButtonFinish;
    int lastCompletedToolAction = 0;
    // Plain text rather than a set, because carwash::ListHas looks for two-digit ids such as "07"
    // in it; an unpadded "7" would not be found.
    std::string AllCompletedToolActions;
    std::string RemovedToolsList;
    engine::Ref<engine::GameObject> ToolsButtonsHolder1, ToolsButtonsHolder2;
    engine::Ref<engine::GameObject> btnGasPedal, SpeedMeter;
    // Starts at 1, which is also what carwash::NextTool returns while both lists are empty.
    int nextTool = 1;
    engine::Ref<engine::CanvasGroup> BlockAll;
    engine::Ref<Sponge> spongeScript;
    engine::Ref<engine::Animator> animRotatingBrush;
    engine::Ref<Tutorial> tutorial;

    void Awake() override;
    void Start() override;

    // Tool buttons.
    void CleanLeaves();
    void CutBranches();
    void CleanDirt();
    void CleanStains();
    void WheelBrush();
    void Bubbles();
    void ClearBubbles();
    void WaxCar();
    void PolishCar();
    void InflateTyres();
    void Fuel();

    void btnNextClicked();
    void NextGarage();
    void btnHomeClicked();
    void CarWashFinished();

    // Stars from the tools.
    void AddStarLeaves();
    void AddStarBranch();
    void AddStarDirt();
    void AddStarStains();
    // The driver command reaches this for job 5. In carwash::WheelReportCounts the statuses that
    // matter for this job are 4 and 7.
    void AddStarWheelBrush(int wheelNo, int whellStatus);
    void AddStarBubbles();
    void AddStarRotatingBrush();
    void AddStarWaxCar();
    void AddStarPolishCar();
    // Same shape as the wheel brush report, but for job 10 the upper status is 8 instead of 7.
    void AddStarInflateTires(int wheelNo, int whellStatus);
    void AddStarFuel();

    void StartAndStopLeaves();
    void RESET_ALL();
    void DisableAllTools();
    void Tool5Stars();
    void HighlightNextToolButton();
    void AllItemsDone();
    void TestBubbles();
    bool TestFirstActions();
    bool TestSecondActions();
    void PauseLeaves();

    // Static, so it can run when there is no instance and can touch only static state directly.
    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<CarWashLevelManager>& t);

private:
    engine::Task StartSequenceBody();
    engine::Task EnableTools1();
    engine::Task SetBlockAll(float time, bool blockRays);
    engine::Task ShowRotatingBrush();
    engine::Task HideRotatingBrush();
    engine::Task ActivateGlowAnim(engine::Ref<engine::Animator> anim);
    engine::Task NextGarageBody();
    engine::Task NextToolsButtons();
    engine::Task PauseLeavesBody();

    engine::GameObject* FindAnywhere(const std::string& path) const;
    engine::GameObject* ToolObject(int job) const;
    bool ToolSelected(int job) const;
    void SelectTool(int job);
    void SetTutorialState(int job);
    void PlayClick();
    // Returns a reference, so a caller can raise or clear the job's counter in place.
    int& Counter(int job);
    void LightStar(int job, int k);
    void ResetStars(const char* button);
    void MarkComplete(int job);
    void Award(int job, bool celebrateFirst, bool celebrateAfter);
    void UndoRotatingBrush();
    void ResetTutorialBetweenJobs();
    void StopSource(const char* name);

    engine::SequenceHandle showBrush_{};
    bool showBrushRunning_ = false;
};

}  // namespace game
