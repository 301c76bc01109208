/*
 * Destroys the owning object or its parent when an event asks for it, and publishes these
 * operations by name along with five sound hooks.
 */
#include "game/interaction/GameObjectEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace game {

void GameObjectEvents::DestroyGameObject() { world().Destroy(&gameObject()); }

void GameObjectEvents::DestroyParentGameObject() {
    // An object at the root has no parent; the call then logs a warning and leaves the object
    // itself alone.
    if (engine::GameObject* parent = gameObject().parent()) world().Destroy(parent);
    else engine::Log::Warning("GameObjectEvents: " + gameObject().name() + " has no parent to destroy");
}

void GameObjectEvents::Reflect(engine::TypeBuilder<GameObjectEvents>& t) {
    // Scenes refer to the hooks by these strings, so the spelling PLayLoadingTextJumpSound has to
    // stay.
    t.Name("GameObjectEvents")
        .Base<engine::Component>()
        .Op("DestroyGameObject", &GameObjectEvents::DestroyGameObject)
        .Op("DestroyParentGameObject", &GameObjectEvents::DestroyParentGameObject)
        .Op("PlayMouthBacteriaJumpSound", &GameObjectEvents::PlayMouthBacteriaJumpSound)
        .Op("PlayBacteriaSquashedSound", &GameObjectEvents::PlayBacteriaSquashedSound)
        .Op("PlayLoadingSwooshSound", &GameObjectEvents::PlayLoadingSwooshSound)
        .Op("PlayLoadingTextComeSound", &GameObjectEvents::PlayLoadingTextComeSound)
        .Op("PLayLoadingTextJumpSound", &GameObjectEvents::PLayLoadingTextJumpSound);
}

}  // namespace game
