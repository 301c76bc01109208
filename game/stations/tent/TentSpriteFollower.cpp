// Keeps a tent part's second picture in the chosen colour.
#include "game/stations/tent/TentSpriteFollower.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

void TentSpriteFollower::Follow() {
    const engine::Image* from = source.get();
    auto* to = GetComponent<engine::Image>();
    if (from && to && to->sprite != from->sprite) to->SetSprite(from->sprite);
}

void TentSpriteFollower::Reflect(engine::TypeBuilder<TentSpriteFollower>& t) {
    t.Name("TentSpriteFollower").Base<engine::Component>().Field("source", &TentSpriteFollower::source);
}

}  // namespace game
