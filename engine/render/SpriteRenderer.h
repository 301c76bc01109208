// A picture in the world at its transform: drawn at the sprite's own size
// (texture pixels / pixels per unit) around its pivot, tinted, mirrored on
// request, sorted by layer and order with the other world drawables.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace engine {

class SpriteRenderer : public Component, public Renderable {
public:
    std::string sprite;  // asset path, e.g. "art/props/boat.png"
    Color color;
    bool flipX = false;
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void SetSprite(const std::string& path) { sprite = path; }

    void Draw(RenderContext& context) override;
    int SortingLayer() const override;
    int SortingOrder() const override { return sortingOrder; }

    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    mutable bool warnedLayer_ = false;
};

// The value of a sorting layer name; an unknown one is logged once (through
// `warned`) and sorts as "Default".
int SortingLayerOf(const Component& owner, const std::string& layerName, bool& warned);

}  // namespace engine
