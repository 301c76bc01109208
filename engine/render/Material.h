// Named texture, number and offset slots next to a renderer or UI graphic on
// the same object, as materials name them: "_MainTex" replaces the
// drawn texture, "_MaskTex" with "_Cutoff" leaves out the pixels whose mask
// value is below the cutoff (a wipe), a texture offset scrolls its
// slot's texture (repeating), and a "_BumpMap" texture is laid over the main
// one, scrolled by its own offset (there are no shaders to light it with).
//
//   {"type": "Material", "materialName": "Wipe",
//    "textures": {"_MainTex": "", "_MaskTex": "art/ui/wipe_mask.png"},
//    "floats": {"_Cutoff": 0}, "offsets": {"_BumpMap": [0, 0]}}
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/render/RenderContext.h"

namespace engine {

class GameObject;

template <class T>
struct MaterialSlots {
    std::map<std::string, T, std::less<>> values;
    bool operator==(const MaterialSlots&) const = default;
};

class Material : public Component {
public:
    std::string materialName;
    MaterialSlots<std::string> textures;  // asset paths or dynamic texture names; "" declares an empty slot
    MaterialSlots<float> floats;
    MaterialSlots<Vec2> offsets;

    // Whether a slot of that name exists, of any kind.
    bool HasProperty(std::string_view name) const;
    const std::string& GetTexture(std::string_view name) const;  // "" when empty or absent
    void SetTexture(std::string_view name, std::string path);
    float GetFloat(std::string_view name) const;  // 0 when absent
    void SetFloat(std::string_view name, float value);
    Vec2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, Vec2 offset);

    // Event lists and animation events: the one number most materials have.
    void SetCutoff(float cutoff) { SetFloat("_Cutoff", cutoff); }

    static void Reflect(TypeBuilder<Material>& t);
};

// What a renderer draws with once the material on its object (if any) is applied.
struct MaterialLook {
    TextureId texture = 0;
    Vec2 offset{0, 0};
    TextureId overlay = 0;
    Vec2 overlayOffset{0, 0};
};
MaterialLook ResolveLook(RenderContext& context, const GameObject& object, std::string_view ownTexture);
// Draws triangles with the look: the main texture (repeating when offset), then the overlay.
void DrawWithLook(RenderContext& context, const MaterialLook& look, std::span<const Vertex> vertices, std::span<const int> indices);

template <class T>
struct FieldTraits<MaterialSlots<T>> {
    static std::string Kind() { return "material slots"; }
    static void Read(MaterialSlots<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) throw FieldError("expected an object of named slots, got " + JsonTypeName(j));
        out.values.clear();
        for (const auto& [name, value] : j.items()) {
            T v{};
            try {
                FieldTraits<T>::Read(v, value, ctx);
            } catch (const FieldError& e) {
                throw FieldError("slot '" + name + "': " + e.what());
            }
            out.values[name] = v;
        }
    }
    static Json Write(const MaterialSlots<T>& slots) {
        Json j = Json::object();
        for (const auto& [name, value] : slots.values) j[name] = FieldTraits<T>::Write(value);
        return j;
    }
    static void Copy(const MaterialSlots<T>& from, MaterialSlots<T>& to, const CloneMap&) { to = from; }
};

}  // namespace engine
