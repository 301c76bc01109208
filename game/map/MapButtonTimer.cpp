// The countdown of a time-locked map button. The clock is read only when the
// map starts or the timer starts; after that the countdown advances by its
// one-second ticks.
#include "game/map/MapButtonTimer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/map/MapManager.h"

namespace game {

using engine::Log;
using engine::TimeSpan;

// Keeps a map button shut until a stored end time, across restarts of the game. The pref under
// Key() is the mark of a running timer: StartButtonTimer writes it, Awake resumes from it and
// TimerFinished deletes it. While the map is open, CTimer moves currentTime forward tick by tick
// and compares it with endTime, which RewardTime can pull closer. Both the countdown and the
// reward end in TimerFinished, which hands the button to MapManager.
std::string MapButtonTimer::Key() const { return kKeyPrefix + gameObject().name(); }

bool MapButtonTimer::IsPending() const { return world().prefs().HasKey(Key()); }

// A shorter text comes back whole, since substr from position 0 just stops at the end.
std::string MapButtonTimer::CountdownText(TimeSpan remaining) { return remaining.ToString().substr(0, 8); }

void MapButtonTimer::StoreEndTime() {
    engine::PrefStore& prefs = world().prefs();
    prefs.SetString(Key(), engine::FormatDateTime(endTime));
    prefs.Save();
}

void MapButtonTimer::Awake() {
    Log::Info("Timer Awake");
    if (engine::GameObject* holder = world().Find("MapManager")) mapManager.Reset(holder->GetComponent<MapManager>());
    // Worked out before the early return below, because StartButtonTimer needs it even when
    // nothing is stored. The default fields give 30 minutes.
    timeToWait = TimeSpan::FromHours(hoursToWait) + TimeSpan::FromMinutes(minutesToWait) + TimeSpan::FromSeconds(secondsToWait);
    engine::PrefStore& prefs = world().prefs();
    if (!prefs.HasKey(Key())) return;
    Log::Info("resume timer");
    prefsTempTime = prefs.GetString(Key());
    // Unreadable text becomes the earliest date, so the wait counts as over instead of locking the
    // button for good.
    endTime = engine::ParseDateTime(prefsTempTime).value_or(engine::DateTime::MinValue());
    Log::Info("Timer loaded: " + engine::FormatDateTime(endTime) + " as: " + prefsTempTime);
    currentTime = world().clock().Now();
    // With a 30-minute wait ending at 12:30 and the clock set back to 11:00, 90 minutes would
    // remain; the end moves to 11:30.
    if (endTime - currentTime > timeToWait) {
        // The clock was set back (or the stored end lies beyond any wait): never wait longer than the waiting time.
        endTime = currentTime + timeToWait;
        StoreEndTime();
        Log::Warning("Timer end was further away than its waiting time; it now ends at " + engine::FormatDateTime(endTime));
    }
    timeDifference = endTime - currentTime;
    Log::Info("Time difference: " + timeDifference.ToString());
    // An exact zero goes to StartTicking, whose first pass finishes at once.
    if (timeDifference < TimeSpan{}) TimerFinished();
    else StartTicking();
}

void MapButtonTimer::StartButtonTimer() {
    Log::Info("Timer Start");
    if (IsPending()) return;  // a pending timer is never restarted or extended
    currentTime = world().clock().Now();
    endTime = currentTime + timeToWait;
    StoreEndTime();
    timeDifference = endTime - currentTime;
    StartTicking();
}

void MapButtonTimer::StartTicking() {
    // Two running sequences would both advance currentTime, and the countdown would run at double
    // speed.
    if (timerSequence_) StopSequence(timerSequence_);
    timerSequence_ = StartSequence(CTimer());
}

engine::Task MapButtonTimer::CTimer() {
    Log::Info("CTimer started");
    for (;;) {
        // Tested before each tick, so the text never reaches zero. From 3 seconds, the passes show
        // 2, then 1, and the third pass finishes.
        if (timeDifference <= timerTick) {
            TimerFinished();
            co_return;
        }
        // Advances by timerTick, not by the clock, so timerTick and waitForSec have to describe
        // the same length for the countdown to keep real time.
        currentTime = currentTime + timerTick;
        timeDifference = endTime - currentTime;
        tempTimeDifString = CountdownText(timeDifference);
        if (engine::Text* text = timerText.get()) text->SetText(tempTimeDifString);
        co_await engine::WaitSeconds{waitForSec};
    }
}

void MapButtonTimer::RewardTime() {
    Log::Info("Time rewarded");
    if (!IsPending()) {
        // Opening a button that waits for progress, not for time, would skip a station.
        Log::Info("No timer is pending on " + gameObject().name() + ": nothing to shorten");
        return;
    }
    // With 20 minutes left the result is -10, so the timer finishes now. With exactly 30 left it
    // is zero, and the next tick finishes it.
    if (endTime - (currentTime + rewardTick) < TimeSpan{}) {
        TimerFinished();
        return;
    }
    endTime = endTime - rewardTick;
    // Recomputed now so that the next tick never shows a time below zero.
    timeDifference = endTime - currentTime;
    // Stored so that the shortened wait also holds after a restart.
    StoreEndTime();
}

void MapButtonTimer::TimerFinished() {
    Log::Info("CTimer finished");
    if (timerSequence_) {
        StopSequence(timerSequence_);
        timerSequence_ = {};
    }
    // The key goes before the button is opened. If the game stops in between,
    // OpenForgottenTimeLocks finds a time lock without a pending timer and opens it at the next
    // map start.
    engine::PrefStore& prefs = world().prefs();
    if (prefs.HasKey(Key())) {
        prefs.DeleteKey(Key());
        prefs.Save();
    }
    if (!mapManager)
        if (engine::GameObject* holder = world().Find("MapManager")) mapManager.Reset(holder->GetComponent<MapManager>());
    // The sibling index serves as the level index, so the buttons must stand under their parent in
    // the same order as in levelButtons and the level table.
    if (MapManager* map = mapManager.get()) map->UnlockButtonfromTimer(gameObject().GetSiblingIndex());
    else Log::Warning("Timer of " + gameObject().name() + " finished, but there is no MapManager to open the button");
}

void MapButtonTimer::Reflect(engine::TypeBuilder<MapButtonTimer>& t) {
    t.Name("MapButtonTimer")
        .Base<engine::Component>()
        .Field("hoursToWait", &MapButtonTimer::hoursToWait)
        .Field("minutesToWait", &MapButtonTimer::minutesToWait)
        .Field("secondsToWait", &MapButtonTimer::secondsToWait)
        .Field("timerText", &MapButtonTimer::timerText)
        .Field("waitForSec", &MapButtonTimer::waitForSec)
        .Field("prefsTempTime", &MapButtonTimer::prefsTempTime)
        .Field("tempTimeDifString", &MapButtonTimer::tempTimeDifString)
        .Op("StartButtonTimer", &MapButtonTimer::StartButtonTimer)
        .Op("RewardTime", &MapButtonTimer::RewardTime)
        .Op("TimerFinished", &MapButtonTimer::TimerFinished);
}

}  // namespace game
