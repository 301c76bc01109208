// The map screen: lays out one button per level from its lock state, stands
// the family car at the station reached so far, scrolls the road to it, shows
// the family's story message and starts a level when its button is pressed.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/shell/ShellTypes.h"

namespace engine {
class Animator;
class ScrollRect;
}  // namespace engine

namespace game {

class MenuManager;

class MapManager final : public engine::Component {
public:
    static constexpr int kTimerLevel = 4;  // the level that waits for its timer after each play
    static constexpr std::string_view kGameOverMessage = "Great job! You completed all tasks!";
    // The story message by MiniGameManager::lastLevelUnlocked (0..8).
    static const std::array<std::string_view, 9> kStoryMessages;

    // Set in the scene.
    engine::Ref<engine::Animator> carAnimator;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::GameObject>> levelButtons;
    engine::Ref<MenuManager> menuManager;
    EMiniGameLockType tempLockType = EMiniGameLockType::Unlocked;
    float prevValue = 0;
    // Run time.
    bool gameOverShown = false;
    engine::Ref<engine::GameObject> scrollTransform, scrollContent;
    engine::Vec3 levelPositionInScroll{0, 0, 0}, targetPositionInScroll{0, 0, 0}, difference{0, 0, 0},
        newAnchorPosition{0, 0, 0};

    void Awake() override;
    void Start() override;  // the map start

    void RefreshMapButtons();
    void LockButton(int index);
    void StartLevel(int index);
    void PositionMapToLastUnlockedLevel(int index);
    void ShowVozorosPopUp();
    void UnlockButtonfromTimer(int index);
    void RewardTimeForVideo(int index);
    void ArtSchoolYesButton() {}
    void ArtSchoolNoButton() {}

    // The story text for a progress state; empty when nothing is to be shown.
    static std::string_view StoryMessage(bool gameFinished, bool gameOverShown, int lastLevelUnlocked);

    static void Reflect(engine::TypeBuilder<MapManager>& t);

private:
    LevelDataClass* Level(int index, const char* what) const;
    engine::GameObject* Button(int index, const char* what) const;
    void SetUnlockedAnimation(engine::GameObject& button, bool on) const;
    void SetClickable(engine::GameObject& button, bool on) const;
    void PlaceCar();
    void PlaceScroll();
    void OpenForgottenTimeLocks();
    bool gameOverShownOnArrival_ = false;  // as stored when this map start began
};

}  // namespace game
