#include "engine/core/Reflection.h"
#include "game/interaction/InteractionModule.h"
#include "game/interaction/ItemsSlider.h"

namespace game {

void RegisterSliderTypes(engine::TypeRegistry& types) { types.Register<ItemsSlider>(); }

// The slider's current item and the fish catalogue it names its items from.
void ResetSliderRunState() { ItemsSlider::ResetClassValues(); }

}  // namespace game
