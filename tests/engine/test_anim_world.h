// Fixture of the animation tests: the core test world plus the animation
// types and system, a controller folder, and a component whose operations
// note what animation events called.
#pragma once

#include <memory>
#include <string>

#include "TestWorld.h"
#include "engine/anim/Animation.h"

namespace engine::test {

// Receives animation events; each notes "hooks.Op(arg)". Some act on the world.
class Hooks final : public Component {
public:
    void Mark(const std::string& s) { Note("hooks.Mark(" + s + ")"); }
    void Count(int n) { Note("hooks.Count(" + std::to_string(n) + ")"); }
    void Level(float v) { Note("hooks.Level(" + ArgToString(v) + ")"); }
    void Vanish() {
        Note("hooks.Vanish()");
        world().DestroyImmediate(&gameObject());
    }
    void Hide() {
        Note("hooks.Hide()");
        gameObject().SetActive(false);
    }
    void Replay(const std::string& state) {
        Note("hooks.Replay(" + state + ")");
        GetComponent<Animator>()->Play(state);
    }

    static void Reflect(TypeBuilder<Hooks>& t) {
        t.Name("Hooks")
            .Op("Mark", &Hooks::Mark)
            .Op("Count", &Hooks::Count)
            .Op("Level", &Hooks::Level)
            .Op("Vanish", &Hooks::Vanish)
            .Op("Hide", &Hooks::Hide)
            .Op("Replay", &Hooks::Replay);
    }
};

class AnimWorld : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterAnimationTypes(types_);
        types_.Register<Hooks>();
        world().AddSystem(MakeAnimationSystem());
        std::filesystem::create_directories(dir_ / "assets" / "anim");
    }

    void WriteController(const std::string& name, std::string_view json) { WriteAsset("anim/" + name + ".json", json); }
    // Copies tests/fixtures/anim/<name>.json into this test's assets.
    void UseFixtureController(const std::string& name) {
        std::filesystem::copy_file(std::filesystem::path(PW_TEST_FIXTURES) / "anim" / (name + ".json"),
                                   dir_ / "assets" / "anim" / (name + ".json"),
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // The Door fixture on "Door" (a probe, the animator, hooks, a second probe) with
    // children "Panel" and an inactive "Light".
    Animator* LoadDoor() {
        UseFixtureController("Door");
        Load("Doors", R"({"objects": [{"name": "Door", "components": [
            {"type": "Probe", "label": "door", "tint": "#336699ff"},
            {"type": "Animator", "controller": "Door"},
            {"type": "Hooks"},
            {"type": "Probe", "label": "door2"}],
          "children": [{"name": "Panel"}, {"name": "Light", "active": false}]}]})");
        return AnimatorAt("Door");
    }

    Animator* AnimatorAt(std::string_view path) {
        GameObject* o = world().Find(path);
        return o ? o->GetComponent<Animator>() : nullptr;
    }

    // An animator with an in-memory controller on a new object `name`.
    Animator* WithController(const std::string& name, std::string_view json) {
        std::string error;
        auto controller = AnimatorController::FromText(std::string(json), name + ".json", error);
        EXPECT_TRUE(controller) << error;
        GameObject* o = world().CreateObject(name);
        o->AddComponent<Hooks>();
        Animator* a = o->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }

    static int Warnings(std::string_view containing) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.level != LogLevel::Info && line.text.find(containing) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace engine::test
