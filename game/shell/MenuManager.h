// The UI controller on every scene's "Canvas": opens and closes the scene's
// popups, fills the shared message and dialog popups, answers the back key,
// does the map's start-up, and moves to other scenes behind the curtain.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class World;
}  // namespace engine

namespace game {

// On every popup and menu object: its open/close animation is driven by the
// animation bool "IsOpen".
class Menu final : public engine::Component {
public:
    engine::Ref<engine::Animator> _animtor;

    bool IsOpen() const;
    void SetIsOpen(bool open);

    void Awake() override;
    void ResetObject();
    void DisableObject(const std::string& gameObjectName);
    // For the popup's own buttons: click sound, then closed by the scene's MenuManager.
    void CloseThisPopUp();

    static void Reflect(engine::TypeBuilder<Menu>& t);

private:
    bool open_ = false;  // for popups whose animation has no "IsOpen"
};

class MenuManager final : public engine::Component {
public:
    // Set in the scene.
    std::vector<engine::Ref<engine::GameObject>> disabledObjects;
    engine::Ref<engine::Animator> loadingAnimator;
    std::string privacyPolicyLink;  // empty: the build setting (assets/config/ads.json)
    // Remembered or looked up at run time.
    engine::Ref<Menu> currentMenu, currentPopUpMenu;
    engine::Ref<engine::GameObject> ratePopUp, crossPromotionInterstitial, artSchoolPopUp, vozorosPopUp;
    engine::Ref<engine::GameObject> plastersPopup, thermometersPopup;

    // Class-wide: map starts in this run.
    static inline int mainSceneLoadCount = 0;

    void Start() override;
    void Update() override;

    // Menus and popups.
    void ShowMenu(engine::GameObject* menu);
    void CloseMenu(engine::GameObject* menu);
    void ShowPopUpMenu(engine::GameObject* menu);
    void ClosePopUpMenu(engine::GameObject* menu);
    void ClosePopUpFromDoctorMode(engine::GameObject* menu);
    void HidePopUp(engine::GameObject* menu);
    void ShowMessage(const std::string& message);
    void ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText);
    void ShowPopUpMessageTitleText(const std::string& messageTitleText);
    void ShowPopUpMessageCustomMessageText(const std::string& messageText);
    void ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText);
    void ShowPopUpDialogTitleText(const std::string& dialogTitleText);
    void ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText);
    void ShowVozorosPopUp(const std::string& text);
    void ShowArtSchoolPopUp();
    void EnableObject(engine::GameObject* gameObject);
    void DisableObject(engine::GameObject* gameObject);

    // Buttons.
    void ButtonClickSound();
    void PlayChangeCloath();
    void ActionHomeClick();
    void ActionOkButton();
    void OpenPrivacyPolicyLink();
    // Back key: what a press does now (also the driver's "key Cancel").
    void BackPressed();

    // Scene loading.
    void LoadSceneAndShowTransitionScreen(const std::string& levelName);
    void ShowHideLoading(bool show);
    void LoadScene(const std::string& levelName);
    void LoadSceneAsync(const std::string& levelName);
    // LoadScene for code without a MenuManager at hand: logs, checks, loads.
    static void LoadSceneByName(engine::World& world, const std::string& levelName);
    // Asks the advertising layer for an interstitial; logged and skipped without one.
    static void RequestInterstitial(engine::World& world);

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<MenuManager>& t);

private:
    // A popup being closed; `generation` tells a pending close from a newer one.
    struct Closing {
        engine::Ref<engine::GameObject> popup;
        int generation = 0;
        bool closing = false;
    };
    Closing& ClosingEntry(engine::GameObject* popup);
    bool IsClosing(engine::GameObject* popup);

    engine::Task CLoadLevel();
    engine::Task HidePopUpSequence(engine::Ref<engine::GameObject> menu, int generation);
    void SetTextAt(const std::string& path, const std::string& text);
    void MapSceneStart();

    std::vector<Closing> closing_;
};

}  // namespace game
