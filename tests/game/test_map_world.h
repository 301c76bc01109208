// Fixture of the map, badge, ads and daily-reward tests: the shell's test world
// plus this subsystem's classes, the shipped map scene (with a waiting time
// chosen per test for map button 4) and helpers that read the map's state.
#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/ScrollRect.h"
#include "game/RunReset.h"
#include "game/ads/AdProvider.h"
#include "game/ads/AdsManager.h"
#include "game/map/MapButtonTimer.h"
#include "game/map/MapManager.h"
#include "game/map/MapModule.h"
#include "tests/game/test_shell_world.h"

namespace game::test {

using engine::DateTime;
using engine::TimeSpan;

constexpr const char* kButtons = "Canvas/MapScroll/Content/Buttons/Level";
constexpr const char* kTimerKey = "MapButtonTimerLevel4";
constexpr const char* kStoryText = "Canvas/PopUps/VozorosPopUp/AnimationHolder/Body/ContentHolder/BodyHolder/TextBG/TextHeader";

class MapWorld : public ShellWorld {
public:
    void SetUp() override {
        ShellWorld::SetUp();
        RunReset::ResetAll();
        RegisterMapTypes(types_);
        UseGameTable();
        WriteMapScene(1, 0, 0);
        std::filesystem::create_directories(dir_ / "assets" / "config");
    }
    void TearDown() override {
        ShellWorld::TearDown();
        RunReset::ResetAll();
    }

    // The shipped MainScene with map button 4 waiting h:m:s.
    void WriteMapScene(int hours, int minutes, int seconds) {
        std::ifstream in(std::filesystem::path(PW_ASSET_DIR) / "scenes" / "MainScene.json");
        nlohmann::json scene = nlohmann::json::parse(in);
        bool patched = false;
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& o) {
            if (o.value("name", "") == "Level4")
                for (auto& c : o["components"])
                    if (c["type"] == "MapButtonTimer") {
                        c["hoursToWait"] = hours;
                        c["minutesToWait"] = minutes;
                        c["secondsToWait"] = seconds;
                        patched = true;
                    }
            if (o.contains("children"))
                for (auto& child : o["children"]) walk(child);
        };
        for (auto& root : scene["objects"]) walk(root);
        ASSERT_TRUE(patched) << "MainScene has no MapButtonTimer on Level4";
        WriteScene("MainScene", scene.dump());
    }

    // The map scene loaded and started (one frame run).
    void LoadMap() {
        ASSERT_TRUE(world().LoadSceneNow("MainScene")) << LastError();
        Tick();
    }
    // Ends the run (as a closed window does) and starts a new one on the same store.
    void Restart() {
        world().SendApplicationPause(true);
        world().SendApplicationQuit();
        prefs_->Save();
        NewRun();
        RunReset::ResetAll();
    }

    GameObject* MapButton(int i) { return world().Find(std::string(kButtons) + std::to_string(i)); }
    bool Clickable(int i) { return MapButton(i)->GetComponent<engine::Button>()->interactable; }
    bool Shown(int i, const std::string& part) { return MapButton(i)->Find(part)->activeSelf(); }
    bool LockShown(int i) { return Shown(i, "FlagLevel/Flag/Lock"); }
    bool ClockShown(int i) { return Shown(i, "FlagLevel/Flag/Clock"); }
    bool UnlockedAnimationOn(int i) {
        return MapButton(i)->Find("FlagLevel/LevelUnlocked/AnimationHolder")->GetComponent<engine::Animator>()->enabled();
    }
    MapManager* Map() { return world().Find("MapManager")->GetComponent<MapManager>(); }
    MapButtonTimer* Timer() { return MapButton(4)->GetComponent<MapButtonTimer>(); }
    EMiniGameLockType LockOf(int i) { return GlobalVariables::LevelTable(world())->levels[static_cast<size_t>(i)].miniGameLockType; }
    std::string TimerText() { return MapButton(4)->Find("FlagLevel/Flag/Clock/TimerText")->GetComponent<engine::Text>()->text; }
    std::string TextOf(const std::string& path) {
        GameObject* o = world().Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(none)";
    }
    std::string CarState() { return world().Find("Canvas/MapScroll/Content/Car")->GetComponent<engine::Animator>()->currentState; }
    // Stored end of the timer of button 4, as a date-time (MinValue when absent or unreadable).
    DateTime StoredEnd() {
        return engine::ParseDateTime(prefs_->GetString(kTimerKey)).value_or(DateTime::MinValue());
    }
    void StoreEnd(const DateTime& end) {
        prefs_->SetString(kTimerKey, engine::FormatDateTime(end));
        prefs_->Save();
    }
    // "GameData" with level 4 waiting for its timer and levels 0..`open` open.
    void StoreTimeLockedProgress(int open = 5) {
        std::string text;
        for (int i = 0; i < 9; ++i)
            text += std::string(i == 4 ? "LockedForPeriodOfTime" : i <= open ? "Unlocked" : "LockedForProgress") + (i < 8 ? "#" : "");
        prefs_->SetString("GameData", text);
        prefs_->SetInt("LastLevelUnlocked", open);
        prefs_->Save();
    }
    DateTime Now() { return clock_.Now(); }
};

}  // namespace game::test
