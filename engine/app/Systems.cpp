// One place that lists what the engine plugs into each run.
#include "engine/app/Systems.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Component>();
    RegisterAnimationTypes(types);
}

void AddEngineSystems(World& world) { world.AddSystem(MakeAnimationSystem()); }

}  // namespace engine
