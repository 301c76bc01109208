#include "game/RunReset.h"
#include "game/stations/fishing/GameDataFishing.h"

namespace game {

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

void GameDataFishing::ResetClassValues() { ItemsDataList = Catalogue(); }
static const RunReset resetOnNewRun{&GameDataFishing::ResetClassValues};

}  // namespace game
