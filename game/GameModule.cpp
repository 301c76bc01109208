// Registers the game's components with the engine.
#include "game/GameModule.h"

#include "engine/core/Reflection.h"
#include "game/interaction/InteractionModule.h"
#include "game/map/MapModule.h"
#include "game/painting/CanvasDisplay.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"
#include "game/shell/ShellModule.h"

namespace game {

void PinewanderModule::RegisterTypes(engine::TypeRegistry& types) {
    types.Register<daubwork::Daubwork>();
    types.Register<daubwork::PaintUndoManager>();
    RegisterShellTypes(types);
    RegisterMapTypes(types);
    RegisterInteractionTypes(types);
}

void PinewanderModule::ResetRunState() {
    ResetShellRunState();
    ResetMapRunState();
    ResetInteractionRunState();
}

void PinewanderModule::RegisterDriverCommands(engine::Driver& driver) { RegisterMapDriverCommands(driver); }

// Painting canvases are shown and hit through the renderer and the physics layer.
void PinewanderModule::WorldCreated(engine::World& world) { daubwork::AddCanvasSeams(world); }

}  // namespace game
