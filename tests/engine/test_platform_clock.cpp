// Tests for the game clock: following system time, overriding, and sub-second accumulation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/Clock.h"

namespace engine {
namespace {

// True when `a` is within a few seconds of `b`; system time moves while the test runs.
bool Near(const DateTime& a, const DateTime& b) {
    return std::llabs((a - b).seconds) <= 5;
}

TEST(PlatformClock, StartsAtSystemLocalTime) {
    const Clock clock;
    EXPECT_FALSE(clock.IsOverridden());
    EXPECT_TRUE(clock.Now().IsValid());
    EXPECT_TRUE(Near(clock.Now(), SystemLocalNow()));
}

TEST(PlatformClock, TicksAccumulateFractionsAndNowTruncates) {
    Clock clock;
    const DateTime start{2026, 12, 24, 23, 59, 58};
    clock.Set(start);
    EXPECT_TRUE(clock.IsOverridden());
    EXPECT_EQ(clock.Now(), start);

    clock.Tick(0.4);
    clock.Tick(0.4);
    EXPECT_EQ(clock.Now(), start);  // 0.8 s is still the same second.
    clock.Tick(0.4);
    EXPECT_EQ(clock.Now(), start.AddSeconds(1));
    for (int i = 0; i < 60 * 60; ++i) clock.Tick(1.0 / 60.0);  // One minute of frames.
    // 1.2 s + 60 s: the 0.2 s carried over keeps a whole-second result despite rounding.
    EXPECT_EQ(clock.Now(), (DateTime{2026, 12, 25, 0, 0, 59}));
}

TEST(PlatformClock, AdvanceMovesBothWaysAndBadTicksAreIgnored) {
    Clock clock;
    const DateTime start{2026, 1, 1, 0, 0, 0};
    clock.Set(start);
    clock.Advance(3600.75);
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 1, 0, 0}));
    clock.Advance(-0.5);  // 01:00:00.25
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 1, 0, 0}));
    clock.Advance(-0.5);  // 00:59:59.75 truncates down, not towards the base.
    EXPECT_EQ(clock.Now(), (DateTime{2026, 1, 1, 0, 59, 59}));

    const DateTime before = clock.Now();
    clock.Tick(-10.0);
    clock.Tick(std::numeric_limits<double>::quiet_NaN());
    clock.Tick(std::numeric_limits<double>::infinity());
    clock.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.Now(), before);

    clock.Advance(1e30);
    EXPECT_EQ(clock.Now(), DateTime::MaxValue());
}

TEST(PlatformClock, SyncToSystemDropsTicksUntilSetIsUsed) {
    Clock clock;
    clock.Advance(10.0 * 86400);
    EXPECT_FALSE(Near(clock.Now(), SystemLocalNow()));
    clock.SyncToSystem();
    EXPECT_TRUE(Near(clock.Now(), SystemLocalNow()));

    const DateTime fixed{2030, 6, 1, 12, 0, 0};
    clock.Set(fixed);
    clock.Tick(2.5);
    clock.SyncToSystem();
    EXPECT_EQ(clock.Now(), fixed.AddSeconds(2));
    EXPECT_TRUE(clock.IsOverridden());
}

TEST(PlatformClock, SystemTimesOutsideTheCalendarSaturateAndNeverWrap) {
    // time_t of 9999-12-31 23:59:59 UTC; local time is at most a day away from it.
    const std::time_t lastUtc = static_cast<std::time_t>(DateTime::MaxValue().ToSeconds() -
                                                         DateTime{1970, 1, 1, 0, 0, 0}.ToSeconds());
    const std::time_t year10001 = lastUtc + 400LL * 86400;
    struct Case {
        std::time_t when;
        DateTime expected;
    };
    const Case cases[] = {
        {year10001, DateTime::MaxValue()},
        {lastUtc + 3LL * 86400, DateTime::MaxValue()},
        {std::numeric_limits<std::time_t>::max(), DateTime::MaxValue()},  // beyond the C library
        {-70000000000LL, DateTime::MinValue()},                             // before the year 1
        {std::numeric_limits<std::time_t>::min(), DateTime::MinValue()},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalDateTime(c.when), c.expected) << c.when;
    const DateTime ordinary = LocalDateTime(1800000000);  // January 2027
    EXPECT_TRUE(ordinary.IsValid());
    EXPECT_EQ(ordinary.year, 2027);
}

}  // namespace
}  // namespace engine
