// What the map, badges, ads and daily rewards plug into the game's module:
// their component types, their driver commands and the reset of their
// class-wide values for a new run.
#pragma once

namespace engine {
class TypeRegistry;
class Driver;
}  // namespace engine

namespace game {

void RegisterMapTypes(engine::TypeRegistry& types);
void RegisterMapDriverCommands(engine::Driver& driver);
void ResetMapRunState();

}  // namespace game
