// Small pieces the two kit draggables share: where the pointer is in the
// world, a clamped interpolation, and the "Indicator" child of a target.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class Collider2D;
class World;
}  // namespace engine

namespace game::itemdrag {

// The main camera's conversion of a screen point at depth 0 (the screen
// centre's mapping when the scene has no camera).
engine::Vec3 ScreenToWorldPoint(const engine::World& world, engine::Vec2 screen);

// From `from` towards `to` by `t`, with t kept within 0..1.
engine::Vec3 Lerp(const engine::Vec3& from, const engine::Vec3& to, float t);

// Shows or hides the target's child "Indicator"; a target without one is logged.
void ShowIndicator(engine::Collider2D& target, bool show);

}  // namespace game::itemdrag
