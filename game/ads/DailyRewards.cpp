// Daily rewards: the consecutive-day rule, the coin counter and the stored
// leaving time; and the row layout helper of such popups.
#include "game/ads/DailyRewards.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"

namespace game {

using engine::DateTime;
using engine::Log;

namespace {

// The path names each parent down to the counter, so renaming or moving any object on it in the
// scene leaves the popup without a counter.
constexpr const char* kMoneyTextPath = "DailyReward/AnimationHolder/Body/CoinsHolder/AnimationHolder/Text";

// A month outside 1 to 12 has no last day, so Decide can't continue across it.
bool IsLastDayOfMonth(int month, int day) {
    switch (month) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return day == 31;
        case 4: case 6: case 9: case 11: return day == 30;
        case 2: return day >= 28;
        default: return false;
    }
}

// The whole text must be one plain integer: "250" gives 250, while "1,200", "12 " and an empty
// text give 0.
int ShownNumber(const engine::Text* text) {
    if (!text) return 0;
    int value = 0;
    const std::string& s = text->text;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), value);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() ? value : 0;
}

}  // namespace

// Compares calendar dates only, so 23:59 to 00:01 counts as one day. The two restart values both
// lead to day 1 and differ only in the object that Start animates.
DailyRewards::DayStep DailyRewards::Decide(const DateTime& quit, const DateTime& today) {
    // A leaving day after today means the clock was set back: nothing is due.
    if (std::tie(quit.year, quit.month, quit.day) > std::tie(today.year, today.month, today.day)) return DayStep::Stop;
    // Years are equal here, because the check above has already turned away a later leaving year.
    // In the same month, leaving on the 10th and returning on the 11th continues, while returning
    // on the 13th restarts.
    if (today.year - quit.year < 1) {
        if (today.month == quit.month) {
            const int days = today.day - quit.day;
            if (days == 0) return DayStep::Stop;
            if (days == 1) return DayStep::Continue;
            return DayStep::RestartWithDayOne;
        }
        // Only the month right after the leaving month follows on from its last day.
        if (today.day == 1 && today.month == quit.month + 1 && IsLastDayOfMonth(quit.month, quit.day))
            return DayStep::Continue;
        // Covers, for example, 30 April to 2 May, or 29 April to 1 May.
        return DayStep::Restart;
    }
    // The day and month tests above can't see across a year change, so 31 December to 1 January
    // has its own case.
    if (today.year - quit.year == 1 && quit.month == 12 && quit.day == 31 && today.month == 1 && today.day == 1)
        return DayStep::Continue;
    return DayStep::Restart;
}

// Day 5 goes to 6 and day 6 wraps to 1. Day 0, the value of a first run, goes to 1, so 0 never
// comes back through Continue.
int DailyRewards::NextRewardDay(int current, DayStep step) {
    switch (step) {
        case DayStep::Stop: return current;
        case DayStep::Continue: return current < 6 ? current + 1 : 1;
        case DayStep::Restart:
        case DayStep::RestartWithDayOne: return 1;
    }
    return 1;
}

// Start reads this string back with ParseDateTime, so the format written here must stay one that
// it can parse.
void DailyRewards::StoreQuitTime() {
    timeQuitString = engine::FormatDateTime(world().clock().Now());
    engine::PrefStore& prefs = world().prefs();
    prefs.SetString(kQuitKey, timeQuitString);
    prefs.Save();
}

// A missing object or animator costs only the animation: the caller carries on, and Start still
// stores the new day.
void DailyRewards::PlayOn(const std::string& objectName, const std::string& state) {
    engine::GameObject* target = world().Find(objectName);
    auto* animator = target ? target->GetComponent<engine::Animator>() : nullptr;
    if (!animator) {
        Log::Warning("Daily reward: no animator on \"" + objectName + "\"; " + state + " is not played");
        return;
    }
    animator->Play(state);
}

void DailyRewards::Start() {
    // Before the first frame rather than at creation: the day objects below are active only by then.
    engine::PrefStore& prefs = world().prefs();
    // Without a stored count this stays 1. A stored 2 becomes 3 and a stored 3 becomes 4, while 4
    // or more is kept as it is.
    sixDayCount = 1;
    if (prefs.HasKey(kSixDayKey)) {
        const int stored = prefs.GetInt(kSixDayKey);
        sixDayCount = stored <= 3 ? stored + 1 : stored;
    }
    if (engine::GameObject* text = world().Find(kMoneyTextPath)) moneyText.Reset(text->GetComponent<engine::Text>());
    // moneyCounter starts from the number shown, so the counter must read 0 before a reward is
    // counted up.
    if (engine::Text* text = moneyText.get()) text->SetText("0");
    else Log::Warning("Daily reward: no coin counter at " + std::string(kMoneyTextPath));

    const DateTime today = world().clock().Now();
    enterDay = std::to_string(today.day);
    enterMonth = std::to_string(today.month);
    enterYear = std::to_string(today.year);

    LevelReward = prefs.GetInt(kLevelRewardKey, 0);
    // LevelReward indexes the seven amounts, so only 0 to 6 may pass. A stored 7 would read beyond
    // the array.
    if (LevelReward < 0 || LevelReward >= static_cast<int>(DailyRewardAmount.size())) {
        Log::Warning("Daily reward: stored day " + std::to_string(LevelReward) + " is out of range; day 0 is used");
        LevelReward = 0;
    }
    // With no leaving time there is nothing to compare, so a first run shows no reward. Coming
    // back the next calendar day then moves day 0 to day 1.
    if (!prefs.HasKey(kQuitKey)) {
        LevelReward = 0;
        prefs.SetInt(kLevelRewardKey, LevelReward);
        // Stored now too: a game closed from a station, or killed, never reaches the pause
        // handler here, and the next start would count as a first run again.
        StoreQuitTime();
        return;
    }
    lastPlayDate = prefs.GetString(kQuitKey);
    const auto parsed = engine::ParseDateTime(lastPlayDate);
    if (!parsed) {
        Log::Warning("Daily reward: the leaving time \"" + lastPlayDate + "\" cannot be read; no reward this time");
        // Replaces the unreadable text with the current time, so the next start has a date to
        // compare. The stored reward day is left alone.
        StoreQuitTime();
        return;
    }
    quitTime = *parsed;
    quitDay = std::to_string(quitTime.day);
    quitMonth = std::to_string(quitTime.month);
    quitYear = std::to_string(quitTime.year);

    const DayStep step = Decide(quitTime, today);
    // Leaves before anything is played or stored, so the reward day stays as loaded.
    if (step == DayStep::Stop) return;
    // Must come before the calls below, which build object names from the new day and store it.
    LevelReward = NextRewardDay(LevelReward, step);
    PlayOn("DailyReward", "DailyRewardArrival");
    SetActiveDay(LevelReward);
    PlayOn(step == DayStep::RestartWithDayOne ? "DayOne" : "Day" + std::to_string(LevelReward), "DailyRewardDay");

    // Set before StoreQuitTime, whose Save then follows both the new day and the new time.
    prefs.SetInt(kLevelRewardKey, LevelReward);
    // Counted as seen today at once, so coming back to the map later today grants nothing more.
    StoreQuitTime();
    ShowDailyReward(LevelReward);
}

void DailyRewards::OnApplicationPause(bool paused) {
    // Resuming writes nothing, so the stored time remains that of the last leaving.
    if (paused) StoreQuitTime();
}

void DailyRewards::OnApplicationQuit() { StoreQuitTime(); }

// Sets the image to opaque white; day 3, for example, looks for "Day3/Image".
void DailyRewards::SetActiveDay(int dayNumber) {
    engine::GameObject* image = world().Find("Day" + std::to_string(dayNumber) + "/Image");
    auto* graphic = image ? image->GetComponent<engine::Image>() : nullptr;
    if (!graphic) {
        Log::Warning("Daily reward: no image at Day" + std::to_string(dayNumber) + "/Image");
        return;
    }
    graphic->color = engine::Color{1, 1, 1, 1};
}

void DailyRewards::ShowDailyReward(int currentDayReward) {
    (void)world().Find("Day " + std::to_string(currentDayReward));
}

void DailyRewards::TakeReward() {
    if (rewardCompleted) return;
    if (LevelReward != 6) {
        const int day = LevelReward;
        // LevelReward is public and class-wide, so it is checked again before it is used as an
        // index. Day 0 has amount 0: nothing is counted, but moneyCounter still closes the popup.
        if (day >= 0 && day < static_cast<int>(DailyRewardAmount.size()))
            StartSequence(moneyCounter(DailyRewardAmount[static_cast<size_t>(day)]));
        else Log::Warning("Daily reward: no amount for day " + std::to_string(day));
    }
    // Set as soon as the count starts, not when it ends, so a second call can't start another
    // moneyCounter on the same text.
    rewardCompleted = true;
}

void DailyRewards::TakeSixthReward() { rewardCompleted = true; }

void DailyRewards::Collect() {
    // Day 6 is only marked as completed here; days up to 5 go through TakeReward and its count.
    if (LevelReward > 5) {
        rewardCompleted = true;
        return;
    }
    TakeReward();
}

// moneyCounter plays this same state when it ends. Day 6 starts no counter, so its departure needs
// this separate call.
void DailyRewards::HideAfterSixtDay() { PlayOn("DailyReward", "DailyRewardDeparting"); }

// Counts in tenths of the amount: 300 from 0 goes up by 30 in ten steps, about 0.7 seconds in all.
// An amount below 10 gives step 0 and jumps straight to the target, as otherwise the loop would
// never end.
engine::Task DailyRewards::moneyCounter(int kolicina) {
    int shown = ShownNumber(moneyText.get());
    const int target = shown + kolicina;
    const int step = kolicina / 10;
    while (shown != target) {
        // A step that does not divide the amount must still end on it.
        shown = step > 0 ? std::min(shown + step, target) : target;
        // The text is looked up again after each wait, as it may have gone meanwhile; the count
        // then still runs to its end.
        if (engine::Text* text = moneyText.get()) text->SetText(std::to_string(shown));
        co_await engine::WaitSeconds{0.07f};
    }
    StoreQuitTime();
    co_await engine::WaitSeconds{0.2f};
    PlayOn("DailyReward", "DailyRewardDeparting");
}

void DailyRewards::ResetClassValues() {
    // These amounts repeat the initialiser in the header, so change both together.
    DailyRewardAmount = {0, 100, 200, 300, 400, 500, 1000};
    LevelReward = 0;
}
// Class-wide values outlive any one popup, so their reset is registered here instead of being left
// to an instance.
static const RunReset resetOnNewRun{&DailyRewards::ResetClassValues};

void DailyRewards::Reflect(engine::TypeBuilder<DailyRewards>& t) {
    // quitTime is the one instance field not listed; its day, month and year are listed as
    // strings.
    t.Name("DailyRewards")
        .Base<engine::Component>()
        .Field("rewardCompleted", &DailyRewards::rewardCompleted)
        .Field("sixDayCount", &DailyRewards::sixDayCount)
        .Field("moneyText", &DailyRewards::moneyText)
        .Field("lastPlayDate", &DailyRewards::lastPlayDate)
        .Field("timeQuitString", &DailyRewards::timeQuitString)
        .Field("enterDay", &DailyRewards::enterDay)
        .Field("enterMonth", &DailyRewards::enterMonth)
        .Field("enterYear", &DailyRewards::enterYear)
        .Field("quitDay", &DailyRewards::quitDay)
        .Field("quitMonth", &DailyRewards::quitMonth)
        .Field("quitYear", &DailyRewards::quitYear)
        .Op("TakeReward", &DailyRewards::TakeReward)
        .Op("TakeSixthReward", &DailyRewards::TakeSixthReward)
        .Op("Collect", &DailyRewards::Collect)
        .Op("HideAfterSixtDay", &DailyRewards::HideAfterSixtDay)
        .Op("SetActiveDay", &DailyRewards::SetActiveDay)
        .Op("ShowDailyReward", &DailyRewards::ShowDailyReward);
}

// --- DynamicContentSize -------------------------------------------------------

void DynamicContentSize::SetSizeAndChildern() { StartSequence(Layout()); }

engine::Task DynamicContentSize::Layout() {
    // Waiting lets changes made to the children earlier in the frame settle before they are
    // counted and measured.
    co_await engine::EndOfFrame{};
    engine::RectTransform* own = gameObject().rectTransform();
    const int count = gameObject().childCount();
    if (!own || count == 0) co_return;
    const int axis = isVertical ? 1 : 0;
    engine::Vec2 size = own->sizeDelta();
    // Shrinks the holder first, so a first child whose size follows its parent isn't measured
    // against the length of an earlier layout.
    size[axis] = 1;
    own->SetSizeDelta(size);
    engine::RectTransform* first = gameObject().GetChild(0)->rectTransform();
    if (!first) co_return;
    itemSize = first->size()[axis];
    // There is one more gap than items, as both ends get one: 3 items of 100 with spacing 10 need
    // 300 + 40 = 340.
    size[axis] = static_cast<float>(count) * itemSize + static_cast<float>(count + 1) * itemSpacing;
    own->SetSizeDelta(size);
    const float across = own->size()[1 - axis];
    // Centre of the first item, measured from the holder's middle. With length 340 that is 170 -
    // 10 - 50 = 110, and the next two fall at 0 and -110.
    float at = size[axis] / 2 - itemSpacing - itemSize / 2;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* child = gameObject().GetChild(i);
        if (engine::RectTransform* r = child ? child->rectTransform() : nullptr) {
            engine::Vec2 p = r->anchoredPosition();
            p[axis] = at;  // a row fills from the right, a column from the top
            r->SetAnchoredPosition(p);
            child->transform().SetLocalScale({1, 1, 1});
            engine::Vec2 s;
            s[axis] = itemSize;
            s[1 - axis] = across;
            r->SetSizeDelta(s);
        }
        // Outside the check, so a child without a rect transform still takes up its slot.
        at -= itemSpacing + itemSize;
    }
}

void DynamicContentSize::Reflect(engine::TypeBuilder<DynamicContentSize>& t) {
    t.Name("DynamicContentSize")
        .Base<engine::Component>()
        .Field("isVertical", &DynamicContentSize::isVertical)
        .Field("itemSpacing", &DynamicContentSize::itemSpacing)
        .Field("itemSize", &DynamicContentSize::itemSize)
        .Op("SetSizeAndChildern", &DynamicContentSize::SetSizeAndChildern);
}

}  // namespace game
