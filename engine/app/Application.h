// The program around the worlds: options, services, the fixed-tick loop, the
// window or its headless stand-in, and runs that end and start again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Module.h"
#include "engine/core/Reflection.h"
#include "engine/core/Services.h"

namespace engine {

class World;
class PrefStore;
class Clock;
class Random;
class DataFolder;
class Recorder;
class AudioDevice;
class Driver;
struct Script;
struct Rgba8;

struct AppOptions {
    bool headless = false;
    std::string script;
    std::string scriptText;             // the script's text itself, named `script` (a web page's address)
    std::filesystem::path dataDir;      // empty: the user's data folder
    std::optional<std::uint64_t> seed;
    std::string startScene;             // empty: the game's first scene
    int framesPerSecond = 60;
    bool fullscreen = false;
    int windowWidth = 0, windowHeight = 0;
    bool mute = false;
    bool verbose = false;               // driver prints each step
    bool drawHeadless = false;          // headless: draw every fourth tick off screen, as a window would (measurements)
    std::string record;                 // write the session's input as a driver script
    std::optional<std::uint64_t> monkey;  // seed of random play instead of a script
    int monkeySteps = 2000;
    std::vector<std::string> monkeyScenes;  // empty: all, from the start scene
    std::filesystem::path assetDir;
    std::filesystem::path builtAssetDir;  // made at build time (sounds); searched after assetDir
    std::string version = "0.0.0";
    // Who the program is: usage and error texts, the desktop data folder, the window icon.
    std::string programName = "game";
    std::string organisation = "games";
};

// Exit code when another copy already runs on the same data folder; the others (0, 1, 2, 3)
// are listed in docs/engine.md.
inline constexpr int kExitAlreadyRunning = 4;

// Parses the command line. Returns an exit code when the program should stop
// at once (help, version, bad arguments), with what to print in `message`.
// `out.programName` names the program in the texts.
std::optional<int> ParseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& message);
std::string UsageText(const std::string& programName);

// Project settings from assets/game.json.
struct GameConfig {
    std::string title = "Game";
    std::string firstScene;
    std::vector<std::string> scenes;
    std::vector<std::string> layers;
    std::string demoScript;
};
// Reads the file; on failure returns false with a message.
bool LoadGameConfig(const std::filesystem::path& file, GameConfig& out, std::string& error);

// The user's data folder for this program (created if missing). Empty when no folder can be
// had; `note` then says why, or says where saves go when that is not the usual place.
std::filesystem::path DefaultDataFolder(const std::string& organisation, const std::string& programName, std::string& note);
// A new empty folder under the system's temporary folder; empty on failure.
std::filesystem::path MakeTemporaryDataFolder(const std::string& programName);

enum class RunEnd { Graceful, Kill };

class Application {
public:
    Application(Module& module, AppOptions options);
    ~Application();

    int Run();

    // --- used by the driver ---
    World& world() { return *world_; }
    PrefStore& prefs() { return *prefs_; }
    Clock& clock() { return *clock_; }
    Random& random() { return *random_; }
    DataFolder& data() { return *data_; }
    const AppOptions& options() const { return options_; }
    const GameConfig& config() const { return config_; }
    float TickLength() const { return 1.0f / static_cast<float>(options_.framesPerSecond); }
    void Step();                 // one fixed tick
    // Raw input, as from the window or a script; recorded when --record is on.
    void Pointer(int kind, int pointerId, float x, float y);
    void Key(const std::string& name, bool down);
    void Scroll(float amount);  // mouse wheel notches, positive away from the player
    void Pause(bool paused);     // application pause/resume as on a phone
    void Focus(bool focused);    // the window lost or got the keyboard focus; no pause
    void EndRun(RunEnd how);
    // A fresh world on the stored preferences, opening `scene` (empty: --start or
    // the game's first scene). A quit asked for by the last run is forgotten.
    void StartRun(const std::string& scene = {});
    // Writes a driver command into the --record script at this tick.
    void RecordCommand(const std::string& line);
    // The current frame as a PNG (headless: drawn off screen; 0 x 0: the
    // --window size, else the scene's reference resolution). False with a message.
    bool Screenshot(const std::filesystem::path& file, int width, int height, std::string& error);
    // The colour of the current frame at a screen point (reference pixels, origin
    // bottom-left), drawn as Screenshot draws it at its default size.
    bool PixelAt(Vec2 screenPoint, Rgba8& colour, std::string& error);
    bool QuitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    std::int64_t TicksRun() const { return ticks_; }

private:
    int RunHeadless();
    int RunMonkey();
    int RunWindowed();
    // The windowed loop is a pass a frame, shared by the desktop's own loop (which sleeps
    // `sleepMs` between passes) and the browser's (which calls a pass each display frame).
    struct WindowLoop {
        double behind = 0;            // seconds of ticks due
        std::uint64_t last = 0;       // performance counter at the last pass
        std::uint64_t nextPass = 0;   // when the desktop loop would wake
        int sleepMs = 0;
        int code = 0;
    };
    bool WindowPass();  // false: the loop ends
    bool WindowPassDue() const;
    int CloseWindowed();
    bool Setup(std::string& error);
    void ShowProblem(const std::string& title, const std::string& text, bool fatal);
    // The refusal of a second copy, in a message box for a while (windowed runs only).
    void ShowAlreadyRunning();

    Module& module_;
    AppOptions options_;
    GameConfig config_;
    TypeRegistry types_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<DataFolder> data_;
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<AudioDevice> audio_;  // one per process; declared first so it outlives the world
    std::unique_ptr<World> world_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<WindowLoop> window_;
    // A script played in the window, a line a pass (web pages: the script in the address).
    std::unique_ptr<Script> windowScript_;
    std::unique_ptr<Driver> windowDriver_;
    size_t windowScriptLine_ = 0;
    bool StartWindowScript();
    void PlayWindowScript();
    bool quitRequested_ = false;
    bool alreadyRunning_ = false;
    bool runEnded_ = true;
    std::string dataNote_;      // where saves go, when not where a player would look
    std::string sceneFailure_;  // the first scene that could not be loaded, and why
    std::int64_t ticks_ = 0;
    friend class SdlPlatform;
};

}  // namespace engine
