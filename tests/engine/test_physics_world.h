// Fixture of the physics tests: the UI test world (canvas, event system) plus
// the physics types and system, layers for the matrix tests, builders for UI
// and world colliders, one-step ticks, and a probe that notes every contact
// and mouse callback as "Who.Event(Other)".
#pragma once

#include <functional>
#include <string>

#include "UiTestWorld.h"
#include "engine/physics/Physics.h"

namespace engine::test {

class ContactProbe;
// Called after every callback a contact probe notes; tests act inside callbacks through it.
inline std::function<void(ContactProbe&, std::string_view event, Collider2D* other)>& ContactHook() {
    static std::function<void(ContactProbe&, std::string_view, Collider2D*)> hook;
    return hook;
}

class ContactProbe final : public Component {
public:
    std::string label;
    bool sawFixedStep = true;  // every contact callback came inside a physics step
    float stayDelta = -1;      // deltaTime() seen in the last stay
    Collision2D lastCollision;

    std::string Who() const { return label.empty() ? gameObject().name() : label; }

    void OnTriggerEnter2D(Collider2D& other) override { Contact("TriggerEnter", other); }
    void OnTriggerStay2D(Collider2D& other) override {
        stayDelta = world().time().deltaTime();
        Contact("TriggerStay", other);
    }
    void OnTriggerExit2D(Collider2D& other) override { Contact("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        lastCollision = c;
        Contact("CollisionEnter", *c.collider);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        lastCollision = c;
        Contact("CollisionExit", *c.collider);
    }
    void OnMouseDown() override { Mouse("MouseDown"); }
    void OnMouseDrag() override { Mouse("MouseDrag"); }
    void OnMouseUp() override { Mouse("MouseUp"); }

    static void Reflect(TypeBuilder<ContactProbe>& t) { t.Name("ContactProbe").Field("label", &ContactProbe::label); }

private:
    void Contact(const char* what, Collider2D& other) {
        if (!world().time().inFixedStep) sawFixedStep = false;
        Note(Who() + "." + what + "(" + other.gameObject().name() + ")");
        if (auto& hook = ContactHook()) hook(*this, what, &other);
    }
    void Mouse(const char* what) {
        Note(Who() + "." + what);
        if (auto& hook = ContactHook()) hook(*this, what, nullptr);
    }
};

// A world object that takes presses through the event system.
class PressProbe final : public Component, public PointerDownHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note(gameObject().name() + ".down"); }
    static void Reflect(TypeBuilder<PressProbe>& t) { t.Name("PressProbe"); }
};

class PhysicsWorld : public UiTestWorld {
public:  // public so that table rows (lambdas) can use the helpers
    using UiTestWorld::Box;
    using UiTestWorld::canvas;
    using UiTestWorld::events;
    using UiTestWorld::ImageBox;

    void SetUp() override {
        UiTestWorld::SetUp();
        RegisterPhysicsTypes(types_);
        types_.Register<ContactProbe>();
        types_.Register<PressProbe>();
        ContactHook() = nullptr;
        world().SetLayerNames(
            {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "Paint", "Octopus", "Fish"});
        physics_ = static_cast<PhysicsSystem*>(&world().AddSystem(MakePhysicsSystem(world())));
    }
    void TearDown() override {
        ContactHook() = nullptr;
        UiTestWorld::TearDown();
    }

    PhysicsSystem& physics() { return *physics_; }

    // Exactly one physics step (and one frame).
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world().Tick(world().time().fixedDeltaTime);
    }

    // A UI rectangle under the canvas with a box collider that follows its rectangle and a probe.
    GameObject* UiCollider(const std::string& name, Vec2 center, Vec2 size, bool trigger,
                           GameObject* parent = nullptr) {
        GameObject* o = Box(name, center, size, parent);
        o->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
        o->AddComponent<ContactProbe>();
        return o;
    }
    // A world object with a box collider of the given size and a probe.
    GameObject* WorldBox(const std::string& name, Vec2 position, Vec2 size, bool trigger = false,
                         GameObject* parent = nullptr) {
        GameObject* o = world().CreateObject(name, parent);
        o->transform().SetPosition(Vec3(position, 0));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        o->AddComponent<ContactProbe>();
        return o;
    }
    GameObject* Ball(const std::string& name, Vec2 position, float radius,
                     RigidbodyType2D type = RigidbodyType2D::Dynamic) {
        GameObject* o = world().CreateObject(name);
        o->transform().SetPosition(Vec3(position, 0));
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        o->AddComponent<Rigidbody2D>()->bodyType = type;
        o->AddComponent<ContactProbe>();
        return o;
    }
    static void MoveTo(GameObject* o, Vec2 position) { o->transform().SetPosition(Vec3(position, 0)); }
    static Vec2 PositionOf(const GameObject* o) { return Vec2(o->transform().position()); }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& colliders) {
        std::vector<std::string> out;
        for (const Collider2D* c : colliders) out.push_back(c->gameObject().name());
        return out;
    }
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& line : Log::Lines())
            if (line.level == LogLevel::Error) out.push_back(line.text);
        return out;
    }

private:
    PhysicsSystem* physics_ = nullptr;
};

}  // namespace engine::test
