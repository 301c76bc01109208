// What a drawable component sees of the renderer: textures by asset path and
// textured, tinted triangles in world units. The render system sorts the
// drawables and maps world units to the window.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

using TextureId = int;  // 0: no texture (plain colour)

struct Vertex {
    Vec2 position;  // world units
    Vec2 uv;        // 0..1, v = 0 at the bottom
    Color color;
};

class RenderContext {
public:
    virtual ~RenderContext() = default;
    // Cached per path; a missing file is logged once and drawn as a placeholder.
    virtual TextureId Texture(std::string_view assetPath) = 0;
    virtual Vec2 TextureSize(TextureId texture) const = 0;
    // Corners bottom-left, top-left, top-right, bottom-right.
    virtual void DrawQuad(TextureId texture, const std::array<Vertex, 4>& corners) = 0;
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;
};

// A component that draws itself in the world (sprites, particles, lines).
// Drawn by sorting layer, then order, then hierarchy order.
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void Draw(RenderContext& context) = 0;
    virtual int SortingLayer() const { return 0; }
    virtual int SortingOrder() const { return 0; }
};

}  // namespace engine
