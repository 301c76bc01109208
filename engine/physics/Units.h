// The one scale between world units (reference pixels) and the simulation's
// metres. Box2D is tuned for bodies of 0.1 to 10 m, our items are 50 to 500 px.
#pragma once

#include <box2d/b2_math.h>

#include "engine/core/Math.h"

namespace engine::physics {

inline constexpr float kPixelsPerMeter = 100.0f;

inline float ToMeters(float pixels) { return pixels / kPixelsPerMeter; }
inline float ToPixels(float meters) { return meters * kPixelsPerMeter; }
inline b2Vec2 ToMeters(Vec2 p) { return {p.x / kPixelsPerMeter, p.y / kPixelsPerMeter}; }
inline Vec2 ToPixels(const b2Vec2& m) { return {m.x * kPixelsPerMeter, m.y * kPixelsPerMeter}; }

}  // namespace engine::physics
