// Small pieces the car wash's tools, level flow and vehicle share.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Animator;
class GameObject;
class Graphic;
class Transform;
class World;
}  // namespace engine

namespace game {
class CarWashSoundManager;
}

namespace game::carwash {

CarWashSoundManager* Sounds(engine::World& world);

// Distance in the hall plane; depth does not count.
float Distance2D(const engine::Vec3& a, const engine::Vec3& b);

// Shown alpha stays in 0..1; the values the fades compute may go past it.
void SetAlpha(engine::Graphic* g, float a);

// Sets an animation bool only on an animator that runs.
void SetAnimBool(engine::Animator* a, const char* name, bool on);

// The grab: where the tool stands from the pointer's world point.
engine::Vec3 GrabOffset(engine::World& world, const engine::Transform& tool, engine::Vec2 screen);
// The pointer's world point plus the grab offset, the tool's depth kept.
engine::Vec3 Dragged(engine::World& world, const engine::Transform& tool, engine::Vec2 screen,
                     const engine::Vec3& offset);

// The object at `path` even while it or a parent is switched off: the tools and
// the tank may start hidden. A plain look-up first, then any object whose path
// is or ends with it.
engine::GameObject* FindIncludingHidden(engine::World& world, const std::string& path);

}  // namespace game::carwash
