// Fixture of the kit tests for draggables, the hint hand and the progress bar:
// the physics test world (canvas, event system, physics) plus animation, the
// kit's own types and animation controllers, a "Canvas/TopLimit" line, and
// builders for items and trigger targets.
#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/interaction/DragableObject.h"
#include "game/interaction/GameProgressBar.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemDragAndDrop.h"
#include "game/interaction/ItemHoldForPeriodOfTIme.h"
#include "game/interaction/TutorialController.h"
#include "tests/engine/test_physics_world.h"

namespace game::test {

using engine::BoxCollider2D;
using engine::GameObject;
using engine::Log;
using engine::Vec2;
using engine::Vec3;

// A plain draggable that counts the calls of its three hooks.
class CountingDragable final : public DragableObject {
public:
    int begins = 0, drags = 0, ends = 0;
    void BeginDragMethod() override { ++begins; }
    void DragMethod() override { ++drags; }
    void EndDragMethod() override { ++ends; }
    static void Reflect(engine::TypeBuilder<CountingDragable>& t) { t.Name("CountingDragable").Base<DragableObject>(); }
};

class DragableKitWorld : public engine::test::PhysicsWorld {
public:
    // Pointer moves, beside the physics world's object moves of the same name.
    using engine::test::PhysicsWorld::MoveTo;
    using engine::test::UiTestWorld::MoveTo;
    static constexpr float kTopLimit = 300;

    void SetUp() override {
        PhysicsWorld::SetUp();
        engine::RegisterAnimationTypes(types_);
        world().AddSystem(engine::MakeAnimationSystem());
        RegisterDragableTypes(types_);
        types_.Register<CountingDragable>();
        namespace fs = std::filesystem;
        fs::create_directories(dir_ / "assets" / "anim");
        for (const char* name : {"kit_hand.json", "kit_item.json"})
            fs::copy_file(fs::path(PW_ASSET_DIR) / "anim" / name, dir_ / "assets" / "anim" / name,
                          fs::copy_options::overwrite_existing);
        Box("TopLimit", {0, kTopLimit}, {10, 10});
    }

    // An item under `parent` (the canvas by default): image, collider and a draggable
    // of type T set up by `setup` before it wakes; it has started when this returns.
    template <class T>
    T* MakeItem(const std::string& name, Vec2 at, const std::function<void(T&)>& setup = {}, GameObject* parent = nullptr,
                Vec2 size = {80, 80}) {
        GameObject* o = Box(name, at, size, parent);
        o->SetActive(false);
        o->AddComponent<engine::Image>();
        o->AddComponent<BoxCollider2D>();
        T* item = o->AddComponent<T>();
        if (setup) setup(*item);
        o->SetActive(true);
        Tick();
        return item;
    }
    // A trigger target that follows its rectangle, with an image and, when asked, a kinematic body.
    BoxCollider2D* Target(const std::string& name, Vec2 at, bool body = false, Vec2 size = {100, 100}) {
        GameObject* o = ImageBox(name, at, size);
        if (body) o->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetIsTrigger(true);
        return box;
    }

    // Press on `at` and move a little, so that the item under it is being dragged.
    void Grab(Vec2 at) {
        Down(at);
        MoveTo(at + Vec2{15, 0});
    }
    void Seconds(float seconds) { Tick(static_cast<int>(std::lround(seconds * 60))); }

    static Vec2 Where(const engine::Component& c) { return Vec2(c.transform().position()); }
    static Vec2 Where(const GameObject* o) { return Vec2(o->transform().position()); }
};

}  // namespace game::test
