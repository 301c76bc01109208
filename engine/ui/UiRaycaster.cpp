// One depth-first walk of the world per ray: inactive subtrees, disabled
// canvases, non-blocking groups and masks the point misses prune whole branches.
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {

// Collects the graphics under one screen point and appends them to the caller's list, front to
// back. Raycast converts the point once, then Visit recurses from each root. Canvas state and
// sorting order go down by value, so siblings cannot affect each other, while one shared Walk
// gathers the hits and numbers the objects.
struct Walk {
    Vec2 point;
    std::vector<RaycastHit> hits;
    int order = 0;
};

bool Clips(const GameObject& o) {
    for (const auto& c : o.components())
        if (c->IsAlive() && c->enabled() && (dynamic_cast<const Mask*>(c.get()) || dynamic_cast<const RectMask2D*>(c.get())))
            return true;
    return false;
}

void Visit(const GameObject& o, bool inCanvas, int sorting, Walk& w) {
    if (!o.IsAlive() || !o.activeInHierarchy()) return;
    const int depth = w.order++;
    if (const Canvas* canvas = o.GetComponent<Canvas>()) {
        if (!canvas->enabled()) return;
        // A nested canvas without overrideSorting keeps the inherited order: with 9 of its own
        // inside a canvas of 5, its hits report 5.
        if (!inCanvas || canvas->overrideSorting) sorting = canvas->sortingOrder;
        inCanvas = true;
    }
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return;
    if (inCanvas) {
        const RectTransform* rt = o.rectTransform();
        if (rt && Clips(o) && !RectContainsWorldPoint(*rt, w.point)) return;
        for (const Graphic* g : o.GetComponents<Graphic>())
            if (g->enabled() && g->raycastTarget && g->ContainsWorldPoint(w.point)) {
                // The break below limits an object to one hit, however many of its graphics
                // contain the point.
                w.hits.push_back({const_cast<GameObject*>(&o), w.point, sorting, depth, true});
                break;
            }
    }
    for (const auto& child : o.children()) Visit(*child, inCanvas, sorting, w);
}

}  // namespace

void UiRaycaster::Raycast(World& world, Vec2 screen, std::vector<RaycastHit>& out) {
    Walk w;
    w.point = ScreenToWorld(world, screen);
    for (const auto& root : world.roots()) Visit(*root, false, 0, w);
    std::stable_sort(w.hits.begin(), w.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        // Parents are numbered before their children, so at equal sorting order a child at depth 3
        // precedes its parent at 2.
        return a.depth > b.depth;
    });
    out.insert(out.end(), w.hits.begin(), w.hits.end());
}

}  // namespace engine
