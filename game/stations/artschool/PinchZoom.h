// The gesture controller over the art school's picture: two fingers zoom and pan the
// picture holder (one finger pans in fill mode, the mouse wheel zooms), and it decides
// whether a touch is a drawing gesture through the engine's drawEnabled and drawIntended.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "game/painting/Daubwork.h"

namespace game {

class PinchZoom final : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::PointerUpHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler {
public:
    // Set in the scene.
    float zoomSpeed = 0.005f;
    float scaleMax = 3.0f;
    engine::Ref<engine::GameObject> objectToScale;
    engine::Ref<daubwork::Daubwork> paintEngine;
    float wheelStep = 0.1f;  // scale change per wheel notch

    float factor = 0;
    float prevTouchDeltaMag = 0;
    float touchDeltaMag = 0;
    float deltaMagnitudeDiff = 0;
    float clamper = 0;
    float midX = 0, midY = 0;
    float magnitudeFactor = 0;
    float lenghtX = 0;
    engine::Touch t0, t1;
    engine::Vec2 t0PrevPos{0, 0}, t1PrevPos{0, 0};
    engine::Vec3 offsetVector{0, 0, 0};
    engine::Vec3 preClampedPosition{0, 0, 0};
    engine::Vec3 preNorm{0, 0, 0};
    engine::Vec3 norm{0, 0, 0};
    bool touchInside = false;
    bool oneFingerZoom = false;
    bool inputUpdated = false;
    engine::Vec2 pointerDownPos{0, 0}, pointerUpPos{0, 0};

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void DrawIsIntended();
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // One wheel step at a screen point: positive notches enlarge.
    void Wheel(float notches, engine::Vec2 at);

    static void Reflect(engine::TypeBuilder<PinchZoom>& t);

private:
    daubwork::Daubwork* Engine() const { return paintEngine.get(); }
    engine::Transform* Holder() const;
    float Width() const;
    float ScaleX() const;
    // Sets the holder's scale, held to [1, scaleMax].
    void SetScale(float s);
    void PlaceClamped(engine::Vec3 p);
};

}  // namespace game
