// What the map, badges, ads and daily rewards plug into the game's module:
// their component types and their driver commands.
#pragma once

namespace engine {
class TypeRegistry;
class Driver;
}  // namespace engine

namespace game {

void RegisterMapTypes(engine::TypeRegistry& types);
void RegisterMapDriverCommands(engine::Driver& driver);

}  // namespace game
