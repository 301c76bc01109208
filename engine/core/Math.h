// Vector and colour types shared by the engine and the game.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;

// Components default to 1, so a default-constructed colour is opaque white. Equality compares the
// floats exactly.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& from, const Color& to, float t) {
        // Clamping first means t = 1.5 gives `to` itself rather than a colour beyond it.
        t = std::clamp(t, 0.0f, 1.0f);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// From `from` towards `to` by `t`, with t kept within 0..1.
inline Vec3 Lerp(const Vec3& from, const Vec3& to, float t) { return from + (to - from) * Clamp01(t); }

// Takes a step of maxDelta along the unit direction d / len, so repeated calls end exactly on the
// target instead of circling it.
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero-length test matters when maxDelta is negative: the first test then fails and d /
    // len would divide by zero.
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

// From 9 towards 10 with maxDelta 3 the gap is 1, so the result is 10, not 12.
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
