// The service tools of the second bay: the tyre pump (job 10), the gas pump
// (job 11), and the pieces that keep a hose together on screen.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
// These four are named in this header as Ref fields or as a pointer return, so a declaration is
// enough here. Code that calls their members has to include the full headers itself.
class Animator;
class HingeJoint2D;
class LineRenderer;
class Rope2D;
}

namespace game {

// Takes begin, drag and end events, so it hears pointer moves while held. GasPump leaves out
// DragHandler and gets no OnDrag call between its begin and its end.
class TirePump final : public engine::Component,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    bool bEnableDrag = true;
    bool bDrag = false;
    bool bPumping = false;
    engine::Ref<engine::Animator> anim;
    float x = 0, y = 0;
    engine::Vec3 diffPos{0, 0, 0};
    engine::Ref<engine::GameObject> PumpTip, Wheel1, Wheel2, Wheel3, NozzleMask, Nozzle;
    int Wheel1Inflated = 0, Wheel2Inflated = 0, Wheel3Inflated = 0;
    float wheelOffsetYScale = 0.5f;
    // A comma list of object names. The help hand splits it, picks one entry at random and looks
    // up that name with "/Valwe" added, so an entry must be a findable path with such a child.
    // While the list is empty the hand gives no hint for this job.
    std::string LeftToBeCleaned;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void DisableTirePump();
    void PlayTireSound();

    static void Reflect(engine::TypeBuilder<TirePump>& t);

private:
    void Grab(engine::Vec2 screen);
    void Place(engine::Vec2 screen, float top);
    // The Ref comes by value because a coroutine keeps its parameters in its own frame. A
    // reference to the caller's variable could dangle after the first co_await.
    engine::Task StartP(engine::Ref<engine::GameObject> valve);
    engine::Task InflateTyre(engine::Ref<engine::GameObject> wheel);
    engine::Task Remove();
};

class GasPump final : public engine::Component,
                      public engine::BeginDragHandler,
                      public engine::EndDragHandler {
public:
    bool bEnableDrag = true;
    bool bDrag = false;
    bool bTanking = false;
    float x = 0, y = 0;
    engine::Vec3 diffPos{0, 0, 0};
    engine::Ref<engine::GameObject> NozzleTip, FuelTank, NozzleMask, Nozzle;
    int fuel = 0;

    void Start() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void DisableGasPump();

    static void Reflect(engine::TypeBuilder<GasPump>& t);

private:
    void Find();
    void Clamp();
    void SetNozzle(float k);
    engine::Task Insert();
    engine::Task CountTime();
    engine::Task Remove();
    // Value-initialised, so the handle holds a defined value before a sequence has been started.
    // Whether one is running can be kept in the flag beside it.
    engine::SequenceHandle countTime_{};
    bool counting_ = false;
};

class SegmentDistanceScale final : public engine::Component {
public:
    engine::Ref<engine::HingeJoint2D> hj;
    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<SegmentDistanceScale>& t);
};

class LimitRotation final : public engine::Component {
public:
    engine::Ref<engine::HingeJoint2D> hj;
    float dist = 0;
    void Start() override;
    // Hooks FixedUpdate, where SegmentDistanceScale hooks Update, so the two do not share a
    // callback.
    void FixedUpdate() override;
    static void Reflect(engine::TypeBuilder<LimitRotation>& t);
};

// A hose between this object and `target`: the engine's rope with a line drawn
// through its points.
class RopeScript final : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float resolution = 0.5f;
    float ropeDrag = 0.1f;
    float ropeMass = 0.1f;
    float ropeColRadius = 0.5f;
    std::vector<engine::Vec3> segmentPos;
    std::vector<engine::Ref<engine::GameObject>> joints;
    engine::Ref<engine::LineRenderer> line;
    int segments = 0;
    // Differs only in case from the private Rope(), which returns a Rope2D pointer; this one is a
    // plain flag.
    bool rope = false;
    engine::Vec3 swingAxis{1, 1, 1};
    float lowTwistLimit = -100, highTwistLimit = 100, swing1Limit = 20;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void BuildRope();
    void DestroyRope();

    static void Reflect(engine::TypeBuilder<RopeScript>& t);

private:
    engine::Rope2D* Rope();
};

}  // namespace game
