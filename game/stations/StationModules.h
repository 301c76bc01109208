// The hooks of the eight stations. Each station defines its pair in its own
// module file (game/stations/<id>/<Id>Module.cpp) and the game's module calls
// them all, so building a station never touches a shared file. Class-wide
// values are reset through game::RunReset beside their holders.
#pragma once

namespace engine {
class Driver;
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterPackingTypes(engine::TypeRegistry& types);
void RegisterPackingDriverCommands(engine::Driver& driver);

void RegisterDressUpTypes(engine::TypeRegistry& types);
void RegisterDressUpDriverCommands(engine::Driver& driver);

void RegisterCampFireTypes(engine::TypeRegistry& types);
void RegisterCampFireDriverCommands(engine::Driver& driver);

void RegisterTentTypes(engine::TypeRegistry& types);
void RegisterTentDriverCommands(engine::Driver& driver);

void RegisterCarWashTypes(engine::TypeRegistry& types);
void RegisterCarWashDriverCommands(engine::Driver& driver);

void RegisterFishingTypes(engine::TypeRegistry& types);
void RegisterFishingDriverCommands(engine::Driver& driver);

void RegisterArtSchoolTypes(engine::TypeRegistry& types);
void RegisterArtSchoolDriverCommands(engine::Driver& driver);

void RegisterDoctorTypes(engine::TypeRegistry& types);
void RegisterDoctorDriverCommands(engine::Driver& driver);

}  // namespace game
