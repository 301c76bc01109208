// Sprite quads in world space, with the object's material applied.
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/fx/SortingLayers.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"

namespace engine {

// `warned` belongs to the caller and is not cleared here, so a component logs once even if its
// layer name later changes to another unknown one.
int SortingLayerOf(const Component& owner, const std::string& layerName, bool& warned) {
    if (auto value = SortingLayerValue(layerName)) return *value;
    if (!warned) {
        warned = true;
        Log::Warning(owner.TypeName() + " on '" + owner.gameObject().Path() + "': unknown sorting layer '" + layerName +
                     "'; drawn as Default");
    }
    // Falls back to 0 when no layer is called Default either.
    return SortingLayerValue("Default").value_or(0);
}

int SpriteRenderer::SortingLayer() const { return SortingLayerOf(*this, sortingLayerName, warnedLayer_); }

void SpriteRenderer::Draw(RenderContext& context) {
    const MaterialLook look = ResolveLook(context, gameObject(), sprite);
    if (look.texture == 0) return;
    const Vec2 size = context.TextureSize(look.texture);
    const Vec2 pivot = context.TexturePivot(look.texture);
    // The pivot is a fraction of the size. A 2 x 1 sprite with pivot (0.5, 0) runs from (-1, 0) to
    // (1, 1), which puts the pivot at the local origin.
    const Vec2 lo = -pivot * size, hi = (Vec2{1, 1} - pivot) * size;
    const glm::mat4& m = transform().LocalToWorld();
    auto at = [&](float x, float y) {
        // With w = 1 the matrix's translation applies; the resulting z is dropped.
        const glm::vec4 p = m * glm::vec4(x, y, 0, 1);
        return Vec2{p.x, p.y};
    };
    // Mirroring swaps texture coordinates and leaves the corners alone, so the sprite keeps its
    // rectangle even when the pivot is off centre.
    const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
    const Vertex quad[4] = {{at(lo.x, lo.y), {u0, v0}, color},
                            {at(lo.x, hi.y), {u0, v1}, color},
                            {at(hi.x, hi.y), {u1, v1}, color},
                            {at(hi.x, lo.y), {u1, v0}, color}};
    // Both triangles start at corner 0 and share the diagonal 0-2, the order FindUprightQuad
    // recognises.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    DrawWithLook(context, look, quad, kQuad);
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Name("SpriteRenderer")
        .Base<Component>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("sortingLayerName", &SpriteRenderer::sortingLayerName)
        .Field("sortingOrder", &SpriteRenderer::sortingOrder)
        .Op("SetSprite", &SpriteRenderer::SetSprite);
}

}  // namespace engine
