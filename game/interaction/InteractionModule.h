// What the interaction kit plugs into the game's module: its component types
// and the reset of its class-wide values for a new run. Each group of the kit
// registers itself in its own file.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterInteractionTypes(engine::TypeRegistry& types);
void ResetInteractionRunState();

// ItemDrag, its target conditions, ItemDragEvents and the effect components.
void RegisterItemDragTypes(engine::TypeRegistry& types);
// DragableObject and its subclasses, the tutorial hand, the progress bar.
void RegisterDragableTypes(engine::TypeRegistry& types);
// The items slider.
void RegisterSliderTypes(engine::TypeRegistry& types);
void ResetSliderRunState();

}  // namespace game
