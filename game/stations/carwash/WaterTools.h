// The tools that work with water and foam: the hose of job 03, the pressure
// washer of job 04, the sponge of job 06, and two small water components.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
// These classes move water tools under the pointer and hold the settings for the dirt, stains and
// water they act on. The hose and the gun take their Update and mouse callbacks from one shared
// base and supply their own tag, boxes, sound, press, release and put-away steps through its
// virtual methods. The sponge stays outside that base and receives its drags through the event
// interfaces. The two small components at the end stand alone: one has its own Start and Update,
// the other is driven by a percentage passed in.
class Animator;
class AudioSource;
class CircleCollider2D;
class Graphic;
class Image;
class Material;
}

namespace game {

// What the hose and the gun share: the pointer grab, the glide and the
// renderers that show the tool.
class WaterTool : public engine::Component {
public:
    engine::Ref<engine::GameObject> Prefab1;
    int startSegmentNo = 3;
    int segmentCount = 20;
    // The hose keeps this offset, while the gun's constructor replaces it with -0.08, so the sign
    // sets which way along x it points.
    engine::Vec3 offset{0.08f, 0, 0};
    std::vector<engine::Ref<engine::Graphic>> spritesCompressor;
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Ref<engine::Animator> anim;
    float x = 0, y = 0;
    engine::Vec3 diffPos{0, 0, 0};
    engine::Vec3 destinationPos{0, 0, 0};
    engine::Vec3 difVelocity{0, 0, 0};
    float maxSpeed = 9, minSpeed = 5;
    std::string LeftToBeCleaned;

    void Update() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnDisable() override;

    void Activate();
    void Deactivate();
    void SetVisible(bool visible);
    // Shown means out: the list is not empty and its first renderer is on.
    bool IsOut() const;

    static void Reflect(engine::TypeBuilder<WaterTool>& t);

protected:
    // Both x limits come before both y limits, and the brace initialisers in the tools rely on
    // that order: {-2.5, 8, -1, 1.9} means x from -2.5 to 8 and y from -1 to 1.9.
    struct Box {
        float x0, x1, y0, y1;
    };
    virtual const char* Tag() const = 0;
    virtual Box DragBox() const = 0;
    virtual Box ReleaseBox() const = 0;
    virtual engine::AudioSource* Sound() const = 0;
    virtual void Pressed() = 0;
    // Empty rather than pure because the gun has nothing to add here; only the hose overrides it.
    virtual void Dragged() {}
    virtual void Released() = 0;
    virtual engine::Task PutAway() = 0;
    void CollectRenderers();
    engine::Vec3 PointerWorld(const Box& box) const;
    void SetClean(bool on);
    void Release();
    engine::SequenceHandle putAway_{};
    bool putAwayRunning_ = false;
};

class WaterHose final : public WaterTool {
public:
    // These members belong to the base, so they are assigned in the body; a derived constructor
    // can't name them in its initialiser list. In the dirt list every name is followed by a comma,
    // including the last.
    WaterHose() { maxSpeed = 9; minSpeed = 5; LeftToBeCleaned = "Dirt1,Dirt2,Dirt3,Dirt4,Dirt5,"; }
    float washedPercent = 0;
    engine::Ref<engine::GameObject> testPos;
    int dirt1Status = 0, dirt2Status = 0, dirt3Status = 0, dirt4Status = 0, dirt5Status = 0;
    engine::Ref<engine::Image> Water;
    engine::Ref<engine::GameObject> WaterTR;

    void Start() override;
    void WashWithWater();
    void TestClean();
    void ShowWaterHose();

    static void Reflect(engine::TypeBuilder<WaterHose>& t);

private:
    const char* Tag() const override { return "T2"; }
    Box DragBox() const override { return {-2.5f, 8, -1, 1.9f}; }
    // Matches the drag box except for the top edge, which is 2 here and 1.9 there.
    Box ReleaseBox() const override { return {-2.5f, 8, -1, 2}; }
    engine::AudioSource* Sound() const override;
    void Pressed() override;
    void Dragged() override;
    void Released() override;
    engine::Task PutAway() override;
    engine::Task HideWater();
    // The name is taken by value because a coroutine keeps its own copy of such a parameter; a
    // reference could outlive the caller's string once the task is suspended.
    engine::Task CleanDirt(std::string name);
    engine::Task ShowLater();
    void StartHideWater();
    int* Status(const std::string& name);
    engine::SequenceHandle hideWater_{};
    bool hideWaterRunning_ = false;
};

class WaterGun final : public WaterTool {
public:
    // Replaces the base defaults before any callback can run: 30 segments in place of 20 and a top
    // speed of 20 in place of 9. The lower speed stays at 5.
    WaterGun() {
        segmentCount = 30;
        offset = {-0.08f, 0, 0};
        maxSpeed = 20;
        minSpeed = 5;
    }
    engine::Ref<engine::GameObject> splash1, splash2, copyPos;
    bool bStain1 = false, bStain2 = false, bStain3 = false, bStain4 = false, bStain5 = false;
    engine::Ref<engine::GameObject> Stain1, Stain2, Stain3, Stain4, Stain5;
    float distance = 0.5f;

    void Start() override;
    void TestClean();
    void ShowWaterHose();

    static void Reflect(engine::TypeBuilder<WaterGun>& t);

private:
    const char* Tag() const override { return "T1"; }
    Box DragBox() const override { return {-2.5f, 8, -2, 2.5f}; }
    // As tall as the drag box, 4.5 units, but one unit lower: y = 2 lies inside the drag box and
    // outside this one, and y = -2.5 the other way round.
    Box ReleaseBox() const override { return {-2.5f, 8, -3, 1.5f}; }
    engine::AudioSource* Sound() const override;
    void Pressed() override;
    void Released() override;
    engine::Task PutAway() override;
    engine::Task HideStain(engine::Ref<engine::GameObject> stain);
    engine::Task ShowLater();
};

class Sponge final : public engine::Component,
                     public engine::BeginDragHandler,
                     public engine::DragHandler,
                     public engine::EndDragHandler {
public:
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Ref<engine::Animator> anim;
    float x = 0, y = 0;
    engine::Vec3 diffPos{0, 0, 0};

    void Awake() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<Sponge>& t);

private:
    void Follow(engine::Vec2 screen, float top);
    void EndDrag(bool place, engine::Vec2 screen);
};

class WaterScript final : public engine::Component {
public:
    engine::Ref<engine::Material> water;
    float tempx = 0, tempy = 0;
    float WaveSpeedX = 0, WaveSpeedY = 0;
    engine::Vec2 temp{0, 0};

    void Start() override;
    void Update() override;
    static void Reflect(engine::TypeBuilder<WaterScript>& t);
};

// Keeps no state of its own, so the caller has to pass the current percentage with each call.
class WashWater final : public engine::Component {
public:
    void WashWithWater(float washedPercent);
    static void Reflect(engine::TypeBuilder<WashWater>& t);
};

}  // namespace game
