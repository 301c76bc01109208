// The tent station's scene sound controller: the clack of the poles and the
// flap of the fabric, played from the scene's event lists.
#pragma once

#include "game/sound/SceneSoundController.h"

namespace game {

class TentSoundManager final : public SceneSoundManager<TentSoundManager> {
public:
    void Start() override { StartMutingFromStore(); }
    static void Reflect(engine::TypeBuilder<TentSoundManager>& t);
};

}  // namespace game
