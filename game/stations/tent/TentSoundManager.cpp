// The tent's scene sound controller.
#include "game/stations/tent/TentSoundManager.h"

#include "game/RunReset.h"

namespace game {

void TentSoundManager::Reflect(engine::TypeBuilder<TentSoundManager>& t) {
    t.Name("TentSoundManager").Base<SceneSoundController>();
}
static const RunReset resetOnNewRun{&TentSoundManager::ResetClassValues};

}  // namespace game
