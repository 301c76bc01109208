// Stickers above the painting: the holder's controller places, scales, turns, deletes and
// deselects them (each change an undo step of the canvas), each placed sticker selects and
// drags itself, and each sticker button asks for one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/input/PointerEvents.h"
#include "game/painting/UStep.h"

namespace daubwork {
class PaintUndoManager;
}

namespace game {

class StickersController final : public engine::Component {
public:
    // Set in the scene.
    std::string stickerPrefab;  // prefab: UI image, Sticker, first child = selection frame
    float scaleFactor = 0.05f;
    int rotateAngle = 3;
    float scaleMax = 2.5f;
    float scaleMin = 0.4f;

    bool canTransfrom = false;
    daubwork::StepHandle stickerUndoStep;
    engine::Ref<engine::GameObject> clone;
    // Class-wide: the selected sticker, or none.
    static inline engine::Ref<engine::GameObject> currentSticker;

    void Awake() override;
    void OnApplicationPause(bool paused) override;

    void InstantiateSticker(const std::string& s);
    static void SelectSticker(engine::GameObject* sticker);
    void SelectOp(engine::GameObject* sticker) { SelectSticker(sticker); }
    // The selected sticker, when it is still there and shown.
    static engine::GameObject* Selected();
    void ScaleUp();
    void ScaleDown();
    void RotateLeft();
    void RotateRight();
    void Done();
    void DeleteSelectedSticker();
    void StopCoroutineStuff();
    void AddTransformUndoStep();

    static void ResetClassValues() { currentSticker.Reset(); }
    static void Reflect(engine::TypeBuilder<StickersController>& t);

private:
    enum class Hold { ScaleUp, ScaleDown, RotateLeft, RotateRight };
    void StartHold(Hold kind);
    engine::Task HoldSequence(Hold kind, engine::Ref<engine::GameObject> sticker);
    daubwork::PaintUndoManager* UndoManager() const;
    engine::SequenceHandle hold_{};
};

// Records a sticker's state before a change, as an undo step of kind -2.
daubwork::StepHandle StickerTransformStep(engine::GameObject& sticker);

class Sticker final : public engine::Component,
                      public engine::PointerDownHandler,
                      public engine::BeginDragHandler,
                      public engine::DragHandler {
public:
    bool hit = false;  // the last drag found a collider under the pointer
    daubwork::StepHandle stickerUndoStep;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<Sticker>& t);
};

// A button held down: onPress when a finger or the mouse goes down on it, onRelease when it
// lifts (the hold-to-repeat sticker controls start on the press and stop on the release).
class StickerHoldButton final : public engine::Component,
                                public engine::PointerDownHandler,
                                public engine::PointerUpHandler {
public:
    engine::EventList onPress;
    engine::EventList onRelease;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<StickerHoldButton>& t);

private:
    bool held_ = false;
};

class StickerClicked final : public engine::Component {
public:
    void StickerClick();
    static void Reflect(engine::TypeBuilder<StickerClicked>& t);
};

}  // namespace game
