// Turns a scrolling list into a carousel that shows one element at a time:
// lays the elements out in a row or a column, glides to the nearest element
// after a swipe, steps with backward and forward buttons and enlarges (and
// optionally darkens) elements by how far the list is from them.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace game {

class ScrollRectSnapController final : public engine::Component {
public:
    static constexpr float kSnapSpeed = 100;
    static constexpr float kButtonLock = 0.4f;

    std::vector<float> snapPositions;
    float cellSizeX = 400, cellSizeY = 400;
    float spacing = 0;
    float currentCharCheckTemp = 0;
    engine::Vec3 newLerpPosition{0, 0, 0};
    bool lerping = false;
    float lerpingSpeed = 0.2f;
    bool holdingRect = false;
    float focusedElementScale = 1;
    float unfocusedElementsScale = 0.7f;
    std::vector<engine::Ref<engine::GameObject>> listOfCharacters;
    bool horizontalList = true;
    engine::Ref<engine::GameObject> backwardButton, forwardButton;
    bool buttonPressed = false;
    int currentCharacter = 0;
    bool shadeUnfocusedCharacters = false;
    float shadePercentage = 0.6f;
    std::vector<engine::Ref<engine::Image>> shadeImages;

    void Start() override;
    void Update() override;

    void BackwardButtonPressed();
    void ForwardButtonPressed();
    void SetCurrentCharacter();
    void SetLerpPositionToClosestSnapPoint();
    void SetButtonActive(engine::GameObject* button);
    void SetButtonInactive(engine::GameObject* button);

    // Content position along the axis at which element k is in focus.
    float FocusPosition(int k) const;
    float AxisPosition() const;

    static void Reflect(engine::TypeBuilder<ScrollRectSnapController>& t);

private:
    int Count() const { return static_cast<int>(snapPositions.size()); }
    int MatchIndex(float p) const;
    void FocusEffect();
    void SetScale(int k, float s);
    void SetShade(int k, float v);
    void Step(int to);
    engine::Task UnlockButtons();
    engine::ScrollRect* View() const;
};

}  // namespace game
