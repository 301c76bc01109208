// The tent's colour choice, assembly phases and flag painting.
#include "game/stations/tent/TentAssemblyManager.h"

#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/TutorialController.h"
#include "game/painting/CanvasSeams.h"
#include "game/painting/Daubwork.h"
#include "game/shell/MenuManager.h"
#include "game/shell/MiniGameManager.h"
#include "game/sound/SoundManager.h"

namespace game {

using daubwork::Daubwork;
using daubwork::FilterMode;
using daubwork::TextureHandle;
using engine::Log;

namespace {

// The folder of pictures made at build time, where the services name one.
template <class S>
std::filesystem::path BuiltAssetRoot(const S& services) {
    // The check works only because this is a template: the branch not taken is dropped, so a
    // services type without builtAssetRoot still compiles and yields an empty path.
    if constexpr (requires { services.builtAssetRoot; }) return services.builtAssetRoot;
    else return {};
}

std::string SizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

// --- phases ---------------------------------------------------------------------

void TentAssemblyManager::DragHint(int pairIndex, float delay) {
    // A missing controller costs only the hint; the phase itself carries on.
    if (TutorialController* hand = tutorialController.get()) hand->DragItemToTarget(pairIndex, delay);
    else Log::Warning("TentAssemblyManager: no tutorialController for the hint of pair " + std::to_string(pairIndex));
}

// Puts the station back to phase 0 and hides what later steps reveal: LoadTent shows the tent
// area, AllPhasesDone the flag. From here the colour popup leads to ChoseTentColor, finished items
// to ItemDoneInPhase, and that to NextPhase.
void TentAssemblyManager::Start() {
    currentPhase = 0;
    itemsDoneInCurrentPhase = 0;
    allPhasesDone = false;
    if (engine::GameObject* area = tentBaseGO.get()) area->SetActive(false);
    else Log::Warning("TentAssemblyManager: no tentBaseGO");
    if (engine::GameObject* f = flag.get()) f->SetActive(false);
    else Log::Warning("TentAssemblyManager: no flag");
    if (MenuManager* menus = menuManager.get()) menus->ShowPopUpMenu(tentSelection.get());
    else Log::Warning("TentAssemblyManager: no menuManager to show the tent colours");
    // If the lookup fails, gameplay2 keeps whatever reference it already held, and NextPhase will
    // show that one in phase 3.
    if (engine::GameObject* panel = world().Find("Canvas/MainMenu/Gameplay2")) {
        gameplay2.Reset(panel);
        panel->SetActive(false);
    } else {
        Log::Warning("TentAssemblyManager: there is no Canvas/MainMenu/Gameplay2");
    }
    LoadFlagMask();
}

void TentAssemblyManager::ChoseTentColor(int index) {
    // The last choice wins over a loading still under way.
    if (loading_) StopSequence(loading_);
    // A load stopped halfway may already have changed sprites or shown the tent area. The new load
    // goes through the same steps from the start, so a complete sprite list overwrites what the
    // old one left.
    loading_ = StartSequence(LoadTent(index));
}

// A coroutine that dresses the parts, shows the area, starts phase 0 and gives the first hint,
// with waits between the steps. A bad index does not end it: the game goes on with the sprites the
// parts already wear.
engine::Task TentAssemblyManager::LoadTent(int index) {
    if (index >= 0 && index < static_cast<int>(tentColors.size())) {
        chosenTent = tentColors[static_cast<size_t>(index)];
    } else {
        Log::Warning("TentAssemblyManager.ChoseTentColor: there is no tent colour " + std::to_string(index) + " among " +
                     std::to_string(tentColors.size()));
        // An empty list fails the size check below. Without the clear, a bad index would dress the
        // parts in the colour chosen before.
        chosenTent.clear();
    }
    co_await engine::EndOfFrame{};

    // The table below reads sprites 0 to 5, so a list of five would be read past its end. A longer
    // list passes, and its extra entries go unused.
    if (static_cast<int>(chosenTent.size()) < kPartSprites) {
        Log::Warning("TentAssemblyManager: tent colour " + std::to_string(index) + " has " +
                     std::to_string(chosenTent.size()) + " sprites, not " + std::to_string(kPartSprites) +
                     "; the parts keep theirs");
    } else {
        // Seven parts share six sprites, since both verticals take sprite 1. A part with no image
        // is skipped without a warning.
        const std::pair<engine::Ref<engine::Image>*, int> parts[] = {
            {&tentGround, 0}, {&vertOne, 1}, {&vertTwo, 1}, {&tentAssambled, 2},
            {&tentPackage, 3}, {&tentBase, 4}, {&blanket, 5}};
        for (const auto& [part, sprite] : parts)
            if (engine::Image* image = part->get()) image->SetSprite(chosenTent[static_cast<size_t>(sprite)]);
    }
    co_await engine::EndOfFrame{};

    // Comes after the sprites are set, so the area does not appear in the old colour first.
    if (engine::GameObject* area = tentBaseGO.get()) area->SetActive(true);
    co_await engine::EndOfFrame{};

    // Phase 0 is started by hand here; later phases are entered through MoveOn in NextPhase.
    itemsInCurrentPhase = Phases().ItemCount(0);
    Phases().Play(0, "PhaseArrive");
    co_await engine::WaitSeconds{1};

    DragHint(0, 4);
    // Dropping the handle as the last step tells ChoseTentColor that no load is left to stop.
    loading_ = {};
}

// Moves on only when ItemDone returns true. NextPhase is also a registered op, so a phase can be
// left without passing through this count.
void TentAssemblyManager::ItemDoneInPhase() {
    if (Phases().ItemDone(Progress())) NextPhase();
}

void TentAssemblyManager::NextPhase() {
    const PhaseStep step = Phases().MoveOn(Progress());
    // The last phase ends here: kLastDone is not kArrived, so the next line returns before any
    // hint is given.
    if (step == PhaseStep::kLastDone) AllPhasesDone();
    if (step != PhaseStep::kArrived) return;
    // currentPhase is read after MoveOn has been given the progress, so the cases stand for the
    // phase arrived at, not the one left. Phase 0 has no case because LoadTent gives its hint.
    switch (currentPhase) {
        case 1:
            DragHint(1, 5);
            SetPhaseEnabled(1, true);
            break;
        case 2:
            DragHint(2, 5);
            break;
        case 3:
            // Phase 3 turns from dragging to painting: its items are switched off, the panel is
            // shown and the menu animation played. The canvas is not prepared here; that is left
            // to the SetUpFlagForPainting op.
            SetPhaseEnabled(3, false);
            if (engine::GameObject* panel = gameplay2.get()) panel->SetActive(true);
            else Log::Warning("TentAssemblyManager: no flag-painting panel to show");
            if (engine::GameObject* menu = world().Find("Canvas/MainMenu")) {
                if (auto* anim = menu->GetComponent<engine::Animator>()) anim->Play("TentMainGameplay2");
                else Log::Warning("TentAssemblyManager: Canvas/MainMenu has no Animator");
            } else {
                Log::Warning("TentAssemblyManager: there is no Canvas/MainMenu");
            }
            if (TutorialController* hand = tutorialController.get()) hand->TapTheTarget(0, 5);
            else Log::Warning("TentAssemblyManager: no tutorialController for the tap hint");
            break;
        default:
            break;
    }
}

void TentAssemblyManager::SetPhaseEnabled(int phaseIndex, bool enabled) {
    Phases().SetItemsEnabled(phaseIndex, enabled, /*logNames=*/true);
}

// Marks the assembly as done and shows the flag hidden since Start. It does not report the mini
// game as finished; TentAssemblyFinished does that as a separate op.
void TentAssemblyManager::AllPhasesDone() {
    allPhasesDone = true;
    Log::Info("All phases done");
    if (engine::GameObject* f = flag.get()) f->SetActive(true);
    else Log::Warning("TentAssemblyManager: no flag to show");
    if (SoundManager* sound = SoundManager::Instance(world())) sound->Play_LevelFinished();
}

void TentAssemblyManager::TentAssemblyFinished() {
    if (MiniGameManager* progress = MiniGameManager::Instance(world())) progress->MiniGameFinished();
    else Log::Warning("TentAssemblyManager: no MiniGameManager in this run; the finish is not counted");
}

// --- flag painting ---------------------------------------------------------------

void TentAssemblyManager::LoadFlagMask() {
    // Cleared first, so an empty path or a failed load leaves null and not an earlier mask.
    // FlagWidth, FlagHeight and SetUpFlagForPainting all test for that null.
    flagMaskTexture_.reset();
    if (flagMask.empty()) {
        Log::Warning("TentAssemblyManager: no flagMask; the flag has no line art");
        return;
    }
    const auto& services = world().services();
    std::string error;
    flagMaskTexture_ = daubwork::LoadAssetTexture({BuiltAssetRoot(services), services.assetRoot}, flagMask, &error);
    if (!flagMaskTexture_) Log::Warning("TentAssemblyManager: flag mask not loaded: " + error);
}

// The flag canvas takes the mask's size.
int TentAssemblyManager::FlagWidth() const { return flagMaskTexture_ ? flagMaskTexture_->width : kDefaultFlagSize; }
// With a 512 x 300 mask the canvas is 512 x 300; with none it is 256 x 256, and
// SetUpFlagForPainting leaves drawing off.
int TentAssemblyManager::FlagHeight() const { return flagMaskTexture_ ? flagMaskTexture_->height : kDefaultFlagSize; }

// Logs under the caller's operation name and returns null when the reference is empty, so callers
// must test the result but need not warn again.
Daubwork* TentAssemblyManager::Engine(const char* operation) const {
    Daubwork* engine = paintEngine.get();
    if (!engine) Log::Warning(std::string("TentAssemblyManager.") + operation + ": no paintEngine");
    return engine;
}

// The brush is given currentColor as it stands at the time of the call.
void TentAssemblyManager::SelectCircleBrush(Daubwork& engine) const {
    engine.SetVectorBrush(daubwork::VectorBrush::Circle, 5, 5, currentColor, nullptr, false, false, false, false);
}

// Negative sizes are raised to 0 before the texture is made, and the result may be null, so the
// filter is set only on a real texture.
TextureHandle TentAssemblyManager::GenerateColoredTex(int width, int height, engine::Color c) {
    TextureHandle t = daubwork::MakeSolidTexture("flag canvas", std::max(width, 0), std::max(height, 0), daubwork::ToColor32(c));
    if (t) t->filterMode = FilterMode::Bilinear;
    return t;
}

// Picks the canvas in order of preference: the flag last applied, then the scene's own picture,
// then a blank one. Drawing is enabled only once canvas and mask agree in size.
void TentAssemblyManager::SetUpFlagForPainting() {
    Daubwork* engine = Engine("SetUpFlagForPainting");
    if (!engine) return;
    engine->paintColor = daubwork::ToColor32(currentColor);
    SelectCircleBrush(*engine);

    const int w = FlagWidth(), h = FlagHeight();
    TextureHandle canvas = flagDrawingTexture_;
    // A picture the scene put on the flag is where painting starts, until a flag is applied.
    if (!canvas)
        if (const engine::RawImage* shown = flagDrawing.get(); shown && !shown->texture.empty()) {
            const auto& services = world().services();
            // No error text is asked for: a picture that cannot be loaded just leaves canvas null,
            // and a blank one is made below.
            canvas = daubwork::LoadAssetTexture({BuiltAssetRoot(services), services.assetRoot}, shown->texture);
        }
    // A 512 x 512 picture under a 256 x 256 mask is dropped, not scaled. Without a mask the
    // picture is held to the default 256 x 256.
    if (canvas && (canvas->width != w || canvas->height != h)) {
        Log::Warning("TentAssemblyManager: the flag shows a " + SizeText(canvas->width, canvas->height) +
                     " picture but the mask is " + SizeText(w, h) + "; painting starts on a new flag");
        canvas.reset();
    }
    // White with zero alpha, so the unpainted flag is fully transparent.
    if (!canvas) canvas = GenerateColoredTex(w, h, {1, 1, 1, 0});
    // Must come before the size check below, which reads the engine's texWidth and texHeight. It
    // also runs without a mask, so the engine has a canvas even when painting is off.
    engine->SetMandalaTexture(canvas, FilterMode::Bilinear);

    if (!flagMaskTexture_) {
        Log::Warning("TentAssemblyManager: no flag mask; painting is off");
        engine->drawEnabled = false;
        return;
    }
    // Compares the mask with the size the engine reports, not with w and h, so a canvas the engine
    // did not take at the asked size is caught too.
    if (flagMaskTexture_->width != engine->texWidth || flagMaskTexture_->height != engine->texHeight) {
        Log::Warning("TentAssemblyManager: the flag canvas is " + SizeText(engine->texWidth, engine->texHeight) +
                     " but its mask " + SizeText(flagMaskTexture_->width, flagMaskTexture_->height) + "; painting is off");
        engine->drawEnabled = false;
        return;
    }
    engine->SetMandalaMask(flagMaskTexture_, FilterMode::Bilinear);
    engine->useMaskLayerOnly = true;
    // Set back to true here because an earlier call may have ended in one of the branches that
    // turn it off.
    engine->drawEnabled = true;
    engine->drawIntended = true;
}

void TentAssemblyManager::ChangeDrawingColor(engine::GameObject* go) {
    auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
    if (!image) {
        Log::Warning("TentAssemblyManager.ChangeDrawingColor: " + (go ? go->Path() + " has no Image" : std::string("no button given")));
        return;
    }
    // Stored before the engine is looked up, so the choice is kept even without one, and later
    // brush or fill calls use it. A button without an Image leaves the old colour in place.
    currentColor = image->color;
    if (Daubwork* engine = Engine("ChangeDrawingColor")) engine->paintColor = daubwork::ToColor32(currentColor);
}

// Passes the colour picked last. While the engine's draw mode is FloodFill, TentPaintHelper asks
// it to draw when the pointer is lifted.
void TentAssemblyManager::SetFloodFill() {
    Daubwork* engine = Engine("SetFloodFill");
    if (!engine) return;
    engine->SetFloodFIllBrush(currentColor, true);
    engine->canDrawOnBlack = false;
}

// Goes back to the same circle brush that SetUpFlagForPainting selects, in the colour current by
// now.
void TentAssemblyManager::SetVectorBrush() {
    Daubwork* engine = Engine("SetVectorBrush");
    if (!engine) return;
    engine->EquilizePixelUVs();
    SelectCircleBrush(*engine);
}

void TentAssemblyManager::ApplyDrawingToFlag() {
    Daubwork* engine = Engine("ApplyDrawingToFlag");
    engine::RawImage* shown = flagDrawing.get();
    if (!engine || !shown) {
        // Only flagDrawing is reported here, because Engine has already logged a missing engine.
        if (!shown) Log::Warning("TentAssemblyManager.ApplyDrawingToFlag: no flagDrawing");
        return;
    }
    // Checked before anything changes, so the flag keeps its state and its last picture when there
    // is no canvas.
    if (!engine->tex) {
        Log::Warning("TentAssemblyManager.ApplyDrawingToFlag: the engine has no canvas yet");
        return;
    }
    shown->gameObject().SetActive(true);
    // Remembered so that the next SetUpFlagForPainting starts from this flag and not from the
    // scene's picture. It is kept even when there is no display to show it.
    flagDrawingTexture_ = engine->tex;
    if (engine->display()) engine->display()->ShowTexture(&shown->gameObject(), "RawImage", flagDrawingTexture_);
    else Log::Warning("TentAssemblyManager.ApplyDrawingToFlag: no display to show the flag on");
}

// Gives the engine a fresh transparent canvas but leaves flagDrawingTexture_ alone, so the applied
// flag stays recorded until ApplyDrawingToFlag runs again.
void TentAssemblyManager::ClearAll() {
    Daubwork* engine = Engine("ClearAll");
    if (!engine) return;
    engine->SetMandalaTexture(GenerateColoredTex(FlagWidth(), FlagHeight(), {1, 1, 1, 0}), FilterMode::Bilinear);
}

// These strings are the names by which fields and ops are looked up, so renaming one breaks the
// data that uses it. Start overwrites currentPhase, itemsDoneInCurrentPhase and allPhasesDone,
// whatever was set; itemsInCurrentPhase waits for LoadTent.
void TentAssemblyManager::Reflect(engine::TypeBuilder<TentAssemblyManager>& t) {
    t.Name("TentAssemblyManager")
        .Base<engine::Component>()
        .Field("tutorialController", &TentAssemblyManager::tutorialController)
        .Field("menuManager", &TentAssemblyManager::menuManager)
        .Field("tentSelection", &TentAssemblyManager::tentSelection)
        .Field("tentBaseGO", &TentAssemblyManager::tentBaseGO)
        .Field("flag", &TentAssemblyManager::flag)
        .Field("tentGround", &TentAssemblyManager::tentGround)
        .Field("vertOne", &TentAssemblyManager::vertOne)
        .Field("vertTwo", &TentAssemblyManager::vertTwo)
        .Field("tentAssambled", &TentAssemblyManager::tentAssambled)
        .Field("tentPackage", &TentAssemblyManager::tentPackage)
        .Field("tentBase", &TentAssemblyManager::tentBase)
        .Field("blanket", &TentAssemblyManager::blanket)
        .Field("gamePhases", &TentAssemblyManager::gamePhases)
        .Field("paintEngine", &TentAssemblyManager::paintEngine)
        .Field("flagMask", &TentAssemblyManager::flagMask)
        .Field("flagDrawing", &TentAssemblyManager::flagDrawing)
        .Field("tentColors", &TentAssemblyManager::tentColors)
        .Field("gameplay2", &TentAssemblyManager::gameplay2)
        .Field("chosenTent", &TentAssemblyManager::chosenTent)
        .Field("currentPhase", &TentAssemblyManager::currentPhase)
        .Field("itemsDoneInCurrentPhase", &TentAssemblyManager::itemsDoneInCurrentPhase)
        .Field("itemsInCurrentPhase", &TentAssemblyManager::itemsInCurrentPhase)
        .Field("currentColor", &TentAssemblyManager::currentColor)
        .Field("allPhasesDone", &TentAssemblyManager::allPhasesDone)
        .Op("ChoseTentColor", &TentAssemblyManager::ChoseTentColor)
        .Op("ItemDoneInPhase", &TentAssemblyManager::ItemDoneInPhase)
        .Op("NextPhase", &TentAssemblyManager::NextPhase)
        .Op("AllPhasesDone", &TentAssemblyManager::AllPhasesDone)
        .Op("SetUpFlagForPainting", &TentAssemblyManager::SetUpFlagForPainting)
        .Op("ChangeDrawingColor", &TentAssemblyManager::ChangeDrawingColor)
        .Op("SetFloodFill", &TentAssemblyManager::SetFloodFill)
        .Op("SetVectorBrush", &TentAssemblyManager::SetVectorBrush)
        .Op("ApplyDrawingToFlag", &TentAssemblyManager::ApplyDrawingToFlag)
        .Op("ClearAll", &TentAssemblyManager::ClearAll)
        .Op("TentAssemblyFinished", &TentAssemblyManager::TentAssemblyFinished)
        .Op("UnlockTent", &TentAssemblyManager::UnlockTent);
}

}  // namespace game
