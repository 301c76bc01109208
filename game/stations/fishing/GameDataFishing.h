// Class-wide values the fishing station shares between its objects and rounds.
// For now only the fish catalogue, which the items slider reads its names from.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
    // The 20 kinds in their fixed order.
    static std::vector<GameItemData> Catalogue();

    // The catalogue; its order is the index used for spawning and by the slider.
    static inline std::vector<GameItemData> ItemsDataList = Catalogue();

    // Puts the class-wide values back to their state at program start.
    static void ResetClassValues();
};

}  // namespace game
