// Calendar arithmetic via the days-from-civil / civil-from-days algorithms, which are exact for
// the proleptic Gregorian calendar, plus the text form and its tolerant parser.
#include "engine/platform/DateTime.h"

#include <cstdio>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 for a valid y-m-d.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before. That puts
    // the leap day at the very end of a year, where it cannot shift any month start.
    y -= m <= 2;
    // Rounds down for negative years as well: y = -1 gives -400 / 400 = -1, where plain division
    // would give 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0. (153 * mp + 2) / 5 is the number of days before month
    // mp, with March as 0: April gives 155 / 5 = 31 and May 308 / 5 = 61.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years hold 146097 days, and 719468 days separate 0000-03-01 from 1970-01-01. For
    // 1970-01-01 the era is 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// Inverse of DaysFromCivil(), using the same March-based years.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Removes the leap days from doe before dividing by 365. For day 0, doe is 135080, and (135080
    // - 92 + 3 - 0) / 365 gives 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February go back to the following calendar year. Day 0 has mp = 10, hence month
    // 1, and 369 + 1600 + 1 = 1970.
    return {yoe + era * 400 + (m <= 2), m, d};
}

// Moves day counts between the 1970 base of the two functions above and the 0001-01-01 base of
// DateTime. Its value is -719162.
constexpr std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // C++ division rounds toward zero, so a quotient with a remainder and operands of opposite
    // sign is one too high: -7 / 2 gives -3 and is corrected to -4.
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Reads 1..maxDigits decimal digits at pos.
bool ReadNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out) {
    // On failure out is untouched but pos may have moved, so callers give up on the whole text.
    // They ask for four digits at most, which keeps value far from overflow.
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    if (digits < minDigits) return false;
    // A further digit means the field is too long, not that the next field starts.
    if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return false;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// A fixed set of characters, independent of the locale and usable with negative char values,
// unlike isspace().
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// "H:m[:s]" at pos up to the end of text.
bool ReadTime(std::string_view text, std::size_t pos, DateTime& out) {
    // Checks only the shape, so "99:99" passes here; ParseDateTime() applies the ranges through
    // IsValid(). pos is a copy, and the caller's position does not move.
    if (!ReadNumber(text, pos, 1, 2, out.hour)) return false;
    if (!Expect(text, pos, ':') || !ReadNumber(text, pos, 1, 2, out.minute)) return false;
    out.second = 0;
    if (pos < text.size()) {
        if (!Expect(text, pos, ':') || !ReadNumber(text, pos, 1, 2, out.second)) return false;
    }
    // Anything left after the last field makes the text invalid.
    return pos == text.size();
}

}  // namespace

std::string TimeSpan::ToString() const {
    // Unsigned magnitude so the most negative value does not overflow on negation.
    const bool negative = seconds < 0;
    const std::uint64_t total = negative ? 0 - static_cast<std::uint64_t>(seconds)
                                         : static_cast<std::uint64_t>(seconds);
    const std::uint64_t days = total / 86400;
    // 93600 seconds make 1 day, and the remaining 7200 give hour 2, printed as "1.02:00:00".
    const unsigned h = static_cast<unsigned>(total % 86400 / 3600);
    const unsigned m = static_cast<unsigned>(total % 3600 / 60);
    const unsigned s = static_cast<unsigned>(total % 60);
    // The longest result is 25 characters: a sign, 15 digits of days, a dot and hh:mm:ss.
    char buffer[48];
    int n = 0;
    if (days > 0) {
        n = std::snprintf(buffer, sizeof buffer, "%s%llu.%02u:%02u:%02u", negative ? "-" : "",
                          static_cast<unsigned long long>(days), h, m, s);
    } else {
        n = std::snprintf(buffer, sizeof buffer, "%s%02u:%02u:%02u", negative ? "-" : "", h, m, s);
    }
    return std::string(buffer, static_cast<std::size_t>(n));
}

// Century years are leap years only when divisible by 400, so 2000 is one and 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also keeps the table index in range, so this test must stay ahead of the lookup.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool DateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

std::int64_t DateTime::ToSeconds() const {
    // Expects valid fields, as nothing is checked here. 0001-01-01 00:00:00 gives 0, and
    // 0001-01-02 00:00:01 gives 86401.
    const std::int64_t days = DaysFromCivil(year, month, day) - kEpochDays;
    return days * kSecondsPerDay + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    static const std::int64_t kMax = MaxValue().ToSeconds();
    // Clamping before any conversion keeps the day count non-negative and the year within 1..9999,
    // so the casts to int below lose nothing.
    if (seconds <= 0) return MinValue();
    if (seconds >= kMax) return MaxValue();
    const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
    // 93784 seconds give days = 1 and inDay = 7384, which splits into 02:03:04 on 0001-01-02.
    const auto inDay = static_cast<int>(seconds - days * kSecondsPerDay);
    const Civil civil = CivilFromDays(days + kEpochDays);
    return {static_cast<int>(civil.year), civil.month, civil.day, inDay / 3600, inDay % 3600 / 60,
            inDay % 60};
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    const std::int64_t base = ToSeconds();
    // Saturate instead of overflowing; FromSeconds clamps the rest.
    if (seconds > 0 && base > INT64_MAX - seconds) return MaxValue();
    // The limit is moved by seconds and compared with base, because computing base + seconds first
    // could already overflow.
    if (seconds < 0 && base < INT64_MIN - seconds) return MinValue();
    return FromSeconds(base + seconds);
}

std::string FormatDateTime(const DateTime& value) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", value.month,
                                value.day, value.year, value.hour, value.minute, value.second);
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    text = Trim(text);
    DateTime out;
    std::size_t pos = 0;
    bool timeAfterT = false;
    // A dash as the fifth character can only fit the year-first form, so it alone selects the
    // branch. The size test guards the index.
    if (text.size() > 4 && text[4] == '-') {
        if (!ReadNumber(text, pos, 4, 4, out.year) || !Expect(text, pos, '-') ||
            !ReadNumber(text, pos, 1, 2, out.month) || !Expect(text, pos, '-') ||
            !ReadNumber(text, pos, 1, 2, out.day)) {
            return std::nullopt;
        }
        // The T separator belongs to the year-first form only; with slashes it fails at the gap
        // check below.
        timeAfterT = pos < text.size() && text[pos] == 'T';
    } else {
        if (!ReadNumber(text, pos, 1, 2, out.month) || !Expect(text, pos, '/') ||
            !ReadNumber(text, pos, 1, 2, out.day) || !Expect(text, pos, '/') ||
            !ReadNumber(text, pos, 4, 4, out.year)) {
            return std::nullopt;
        }
    }
    if (timeAfterT) {
        ++pos;
    } else {
        const std::size_t gapStart = pos;
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) ++pos;
        // A date without a T needs at least one space or tab before the time, so a date alone is
        // refused.
        if (pos == gapStart) return std::nullopt;
    }
    // IsValid() has to run last, once every field is set. "02/30/2024 10:00" has the right shape
    // but is rejected because February 2024 has 29 days.
    if (!ReadTime(text, pos, out) || !out.IsValid()) return std::nullopt;
    return out;
}

}  // namespace engine
