// What the game shell and the sound controllers plug into the game's module:
// their component types and the shell's driver commands.
#pragma once

namespace engine {
class Driver;
class TypeRegistry;
}  // namespace engine

namespace game {

void RegisterShellTypes(engine::TypeRegistry& types);
void RegisterShellDriverCommands(engine::Driver& driver);

}  // namespace game
