// What the game shell and the sound controllers plug into the game's module:
// their component types, and the reset of every class-wide value for a new run.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterShellTypes(engine::TypeRegistry& types);
void ResetShellRunState();

}  // namespace game
