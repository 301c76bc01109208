// The fishing station's types and driver commands.
#include <optional>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/interaction/ItemsSlider.h"
#include "game/stations/StationModules.h"
#include "game/stations/fishing/GameDataFishing.h"

namespace game {
namespace {

std::optional<std::string> FishName(int index) {
    const auto& fish = GameDataFishing::ItemsDataList;
    if (index < 0 || index >= static_cast<int>(fish.size())) return std::nullopt;
    return fish[static_cast<size_t>(index)].name;
}

}  // namespace

void RegisterFishingTypes(engine::TypeRegistry&) { ItemsSlider::ItemLabel = &FishName; }

void RegisterFishingDriverCommands(engine::Driver&) {}

}  // namespace game
