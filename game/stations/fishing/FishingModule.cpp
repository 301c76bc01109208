// The fishing station's types and driver commands.
#include <optional>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/input/Input.h"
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

// `fishing tap-fish`: a tap on the first fish in view that can still be hooked, so a
// script can play a round without knowing where the random fish swim.
void RegisterFishingDriverCommands(engine::Driver& driver) {
    driver.Register(
        "fishing",
        [](const engine::ScriptLine& line) -> std::string {
            return line.words.size() == 2 && line.words[1] == "tap-fish" ? "" : "fishing tap-fish";
        },
        [](engine::Driver& d, const engine::ScriptLine&) {
            engine::World& world = d.world();
            AllFishesController* all = AllFishesController::Instance(world);
            if (!all) return engine::CommandResult::Fail("expected the fishing water (AllFishesController), got none");
            std::vector<FishController*> fish;
            all->gameObject().GetComponentsInChildren<FishController>(fish);
            for (FishController* f : fish) {
                if (f->bCaught || !f->isActiveAndEnabled()) continue;
                const engine::Vec2 p = d.ScreenCentre(f->gameObject());
                // Inside the screen and below the HUD row.
                if (p.x < 40 || p.x > 1360 || p.y < 40 || p.y > 650) continue;
                // Not where the octopus or the medusa would be hooked instead.
                if (auto* physics = world.GetSystem<engine::PhysicsSystem>())
                    if (physics->OverlapCircle(engine::ScreenToWorld(world, p), 40, physics->GetMask({"Octopus"}))) continue;
                d.app().Pointer(0, 0, p.x, p.y);
                d.Frames(1);
                d.app().Pointer(2, 0, p.x, p.y);
                d.Frames(1);
                return engine::CommandResult::Ok();
            }
            return engine::CommandResult::Fail("expected a fish in view to tap, got none");
        });
    // `expect fishing score-at-least N` (the round's score) and `expect fishing balance-at-least N`
    // (the coins kept, as the HUD shows them): checks that do not depend on where the fish swam.
    driver.RegisterExpectation("fishing", 2, 2, [](engine::Driver& d, const std::vector<std::string>& args) {
        int at_least = 0;
        try {
            at_least = std::stoi(args[1]);
        } catch (...) {
            return engine::CommandResult::Fail("expected a number after " + args[0] + ", got " + args[1]);
        }
        if (args[0] == "score-at-least") {
            if (GameDataFishing::CollectedCoins >= at_least) return engine::CommandResult::Ok();
            return engine::CommandResult::Fail("expected a score of at least " + args[1] + ", got " +
                                               std::to_string(GameDataFishing::CollectedCoins));
        }
        if (args[0] == "balance-at-least") {
            const std::string shown = std::to_string(GameDataFishing::TotalCoins);
            FishingLevelManager* lm = FishingLevelManager::Instance(d.world());
            if (lm)
                for (auto& t : lm->TxtCoins)
                    if (t && t->text != shown)
                        return engine::CommandResult::Fail("expected the coins text to show " + shown + ", got " + t->text);
            if (GameDataFishing::TotalCoins >= at_least) return engine::CommandResult::Ok();
            return engine::CommandResult::Fail("expected a balance of at least " + args[1] + ", got " + shown);
        }
        return engine::CommandResult::Fail("expected score-at-least or balance-at-least, got " + args[0]);
    });
}

}  // namespace game
