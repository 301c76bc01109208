// Fixture of the drag-kit tests: the physics test world (canvas, event system,
// 2D physics) plus the animation, effect and kit types, and builders for
// trigger targets with an "Indicator" child and for draggable items.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/fx/Fx.h"
#include "engine/fx/ParticleSystem.h"
#include "game/interaction/BasicEffects.h"
#include "game/interaction/DragSystemEffects.h"
#include "game/interaction/GameObjectEvents.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemDrag.h"
#include "game/interaction/ItemDragEvents.h"
#include "game/interaction/OtherBasicEffects.h"
#include "game/interaction/TargetConditions.h"
#include "game/interaction/TargetItem.h"
#include "tests/engine/test_physics_world.h"

namespace game::test {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Log;
using engine::LogLevel;
using engine::Vec2;
using engine::Vec3;

// Where an item waits, well away from every target.
inline constexpr Vec2 kAway{-300, 0};

class KitWorld : public engine::test::PhysicsWorld {
public:
    using engine::test::UiTestWorld::MoveTo;  // the pointer move, besides the physics world's object move

    void SetUp() override {
        PhysicsWorld::SetUp();
        engine::RegisterAnimationTypes(types_);
        engine::RegisterFxTypes(types_);
        RegisterItemDragTypes(types_);
    }

    // A UI trigger target with an image and, unless told otherwise, a hidden "Indicator" child.
    GameObject* TargetObject(const std::string& name, Vec2 center, Vec2 size = {200, 200}, bool indicator = true) {
        GameObject* o = ImageBox(name, center, size);
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        if (indicator) Box("Indicator", {0, 0}, {20, 20}, o)->SetActive(false);
        return o;
    }
    template <class C>
    C* Target(const std::string& name, Vec2 center, Vec2 size = {200, 200}) {
        return TargetObject(name, center, size)->AddComponent<C>();
    }
    // A 40 x 40 UI item with an image and a trigger box, under `parent` (the canvas by default).
    template <class D = ItemDrag>
    D* Item(const std::string& name, Vec2 center, std::vector<Collider2D*> targets = {}, GameObject* parent = nullptr) {
        GameObject* o = ImageBox(name, center, {40, 40}, parent);
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        D* d = o->AddComponent<D>();
        for (Collider2D* t : targets) d->targets.emplace_back(t);
        return d;
    }
    static Collider2D* ColliderOf(const engine::Component* c) { return c->GetComponent<Collider2D>(); }

    // Puts an object's centre at a world point.
    static void Place(const engine::Component* c, Vec2 at) { c->transform().SetPosition(Vec3(at, c->transform().position().z)); }
    static Vec2 Where(const engine::Component* c) { return Vec2(c->transform().position()); }

    // Pointer input followed by exactly one physics step.
    void PointerStep(engine::PointerInput::Kind kind, Vec2 at, int id = 0) {
        Queue(kind, at, id);
        Step();
    }

    static int CountLog(std::string_view text, LogLevel level) {
        int n = 0;
        for (const auto& line : Log::Lines())
            if (line.level == level && line.text.find(text) != std::string::npos) ++n;
        return n;
    }
    static int CountInfo(std::string_view text) { return CountLog(text, LogLevel::Info); }
};

}  // namespace game::test
