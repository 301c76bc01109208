// Fixture of the shell tests: the core test world plus the UI, animation and
// audio types, the event and animation systems, the shell and sound classes,
// the game's own prefabs and animation controllers, and level tables written
// per test.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiTypes.h"
#include "game/RunReset.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/shell/ShellModule.h"
#include "game/stations/StationModules.h"
#include "tests/engine/TestWorld.h"

namespace game::test {

using engine::GameObject;
using engine::Log;
using engine::LogLevel;

// Stands in for the map's MapManager: notes the story-popup request.
class MapProbe final : public engine::Component {
public:
    static inline int storyRequests = 0;
    void ShowVozorosPopUp() { ++storyRequests; }
    static void Reflect(engine::TypeBuilder<MapProbe>& t) {
        t.Name("MapProbe").Base<engine::Component>().Op("ShowVozorosPopUp", &MapProbe::ShowVozorosPopUp);
    }
};

// Stands in for the ads layer: counts interstitial requests.
class AdsProbe final : public engine::Component {
public:
    static inline int interstitials = 0;
    void ShowInterstitial() { ++interstitials; }
    static void Reflect(engine::TypeBuilder<AdsProbe>& t) {
        t.Name("AdsProbe").Base<engine::Component>().Op("ShowInterstitial", &AdsProbe::ShowInterstitial);
    }
};

using Locks = std::vector<EMiniGameLockType>;
constexpr auto U = EMiniGameLockType::Unlocked;
constexpr auto LP = EMiniGameLockType::LockedForProgress;
constexpr auto LV = EMiniGameLockType::LockedForVideo;
constexpr auto LC = EMiniGameLockType::LockedForCoins;
constexpr auto LT = EMiniGameLockType::LockedForPeriodOfTime;

class ShellWorld : public engine::test::TestWorld {
public:
    void SetUp() override {
        TestWorld::SetUp();
        RunReset::ResetAll();
        MapProbe::storyRequests = 0;
        AdsProbe::interstitials = 0;
        engine::RegisterUiTypes(types_);
        engine::RegisterRenderTypes(types_);  // the curtain's material
        engine::RegisterAnimationTypes(types_);
        engine::RegisterAudioTypes(types_);
        RegisterShellTypes(types_);
        RegisterDressUpTypes(types_);  // the story popup's family wears the chosen outfit
        types_.Register<MapProbe>();
        types_.Register<AdsProbe>();
        world().AddSystem(std::make_unique<engine::EventSystem>(world()));
        world().AddSystem(engine::MakeAnimationSystem());
        namespace fs = std::filesystem;
        const fs::path shipped = PW_ASSET_DIR;
        fs::copy(shipped / "prefabs", dir_ / "assets" / "prefabs", fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        fs::create_directories(dir_ / "assets" / "anim");
        fs::copy(shipped / "anim", dir_ / "assets" / "anim", fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        fs::create_directories(dir_ / "assets" / "data");
    }
    void TearDown() override {
        TestWorld::TearDown();
        RunReset::ResetAll();
    }

    // Ends the run and starts a new world on the same store and assets.
    void NewRun() {
        const engine::Services services = world().services();
        world_.reset();
        RunReset::ResetAll();
        world_ = std::make_unique<engine::World>(types_, services);
        world().AddSystem(std::make_unique<engine::EventSystem>(world()));
        world().AddSystem(engine::MakeAnimationSystem());
    }

    // A shipped scene copied into this test's assets.
    void UseGameScene(const std::string& name) {
        std::filesystem::copy_file(std::filesystem::path(PW_ASSET_DIR) / "scenes" / (name + ".json"),
                                   dir_ / "assets" / "scenes" / (name + ".json"), std::filesystem::copy_options::overwrite_existing);
    }
    void UseGameTable() {
        std::filesystem::copy_file(std::filesystem::path(PW_ASSET_DIR) / "data" / "LevelTable.json",
                                   dir_ / "assets" / "data" / "LevelTable.json", std::filesystem::copy_options::overwrite_existing);
    }

    // assets/data/<name>.json with one level per lock, named L0, L1, ...; level
    // `withSubs` gets the sub-level scenes `subs`.
    void WriteTable(const std::string& name, const Locks& locks, const std::string& mode = "Progresive", int withSubs = -1,
                    const std::vector<std::string>& subs = {}) {
        std::ostringstream j;
        j << R"({"gameProgressType": ")" << mode << R"(", "levels": [)";
        for (size_t i = 0; i < locks.size(); ++i) {
            j << (i ? ", " : "") << R"({"levelName": "L)" << i << R"(", "miniGameLockType": ")" << LockTypeName(locks[i]) << '"';
            if (static_cast<int>(i) == withSubs) {
                j << R"(, "subLevelNames": [)";
                for (size_t s = 0; s < subs.size(); ++s) j << (s ? ", " : "") << '"' << subs[s] << '"';
                j << "]";
            }
            j << "}";
        }
        j << "]}";
        WriteAsset("data/" + name + ".json", j.str());
    }

    // A station-like scene: the two holders on their own roots and a "Canvas"
    // with a MenuManager, the shared popups, the blocker and the curtain.
    void LoadStation(const std::string& scene, const std::string& table = "Table", const std::string& extraRoots = "") {
        Load(scene, R"({"objects": [
            {"name": "GlobalVariables", "components": [{"type": "GlobalVariables", "levelDataSO": ")" + table + R"("}]},
            {"name": "MiniGameManager", "components": [{"type": "MiniGameManager", "mapSceneName": "MainScene", "gameData": ")" +
                        table + R"("}]},)" + extraRoots + R"(
            {"name": "Canvas", "rect": {"size": [800, 1400]},
             "components": [{"type": "Canvas"}, {"type": "MenuManager",
                "disabledObjects": ["Canvas/PopUps/PopUpMessage", "Canvas/PopUps/PopUpDialog"],
                "loadingAnimator": "Canvas/TransitionScreen"}],
             "children": [{"prefab": "PopUps"}, {"prefab": "BlockAll"}, {"prefab": "TransitionScreen"}]}]})");
    }

    MiniGameManager* Progress() { return MiniGameManager::Instance(world()); }
    GameDataScriptableObj& Table() { return *Progress()->gameData; }
    Locks LocksNow() {
        Locks out;
        for (const auto& l : Table().levels) out.push_back(l.miniGameLockType);
        return out;
    }
    MenuManager* Menus() {
        GameObject* c = world().Find("Canvas");
        return c ? c->GetComponent<MenuManager>() : nullptr;
    }
    GameObject* Popup(const std::string& name) { return world().Find("Canvas/PopUps/" + name); }
    // Reports the mini-game finished as a station would, then lets the requested
    // transition count as arrived (the next scene's MenuManager would clear the flag).
    void Finish() {
        Progress()->MiniGameFinished();
        GlobalVariables::levelIsLoading = false;
    }
    void Seconds(float s) { Tick(static_cast<int>(s * 60.0f + 0.5f)); }
    static int LogCount(std::string_view text) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    int PlatformCalls(std::string_view call) const {
        int n = 0;
        for (const auto& c : platform_.calls) n += c == call;
        return n;
    }
};

}  // namespace game::test
