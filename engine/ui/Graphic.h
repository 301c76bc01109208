// Visible UI elements. Drawing comes later; for now they carry their look and
// are what pointer hits are tested against (their rectangle, rotation and scale included).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
constexpr std::array<std::string_view, 9> EnumNames(TextAnchor) {
    return {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}
// 0, 0.5 or 1 across (left to right) and down (top to bottom).
Vec2 AnchorFraction(TextAnchor anchor);

// Whether a world point lies in the rectangle, tested in its local space so that
// rotation and scale count; a zero scale contains nothing.
bool RectContainsWorldPoint(const RectTransform& rect, Vec2 worldPoint);

class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    ~Graphic() override = 0;  // only the concrete kinds go into scenes

    // The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    // Whether a world point lies on this graphic.
    virtual bool ContainsWorldPoint(Vec2 worldPoint) const;

    static void Reflect(TypeBuilder<Graphic>& t);
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
constexpr std::array<std::string_view, 4> EnumNames(ImageType) { return {"Simple", "Sliced", "Tiled", "Filled"}; }

class Image : public Graphic {
public:
    std::string sprite;  // asset path
    ImageType imageType = ImageType::Simple;
    float fillAmount = 1;
    bool preserveAspect = false;

    void SetSprite(const std::string& path) { sprite = path; }
    void SetFillAmount(float amount) { fillAmount = Clamp01(amount); }

    static void Reflect(TypeBuilder<Image>& t);
};

class RawImage : public Graphic {
public:
    std::string texture;  // asset path, until textures exist
    static void Reflect(TypeBuilder<RawImage>& t);
};

class Text : public Graphic {
public:
    Text() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    void SetText(const std::string& value) { text = value; }

    static void Reflect(TypeBuilder<Text>& t);
};

}  // namespace engine
