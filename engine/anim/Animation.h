// What the application plugs in for animation: the Animator type and the
// system that steps every playing animator once per frame, after Update.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types);
std::unique_ptr<WorldSystem> MakeAnimationSystem();

class AnimationSystem final : public WorldSystem {
public:
    // Steps the active, enabled animators by the scaled frame time, in hierarchy order.
    void AfterUpdate(World& world) override;

    // The named controller, read once per world; null (logged once, naming
    // `requester`) when the file is missing or bad.
    std::shared_ptr<const AnimatorController> Controller(World& world, const std::string& name,
                                                         const std::string& requester);

private:
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache_;
    std::vector<Ref<Animator>> batch_;
};

}  // namespace engine
