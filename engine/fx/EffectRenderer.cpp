// Shared renderer settings of the effect components.
#include "engine/fx/EffectRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/fx/SortingLayers.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Resolves the sorting layer and the texture for the derived components, and logs their problems
// through one bit mask per component. This class takes bit 31 of that mask, while the line and
// particle components number theirs from bit 0 up, so the two do not collide.
constexpr std::uint32_t kUnknownLayer = 1u << 31;
}

int EffectRenderer::SortingLayer() const {
    if (auto value = SortingLayerValue(sortingLayerName)) return *value;
    WarnOnce(kUnknownLayer, "unknown sorting layer '" + sortingLayerName + "'; drawn as Default");
    // The second lookup falls back to 0 if "Default" has no value either, so drawing gets a usable
    // order.
    return SortingLayerValue("Default").value_or(0);
}

TextureId EffectRenderer::ResolveTexture(RenderContext& context) const {
    return texture.empty() ? 0 : context.Texture(texture);  // the context caches and reports missing files
}

void EffectRenderer::WarnOnce(std::uint32_t problem, std::string_view text) const {
    if (warned_ & problem) return;
    // The bit stays set for the component's life, so a problem that goes away and returns is not
    // logged again.
    warned_ |= problem;
    Log::Warning(TypeName() + " on '" + gameObject().Path() + "': " + std::string(text));
}

void EffectRenderer::Reflect(TypeBuilder<EffectRenderer>& t) {
    t.Name("EffectRenderer")
        .Base<Component>()
        .Field("texture", &EffectRenderer::texture)
        .Field("sortingLayerName", &EffectRenderer::sortingLayerName)
        .Field("sortingOrder", &EffectRenderer::sortingOrder);
}

}  // namespace engine
