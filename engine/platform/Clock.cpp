// Clock bookkeeping: whole seconds live in the base date-time, only the sub-second remainder is
// kept as a double.
#include "engine/platform/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

DateTime LocalDateTime(std::time_t when) {
    std::tm local{};
    // Too far out for the C library: the side it lies on is still known.
    if (localtime_r(&when, &local) == nullptr) return when > 0 ? DateTime::MaxValue() : DateTime::MinValue();
    // Outside years 1..9999 the calendar saturates, as DateTime arithmetic does; it never wraps.
    const long long year = static_cast<long long>(local.tm_year) + 1900;
    if (year > 9999) return DateTime::MaxValue();
    if (year < 1) return DateTime::MinValue();
    DateTime value{static_cast<int>(year), local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,          local.tm_min,     local.tm_sec};
    // A leap second (tm_sec == 60) is not representable; hold at :59.
    if (value.second > 59) value.second = 59;
    return value.IsValid() ? value : DateTime::MinValue();
}

DateTime SystemLocalNow() { return LocalDateTime(std::time(nullptr)); }

Clock::Clock() : base_(SystemLocalNow()) {}

DateTime Clock::Now() const { return base_; }

void Clock::Set(DateTime value) {
    base_ = value;
    fraction_ = 0.0;
    overridden_ = true;
}

void Clock::Advance(double seconds) {
    if (!std::isfinite(seconds)) return;
    Accumulate(seconds);
}

void Clock::Tick(double unscaledSeconds) {
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds <= 0.0) return;
    Accumulate(unscaledSeconds);
}

void Clock::SyncToSystem() {
    if (overridden_) return;
    base_ = SystemLocalNow();
    fraction_ = 0.0;
}

void Clock::Accumulate(double seconds) {
    const double total = fraction_ + seconds;
    const double whole = std::floor(total);
    fraction_ = total - whole;
    // Beyond this range the date saturates anyway; keep the cast defined.
    constexpr double kLimit = 1e15;
    const double clamped = whole > kLimit ? kLimit : (whole < -kLimit ? -kLimit : whole);
    base_ = base_.AddSeconds(static_cast<std::int64_t>(clamped));
}

}  // namespace engine
