// A piece of luggage: dragged as any DragableObject, it is packed into a
// container slot whose trigger carries the item's own tag, and stays there.
#pragma once

#include "game/interaction/DragableObject.h"

namespace engine {
class AudioSource;
}

namespace game {

class PackingItem final : public DragableObject {
public:
    int currentAnimPhase = 0;

    void BeginDragMethod() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Whether `target` can take an item: a trigger that is no item itself,
    // with a first child to hold the item and an animator on its parent.
    static bool IsContainerSlot(const engine::GameObject& target);

    static void Reflect(engine::TypeBuilder<PackingItem>& t);
};

// On a container: the soft thump its fill-up animation plays, under the sound switch.
class PackingContainerSound final : public engine::Component {
public:
    engine::Ref<engine::AudioSource> thump;

    void PlayThump();

    static void Reflect(engine::TypeBuilder<PackingContainerSound>& t);
};

}  // namespace game
