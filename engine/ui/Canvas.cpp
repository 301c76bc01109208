// Canvas sizing and sorting, canvas group look-ups, mask registration.
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Resolves what a UI object inherits from the objects above it. A canvas looks for an enclosing
// canvas to decide whether it sizes itself to the screen and which sorting order it uses; canvas
// groups are checked up the same parent chain for interaction. The canvas search starts at the
// parent because a search from the object itself would find its own canvas, and without a parent
// the result is null.
const Canvas* EnclosingCanvas(const GameObject& object) {
    const GameObject* parent = object.parent();
    return parent ? parent->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return EnclosingCanvas(gameObject()) == nullptr; }

// Climbs one canvas at a time until it meets an overriding canvas or a root. With a root at 5 and
// a nested canvas at 9, the nested one yields 5, or 9 once it overrides.
int Canvas::effectiveSortingOrder() const {
    if (overrideSorting) return sortingOrder;
    const Canvas* outer = EnclosingCanvas(gameObject());
    return outer ? outer->effectiveSortingOrder() : sortingOrder;
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) {
        Log::Warning("Canvas on '" + gameObject().Path() + "' has no UI rectangle");
        return;
    }
    // With both anchors on one point the size delta is the whole size, so the parent's size plays
    // no part.
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(world().sceneSettings().referenceResolution);
    rt->SetLocalScale({1, 1, 1});
    rt->SetEulerZ(0);
    // Only x and y go to the origin; z keeps its value.
    rt->SetPosition({0, 0, rt->position().z});
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Name("Canvas")
        .Base<Component>()
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

// One enabled group with interactable off is enough, however far up it sits; a group nearer the
// object cannot switch interaction back on.
bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Name("CanvasGroup")
        .Base<Component>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Op("SetAlpha", &CanvasGroup::SetAlpha)
        .Op("SetInteractable", &CanvasGroup::SetInteractable)
        .Op("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

void RectMask2D::Reflect(TypeBuilder<RectMask2D>& t) { t.Name("RectMask2D").Base<Component>(); }

void Mask::Reflect(TypeBuilder<Mask>& t) {
    t.Name("Mask").Base<Component>().Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
