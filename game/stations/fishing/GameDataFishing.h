// Class-wide values the fishing station shares between its objects and rounds:
// the round's time and score, the tool, the spare gear, the fishing level, the
// tutorial bits, the coin balance and the fish catalogue, with their stored forms.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class PrefStore;
}

namespace game {

// One kind of fish: its name and the fishing level from which it can be spawned
// (0: from the start).
struct GameItemData {
    std::string name;
    int unlocked_level = 0;

    GameItemData(std::string name, int unlocked_level) : name(std::move(name)), unlocked_level(unlocked_level) {}
};

class GameDataFishing {
public:
    static constexpr const char* kCoinsKey = "Data1";
    static constexpr const char* kGearKey = "Data2";
    static constexpr const char* kLevelKey = "Level";
    static constexpr const char* kTutorialKey = "TUTORIAL";
    static constexpr const char* kTestKey = "GINKO_BILOBA";
    static constexpr int kTestSwitchValue = 4207;
    static constexpr const char* kTestFlags = "ALL_FISH#FAST_SHARK#NO_ADS";

    static inline int TotalCoins = 0;
    static inline int CollectedCoins = 0;
    static inline int TimeLeft = 60;
    static inline bool bOutOfTime = false;
    static inline std::string GameType = "pecanje";
    static inline int TutorialShown = 0;
    static inline int NetsLeft = 3;
    static inline int FishingRodsLeft = 3;
    static inline int BrokenItemPriceFishingRod = 50;
    static inline int BrokenItemPriceNet = 100;
    static inline std::string sTestiranje;
    static inline int Level = 1;
    static inline int UnlockedFish = 5;
    static inline int StartFishCount = 15;

    // The 20 kinds in their fixed order.
    static std::vector<GameItemData> Catalogue();

    // The catalogue; its order is the index used for spawning and by the slider.
    // Filled at program start too, so the slider has its names before a round.
    static inline std::vector<GameItemData> ItemsDataList = Catalogue();

    // Loads the stored values once per run (the test switch every time).
    static void Init(engine::PrefStore& prefs);
    static bool IsTutorialOver();
    static void SetTutorialShown(engine::PrefStore& prefs);
    static void SetUnlockedFish();
    static void SetNewLevelToPP(engine::PrefStore& prefs);
    static void GetStarsFromPP(engine::PrefStore& prefs);
    static void SetStarsToPP(engine::PrefStore& prefs);
    static void GetBrokenItems(engine::PrefStore& prefs);
    static void SetBrokenItems(engine::PrefStore& prefs);

    // The scrambled text of a balance, and the balance of a text (nothing when it
    // does not decode to a balance).
    static std::string EncodeCoins(int coins);
    static std::optional<int> DecodeCoins(const std::string& text);
    static std::string DefaultCoinsText();

    // Puts the class-wide values back to their state at program start.
    static void ResetClassValues();

private:
    static inline bool loaded_ = false;
};

}  // namespace game
