// Tests for calendar arithmetic, time spans and the date-time text form.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/platform/DateTime.h"

namespace engine {
namespace {

// Checks dates held as calendar fields against a count of seconds from 0001-01-01 00:00:00, which
// arithmetic and differences are measured in. Fixed tables pin known values and edges, while two
// long loops convert dates across the whole range to seconds or text and back. Results beyond the
// first or last date are expected to clamp, and bad text to give an empty optional. This helper
// turns such an optional into text, so a parse mismatch prints readable dates or "nullopt".
std::string Show(const std::optional<DateTime>& value) {
    return value ? FormatDateTime(*value) + " (" + std::to_string(value->year) + ")" : "nullopt";
}

TEST(PlatformDateTime, SecondsSinceYearOneMatchKnownDates) {
    struct Case {
        DateTime date;
        std::int64_t seconds;
    };
    // Every row is checked in both directions. March 1 of year 1 comes after 31 + 28 = 59 days;
    // the last row is one second short of 3652059 full days.
    const Case cases[] = {
        {DateTime::MinValue(), 0},
        {{1, 1, 2, 0, 0, 1}, 86401},
        {{1, 3, 1, 0, 0, 0}, 59LL * 86400},             // Year 1 is not a leap year.
        {{1970, 1, 1, 0, 0, 0}, 62135596800LL},         // Unix epoch.
        {{2000, 3, 1, 0, 0, 0}, 63087465600LL},         // After 2000-02-29.
        {{9999, 12, 31, 23, 59, 59}, 315537897599LL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.date.ToSeconds(), c.seconds) << FormatDateTime(c.date);
        EXPECT_EQ(DateTime::FromSeconds(c.seconds), c.date) << c.seconds;
    }
}

TEST(PlatformDateTime, FromSecondsRoundTripsAcrossAllYears) {
    const std::int64_t last = DateTime::MaxValue().ToSeconds();
    // An odd stride lands on every time of day and every day of the 400-year cycle in turn.
    for (std::int64_t s = 0; s <= last; s += 86400LL * 397 + 3671) {
        const DateTime d = DateTime::FromSeconds(s);
        ASSERT_TRUE(d.IsValid()) << s;
        ASSERT_EQ(d.ToSeconds(), s);
        // This would fail at the maximum, where adding a second clamps and next equals d. The
        // stride never lands there: its last stop is about 62 days earlier.
        const DateTime next = d.AddSeconds(1);
        ASSERT_LT(d, next);
        ASSERT_EQ((next - d).seconds, 1);
    }
}

TEST(PlatformDateTime, AddSecondsCrossesCalendarBoundariesAndSaturates) {
    struct Case {
        DateTime from;
        std::int64_t add;
        DateTime to;
    };
    // Century years are leap years only when divisible by 400, so 2000 has a February 29 and 1900
    // and 2100 do not. The last three rows clamp: 0002-01-01 is just 365 days after the minimum,
    // so going back 400 passes it. Adding INT64_MAX to a date in 9999 would overflow 64 bits, so
    // the limit has to be applied without forming that sum.
    const Case cases[] = {
        {{2023, 12, 31, 23, 59, 59}, 1, {2024, 1, 1, 0, 0, 0}},
        {{2024, 2, 28, 12, 0, 0}, 86400, {2024, 2, 29, 12, 0, 0}},
        {{1900, 2, 28, 0, 0, 0}, 86400, {1900, 3, 1, 0, 0, 0}},
        {{2000, 2, 28, 0, 0, 0}, 86400, {2000, 2, 29, 0, 0, 0}},
        {{2100, 2, 28, 0, 0, 0}, 86400, {2100, 3, 1, 0, 0, 0}},
        {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
        {{2, 1, 1, 0, 0, 0}, -400LL * 86400, DateTime::MinValue()},
        {{9999, 12, 31, 0, 0, 0}, INT64_MAX, DateTime::MaxValue()},
        {{1, 1, 1, 0, 0, 0}, INT64_MIN, DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.AddSeconds(c.add), c.to) << FormatDateTime(c.from) << " + " << c.add;
    }
}

TEST(PlatformDateTime, ComparisonAndDifferenceFollowTime) {
    const DateTime a{2026, 12, 24, 8, 5, 0};
    const DateTime b{2026, 12, 24, 8, 34, 59};
    EXPECT_LT(a, b);
    // The later date has the smaller month, day and time, so this holds only if the year is
    // compared first.
    EXPECT_GT(DateTime({2027, 1, 1, 0, 0, 0}), DateTime({2026, 12, 31, 23, 59, 59}));
    EXPECT_EQ((b - a).ToString(), "00:29:59");
    EXPECT_EQ((a - b).ToString(), "-00:29:59");
    EXPECT_EQ(a + (b - a), b);
    // Thirty minutes is one second more than the gap between a and b, so the result falls just
    // before a.
    EXPECT_EQ(b - TimeSpan::FromMinutes(30), DateTime({2026, 12, 24, 8, 4, 59}));
}

TEST(PlatformDateTime, TimeSpanText) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // The day part appears only from 86400 seconds on: 93600 is one day plus 7200 seconds, hence
    // 1.02:00:00. The sign stands once, before the whole text. INT64_MIN has no positive
    // counterpart in 64 bits, so its size cannot come from plain negation; its text ends in 08
    // where INT64_MAX ends in 07.
    const Case cases[] = {
        {0, "00:00:00"},
        {1799, "00:29:59"},
        {86399, "23:59:59"},
        {86400, "1.00:00:00"},
        {93600, "1.02:00:00"},
        {-5, "-00:00:05"},
        {-(86400LL * 12 + 3661), "-12.01:01:01"},
        {INT64_MAX, "106751991167300.15:30:07"},
        {INT64_MIN, "-106751991167300.15:30:08"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeSpan{c.seconds}.ToString(), c.text) << c.seconds;
}

TEST(PlatformDateTime, TimeSpanArithmetic) {
    TimeSpan t = TimeSpan::FromHours(1) + TimeSpan::FromSeconds(5);
    EXPECT_EQ(t.seconds, 3605);
    // 3605 - 86400 leaves -82795, so the checks below cover a negative span, its negation and its
    // order against zero.
    t -= TimeSpan::FromDays(1);
    EXPECT_EQ(t.seconds, 3605 - 86400);
    EXPECT_EQ((-t).seconds, 86400 - 3605);
    EXPECT_LT(t, TimeSpan{});
}

TEST(PlatformDateTime, FormatIsZeroPaddedMonthFirst) {
    EXPECT_EQ(FormatDateTime({2026, 12, 24, 8, 5, 0}), "12/24/2026 08:05:00");
    // Six different values make swapped fields visible, and the year is padded to four digits
    // where the others get two.
    EXPECT_EQ(FormatDateTime({1, 2, 3, 4, 5, 6}), "02/03/0001 04:05:06");
    EXPECT_EQ(FormatDateTime(DateTime::MaxValue()), "12/31/9999 23:59:59");
}

TEST(PlatformDateTime, ParseAcceptsTolerantFormsAndRejectsEverythingElse) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const DateTime eve{2026, 12, 24, 8, 5, 0};
    // Slashes mean month first, dashes mean year first, and the two may not be mixed. A time is
    // required but its seconds may be left out. Blanks may surround the text or widen the gap
    // before the time, yet a line break in that gap is refused, as is a space after the T. Years
    // need exactly four digits; signs, fractions, zone letters and non-ASCII digits are rejected.
    // Hour 24 and second 60 are out of range.
    const Case cases[] = {
        // Canonical and tolerant.
        {"12/24/2026 08:05:00", eve},
        {"12/24/2026 08:05", eve},
        {"12/24/2026 8:5:0", eve},
        {"  \t12/24/2026   08:05:00 \n", eve},
        {"1/2/2024 3:04:05", DateTime{2024, 1, 2, 3, 4, 5}},
        {"02/29/2024 23:59:59", DateTime{2024, 2, 29, 23, 59, 59}},
        {"01/01/0001 00:00:00", DateTime::MinValue()},
        {"12/31/9999 23:59:59", DateTime::MaxValue()},
        {"2026-12-24 08:05:00", eve},
        {"2026-12-24 08:05", eve},
        {"2026-12-24T08:05:00", eve},
        {"2000-02-29T00:00:00", DateTime{2000, 2, 29, 0, 0, 0}},
        // Out of range.
        {"02/29/2023 00:00:00", std::nullopt},
        {"02/29/1900 00:00:00", std::nullopt},
        {"04/31/2026 00:00:00", std::nullopt},
        {"13/01/2026 00:00:00", std::nullopt},
        {"00/10/2026 00:00:00", std::nullopt},
        {"12/00/2026 00:00:00", std::nullopt},
        {"12/24/2026 24:00:00", std::nullopt},
        {"12/24/2026 23:60:00", std::nullopt},
        {"12/24/2026 23:59:60", std::nullopt},
        {"01/01/0000 00:00:00", std::nullopt},
        // Malformed.
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"12/24/2026", std::nullopt},
        {"12/24/26 08:05:00", std::nullopt},
        {"12/24/20260 08:05:00", std::nullopt},
        {"123/24/2026 08:05:00", std::nullopt},
        {"12/24/2026 08:05:00 x", std::nullopt},
        {"12/24/2026 08:05:00.5", std::nullopt},
        {"12/24/2026 08:05:", std::nullopt},
        {"12/24/2026 08", std::nullopt},
        {"12/24/202608:05:00", std::nullopt},
        {"12-24-2026 08:05:00", std::nullopt},
        {"+12/24/2026 08:05:00", std::nullopt},
        {"12/24/2026 -8:05:00", std::nullopt},
        {"2026-12-24T08:05:00Z", std::nullopt},
        {"2026-12-24T 08:05:00", std::nullopt},
        {"2026-12-24", std::nullopt},
        {"2026/12/24 08:05:00", std::nullopt},
        {"12/24/2026\n08:05:00", std::nullopt},
        {"１2/24/2026 08:05:00", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(ParseDateTime(c.text)), Show(c.expected)) << '"' << c.text << '"';
    }
    // The text has 19 characters, so length 20 includes the NUL, which a table row of type const
    // char* could not carry. It must count as trailing junk, not as a blank or an end mark.
    EXPECT_FALSE(ParseDateTime(std::string_view("12/24/2026 08:05:00\0", 20)));
}

TEST(PlatformDateTime, FormatThenParseRoundTrips) {
    const std::int64_t last = DateTime::MaxValue().ToSeconds();
    // The extra 7919 seconds, 2:11:59, shift the time of day at each step, so hours, minutes and
    // seconds vary along with the date.
    for (std::int64_t s = 0; s <= last; s += 86400LL * 1009 + 7919) {
        const DateTime d = DateTime::FromSeconds(s);
        const auto parsed = ParseDateTime(FormatDateTime(d));
        // Stops the test before the next line would dereference an empty optional.
        ASSERT_TRUE(parsed) << FormatDateTime(d);
        ASSERT_EQ(*parsed, d);
    }
}

}  // namespace
}  // namespace engine
