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
    // Dynamic textures (engine/render/DynamicTexture.h) are found by their name.
    virtual TextureId Texture(std::string_view assetPath) = 0;
    // The size the texture is drawn at, in world units (reference pixels): its
    // pixels divided by its pixels per unit (2 for the build's 2x art).
    virtual Vec2 TextureSize(TextureId texture) const = 0;
    // Corners bottom-left, top-left, top-right, bottom-right.
    virtual void DrawQuad(TextureId texture, const std::array<Vertex, 4>& corners) = 0;
    // Texture coordinates are kept inside 0..1 (outside values are clamped).
    virtual void DrawTriangles(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) = 0;

    // --- optional; the defaults suit a context that only draws plain triangles ---
    // Where the sprite's own origin lies, as a fraction of its size (0, 0 bottom-left).
    virtual Vec2 TexturePivot(TextureId) const { return {0.5f, 0.5f}; }
    // As DrawTriangles, but coordinates outside 0..1 repeat the texture (scrolling offsets).
    virtual void DrawTrianglesRepeating(TextureId texture, std::span<const Vertex> vertices, std::span<const int> indices) {
        DrawTriangles(texture, vertices, indices);
    }
    // The texture with every pixel whose mask value (the mask's red channel, 0..1)
    // is below `cutoff` left out; the mask is stretched over the texture.
    virtual TextureId TextureWithCutoff(std::string_view assetPath, std::string_view /*maskPath*/, float /*cutoff*/) {
        return Texture(assetPath);
    }
};

// A component that draws itself in the world (sprites, particles, lines).
// Drawn by sorting layer, then order, then depth (larger z first), then hierarchy order.
class Renderable {
public:
    virtual ~Renderable() = default;
    virtual void Draw(RenderContext& context) = 0;
    virtual int SortingLayer() const { return 0; }
    virtual int SortingOrder() const { return 0; }
};

}  // namespace engine
