// The clamped interpolation the tools and glides use: a step that overshoots
// (a long frame, a fast speed) lands on the goal instead of past it.
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace engine {
namespace {

TEST(CoreMath, LerpKeepsItsShareWithinTheWay) {
    const Vec3 from{10, -4, 2}, to{30, 16, -2};
    struct Case {
        float t;
        Vec3 expected;
    } cases[] = {
        {0, from}, {0.25f, {15, 1, 1}}, {1, to}, {3.5f, to}, {-2, from},
    };
    for (const Case& c : cases) {
        const Vec3 got = Lerp(from, to, c.t);
        EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.t;
        EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.t;
        EXPECT_FLOAT_EQ(got.z, c.expected.z) << c.t;
    }
}

}  // namespace
}  // namespace engine
