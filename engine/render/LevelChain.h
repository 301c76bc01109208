// A texture's chain of halves as the renderer holds it. Levels finer than any a
// picture is drawn from may be let go; picking one brings the picture back first.
#pragma once

#include <cstddef>
#include <span>

struct SDL_Texture;

namespace engine {

// Who keeps a texture's levels, when finer ones may have been let go.
class LevelKeeper {
public:
    virtual ~LevelKeeper() = default;
    // Level `level` of texture `id` is drawn from.
    virtual void NoteDrawn(int id, size_t level) = 0;
    // Brings back the levels of texture `id` that were let go (in place); false when it cannot.
    virtual bool Restore(int id) = 0;
};

// A texture's chain of levels (level 0 first); a level let go is null until drawing needs it.
struct LevelChain {
    std::span<SDL_Texture* const> textures;
    int width = 0, height = 0;  // level 0
    LevelKeeper* keeper = nullptr;
    int id = 0;

    bool empty() const { return textures.empty(); }
    size_t size() const { return textures.size(); }
    // The level to draw from at `texelsPerPixel` (of level 0), brought back when it was let go.
    size_t Pick(float texelsPerPixel) const;
};

}  // namespace engine
