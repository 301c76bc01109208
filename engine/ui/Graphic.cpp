// Graphic hit tests and the registration of the graphic kinds.
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// Answers where a point falls relative to UI rectangles and turns text anchors into fractions that
// layout code can multiply by free space. Hit tests go from the virtual method on a graphic to the
// shared rectangle test, which works in the rectangle's local space.
Vec2 AnchorFraction(TextAnchor anchor) {
    const int i = static_cast<int>(anchor);
    // Relies on the enum listing its values row by row, three to a row: MiddleRight is 5, so 5 % 3
    // = 2 gives 1 across and 5 / 3 = 1 gives 0.5 down.
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

// A pure virtual destructor still needs a body, because the destructors of derived classes call
// it.
Graphic::~Graphic() = default;

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

bool RectContainsWorldPoint(const RectTransform& rect, Vec2 worldPoint) {
    const Vec3 local = rect.InverseTransformPoint({worldPoint.x, worldPoint.y, rect.position().z});
    // A zero scale has no finite inverse, so such a point is rejected before the bounds check.
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return false;
    return rect.rect().Contains({local.x, local.y});
}

bool Graphic::ContainsWorldPoint(Vec2 worldPoint) const {
    const RectTransform* rt = rectTransform();
    return rt && RectContainsWorldPoint(*rt, worldPoint);
}

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Name("Graphic").Base<Component>().Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Name("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)  // "type" names the component in scene data
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Op("SetSprite", &Image::SetSprite)
        .Op("SetFillAmount", &Image::SetFillAmount);
}

void RawImage::Reflect(TypeBuilder<RawImage>& t) { t.Name("RawImage").Base<Graphic>().Field("texture", &RawImage::texture); }

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Name("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Op("SetText", &Text::SetText);
}

}  // namespace engine
