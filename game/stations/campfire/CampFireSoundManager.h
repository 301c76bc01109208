// The campfire's scene sound controller: the fire's crackle, the sizzle over
// it and the whoosh of lighting, played from the scene's event lists.
#pragma once

#include "game/sound/SceneSoundController.h"

namespace game {

class CampFireSoundManager final : public SceneSoundManager<CampFireSoundManager> {
public:
    void Start() override { StartMutingFromStore(); }
    static void Reflect(engine::TypeBuilder<CampFireSoundManager>& t);
};

}  // namespace game
