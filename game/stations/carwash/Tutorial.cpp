// The help hand's steering values and its show, lift and hide.
#include "game/stations/carwash/Tutorial.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Random.h"
#include "game/RunReset.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashRules.h"
#include "game/stations/carwash/FinishingTools.h"
#include "game/stations/carwash/GardenTools.h"
#include "game/stations/carwash/PumpTools.h"
#include "game/stations/carwash/WaterTools.h"

#include <algorithm>
#include <vector>

namespace game {

// The steering values set here are static and outlast the object and its scene, so both known
// scenes set them afresh. In any other scene only bPause is cleared and no timer starts.
void Tutorial::Start() {
    bPause = false;
    const std::string& scene = world().activeSceneName();
    if (scene == "SelectCar") {
        animTutorial.Reset(GetComponent<engine::Animator>());
        tutorialState = "select_car";
        PeriodToShowHelp = 8;
        timeWaitToShowHelp = 8;
        // The test takes 0.1 off the wait on each call, which matches this 0.1 period, so waits
        // read as seconds: 8 needs about 80 calls. Change both together. The string is spelled
        // like the Op entry in Reflect, and the compiler does not check it.
        InvokeRepeating("TestHelpPointerSelectCar", 0.1f, 0.1f);
    } else if (scene == "Gameplay") {
        // Gameplay begins paused with an empty state. That pair selects the branch of the test
        // that points at the button of the next tool.
        bPause = true;
        timeWaitToShowHelp = 10;
        PeriodToShowHelp = 10;
        animTutorial.Reset(GetComponent<engine::Animator>());
        tutorialState.clear();
        InvokeRepeating("TestHelpPointerGameplay", 0.1f, 0.1f);
    }
}

using carwash::kUnit;
using engine::Vec3;

void Tutorial::Trigger(const char* name) {
    if (auto* a = animTutorial.get()) a->SetTrigger(name);
}

void Tutorial::Place(const Vec3& p) { transform().SetPosition(p); }

// Chooses by two values. Not paused, it counts down to a hint for the current tool. Paused with a
// state set, it puts the hand away. Paused with an empty state, it counts down to a hint at a
// toolbar button.
void Tutorial::TestHelpPointerGameplay() {
    if (!bPause) {
        if (bHidden) {
            // Undoes the 120 degree turn that the button hint gives the hand.
            transform().SetEulerZ(0);
            timeWaitToShowHelp -= 0.1f;
            if (timeWaitToShowHelp <= 0) {
                // MovePoinnter_Bubbles marks the hand hidden a moment before it ends, so a
                // sequence may still be alive here. Stopping it keeps two sequences from moving
                // the hand at once.
                StopAllSequences();
                timeWaitToShowHelp = PeriodToShowHelp;
                SwitchTutorialState();
            }
        }
    } else if (!tutorialState.empty()) {
        // The button hint sets "buttons" itself while the game is still paused. Without this
        // exception the next tick, 0.1 seconds later, would hide the hand it had just shown.
        if (tutorialState != "buttons") HidePointer();
    } else {
        timeWaitToShowHelp -= 0.1f;
        if (timeWaitToShowHelp <= 0) {
            timeWaitToShowHelp = PeriodToShowHelp;
            CarWashLevelManager* lm = CarWashLevelManager::Instance.get();
            const int next = lm ? lm->nextTool : 0;
            // The range check guards names[next - 1], and a missing manager gives 0, which fails
            // it. Both state strings must be empty, so a state cleared since the last tick does
            // not bring up the button hint at once.
            if (bHidden && tutorialStateOld.empty() && tutorialState.empty() && next >= 1 && next <= 12) {
                static const char* names[] = {"btnCleanLeaves", "btnCutBranches", "btnCleanDirt", "btnCleanStains",
                                              "btnWheelBrush", "btnBubbles", "btnRotatingBrush", "btnWaxCar",
                                              "btnPolishCar", "btnInflateTires", "btnFuel", "btnNext"};
                engine::GameObject* button = world().Find(names[next - 1]);
                Vec3 offset{next == 12 ? 0.2f : 0.5f, 1, 0};
                bool found = button != nullptr;
                // With no btnWaxCar in the scene the hand goes to btnNext and takes the smaller x
                // offset used for that button.
                if (!button && next == 8) {
                    button = world().Find("btnNext");
                    offset = {0.2f, 1, 0};
                    found = true;  // neither there: the hand stays where it is
                }
                if (!found) {
                    HidePointer();
                    return;
                }
                transform().SetEulerZ(120);
                if (button) {
                    const Vec3 b = button->transform().position();
                    Place({b.x + offset.x * kUnit, b.y + offset.y * kUnit, 0});
                }
                startPos = endPos = transform().position();
                StartSequence(StartPointingAndHide());
                // Marks the hint as given. While the state stays "buttons" this branch is not
                // reached again, so the hand points once for five seconds.
                tutorialState = "buttons";
            }
        }
    }
    tutorialStateOld = tutorialState;
}

// The wait counts down only while the hand is hidden, and StartPointingAndHide refills it at its
// end. With 8 seconds of wait and 5 of pointing, the hand comes back about every 13 seconds.
void Tutorial::TestHelpPointerSelectCar() {
    if (!bPause && bHidden) {
        timeWaitToShowHelp -= 0.1f;
        if (timeWaitToShowHelp <= 0) {
            timeWaitToShowHelp = PeriodToShowHelp;
            if (tutorialState == "select_car") {
                Place({0, -1 * kUnit, 0});
                StartSequence(StartPointingAndHide());
            }
        }
    } else if (bPause && tutorialState == "select_car") {
        timeWaitToShowHelp = PeriodToShowHelp;
        StopAllSequences();
        HidePointer();
    }
}

// Splits on commas and drops empty pieces, so a trailing comma does no harm: "ab,c," gives "ab"
// and "c". The result is also null when the chosen name is not found in the scene.
engine::GameObject* Tutorial::RandomEntry(const std::string& list, const std::string& suffix) {
    std::vector<std::string> pieces;
    size_t at = 0;
    while (at <= list.size()) {
        // The min turns "not found" into the end of the list, so a last piece without a comma is
        // still taken and the loop then ends.
        const size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) pieces.push_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    if (pieces.empty()) return nullptr;
    // The index is used unchecked, so this relies on Range leaving out its upper bound: two pieces
    // must give 0 or 1.
    const int k = world().random().Range(0, static_cast<int>(pieces.size()));
    return world().Find(pieces[static_cast<size_t>(k)] + suffix);
}

// Turns the current state into a start and an end point, then starts the moving hint. States
// outside the list, such as "buttons", "select_car" or an empty one, do nothing. Each early return
// means no hint this time; the timer has already refilled the wait, so the next try comes a period
// later.
void Tutorial::SwitchTutorialState() {
    static const char* states[] = {"clean_leaves", "cut_branches", "clean_dirt", "clean_stains", "wheel_brush",
                                   "bubbles", "wax_car", "polisher", "inflate_tires", "fuel"};
    if (std::find_if(std::begin(states), std::end(states), [](const char* n) { return tutorialState == n; }) ==
        std::end(states))
        return;
    engine::GameObject* marker = world().Find("TutPosStart_" + tutorialState);
    if (!marker) return;
    startPos = marker->transform().position();
    if (tutorialState == "bubbles") {
        StartSequence(MovePoinnter_Bubbles());
        return;
    }
    const Vec3 nudge{0.5f * kUnit, -0.5f * kUnit, 0};
    engine::GameObject* target = nullptr;
    Vec3 off{0, 0, 0};
    const std::string& st = tutorialState;
    if (st == "clean_leaves") {
        auto* b = world().FindObjectOfType<LeafBlower>();
        if (!b) return;
        const bool on[] = {b->bLeaves1, b->bLeaves2, b->bLeaves3, b->bLeaves4, b->bLeaves5};
        const engine::Ref<engine::ParticleSystem>* ps[] = {&b->psLeaves1, &b->psLeaves2, &b->psLeaves3, &b->psLeaves4,
                                                           &b->psLeaves5};
        // Takes the first flagged set in order, and passes over one whose particle system is gone.
        for (int k = 0; k < 5 && !target; ++k)
            if (on[k] && ps[k]->get()) target = &ps[k]->get()->gameObject();
        if (!target) target = nullptr;  // endPos keeps its value
    } else if (st == "cut_branches") {
        auto* s = world().FindObjectOfType<Shears>();
        // The assignment inside the test is intended: an empty list or an unknown name gives null
        // and ends the hint here.
        if (!s || !(target = RandomEntry(s->BranchesToCut))) return;
    } else if (st == "clean_dirt") {
        auto* h = world().FindObjectOfType<WaterHose>();
        if (!h || !(target = RandomEntry(h->LeftToBeCleaned))) return;
    } else if (st == "clean_stains") {
        auto* g = world().FindObjectOfType<WaterGun>();
        if (!g || !(target = RandomEntry(g->LeftToBeCleaned))) return;
        off = nudge;
    } else if (st == "wheel_brush") {
        auto* w = world().FindObjectOfType<WheelBrush>();
        if (!w || !(target = RandomEntry(w->LeftToBeCleaned))) return;
        off = nudge;
    } else if (st == "wax_car") {
        auto* c = world().FindObjectOfType<CleaningCloth>();
        if (!c || !(target = RandomEntry(c->LeftToBeCleaned))) return;
        off = nudge;
    } else if (st == "polisher") {
        auto* p = world().FindObjectOfType<Polisher>();
        if (!p || !(target = RandomEntry(p->LeftToBeCleaned))) return;
        off = nudge;
    } else if (st == "inflate_tires") {
        auto* p = world().FindObjectOfType<TirePump>();
        if (!p || !(target = RandomEntry(p->LeftToBeCleaned, "/Valwe"))) return;
        off = nudge;
    } else if (st == "fuel") {
        if (!(target = world().Find("FuelTank"))) return;
        off = nudge;
    }
    if (target) {
        const Vec3 t = target->transform().position();
        endPos = {t.x + off.x, t.y + off.y, 0};
    }
    Place(startPos);
    StartPointing();
    StartSequence(MovePoinnter());
}

engine::Task Tutorial::StartPointingAndHide() {
    bHidden = false;
    // Clears a Hide request left from an earlier HidePointer, so it cannot end the new hint early.
    if (auto* a = animTutorial.get()) a->ResetTrigger("Hide");
    Trigger("moveStart");
    co_await engine::WaitSeconds{5.0f};
    if (auto* a = animTutorial.get()) a->ResetTrigger("moveStart");
    Trigger("Hide");
    timeWaitToShowHelp = PeriodToShowHelp;
    bHidden = true;
}

// Moves the hand in a straight line in half a second, whatever the distance, since t grows by 2
// per second. The min makes the last step land exactly on the end: with frames of 0.3 seconds t
// goes 0.6, then 1. startPos is read on every step, so it must stay unchanged during a leg.
engine::Task Tutorial::Leg(Vec3 to) {
    endPos = to;
    float t = 0;
    while (t < 1) {
        t = std::min(1.0f, t + 2 * world().time().deltaTime());
        Place(startPos + (endPos - startPos) * t);
        co_await engine::EndOfFrame{};
    }
}

engine::Task Tutorial::MovePoinnter() {
    bHidden = false;
    Place(startPos);
    co_await engine::WaitSeconds{0.8f};
    Trigger("move");
    co_await engine::WaitSeconds{0.8f};
    co_await Leg(endPos);
    co_await engine::WaitSeconds{1.0f};
    LiftPointer();
    engine::Log::Info("MovePoinnter");
}

engine::Task Tutorial::MovePoinnter_Bubbles() {
    StartPointing();
    endPos = {-3 * kUnit, 1 * kUnit, 0};
    Place(startPos);
    co_await engine::WaitSeconds{0.8f};
    Trigger("move");
    co_await engine::WaitSeconds{0.8f};
    const Vec3 legs[] = {{-3 * kUnit, 1 * kUnit, 0}, {-1 * kUnit, -1 * kUnit, 0}, {1 * kUnit, 1 * kUnit, 0},
                         {3 * kUnit, -1 * kUnit, 0}};
    for (const Vec3& to : legs) {
        co_await Leg(to);
        // The next leg begins where this one ended. Without this each leg would jump back to the
        // first marker.
        startPos = transform().position();
    }
    co_await engine::WaitSeconds{1.0f};
    LiftPointer();
    engine::Log::Info("MovePoinnter");
    timeWaitToShowHelp = PeriodToShowHelp;
    co_await engine::WaitSeconds{0.3f};
    bHidden = true;
}

void Tutorial::StartPointing() {
    bHidden = false;
    if (auto* a = animTutorial.get()) a->SetTrigger("moveStart");
    engine::Log::Info("StartPointing");
}

// Called from inside the moving sequences, so unlike HidePointer it does not stop them.
void Tutorial::LiftPointer() {
    if (auto* a = animTutorial.get()) a->SetTrigger("moveEnd");
    engine::Log::Info("LiftPointer");
    bHidden = true;
    timeWaitToShowHelp = PeriodToShowHelp;
}

void Tutorial::HidePointer() {
    // While paused with a tool state this runs on every tick. The check keeps the trigger and the
    // log to one per showing, while the wait is refilled each time, so a full period follows the
    // pause.
    if (!bHidden) {
        bHidden = true;
        engine::Log::Info("HidePointer");
        if (auto* a = animTutorial.get()) a->SetTrigger("Hide");
    }
    StopAllSequences();
    timeWaitToShowHelp = PeriodToShowHelp;
}

// Puts back the values the statics have in the header. The first wait is 10 and later ones 8,
// until Start sets its own.
void Tutorial::ResetClassValues() {
    bTutorial = false;
    bPause = false;
    tutorialState.clear();
    timeWaitToShowHelp = 10;
    PeriodToShowHelp = 8;
}
static const RunReset resetOnNewRun{&Tutorial::ResetClassValues};

void Tutorial::Reflect(engine::TypeBuilder<Tutorial>& t) {
    t.Name("Tutorial")
        .Base<engine::Component>()
        .Field("animTutorial", &Tutorial::animTutorial)
        .Field("bHidden", &Tutorial::bHidden)
        .Field("tutorialStateOld", &Tutorial::tutorialStateOld)
        .Field("startPos", &Tutorial::startPos)
        .Field("endPos", &Tutorial::endPos)
        .Op("TestHelpPointerGameplay", &Tutorial::TestHelpPointerGameplay)
        .Op("TestHelpPointerSelectCar", &Tutorial::TestHelpPointerSelectCar)
        .Op("SwitchTutorialState", &Tutorial::SwitchTutorialState)
        .Op("StartPointing", &Tutorial::StartPointing)
        .Op("LiftPointer", &Tutorial::LiftPointer)
        .Op("HidePointer", &Tutorial::HidePointer);
}

}  // namespace game
