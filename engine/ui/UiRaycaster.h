// Finds the UI graphics under a screen point, topmost first: higher canvas
// sorting order first, then whatever is drawn later (later in hierarchy order).
#pragma once

#include "engine/input/PointerEvents.h"

namespace engine {

// A graphic can be hit when it is active and enabled, a raycast target, inside an
// enabled canvas, under no enabled canvas group that turns raycasts off, inside
// every enabled mask above it, and the point lies on its rectangle.
class UiRaycaster final : public PointerRaycaster {
public:
    void Raycast(World& world, Vec2 screen, std::vector<RaycastHit>& out) override;
};

}  // namespace engine
