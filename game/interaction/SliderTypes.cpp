#include "engine/core/Reflection.h"
#include "game/interaction/InteractionModule.h"

namespace game {

void RegisterSliderTypes(engine::TypeRegistry& types) { (void)types; }
void ResetSliderRunState() {}

}  // namespace game
