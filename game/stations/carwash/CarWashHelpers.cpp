/*
 * Gives the car wash its shared geometry, lookup and null-tolerant display helpers. Dragging is a
 * pair of calls: GrabOffset is taken once when the tool is grabbed, and Dragged then adds that
 * offset to each new pointer position, so the tool does not jump to the pointer. The lookup tries
 * the world's own search before it walks over the objects.
 */
#include "game/stations/carwash/CarWashHelpers.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/Graphic.h"
#include "game/stations/carwash/CarWashSoundManager.h"

namespace game::carwash {

using engine::Vec2;
using engine::Vec3;

CarWashSoundManager* Sounds(engine::World& world) { return CarWashSoundManager::Instance(world); }

float Distance2D(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.y - b.y); }

void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = engine::Clamp01(a);
}

void SetAnimBool(engine::Animator* a, const char* name, bool on) {
    if (a && a->isActiveAndEnabled()) a->SetBool(name, on);
}

Vec3 GrabOffset(engine::World& world, const engine::Transform& tool, Vec2 screen) {
    const Vec2 p = engine::ScreenToWorld(world, screen);
    const Vec3 pos = tool.position();
    return {pos.x - p.x, pos.y - p.y, 0};
}

Vec3 Dragged(engine::World& world, const engine::Transform& tool, Vec2 screen, const Vec3& offset) {
    const Vec2 p = engine::ScreenToWorld(world, screen);
    return {p.x + offset.x, p.y + offset.y, tool.position().z};
}

engine::GameObject* FindIncludingHidden(engine::World& world, const std::string& path) {
    if (engine::GameObject* o = world.Find(path); o && o->IsAlive()) return o;
    engine::GameObject* found = nullptr;
    // The leading slash keeps matches to whole names: "Tools/Sponge" fits "Hall/Tools/Sponge" but
    // not "Hall/MyTools/Sponge".
    const std::string tail = "/" + path;
    world.ForEachObject([&](engine::GameObject& o) {
        if (!o.IsAlive()) return true;
        const std::string p = o.Path();
        // The length check comes first, since the start position would wrap around for a path
        // shorter than the tail.
        if (p == path || (p.size() > tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0)) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace game::carwash
