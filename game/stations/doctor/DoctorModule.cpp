// The doctor station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/doctor/BloodPressureGenerator.h"
#include "game/stations/doctor/BonePuzzleManager.h"
#include "game/stations/StationModules.h"
#include "game/stations/doctor/DoctorCompanions.h"
#include "game/stations/doctor/DoctorIdleHint.h"
#include "game/stations/doctor/DoctorLevelManager.h"
#include "game/stations/doctor/DoctorModuleParts.h"
#include "game/stations/doctor/DoctorSoundManager.h"
#include "game/stations/doctor/HoldItemOverItem.h"
#include "game/stations/doctor/ItemDragScript.h"
#include "game/stations/doctor/MagicPotionManager.h"
#include "game/stations/doctor/NeedleControls.h"
#include "game/stations/doctor/ScrollRectSnapController.h"
#include "game/stations/doctor/TapingItem.h"
#include "game/stations/doctor/SmallTreatments.h"
#include "game/stations/doctor/MouthBacteria.h"

namespace game {

// Registers the doctor station's component types with the engine's type registry and passes the
// driver on to the potion game's own command registration. Both functions only forward what they
// are given and keep no state. A new doctor component that the registry should know needs a line
// here and its header included above, because Register is instantiated with the complete type.
void RegisterDoctorTypes(engine::TypeRegistry& types) {
    types.Register<DoctorSoundManager>();
    types.Register<DoctorLevelManager>();
    types.Register<ItemGame>();
    types.Register<ItemDragScript>();
    types.Register<HoldItemOverItem>();
    types.Register<TapingItem>();
    types.Register<NeedleControls>();
    types.Register<NeedleScript>();
    types.Register<BonePuzzleManager>();
    types.Register<BonePartScript>();
    types.Register<BloodPressureGenerator>();
    types.Register<DressingItem>();
    types.Register<PopupItem>();
    types.Register<ClickItem>();
    types.Register<ScrollRectSnapController>();
    types.Register<ThroatObject>();
    types.Register<BlacknesDragScript>();
    types.Register<Rendgen>();
    types.Register<MouthBacteriaItemGameManager>();
    types.Register<Bacteria>();
    types.Register<MagicPotionManager>();
    types.Register<PotionScript>();
    types.Register<DoctorIdleHint>();
}

// The potion command is defined beside its helpers in another source file and is reached through
// DoctorModuleParts.h, so this one needs no knowledge of the command's syntax. Further doctor
// commands can be added to this function in the same way.
void RegisterDoctorDriverCommands(engine::Driver& driver) { RegisterPotionDriverCommands(driver); }

}  // namespace game
