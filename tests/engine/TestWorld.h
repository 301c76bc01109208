// Shared fixture of the engine core tests: a world with real platform
// services in a private temp folder, a headless platform that records calls,
// and a few reflected test components that note every callback they get.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Random.h"

namespace engine::test {

// Everything the probes saw, as "Who.Event", in order.
inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one list for the whole test program, shared by every
    // source file that includes this header. It keeps its notes from test to test unless it is
    // cleared, which SetUp and TearDown do.
    static std::vector<std::string> journal;
    return journal;
}
inline void Note(std::string line) { Journal().push_back(std::move(line)); }
inline int CountNotes(std::string_view line) {
    // Compares whole lines: "A.Ping" does not count "A.Pinged".
    return static_cast<int>(std::count(Journal().begin(), Journal().end(), line));
}
// Position of the first note equal to `line`, or -1.
inline int NoteIndex(std::string_view line) {
    auto it = std::find(Journal().begin(), Journal().end(), line);
    return it == Journal().end() ? -1 : static_cast<int>(it - Journal().begin());
}
inline std::vector<std::string> NotesStartingWith(std::string_view prefix) {
    std::vector<std::string> out;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    for (const auto& n : Journal())
        if (n.rfind(prefix, 0) == 0) out.push_back(n);
    return out;
}
inline std::vector<std::string> NotesEndingWith(std::string_view suffix) {
    std::vector<std::string> out;
    // The length is checked first because the subtraction is unsigned and would wrap round for a
    // note shorter than the suffix.
    for (const auto& n : Journal())
        if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(n);
    return out;
}

enum class Mood { Calm, Happy, Sleepy };
// The argument only selects the overload; its value is not used. The names must stay in the order
// of the enumerators, and the array size must grow with them.
constexpr std::array<std::string_view, 3> EnumNames(Mood) { return {"Calm", "Happy", "Sleepy"}; }

class Probe;
// Called after every callback a probe notes; tests use it to act inside callbacks.
inline std::function<void(Probe&, std::string_view)>& ProbeHook() {
    // Handed out by reference so that a test can assign its own function. An empty one means no
    // hook, which Probe::Event checks before calling.
    static std::function<void(Probe&, std::string_view)> hook;
    return hook;
}

// Each callback raises its counter, stores what it wants to remember and calls Event last. A hook
// therefore sees the probe already up to date, and a test can check either the counters or the
// order of the journal.
class Probe : public Component {
public:
    // Reflected.
    std::string label;
    int count = 0;
    float speed = 0;
    bool flag = false;
    Vec3 offset{0, 0, 0};
    Vec2 size{0, 0};
    Color tint{};
    Mood mood = Mood::Calm;
    Ref<GameObject> target;
    Ref<Probe> buddy;
    std::vector<Ref<GameObject>> targets;

    // Not reflected: what the callbacks saw.
    int awakes = 0, enables = 0, disables = 0, starts = 0, updates = 0, fixedUpdates = 0, lateUpdates = 0,
        destroys = 0, pings = 0;
    // Negative starting values cannot be mistaken for a measured frame time, so -1 means that the
    // callback has not run yet.
    float fixedDelta = -1, frameDelta = -1;
    Vec3 awakePosition{-99, -99, -99};

    // The label wins over the object's name, so two probes on one object can be told apart.
    // Changing the label changes the prefix of later notes only.
    std::string Who() const { return label.empty() ? gameObject().name() : label; }

    void Awake() override {
        ++awakes;
        // Remembers where the object stood when Awake ran, so a test can tell whether it was
        // placed before or after that moment.
        awakePosition = transform().position();
        Event("Awake");
    }
    void OnEnable() override {
        ++enables;
        Event("OnEnable");
    }
    void Start() override {
        ++starts;
        Event("Start");
    }
    void Update() override {
        ++updates;
        frameDelta = world().time().deltaTime();
        Event("Update");
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        // Reads the same deltaTime as Update does, but during the fixed step, so the two stored
        // values show what the clock reports in each phase.
        fixedDelta = world().time().deltaTime();
        Event("FixedUpdate");
    }
    void LateUpdate() override {
        ++lateUpdates;
        Event("LateUpdate");
    }
    void OnDisable() override {
        ++disables;
        Event("OnDisable");
    }
    void OnDestroy() override {
        ++destroys;
        Event("OnDestroy");
    }

    void Ping() {
        ++pings;
        Event("Ping");
    }
    void Add(int n) {
        count += n;
        Event("Add");
    }
    void Rename(const std::string& s) { label = s; }

    static void Reflect(TypeBuilder<Probe>& t) {
        t.Name("Probe")
            .Field("label", &Probe::label)
            .Field("count", &Probe::count)
            .Field("speed", &Probe::speed)
            .Field("flag", &Probe::flag)
            .Field("offset", &Probe::offset)
            .Field("size", &Probe::size)
            .Field("tint", &Probe::tint)
            .Field("mood", &Probe::mood)
            .Field("target", &Probe::target)
            .Field("buddy", &Probe::buddy)
            .Field("targets", &Probe::targets)
            .Op("Ping", &Probe::Ping)
            .Op("Add", &Probe::Add)
            .Op("Rename", &Probe::Rename);
    }

private:
    void Event(const char* what) {
        // The note is written before the hook runs, so a hook finds the current event already in
        // the journal. Nothing touches the probe after the hook returns, which lets a hook destroy
        // it.
        Note(Who() + "." + what);
        if (auto& hook = ProbeHook()) hook(*this, what);
    }
};

// A probe subtype: its fields come after the base's.
class Deluxe final : public Probe {
public:
    int extra = 0;
    static void Reflect(TypeBuilder<Deluxe>& t) { t.Name("Deluxe").Base<Probe>().Field("extra", &Deluxe::extra); }
};

// A silent component for look-ups.
class Tracker final : public Component {
public:
    int value = 0;
    static void Reflect(TypeBuilder<Tracker>& t) { t.Name("Tracker").Field("value", &Tracker::value); }
};

// Records requests instead of carrying them out, so a Quit under test does not end the test
// program and no browser opens.
class RecordingPlatform final : public Platform {
public:
    std::vector<std::string> calls;
    void OpenURL(std::string_view url) override { calls.push_back("OpenURL " + std::string(url)); }
    void Quit() override { calls.push_back("Quit"); }
    void SetScreenSleep(bool allowed) override { calls.push_back(allowed ? "SetScreenSleep on" : "SetScreenSleep off"); }
    void SetOrientation(Orientation o) override {
        // Every orientation other than Portrait is recorded as landscape.
        calls.push_back(o == Orientation::Portrait ? "SetOrientation portrait" : "SetOrientation landscape");
    }
};

class TestWorld : public ::testing::Test {
public:  // helpers are public so that table rows (lambdas) can use them
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The folder name joins the process id, the suite and the test, so tests running side by
        // side do not share files. Parameterised tests have slashes in their names, which would
        // otherwise turn into nested folders.
        std::string tag = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(tag.begin(), tag.end(), '/', '_');
        dir_ = std::filesystem::temp_directory_path() / ("pw-core-" + std::to_string(::getpid()) + "-" + tag);
        // A process id can come round again, so leftovers of an earlier run that did not reach
        // TearDown are removed first.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "assets" / "scenes");
        std::filesystem::create_directories(dir_ / "assets" / "prefabs");
        // The echo setting, the log, the journal and the hook belong to the whole process. The
        // first is saved for TearDown to restore, and the others are emptied so that no test sees
        // what another left.
        wasEcho_ = Log::Echo();
        Log::SetEcho(false);
        Log::Clear();
        Journal().clear();
        ProbeHook() = nullptr;

        // A fixed time makes results that depend on the date the same on every run.
        clock_.Set({2026, 3, 15, 9, 30, 0});
        prefs_ = std::make_unique<PrefStore>(dir_ / "prefs.txt", &clock_);
        data_ = std::make_unique<DataFolder>(dir_ / "data");
        types_.Register<Probe>();
        types_.Register<Deluxe>();
        types_.Register<Tracker>();
        Services services;
        services.prefs = prefs_.get();
        services.clock = &clock_;
        services.random = &random_;
        services.data = data_.get();
        services.platform = &platform_;
        services.assetRoot = dir_ / "assets";
        world_ = std::make_unique<World>(types_, services);
    }

    void TearDown() override {
        // The hook goes first, since it may refer to local variables of a test body that has
        // already ended. The world goes next, and the journal is cleared after it, so notes made
        // during the world's destruction are dropped too.
        ProbeHook() = nullptr;
        world_.reset();
        Journal().clear();
        Log::SetEcho(wasEcho_);
        std::filesystem::remove_all(dir_);
    }

    World& world() { return *world_; }

    void WriteAsset(const std::string& relative, std::string_view text) {
        // Opening a file does not create missing folders; only "scenes" and "prefabs" exist from
        // SetUp. Binary mode keeps line endings exactly as given.
        std::ofstream out(dir_ / "assets" / relative, std::ios::binary);
        out << text;
    }
    void WriteScene(const std::string& name, std::string_view json) { WriteAsset("scenes/" + name + ".json", json); }
    void WritePrefab(const std::string& name, std::string_view json) { WriteAsset("prefabs/" + name + ".json", json); }
    // Copies tests/fixtures/scenes/<name>.json into this test's assets.
    void UseFixtureScene(const std::string& name) {
        std::filesystem::copy_file(std::filesystem::path(PW_TEST_FIXTURES) / "scenes" / (name + ".json"),
                                   dir_ / "assets" / "scenes" / (name + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Writes and loads a scene; fails the test if it does not load.
    void Load(const std::string& name, std::string_view json) {
        WriteScene(name, json);
        // A failed assertion returns from this helper only. The calling test carries on, so it
        // must not take the loaded objects for granted.
        ASSERT_TRUE(world_->LoadSceneNow(name)) << LastError();
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick(kFrame);
    }

    GameObject* Obj(std::string_view path) { return world_->Find(path); }
    Probe* ProbeAt(std::string_view path) {
        GameObject* o = world_->Find(path);
        // Gives null both for an unknown path and for an object without a probe.
        return o ? o->GetComponent<Probe>() : nullptr;
    }
    // A new active root with a probe.
    Probe* Spawn(const std::string& name, GameObject* parent = nullptr) {
        return world_->CreateObject(name, parent)->AddComponent<Probe>();
    }

    static std::string LastError() {
        std::string last;
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Error) last = line.text;
        return last;
    }

    std::filesystem::path dir_;
    Clock clock_;
    Random random_{7};
    RecordingPlatform platform_;
    std::unique_ptr<PrefStore> prefs_;
    std::unique_ptr<DataFolder> data_;
    TypeRegistry types_;
    // Declared after the services and the registry it is built from. Members are destroyed in
    // reverse order, so the world goes before them even if TearDown did not run.
    std::unique_ptr<World> world_;

private:
    bool wasEcho_ = true;
};

}  // namespace engine::test
