// Routes each frame's pointer events to the objects under the pointers: press,
// release, click, drag and hover. The app adds one to the world; game code finds
// it with world.GetSystem<EventSystem>().
//
// Routing, per pointer id:
//  - down: the topmost hit (UI before world raycasters) is found; pointerPress is the
//    first object from the hit upward with a PointerDownHandler, or else with a
//    PointerClickHandler; pointerDrag the first with a BeginDrag or Drag handler,
//    which gets OnInitializePotentialDrag at once.
//  - move: once the pointer is pixelDragThreshold from where it went down (or at once
//    if a handler cleared useDragThreshold), pointerDrag gets OnBeginDrag, then OnDrag
//    on each move. If that is another object than pointerPress, the press ends there:
//    pointerPress gets OnPointerUp and there will be no click (buttons in a scroll list).
//  - up: pointerPress gets OnPointerUp, and OnPointerClick when the object under the
//    pointer bubbles up to the same click handler; pointerDrag gets OnEndDrag.
//  - enter/exit follow the object under the pointer and its ancestors. A touch leaves
//    everything when it lifts; the mouse keeps hovering.
// Events reach only enabled components of active objects.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    float pixelDragThreshold = 10;  // screen pixels
    bool enabled = true;            // false: presses end without clicks and events are dropped

    // Everything under a screen point, topmost first: UI hits, then the added raycasters'.
    std::vector<RaycastHit> RaycastAll(Vec2 screenPoint);
    // Whether the pointer's last known position is over a UI graphic. A touch is known
    // while it is down and in the frame it lifts; the mouse once it has sent an event.
    bool IsPointerOverUI(int pointerId = -1);
    // Ends any drag of `object` now: it gets OnEndDrag (so begin and end stay paired),
    // then gets nothing more from that pointer until it lifts; the press will not click.
    // Returns whether a drag was ended or a potential one dropped.
    bool CancelDrag(GameObject* object);
    // The current state of a pointer that is down (or just lifted); null otherwise.
    const PointerEventData* PointerData(int pointerId) const;

    // Raycasters for world objects (physics); asked after the UI, in the order added.
    // A raycaster must be removed before it is destroyed.
    void AddRaycaster(PointerRaycaster& raycaster);
    void RemoveRaycaster(PointerRaycaster& raycaster);

    void BeforeUpdate(World& world) override;
    void SceneChanged(World& world) override;

private:
    struct Pointer;
    Pointer* PointerFor(int id, bool create);
    void Down(Pointer& p, Vec2 position);
    void Move(Pointer& p, Vec2 position);
    void Release(Pointer& p, Vec2 position, bool mayClick);
    void Forget(Pointer& p);  // ends press, drag and hover without a click
    void Hover(Pointer& p, GameObject* hit);
    GameObject* TopHit(Vec2 screenPoint);
    template <class H>
    void Send(Pointer& p, GameObject* target, void (H::*handler)(PointerEventData&));

    World& world_;
    std::unique_ptr<PointerRaycaster> ui_;
    std::vector<PointerRaycaster*> raycasters_;
    std::map<int, std::unique_ptr<Pointer>> pointers_;
};

}  // namespace engine
