// Upright copies on SDL's software renderer, as a window draws them.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/SoftwareQuads.h"

namespace engine::test {
namespace {

TEST(SoftwareQuads, NeighboursAtFractionalEdgesLeaveNoGapAndDoNotOverlap) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // Half-covered pieces side by side, as a sliced panel scaled to a small window lays them.
    for (float start : {0.3f, 0.5f, 0.7f}) {
        SCOPED_TRACE(start);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        float x = start;
        for (float width : {7.4f, 11.7f, 5.5f, 9.9f}) {
            UprightQuad q{};
            q.destination = {x, 0, width, 4};
            q.color = {40, 40, 40, 128};  // see-through: an overlap would show darker
            CopyUpright(sdl, {}, q);
            x += width;
        }
        SDL_RenderPresent(sdl);
        const auto* row = static_cast<const Uint32*>(surface->pixels);
        const Uint32 first = row[2];
        for (int px = 2; px < static_cast<int>(x) - 1; ++px) EXPECT_EQ(row[px], first) << "column " << px;
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

TEST(SoftwareQuads, SnappedEdgesRoundOnce) {
    const SDL_FRect r = SnapToPixels({10.6f, 2.4f, 9.8f, 0.3f});
    EXPECT_EQ(r.x, 11);
    EXPECT_EQ(r.w, 9);  // 10.6 + 9.8 = 20.4 -> 20
    EXPECT_EQ(r.y, 2);
    EXPECT_EQ(r.h, 1);  // 2.7 -> 3
}

}  // namespace
}  // namespace engine::test
