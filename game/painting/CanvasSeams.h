// Where the painting engine meets the renderer and the ray casts: a display that receives
// texture rows to upload, a ray caster that turns a pointer into a canvas texture coordinate,
// and the pure quad mapping the built-in ray caster uses for a UI-rectangle canvas.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "game/painting/PaintTexture.h"

namespace engine {
class GameObject;
}

namespace daubwork {

class Daubwork;

// Implemented by the renderer. A display that is also a WorldSystem is found by every canvas at
// start-up (World::GetSystem); a canvas can also be given one with Daubwork::SetDisplay.
class CanvasDisplay {
public:
    virtual ~CanvasDisplay() = default;
    // `texture` is now shown at `slot` of `where`: a material slot of the canvas ("_MainTex",
    // "_MaskTex"), "RawImage" (the canvas object's raw UI image) or "MaskImage" (the raw UI
    // image of the canvas object's first child, above the paint). A new texture object means a
    // new GPU texture of its size and filter; its content follows through UploadRows.
    virtual void ShowTexture(engine::GameObject* where, std::string_view slot, const TextureHandle& texture) = 0;
    // Rows [firstRow, firstRow + rowCount) of `texture` changed (row 0 at the bottom); the new
    // bytes are in texture.pixels. Never called with an empty range.
    virtual void UploadRows(const PaintTexture& texture, int firstRow, int rowCount) = 0;
};

enum class RayHitKind { Miss, OtherCollider, Canvas };

// The ray-cast hit record: what was hit and, on the canvas, its texture coordinate (0..1).
struct CanvasRayHit {
    RayHitKind kind = RayHitKind::Miss;
    engine::Vec2 textureCoord{0, 0};
};

// Implemented by the physics layer later (a ray from the main camera onto the canvas collider,
// honouring paintLayerMask). Found like the display; without one, the canvas maps pointers
// through the world corners of its UI rectangle.
class CanvasRaycaster {
public:
    virtual ~CanvasRaycaster() = default;
    // A ray from the main camera through a screen point (reference pixels, origin bottom-left).
    virtual CanvasRayHit CastFromScreen(const Daubwork& canvas, engine::Vec2 screenPoint) = 0;
    // A ray from a world point along a direction, of unlimited length.
    virtual CanvasRayHit CastFromWorld(const Daubwork& canvas, engine::Vec3 origin, engine::Vec3 direction) = 0;
};

// Texture coordinate of a world point on a quad with world corners bottom-left, top-left,
// top-right, bottom-right (texture coordinates (0,0), (0,1), (1,1), (1,0)), made of the
// triangles (0, 1, 2) and (0, 2, 3) and interpolated within the triangle that holds the point,
// as a ray cast onto that mesh reports it. Edges count as inside; no value when the point is
// off the quad or the quad has no area.
std::optional<engine::Vec2> QuadPointToTextureCoord(const std::array<engine::Vec2, 4>& corners, engine::Vec2 point);

// Canvas pixel position of a texture coordinate: (u * width, v * height), as floats.
inline engine::Vec2 TextureCoordToPixel(engine::Vec2 uv, int width, int height) {
    return {uv.x * float(width), uv.y * float(height)};
}

}  // namespace daubwork
