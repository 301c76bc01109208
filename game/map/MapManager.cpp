// Map start, button layout by lock state, car and scroll placement, story
// messages, and the two ways a time-locked button opens again.
#include "game/map/MapManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/map/MapButtonTimer.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"

namespace game {

using engine::Log;

// Turns the stored progress into what the map shows, and keeps lock states in step with the button
// timers. One index addresses a button in levelButtons, its row in the level table and, for timed
// buttons, its place among its siblings. Awake reads whether the ending was shown; Start then
// applies the timer lock, opens stale time locks, draws the buttons and places car and scroll, in
// that order. StartLevel leaves the played index in a static value, which the next map start
// reads. Changes to a time lock are written to the table and saved at once.
const std::array<std::string_view, 9> MapManager::kStoryMessages = {
    "Hello! We're the Vozoros and today we’re going on a big pinewander. There’s so much to be done, so let’s start packing!",
    "The kids look great! The road trip can start!",
    "The car is clean and shiny! Let's continue our road trip!",
    "Great! Dad is ready to go fishing! Help him catch 15 fish in one minute!",
    "Take a break from the long drive at our magic art school!",
    "Let's prepare dinner by the campfire!",
    "Oh, no! The little boy fell and got hurt! Help him at the doctor's office!",
    "He feels much better, thank you! Let's get back and pack for our return trip!",
    "The car is packed! It's time to go home, mom needs to get back to work!"
};

namespace {
// Read in Awake and written in ShowVozorosPopUp; with another key, players who have seen the
// ending would get its message again.
constexpr const char* kGameOverKey = "GameOverShown";
}  // namespace

// A finished game takes precedence over the level number. Otherwise the number picks the text
// directly: 4 gives the art school message, while -1 or 9 gives an empty view, which the caller
// takes as nothing to show.
std::string_view MapManager::StoryMessage(bool gameFinished, bool gameOverShown, int lastLevelUnlocked) {
    if (gameFinished) return gameOverShown ? std::string_view() : kGameOverMessage;
    if (lastLevelUnlocked < 0 || lastLevelUnlocked >= static_cast<int>(kStoryMessages.size())) return {};
    return kStoryMessages[static_cast<size_t>(lastLevelUnlocked)];
}

// Returns a pointer into the shared table, so a caller that changes the row changes the lock state
// for the whole game. The result is null, with a warning naming the caller through `what`, when
// the table or the row is absent.
LevelDataClass* MapManager::Level(int index, const char* what) const {
    GameDataScriptableObj* table = GlobalVariables::LevelTable(world());
    if (!table) {
        Log::Warning(std::string(what) + ": no level table is loaded");
        return nullptr;
    }
    if (index < 0 || index >= static_cast<int>(table->levels.size())) {
        Log::Warning(std::string(what) + ": no level " + std::to_string(index) + " in the level table");
        return nullptr;
    }
    return &table->levels[static_cast<size_t>(index)];
}

// Null has two causes, each with its own warning: an index outside the list, or an entry whose
// reference is empty. Callers must test the result.
engine::GameObject* MapManager::Button(int index, const char* what) const {
    if (index < 0 || index >= static_cast<int>(levelButtons.size())) {
        Log::Warning(std::string(what) + ": no map button " + std::to_string(index));
        return nullptr;
    }
    engine::GameObject* button = levelButtons[static_cast<size_t>(index)].get();
    if (!button) Log::Warning(std::string(what) + ": map button " + std::to_string(index) + " is missing");
    return button;
}

void MapManager::SetClickable(engine::GameObject& button, bool on) const {
    if (auto* b = button.GetComponent<engine::Button>()) b->SetInteractable(on);
    else Log::Warning(button.Path() + " has no Button");
}

// The path is fixed, so renaming one of these children in the scene leaves the button without its
// animation and only logs a warning.
void MapManager::SetUnlockedAnimation(engine::GameObject& button, bool on) const {
    engine::GameObject* holder = button.Find("FlagLevel/LevelUnlocked/AnimationHolder");
    auto* animator = holder ? holder->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        Log::Warning(button.Path() + " has no animator at FlagLevel/LevelUnlocked/AnimationHolder");
        return;
    }
    animator->SetEnabled(on);
}

namespace {

// Shows or hides child `index` of the button's "FlagLevel/Flag".
void SetFlagMark(engine::GameObject& button, int index, bool shown) {
    engine::GameObject* flag = button.Find("FlagLevel/Flag");
    // Mark 1 needs at least two children, so a count equal to the index is already too small.
    if (!flag || flag->childCount() <= index) {
        Log::Warning(button.Path() + " has no mark " + std::to_string(index) + " under FlagLevel/Flag");
        return;
    }
    flag->GetChild(index)->SetActive(shown);
}

}  // namespace

void MapManager::Awake() {
    // Read before any Start: the map's MenuManager may ask for the story before this Start.
    engine::PrefStore& prefs = world().prefs();
    if (prefs.HasKey(kGameOverKey) && prefs.GetString(kGameOverKey) == "true") gameOverShown = true;
    // ShowVozorosPopUp may set gameOverShown before Start runs. PlaceCar needs the value from
    // before that, or the final car position would be skipped on the very visit that shows the
    // ending.
    gameOverShownOnArrival_ = gameOverShown;
}

void MapManager::Start() {
    if (engine::ScrollRect* scroll = scrollRect.get()) {
        scrollTransform.Reset(&scroll->gameObject());
        scrollContent = scroll->content;
    } else {
        Log::Warning("MapManager has no scroll view");
    }

    // True when the level played last was the timed one. The lock is set on the table row first,
    // and the buttons are drawn from it further down.
    if (MiniGameManager::lastLevelPlayedIndex == kTimerLevel) {
        if (LevelDataClass* level = Level(kTimerLevel, "Timer lock")) {
            level->miniGameLockType = EMiniGameLockType::LockedForPeriodOfTime;
            engine::GameObject* button = Button(kTimerLevel, "Timer lock");
            // Does nothing if a timer is already pending, so coming back to the map does not
            // lengthen the wait.
            if (auto* timer = button ? button->GetComponent<MapButtonTimer>() : nullptr) timer->StartButtonTimer();
            else Log::Warning("Map button " + std::to_string(kTimerLevel) + " has no MapButtonTimer");
            // Stored now as well as at the next pause, so a crash cannot leave lock and timer apart.
            GlobalVariables::SaveLockStatesNow(world());
        }
    }
    // Must follow the timer start above, otherwise the level just locked would have no stored
    // timer yet and would be opened again. It comes before the refresh so that the buttons are
    // drawn from the final states.
    OpenForgottenTimeLocks();
    RefreshMapButtons();
    PlaceCar();
    PlaceScroll();
}

void MapManager::OpenForgottenTimeLocks() {
    // A time lock whose timer is no longer stored would otherwise stay shut for good.
    GameDataScriptableObj* table = GlobalVariables::LevelTable(world());
    if (!table) return;
    // Bounded by both lists, as the scene may hold more buttons than the table has rows, or fewer.
    for (int i = 0; i < static_cast<int>(levelButtons.size()) && i < static_cast<int>(table->levels.size()); ++i) {
        if (table->levels[static_cast<size_t>(i)].miniGameLockType != EMiniGameLockType::LockedForPeriodOfTime) continue;
        engine::GameObject* button = levelButtons[static_cast<size_t>(i)].get();
        auto* timer = button ? button->GetComponent<MapButtonTimer>() : nullptr;
        // A pending timer will open the button itself, and a button without a timer component is
        // passed over.
        if (!timer || timer->IsPending()) continue;
        Log::Warning("Level " + std::to_string(i) + " is locked for time with no timer pending: it opens");
        UnlockButtonfromTimer(i);
    }
}

void MapManager::PlaceCar() {
    engine::Animator* car = carAnimator.get();
    if (!car) {
        Log::Warning("MapManager has no car");
        return;
    }
    // The clip name is built from the progress: a lastLevelUnlocked of 3 plays "CarMap3". The
    // animator therefore needs a state for each value that can occur.
    if (!MiniGameManager::gameFinished) {
        car->SetInteger("Counter", MiniGameManager::lastLevelUnlocked);
        car->Play("CarMap" + std::to_string(MiniGameManager::lastLevelUnlocked), 0, 1.0f);
    } else if (!gameOverShownOnArrival_) {
        car->SetInteger("Counter", 9);
        car->Play("CarMap9", 0, 1.0f);
    }
}

void MapManager::PlaceScroll() {
    engine::ScrollRect* scroll = scrollRect.get();
    if (!scroll) return;
    const int reached = MiniGameManager::lastLevelUnlocked;
    // Before the end of the trip, progress 0 to 2 leaves the scroll as the scene has it, and 3 to
    // 7 scrolls to that button. Progress 8 or a finished game falls through to the line below.
    if (!MiniGameManager::gameFinished && reached != 8) {
        if (reached >= 3) PositionMapToLastUnlockedLevel(reached);
        return;
    }
    // The far end of the road: the trip comes back down to the boutique by home.
    scroll->SetVerticalNormalizedPosition(0.0f);
}

void MapManager::RefreshMapButtons() {
    Log::Info("Refreshing buttons");
    // Runs in index order, which matters for swapped buttons, since a later one can undo what an
    // earlier one did to its partner.
    for (int i = 0; i < static_cast<int>(levelButtons.size()); ++i) LockButton(i);
}

void MapManager::LockButton(int index) {
    engine::GameObject* button = Button(index, "LockButton");
    LevelDataClass* level = Level(index, "LockButton");
    if (!button || !level) return;
    // Kept in a reflected field, so after a refresh it holds the type of the last button handled.
    tempLockType = level->miniGameLockType;
    switch (tempLockType) {
        case EMiniGameLockType::Unlocked:
            SetClickable(*button, true);
            SetFlagMark(*button, 0, false);
            SetUnlockedAnimation(*button, true);
            // A negative swapWithButton means no partner. If buttons 0 and 8 name each other and
            // both are unlocked, pass 0 hides 8, then pass 8 shows 8 and hides 0, so the higher
            // index stays visible. Once the game is finished, no swap takes place.
            if (level->swapWithButton >= 0 && !MiniGameManager::gameFinished) {
                button->SetActive(true);
                if (engine::GameObject* other = Button(level->swapWithButton, "Button swap")) other->SetActive(false);
            }
            break;
        case EMiniGameLockType::LockedForProgress:
            SetClickable(*button, false);
            SetFlagMark(*button, 0, true);
            SetUnlockedAnimation(*button, false);
            break;
        case EMiniGameLockType::LockedForPeriodOfTime:
            SetClickable(*button, false);
            SetFlagMark(*button, 0, true);
            // Mark 1 is shown for a time lock only; UnlockButtonfromTimer hides it again together
            // with mark 0.
            SetFlagMark(*button, 1, true);
            SetUnlockedAnimation(*button, false);
            break;
        case EMiniGameLockType::LockedForVideo:
        case EMiniGameLockType::LockedForCoins:
            break;  // the button keeps the look and behaviour it has in the scene
    }
}

void MapManager::StartLevel(int index) {
    LevelDataClass* level = Level(index, "StartLevel");
    if (!level) return;
    // Set before the scene loads, because the next map start compares this value with kTimerLevel
    // to decide on the timer lock.
    MiniGameManager::lastLevelPlayedIndex = index;
    MiniGameManager::sublevelIndex = 0;
    MenuManager* menu = menuManager.get();
    // The menu found here is used for this call only; the menuManager reference is left as it was.
    if (!menu)
        if (engine::GameObject* canvas = world().Find("Canvas")) menu = canvas->GetComponent<MenuManager>();
    if (!menu) {
        Log::Warning("StartLevel: no MenuManager; " + level->levelName + " loads without the curtain");
        MenuManager::LoadSceneByName(world(), level->levelName);
        return;
    }
    menu->LoadSceneAndShowTransitionScreen(level->levelName);
}

// Moves the scroll content vertically until the button's second child is level with the view. It
// works on world positions and leaves x and z alone.
void MapManager::PositionMapToLastUnlockedLevel(int index) {
    engine::GameObject* button = Button(index, "PositionMapToLastUnlockedLevel");
    engine::GameObject* view = scrollTransform.get();
    engine::GameObject* content = scrollContent.get();
    // The two references are filled in Start; these fallbacks cover a call made before that.
    if (!content && scrollRect) content = scrollRect->content.get();
    if (!view && scrollRect) view = &scrollRect->gameObject();
    if (!button || !view || !content) return;
    if (button->childCount() < 2) {
        Log::Warning(button->Path() + " has no second child to scroll to");
        return;
    }
    levelPositionInScroll = button->GetChild(1)->transform().position();
    targetPositionInScroll = view->transform().position();
    // With the child at y 12 and the view at y 2, the difference is -10. Content at y 5 goes to
    // -5, and the child, moving along with it, lands at 2.
    difference = engine::Vec3(0, targetPositionInScroll.y - levelPositionInScroll.y, 0);
    newAnchorPosition = content->transform().position() + difference;
    // Any scroll speed left over would carry the content away from the position set next.
    if (scrollRect) scrollRect->StopMovement();
    content->transform().SetPosition(newAnchorPosition);
}

void MapManager::ShowVozorosPopUp() {
    const bool finished = MiniGameManager::gameFinished;
    // Chosen before gameOverShown is set below; afterwards the same call would return an empty
    // text for a finished game. The view stays valid because it points at constant text.
    const std::string_view text = StoryMessage(finished, gameOverShown, MiniGameManager::lastLevelUnlocked);
    if (text.empty()) return;
    if (finished) {
        gameOverShown = true;
        world().prefs().SetString(kGameOverKey, "true");
        world().prefs().Save();
    }
    MenuManager* menu = menuManager.get();
    if (!menu)
        if (engine::GameObject* canvas = world().Find("Canvas")) menu = canvas->GetComponent<MenuManager>();
    if (!menu) {
        Log::Warning("ShowVozorosPopUp: no MenuManager; the story is not shown");
        return;
    }
    menu->ShowVozorosPopUp(std::string(text));
}

// The button and the table row are handled separately. If the button is missing, the level still
// opens in the table, and a later refresh draws it from there.
void MapManager::UnlockButtonfromTimer(int index) {
    if (engine::GameObject* button = Button(index, "UnlockButtonfromTimer")) {
        SetClickable(*button, true);
        SetFlagMark(*button, 0, false);
        SetFlagMark(*button, 1, false);
        SetUnlockedAnimation(*button, true);
    }
    if (LevelDataClass* level = Level(index, "UnlockButtonfromTimer")) {
        level->miniGameLockType = EMiniGameLockType::Unlocked;
        // Stored at once: the timer's own key is already gone.
        GlobalVariables::SaveLockStatesNow(world());
    }
}

// The timer decides what the reward does: it either moves its end closer or finishes, which comes
// back here through UnlockButtonfromTimer. A button with no pending timer is left shut.
void MapManager::RewardTimeForVideo(int index) {
    engine::GameObject* button = Button(index, "RewardTimeForVideo");
    auto* timer = button ? button->GetComponent<MapButtonTimer>() : nullptr;
    if (!timer) {
        if (button) Log::Warning("RewardTimeForVideo: " + button->Path() + " has no MapButtonTimer");
        return;
    }
    timer->RewardTime();
}

void MapManager::Reflect(engine::TypeBuilder<MapManager>& t) {
    t.Name("MapManager")
        .Base<engine::Component>()
        .Field("carAnimator", &MapManager::carAnimator)
        .Field("scrollRect", &MapManager::scrollRect)
        .Field("levelButtons", &MapManager::levelButtons)
        .Field("menuManager", &MapManager::menuManager)
        .Field("tempLockType", &MapManager::tempLockType)
        .Field("prevValue", &MapManager::prevValue)
        .Field("gameOverShown", &MapManager::gameOverShown)
        .Op("RefreshMapButtons", &MapManager::RefreshMapButtons)
        .Op("LockButton", &MapManager::LockButton)
        .Op("StartLevel", &MapManager::StartLevel)
        .Op("PositionMapToLastUnlockedLevel", &MapManager::PositionMapToLastUnlockedLevel)
        .Op("ShowVozorosPopUp", &MapManager::ShowVozorosPopUp)
        .Op("UnlockButtonfromTimer", &MapManager::UnlockButtonfromTimer)
        .Op("RewardTimeForVideo", &MapManager::RewardTimeForVideo)
        .Op("ArtSchoolYesButton", &MapManager::ArtSchoolYesButton)
        .Op("ArtSchoolNoButton", &MapManager::ArtSchoolNoButton);
}

}  // namespace game
