// The fishing station's types and driver commands.
#include <optional>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/interaction/ItemsSlider.h"
#include "game/stations/StationModules.h"
#include "game/stations/fishing/FishingCompanions.h"
#include "game/stations/fishing/FishingCreatures.h"
#include "game/stations/fishing/FishingLevelManager.h"
#include "game/stations/fishing/GameDataFishing.h"

namespace game {
namespace {

std::optional<std::string> FishName(int index) {
    const auto& fish = GameDataFishing::ItemsDataList;
    if (index < 0 || index >= static_cast<int>(fish.size())) return std::nullopt;
    return fish[static_cast<size_t>(index)].name;
}

}  // namespace

void RegisterFishingTypes(engine::TypeRegistry& types) {
    ItemsSlider::ItemLabel = &FishName;
    types.Register<FishingLevelManager>();
    types.Register<GameTimer>();
    types.Register<AllFishesController>();
    types.Register<FishHolder>();
    types.Register<FishController>();
    types.Register<OctopusScript>();
    types.Register<MedusaScript>();
    types.Register<SharkScript>();
    types.Register<PopUpInkScript>();
    types.Register<AnimEventsChest>();
    types.Register<TutorialFishing>();
    types.Register<FishingSoundManager>();
}

void RegisterFishingDriverCommands(engine::Driver&) {}

}  // namespace game
