// Touching a target places the item in it.
#include "game/interaction/ItemDragAndDrop.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace game {

void ItemDragAndDrop::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!TargetHit(&other)) return;
    if (disableTarget) other.SetEnabled(false);
    tempParent.Reset(&other.gameObject());
    backToStartPosition = false;
    TargetDone();
    SetEnabled(false);
}

void ItemDragAndDrop::EndDragMethod() {
    engine::GameObject* place = tempParent.get();
    if (!place) return;
    // A glide from an earlier release would pull the item out of its place again.
    StopGlide();
    gameObject().SetParent(place, true);
    transform().SetLocalPosition({0, 0, 0});
}

void ItemDragAndDrop::Reflect(engine::TypeBuilder<ItemDragAndDrop>& t) {
    t.Name("ItemDragAndDrop")
        .Base<DragableObject>()
        .Field("disableTarget", &ItemDragAndDrop::disableTarget)
        .Field("tempParent", &ItemDragAndDrop::tempParent);
}

}  // namespace game
