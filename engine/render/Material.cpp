// Material slots, and how the renderers draw with them.
#include "engine/render/Material.h"

#include "engine/core/GameObject.h"

namespace engine {

// Only the keys are looked up, so a slot holding "" or 0 still counts as present; the getters
// alone cannot tell such a slot from a missing one.
bool Material::HasProperty(std::string_view name) const {
    return textures.values.contains(name) || floats.values.contains(name) || offsets.values.contains(name);
}

const std::string& Material::GetTexture(std::string_view name) const {
    // The result is a reference, so a missing slot needs a string that outlives the call.
    static const std::string none;
    auto it = textures.values.find(name);
    return it == textures.values.end() ? none : it->second;
}

// Lookups take the string_view as it is, but operator[] needs a std::string key; it also creates
// the slot when absent, so HasProperty is true for it afterwards.
void Material::SetTexture(std::string_view name, std::string path) { textures.values[std::string(name)] = std::move(path); }

float Material::GetFloat(std::string_view name) const {
    auto it = floats.values.find(name);
    return it == floats.values.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view name, float value) { floats.values[std::string(name)] = value; }

Vec2 Material::GetTextureOffset(std::string_view name) const {
    auto it = offsets.values.find(name);
    return it == offsets.values.end() ? Vec2{0, 0} : it->second;
}

void Material::SetTextureOffset(std::string_view name, Vec2 offset) { offsets.values[std::string(name)] = offset; }

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Name("Material")
        .Base<Component>()
        .Field("materialName", &Material::materialName)
        .Field("textures", &Material::textures)
        .Field("floats", &Material::floats)
        .Field("offsets", &Material::offsets)
        .Op("SetCutoff", &Material::SetCutoff);
}

// A disabled material counts as none: the object's own texture is used, with zero offsets and no
// overlay.
MaterialLook ResolveLook(RenderContext& context, const GameObject& object, std::string_view ownTexture) {
    MaterialLook look;
    const Material* m = object.GetComponent<Material>();
    if (!m || !m->enabled()) {
        look.texture = context.Texture(ownTexture);
        return look;
    }
    const std::string& main = m->GetTexture("_MainTex");
    // An empty "_MainTex" falls back to the object's own texture, yet that slot's offset below
    // still scrolls it.
    const std::string_view path = main.empty() ? ownTexture : std::string_view(main);
    const std::string& mask = m->GetTexture("_MaskTex");
    // "_Cutoff" has no effect without a mask. With a mask but no "_Cutoff" slot the cutoff is 0,
    // and no mask value in 0..1 lies below that.
    look.texture = mask.empty() ? context.Texture(path) : context.TextureWithCutoff(path, mask, m->GetFloat("_Cutoff"));
    look.offset = m->GetTextureOffset("_MainTex");
    if (const std::string& bump = m->GetTexture("_BumpMap"); !bump.empty()) {
        look.overlay = context.Texture(bump);
        look.overlayOffset = m->GetTextureOffset("_BumpMap");
    }
    return look;
}

void DrawWithLook(RenderContext& context, const MaterialLook& look, std::span<const Vertex> vertices, std::span<const int> indices) {
    auto draw = [&](TextureId texture, Vec2 offset) {
        // With no offset the caller's vertices go through uncopied and their coordinates are
        // clamped, not repeated.
        if (offset == Vec2{0, 0}) {
            context.DrawTriangles(texture, vertices, indices);
            return;
        }
        // The shift is made on a copy because the span is read-only and the overlay must start
        // from the unshifted coordinates. For example, u = 0.75 with offset 0.5 becomes 1.25,
        // which repeats to 0.25.
        std::vector<Vertex> moved(vertices.begin(), vertices.end());
        for (Vertex& v : moved) v.uv += offset;
        context.DrawTrianglesRepeating(texture, moved, indices);
    };
    draw(look.texture, look.offset);
    // Id 0 would draw the triangles again in plain vertex colour, so an absent overlay has to be
    // skipped.
    if (look.overlay) draw(look.overlay, look.overlayOffset);
}

}  // namespace engine
