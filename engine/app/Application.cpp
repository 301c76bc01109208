// Options, start-up, the headless and windowed loops, and the end of a run.
#include "engine/app/Application.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/app/HeadlessPlatform.h"
#include "engine/app/Recorder.h"
#include "engine/app/Systems.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/driver/Driver.h"
#include "engine/driver/Monkey.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

// Reads the command line and game.json, prepares what a run needs, and drives runs from a script
// or the monkey without a window. Run checks the options, calls Setup and goes on to RunHeadless,
// or leaves everything to RunWindowed. Setup creates the objects that outlast a single run: data
// folder, clock, preferences, random numbers and audio. StartRun builds a World on top of them and
// EndRun takes it down, so world_ exists only between those two calls. Input methods pass each
// event first to the recorder, if there is one, and then to the world.
bool ParseInt(const std::string& s, long long& out) {
    // from_chars takes a leading minus but no plus sign or spaces, and reports numbers too large
    // for long long through `ec`.
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end pointer must reach the end of the string, so "12x" fails although 12 was read; an
    // empty string fails through `ec`.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

// The defaults named here, such as 2000 monkey steps, are plain text; a changed option default has
// to be changed here as well.
std::string UsageText(const std::string& programName) {
    return "Usage: " + programName + " [options]\n"
           "  --fullscreen                 start in full screen\n"
           "  --window WIDTHxHEIGHT        window size in pixels\n"
           "  --mute                       no sound\n"
           "  --headless                   no window; needs --script or --monkey\n"
           "  --script FILE                play a driver script (with --headless)\n"
           "  --monkey SEED                random seeded play (with --headless); exit code 0\n"
           "                               only if no error was logged\n"
           "  --monkey-steps N             monkey actions (default 2000)\n"
           "  --monkey-scenes all|NAME,... scenes to play in turn (default all: from the start)\n"
           "  --verbose                    print each script step as it runs\n"
           "  --draw                       headless: draw frames off screen too, as a window\n"
           "                               would (memory and speed measurements)\n"
           "  --record FILE                write this session's input as a driver script\n"
           "  --data DIR                   keep preferences and saves in DIR\n"
           "  --assets DIR                 load scenes and art from DIR\n"
           "  --seed N                     seed of all game randomness\n"
           "  --start SCENE                first scene instead of the game's own\n"
           "  --frames-per-second N        length of one game tick (default 60)\n"
           "  --help, --version\n";
}

// Returns nothing when the program should go on, otherwise its exit code: 0 for help and version,
// 2 for a bad command line, with `message` holding the text to show. `args` must not contain the
// program name. After an error `out` keeps the options read so far.
std::optional<int> ParseOptions(const std::vector<std::string>& args, AppOptions& out, std::string& message) {
    // Moves `i` onto the value so that the loop skips it: for "--seed" "7" at index 0, `i` becomes
    // 1 and the loop goes on at 2. The next argument is taken as the value even if it starts with
    // dashes.
    auto need = [&](size_t& i, const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            message = out.programName + ": " + flag + " needs a value\n" + UsageText(out.programName);
            return nullptr;
        }
        return &args[++i];
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            message = UsageText(out.programName);
            return 0;
        } else if (a == "--version") {
            message = out.programName + " " + out.version + "\n";
            return 0;
        } else if (a == "--fullscreen") {
            out.fullscreen = true;
        } else if (a == "--mute") {
            out.mute = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--verbose") {
            out.verbose = true;
        } else if (a == "--draw") {
            out.drawHeadless = true;
        } else if (a == "--window") {
            if (!(v = need(i, a))) return 2;
            const size_t x = v->find('x');
            long long w = 0, h = 0;
            // "800x1000" splits at index 3 into "800" and "1000". The missing-x test comes first
            // because the substr calls need a real position, and the range is checked in long long
            // before the casts to int.
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) || !ParseInt(v->substr(x + 1), h) || w < 100 ||
                h < 100 || w > 16384 || h > 16384) {
                message = out.programName + ": --window expects WIDTHxHEIGHT, for example 800x1000\n";
                return 2;
            }
            out.windowWidth = static_cast<int>(w);
            out.windowHeight = static_cast<int>(h);
        } else if (a == "--script") {
            if (!(v = need(i, a))) return 2;
            out.script = *v;
        } else if (a == "--record") {
            if (!(v = need(i, a))) return 2;
            out.record = *v;
        } else if (a == "--data") {
            if (!(v = need(i, a))) return 2;
            // Setup reads an empty dataDir as "none given" and would pick another folder, so an
            // empty value is refused here.
            if (v->empty()) {
                message = out.programName + ": --data needs a folder name, not an empty one\n";
                return 2;
            }
            out.dataDir = *v;
        } else if (a == "--assets") {
            if (!(v = need(i, a))) return 2;
            out.assetDir = *v;
        } else if (a == "--start") {
            if (!(v = need(i, a))) return 2;
            out.startScene = *v;
        } else if (a == "--seed") {
            if (!(v = need(i, a))) return 2;
            long long s = 0;
            // Negative numbers are stopped before the cast, which would turn them into huge
            // unsigned seeds.
            if (!ParseInt(*v, s) || s < 0) {
                message = out.programName + ": --seed expects a non-negative integer\n";
                return 2;
            }
            out.seed = static_cast<std::uint64_t>(s);
        } else if (a == "--monkey") {
            if (!(v = need(i, a))) return 2;
            long long s = 0;
            if (!ParseInt(*v, s) || s < 0) {
                message = out.programName + ": --monkey expects a non-negative integer seed\n";
                return 2;
            }
            // Stored in an optional, so seed 0 still counts as a monkey run; later tests ask
            // whether there is a value, not whether it is non-zero.
            out.monkey = static_cast<std::uint64_t>(s);
        } else if (a == "--monkey-steps") {
            if (!(v = need(i, a))) return 2;
            long long n = 0;
            // The upper limit also keeps the cast to int in range.
            if (!ParseInt(*v, n) || n < 1 || n > 100000000) {
                message = out.programName + ": --monkey-steps expects a positive number\n";
                return 2;
            }
            out.monkeySteps = static_cast<int>(n);
        } else if (a == "--monkey-scenes") {
            if (!(v = need(i, a))) return 2;
            if (!ParseMonkeyScenes(*v, out.monkeyScenes, message)) {
                // ParseMonkeyScenes leaves its reason in `message`; the program name is put in
                // front to match the other errors.
                message = out.programName + ": " + message;
                return 2;
            }
        } else if (a == "--frames-per-second") {
            if (!(v = need(i, a))) return 2;
            long long f = 0;
            if (!ParseInt(*v, f) || f < 10 || f > 1000) {
                message = out.programName + ": --frames-per-second expects a number from 10 to 1000\n";
                return 2;
            }
            out.framesPerSecond = static_cast<int>(f);
        } else {
            message = out.programName + ": unknown option '" + a + "'\n" + UsageText(out.programName);
            return 2;
        }
    }
    // Combinations are checked after the loop, so the order of the options does not matter.
    if (!out.script.empty() && !out.headless) {
        message = out.programName + ": --script plays headless; add --headless\n";
        return 2;
    }
    if (out.monkey && (!out.headless || !out.script.empty())) {
        message = out.programName + ": --monkey plays headless and without a script\n";
        return 2;
    }
    return std::nullopt;
}

// Only "firstScene" is required. A missing title keeps the one already in `out`; missing lists and
// a missing demo script become empty. On failure `out` may be partly overwritten.
bool LoadGameConfig(const std::filesystem::path& file, GameConfig& out, std::string& error) {
    const auto text = ReadTextFile(file, &error);
    if (!text) return false;
    Json j;
    if (!ParseJsonText(*text, file.string(), j, error)) return false;
    try {
        // value() covers a missing key only; a key of the wrong type throws, as at() does for a
        // missing "firstScene", and both end in the catch below.
        out.title = j.value("title", out.title);
        out.firstScene = j.at("firstScene").get<std::string>();
        out.scenes = j.value("scenes", std::vector<std::string>{});
        out.layers = j.value("layers", std::vector<std::string>{});
        out.demoScript = j.value("demoScript", std::string());
    } catch (const Json::exception& e) {
        error = file.string() + ": " + e.what();
        return false;
    }
    return true;
}

// Only stores its arguments; files and devices are left to Setup. The module is held by reference
// and must outlive the application.
Application::Application(Module& module, AppOptions options) : module_(module), options_(std::move(options)) {}

Application::~Application() {
    // Matters only when a run was never ended, since EndRun resets world_. It takes the abrupt way
    // out, without the pause and quit callbacks or a save.
    if (world_) world_->Shutdown(false);
}

// The order counts: configuration, data folder, its lock, and only then anything that reads from
// the folder. On false `error` says why, and alreadyRunning_ tells a second copy apart from other
// failures.
bool Application::Setup(std::string& error) {
    if (!LoadGameConfig(options_.assetDir / "game.json", config_, error)) return false;
    std::filesystem::path dataDir = options_.dataDir;
    if (dataDir.empty() && options_.headless) {
        // Scripts and the monkey never play on a player's own saves.
        dataDir = MakeTemporaryDataFolder(options_.programName);
        if (dataDir.empty()) {
            error = "no --data given and no temporary folder could be made for this run's saves";
            return false;
        }
        std::cerr << options_.programName << ": no --data given: this run keeps its saves in " << dataDir.string() << "\n";
    } else if (dataDir.empty()) {
        dataDir = DefaultDataFolder(options_.organisation, options_.programName, dataNote_);
        // A player without a usable default folder still gets to play, on a temporary one, and the
        // note says where it is.
        if (dataDir.empty()) {
            dataDir = MakeTemporaryDataFolder(options_.programName);
            if (!dataDir.empty()) dataNote_ += " (until then it is in " + dataDir.string() + ")";
        }
        if (dataDir.empty()) {
            error = dataNote_ + "; no temporary folder could be made either";
            return false;
        }
        if (!dataNote_.empty()) std::cerr << options_.programName << ": " << dataNote_ << "\n";
    }
    data_ = std::make_unique<DataFolder>(dataDir);
    // Before the store is read: a second copy must not touch the first one's files.
    std::string lockError;
    // Busy refuses to start and sets the flag from which Run picks its own exit code. Unavailable
    // means only that locking did not work, so the game starts with a warning.
    switch (data_->Lock(&lockError)) {
        case DataFolder::LockResult::Held: break;
        case DataFolder::LockResult::Busy:
            alreadyRunning_ = true;
            error = "the game is already running with the data folder " + data_->Root().string() +
                    "; this copy does not start";
            return false;
        case DataFolder::LockResult::Unavailable:
            Log::Warning("data folder: " + lockError + "; nothing keeps a second copy from using it");
            break;
    }
    clock_ = std::make_unique<Clock>();
    // The store is given a pointer to the clock, so the clock has to be made first.
    prefs_ = std::make_unique<PrefStore>(data_->Root() / "preferences.txt", clock_.get());
    prefs_->Load();
    // An explicit --seed wins. Without one a headless run uses 0, so it repeats from run to run,
    // while a windowed run takes a different seed from the clock each time.
    std::uint64_t seed = options_.seed.value_or(
        options_.headless ? 0 : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    random_ = std::make_unique<Random>(seed);
    // Engine and game types go into the one registry that StartRun hands to each World, so both
    // must be registered before the first run.
    RegisterEngineTypes(types_);
    module_.RegisterTypes(types_);
    // Headless runs open a silent device instead of none, because StartRun passes *audio_ to the
    // audio system in every mode.
    audio_ = OpenAudioDevice({.silent = options_.mute || options_.headless, .assetDirs = {options_.builtAssetDir}});
    // Stays null without --record, which is why its users test it first.
    if (!options_.record.empty()) recorder_ = std::make_unique<Recorder>(options_.record);
    return true;
}

// Needs a successful Setup and, for the services to carry it, a platform_ already in place. Each
// call builds a new World, while preferences, clock and random numbers carry on from the previous
// run.
void Application::StartRun(const std::string& scene) {
    quitRequested_ = false;
    module_.ResetRunState();
    // Holds plain pointers to objects this class owns, so those objects must stay alive until the
    // world is gone.
    Services services;
    services.prefs = prefs_.get();
    services.clock = clock_.get();
    services.random = random_.get();
    services.data = data_.get();
    services.platform = platform_.get();
    services.assetRoot = options_.assetDir;
    services.builtAssetRoot = options_.builtAssetDir;
    world_ = std::make_unique<World>(types_, services);
    world_->onSceneFailed = [this](World&, const std::string& name, const std::string& error) {
        // Keeps the first failure only, so a later one does not hide the original cause.
        if (sceneFailure_.empty()) sceneFailure_ = "The scene '" + name + "' could not be loaded:\n\n" + error;
    };
    // Without layers in game.json the world keeps its own layer names.
    if (!config_.layers.empty()) world_->SetLayerNames(config_.layers);
    AddEngineSystems(*world_);
    world_->AddSystem(MakeAudioSystem(*world_, *audio_));
    // The game's hook runs with all systems above added and no scene loaded yet, so what it sets
    // up is in place for the first scene.
    module_.WorldCreated(*world_);
    runEnded_ = false;
    // Precedence is the argument, then --start, then firstScene from game.json.
    const std::string first = !scene.empty() ? scene : options_.startScene.empty() ? config_.firstScene : options_.startScene;
    // A failed load is only logged. The run stays open with an empty result, so the caller still
    // has to end it.
    if (!world_->LoadSceneNow(first)) Log::Error("The first scene '" + first + "' could not be loaded");
}

// Ends the run at most once; later calls, or a call before any StartRun, do nothing.
void Application::EndRun(RunEnd how) {
    if (runEnded_ || !world_) return;
    // Set before the callbacks, so that an EndRun reached from inside one of them returns at once.
    runEnded_ = true;
    if (how == RunEnd::Graceful) {
        world_->SendApplicationPause(true);
        world_->SendApplicationQuit();
        // Saved after the pause and quit callbacks, so preferences they set are included.
        prefs_->Save();
        world_->Shutdown(true);
    } else {
        // As on a crash or power loss: no callbacks, and what was not saved is gone.
        world_->Shutdown(false);
        prefs_->Load();
    }
    world_.reset();
    // Reloaded once the world is gone, so the next run starts from what the file holds, as a newly
    // started program would.
    if (how == RunEnd::Graceful) prefs_->Load();
}

// Needs a live world. On pause the save follows the world's callbacks, so what they set is kept;
// on resume the clock is brought back in line with the system.
void Application::Pause(bool paused) {
    world_->SendApplicationPause(paused);
    audio_->SetPaused(paused);
    if (paused) prefs_->Save();
    else clock_->SyncToSystem();
}

void Application::Focus(bool focused) {
    // Written as a driver command, so a replayed recording repeats the focus change at the same
    // point.
    RecordCommand(focused ? "app focus gained" : "app focus lost");
    world_->SendApplicationFocus(focused);
}

// `kind` must be a valid PointerInput::Kind value, since the cast does not check it. The event is
// queued for the world, not handled during this call.
void Application::Pointer(int kind, int pointerId, float x, float y) {
    if (recorder_) recorder_->Pointer(kind, pointerId, x, y);
    world_->input().QueuePointer(static_cast<PointerInput::Kind>(kind), pointerId, {x, y});
}

// Does nothing without a recorder, so callers need no test of their own.
void Application::RecordCommand(const std::string& line) {
    if (recorder_) recorder_->Command(line);
}

void Application::Key(const std::string& name, bool down) {
    if (recorder_) recorder_->Key(name, down);
    world_->input().QueueKey(name, down);
}

void Application::Scroll(float amount) {
    // The text is built only when something will record it: an amount of -1.5 becomes "scroll
    // -1.5".
    if (recorder_) {
        std::ostringstream line;
        line << "scroll " << amount;
        recorder_->Command(line.str());
    }
    world_->input().QueueScroll(amount);
}

bool Application::Screenshot(const std::filesystem::path& file, int width, int height, std::string& error) {
    // Only platforms that implement FrameCapture can do this. The cast also gives null for a null
    // platform, so one test covers both cases.
    auto* capture = dynamic_cast<FrameCapture*>(platform_.get());
    if (!capture || !world_) {
        error = "nothing to picture: no window and no run";
        return false;
    }
    return capture->CaptureFrame(*world_, file, width, height, error);
}

bool Application::PixelAt(Vec2 screenPoint, Rgba8& colour, std::string& error) {
    auto* capture = dynamic_cast<FrameCapture*>(platform_.get());
    if (!capture || !world_) {
        error = "nothing to look at: no window and no run";
        return false;
    }
    return capture->CapturePixel(*world_, screenPoint, colour, error);
}

// Advances the game by one tick. The recorder is ticked first, so input recorded before this call
// lands ahead of the tick that consumes it.
void Application::Step() {
    if (recorder_) recorder_->Tick();
    world_->Tick(TickLength());
    ++ticks_;
    // The counter has already gone up, so frames are drawn at ticks 4, 8, 12 and so on; at 60
    // ticks per second that is 15 frames per second.
    if (options_.drawHeadless && ticks_ % 4 == 0)
        if (auto* headless = dynamic_cast<HeadlessPlatform*>(platform_.get())) {
            std::string error;
            // A frame that cannot be drawn is only a warning, and the run continues.
            if (!headless->Draw(*world_, error)) Log::Warning("Off-screen frame not drawn: " + error);
        }
}

int Application::Run() {
    if (!options_.headless) return RunWindowed();  // it sets up once it knows there is a display
    // Tested before Setup, so a wrong command line creates no temporary data folder and takes no
    // lock.
    if (!options_.monkey && options_.script.empty()) {
        std::cerr << options_.programName << ": --headless needs --script FILE or --monkey SEED\n";
        return 2;
    }
    std::string error;
    if (!Setup(error)) {
        std::cerr << options_.programName << ": " << error << "\n";
        // A second copy gets its own exit code, so a calling script can tell it from a bad set-up,
        // which gives 2.
        return alreadyRunning_ ? kExitAlreadyRunning : 2;
    }
    return RunHeadless();
}

// Returns an empty path on failure, which Setup checks for.
std::filesystem::path MakeTemporaryDataFolder(const std::string& programName) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string name = (base / (programName + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters inside `name` itself and creates the folder in the
    // same step, so two runs started together get different folders.
    if (!mkdtemp(name.data())) return {};
    return name;
}

int Application::RunHeadless() {
    // Must exist before StartRun, which copies its pointer into the world's services.
    platform_ = std::make_unique<HeadlessPlatform>(*this);
    if (options_.monkey) return RunMonkey();
    if (options_.script.empty()) {
        std::cerr << options_.programName << ": --headless needs --script FILE or --monkey SEED\n";
        return 2;
    }
    Script script;
    std::string error;
    if (!LoadScript(options_.script, script, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    Driver driver(*this);
    // Audio and game commands are registered before the script is validated, so that Validate and
    // Run work with the full set.
    RegisterAudioDriverCommands(driver);
    module_.RegisterDriverCommands(driver);
    // Validated before the world is built: a bad script ends with 2 and no scene is loaded.
    if (!driver.Validate(script, error)) {
        std::cerr << error << "\n";
        return 2;
    }
    StartRun();
    int code = driver.Run(script);
    // A script may have ended the run itself, in which case there is nothing left to close.
    if (!runEnded_) EndRun(RunEnd::Graceful);
    // Written after EndRun, so the recording covers the whole run. The early returns above write
    // none.
    if (recorder_) recorder_->Write();
    return driver.Finish(script, code);
}

int Application::RunMonkey() {
    MonkeyOptions monkey;
    // The caller has already tested that the option has a value.
    monkey.seed = *options_.monkey;
    monkey.steps = options_.monkeySteps;
    monkey.scenes = options_.monkeyScenes;
    for (const std::string& scene : monkey.scenes) {
        // All names are checked up front, so a misspelt last scene fails at once instead of after
        // a long run.
        if (!std::filesystem::is_regular_file(options_.assetDir / "scenes" / (scene + ".json"))) {
            std::cerr << options_.programName << ": --monkey-scenes: no scene '" << scene << "'\n";
            return 2;
        }
    }
    // What plays the same run again (on a fresh data folder).
    std::string same = " --seed " + std::to_string(random_->Seed());
    if (!options_.startScene.empty()) same += " --start " + options_.startScene;
    // 60 is the default tick rate, so only another rate has to be repeated.
    if (options_.framesPerSecond != 60) same += " --frames-per-second " + std::to_string(options_.framesPerSecond);
    std::string scenes;
    for (const std::string& scene : monkey.scenes) scenes += (scenes.empty() ? "" : ",") + scene;
    // For a program called game with seed 7 and no other options this gives "game --headless
    // --monkey 7 --monkey-steps 2000 --seed 0".
    const std::string again = options_.programName + " --headless --monkey " + std::to_string(monkey.seed) + " --monkey-steps " +
                              std::to_string(monkey.steps) + (scenes.empty() ? "" : " --monkey-scenes " + scenes) + same;
    // Recorded before StartRun, so it stands ahead of the run's input. The replay line leaves out
    // the monkey options, since the recorded script takes the monkey's place, but keeps the seed,
    // start scene and tick rate.
    RecordCommand("# " + again + "; replay: " + options_.programName + " --headless --script FILE" + same + " on a fresh data folder");

    // Created before StartRun, so errors from loading the first scene count as well.
    LogErrorWatch errors;
    StartRun();
    const MonkeyResult result = Monkey(*this, monkey).Run();
    if (!runEnded_) EndRun(RunEnd::Graceful);
    if (recorder_) recorder_->Write();
    std::cout << result.Summary(monkey.seed, errors.count()) << std::endl;
    // Counted after EndRun, so an error logged while the run shuts down also makes the result 1.
    if (errors.count() == 0) return 0;
    std::cerr << "monkey: " << errors.count() << " error-level log line(s); the first:\n";
    for (const std::string& line : errors.lines()) std::cerr << "monkey:   " << line << "\n";
    std::cerr << "monkey: play it again with " << again << " --data EMPTY_FOLDER [--record FILE]\n";
    return 1;
}

}  // namespace engine
