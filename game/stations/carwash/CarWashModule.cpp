// The car wash station's types and driver commands.
#include <algorithm>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/carwash/ButtonSelectTool.h"
#include "game/stations/carwash/CarDrive.h"
#include "game/stations/carwash/CarWashLevelManager.h"
#include "game/stations/carwash/CarWashSoundManager.h"
#include "game/stations/carwash/CarWashVehiclePicker.h"
#include "game/stations/carwash/FinishingTools.h"
#include "game/stations/carwash/GardenTools.h"
#include "game/stations/carwash/MoveVehicle.h"
#include "game/stations/carwash/PumpTools.h"
#include "game/stations/carwash/Tutorial.h"
#include "game/stations/carwash/WaterTools.h"

namespace game {

// Connects the car wash to the engine in two steps: one function registers the station's component
// types, the other adds a text command for scripts. The command has a check, which looks only at
// the words of the line, and an action, which runs against the live scene. The action relies on
// the check having passed, since it indexes and converts words without testing them again.
void RegisterCarWashTypes(engine::TypeRegistry& types) {
    types.Register<CarWashLevelManager>();
    types.Register<CarWashSoundManager>();
    types.Register<CarWashVehiclePicker>();
    types.Register<MoveVehicle>();
    types.Register<CarDrive>();
    types.Register<WaterHose>();
    types.Register<WaterGun>();
    types.Register<Sponge>();
    types.Register<WaterScript>();
    types.Register<WashWater>();
    types.Register<ButtonSelectTool>();
    types.Register<ButtonControll>();
    types.Register<Tutorial>();
    types.Register<CleaningCloth>();
    types.Register<Polisher>();
    types.Register<WheelBrush>();
    types.Register<LeafBlower>();
    types.Register<Shears>();
    types.Register<Branch>();
    types.Register<TirePump>();
    types.Register<GasPump>();
    types.Register<SegmentDistanceScale>();
    types.Register<LimitRotation>();
    types.Register<RopeScript>();
}

// `carwash wheel-star JOB WHEEL STATUS`: a wheel tool's report to the level flow (job 5 the
// wheel brush, job 10 the tyre pump), for scripts of the per-wheel star gate.
void RegisterCarWashDriverCommands(engine::Driver& driver) {
    // The first function returns an empty string to accept a line and the usage text to refuse it;
    // the second carries the line out.
    driver.Register(
        "carwash",
        [](const engine::ScriptLine& line) -> std::string {
            const auto& w = line.words;
            // The empty test is needed because all_of is true for an empty string. At most five
            // digits pass, so the largest value is 99999 and std::stoi cannot overflow; a minus
            // sign is refused.
            auto isInt = [](const std::string& s) {
                return !s.empty() && s.size() < 6 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
            };
            // The size test comes first so that the indexing after it stays in bounds. The command
            // name is word 0, so "carwash wheel-star 5 1 4" has five words.
            if (w.size() == 5 && w[1] == "wheel-star" && (w[2] == "5" || w[2] == "10") && isInt(w[3]) && isInt(w[4])) return "";
            return "carwash wheel-star 5|10 WHEEL STATUS";
        },
        [](engine::Driver& d, const engine::ScriptLine& line) {
            // Looked up on each run, not when the command is registered, because the level manager
            // may not exist then.
            CarWashLevelManager* lm = CarWashLevelManager::Instance.get();
            if (!lm) return engine::CommandResult::Fail("expected a CarWashLevelManager, got none in " + d.world().activeSceneName());
            const int wheel = std::stoi(line.words[3]), status = std::stoi(line.words[4]);
            // The job is still text here. The check lets through only "5" and "10", so the else
            // branch means job 10.
            if (line.words[2] == "5") lm->AddStarWheelBrush(wheel, status);
            else lm->AddStarInflateTires(wheel, status);
            // Reports that the call was made, not that a star was given; both star methods return
            // void.
            return engine::CommandResult::Ok();
        });
}

}  // namespace game
