// The doctor station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/doctor/DoctorCompanions.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"
#include "game/stations/doctor/ScrollRectSnapController.h"

namespace game {

void RegisterDoctorTypes(engine::TypeRegistry& types) {
    types.Register<DoctorSoundManager>();
    types.Register<DoctorLevelManager>();
    types.Register<ItemGame>();
    types.Register<ItemDragScript>();
    types.Register<HoldItemOverItem>();
    types.Register<DressingItem>();
    types.Register<PopupItem>();
    types.Register<ClickItem>();
    types.Register<ScrollRectSnapController>();
}

void RegisterDoctorDriverCommands(engine::Driver&) {}

}  // namespace game
