// The mouth bacteria game: bacteria in the patient's mouth that can be squashed
// only while the torch light ("BlacknessHolder") is on them. Its win finishes the
// game's sub-item and, with the other sub-items done, the item that opened it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Collider2D;
class Text;
}  // namespace engine

namespace game {

class HoldItemOverItem;

class MouthBacteriaItemGameManager final : public engine::Component {
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr float kEndWait1 = 1.5f;
    static constexpr float kEndWait2 = 0.45f;
    static constexpr const char* kTag = "Bacteria";

    std::vector<engine::Ref<engine::GameObject>> bacterias;
    engine::Ref<engine::GameObject> rootObjectsForBacterias;
    float minBacteriaCreationTime = 1, maxBacteriaCreationTime = 2;
    float minBacteriaAnimationSpeed = 0.8f, maxBacteriaAnimationSpeed = 1.2f;
    engine::Ref<engine::GameObject> topLeftBorderForBacteriaCreation, bottomRightBorderForBacteriaCreation;
    float pointsForLevelComplete = 5;
    engine::Ref<HoldItemOverItem> parentItem;
    engine::Ref<engine::GameObject> subitem;
    engine::Ref<engine::Text> bacteriasNumberHolder;
    engine::Ref<engine::GameObject> checkMark;
    engine::Ref<engine::GameObject> closeButtonFinishedAnimationHolder;

    static inline engine::Ref<MouthBacteriaItemGameManager> gameManager;
    static inline float points = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void StartGame();
    // A copy of a random template at a random place between the two borders.
    void CreateOneBacteria();
    void GameCompleted();
    // "5" for five, "2.5" for two and a half: the counter shows a plain number.
    static std::string PlainNumber(float value);

    static void ResetClassValues();
    static void Reflect(engine::TypeBuilder<MouthBacteriaItemGameManager>& t);

private:
    engine::Task StartGameCoroutine();
    engine::Task GameCompletedCoroutine();
    bool completing_ = false;
};

class Bacteria final : public engine::Component {
public:
    bool alreadySquashed = false;
    bool visible = false;

    void OnMouseDown() override { BacteriaClicked(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void BacteriaClicked();

    static void Reflect(engine::TypeBuilder<Bacteria>& t);
};

}  // namespace game
