// The car wash's help hand. The class-wide values are how the level flow, the
// tools and the vehicle steer it; the hints themselves come with the tools
// they show.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace game {

class Tutorial final : public engine::Component {
public:
    static inline bool bTutorial = false;
    static inline bool bPause = false;
    static inline std::string tutorialState;
    static inline float timeWaitToShowHelp = 10;
    static inline float PeriodToShowHelp = 8;
    // A tool let go: the help waits a whole period again before it points.
    static void ReleaseFromTool() {
        timeWaitToShowHelp = PeriodToShowHelp;
        bPause = false;
    }

    std::string tutorialStateOld;
    engine::Ref<engine::Animator> animTutorial;
    engine::Vec3 startPos{0, 0, 0};
    engine::Vec3 endPos{0, 0, 0};
    bool bHidden = true;

    void Start() override;
    void StartPointing();
    void LiftPointer();
    void HidePointer();
    void TestHelpPointerGameplay();
    void TestHelpPointerSelectCar();
    void SwitchTutorialState();

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<Tutorial>& t);

private:
    engine::Task StartPointingAndHide();
    engine::Task MovePoinnter();
    engine::Task MovePoinnter_Bubbles();
    engine::Task Leg(engine::Vec3 to);
    // A random piece of a comma list, looked up in the scene; null when there is none.
    engine::GameObject* RandomEntry(const std::string& list, const std::string& suffix = "");
    void Trigger(const char* name);
    void Place(const engine::Vec3& p);
};

}  // namespace game
