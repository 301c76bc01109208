// The UI component types that scene files may name.
#include "engine/ui/UiTypes.h"

#include "engine/core/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace engine {

// Hands the UI component classes to the given registry, one call per class, and keeps no state of
// its own; a class added to this list also needs its header among the includes above.
void RegisterUiTypes(TypeRegistry& types) {
    types.Register<Canvas>();
    types.Register<CanvasGroup>();
    types.Register<RectMask2D>();
    types.Register<Mask>();
    types.Register<Image>();
    types.Register<RawImage>();
    types.Register<Text>();
    types.Register<Selectable>();
    types.Register<Button>();
    types.Register<Slider>();
    types.Register<ScrollRect>();
    types.Register<GridLayoutGroup>();
}

}  // namespace engine
