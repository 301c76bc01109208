// Registers the game's components with the engine.
#include "game/GameModule.h"

namespace game {

void PinewanderModule::RegisterTypes(engine::TypeRegistry&) {}

void PinewanderModule::ResetRunState() {}

}  // namespace game
