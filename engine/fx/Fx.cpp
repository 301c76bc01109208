// Registration of the effect types and the system.
#include "engine/fx/Fx.h"

namespace engine {

void RegisterFxTypes(TypeRegistry& types) {
    types.Register<EffectRenderer>();
    types.Register<ParticleSystem>();
    types.Register<TrailRenderer>();
    types.Register<LineRenderer>();
}

std::unique_ptr<WorldSystem> MakeFxSystem() { return std::make_unique<FxSystem>(); }

}  // namespace engine
