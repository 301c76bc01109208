// Broken assets: each case feeds one broken file (tests/fixtures/bad) or name to
// the game and checks that exactly one log line reports it, naming the file and
// the place in it, and that the game runs on: frames still tick and the scene
// that was there stays (or, for a scene that cannot be reached, the map opens).
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/Audio.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "tests/game/test_shell_world.h"

namespace game::test {
namespace {

using engine::LogLevel;

class BadAssets : public ShellWorld {
public:
    void SetUp() override {
        ShellWorld::SetUp();
        namespace fs = std::filesystem;
        fs::copy(fs::path(PW_TEST_FIXTURES) / "bad", dir_ / "assets", fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        UseGameScene("EmptyScene");
        WriteScene("MainScene", R"({"objects": [{"name": "Map"}]})");
        WriteTable("Table", {U, LP});
        StartRun();
    }
    void TearDown() override {
        ShellWorld::TearDown();
        renderer_.reset();
        device_.reset();
    }

    // A new world with sound and a heartbeat that outlives every scene change.
    void StartRun() {
        NewRun();
        renderer_.reset();
        world().AddSystem(engine::MakeAudioSystem(world(), *device_));
        engine::test::Probe* heart = Spawn("Heartbeat");
        world().KeepAcrossScenes(&heart->gameObject());
        heartbeat_ = engine::Ref<engine::test::Probe>(heart);
    }
    int Beats() const { return heartbeat_ ? heartbeat_->updates : -1; }

    // One frame drawn off screen, as a screenshot would (one renderer for the run, as in the game).
    void Draw() {
        std::string error;
        if (!renderer_) renderer_ = engine::Renderer::Offscreen(200, 350, error);
        ASSERT_TRUE(renderer_) << error;
        engine::DrawWorld(world(), *renderer_);
    }

    std::vector<std::string> LinesAt(LogLevel level, std::string_view containing) const {
        std::vector<std::string> out;
        for (const auto& line : Log::Lines())
            if (line.level == level && line.text.find(containing) != std::string::npos) out.push_back(line.text);
        return out;
    }

    std::unique_ptr<engine::AudioDevice> device_ =
        std::make_unique<engine::AudioDevice>(std::make_unique<engine::SilentBackend>(), std::vector<std::filesystem::path>{});
    std::unique_ptr<engine::Renderer> renderer_;
    engine::Ref<engine::test::Probe> heartbeat_;
};

struct BadCase {
    const char* what;
    const char* table;  // the level table of the station the case starts in
    std::function<void(BadAssets&)> act;
    LogLevel level;
    // Pieces of the one line, in order; the first identifies it (the file, or the name).
    std::vector<std::string> message;
    const char* sceneAfter;
};

void Open(BadAssets& t, const char* scene) {
    t.Menus()->LoadScene(scene);
    t.Tick();
}

void Travel(BadAssets& t, const std::string& scene) {
    t.Menus()->LoadSceneAndShowTransitionScreen(scene);
    t.Seconds(2);
}

const BadCase kCases[] = {
    {"truncated scene", "Table", [](BadAssets& t) { Open(t, "Truncated"); }, LogLevel::Error,
     {"scenes/Truncated.json:4:", "syntax error"}, "Station"},
    {"wrong type in a scene", "Table", [](BadAssets& t) { Open(t, "WrongType"); }, LogLevel::Error,
     {"scenes/WrongType.json: object 'Progress': component 'MiniGameManager': field 'mapSceneName': ", "expected a string"},
     "Station"},
    {"unknown component", "Table", [](BadAssets& t) { Open(t, "UnknownComponent"); }, LogLevel::Error,
     {"scenes/UnknownComponent.json: object 'Canvas/Controller': ", "unknown component type 'CarWashLevelManagr'"}, "Station"},
    {"truncated prefab", "Table", [](BadAssets& t) { Open(t, "UsesBrokenPrefab"); }, LogLevel::Error,
     {"scenes/UsesBrokenPrefab.json: object 'Canvas': ", "prefabs/BrokenPopUp.json:2:", "syntax error"}, "Station"},
    {"truncated level table", "Table", [](BadAssets& t) { Open(t, "TableTruncated"); }, LogLevel::Error,
     {"scenes/TableTruncated.json: object 'Holder': component 'GlobalVariables': field 'levelDataSO': ",
      "data/TruncatedTable.json:5:", "syntax error"},
     "Station"},
    {"wrong type in a level table", "Table", [](BadAssets& t) { Open(t, "TableWrongType"); }, LogLevel::Error,
     {"scenes/TableWrongType.json: object 'Holder'", "data/WrongTypeTable.json: levels[1]: \"swapWithButton\" must be an integer"},
     "Station"},
    {"unknown lock type in a level table", "Table", [](BadAssets& t) { Open(t, "TableUnknownLock"); }, LogLevel::Error,
     {"scenes/TableUnknownLock.json: object 'Holder'", "data/UnknownLockTable.json: levels[2]: ", "\"LockedForEver\""},
     "Station"},
    // The next three load their scene; only the broken piece is left out.
    {"truncated animation controller", "Table", [](BadAssets& t) { Open(t, "BrokenAnimation"); }, LogLevel::Error,
     {"Animator on 'Canvas/Curtain'", "anim/BrokenCurtain.json:3:", "syntax error"}, "BrokenAnimation"},
    {"missing sprite", "Table",
     [](BadAssets& t) {
         Open(t, "MissingSprite");
         t.Draw();
         t.Draw();
     },
     LogLevel::Warning, {"Texture 'art/ui/no_such_picture.png' not found", "asked for by 'Canvas/Picture'"}, "MissingSprite"},
    {"missing sound clip", "Table", [](BadAssets& t) { Open(t, "MissingClip"); }, LogLevel::Warning,
     {"Sound 'sounds/no_such_clip.wav' not found", "asked for by 'Canvas/Speaker'"}, "MissingClip"},
    // A level whose scene does not exist: named when the table loads; starting it ends on the map.
    {"level table with an unknown scene", "UnknownSceneTable",
     [](BadAssets& t) { Travel(t, t.Table().levels[1].levelName); }, LogLevel::Warning,
     {"data/UnknownSceneTable.json: levels[1]: ", "\"levelName\" 'Nowhere' is not a scene"}, "MainScene"},
    {"unknown scene name given to the loader", "Table", [](BadAssets& t) { Travel(t, "NoSuchScene"); }, LogLevel::Error,
     {"Can't load scene: there is no scene named 'NoSuchScene'"}, "MainScene"},
};

TEST_F(BadAssets, EachBrokenAssetIsNamedOnceAndTheGameRunsOn) {
    for (const BadCase& c : kCases) {
        SCOPED_TRACE(c.what);
        StartRun();
        Log::Clear();
        LoadStation("Station", c.table);
        Tick();
        c.act(*this);
        const std::vector<std::string> lines = LinesAt(c.level, c.message.front());
        ASSERT_EQ(lines.size(), 1u) << "lines naming " << c.message.front() << ": " << lines.size() << "; last error: " << LastError();
        size_t at = 0;
        for (const std::string& part : c.message) {
            const size_t found = lines[0].find(part, at);
            EXPECT_NE(found, std::string::npos) << "missing \"" << part << "\" in: " << lines[0];
            if (found != std::string::npos) at = found + part.size();
        }
        const int beats = Beats();
        Tick();
        EXPECT_EQ(Beats(), beats + 1) << "a frame after the failure runs";
        EXPECT_EQ(world().activeSceneName(), c.sceneAfter);
        if (std::string(c.sceneAfter) == "Station") {
            EXPECT_NE(Menus(), nullptr) << "the station is whole";
            EXPECT_NE(Progress(), nullptr);
        }
        EXPECT_EQ(PlatformCalls("Quit"), 0);
    }
}

// The map is where every failed load ends up; when the map itself cannot be
// loaded the game stops with an error instead of hanging behind the curtain.
TEST_F(BadAssets, AMapThatCannotLoadStopsTheGame) {
    struct Row {
        const char* what;
        const char* mapScene;  // null: no map file at all
        std::function<void(BadAssets&)> act;
        std::string cause;     // the error before the stop
    };
    const std::string emptyScene = R"({"objects": [{"name": "Map", "components": [{"type": "NoSuchMap"}]}]})";
    const Row rows[] = {
        {"station to a missing map", nullptr, [](BadAssets& t) { Travel(t, "MainScene"); }, "no scene named 'MainScene'"},
        {"station to a broken map", "{\"objects\": [", [](BadAssets& t) { Travel(t, "MainScene"); }, "scenes/MainScene.json:1:"},
        {"missing scene, then a broken map", emptyScene.c_str(), [](BadAssets& t) { Travel(t, "Nowhere"); },
         "scenes/MainScene.json: object 'Map': unknown component type 'NoSuchMap'"},
        {"splash to a broken map", "{\"objects\": [",
         [](BadAssets& t) {
             t.Load("Splash", R"({"objects": [{"name": "Splash", "components": [{"type": "SplashScene"}]}]})");
             t.Seconds(1);
         },
         "scenes/MainScene.json:1:"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartRun();
        platform_.calls.clear();
        std::filesystem::remove(dir_ / "assets" / "scenes" / "MainScene.json");
        if (row.mapScene) WriteScene("MainScene", row.mapScene);
        LoadStation("Station");
        Tick();
        Log::Clear();
        row.act(*this);
        EXPECT_EQ(PlatformCalls("Quit"), 1);
        const std::vector<std::string> stops = LinesAt(LogLevel::Error, "The map scene 'MainScene' could not be loaded");
        ASSERT_EQ(stops.size(), 1u) << LastError();
        EXPECT_NE(stops[0].find("the game stops"), std::string::npos) << stops[0];
        EXPECT_EQ(LinesAt(LogLevel::Error, row.cause).size(), 1u) << "the cause is logged first: " << row.cause;
        Tick(30);
        EXPECT_EQ(PlatformCalls("Quit"), 1) << "asked once, not every frame";
    }
}

}  // namespace
}  // namespace game::test
