/*
 * Keeps the fishing station's shared values and moves them between the static fields and the
 * preference store. Init reads the tutorial bits, balance, gear and level once; from then on the
 * fields are the working copy, and each method that writes to the store saves at once. The balance
 * is kept as token text, so EncodeCoins and DecodeCoins must stay exact inverses. ResetClassValues
 * restores the fields without touching the store and lets the next Init read it again.
 */
#include "game/stations/fishing/GameDataFishing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "game/RunReset.h"

namespace game {
namespace {

// Lower then upper case: no token can be read across the seam of two others.
constexpr std::array<const char*, 10> kTokens = {"qX", "bT", "mZ", "rK", "wP", "jF", "hL", "dV", "sN", "gY"};
// Added to a balance before its digits become tokens: 0 is stored as 7319, or "dVrKbTgY". Changing
// it, or the token order, alters how balances already stored are read.
constexpr long long kOffset = 7319;

// The search resumes after the inserted text, so a replacement is never scanned again. `from` must
// not be empty, or the loop would keep inserting without end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::vector<GameItemData> GameDataFishing::Catalogue() {
    return {
        {"clownfish", 0},
        {"regal tang", 0},
        {"pufferfish", 0},
        {"french angelfish", 0},
        {"moorish idol", 0},
        {"mantis shrimp", 5},
        {"lion fish", 10},
        {"juvenile emperor angelfish", 15},
        {"mandarinfish", 20},
        {"tuna", 25},
        {"triggerfish", 30},
        {"blueface angel fish", 35},
        {"banggai cardinalfish", 40},
        {"yellow tang", 45},
        {"starfish", 50},
        {"sea horse", 55},
        {"yellow longnose butterflyfish", 60},
        {"fantail goldfish", 65},
        {"octopus", 0},
        {"shark", 0},
    };
}

std::string GameDataFishing::EncodeCoins(int coins) {
    // Widened before the addition, since a balance near INT_MAX plus the offset would overflow an
    // int.
    const std::string digits = std::to_string(static_cast<long long>(coins) + kOffset);
    std::string out;
    for (char d : digits) {
        if (d >= '0' && d <= '9') out += kTokens[static_cast<size_t>(d - '0')];
        else out += d;  // the sign of a balance below minus the offset
    }
    return out;
}

std::optional<int> GameDataFishing::DecodeCoins(const std::string& text) {
    std::string plain = text;
    for (int d = 9; d >= 0; --d) ReplaceAll(plain, kTokens[static_cast<size_t>(d)], std::string(1, char('0' + d)));
    long long value = 0;
    const char* end = plain.data() + plain.size();
    auto [ptr, ec] = std::from_chars(plain.data(), end, value);
    // from_chars stops at the first character it can't use, so `ptr` short of the end means stray
    // text, which rejects the whole balance.
    if (plain.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    value -= kOffset;
    // Text holding a number below the offset is no balance: 7318 would give -1.
    if (value < 0 || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::string GameDataFishing::DefaultCoinsText() { return EncodeCoins(0); }

void GameDataFishing::Init(engine::PrefStore& prefs) {
    // Runs ahead of the loaded_ check, so the switch also takes effect in a run that has already
    // loaded its values.
    if (prefs.GetInt(kTestKey, 0) == kTestSwitchValue) {
        sTestiranje = kTestFlags;
        engine::Log::Info(std::string("TESTIRANJE UKLJUCENO: ") + sTestiranje);
    }
    if (loaded_) return;
    loaded_ = true;
    TutorialShown = prefs.GetInt(kTutorialKey, 0);
    GetStarsFromPP(prefs);
    GetBrokenItems(prefs);
    ItemsDataList = Catalogue();
    Level = prefs.GetInt(kLevelKey, 1);
}

// TutorialShown holds two bits: 1 for "pecanje", 2 for "mreza", 3 for both.
bool GameDataFishing::IsTutorialOver() {
    if (GameType == "pecanje") return TutorialShown == 1 || TutorialShown == 3;
    if (GameType == "mreza") return TutorialShown == 2 || TutorialShown == 3;
    return false;
}

void GameDataFishing::SetTutorialShown(engine::PrefStore& prefs) {
    if (GameType == "pecanje" && TutorialShown != 1) TutorialShown += 1;
    if (GameType == "mreza" && TutorialShown != 2) TutorialShown += 2;
    // Repeating a tutorial after both are done adds to 3 (3 + 1 = 4), and this cap brings it back.
    if (TutorialShown > 3) TutorialShown = 3;
    prefs.SetInt(kTutorialKey, TutorialShown);
    prefs.Save();
}

void GameDataFishing::SetUnlockedFish() {
    // Integer division adds one kind per five levels: level 12 gives 2 + 5 = 7. The size caps it
    // at 20, reached at level 75.
    UnlockedFish = std::min(Level / 5 + 5, static_cast<int>(ItemsDataList.size()));
}

void GameDataFishing::SetNewLevelToPP(engine::PrefStore& prefs) {
    Level += 1;
    prefs.SetInt(kLevelKey, Level);
    prefs.Save();
}

void GameDataFishing::GetStarsFromPP(engine::PrefStore& prefs) {
    const std::string text = prefs.GetString(kCoinsKey, DefaultCoinsText());
    if (auto coins = DecodeCoins(text)) TotalCoins = *coins;
    else engine::Log::Warning("Data1 does not decode; the coin balance stays " + std::to_string(TotalCoins));
}

void GameDataFishing::SetStarsToPP(engine::PrefStore& prefs) {
    const std::string text = EncodeCoins(TotalCoins);
    // A negative balance encodes but does not decode, so nothing is written and the stored one
    // stays.
    if (!DecodeCoins(text)) return;
    prefs.SetString(kCoinsKey, text);
    prefs.Save();
}

void GameDataFishing::GetBrokenItems(engine::PrefStore& prefs) {
    // Tens are nets, units are rods: 25 means 2 nets and 5 rods. A missing key gives 3 of each.
    const int value = prefs.GetInt(kGearKey, 33);
    NetsLeft = value / 10;
    FishingRodsLeft = value - NetsLeft * 10;
}

void GameDataFishing::SetBrokenItems(engine::PrefStore& prefs) {
    // Holds only while rods stay within 0 to 9; 3 nets and 10 rods would be read back as 4 and 0.
    prefs.SetInt(kGearKey, NetsLeft * 10 + FishingRodsLeft);
    prefs.Save();
}

void GameDataFishing::ResetClassValues() {
    TotalCoins = 0;
    CollectedCoins = 0;
    TimeLeft = 60;
    bOutOfTime = false;
    GameType = "pecanje";
    TutorialShown = 0;
    NetsLeft = 3;
    FishingRodsLeft = 3;
    BrokenItemPriceFishingRod = 50;
    BrokenItemPriceNet = 100;
    sTestiranje.clear();
    Level = 1;
    UnlockedFish = 5;
    StartFishCount = 15;
    ItemsDataList = Catalogue();
    loaded_ = false;
}
static const RunReset resetOnNewRun{&GameDataFishing::ResetClassValues};

}  // namespace game
