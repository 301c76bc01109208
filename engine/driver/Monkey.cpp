// The monkey's actions and the run around them. Every point it sends is rounded
// to hundredths of a pixel, as the recorder writes them, so a recording replays
// the very same events.
#include "engine/driver/Monkey.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Log.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

// Picks weighted random actions and turns each into pointer, key, pause or clock calls on the
// application, ticking the game between them. The run opens each scene afresh, then repeats pick
// and play, and starts the scene again whenever the game asks to quit. Ticks during play go
// through one step function, which also notes scene changes and reports a quit so that a gesture
// can break off. Targets, points and durations are drawn from one shared generator, so adding,
// removing or reordering a draw changes the whole run that follows for a given seed.
constexpr int kDown = 0, kMove = 1, kUp = 2;

// Rounds as the recorder prints (%.2f), so the replayed float is the same float.
float Hundredths(float v) { return static_cast<float>(std::lround(static_cast<double>(v) * 100.0)) / 100.0f; }
Vec2 Hundredths(Vec2 p) { return {Hundredths(p.x), Hundredths(p.y)}; }

// Weights are relative shares and need not add up to a round number: the table sums to 101, so
// TapTarget comes up 36 times in 101 before any boost to Back.
struct Weighted {
    Monkey::Action action;
    int weight;
};

// Pressing what is there matters most: that is how a game's menus and the scenes behind them are reached.
constexpr std::array<Weighted, 10> kWeights{{
    {Monkey::Action::TapTarget, 36},
    {Monkey::Action::TapAnywhere, 12},
    {Monkey::Action::DragTarget, 14},
    {Monkey::Action::DragAnywhere, 6},
    {Monkey::Action::LongPress, 5},
    {Monkey::Action::Pinch, 4},
    {Monkey::Action::Back, 3},
    {Monkey::Action::Wait, 14},
    {Monkey::Action::LongWait, 6},
    {Monkey::Action::Away, 1},
}};

// After this long in one scene the back key comes up more and more often.
constexpr double kStuckSeconds = 60;

bool IsPointerTarget(const Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    // A Selectable answers for itself: one that is not interactable is refused here even if it
    // also implements a click or drag handler.
    if (const auto* s = dynamic_cast<const Selectable*>(&c)) return s->IsInteractable();
    return dynamic_cast<const PointerDownHandler*>(&c) || dynamic_cast<const PointerClickHandler*>(&c) ||
           dynamic_cast<const BeginDragHandler*>(&c) || dynamic_cast<const DragHandler*>(&c);
}

bool TakesDrags(const Component& c) {
    return dynamic_cast<const BeginDragHandler*>(&c) || dynamic_cast<const DragHandler*>(&c);
}

// A point inside the part of `r` (screen coordinates) that is on screen, away from its edges.
bool PointInside(Rect r, Vec2 screen, Random& random, Vec2& out) {
    // Clips to the screen first, so an element partly off it still gets a reachable point.
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.width, screen.x), y1 = std::min(r.y + r.height, screen.y);
    // Rejects empty and fully off-screen areas. Written as a negated test so that NaN bounds fail
    // as well; `out` is then left untouched.
    if (!(x1 > x0 && y1 > y0)) return false;
    // Keeps 15% clear on each side of the visible part. With x = -20 and width 100 on a wide
    // screen, 0 to 80 is visible, the inset is 12, and x is drawn between 12 and 68.
    const float insetX = (x1 - x0) * 0.15f, insetY = (y1 - y0) * 0.15f;
    out = Hundredths(Vec2(random.Range(x0 + insetX, x1 - insetX), random.Range(y0 + insetY, y1 - insetY)));
    return true;
}

}  // namespace

bool ParseMonkeyScenes(const std::string& text, std::vector<std::string>& out, std::string& error) {
    // An empty list after success means "all", which Run() turns into the scene active at the
    // start. After a failure the list may hold the names read before the bad one, so callers must
    // look at the result first.
    out.clear();
    if (text == "all") return true;
    std::stringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        if (name.empty()) {
            error = "--monkey-scenes expects all or NAME,NAME,...\n";
            return false;
        }
        out.push_back(name);
    }
    // getline yields no final empty piece, so "A,B," passes the loop as A and B and its trailing
    // comma has to be caught here. Empty text leaves `out` empty, and testing that first keeps
    // back() from being called on an empty string.
    if (out.empty() || text.back() == ',') {
        error = "--monkey-scenes expects all or NAME,NAME,...\n";
        return false;
    }
    return true;
}

// Draws a point for each target with a visible area, so every call advances `random` by an amount
// that depends on what is on screen.
std::vector<MonkeyTarget> FindMonkeyTargets(World& world, Random& random) {
    std::vector<MonkeyTarget> out;
    const Vec2 screen = world.sceneSettings().referenceResolution;
    const int ignored = world.LayerFromName("Ignore Raycast");
    world.ForEachObject(
        [&](GameObject& o) {
            if (!o.activeInHierarchy()) return true;
            bool target = false, drags = false;
            const Collider2D* collider = nullptr;
            for (const auto& c : o.components()) {
                if (IsPointerTarget(*c)) {
                    target = true;
                    drags = drags || TakesDrags(*c);
                }
                // The first simulated collider stands for the object; later ones are ignored.
                if (const auto* col = dynamic_cast<const Collider2D*>(c.get()); col && !collider && col->IsSimulated())
                    collider = col;
            }
            // Drops only the collider. An object on this layer still counts through its handlers
            // if it has a rect transform.
            if (collider && o.layer() == ignored) collider = nullptr;
            Rect area;
            // The rect transform wins over a collider when a handler is present. A handler without
            // a rect transform falls through to the collider, and with neither the object is
            // skipped.
            if (target && o.rectTransform()) {
                area = o.rectTransform()->WorldRect();
            } else if (collider) {
                area = collider->bounds();
                drags = true;
            } else {
                return true;
            }
            // Only the corner is converted; width and height are carried over as they are, which
            // relies on world units and screen pixels having the same size and direction.
            const Vec2 corner = WorldToScreen(world, area.min());
            MonkeyTarget t;
            t.draggable = drags;
            if (PointInside(Rect{corner.x, corner.y, area.width, area.height}, screen, random, t.point)) out.push_back(t);
            return true;
        },
        false);
    return out;
}

LogErrorWatch::LogErrorWatch()
    : count_(std::make_shared<std::uint64_t>(0)), lines_(std::make_shared<std::vector<std::string>>()) {
    // The listener holds its own references, so a line logged while this is torn down stays safe.
    Log::SetListener([count = count_, lines = lines_](const LogLine& line) {
        if (line.level != LogLevel::Error) return;
        // The count goes on after the kept lines are full: 25 errors give a count of 25 and 20
        // lines.
        ++*count;
        if (lines->size() < kKept) lines->push_back(line.text);
    });
}

// Clears the listener instead of putting an earlier one back, so two watches should not overlap.
LogErrorWatch::~LogErrorWatch() { Log::SetListener(nullptr); }

std::string MonkeyResult::Summary(std::uint64_t seed, std::uint64_t errors) const {
    std::string scenes;
    for (const std::string& s : scenesVisited) scenes += (scenes.empty() ? "" : ",") + s;
    char time[32];
    std::snprintf(time, sizeof time, "%.1f", gameSeconds);
    return "monkey: seed " + std::to_string(seed) + ", " + std::to_string(steps) + " steps, " +
           std::to_string(scenesVisited.size()) + " scenes visited (" + scenes + "), " + time + " s of game time, " +
           std::to_string(relaunches) + " relaunches, " + std::to_string(errors) + " errors, ended in " + finalScene;
}

// The generator is seeded from the member, since the parameter has been moved from by then;
// `options_` must stay declared before `random_`.
Monkey::Monkey(Application& app, MonkeyOptions options)
    : app_(app), options_(std::move(options)), random_(options_.seed) {}

MonkeyResult Monkey::Run() {
    const std::int64_t firstTick = app_.TicksRun();
    // A fixed local date for the run (somewhere in a year, by seed), so timers and dates replay too.
    const DateTime date = DateTime{2024, 1, 1, 0, 0, 0}.AddSeconds(random_.Range(0, 366 * 24 * 3600));
    // Set before the first scene starts, and recorded below, so that scene code reading the date
    // at startup sees the same one in a replay.
    app_.clock().Set(date);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                  date.minute, date.second);
    app_.RecordCommand("clock set \"" + std::string(text) + "\"");

    std::vector<std::string> segments = options_.scenes;
    if (segments.empty()) segments.push_back(app_.world().activeSceneName());
    const int count = static_cast<int>(segments.size());
    for (int i = 0; i < count; ++i) {
        // Every segment opens a fresh run, the first too: the replay starts the same way.
        StartScene(segments[static_cast<size_t>(i)]);
        // The remainder goes to the first segments: 2000 steps over 3 scenes give 667, 667 and
        // 666. With fewer steps than scenes the last ones are opened but not played.
        const int steps = options_.steps / count + (i < options_.steps % count ? 1 : 0);
        for (int s = 0; s < steps; ++s) {
            // A step is one whole action, which may last many ticks.
            Play(Pick());
            ++result_.steps;
            // A quit may have cut the action short with a pointer or key still down; the fresh run
            // takes over from there.
            if (app_.QuitRequested()) Relaunch();
        }
    }
    result_.gameSeconds = static_cast<double>(app_.TicksRun() - firstTick) * app_.TickLength();
    result_.finalScene = app_.world().activeSceneName();
    return result_;
}

void Monkey::StartScene(const std::string& scene) {
    // Remembered so that Relaunch() returns to the scene this segment began with, not the one in
    // which the game quit.
    segmentScene_ = scene;
    app_.RecordCommand("app restart " + scene);
    app_.EndRun(RunEnd::Graceful);
    app_.StartRun(scene);
    // Lists the scene as visited even if no tick is ever played in it.
    NoteScene();
}

void Monkey::Relaunch() {
    ++result_.relaunches;
    StartScene(segmentScene_);
}

void Monkey::NoteScene() {
    const std::string& now = app_.world().activeSceneName();
    // `scene_` starts empty, so the first named scene counts as a change. Going back to an earlier
    // scene restarts the tick count but does not list the scene again.
    if (now != scene_) {
        scene_ = now;
        sceneTicks_ = 0;
        if (std::find(result_.scenesVisited.begin(), result_.scenesVisited.end(), now) == result_.scenesVisited.end())
            result_.scenesVisited.push_back(now);
    }
}

bool Monkey::Step() {
    // Refuses to tick a game that has already asked to quit; the second check below catches a quit
    // made during this tick.
    if (app_.QuitRequested()) return false;
    app_.Step();
    // Counted before NoteScene(), which sets it back to zero if this tick changed the scene.
    ++sceneTicks_;
    NoteScene();
    return !app_.QuitRequested();
}

Monkey::Action Monkey::Pick() {
    // Measured in units of 60 seconds. At one minute Back gains 8, making it 11 of 109; from five
    // minutes on it gains the full 40, making it 43 of 141.
    const double stuck = static_cast<double>(sceneTicks_) * app_.TickLength() / kStuckSeconds;
    // Once stuck, the back key's weight grows with every further stretch of time.
    const int backBoost = stuck >= 1 ? static_cast<int>(std::min(40.0, 8.0 * stuck)) : 0;
    int total = 0;
    for (const Weighted& w : kWeights) total += w.weight + (w.action == Action::Back ? backBoost : 0);
    // The roll lies below `total`, and each weight is taken off until it goes negative. A roll of
    // 40 becomes 4 after TapTarget and -8 after TapAnywhere, which is picked. Both loops must add
    // the same boost, or the shares no longer match the total.
    int roll = random_.Range(0, total);
    for (const Weighted& w : kWeights) {
        roll -= w.weight + (w.action == Action::Back ? backBoost : 0);
        if (roll < 0) return w.action;
    }
    return Action::Wait;
}

Vec2 Monkey::Clamp(Vec2 p) const {
    const Vec2 screen = app_.world().sceneSettings().referenceResolution;
    return Hundredths(Vec2(std::clamp(p.x, 0.0f, screen.x), std::clamp(p.y, 0.0f, screen.y)));
}

Vec2 Monkey::AnyPoint() {
    const Vec2 screen = app_.world().sceneSettings().referenceResolution;
    return Hundredths(Vec2(random_.Range(0.0f, screen.x), random_.Range(0.0f, screen.y)));
}

int Monkey::Ticks(int at60) const {
    // At 30 ticks per second a drawn 20 becomes 10. The minimum of 1 keeps a short duration from
    // vanishing: 1 at 20 per second rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(at60 * app_.options().framesPerSecond / 60.0)));
}

// One gesture in five comes from the mouse, the others from pointer 0. Callers draw the id once
// and keep it from press to release.
int Monkey::PointerId() { return random_.Range(0, 5) == 0 ? Input::kMouse : 0; }

void Monkey::Pointer(int kind, int id, Vec2 p) { app_.Pointer(kind, id, p.x, p.y); }

void Monkey::Play(Action action) {
    std::vector<MonkeyTarget> targets;
    if (action == Action::TapTarget || action == Action::DragTarget || action == Action::LongPress) {
        targets = FindMonkeyTargets(app_.world(), random_);
        if (action == Action::DragTarget) {
            std::vector<MonkeyTarget> draggable;
            for (const MonkeyTarget& t : targets)
                if (t.draggable) draggable.push_back(t);
            // Nothing that drags: drag from any target instead.
            if (!draggable.empty()) targets.swap(draggable);
        }
        // With no targets, DragTarget becomes DragAnywhere, while TapTarget and LongPress become
        // TapAnywhere. This must come before pickTarget() is used, since that needs a non-empty
        // list.
        if (targets.empty()) action = action == Action::DragTarget ? Action::DragAnywhere : Action::TapAnywhere;
    }
    auto pickTarget = [&] { return targets[static_cast<size_t>(random_.Range(0, static_cast<int>(targets.size())))].point; };

    switch (action) {
        case Action::TapTarget:
        case Action::TapAnywhere: {
            const Vec2 p = action == Action::TapTarget ? pickTarget() : AnyPoint();
            const int id = PointerId();
            Pointer(kDown, id, p);
            // The tick between press and release lets the game see the two apart. When Step()
            // reports a quit the gesture is dropped without a release, and Run() relaunches.
            if (!Step()) return;
            // Now and then a finger lingers a few ticks before it lifts.
            for (int hold = random_.Range(0, 4) == 0 ? Ticks(random_.Range(1, 8)) : 0; hold > 0; --hold)
                if (!Step()) return;
            Pointer(kUp, id, p);
            // Lets the game handle the release; the result can be ignored because Run() checks for
            // a quit after each action.
            Step();
            return;
        }
        case Action::LongPress: {
            const Vec2 p = targets.empty() ? AnyPoint() : pickTarget();
            const int id = PointerId();
            Pointer(kDown, id, p);
            // Holds for 20 to 119 ticks at 60 per second, a third of a second to about two
            // seconds.
            for (int hold = Ticks(random_.Range(20, 120)); hold > 0; --hold)
                if (!Step()) return;
            Pointer(kUp, id, p);
            Step();
            return;
        }
        case Action::DragTarget:
        case Action::DragAnywhere: {
            const Vec2 from = action == Action::DragTarget ? pickTarget() : AnyPoint();
            Vec2 to = AnyPoint();
            // One target drag in three. The targets are searched again because the earlier list
            // may have been narrowed to draggable ones, and a drop place need not be draggable.
            if (action == Action::DragTarget && random_.Range(0, 3) == 0) {
                // Onto another target: drop items where they may belong.
                const std::vector<MonkeyTarget> all = FindMonkeyTargets(app_.world(), random_);
                if (!all.empty()) to = all[static_cast<size_t>(random_.Range(0, static_cast<int>(all.size())))].point;
            }
            const int id = PointerId();
            const int moves = Ticks(random_.Range(2, 45));
            const float wobble = random_.Range(0, 3) == 0 ? random_.Range(5.0f, 60.0f) : 0.0f;
            Pointer(kDown, id, from);
            if (!Step()) return;
            Vec2 at = from;
            for (int m = 1; m <= moves; ++m) {
                // Runs from 1/moves up to exactly 1, so from x = 100 to 300 in 4 moves the pointer
                // visits 150, 200, 250 and 300.
                const float f = static_cast<float>(m) / static_cast<float>(moves);
                Vec2 p = from + (to - from) * f;
                // The last move gets no wobble, so the drag ends on its destination.
                if (wobble > 0 && m < moves) p += Vec2(random_.Range(-wobble, wobble), random_.Range(-wobble, wobble));
                at = Clamp(p);
                Pointer(kMove, id, at);
                if (!Step()) return;
            }
            for (int hold = random_.Range(0, 3) == 0 ? Ticks(random_.Range(1, 30)) : 0; hold > 0; --hold)
                if (!Step()) return;
            // Lifts at the last point sent, so the release itself adds no movement.
            Pointer(kUp, id, at);
            Step();
            return;
        }
        case Action::Pinch: {
            const Vec2 screen = app_.world().sceneSettings().referenceResolution;
            const Vec2 centre = Hundredths(Vec2(random_.Range(screen.x * 0.2f, screen.x * 0.8f),
                                                random_.Range(screen.y * 0.2f, screen.y * 0.8f)));
            // Half a turn covers every direction, because the two fingers lie on opposite sides of
            // the centre.
            const float angle = random_.Range(0.0f, 3.14159265f);
            const Vec2 dir(std::cos(angle), std::sin(angle));
            const float startHalf = random_.Range(40.0f, 220.0f);
            const float scale = random_.Range(0.3f, 2.5f);
            const int moves = Ticks(random_.Range(3, 40));
            auto place = [&](float half, int kind) {
                // Each finger is clamped by itself, so near an edge the pair may no longer be
                // symmetric about the centre.
                Pointer(kind, 0, Clamp(centre - dir * half));
                Pointer(kind, 1, Clamp(centre + dir * half));
            };
            place(startHalf, kDown);
            if (!Step()) return;
            for (int m = 1; m <= moves; ++m) {
                // The half distance goes in even steps from startHalf to startHalf * scale: 100
                // with scale 2 over 4 moves gives 125, 150, 175 and 200.
                place(startHalf * (1.0f + (scale - 1.0f) * static_cast<float>(m) / static_cast<float>(moves)), kMove);
                if (!Step()) return;
            }
            place(startHalf * scale, kUp);
            Step();
            return;
        }
        case Action::Back:
            // As the driver's `key Cancel`.
            app_.Key("escape", true);
            if (!Step()) return;
            // Released a tick after the press, so the game sees the key held for one tick.
            app_.Key("escape", false);
            Step();
            return;
        case Action::Away: {
            // The player leaves the game for a while (seconds to two days) and comes back.
            const int seconds = random_.Range(0, 2) == 0 ? random_.Range(1, 600) : random_.Range(600, 2 * 24 * 3600);
            // Each command is recorded just before it is carried out. The clock moves while the
            // game is paused, with no tick in between, so the game meets the whole absence at once
            // on resuming. Half the absences last under ten minutes, the rest up to two days.
            app_.RecordCommand("app pause");
            app_.Pause(true);
            app_.RecordCommand("clock advance " + std::to_string(seconds));
            app_.clock().Advance(seconds);
            app_.RecordCommand("app resume");
            app_.Pause(false);
            Step();
            return;
        }
        case Action::Wait:
            for (int n = Ticks(random_.Range(1, 20)); n > 0; --n)
                if (!Step()) return;
            return;
        case Action::LongWait:
            // Half a second to about four seconds, against under a third of a second for Wait,
            // giving longer animations and timers time to run out.
            for (int n = Ticks(random_.Range(30, 240)); n > 0; --n)
                if (!Step()) return;
            return;
    }
}

}  // namespace engine
