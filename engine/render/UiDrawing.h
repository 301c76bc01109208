// How the UI graphics look on screen: Image (simple, sliced, tiled, filled),
// RawImage and Text, tinted by their colour, the canvas groups above them and
// the state of a button on the same object. ImageFill says which way a filled
// image fills; without one it fills radially from the bottom, clockwise.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Graphic;
class Renderer;

enum class FillMethod { Horizontal, Vertical, Radial360 };
constexpr std::array<std::string_view, 3> EnumNames(FillMethod) { return {"Horizontal", "Vertical", "Radial360"}; }

class ImageFill : public Component {
public:
    FillMethod method = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right; vertical: 0 bottom,
    // 1 top; radial: 0 bottom, 1 right, 2 top, 3 left.
    int origin = 0;
    bool clockwise = true;  // radial only

    static void Reflect(TypeBuilder<ImageFill>& t);
};

// Draws one graphic through the renderer's current view and clip, its alpha
// multiplied by `groupAlpha`.
void DrawGraphic(Renderer& renderer, const Graphic& graphic, float groupAlpha);

}  // namespace engine
