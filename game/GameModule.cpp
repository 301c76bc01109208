// Registers the game's components with the engine.
#include "game/GameModule.h"

#include "engine/core/Reflection.h"
#include "game/RunReset.h"
#include "game/interaction/InteractionModule.h"
#include "game/map/MapModule.h"
#include "game/painting/CanvasDisplay.h"
#include "game/painting/Daubwork.h"
#include "game/painting/PaintUndoManager.h"
#include "game/shell/ShellModule.h"
#include "game/stations/StationModules.h"

namespace game {

// Hands the game's registrations to the engine by forwarding each call to the registration
// functions of the separate areas. Component types, driver commands and canvas seams go to the
// object passed in, while the reset works on the list the RunReset holders filled during static
// initialisation. The module keeps no state of its own, so a new area needs its calls added in
// these methods.
void PinewanderModule::RegisterTypes(engine::TypeRegistry& types) {
    types.Register<daubwork::Daubwork>();
    types.Register<daubwork::PaintUndoManager>();
    RegisterShellTypes(types);
    RegisterMapTypes(types);
    RegisterInteractionTypes(types);
    RegisterPackingTypes(types);
    RegisterDressUpTypes(types);
    RegisterCampFireTypes(types);
    RegisterTentTypes(types);
    RegisterCarWashTypes(types);
    RegisterFishingTypes(types);
    RegisterArtSchoolTypes(types);
    RegisterDoctorTypes(types);
}

// A holder of class-wide values never has to be named here, because its static RunReset object has
// already put its function on the list.
void PinewanderModule::ResetRunState() { RunReset::ResetAll(); }

void PinewanderModule::RegisterDriverCommands(engine::Driver& driver) {
    RegisterShellDriverCommands(driver);
    RegisterMapDriverCommands(driver);
    RegisterPackingDriverCommands(driver);
    RegisterDressUpDriverCommands(driver);
    RegisterCampFireDriverCommands(driver);
    RegisterTentDriverCommands(driver);
    RegisterCarWashDriverCommands(driver);
    RegisterFishingDriverCommands(driver);
    RegisterArtSchoolDriverCommands(driver);
    RegisterDoctorDriverCommands(driver);
}

// Painting canvases are shown and hit through the renderer and the physics layer.
void PinewanderModule::WorldCreated(engine::World& world) { daubwork::AddCanvasSeams(world); }

}  // namespace game
