// The campfire's scene sound controller.
#include "game/stations/campfire/CampFireSoundManager.h"

#include "game/RunReset.h"

namespace game {

void CampFireSoundManager::Reflect(engine::TypeBuilder<CampFireSoundManager>& t) {
    t.Name("CampFireSoundManager").Base<SceneSoundController>();
}
static const RunReset resetOnNewRun{&CampFireSoundManager::ResetClassValues};

}  // namespace game
