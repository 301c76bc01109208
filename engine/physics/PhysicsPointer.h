// The pointer's way into the physics world. As the event system's world
// raycaster it reports the colliders of world (non-UI) objects under a screen
// point, topmost first, after the UI has had its say. It also sends the collider
// mouse callbacks: OnMouseDown to the topmost collider's object under the mouse
// or first touch as it goes down (UI colliders included, whatever UI lies above),
// then OnMouseDrag every frame it stays down and OnMouseUp as it lifts, both to
// that same object. Objects on the "Ignore Raycast" layer are never hit.
#pragma once

#include <map>

#include "engine/core/Object.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class PhysicsSystem;

class PhysicsPointer final : public PointerRaycaster {
public:
    explicit PhysicsPointer(PhysicsSystem& physics) : physics_(physics) {}

    void Raycast(World& world, Vec2 screen, std::vector<RaycastHit>& out) override;
    // Sends this frame's mouse callbacks; called once a frame, before Update.
    void Route(World& world);
    void Forget() { presses_.clear(); }

private:
    int HitMask(World& world) const;

    PhysicsSystem& physics_;
    std::map<int, Ref<GameObject>> presses_;  // by pointer id: the object the press went to
};

}  // namespace engine
