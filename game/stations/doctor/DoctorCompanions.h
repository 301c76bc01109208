// Small companions of the doctor's instruments: the clothes that end the
// treatment, a choice inside an item's popup, and an item that first opens a
// small game.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
// Declares three scene components for the treatment items, with their behaviour defined elsewhere
// except for one inline Start. One responds to colliders entering and leaving its trigger, one is
// an entry tied to a HoldItemOverItem and its popup, and one takes pointer presses and holds
// graphics for before and after a small game. Their references are engine Refs, listed for the
// engine by each type's Reflect.
class Animator;
class Collider2D;
}  // namespace engine

namespace game {

// Held only through a Ref here, so the forward declaration is enough; code that touches its
// members needs the full header.
class HoldItemOverItem;

class DressingItem final : public engine::Component {
public:
    engine::Ref<engine::Animator> characterAnimator;
    engine::Ref<engine::GameObject> itemImageHolder;
    bool alreadyDressed = false;
    std::vector<engine::Ref<engine::GameObject>> lastTwoItems;

    // Clears the flag when the component starts, so a value of true set beforehand does not last.
    void Start() override { alreadyDressed = false; }
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool CheckIfLastTwoItemsAreFinished() const;

    static void Reflect(engine::TypeBuilder<DressingItem>& t);
};

class PopupItem final : public engine::Component {
public:
    static constexpr const char* kWatchVideoImage = "PlasterBGWatchVideo";

    engine::Ref<HoldItemOverItem> itemForThisPopup;
    std::string popupItemSprite;
    bool needsWaitTime = false;
    float timeWait = 1;
    bool locked = false;
    engine::Ref<engine::GameObject> popup;

    void Awake() override;
    void PopupItemClicked();
    void UnlockPopupItem();

    static void Reflect(engine::TypeBuilder<PopupItem>& t);

private:
    void Choose();
    bool PopupOpen() const;
};

class ClickItem final : public engine::Component, public engine::PointerDownHandler {
public:
    engine::Ref<engine::GameObject> actualItemGraphics, miniGameNotPlayedGraphics, miniGamePanel;
    bool miniGameCompleted = false;

    void Start() override;
    void OnPointerDown(engine::PointerEventData&) override;
    void SwapGraphicsWhenMiniGameIsCompleted();

    static void Reflect(engine::TypeBuilder<ClickItem>& t);
};

}  // namespace game
