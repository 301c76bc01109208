// The art school station's types and driver commands.
#include "engine/core/Reflection.h"
#include "engine/driver/Driver.h"
#include "game/stations/StationModules.h"
#include "game/stations/artschool/PaintSetUp.h"
#include "game/stations/artschool/PaintingSoundManager.h"
#include "game/stations/artschool/PinchZoom.h"
#include "game/stations/artschool/Stickers.h"
#include "game/stations/artschool/SubMenusController.h"

namespace game {

void RegisterArtSchoolTypes(engine::TypeRegistry& types) {
    types.Register<PaintSetUp>();
    types.Register<SubMenusController>();
    types.Register<ColorsPositionUpdate>();
    types.Register<StickersController>();
    types.Register<Sticker>();
    types.Register<StickerClicked>();
    types.Register<StickerHoldButton>();
    types.Register<PinchZoom>();
    types.Register<PaintingSoundManager>();
}

void RegisterArtSchoolDriverCommands(engine::Driver&) {}

}  // namespace game
