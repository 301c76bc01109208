// The common part of the particle, trail and line components: the texture,
// the sorting layer by name and order, and warnings that are logged once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace engine {

class EffectRenderer : public Component, public Renderable {
public:
    // Reflected.
    std::string texture;                    // asset path; empty: the component's built-in look
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // An unknown layer name is logged once and sorts as "Default".
    int SortingLayer() const override;
    int SortingOrder() const override { return sortingOrder; }

    static void Reflect(TypeBuilder<EffectRenderer>& t);

protected:
    // 0 when `texture` is empty.
    TextureId ResolveTexture(RenderContext& context) const;
    // Logs "<Type> on '<path>': <text>" the first time `problem` (one bit) comes up.
    void WarnOnce(std::uint32_t problem, std::string_view text) const;

private:
    mutable std::uint32_t warned_ = 0;
};

}  // namespace engine
