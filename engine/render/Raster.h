// Textured, tinted, alpha-blended triangles drawn straight into an ARGB8888
// picture, for the off-screen renderer: SDL's software renderer draws turned
// and tinted pictures through slow general paths and temporary surfaces, which
// a busy frame cannot afford. Nearest texel (the caller picks the mip level),
// pixel centres sampled, shared edges drawn once.
#pragma once

#include <cstdint>
#include <span>

struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

struct PixelRect;

// A texture's pixels as the rasteriser reads them (ARGB8888, `pitch` in pixels).
struct RasterSource {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// Vertices in output pixels with texture coordinates 0..1 (top row first);
// `source` null draws the vertex colours alone.
void RasterTriangles(SDL_Surface* target, const PixelRect& clip, const RasterSource* source, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices);

// Pixels `from` of the source blended one to one onto the picture at (toX, toY):
// the common case of a sprite or button drawn at its size (four pixels a step).
void RasterCopy(SDL_Surface* target, const PixelRect& clip, const RasterSource& source, const PixelRect& from, int toX, int toY);

}  // namespace engine
