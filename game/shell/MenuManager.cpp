// Scene UI controller: popups, shared message and dialog, back key, map
// start-up and the shared loader with its transition curtain.
#include "game/shell/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/RunReset.h"
#include "game/ads/AdOverlay.h"
#include "game/ads/AdSettings.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/Rate.h"
#include "game/sound/SoundManager.h"

namespace game {

using engine::GameObject;
using engine::Log;

namespace {
// Time between starting the curtain and leaving the scene in CLoadLevel. A longer arrival
// animation would be cut off by the scene change.
constexpr float kTransitionSeconds = 1.2f;
// How long a closing popup stays active so that its closing animation can play before
// HidePopUpSequence switches it off.
constexpr float kPopUpCloseSeconds = 1.2f;
// Both paths are relative to the object that carries the MenuManager, not to the scene root.
const std::string kMessage = "PopUps/PopUpMessage";
const std::string kDialog = "PopUps/PopUpDialog";
}  // namespace

// --- Menu ------------------------------------------------------------------

void Menu::Awake() {
    // Zero offsets put the edges of the rect on its anchors, so a popup may lie anywhere in the
    // edited scene and still take its proper place when it wakes.
    _animtor.Reset(GetComponent<engine::Animator>());
    if (engine::RectTransform* rt = rectTransform()) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
}

// The animator answers only while it is active and has the parameter; otherwise the remembered
// open_ does. SetIsOpen always writes open_, so menus without an animator still report their
// state.
bool Menu::IsOpen() const {
    engine::Animator* a = _animtor.get();
    if (a && a->isActiveAndEnabled() && a->HasParameter("IsOpen")) return a->GetBool("IsOpen");
    return open_;
}

void Menu::SetIsOpen(bool open) {
    open_ = open;
    engine::Animator* a = _animtor.get();
    if (a && a->isActiveAndEnabled() && a->HasParameter("IsOpen")) a->SetBool("IsOpen", open);
}

void Menu::ResetObject() { gameObject().SetActive(false); }

void Menu::DisableObject(const std::string& gameObjectName) {
    if (GameObject* o = world().Find(gameObjectName); o && o->activeSelf()) o->SetActive(false);
}

// The manager is looked for among the parents first, then on the object named "Canvas". Without
// one the popup is hidden at once, with no time for a closing animation.
void Menu::CloseThisPopUp() {
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_ButtonClick();
    MenuManager* menus = gameObject().GetComponentInParent<MenuManager>();
    if (!menus)
        if (GameObject* canvas = world().Find("Canvas")) menus = canvas->GetComponent<MenuManager>();
    if (menus) menus->ClosePopUpMenu(&gameObject());
    else gameObject().SetActive(false);
}

void Menu::Reflect(engine::TypeBuilder<Menu>& t) {
    t.Name("Menu")
        .Base<engine::Component>()
        .Field("_animtor", &Menu::_animtor)
        .Op("ResetObject", &Menu::ResetObject)
        .Op("DisableObject", &Menu::DisableObject)
        .Op("CloseThisPopUp", &Menu::CloseThisPopUp);
}

// --- MenuManager: start-up -------------------------------------------------

void MenuManager::Start() {
    // LoadSceneAndShowTransitionScreen set this flag in the previous scene. If it stayed set, no
    // further transition could start and the back key would do nothing here outside popups.
    GlobalVariables::levelIsLoading = false;
    const std::string scene = world().activeSceneName();
    world().input().multiTouchEnabled = scene == "ArtSchool";
    if (scene == "MainScene") {
        world().platform().SetOrientation(engine::Orientation::Portrait);
        // MapSceneStart reads this count to tell the first map start of a run from a return to the
        // map.
        ++mainSceneLoadCount;
    } else {
        // Normally "EmptyScene" has turned the screen already; a scene opened
        // directly still gets the orientation it is laid out for.
        world().platform().SetOrientation(world().sceneSettings().orientation);
        // Only scenes other than the map lift the curtain here; the map does it in MapSceneStart,
        // and only on a return.
        ShowHideLoading(false);
    }

    if (scene == "MainScene") {
        if (SoundManager* sound = SoundManager::Instance(world()); sound && !sound->IsGameplayMusicPlaying())
            sound->Play_GameplayMusic();
        crossPromotionInterstitial.Reset(gameObject().Find("PopUps/PopUpInterstitial"));
        ratePopUp.Reset(gameObject().Find("PopUps/PopUpRate"));
        artSchoolPopUp.Reset(gameObject().Find("PopUps/ArtSchoolPopUp"));
    }
    if (scene == "Doctor") {
        plastersPopup.Reset(world().Find("Canvas/IngamePopups/PlastersPopup"));
        thermometersPopup.Reset(world().Find("Canvas/IngamePopups/ThermometersPopup"));
    }

    // Every listed popup has to start hidden, because BackPressed takes any active one for an open
    // popup. Missing entries are logged and skipped, so one broken reference does not stop the
    // rest.
    for (size_t i = 0; i < disabledObjects.size(); ++i) {
        GameObject* popup = disabledObjects[i].get();
        if (!popup) {
            Log::Warning("MenuManager: popup " + std::to_string(i) + " of " + scene + " is missing");
            continue;
        }
        if (popup->childCount() > 1)
            if (auto* group = popup->GetChild(1)->GetComponent<engine::CanvasGroup>()) group->SetAlpha(0);
        popup->SetActive(false);
    }
    for (const auto& ref : disabledObjects) {
        GameObject* popup = ref.get();
        if (!popup) continue;
        // This popup is moved relative to where it stands: its fifth child goes down by 120, so a
        // y of 200 becomes 80. It must be listed only once, as each pass would move it again.
        if (popup->name() == "SewingWound") {
            if (popup->childCount() > 4) {
                engine::Transform& t = popup->GetChild(4)->transform();
                engine::Vec3 p = t.localPosition();
                p.y -= 120;
                t.SetLocalPosition(p);
            }
            continue;
        }
        // For the other popups the body is the first child of the second child. Its x and y are
        // replaced, not shifted, and only z is kept; a popup without that structure is left where
        // it is.
        GameObject* holder = popup->childCount() > 1 ? popup->GetChild(1) : nullptr;
        GameObject* body = holder && holder->childCount() > 0 ? holder->GetChild(0) : nullptr;
        if (!body) continue;
        const float y = popup->name() == "PopUpSettings" ? 70.0f : -45.0f;
        body->transform().SetLocalPosition({0, y, body->transform().localPosition().z});
    }

    // Has to come after the loops above: a story popup opened by the map start would otherwise be
    // hidden again straight away.
    if (scene == "MainScene") MapSceneStart();
}

void MenuManager::MapSceneStart() {
    engine::PrefStore& prefs = world().prefs();
    Rate::alreadyRated = prefs.GetInt("alreadyRated", 0);
    // Lifted before the rate counter may end this start-up: a map start that
    // shows no story popup must not stay under the curtain.
    if (mainSceneLoadCount > 1) ShowHideLoading(false);
    // Only players who have not rated reach the counter. A stored 5 goes on to the story popup; a
    // stored 6 is put back to 0, saved at once, and ends the start-up without a story popup.
    if (Rate::alreadyRated == 0) {
        Rate::appStartedNumber = prefs.GetInt("appStartedNumber");
        if (Rate::appStartedNumber > 5) {
            Rate::appStartedNumber = 0;
            prefs.SetInt("appStartedNumber", 0);
            prefs.Save();
            return;
        }
    }
    GameObject* map = world().Find("MapManager");
    if (!map) {
        Log::Warning("MapManager not found in MainScene: no story popup");
        return;
    }
    // The map object decides whether and with which text the story popup appears; ShowVozorosPopUp
    // below takes that text as its argument.
    map->SendMessage("ShowVozorosPopUp", {}, true);
}

void MenuManager::Update() {
    if (world().input().GetButtonDown("Cancel")) BackPressed();
}

// --- back key --------------------------------------------------------------

void MenuManager::BackPressed() {
    // The advert card lies above every popup: the back key closes it first, as its close button would.
    if (AdOverlay* advert = world().FindObjectOfType<AdOverlay>(); advert && advert->gameObject().activeInHierarchy()) {
        advert->Close();
        Log::Info("Back pressed");
        return;
    }
    GameObject* open = nullptr;
    // The list is walked from its end, so of several open popups the last listed one gets the key.
    // The decrement inside the condition keeps the unsigned index from wrapping: three entries
    // give 2, 1, 0, and an empty list gives no pass.
    for (size_t i = disabledObjects.size(); i-- > 0;)
        if (GameObject* p = disabledObjects[i].get(); p && p->activeInHierarchy()) {
            open = p;
            break;
        }
    // An open popup uses up the key press even while it is closing, so a second quick press
    // neither leaves the scene nor quits the game.
    if (open) {
        // A popup on its way out is no longer the player's to answer.
        if (!IsClosing(open)) {
            // The key presses the popup's own button, so whatever that button is wired to runs as
            // well. For a dialog that is the "No" answer, for a message "Ok", for any other popup
            // its exit button. If the button is missing, the popup stays open.
            const std::string path = open->name() == "PopUpDialog"    ? "AnimationHolder/Body/ButtonsHolder/ButtonNo"
                                     : open->name() == "PopUpMessage" ? "AnimationHolder/Body/ButtonsHolder/ButtonOk"
                                                                      : "AnimationHolder/Body/ButtonExit";
            GameObject* b = open->Find(path);
            if (auto* button = b ? b->GetComponent<engine::Button>() : nullptr) button->Press();
        }
    } else if (GlobalVariables::levelIsLoading) {
        // The player already chose where to go; the back key neither redirects nor quits.
    } else if (world().activeSceneName() != "MainScene") {
        // The interstitial is requested before the transition begins, while this scene and its
        // AdsManager still exist.
        ActionHomeClick();
        LoadSceneAndShowTransitionScreen("MainScene");
    } else {
        world().platform().Quit();
    }
    Log::Info("Back pressed");
}

// --- popups ----------------------------------------------------------------

MenuManager::Closing& MenuManager::ClosingEntry(GameObject* popup) {
    // Entries whose popup has been destroyed are dropped here, which keeps the list from growing
    // with dead references.
    std::erase_if(closing_, [](const Closing& c) { return !c.popup; });
    for (auto& c : closing_)
        if (c.popup.get() == popup) return c;
    // A popup gets its entry the first time it is shown or closed, with generation 0. The returned
    // reference points into closing_, which later calls may shrink or extend, so it must not be
    // held across another call or a wait.
    closing_.push_back({engine::Ref<GameObject>(popup), 0, false});
    return closing_.back();
}

// A popup without an entry counts as not closing. Unlike ClosingEntry, this lookup never adds one.
bool MenuManager::IsClosing(GameObject* popup) {
    for (const auto& c : closing_)
        if (c.popup.get() == popup) return c.closing;
    return false;
}

void MenuManager::ShowMenu(GameObject* menu) {
    // The current menu is closed even when no new one is given, but it is only told to close; its
    // object stays active.
    if (Menu* current = currentMenu.get()) current->SetIsOpen(false);
    if (!menu) {
        Log::Warning("ShowMenu: no menu given");
        return;
    }
    // Activated before SetIsOpen, because an animator on an inactive object is passed over and
    // would miss the opening.
    menu->SetActive(true);
    Menu* m = menu->GetComponent<Menu>();
    currentMenu.Reset(m);
    if (m) m->SetIsOpen(true);
}

// Hides the menu at once, without the delay popups get, and leaves currentMenu pointing at it.
void MenuManager::CloseMenu(GameObject* menu) {
    if (!menu) return;
    if (Menu* m = menu->GetComponent<Menu>()) m->SetIsOpen(false);
    menu->SetActive(false);
}

void MenuManager::ShowPopUpMenu(GameObject* menu) {
    if (!menu) {
        Log::Warning("ShowPopUpMenu: no popup given");
        return;
    }
    Closing& entry = ClosingEntry(menu);
    ++entry.generation;  // a close still pending must not hide it again
    entry.closing = false;
    // As in ShowMenu, the popup must be active before its Menu is told to open, or the animator
    // would not get the parameter. An object without a Menu is still shown, just without the open
    // state.
    menu->SetActive(true);
    Menu* m = menu->GetComponent<Menu>();
    currentPopUpMenu.Reset(m);
    if (m) m->SetIsOpen(true);
    else Log::Warning("ShowPopUpMenu: '" + menu->Path() + "' has no Menu");
}

// Both names lead to the same delayed hiding, so existing button bindings to either one behave
// alike.
void MenuManager::ClosePopUpMenu(GameObject* menu) { HidePopUp(menu); }
void MenuManager::ClosePopUpFromDoctorMode(GameObject* menu) { HidePopUp(menu); }

void MenuManager::HidePopUp(GameObject* menu) {
    if (!menu) {
        Log::Warning("ClosePopUpMenu: no popup given");
        return;
    }
    // The object stays active here so that the closing animation can run. Until the delay is over
    // it still counts as active in the hierarchy, which is why BackPressed needs the closing flag
    // as well.
    if (Menu* m = menu->GetComponent<Menu>()) m->SetIsOpen(false);
    Closing& entry = ClosingEntry(menu);
    entry.closing = true;
    // The sequence carries the generation it was started with. A popup shown once is at 1 and
    // closing makes it 2; if it is reopened during the wait it is at 3, and the sequence holding 2
    // leaves it alone. Closing twice hides it 1.2 seconds after the second call, not the first.
    StartSequence(HidePopUpSequence(engine::Ref<GameObject>(menu), ++entry.generation));
}

// Takes a Ref instead of a plain pointer because the popup may be destroyed during the wait; the
// check after the wait depends on that.
engine::Task MenuManager::HidePopUpSequence(engine::Ref<GameObject> menu, int generation) {
    co_await engine::WaitSeconds{kPopUpCloseSeconds};
    GameObject* popup = menu.get();
    if (!popup) co_return;
    // Looked up anew after the wait, since closing_ may have changed in the meantime.
    Closing& entry = ClosingEntry(popup);
    if (entry.generation != generation) co_return;  // reopened or closed again since
    entry.closing = false;
    popup->SetActive(false);
}

// Writes to the log only; text the player should see goes through ShowPopUpMessage.
void MenuManager::ShowMessage(const std::string& message) { Log::Info(message); }

// The path starts at this object. If the object or its text component is missing, the call logs a
// warning and the old text remains, so a popup can still open with its previous wording.
void MenuManager::SetTextAt(const std::string& path, const std::string& text) {
    GameObject* o = gameObject().Find(path);
    auto* label = o ? o->GetComponent<engine::Text>() : nullptr;
    if (!label) {
        Log::Warning("No text at " + gameObject().name() + "/" + path + " in " + world().activeSceneName());
        return;
    }
    label->SetText(text);
}

// The title goes first because setting the body text is the step that opens the popup.
void MenuManager::ShowPopUpMessage(const std::string& messageTitleText, const std::string& messageText) {
    ShowPopUpMessageTitleText(messageTitleText);
    ShowPopUpMessageCustomMessageText(messageText);
}

// Sets the title without opening anything; the popup appears only with the call for the message
// text.
void MenuManager::ShowPopUpMessageTitleText(const std::string& messageTitleText) {
    SetTextAt(kMessage + "/AnimationHolder/Body/HeaderHolder/TextHeader", messageTitleText);
}

// The custom text is the message body; the popup's title stays as set before.
void MenuManager::ShowPopUpMessageCustomMessageText(const std::string& messageText) {
    SetTextAt(kMessage + "/AnimationHolder/Body/ContentHolder/TextBG/TextMessage", messageText);
    // If the popup does not exist, Find's null goes into ShowPopUpMenu, which logs it and returns.
    ShowPopUpMenu(gameObject().Find(kMessage));
}

void MenuManager::ShowPopUpDialog(const std::string& dialogTitleText, const std::string& dialogMessageText) {
    ShowPopUpDialogTitleText(dialogTitleText);
    ShowPopUpDialogCustomMessageText(dialogMessageText);
}

void MenuManager::ShowPopUpDialogTitleText(const std::string& dialogTitleText) {
    SetTextAt(kDialog + "/AnimationHolder/Body/HeaderHolder/TextHeader", dialogTitleText);
}

// As with the message popup, this is the call that opens the dialog, so the title has to be set
// beforehand.
void MenuManager::ShowPopUpDialogCustomMessageText(const std::string& dialogMessageText) {
    SetTextAt(kDialog + "/AnimationHolder/Body/ContentHolder/TextBG/TextDialog", dialogMessageText);
    ShowPopUpMenu(gameObject().Find(kDialog));
}

// Unlike the message and dialog, this popup is searched for from the scene root. A missing popup
// ends the call with an error, while a missing label only costs the text and the popup still
// opens.
void MenuManager::ShowVozorosPopUp(const std::string& text) {
    GameObject* popup = world().Find("Canvas/PopUps/VozorosPopUp");
    if (!popup) {
        Log::Error("VozorosPopUp not found in this scene: " + world().activeSceneName());
        return;
    }
    vozorosPopUp.Reset(popup);
    GameObject* o = popup->Find("AnimationHolder/Body/ContentHolder/BodyHolder/TextBG/TextHeader");
    if (auto* label = o ? o->GetComponent<engine::Text>() : nullptr) label->SetText(text);
    else Log::Warning("VozorosPopUp has no text at AnimationHolder/Body/ContentHolder/BodyHolder/TextBG/TextHeader");
    ShowPopUpMenu(popup);
}

// Start looks this popup up only in "MainScene". Where the reference is empty, the call does
// nothing and logs nothing.
void MenuManager::ShowArtSchoolPopUp() {
    if (GameObject* popup = artSchoolPopUp.get()) ShowPopUpMenu(popup);
}

void MenuManager::EnableObject(GameObject* o) {
    if (o && !o->activeSelf()) o->SetActive(true);
}

void MenuManager::DisableObject(GameObject* o) {
    if (o && o->activeSelf()) o->SetActive(false);
}

// --- buttons ---------------------------------------------------------------

void MenuManager::ButtonClickSound() {
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_ButtonClick();
}

void MenuManager::PlayChangeCloath() {}

void MenuManager::RequestInterstitial(engine::World& world) {
    Log::Info("Interstitial requested");
    GameObject* ads = world.Find("AdsManager");
    // A missing AdsManager and one that does not take the message are treated alike: the request
    // is dropped with a log line and the caller carries on.
    if (!ads || !ads->SendMessage("ShowInterstitial")) Log::Info("AdsManager not found: no interstitial shown");
}

void MenuManager::ActionHomeClick() { RequestInterstitial(world()); }
void MenuManager::ActionOkButton() { RequestInterstitial(world()); }

void MenuManager::OpenPrivacyPolicyLink() {
    // An address set on this component takes precedence; the one from the ad settings is used only
    // when the field is empty.
    const std::string& link =
        privacyPolicyLink.empty() ? ads::AdSettings::ForWorld(world()).privacyPolicyLink : privacyPolicyLink;
    if (link.empty()) {
        Log::Warning("No privacy-policy address in this build");
        return;
    }
    world().platform().OpenURL(link);
}

// --- scene loading ---------------------------------------------------------

void MenuManager::LoadSceneAndShowTransitionScreen(const std::string& levelName) {
    // Stored before the check below, so the latest choice wins even while a transition is running.
    // Asking for "Doctor" and then "MainScene" within the wait starts one sequence, but
    // sceneToLoad ends as "MainScene".
    GlobalVariables::sceneToLoad = levelName;
    if (GlobalVariables::levelIsLoading) return;
    // Set before the sequence starts, so a second tap during the curtain cannot start another
    // load. The next MenuManager to start clears it.
    GlobalVariables::levelIsLoading = true;
    StartSequence(CLoadLevel());
}

// Goes to "EmptyScene", not to the chosen scene. The target's name waits in the class-wide
// sceneToLoad, which outlives this object when the scene changes.
engine::Task MenuManager::CLoadLevel() {
    ShowHideLoading(true);
    co_await engine::WaitSeconds{kTransitionSeconds};
    world().LoadScene("EmptyScene");
}

// The curtain is only decoration: without an animator the call logs and returns, and CLoadLevel
// still waits and loads.
void MenuManager::ShowHideLoading(bool show) {
    engine::Animator* curtain = loadingAnimator.get();
    if (!curtain) {
        Log::Info("No transition curtain in " + world().activeSceneName());
        return;
    }
    curtain->Play(show ? "TransitionArrival" : "TransitionDeparting");
}

// Loads directly, with no curtain and no stop in "EmptyScene", and does not touch levelIsLoading
// or sceneToLoad. Empty and unknown names are turned away before the current scene is given up.
void MenuManager::LoadSceneByName(engine::World& world, const std::string& levelName) {
    if (levelName.empty()) {
        Log::Warning("Can't load scene: Level name to set");
        return;
    }
    Log::Info("Pokusava da ucita scenu: " + levelName);
    if (!world.SceneExists(levelName)) {
        Log::Error("Can't load scene: there is no scene named '" + levelName + "'");
        return;
    }
    world.LoadScene(levelName);
}

void MenuManager::LoadScene(const std::string& levelName) { LoadSceneByName(world(), levelName); }

// Repeats the checks of LoadSceneByName and differs only in the final call, so a change to the
// checks belongs in both.
void MenuManager::LoadSceneAsync(const std::string& levelName) {
    if (levelName.empty()) {
        Log::Warning("Can't load scene: Level name to set");
        return;
    }
    Log::Info("Pokusava da ucita scenu: " + levelName);
    if (!world().SceneExists(levelName)) {
        Log::Error("Can't load scene: there is no scene named '" + levelName + "'");
        return;
    }
    world().LoadSceneAsync(levelName);
}

// With the count back at 0, the first map start of the new run counts as 1 again and does not play
// the departing curtain.
void MenuManager::ResetClassValues() { mainSceneLoadCount = 0; }
static const RunReset resetOnNewRun{&MenuManager::ResetClassValues};

// The names are plain strings, so renaming a member does not change the name it is registered
// under. The operations listed take at most one argument: the two-text ShowPopUpMessage and
// ShowPopUpDialog are left out, and their title and text halves are registered instead.
void MenuManager::Reflect(engine::TypeBuilder<MenuManager>& t) {
    t.Name("MenuManager")
        .Base<engine::Component>()
        .Field("disabledObjects", &MenuManager::disabledObjects)
        .Field("loadingAnimator", &MenuManager::loadingAnimator)
        .Field("privacyPolicyLink", &MenuManager::privacyPolicyLink)
        .Field("currentMenu", &MenuManager::currentMenu)
        .Field("currentPopUpMenu", &MenuManager::currentPopUpMenu)
        .Field("ratePopUp", &MenuManager::ratePopUp)
        .Field("crossPromotionInterstitial", &MenuManager::crossPromotionInterstitial)
        .Field("artSchoolPopUp", &MenuManager::artSchoolPopUp)
        .Field("vozorosPopUp", &MenuManager::vozorosPopUp)
        .Field("plastersPopup", &MenuManager::plastersPopup)
        .Field("thermometersPopup", &MenuManager::thermometersPopup)
        .Op("ShowMenu", &MenuManager::ShowMenu)
        .Op("CloseMenu", &MenuManager::CloseMenu)
        .Op("ShowPopUpMenu", &MenuManager::ShowPopUpMenu)
        .Op("ClosePopUpMenu", &MenuManager::ClosePopUpMenu)
        .Op("ClosePopUpFromDoctorMode", &MenuManager::ClosePopUpFromDoctorMode)
        .Op("HidePopUp", &MenuManager::HidePopUp)
        .Op("ShowMessage", &MenuManager::ShowMessage)
        .Op("ShowPopUpMessageTitleText", &MenuManager::ShowPopUpMessageTitleText)
        .Op("ShowPopUpMessageCustomMessageText", &MenuManager::ShowPopUpMessageCustomMessageText)
        .Op("ShowPopUpDialogTitleText", &MenuManager::ShowPopUpDialogTitleText)
        .Op("ShowPopUpDialogCustomMessageText", &MenuManager::ShowPopUpDialogCustomMessageText)
        .Op("ShowVozorosPopUp", &MenuManager::ShowVozorosPopUp)
        .Op("ShowArtSchoolPopUp", &MenuManager::ShowArtSchoolPopUp)
        .Op("EnableObject", &MenuManager::EnableObject)
        .Op("DisableObject", &MenuManager::DisableObject)
        .Op("ButtonClickSound", &MenuManager::ButtonClickSound)
        .Op("PlayChangeCloath", &MenuManager::PlayChangeCloath)
        .Op("ActionHomeClick", &MenuManager::ActionHomeClick)
        .Op("ActionOkButton", &MenuManager::ActionOkButton)
        .Op("OpenPrivacyPolicyLink", &MenuManager::OpenPrivacyPolicyLink)
        .Op("BackPressed", &MenuManager::BackPressed)
        .Op("LoadSceneAndShowTransitionScreen", &MenuManager::LoadSceneAndShowTransitionScreen)
        .Op("ShowHideLoading", &MenuManager::ShowHideLoading)
        .Op("LoadScene", &MenuManager::LoadScene)
        .Op("LoadSceneAsync", &MenuManager::LoadSceneAsync);
}

}  // namespace game
