// One place that lists what the engine plugs into each run.
#include "engine/app/Systems.h"

#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/fx/Fx.h"
#include "engine/input/EventSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    types.Register<Component>();
    RegisterAnimationTypes(types);
    RegisterAudioTypes(types);
    RegisterUiTypes(types);
    RegisterPhysicsTypes(types);
    RegisterFxTypes(types);
    RegisterRenderTypes(types);
}

void AddEngineSystems(World& world) {
    world.AddSystem(std::make_unique<EventSystem>(world));
    world.AddSystem(MakePhysicsSystem(world));  // after the event system: it joins it as a raycaster
    world.AddSystem(MakeAnimationSystem());
    world.AddSystem(MakeFxSystem());
    world.AddSystem(MakeRenderSystem());
}

}  // namespace engine
