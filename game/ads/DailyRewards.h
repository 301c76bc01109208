// The daily-reward popup ("DailyReward"): a player who comes back on the next
// calendar day moves one reward day on (1 to 6, then 1 again) and sees that
// day's coins counted up; a gap of more days starts over at day 1.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"

namespace engine {
class Text;
}

namespace game {

class DailyRewards final : public engine::Component {
public:
    static constexpr const char* kLevelRewardKey = "LevelReward";
    static constexpr const char* kQuitKey = "VremeQuit";
    static constexpr const char* kSixDayKey = "SixDayCount";

    // Class-wide.
    static inline std::array<int, 7> DailyRewardAmount{0, 100, 200, 300, 400, 500, 1000};
    static inline int LevelReward = 0;

    bool rewardCompleted = false;
    int sixDayCount = 1;
    engine::Ref<engine::Text> moneyText;
    engine::DateTime quitTime;
    std::string lastPlayDate, timeQuitString;
    std::string enterDay, enterMonth, enterYear;
    std::string quitDay, quitMonth, quitYear;

    // How today relates to the day the player last left.
    enum class DayStep { Stop, Continue, Restart, RestartWithDayOne };
    static DayStep Decide(const engine::DateTime& quit, const engine::DateTime& today);
    // The reward day after a step (Stop leaves it as it is).
    static int NextRewardDay(int current, DayStep step);

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void TakeReward();
    void TakeSixthReward();
    void Collect();
    void HideAfterSixtDay();
    void SetActiveDay(int dayNumber);
    void ShowDailyReward(int currentDayReward);
    engine::Task moneyCounter(int kolicina);

    static void ResetClassValues();

    static void Reflect(engine::TypeBuilder<DailyRewards>& t);

private:
    void StoreQuitTime();
    void PlayOn(const std::string& objectName, const std::string& state);
};

// Lays out the children of a row (or column) of equal items and sizes the
// holder to fit them, a frame after it is asked.
class DynamicContentSize final : public engine::Component {
public:
    bool isVertical = true;
    float itemSpacing = 10;
    float itemSize = 0;

    void SetSizeAndChildern();

    static void Reflect(engine::TypeBuilder<DynamicContentSize>& t);

private:
    engine::Task Layout();
};

}  // namespace game
