// The time lock of one map button: a waiting time that keeps running while
// the game is closed (its end is stored under "MapButtonTimer" + the button's
// name), shown as a countdown, shortened by 30 minutes per watched video.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Text;
}

namespace game {

class MapManager;

class MapButtonTimer final : public engine::Component {
public:
    static constexpr const char* kKeyPrefix = "MapButtonTimer";

    // Set in the scene.
    int hoursToWait = 0, minutesToWait = 30, secondsToWait = 0;
    engine::Ref<engine::Text> timerText;
    // Run time.
    engine::DateTime currentTime, endTime;
    engine::TimeSpan timeToWait, timeDifference;
    engine::TimeSpan timerTick = engine::TimeSpan::FromSeconds(1);
    engine::TimeSpan rewardTick = engine::TimeSpan::FromMinutes(30);
    float waitForSec = 1.0f;
    std::string prefsTempTime, tempTimeDifString;
    engine::Ref<MapManager> mapManager;

    void Awake() override;
    void StartButtonTimer();
    void RewardTime();
    void TimerFinished();
    engine::Task CTimer();

    std::string Key() const;
    bool IsPending() const;

    // The countdown text of a remaining time: its standard form cut to 8 characters.
    static std::string CountdownText(engine::TimeSpan remaining);

    static void Reflect(engine::TypeBuilder<MapButtonTimer>& t);

private:
    void StoreEndTime();
    void StartTicking();
    engine::SequenceHandle timerSequence_;
};

}  // namespace game
