// The per-frame walk, sort and draw, and the registration of the render types.
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/UiDrawing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

// State that one frame's recursion shares by reference. `sequence` numbers the live, active
// objects parent first, which gives the sort its last tie-break.
struct RenderSystem::Walk {
    Renderer& renderer;
    View uiView, cameraView;
    int sequence = 0;
};

namespace {

// The upright box around the transformed corners, so a turned rectangle clips to its bounding box.
// Edges are rounded, not the size: 10.4 to 20.6 gives x 10 and width 11, and rectangles sharing an
// edge still meet without a gap.
PixelRect BoundsOnScreen(const RectTransform& rt, const View& view) {
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec3& c : rt.GetWorldCorners()) {
        const Vec2 p = view.Apply({c.x, c.y});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const int x0 = static_cast<int>(std::lround(lo.x)), y0 = static_cast<int>(std::lround(lo.y));
    return {x0, y0, static_cast<int>(std::lround(hi.x)) - x0, static_cast<int>(std::lround(hi.y)) - y0};
}

bool Clips(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->IsAlive() && c->enabled() && (dynamic_cast<const Mask*>(c.get()) || dynamic_cast<const RectMask2D*>(c.get())))
            return true;
    return false;
}

// Concerns drawing alone: a mask whose graphic is hidden still clips its children through Clips.
bool HidesOwnGraphic(const GameObject& o) {
    const Mask* m = o.GetComponent<Mask>();
    return m && m->enabled() && !m->showMaskGraphic;
}

}  // namespace

// `batch`, `alpha` and `clip` go by value, so what an object changes reaches its descendants but
// not its siblings.
void RenderSystem::Visit(const GameObject& o, Walk& walk, bool inCanvas, int batch, float alpha, PixelRect clip) {
    if (!o.IsAlive() || !o.activeInHierarchy()) return;
    const int sequence = walk.sequence++;
    const float z = o.transform().position().z;
    if (const Canvas* canvas = o.GetComponent<Canvas>()) {
        // Leaves before the children are visited, so a disabled canvas hides its whole subtree.
        if (!canvas->enabled()) return;
        // A nested canvas without overrideSorting adds to the enclosing batch and keeps its place
        // in hierarchy order.
        if (!inCanvas || canvas->overrideSorting) {
            batch = batchCount_++;
            // Batches outlive the frame and are cleared on reuse, which keeps their storage; the
            // count grows by one at a time, so one new entry is enough.
            if (batches_.size() < static_cast<size_t>(batchCount_)) batches_.emplace_back();
            batches_[static_cast<size_t>(batch)].clear();
            items_.push_back({0, canvas->sortingOrder, z, sequence, nullptr, batch, clip});
        }
        inCanvas = true;
    }
    // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. This comes before the components are
    // queued, so a group also fades graphics on its own object.
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled()) alpha *= Clamp01(g->alpha);
    const bool hideOwn = inCanvas && HidesOwnGraphic(o);
    for (const auto& c : o.components()) {
        if (!c->IsAlive() || !c->enabled()) continue;
        // Tested before Graphic: a Renderable is sorted as an item of its own even under a canvas,
        // and takes no group alpha.
        if (auto* drawable = dynamic_cast<Renderable*>(c.get())) {
            items_.push_back({drawable->SortingLayer(), drawable->SortingOrder(), z, sequence, drawable, -1, clip});
        } else if (inCanvas && !hideOwn) {
            if (const auto* g = dynamic_cast<const Graphic*>(c.get())) batches_[static_cast<size_t>(batch)].push_back({g, alpha, clip});
        }
    }
    // Narrowed only after this object's own components were queued, so a mask clips its
    // descendants and not itself.
    if (const RectTransform* rt = o.rectTransform(); rt && Clips(o))
        clip = clip.Intersect(BoundsOnScreen(*rt, inCanvas ? walk.uiView : walk.cameraView));
    for (const auto& child : o.children()) Visit(*child, walk, inCanvas, batch, alpha, clip);
}

void RenderSystem::Draw(World& world, Renderer& renderer) {
    const Services& services = world.services();
    renderer.SetAssetRoots({services.builtAssetRoot, services.assetRoot});
    renderer.NoteScene(this, scenes_);
    const CameraPose pose = Camera::MainPose(world);
    renderer.BeginFrame(world.sceneSettings().referenceResolution, pose.background);
    Walk walk{renderer, renderer.UiView(), renderer.CameraView(pose.position, pose.eulerZ, pose.orthographicSize)};
    items_.clear();
    batchCount_ = 0;
    // Batch -1 is never used as an index, because a graphic is queued only once a canvas has set a
    // real batch.
    for (const auto& root : world.roots()) Visit(*root, walk, false, -1, 1.0f, renderer.viewport());
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Larger z is drawn earlier, so at equal layer and order z 2 covers z 5.
        if (a.z != b.z) return a.z > b.z;
        return a.sequence < b.sequence;
    });
    counts_ = {};
    for (const Item& item : items_) {
        if (item.drawable) {
            ++counts_.drawables;
            // Set again for each item, since canvases and drawables can alternate in the sorted
            // list and use different views.
            renderer.SetView(walk.cameraView);
            renderer.SetClip(item.clip);
            renderer.SetDrawing(dynamic_cast<const Component*>(item.drawable));
            item.drawable->Draw(renderer);
            continue;
        }
        ++counts_.canvases;
        renderer.SetView(walk.uiView);
        for (const Command& command : batches_[static_cast<size_t>(item.batch)]) {
            ++counts_.graphics;
            renderer.SetClip(command.clip);
            renderer.SetDrawing(command.graphic);
            DrawGraphic(renderer, *command.graphic, command.alpha);
        }
    }
    renderer.SetDrawing(nullptr);
    renderer.EndFrame();
}

void DrawWorld(World& world, Renderer& renderer) {
    RenderSystem* system = world.GetSystem<RenderSystem>();
    // The system is added on the first draw and found again afterwards; the cast holds because
    // MakeRenderSystem creates a RenderSystem.
    if (!system) system = static_cast<RenderSystem*>(&world.AddSystem(MakeRenderSystem()));
    system->Draw(world, renderer);
}

void RegisterRenderTypes(TypeRegistry& types) {
    types.Register<Camera>();
    types.Register<SpriteRenderer>();
    types.Register<Material>();
    types.Register<MeshFilter>();
    types.Register<MeshRenderer>();
    types.Register<ImageFill>();
}

std::unique_ptr<WorldSystem> MakeRenderSystem() { return std::make_unique<RenderSystem>(); }

}  // namespace engine
