// What the interaction kit plugs into the game's module: its component types.
// Each group of the kit registers itself in its own file.
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterInteractionTypes(engine::TypeRegistry& types);

// ItemDrag, its target conditions, ItemDragEvents and the effect components.
void RegisterItemDragTypes(engine::TypeRegistry& types);
// DragableObject and its subclasses, the tutorial hand, the progress bar.
void RegisterDragableTypes(engine::TypeRegistry& types);
// The items slider.
void RegisterSliderTypes(engine::TypeRegistry& types);

}  // namespace game
