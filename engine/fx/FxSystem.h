// Steps the particle systems and trails of a world by the scaled frame time,
// once per frame after LateUpdate, so that everything that moved objects this
// frame (Update, animation, LateUpdate) has moved them. Components sign up while
// active and enabled; a destroyed one drops out on its own.
#pragma once

#include <vector>

#include "engine/core/World.h"

namespace engine {

class ParticleSystem;
class TrailRenderer;

class FxSystem final : public WorldSystem {
public:
    void AfterLateUpdate(World& world) override;

    void Track(ParticleSystem& system);
    void Untrack(ParticleSystem& system);
    void Track(TrailRenderer& trail);
    void Untrack(TrailRenderer& trail);

private:
    std::vector<Ref<ParticleSystem>> systems_;  // in the order they became active
    std::vector<Ref<TrailRenderer>> trails_;
};

}  // namespace engine
