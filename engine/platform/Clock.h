// The game's local wall clock. It follows system local time, advanced by frame ticks, until a
// test or the scripted driver sets it, after which it runs only on ticks and Advance().
#pragma once

#include <ctime>

#include "engine/platform/DateTime.h"

namespace engine {

// System local time now, truncated to whole seconds.
DateTime SystemLocalNow();
// Local time at `when`; past the year 9999 it holds at DateTime::MaxValue(), before the year 1
// at MinValue().
DateTime LocalDateTime(std::time_t when);

class Clock {
public:
    Clock();

    // Base plus elapsed ticks, truncated to whole seconds.
    DateTime Now() const;

    void Set(DateTime value);
    // Moves the clock by a signed number of seconds; fractions accumulate.
    void Advance(double seconds);
    // Called by the engine once a frame with real (unscaled) frame time; negative or
    // non-finite values are ignored.
    void Tick(double unscaledSeconds);
    // Re-reads system local time and drops accumulated ticks; does nothing once Set was used.
    void SyncToSystem();
    bool IsOverridden() const { return overridden_; }

private:
    void Accumulate(double seconds);

    DateTime base_;
    // Always in [0, 1): whole seconds are folded into base_ so precision never degrades.
    double fraction_ = 0.0;
    bool overridden_ = false;
};

}  // namespace engine
