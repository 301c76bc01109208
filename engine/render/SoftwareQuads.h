// SDL's software renderer takes two triangles that make an upright rectangle in
// one colour for a copy of a source rectangle, and gets the source wrong by up
// to a texel (and the picture unturned when the quad is turned a quarter). On
// that renderer the upright quads are found and copied with the exact
// rectangle, and the rest go out as triangles with a corner of any such pair
// moved by a 1/1024 pixel, which the rasteriser (whole pixels) never shows.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/render/LevelChain.h"

namespace engine {

struct UprightQuad {
    SDL_FRect destination;
    float u0, u1, v0, v1;  // texture coordinates at the left, right, top and bottom edges
    SDL_Color color;
};

// Triangles t[0..2] and t[3..5] as (a, b, c), (a, c, d): an upright rectangle with the texture laid straight on it?
bool FindUprightQuad(const SDL_Vertex* vertices, const int* t, UprightQuad& out);

// The level and source rectangle an upright quad is copied from; `exact` when
// its pixels land one to one and untinted (a plain copy will do).
struct CopyPlan {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{0, 0, 0, 0};
    bool exact = false;
};
CopyPlan PlanCopy(const LevelChain& levels, const UprightQuad& quad);
// Through SDL: a copy (a filled rectangle when there are no levels).
// A rectangle with its edges rounded to whole pixels, so rectangles that share an edge meet.
SDL_FRect SnapToPixels(const SDL_FRect& r);
void CopyUpright(SDL_Renderer* sdl, const LevelChain& levels, const UprightQuad& quad);
// Moves a corner of every two triangles in a row that SDL would take for a rectangle.
void KeepAsTriangles(std::vector<SDL_Vertex>& vertices, std::span<const int> indices);

}  // namespace engine
