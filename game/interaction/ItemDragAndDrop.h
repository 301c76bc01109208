// A draggable item that is placed by touching its target: it drops into the
// target, centred, and takes no more pointer events.
#pragma once

#include "game/interaction/DragableObject.h"

namespace game {

class ItemDragAndDrop final : public DragableObject {
public:
    bool disableTarget = true;              // switch a target's collider off once it is hit
    engine::Ref<engine::GameObject> tempParent;  // the target the item ends up in

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void EndDragMethod() override;

    static void Reflect(engine::TypeBuilder<ItemDragAndDrop>& t);
};

}  // namespace game
