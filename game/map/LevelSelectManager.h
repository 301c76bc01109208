// A simpler level picker for a map made of level flags: pink flags for open
// levels, grey for closed ones, and a selection that loads the level's scene
// straight behind the curtain.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class LevelSelectManager final : public engine::Component {
public:
    // Set in the scene.
    std::string pinkFlag, grayFlag;  // sprites
    engine::Ref<engine::GameObject> levelParticle;
    std::vector<engine::Ref<engine::GameObject>> listOfLevels;
    engine::Ref<engine::GameObject> scrollRectHolder;
    std::vector<engine::Vec3> levelPositions;

    void Start() override;
    void SelectLevel(int index);
    void EnableLevel(engine::GameObject* level, bool enabled);
    void UnlockNewLevel();
    void CheckLevels() {}

    static void Reflect(engine::TypeBuilder<LevelSelectManager>& t);

private:
    engine::Task LoadSelected();
    engine::Task UnlockNewLevelSequence();
};

}  // namespace game
