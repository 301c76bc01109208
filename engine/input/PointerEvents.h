// What the event system hands to components about one pointer, the handler
// interfaces components inherit to receive pointer events, and the raycaster
// interface through which UI and world objects are found under a pointer.
#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class World;

// Positions are screen points: reference pixels, origin bottom-left (see Screen.h).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};              // since the previous event of this pointer
    GameObject* pointerPress = nullptr;  // receives up and click
    GameObject* pointerDrag = nullptr;   // receives the drag events
    bool dragging = false;
    GameObject* pointerEnter = nullptr;  // the object currently under the pointer
    bool eligibleForClick = false;
    // An InitializePotentialDrag handler may clear this to start dragging on the first move.
    bool useDragThreshold = true;
};

struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
// Sent at press time to the object that would be dragged.
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};

struct RaycastHit {
    GameObject* object = nullptr;
    Vec2 worldPosition{0, 0};
    int sortingOrder = 0;  // of the canvas, for UI hits
    int depth = 0;         // drawing order within the raycaster; higher is on top
    bool ui = false;
};

// Finds what lies under a screen point and appends it topmost first. The event
// system asks the UI raycaster first, then the added ones in order.
class PointerRaycaster {
public:
    virtual ~PointerRaycaster() = default;
    virtual void Raycast(World& world, Vec2 screen, std::vector<RaycastHit>& out) = 0;
};

}  // namespace engine
