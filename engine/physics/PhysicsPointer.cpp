// Pointer hits on colliders: world hits for the event system, and the collider
// mouse callbacks, which follow the press whatever the event system does.
#include "engine/physics/PhysicsPointer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

// The receivers are gathered as Refs before the first call, since a callback may add or remove
// components and so upset a loop over the live list. Each Ref is resolved again just before its
// call, which skips a component that an earlier callback destroyed or disabled.
void SendMouse(GameObject* o, void (Component::*callback)()) {
    if (!o || !o->IsAlive() || !o->activeInHierarchy()) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& c : o->components()) receivers.emplace_back(c.get());
    for (const Ref<Component>& r : receivers)
        if (Component* c = r.get(); c && c->isActiveAndEnabled()) (c->*callback)();
}

// The mouse and the first touch drive the collider mouse callbacks.
bool IsPrimary(int pointerId) { return pointerId == Input::kMouse || pointerId == 0; }

}  // namespace

int PhysicsPointer::HitMask(World& world) const {
    // A negative index means there is no such layer, and then nothing is masked out. The range
    // test also keeps the shift within 32 bits. With the layer at index 2 the mask is ~(1 << 2):
    // each bit set but bit 2.
    const int ignored = world.LayerFromName("Ignore Raycast");
    return ignored < 0 || ignored > 31 ? PhysicsSystem::kAllLayers : static_cast<int>(~(1u << ignored));
}

void PhysicsPointer::Raycast(World& world, Vec2 screen, std::vector<RaycastHit>& out) {
    const Vec2 point = ScreenToWorld(world, screen);
    std::vector<GameObject*> objects;
    for (const RaycastHit2D& hit : physics_.PickAll(point, HitMask(world))) {
        GameObject* o = hit.gameObject();
        if (o->transform().IsRect()) continue;  // UI objects are the UI raycaster's
        if (std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    }
    // The fourth value falls from the number of objects to 1, so three objects get 3, 2 and 1 and
    // the topmost-first order of PickAll is kept in the numbers.
    for (size_t i = 0; i < objects.size(); ++i)
        out.push_back({objects[i], point, 0, static_cast<int>(objects.size() - i), false});
}

void PhysicsPointer::Route(World& world) {
    std::vector<int> wentDown;
    for (const PointerInput& e : world.input().frameEvents()) {
        if (!IsPrimary(e.pointerId)) continue;
        if (e.kind == PointerInput::Kind::Down) {
            if (auto it = presses_.find(e.pointerId); it != presses_.end()) {
                const Ref<GameObject> lost = it->second;  // its release never came
                // The Ref was copied out first because erasing the entry destroys the one in the
                // map.
                presses_.erase(it);
                SendMouse(lost.get(), &Component::OnMouseUp);
            }
            const RaycastHit2D hit = physics_.Pick(ScreenToWorld(world, e.position), HitMask(world));
            // A press on nothing leaves no entry, so its drags and release find nothing to call
            // either.
            if (!hit) continue;
            presses_[e.pointerId].Reset(hit.gameObject());
            wentDown.push_back(e.pointerId);
            SendMouse(hit.gameObject(), &Component::OnMouseDown);
        } else if (e.kind == PointerInput::Kind::Up) {
            auto it = presses_.find(e.pointerId);
            if (it == presses_.end()) continue;
            const Ref<GameObject> pressed = it->second;
            presses_.erase(it);
            std::erase(wentDown, e.pointerId);
            SendMouse(pressed.get(), &Component::OnMouseUp);
        }
    }
    // Held through this frame: one drag a frame, from the frame after the press.
    std::vector<std::pair<int, Ref<GameObject>>> held(presses_.begin(), presses_.end());
    // This walks the copy in held, so a callback that leads to Forget or a changed presses_ cannot
    // invalidate the loop.
    for (const auto& [id, pressed] : held)
        if (std::find(wentDown.begin(), wentDown.end(), id) == wentDown.end())
            SendMouse(pressed.get(), &Component::OnMouseDrag);
}

void PhysicsSystem::BeforeUpdate(World& world) {
    ConnectPointer();
    pointer_->Route(world);
}

void PhysicsSystem::SceneChanged(World&) {
    // Presses from before the change are dropped without OnMouseUp.
    pointer_->Forget();
    ConnectPointer();
}

}  // namespace engine
