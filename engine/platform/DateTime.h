// Local calendar date-times without a time zone, a signed span of whole seconds between them,
// and the game's fixed text form of a date-time.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct TimeSpan {
    std::int64_t seconds = 0;

    static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan{s}; }
    static constexpr TimeSpan FromMinutes(std::int64_t m) { return TimeSpan{m * 60}; }
    static constexpr TimeSpan FromHours(std::int64_t h) { return TimeSpan{h * 3600}; }
    static constexpr TimeSpan FromDays(std::int64_t d) { return TimeSpan{d * 86400}; }

    // "[-][d.]hh:mm:ss": "00:29:59", "1.02:00:00", "-00:00:05".
    std::string ToString() const;

    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.seconds + b.seconds}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.seconds - b.seconds}; }
    friend constexpr TimeSpan operator-(TimeSpan a) { return {-a.seconds}; }
    constexpr TimeSpan& operator+=(TimeSpan o) { seconds += o.seconds; return *this; }
    constexpr TimeSpan& operator-=(TimeSpan o) { seconds -= o.seconds; return *this; }
    friend constexpr auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static constexpr DateTime MinValue() { return {1, 1, 1, 0, 0, 0}; }
    static constexpr DateTime MaxValue() { return {9999, 12, 31, 23, 59, 59}; }

    // Seconds since 0001-01-01 00:00:00 in the proleptic Gregorian calendar.
    std::int64_t ToSeconds() const;
    // Saturates to MinValue()/MaxValue() outside years 1..9999.
    static DateTime FromSeconds(std::int64_t seconds);

    [[nodiscard]] DateTime AddSeconds(std::int64_t seconds) const;
    bool IsValid() const;

    // Field order is most significant first, so memberwise order is chronological.
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) {
        return {a.ToSeconds() - b.ToSeconds()};
    }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.AddSeconds(b.seconds); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.AddSeconds(-b.seconds); }
};

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// "MM/dd/yyyy HH:mm:ss", zero-padded, 24-hour.
std::string FormatDateTime(const DateTime& value);
// Accepts the form above with one- or two-digit fields and optional seconds, and
// "YYYY-MM-DD[ |T]HH:MM[:SS]"; surrounding whitespace is ignored. Anything else is nullopt.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace engine
