// The art school station's types and driver commands.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/driver/Driver.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"
#include "game/painting/PaintTexture.h"
#include "game/stations/StationModules.h"
#include "game/stations/artschool/PaintSetUp.h"
#include "game/stations/artschool/PaintingSoundManager.h"
#include "game/stations/artschool/PinchZoom.h"
#include "game/stations/artschool/Stickers.h"
#include "game/stations/artschool/SubMenusController.h"

namespace game {

// A new component of this station is added to this list; the game's module reaches the station
// through this function and the driver one below.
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

namespace {

using engine::CommandResult;

// The wanted value is args[at] and the word after it, if given, replaces the default tolerance.
// With "zoom 1.5 0.1" and at = 1, a scale of 1.58 passes and 1.7 fails. std::stof throws on a word
// that is no number; the expectation's catch turns that into a failure message.
bool Near(float got, const std::vector<std::string>& args, std::size_t at, float defaultTolerance) {
    const float want = std::stof(args[at]);
    const float tol = args.size() > at + 1 ? std::stof(args[at + 1]) : defaultTolerance;
    return std::fabs(got - want) <= tol;
}

std::string Text(float v) {
    std::string s = std::to_string(v);
    return s.substr(0, s.find('.') + 4);
}

// The newest sticker in the holder, shown or not.
engine::GameObject* NewestSticker(engine::World& world) {
    // New stickers are expected at the end of the child list, so the last child is taken; null
    // when the holder is missing or empty.
    engine::GameObject* holder = world.Find("Canvas/Paint/PaintPanel/StickersHolder");
    return holder && holder->childCount() > 0 ? holder->children().back().get() : nullptr;
}

}  // namespace

// expect artschool stickers N                 shown stickers on the picture
// expect artschool sticker-scale X [TOL]      the newest sticker's scale
// expect artschool sticker-rotation DEG [TOL] the newest sticker's turn
// expect artschool zoom S [TOL]               the picture's scale
// expect artschool picture W H                the last saved picture is a W x H PNG
// wheel X Y NOTCHES                          the mouse over X Y turns its wheel (positive: zoom in)
void RegisterArtSchoolDriverCommands(engine::Driver& driver) {
    // The first function checks the script line and returns a message for a bad one; the second
    // carries the line out.
    driver.Register(
        "wheel",
        [](const engine::ScriptLine& l) -> std::string {
            if (l.words.size() != 4) return "wheel X Y NOTCHES";
            for (std::size_t i = 1; i < 4; ++i) {
                char* end = nullptr;
                std::strtod(l.words[i].c_str(), &end);
                // strtod leaves end at the first character it could not use, so "12px" is refused.
                // An empty word would leave end at the terminator and look complete, hence the
                // separate test.
                if (l.words[i].empty() || *end) return "'" + l.words[i] + "' is not a number";
            }
            return {};
        },
        [](engine::Driver& d, const engine::ScriptLine& l) {
            const float x = std::stof(l.words[1]), y = std::stof(l.words[2]);
            // The pointer is placed before the scroll is queued, so the notches count for what
            // lies under X Y; the single frame then lets the game handle both before the next
            // command.
            d.app().Pointer(1, engine::Input::kMouse, x, y);
            d.app().world().input().QueueScroll(std::stof(l.words[3]));
            d.Frames(1);
            return CommandResult::Ok();
        });
    driver.RegisterExpectation("artschool", 2, 4, [](engine::Driver& d, const std::vector<std::string>& args) {
        engine::World& world = d.app().world();
        const std::string& what = args[0];
        // Number words are converted where they are compared, so a bad one surfaces as an
        // exception from std::stoi or std::stof and ends in the catch below.
        try {
            if (what == "stickers") {
                engine::GameObject* holder = world.Find("Canvas/Paint/PaintPanel/StickersHolder");
                // Hidden stickers stay children of the holder and are not counted. A missing
                // holder counts as 0, so "stickers 0" also passes without one.
                int n = 0;
                if (holder)
                    for (const auto& c : holder->children()) n += c->activeSelf() ? 1 : 0;
                if (n == std::stoi(args[1])) return CommandResult::Ok();
                return CommandResult::Fail("expected " + args[1] + " stickers shown, got " + std::to_string(n));
            }
            if (what == "sticker-scale" || what == "sticker-rotation") {
                engine::GameObject* s = NewestSticker(world);
                if (!s) return CommandResult::Fail("expected a sticker, got none");
                // The x scale stands for the whole scale. The turn is compared as a plain number
                // of degrees with no wrap-around, so 359.5 does not match 0 within 0.01.
                const float got = what == "sticker-scale" ? s->transform().localScale().x : s->transform().localEulerZ();
                if (Near(got, args, 1, 0.01f)) return CommandResult::Ok();
                return CommandResult::Fail("expected " + what + " " + args[1] + ", got " + Text(got));
            }
            if (what == "zoom") {
                engine::GameObject* panel = world.Find("Canvas/Paint/PaintPanel");
                if (!panel) return CommandResult::Fail("expected the paint panel, got none");
                const float got = panel->transform().localScale().x;
                if (Near(got, args, 1, 0.01f)) return CommandResult::Ok();
                return CommandResult::Fail("expected zoom " + args[1] + ", got " + Text(got));
            }
            // Needs both W and H; with another number of words control falls through to the usage
            // message at the end.
            if (what == "picture" && args.size() == 3) {
                engine::GameObject* o = world.Find("PaintSetUpManager");
                auto* setUp = o ? o->GetComponent<PaintSetUp>() : nullptr;
                engine::DataFolder* data = world.services().data;
                // lastSavedPicture is filled only after a PNG was written, so empty means no save
                // has succeeded.
                if (!setUp || setUp->lastSavedPicture.empty() || !data)
                    return CommandResult::Fail("expected a saved picture, got none");
                const auto file = data->Resolve(setUp->lastSavedPicture);
                std::string error;
                // The file is read back from disk and its real size compared, so the check covers
                // the written PNG and not just the recorded name.
                daubwork::TextureHandle t = file ? daubwork::LoadTextureFile(*file, &error) : nullptr;
                if (!t) return CommandResult::Fail("expected a PNG at " + setUp->lastSavedPicture + ", got " + error);
                if (t->width == std::stoi(args[1]) && t->height == std::stoi(args[2])) return CommandResult::Ok();
                return CommandResult::Fail("expected a " + args[1] + " x " + args[2] + " picture, got " +
                                           std::to_string(t->width) + " x " + std::to_string(t->height));
            }
        } catch (const std::exception&) {
            return CommandResult::Fail("expected numbers after artschool " + what);
        }
        return CommandResult::Fail("expected artschool stickers|sticker-scale|sticker-rotation|zoom|picture, got " + what);
    });
}

}  // namespace game
