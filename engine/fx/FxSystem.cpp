// Stepping the tracked effects. Stepping runs no game code, so the lists cannot
// change under the loop; destroyed components are dropped as they are met.
#include "engine/fx/FxSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {

namespace {
template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
    if (std::none_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.raw() == &item; })) list.emplace_back(&item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [&](const Ref<T>& r) { return r.raw() == &item; });
}
}  // namespace

void FxSystem::AfterLateUpdate(World& world) {
    const float dt = world.time().frameDelta;
    if (!(dt > 0)) return;  // a time scale of 0 freezes every effect
    auto stepAll = [dt](auto& list) {
        std::erase_if(list, [](const auto& r) { return !r; });
        for (const auto& r : list)
            if (auto* item = r.get(); item && item->isActiveAndEnabled()) item->Step(dt);
    };
    stepAll(systems_);
    stepAll(trails_);
}

void FxSystem::Track(ParticleSystem& system) { Add(systems_, system); }
void FxSystem::Untrack(ParticleSystem& system) { Remove(systems_, system); }
void FxSystem::Track(TrailRenderer& trail) { Add(trails_, trail); }
void FxSystem::Untrack(TrailRenderer& trail) { Remove(trails_, trail); }

}  // namespace engine
