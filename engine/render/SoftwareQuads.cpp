// Upright quads on SDL's software renderer: found, planned and copied.
#include "engine/render/SoftwareQuads.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureLevels.h"

namespace engine {

namespace {

// Recognises triangle pairs that form a straight, single-coloured rectangle and copies such
// rectangles with whole-pixel edges, or nudges a pair so it no longer has that shape. CopyUpright
// takes a found quad, snaps it, and lets PlanCopy choose a level through LevelChain::Pick and
// compute the source rectangle in that level's texels. Pick may call the chain's keeper to bring
// back dropped pixels. KeepAsTriangles stands apart and edits vertex positions in place.
bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// Fills `out` piece by piece while testing, so its contents mean something only when the result is
// true.
bool FindUprightQuad(const SDL_Vertex* v, const int* t, UprightQuad& out) {
    if (t[3] != t[0] || t[4] != t[2]) return false;
    const int ids[4] = {t[0], t[1], t[2], t[5]};
    const SDL_Vertex* c[4] = {&v[ids[0]], &v[ids[1]], &v[ids[2]], &v[ids[3]]};
    for (int i = 1; i < 4; ++i)
        if (!SameColor(c[i]->color, c[0]->color)) return false;
    float x0 = c[0]->position.x, x1 = x0, y0 = c[0]->position.y, y1 = y0;
    for (const auto* p : c) {
        x0 = std::min(x0, p->position.x), x1 = std::max(x1, p->position.x);
        y0 = std::min(y0, p->position.y), y1 = std::max(y1, p->position.y);
    }
    constexpr float kNear = 1e-3f;
    if (x1 - x0 < kNear || y1 - y0 < kNear) return false;
    bool corner[4] = {false, false, false, false};  // left-top, right-top, left-bottom, right-bottom
    for (const auto* p : c) {
        const bool left = std::fabs(p->position.x - x0) < kNear, right = std::fabs(p->position.x - x1) < kNear;
        const bool top = std::fabs(p->position.y - y0) < kNear, bottom = std::fabs(p->position.y - y1) < kNear;
        // A corner must lie on exactly one vertical and one horizontal edge; a turned quad has
        // corners on neither and fails here.
        if (left == right || top == bottom) return false;
        const int k = (left ? 0 : 1) + (top ? 0 : 2);
        // Two vertices on the same corner would leave another corner empty, so four passes through
        // here prove that all corners are taken.
        if (corner[k]) return false;
        corner[k] = true;
        if (left) out.u0 = p->tex_coord.x;
        else out.u1 = p->tex_coord.x;
        if (top) out.v0 = p->tex_coord.y;
        else out.v1 = p->tex_coord.y;
    }
    // Straight: each edge of the rectangle has one texture coordinate along it.
    for (const auto* p : c) {
        const bool left = std::fabs(p->position.x - x0) < kNear, top = std::fabs(p->position.y - y0) < kNear;
        if (p->tex_coord.x != (left ? out.u0 : out.u1) || p->tex_coord.y != (top ? out.v0 : out.v1)) return false;
    }
    out.destination = {x0, y0, x1 - x0, y1 - y0};
    out.color = c[0]->color;
    return true;
}

// Returns the index of the level to draw from. The wanted level is reported to the keeper before
// any fallback, so the note tells what the draw needed, not what stood in. Restore is asked only
// when that level's texture is null; without a keeper, or when it fails, the search moves towards
// coarser levels and stops at the last one.
size_t LevelChain::Pick(float texelsPerPixel) const {
    if (textures.empty()) return 0;
    size_t k = static_cast<size_t>(PickLevel(textures.size(), texelsPerPixel));
    if (keeper) keeper->NoteDrawn(id, k);
    if (!textures[k] && !(keeper && keeper->Restore(id)))
        while (k + 1 < textures.size() && !textures[k]) ++k;  // the finest still held stands in
    return k;
}

CopyPlan PlanCopy(const LevelChain& levels, const UprightQuad& q) {
    CopyPlan plan;
    if (levels.empty()) return plan;
    int w = levels.width, h = levels.height;
    // Texels of level 0 per output pixel: a 256-texel picture shown whole over 64 pixels gives 4.
    // The lower bound on the size keeps a vanishing destination from dividing by zero.
    const float across = std::fabs(q.u1 - q.u0) * w / std::max(q.destination.w, 1e-3f);
    const float down = std::fabs(q.v1 - q.v0) * h / std::max(q.destination.h, 1e-3f);
    plan.texture = levels.textures[levels.Pick(std::max(across, down))];
    // From here w and h are the chosen level's size, because the source rectangle must be in that
    // level's texels, not level 0's.
    SDL_QueryTexture(plan.texture, nullptr, nullptr, &w, &h);
    // Rounds both edges and subtracts, so neighbouring pieces of a picture share a texel edge. On
    // a level 128 wide, u from 0.25 to 0.75 gives 32 to 96, a width of 64. Min and max keep the
    // size from going negative when the quad is mirrored.
    const int sx0 = static_cast<int>(std::lround(std::min(q.u0, q.u1) * w)), sx1 = static_cast<int>(std::lround(std::max(q.u0, q.u1) * w));
    const int sy0 = static_cast<int>(std::lround(std::min(q.v0, q.v1) * h)), sy1 = static_cast<int>(std::lround(std::max(q.v0, q.v1) * h));
    plan.source = {sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_Color c = q.color;
    plan.exact = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255 && std::fabs(plan.source.w - q.destination.w) < 0.5f &&
                 std::fabs(plan.source.h - q.destination.h) < 0.5f && q.u0 <= q.u1 && q.v0 <= q.v1;
    return plan;
}

// The size comes from the rounded edges, not from rounding the width: x 10.4 with width 5.2 ends
// at 15.6, so it becomes 10 to 16, and a neighbour starting at 15.6 also starts at 16. A thin
// rectangle can end up with size 0.
SDL_FRect SnapToPixels(const SDL_FRect& r) {
    const float x0 = std::floor(r.x + 0.5f), y0 = std::floor(r.y + 0.5f);
    const float x1 = std::floor(r.x + r.w + 0.5f), y1 = std::floor(r.y + r.h + 0.5f);
    return {x0, y0, x1 - x0, y1 - y0};
}

void CopyUpright(SDL_Renderer* sdl, const LevelChain& levels, const UprightQuad& upright) {
    // SDL's software copy truncates a rectangle's corner and size apart, which opens a pixel
    // gap between neighbours such as a sliced panel's pieces; edges rounded once meet.
    UprightQuad q = upright;
    q.destination = SnapToPixels(upright.destination);
    if (q.destination.w <= 0 || q.destination.h <= 0) return;
    if (levels.empty()) {
        // An opaque fill blends to itself: the plain fill is many times faster than SDL's blending one.
        const bool opaque = q.color.a == 255;
        if (opaque) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, q.color.r, q.color.g, q.color.b, q.color.a);
        SDL_RenderFillRectF(sdl, &q.destination);
        if (opaque) SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        return;
    }
    const CopyPlan plan = PlanCopy(levels, q);
    // A sliver of the picture can round to no texels: u from 0.5 to 0.501 on a level 64 wide
    // starts and ends at 32.
    if (plan.source.w <= 0 || plan.source.h <= 0) return;
    SDL_Texture* texture = plan.texture;
    const SDL_Rect& source = plan.source;
    int flip = SDL_FLIP_NONE;
    // The source rectangle has lost the direction of the coordinates, so mirroring is read from
    // their order here.
    if (q.u1 < q.u0) flip |= SDL_FLIP_HORIZONTAL;
    if (q.v1 < q.v0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(texture, q.color.a);
    // The plain copy where it will do: the software renderer's flipping copy works through temporary pictures.
    if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(sdl, texture, &source, &q.destination);
    else SDL_RenderCopyExF(sdl, texture, &source, &q.destination, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // Colour and alpha modulation stay on an SDL texture after the copy; without this reset the
    // next draw of the same texture could inherit the tint.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Steps by one triangle, not two, so each triangle is tested with the one before it as well as the
// one after.
void KeepAsTriangles(std::vector<SDL_Vertex>& v, std::span<const int> indices) {
    for (size_t t = 0; t + 6 <= indices.size(); t += 3) {
        // Collects the distinct vertex indices of both triangles. Only a pair sharing two indices
        // yields four; the fifth slot is there to show that there were too many.
        int corners[5], n = 0;
        for (size_t k = t; k < t + 6; ++k)
            if (std::find(corners, corners + n, indices[k]) == corners + n && n < 5) corners[n++] = indices[k];
        if (n != 4) continue;
        bool upright = true;
        for (int a = 0; a < 4 && upright; ++a) {
            int sameX = 0, sameY = 0;
            for (int b = 0; b < 4; ++b) {
                if (a == b) continue;
                const SDL_Vertex &p = v[static_cast<size_t>(corners[a])], &q = v[static_cast<size_t>(corners[b])];
                // In an upright rectangle each corner shares its x with exactly one other corner
                // and its y with exactly one other. For (0,0), (10,0), (10,5), (0,5) the first
                // matches the last in x and the second in y.
                sameX += p.position.x == q.position.x;
                sameY += p.position.y == q.position.y;
            }
            upright = sameX == 1 && sameY == 1;
        }
        // The moved corner no longer equals its partner's x exactly. The change is made in the
        // shared vertex array, so later pairs using this vertex see the new position.
        if (upright) v[static_cast<size_t>(corners[3])].position.x += 1.0f / 1024;
    }
}

}  // namespace engine
