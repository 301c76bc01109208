/*
 * Switches the art school's menus between stickers, flood fill and brush, and fills in the shades,
 * marks and locks on their buttons. StickerMode is the shared state: entering sticker mode stops
 * drawing and makes stickers draggable, and the other two tools undo the menu change only if it
 * was set. Choosing a palette colours the shade buttons and shows their locks from the tables in
 * GlobalVariables. Unlocking hides a lock and then presses the button for the player. Palette
 * scrolling is split: the controller sets a class-wide target, and ColorsPositionUpdate moves its
 * row there over several frames.
 */
#include "game/stations/artschool/SubMenusController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/RunReset.h"
#include "game/painting/PaintUndoManager.h"
#include "game/shell/GlobalVariables.h"
#include "game/stations/artschool/PaintSetUp.h"
#include "game/stations/artschool/Stickers.h"

namespace game {

using engine::GameObject;
using engine::Log;

// Both classes keep static state (the sticker mode, the scroll target and its flag) that does not
// go away with an object, so each registers its own reset.
static const RunReset resetMenus{&SubMenusController::ResetClassValues};
static const RunReset resetScroll{&ColorsPositionUpdate::ResetClassValues};

namespace {
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kLime{203 / 255.0f, 1, 0, 1};
// In the local units of the palette row: one press moves it by 75, and it stays within 135 to
// either side of 0.
constexpr float kScrollStep = 75, kScrollLimit = 135;

// Gives null for a missing holder or an index outside its children, negative ones included, so
// callers need a single test.
GameObject* ChildAt(GameObject* holder, int index) {
    if (!holder || index < 0 || index >= holder->childCount()) return nullptr;
    return holder->children()[std::size_t(index)].get();
}

// Invokes the button's own click event directly, so its listeners run just as for a tap.
void Press(GameObject* button, const char* what) {
    auto* b = button ? button->GetComponent<engine::Button>() : nullptr;
    if (!b) {
        Log::Warning(std::string(what) + ": no button to press");
        return;
    }
    // The reward is due even while the menus are switched off for a moment.
    b->onClick.Invoke();
}
}  // namespace

// Begins in flood fill: tool icon 1 is marked and both brush groups are hidden, the same state
// FloodFillButton leaves.
void SubMenusController::Start() {
    StickerMode = false;
    SetPalette(0);
    LockStickers();
    ShadesShown = true;
    ShowGroup(brushControlls.get(), false);
    ShowGroup(brushBitmaps.get(), false);
    MarkCurrentDrawMode(1);
}

// All three values change together, because a group with alpha 0 would otherwise stay invisible
// yet still take touches.
void SubMenusController::ShowGroup(engine::CanvasGroup* group, bool show) {
    if (!group) return;
    group->alpha = show ? 1.0f : 0.0f;
    group->interactable = show;
    group->blocksRaycasts = show;
}

void SubMenusController::Play(engine::Animator* animator, const char* state) {
    if (animator) animator->Play(state);
    else Log::Warning(std::string("SubMenusController: no animator for ") + state);
}

void SubMenusController::StickersButton() {
    Play(colorsAndBrushes.get(), "HideColorsAndBrushes");
    Play(stickers.get(), "ShowStickers");
    // Set before later stickers are placed, since InstantiateSticker reads it to decide whether a
    // new one can be dragged.
    StickerMode = true;
    // With drawing off, dragging a sticker does not also paint on the picture below.
    if (paintEngine) paintEngine->drawEnabled = false;
    SetStickersDragEnabled(true);
    // Opens with a sticker already selected, the last child of the holder, so the scale and turn
    // controls have something to act on.
    if (stickersHolder && stickersHolder->childCount() > 0)
        StickersController::SelectSticker(stickersHolder->children().back().get());
    MarkCurrentDrawMode(0);
}

void SubMenusController::FloodFillButton() {
    ShowGroup(brushControlls.get(), false);
    ShowGroup(brushBitmaps.get(), false);
    // The menus slide back only when coming from sticker mode; going from brush to fill must not
    // replay the animations.
    if (StickerMode) {
        Play(stickers.get(), "HideStickers");
        Play(colorsAndBrushes.get(), "ShowColorsAndBrushes");
        StickerMode = false;
        SetStickersDragEnabled(false);
        // Drops the selection, which also hides the frame so that it does not stay over the
        // picture while painting.
        StickersController::SelectSticker(nullptr);
    }
    MarkCurrentDrawMode(1);
}

void SubMenusController::BrushButton() {
    // Unlike flood fill, the brush needs its controls and bitmaps, so they are shown whichever
    // tool was active before.
    ShowGroup(brushControlls.get(), true);
    ShowGroup(brushBitmaps.get(), true);
    if (StickerMode) {
        Play(stickers.get(), "HideStickers");
        Play(colorsAndBrushes.get(), "ShowColorsAndBrushes");
        StickerMode = false;
        ShadesShown = true;
        SetStickersDragEnabled(false);
        StickersController::SelectSticker(nullptr);
    }
    MarkCurrentDrawMode(2);
}

// Starts the picture over: the paint surface is set up again, the pending stroke and the undo
// history are dropped, and the stickers are destroyed.
void SubMenusController::DeleteButton() {
    GameObject* manager = world().Find("PaintSetUpManager");
    if (auto* setUp = manager ? manager->GetComponent<PaintSetUp>() : nullptr) setUp->SetUpQuadPaint();
    else Log::Warning("DeleteButton: no PaintSetUp on \"PaintSetUpManager\"");
    if (paintEngine) {
        // A stroke held through the clearing must not come back with the next undo.
        paintEngine->drawUndoStep.reset();
        paintEngine->drawIntended = false;
        paintEngine->drawEnabled = false;
    }
    GameObject* panel = world().Find("Canvas/Paint/PaintPanel");
    // The history goes before the stickers do, because its steps refer to stickers that are about
    // to be destroyed.
    if (auto* undo = panel ? panel->GetComponent<daubwork::PaintUndoManager>() : nullptr) undo->ClearSteps();
    else Log::Warning("DeleteButton: no PaintUndoManager on \"Canvas/Paint/PaintPanel\"");
    // Cleared first, so the class-wide selection does not point at a sticker being destroyed.
    StickersController::SelectSticker(nullptr);
    if (stickersHolder)
        for (const auto& child : stickersHolder->children()) world().Destroy(child.get());
    if (StickerMode && paintEngine) paintEngine->drawEnabled = false;
}

// Runs only while ShadesShown is true and leaves it false; ShadesOut does the reverse. The flag
// keeps a repeated press from playing the same animation again.
void SubMenusController::ShadesIn() {
    if (!ShadesShown) return;
    Play(colorsAndBrushes.get(), "ShadesIn");
    ShadesShown = false;
}

void SubMenusController::ShadesOut() {
    if (ShadesShown) return;
    Play(colorsAndBrushes.get(), "ShadesOut");
    ShadesShown = true;
}

// The index picks both a palette and the lock row of the same number. All checks come before the
// first write, so a bad index leaves the shown colours and colorToUnlock as they were.
void SubMenusController::SetPalette(int index) {
    if (index < 0 || index >= int(palettes.size()) || !palettes[std::size_t(index)]) {
        Log::Warning("SetPalette: no palette " + std::to_string(index));
        return;
    }
    // The palettes are set in the scene while the lock table has kColours rows, so an index can be
    // good for one and out of range for the other.
    if (index >= GlobalVariables::kColours) {
        Log::Warning("SetPalette: palette " + std::to_string(index) + " has no lock row");
        return;
    }
    if (!shadesHolder) {
        Log::Warning("SetPalette: no shades holder");
        return;
    }
    const PaletteAsset& palette = *palettes[std::size_t(index)];
    const auto& locks = GlobalVariables::shadesLockIndices[std::size_t(index)];
    for (int i = 0; i < shadesHolder->childCount(); ++i) {
        GameObject* shade = shadesHolder->children()[std::size_t(i)].get();
        // A palette with fewer colours than there are buttons leaves the remaining buttons in
        // their former colour.
        if (auto* image = shade->GetComponent<engine::Image>(); image && std::size_t(i) < palette.color.size())
            image->color = palette.color[std::size_t(i)];
        // A shade's second child is its lock and its first is the selection mark used by Mark.
        // Buttons beyond kShades have no lock entry and show as unlocked.
        if (shade->childCount() > 1)
            shade->children()[1]->SetActive(i < GlobalVariables::kShades && locks[std::size_t(i)] == 1);
    }
    // Remembers which row the shade locks now on screen belong to.
    GlobalVariables::colorToUnlock = index;
}

// Covers the stickers in the holder at this moment; later ones take their setting from StickerMode
// when placed.
void SubMenusController::SetStickersDragEnabled(bool b) {
    if (!stickersHolder) return;
    for (const auto& child : stickersHolder->children()) {
        if (auto* s = child->GetComponent<Sticker>()) s->SetEnabled(b);
        // Outside sticker mode a press on a sticker goes on to the picture under it.
        if (auto* image = child->GetComponent<engine::Image>()) image->raycastTarget = b;
    }
}

// Shared by shades, colours and brushes: hides the first child of each button and then shows the
// chosen one's, so a single mark remains. The index is checked before that, so a bad one keeps the
// earlier mark.
void SubMenusController::Mark(GameObject* holder, int index, const char* what) {
    if (!holder) {
        Log::Warning(std::string(what) + ": no buttons");
        return;
    }
    if (index < 0 || index >= holder->childCount()) {
        Log::Warning(std::string(what) + ": no button " + std::to_string(index));
        return;
    }
    for (const auto& button : holder->children())
        if (button->childCount() > 0) button->children().front()->SetActive(false);
    GameObject* chosen = holder->children()[std::size_t(index)].get();
    if (chosen->childCount() > 0) chosen->children().front()->SetActive(true);
}

void SubMenusController::MarkShade(int index) { Mark(shadesHolder.get(), index, "MarkShade"); }
void SubMenusController::MarkColor(int index) { Mark(colorsHolder.get(), index, "MarkColor"); }
void SubMenusController::MarkBrushe(int index) { Mark(brushesHolder.get(), index, "MarkBrushe"); }

// Icon 0 is stickers, 1 flood fill and 2 the brush, as the three tool buttons pass them. The
// chosen icon turns lime and the others white; empty entries are skipped.
void SubMenusController::MarkCurrentDrawMode(int index) {
    if (index < 0 || index >= int(butonIcons.size())) {
        Log::Warning("MarkCurrentDrawMode: no tool icon " + std::to_string(index));
        return;
    }
    for (auto& icon : butonIcons)
        if (icon) icon->color = kWhite;
    if (butonIcons[std::size_t(index)]) butonIcons[std::size_t(index)]->color = kLime;
}

void SubMenusController::LockStickers() {
    if (!stickerButtonsHolder) return;
    for (int i = 0; i < stickerButtonsHolder->childCount(); ++i) {
        GameObject* button = stickerButtonsHolder->children()[std::size_t(i)].get();
        if (button->childCount() == 0) continue;
        // Only the value 1 means locked. Here the lock is the button's first child, not the second
        // as on a shade, and buttons past kStickers show as unlocked.
        const bool locked = i < GlobalVariables::kStickers && GlobalVariables::stickersLockIndices[std::size_t(i)] == 1;
        button->children().front()->SetActive(locked);
    }
}

// Hides the lock and then presses the shade, so the player gets it selected at once. The lock
// table is not written here, so a later SetPalette shows whatever the table holds then.
void SubMenusController::UnlockCurrentShade() {
    GameObject* shade = ChildAt(shadesHolder.get(), GlobalVariables::shadeToUnlock);
    if (!shade) {
        Log::Warning("UnlockCurrentShade: no shade " + std::to_string(GlobalVariables::shadeToUnlock));
        return;
    }
    if (shade->childCount() > 1) shade->children()[1]->SetActive(false);
    Press(shade, "UnlockCurrentShade");
}

void SubMenusController::UnlockCurrentSticker() {
    Log::Info("Sticker to unlcok: " + std::to_string(GlobalVariables::stickerToUnlock));
    GameObject* button = ChildAt(stickerButtonsHolder.get(), GlobalVariables::stickerToUnlock);
    if (!button) {
        Log::Warning("UnlockCurrentSticker: no sticker " + std::to_string(GlobalVariables::stickerToUnlock));
        return;
    }
    // The lock is hidden before the press, as for a shade; the press then runs whatever the
    // button's click event holds.
    if (button->childCount() > 0) button->children().front()->SetActive(false);
    Press(button, "UnlockCurrentSticker");
}

// Moves nothing itself: ColorsPositionUpdate picks up the target on its next Update. A call during
// a scroll simply redirects it.
void SubMenusController::ScrollPalettesTo(engine::Vec3 target) {
    ColorsPositionUpdate::target = target;
    ColorsPositionUpdate::targetUpdated = true;
}

void SubMenusController::ColorsButtonLeft() {
    if (!colorsHolder) return;
    // Counted from where the row is now, not from the pending target. From 0 the first press aims
    // at 75; a second press once it has arrived would give 150 and is held to 135.
    engine::Vec3 target = colorsHolder->transform().localPosition() + engine::Vec3(kScrollStep, 0, 0);
    if (target.x > kScrollLimit) target = {kScrollLimit, 0, 0};
    ScrollPalettesTo(target);
}

void SubMenusController::ColorsButtonRight() {
    if (!colorsHolder) return;
    // The mirror of the left button: from -90 a step would give -165, so the target becomes -135.
    engine::Vec3 target = colorsHolder->transform().localPosition() - engine::Vec3(kScrollStep, 0, 0);
    if (target.x < -kScrollLimit) target = {-kScrollLimit, 0, 0};
    ScrollPalettesTo(target);
}

// StickerMode is static, so it is exposed through a getter and setter instead of a member pointer
// like the other fields.
void SubMenusController::Reflect(engine::TypeBuilder<SubMenusController>& t) {
    t.Name("SubMenusController")
        .Base<engine::Component>()
        .Field("paintEngine", &SubMenusController::paintEngine)
        .Field("stickersHolder", &SubMenusController::stickersHolder)
        .Field("brushControlls", &SubMenusController::brushControlls)
        .Field("brushBitmaps", &SubMenusController::brushBitmaps)
        .Field("colorsAndBrushes", &SubMenusController::colorsAndBrushes)
        .Field("stickers", &SubMenusController::stickers)
        .Field("stickerButtonsHolder", &SubMenusController::stickerButtonsHolder)
        .Field("shadesHolder", &SubMenusController::shadesHolder)
        .Field("palettes", &SubMenusController::palettes)
        .Field("colorsHolder", &SubMenusController::colorsHolder)
        .Field("brushesHolder", &SubMenusController::brushesHolder)
        .Field("butonIcons", &SubMenusController::butonIcons)
        .Field("ShadesShown", &SubMenusController::ShadesShown)
        .Field("StickerMode", &SubMenusController::GetStickerMode, &SubMenusController::SetStickerMode)
        .Op("StickersButton", &SubMenusController::StickersButton)
        .Op("FloodFillButton", &SubMenusController::FloodFillButton)
        .Op("BrushButton", &SubMenusController::BrushButton)
        .Op("DeleteButton", &SubMenusController::DeleteButton)
        .Op("ShadesIn", &SubMenusController::ShadesIn)
        .Op("ShadesOut", &SubMenusController::ShadesOut)
        .Op("SetPalette", &SubMenusController::SetPalette)
        .Op("SetStickersDragEnabled", &SubMenusController::SetStickersDragEnabled)
        .Op("MarkShade", &SubMenusController::MarkShade)
        .Op("MarkColor", &SubMenusController::MarkColor)
        .Op("MarkBrushe", &SubMenusController::MarkBrushe)
        .Op("MarkCurrentDrawMode", &SubMenusController::MarkCurrentDrawMode)
        .Op("LockStickers", &SubMenusController::LockStickers)
        .Op("UnlockCurrentShade", &SubMenusController::UnlockCurrentShade)
        .Op("UnlockCurrentSticker", &SubMenusController::UnlockCurrentSticker)
        .Op("ColorsButtonLeft", &SubMenusController::ColorsButtonLeft)
        .Op("ColorsButtonRight", &SubMenusController::ColorsButtonRight);
}

// --- palette row scroll ---------------------------------------------------------------------

void ColorsPositionUpdate::Update() {
    if (!targetUpdated) return;
    const engine::Vec3 p = transform().localPosition();
    // Covers half the remaining way each frame, so the scroll slows as it nears the target and its
    // duration depends on the frame rate.
    const engine::Vec3 next = p + (target - p) * 0.5f;
    // Halving alone would keep creeping closer, so within 0.2 the row snaps to the target and the
    // flag is cleared. A scroll of 75 has about 0.29 left after eight updates and snaps on the
    // ninth.
    if (glm::distance(next, target) < 0.2f) {
        transform().SetLocalPosition(target);
        targetUpdated = false;
    } else {
        transform().SetLocalPosition(next);
    }
}

// Both fields are class-wide, hence the accessor pairs here too.
void ColorsPositionUpdate::Reflect(engine::TypeBuilder<ColorsPositionUpdate>& t) {
    t.Name("ColorsPositionUpdate")
        .Base<engine::Component>()
        .Field("targetUpdated", &ColorsPositionUpdate::GetTargetUpdated, &ColorsPositionUpdate::SetTargetUpdated)
        .Field("target", &ColorsPositionUpdate::GetTarget, &ColorsPositionUpdate::SetTarget);
}

}  // namespace game
