// The roots of UI drawing and hit testing: a Canvas holds UI graphics, a
// CanvasGroup fades and switches off interaction for a subtree, and the masks
// clip what below them can be hit to their rectangle.
#pragma once

#include "engine/core/Component.h"

namespace engine {

// A root canvas (one with no canvas above it) covers the screen: on Awake and
// OnEnable its rectangle becomes the scene's reference resolution centred on the
// origin, so world units are reference pixels with (0, 0) at the screen centre.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // nested canvases: sort by their own order
    Vec2 referenceResolution{800, 1400};
    float matchWidthOrHeight = 0;

    bool isRootCanvas() const;
    // The order its graphics are drawn and hit in: own for roots and overriding
    // canvases, otherwise the enclosing canvas's.
    int effectiveSortingOrder() const;
    void FitToScreen();

    void Awake() override { FitToScreen(); }
    void OnEnable() override { FitToScreen(); }

    static void Reflect(TypeBuilder<Canvas>& t);
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;     // false: the selectables below cannot be used
    bool blocksRaycasts = true;   // false: nothing below can be hit

    void SetAlpha(float a) { alpha = a; }
    void SetInteractable(bool on) { interactable = on; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts = on; }

    // False when an enabled group on the object or above it switches interaction off.
    static bool AllowsInteraction(const GameObject& object);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

// Only points inside this object's rectangle can hit what is below it.
class RectMask2D : public Component {
public:
    static void Reflect(TypeBuilder<RectMask2D>& t);
};

// Clips like RectMask2D; showMaskGraphic is for drawing.
class Mask : public Component {
public:
    bool showMaskGraphic = true;
    static void Reflect(TypeBuilder<Mask>& t);
};

}  // namespace engine
