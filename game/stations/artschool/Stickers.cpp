/*
 * Places stickers on the painting and lets the player select, drag, scale, turn and delete one at
 * a time. A sticker button hands its picture to the holder's controller, which builds the sticker
 * from a prefab, selects it and records it for undo. The selection is one class-wide reference
 * that the controller and the stickers share. Scaling and turning run as a timed sequence that
 * lasts while canTransfrom stays true. A transform step must be taken before its change, because
 * it stores the state to go back to.
 */
#include "game/stations/artschool/Stickers.h"

#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Graphic.h"
#include "game/RunReset.h"
#include "game/painting/PaintUndoManager.h"
#include "game/shell/MenuManager.h"
#include "game/stations/artschool/SubMenusController.h"

namespace game {

using daubwork::StepHandle;
using daubwork::UStep;
using engine::GameObject;
using engine::Log;

// currentSticker is static and outlives any single controller, so clearing it is registered here
// as well as done in Awake.
static const RunReset resetStickers{&StickersController::ResetClassValues};

namespace {
// Pause between two steps of a held scale or turn.
constexpr float kStepSeconds = 0.02f;

// The frame is the sticker's first child; a null sticker or one without children is passed over,
// which lets SelectSticker(nullptr) come through here.
void ShowFrame(GameObject* sticker, bool show) {
    if (sticker && sticker->childCount() > 0) sticker->children().front()->SetActive(show);
}

// A missing manager costs only the undo record: callers test the result for null and carry on with
// the change itself.
daubwork::PaintUndoManager* UndoOf(GameObject* panel) {
    auto* undo = panel ? panel->GetComponent<daubwork::PaintUndoManager>() : nullptr;
    if (!undo) Log::Warning("Stickers: no undo manager; the sticker change is not recorded");
    return undo;
}
}  // namespace

// Copies position, scale and turn as they are now, so call it before moving anything. Only x and y
// of the position are kept; OnDrag holds the local z at 0.
StepHandle StickerTransformStep(GameObject& sticker) {
    auto step = std::make_shared<UStep>(-2);
    const engine::Vec3 p = sticker.transform().localPosition();
    step->stickerLocalPos = {p.x, p.y};
    step->stickerScale = sticker.transform().localScale();
    step->SetStickerRotationZ(sticker.transform().localEulerZ());
    step->sticker.Reset(&sticker);
    return step;
}

// --- controller -------------------------------------------------------------------------------

void StickersController::Awake() {
    // A sticker of an earlier visit is gone with its scene.
    currentSticker.Reset();
}

// Ends a running hold on pause, so it does not depend on a release arriving; HoldSequence sees the
// flag at its next check.
void StickersController::OnApplicationPause(bool paused) {
    if (paused) canTransfrom = false;
}

// The controller sits on the holder, whose parent is the panel with the undo manager.
// Sticker::OnBeginDrag reaches the same panel from one level further down.
daubwork::PaintUndoManager* StickersController::UndoManager() const { return UndoOf(gameObject().parent()); }

// A deleted sticker is merely inactive, so a live reference is not enough: the activeInHierarchy
// test keeps hidden stickers from being scaled, turned or deleted again.
GameObject* StickersController::Selected() {
    GameObject* s = currentSticker.get();
    return s && s->activeInHierarchy() ? s : nullptr;
}

// The old frame is hidden before the new one is shown, so choosing the sticker that is already
// selected still leaves its frame on. Null clears the selection.
void StickersController::SelectSticker(GameObject* sticker) {
    if (GameObject* old = currentSticker.get()) ShowFrame(old, false);
    currentSticker.Reset(sticker);
    ShowFrame(sticker, true);
}

void StickersController::InstantiateSticker(const std::string& s) {
    if (s.empty()) {
        Log::Warning("InstantiateSticker: no picture");
        return;
    }
    // Made as a child of this holder, which is where SubMenusController looks for stickers and
    // from where OnBeginDrag climbs to the panel.
    GameObject* sticker = world().InstantiatePrefab(stickerPrefab, &gameObject());
    if (!sticker) return;
    sticker->transform().SetLocalScale({1, 1, 1});
    sticker->transform().SetLocalEulerZ(0);
    sticker->transform().SetLocalPosition({0, 0, 0});
    if (auto* image = sticker->GetComponent<engine::Image>()) image->SetSprite(s);
    else Log::Warning("InstantiateSticker: the sticker prefab has no image");
    // Placed from the sticker menu: it can be dragged at once.
    if (auto* drag = sticker->GetComponent<Sticker>()) drag->SetEnabled(SubMenusController::StickerMode);
    // Kept in step with the drag switch above, as SetStickersDragEnabled does for the stickers
    // already in the holder when the mode changes.
    if (auto* image = sticker->GetComponent<engine::Image>()) image->raycastTarget = SubMenusController::StickerMode;
    clone.Reset(sticker);
    SelectSticker(sticker);
    // Kind -1 marks a placed sticker, -2 a change of transform and -3 a deletion.
    auto step = std::make_shared<UStep>(-1);
    step->sticker.Reset(sticker);
    stickerUndoStep = step;
    if (daubwork::PaintUndoManager* undo = UndoManager()) undo->AddStep(step);
}

void StickersController::AddTransformUndoStep() {
    GameObject* s = Selected();
    if (!s) return;
    stickerUndoStep = StickerTransformStep(*s);
    if (daubwork::PaintUndoManager* undo = UndoManager()) undo->AddStep(stickerUndoStep);
}

// Records one step before the first change, so a whole hold is undone at once however many repeats
// it made. The previous sequence is stopped before canTransfrom is set again; otherwise one still
// waiting would see true and run on beside the new one.
void StickersController::StartHold(Hold kind) {
    GameObject* s = Selected();
    if (!s) return;
    AddTransformUndoStep();
    StopSequence(hold_);
    canTransfrom = true;
    hold_ = StartSequence(HoldSequence(kind, engine::Ref<GameObject>(s)));
}

// Changes the sticker once straight away and then after each wait, so even a short tap has an
// effect. The sticker is held by reference and tested again after every wait, since it may be
// destroyed meanwhile.
engine::Task StickersController::HoldSequence(Hold kind, engine::Ref<GameObject> sticker) {
    const float step = scaleFactor * 0.8f;
    // The hold ends when released, when the sticker goes, is hidden, or another is chosen.
    while (canTransfrom && sticker && Selected() == sticker.get()) {
        engine::Transform& t = sticker->transform();
        const engine::Vec3 s = t.localScale();
        switch (kind) {
            case Hold::ScaleUp:
                // The limit is tested before the step, so the last step may pass it by less than
                // one step. With scaleFactor 0.05 a step is 0.04: a scale of 2.48 is still below
                // 2.5 and goes to 2.52, where the hold ends.
                if (!(s.x < scaleMax)) co_return;
                t.SetLocalScale(s + engine::Vec3(step, step, 0));
                break;
            case Hold::ScaleDown:
                // The lower limit works the same way: 0.42 is above 0.4, so it goes to 0.38 and
                // stops.
                if (!(s.x > scaleMin)) co_return;
                t.SetLocalScale(s - engine::Vec3(step, step, 0));
                break;
            case Hold::RotateLeft: t.Rotate(float(rotateAngle)); break;
            case Hold::RotateRight: t.Rotate(-float(rotateAngle)); break;
        }
        co_await engine::WaitSeconds{kStepSeconds};
    }
}

void StickersController::ScaleUp() { StartHold(Hold::ScaleUp); }
void StickersController::ScaleDown() { StartHold(Hold::ScaleDown); }
void StickersController::RotateLeft() { StartHold(Hold::RotateLeft); }
void StickersController::RotateRight() { StartHold(Hold::RotateRight); }

void StickersController::Done() { SelectSticker(nullptr); }

void StickersController::DeleteSelectedSticker() {
    GameObject* s = Selected();
    if (!s) return;
    auto step = std::make_shared<UStep>(-3);
    step->sticker.Reset(s);
    // Deselected while still active, so the frame is already off if the sticker is shown again.
    SelectSticker(nullptr);
    // Hidden rather than destroyed, because the undo step refers to this same object.
    s->SetActive(false);
    stickerUndoStep = step;
    if (daubwork::PaintUndoManager* undo = UndoManager()) undo->AddStep(step);
}

// Lowers the flag only; the sequence ends by itself when its current wait is over.
void StickersController::StopCoroutineStuff() { canTransfrom = false; }

// SelectSticker is static, so its operation is bound through the member SelectOp.
void StickersController::Reflect(engine::TypeBuilder<StickersController>& t) {
    t.Name("StickersController")
        .Base<engine::Component>()
        .Field("stickerPrefab", &StickersController::stickerPrefab)
        .Field("scaleFactor", &StickersController::scaleFactor)
        .Field("rotateAngle", &StickersController::rotateAngle)
        .Field("scaleMax", &StickersController::scaleMax)
        .Field("scaleMin", &StickersController::scaleMin)
        .Field("canTransfrom", &StickersController::canTransfrom)
        .Field("clone", &StickersController::clone)
        .Op("InstantiateSticker", &StickersController::InstantiateSticker)
        .Op("SelectSticker", &StickersController::SelectOp)
        .Op("ScaleUp", &StickersController::ScaleUp)
        .Op("ScaleDown", &StickersController::ScaleDown)
        .Op("RotateLeft", &StickersController::RotateLeft)
        .Op("RotateRight", &StickersController::RotateRight)
        .Op("Done", &StickersController::Done)
        .Op("DeleteSelectedSticker", &StickersController::DeleteSelectedSticker)
        .Op("StopCoroutineStuff", &StickersController::StopCoroutineStuff)
        .Op("AddTransformUndoStep", &StickersController::AddTransformUndoStep);
}

// --- one sticker ------------------------------------------------------------------------------

void Sticker::OnPointerDown(engine::PointerEventData& e) {
    // Further fingers have ids above 0 and are ignored, so a second touch cannot change the
    // selection.
    if (e.pointerId > 0) return;
    StickersController::SelectSticker(&gameObject());
}

void Sticker::OnBeginDrag(engine::PointerEventData&) {
    GameObject* holder = gameObject().parent();
    daubwork::PaintUndoManager* undo = UndoOf(holder ? holder->parent() : nullptr);
    // Taken once as the drag begins, so the whole drag is a single undo step.
    stickerUndoStep = StickerTransformStep(gameObject());
    if (undo) undo->AddStep(stickerUndoStep);
}

void Sticker::OnDrag(engine::PointerEventData& e) {
    if (e.pointerId > 0 || StickersController::currentSticker.get() != &gameObject()) return;
    const engine::Vec2 point = engine::ScreenToWorld(world(), e.position);
    auto* physics = world().GetSystem<engine::PhysicsSystem>();
    // Where no collider lies under the pointer, the sticker stays at its last good place.
    hit = physics && physics->Pick(point);
    if (!hit) return;
    transform().SetPosition({point.x, point.y, 0});
    // World z 0 need not be local z 0 under the holder, so the local z is set back separately.
    engine::Vec3 local = transform().localPosition();
    local.z = 0;
    transform().SetLocalPosition(local);
}

void Sticker::Reflect(engine::TypeBuilder<Sticker>& t) { t.Name("Sticker").Base<engine::Component>().Field("hit", &Sticker::hit); }

// --- held control ---------------------------------------------------------------------------

void StickerHoldButton::OnPointerDown(engine::PointerEventData& e) {
    // held_ pairs each press with one release: a repeated press is dropped here, and a lift after
    // OnDisable has already released does nothing.
    if (e.pointerId > 0 || held_) return;
    held_ = true;
    onPress.Invoke();
}

void StickerHoldButton::OnPointerUp(engine::PointerEventData& e) {
    if (e.pointerId > 0 || !held_) return;
    held_ = false;
    onRelease.Invoke();
}

void StickerHoldButton::OnDisable() {
    // Hidden while held (the menu slid away): the hold must still end.
    if (!held_) return;
    held_ = false;
    onRelease.Invoke();
}

void StickerHoldButton::Reflect(engine::TypeBuilder<StickerHoldButton>& t) {
    t.Name("StickerHoldButton")
        .Base<engine::Component>()
        .Field("onPress", &StickerHoldButton::onPress)
        .Field("onRelease", &StickerHoldButton::onRelease);
}

// --- sticker button ---------------------------------------------------------------------------

void StickerClicked::StickerClick() {
    GameObject* holder = world().Find("Canvas/Paint/PaintPanel/StickersHolder");
    auto* controller = holder ? holder->GetComponent<StickersController>() : nullptr;
    auto* image = GetComponent<engine::Image>();
    if (!controller) Log::Warning("StickerClick: no StickersController on \"Canvas/Paint/PaintPanel/StickersHolder\"");
    else if (!image) Log::Warning("StickerClick: " + gameObject().Path() + " has no image");
    else controller->InstantiateSticker(image->sprite);
    // The click sound is played even when no sticker could be placed.
    GameObject* canvas = world().Find("Canvas");
    if (auto* menu = canvas ? canvas->GetComponent<MenuManager>() : nullptr) menu->ButtonClickSound();
}

void StickerClicked::Reflect(engine::TypeBuilder<StickerClicked>& t) {
    t.Name("StickerClicked").Base<engine::Component>().Op("StickerClick", &StickerClicked::StickerClick);
}

}  // namespace game
