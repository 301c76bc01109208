// The painting engine's seams served by the engine: textures shown through renderer-side
// dynamic textures (only the rows the canvas reports are copied), and pointer rays answered
// by the physics layer's texture-coordinate picks on a CanvasQuadCollider.
#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/World.h"
#include "game/painting/CanvasSeams.h"

namespace engine {
class DynamicTexture;
}

namespace daubwork {

// One dynamic texture per canvas texture shown. Slots:
//   "_MainTex"             the material slot of `where` (a Material is added when missing), so
//                          the object's mesh, sprite or UI image draws the paint;
//   "_MaskTex"             the line art above the paint: the material's overlay slot "_BumpMap"
//                          (the engine's "_MaskTex" is a cutoff mask, not a layer);
//   "RawImage", "MaskImage" the raw UI image of `where` (Daubwork passes the first child for
//                          the mask);
//   any other name         the material slot of that name.
class CanvasTextureDisplay final : public engine::WorldSystem, public CanvasDisplay {
public:
    CanvasTextureDisplay();
    ~CanvasTextureDisplay() override;

    void ShowTexture(engine::GameObject* where, std::string_view slot, const TextureHandle& texture) override;
    void UploadRows(const PaintTexture& texture, int firstRow, int rowCount) override;

    // The dynamic texture standing for `texture`, or null when it is not shown.
    engine::DynamicTexture* Find(const PaintTexture& texture) const;
    std::size_t TextureCount() const { return entries_.size(); }

    // Canvas textures that are gone take their dynamic textures with them.
    void SceneChanged(engine::World& world) override;

private:
    struct Entry {
        std::weak_ptr<PaintTexture> source;
        std::unique_ptr<engine::DynamicTexture> shown;
    };
    Entry* Live(const PaintTexture& texture);
    void DropExpired();

    std::unordered_map<const PaintTexture*, Entry> entries_;
};

// Rays from the main camera (a pick through the screen point: what the viewer sees there,
// topmost first, within paintLayerMask) and from world points, answered by the physics
// system. A hit counts as the canvas only on a CanvasQuadCollider of the canvas object.
class PhysicsCanvasRaycaster final : public engine::WorldSystem, public CanvasRaycaster {
public:
    explicit PhysicsCanvasRaycaster(engine::World& world) : world_(world) {}

    CanvasRayHit CastFromScreen(const Daubwork& canvas, engine::Vec2 screenPoint) override;
    CanvasRayHit CastFromWorld(const Daubwork& canvas, engine::Vec3 origin, engine::Vec3 direction) override;

private:
    engine::World& world_;
    bool warnedNoPhysics_ = false;
};

// The canvas quad: a MeshFilter with the corners bottom-left, top-left, top-right,
// bottom-right of a `size` box centred on the object (size 0 on a UI object: its
// rectangle), texture coordinates (0,0) (0,1) (1,1) (1,0), triangles (0,1,2) (0,2,3); a
// MeshRenderer to show it and a CanvasQuadCollider over it for the ray casts. Replaces an
// earlier quad. False (logged) when there is no area to cover.
bool BuildCanvasQuad(engine::GameObject& canvas, engine::Vec2 size = {0, 0});

// Both seams, for a world whose canvases should be seen and hit.
void AddCanvasSeams(engine::World& world);

}  // namespace daubwork
