// The one mapping between screen points (reference pixels, origin bottom-left)
// and world coordinates (origin at the screen centre). A camera may refine it later.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

inline Vec2 ScreenToWorld(Vec2 screen, Vec2 referenceResolution) { return screen - referenceResolution * 0.5f; }
inline Vec2 WorldToScreen(Vec2 worldPoint, Vec2 referenceResolution) { return worldPoint + referenceResolution * 0.5f; }

inline Vec2 ScreenToWorld(const World& world, Vec2 screen) {
    return ScreenToWorld(screen, world.sceneSettings().referenceResolution);
}
inline Vec2 WorldToScreen(const World& world, Vec2 worldPoint) {
    return WorldToScreen(worldPoint, world.sceneSettings().referenceResolution);
}

}  // namespace engine
