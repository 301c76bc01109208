// Seeded random play: taps, drags, pinches, long presses, the back key, waits
// and spells away from the game (paused, the clock moved on), fed through the
// same raw input path as the driver, so a recorded monkey run is an ordinary
// driver script. Everything random comes from the monkey's own generator; with
// the game's seed and the fixed tick, one seed plays the same run every time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Random.h"

namespace engine {

class Application;
class World;

struct MonkeyOptions {
    std::uint64_t seed = 1;
    int steps = 2000;
    // Scenes played in turn, each in a fresh run started on it, the steps split
    // among them; empty: one run from the start scene, wherever play leads.
    std::vector<std::string> scenes;
};

// "all" gives an empty list; otherwise comma-separated scene names. False with
// a message on an empty name.
bool ParseMonkeyScenes(const std::string& text, std::vector<std::string>& out, std::string& error);

// A place worth pressing: a point on an active pointer target (an interactable
// UI element or a collider) in screen coordinates.
struct MonkeyTarget {
    Vec2 point{0, 0};
    bool draggable = false;  // it takes drags (a drag handler, or a collider)
};

// Every pointer target on screen now, in hierarchy order, with a point drawn
// inside each from `random`.
std::vector<MonkeyTarget> FindMonkeyTargets(World& world, Random& random);

// Counts error-level log lines while it lives and keeps the first few.
class LogErrorWatch {
public:
    static constexpr size_t kKept = 20;
    LogErrorWatch();
    ~LogErrorWatch();
    LogErrorWatch(const LogErrorWatch&) = delete;
    LogErrorWatch& operator=(const LogErrorWatch&) = delete;
    std::uint64_t count() const { return *count_; }
    const std::vector<std::string>& lines() const { return *lines_; }

private:
    std::shared_ptr<std::uint64_t> count_;
    std::shared_ptr<std::vector<std::string>> lines_;
};

struct MonkeyResult {
    int steps = 0;
    int relaunches = 0;                      // fresh runs after the game quit
    std::vector<std::string> scenesVisited;  // in order of first visit
    double gameSeconds = 0;                  // unscaled ticks played
    std::string finalScene;
    std::string Summary(std::uint64_t seed, std::uint64_t errors) const;
};

class Monkey {
public:
    Monkey(Application& app, MonkeyOptions options);
    // Needs a run going (its scene is where "all" starts). Sets the clock, then
    // plays each segment in a fresh run, and starts one again after each quit.
    MonkeyResult Run();

    enum class Action { TapTarget, TapAnywhere, DragTarget, DragAnywhere, LongPress, Pinch, Back, Wait, LongWait, Away };

private:
    Action Pick();
    void Play(Action action);
    bool Step();  // one tick; false once the game asked to quit
    void Pointer(int kind, int id, Vec2 p);
    Vec2 AnyPoint();
    Vec2 Clamp(Vec2 p) const;
    int PointerId();
    // Durations are drawn as ticks at 60 per second and last as long at any tick rate.
    int Ticks(int at60) const;
    void StartScene(const std::string& scene);
    void Relaunch();
    void NoteScene();

    Application& app_;
    MonkeyOptions options_;
    Random random_;
    MonkeyResult result_;
    std::string segmentScene_;  // where a relaunch starts
    std::string scene_;         // the scene of the last tick
    std::int64_t sceneTicks_ = 0;
};

}  // namespace engine
