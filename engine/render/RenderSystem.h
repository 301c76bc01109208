// One frame of a world on a renderer. A depth-first walk collects the world
// drawables (every enabled Renderable) and the canvases (a root canvas, or a
// nested one that overrides sorting, with the graphics below it in hierarchy
// order), then draws them sorted by sorting layer, sorting order, depth
// (larger z first: farther from the camera) and hierarchy order. Canvases sort
// on the "Default" layer. World drawables go through the main camera; canvases
// are drawn in screen space (world units = reference pixels, origin at the
// centre), as input maps them. Masks clip everything below them, drawables
// included, to their rectangle's bounds; canvas groups multiply alpha.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Viewport.h"

namespace engine {

class Renderer;
class Renderable;
class Graphic;
class TypeRegistry;

class RenderSystem final : public WorldSystem {
public:
    void Draw(World& world, Renderer& renderer);

    struct FrameCounts {
        int drawables = 0, canvases = 0, graphics = 0;
    };
    const FrameCounts& lastFrame() const { return counts_; }
    void SceneChanged(World&) override { ++scenes_; }

private:
    struct Command {
        const Graphic* graphic;
        float alpha;
        PixelRect clip;
    };
    struct Item {
        int layer, order;
        float z;
        int sequence;
        Renderable* drawable;  // null: canvas batch `batch`
        int batch;
        PixelRect clip;
    };
    struct Walk;
    void Visit(const GameObject& object, Walk& walk, bool inCanvas, int batch, float alpha, PixelRect clip);

    std::vector<Item> items_;
    std::vector<std::vector<Command>> batches_;
    int batchCount_ = 0;
    FrameCounts counts_;
    int scenes_ = 0;  // scenes loaded in this world; the renderer lets the last one's pictures go
};

// Draws the world with its render system, adding one if it has none.
void DrawWorld(World& world, Renderer& renderer);

// Whatever can picture the current frame of a run (the window, or the headless
// stand-in drawing off screen). Size 0 x 0: its own size.
struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class FrameCapture {
public:
    virtual ~FrameCapture() = default;
    virtual bool CaptureFrame(World& world, const std::filesystem::path& file, int width, int height, std::string& error) = 0;
    // The frame drawn afresh, read at a screen point (reference pixels, origin bottom-left).
    virtual bool CapturePixel(World& world, Vec2 screenPoint, Rgba8& colour, std::string& error) = 0;
};

void RegisterRenderTypes(TypeRegistry& types);
std::unique_ptr<WorldSystem> MakeRenderSystem();

}  // namespace engine
