// Clock bookkeeping: whole seconds live in the base date-time, only the sub-second remainder is
// kept as a double.
#include "engine/platform/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

DateTime SystemLocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return DateTime::MinValue();
    DateTime value{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                   local.tm_hour,        local.tm_min,     local.tm_sec};
    // A leap second (tm_sec == 60) is not representable; hold at :59.
    if (value.second > 59) value.second = 59;
    return value.IsValid() ? value : DateTime::MinValue();
}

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
