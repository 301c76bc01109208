// Registration of the shell and sound classes (the driver commands are in ShellDriverCommands.cpp).
#include "game/shell/ShellModule.h"

#include "engine/core/Reflection.h"
#include "game/shell/BlockClicks.h"
#include "game/shell/GlobalVariables.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/shell/Rate.h"
#include "game/shell/SceneFlow.h"
#include "game/sound/SceneSoundController.h"
#include "game/sound/SoundManager.h"

namespace game {

// Hands the shell's component classes and those of the sound controllers to the type registry, one
// call per class. The name, fields and operations of a shell class are described in its own
// Reflect, so a new field is added there, while a new component class needs a line here.
void RegisterShellTypes(engine::TypeRegistry& types) {
    types.Register<GlobalVariables>();
    types.Register<MiniGameManager>();
    types.Register<Menu>();
    types.Register<MenuManager>();
    types.Register<BlockClicks>();
    types.Register<Rate>();
    types.Register<SplashScene>();
    types.Register<EmptySceneLoading>();
    types.Register<IntroLoading>();
    types.Register<AnimEvents>();
    types.Register<AnimationEvents>();
    types.Register<SoundManager>();
    types.Register<SoundSettings>();
    types.Register<SceneSoundController>();
}

}  // namespace game
