// The animation system: collects the playing animators before stepping any, so
// that events which create, deactivate or destroy objects cannot upset the walk.
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types) { types.Register<Animator>(); }

std::unique_ptr<WorldSystem> MakeAnimationSystem() { return std::make_unique<AnimationSystem>(); }

void AnimationSystem::AfterUpdate(World& world) {
    std::vector<Ref<Animator>> batch = std::move(batch_);
    batch.clear();
    // Animator is final: its components are exactly those of its type, which is cheaper
    // to compare than a cast on every component of every object.
    const TypeInfo* animatorType = world.types().Find(std::type_index(typeid(Animator)));
    if (!animatorType) {
        batch_ = std::move(batch);
        return;
    }
    world.ForEachObject(
        [&](GameObject& o) {
            for (const auto& c : o.components())
                if (&c->type() == animatorType)
                    if (auto* a = static_cast<Animator*>(c.get()); a->IsPlaying() && a->isActiveAndEnabled())
                        batch.emplace_back(a);
            return true;
        },
        false);
    const float delta = world.time().frameDelta;
    for (auto& ref : batch)
        if (Animator* a = ref.get(); a && a->isActiveAndEnabled()) a->Step(delta);
    batch_ = std::move(batch);  // keeps its capacity for the next frame
}

std::shared_ptr<const AnimatorController> AnimationSystem::Controller(World& world, const std::string& name,
                                                                      const std::string& requester) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    std::string error;
    auto loaded = AnimatorController::Load(world.services().assetRoot, name, error);
    if (!loaded) Log::Error(requester + ": " + error);
    cache_.emplace(name, loaded);
    return loaded;
}

}  // namespace engine
