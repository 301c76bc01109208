/*
 * Free functions that keep no state between calls: the caller passes in the world, the collider or
 * the item, and a glide lives in a sequence that the caller starts and can stop.
 */
#include "game/interaction/ItemDragCommon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"

namespace game::itemdrag {

engine::Vec3 ScreenToWorldPoint(const engine::World& world, engine::Vec2 screen) {
    if (const engine::Camera* camera = engine::Camera::Main(world)) return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    const engine::Vec2 p = engine::ScreenToWorld(world, screen);
    return {p.x, p.y, engine::CameraPose{}.z};
}

void ShowIndicator(engine::Collider2D& target, bool show) {
    engine::GameObject* indicator = target.gameObject().Find("Indicator");
    if (!indicator) {
        engine::Log::Info("This target has no child named 'Indicator'... " + target.gameObject().name());
        return;
    }
    indicator->SetActive(show);
}

// Each step covers deltaTime * 20 of the way that is left, so the item slows down near the goal.
// With a delta of 0.02 s the share is 0.4: from 10 units away 6 remain, then 3.6, and the eighth
// step comes within 0.2 and lands. Without that cut-off the item would only creep closer.
ENGINE_FREE_SEQUENCE engine::Task GlideTo(engine::Component& item, engine::Vec3 goal, std::function<bool()> canMove) {
    co_await engine::NextPhysicsStep{};
    co_await engine::NextPhysicsStep{};
    engine::Transform& transform = item.transform();
    for (;;) {
        if (!canMove || canMove()) {
            const engine::Vec3 next = Lerp(transform.localPosition(), goal, item.world().time().deltaTime() * 30 / 1.5f);
            if (glm::distance(next, goal) < 0.2f) {
                transform.SetLocalPosition(goal);
                co_return;
            }
            transform.SetLocalPosition(next);
        }
        co_await engine::NextPhysicsStep{};
    }
}

}  // namespace game::itemdrag
