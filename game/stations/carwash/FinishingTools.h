// The hand tools of the second bay and the wheels that work patch by patch:
// the cloth (job 08), the polisher (job 09) and the wheel brush (job 05).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace engine {
class Animator;
class AudioSource;
class ParticleSystem;
}

namespace game {

// The drag all three share: follow the finger with the grab offset, y kept in
// the tool's bounds, the animation bool and the sound on while held.
class HandTool : public engine::Component,
                 public engine::BeginDragHandler,
                 public engine::DragHandler,
                 public engine::EndDragHandler {
public:
    bool bEnableDrag = true;
    bool bDrag = false;
    engine::Ref<engine::Animator> anim;
    float x = 0, y = 0;
    engine::Vec3 diffPos{0, 0, 0};
    engine::PointerEventData pointerData;
    std::string LeftToBeCleaned;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    static void Reflect(engine::TypeBuilder<HandTool>& t);

protected:
    virtual const char* AnimBool() const = 0;
    virtual float EndTop() const = 0;
    virtual engine::AudioSource* Sound() const = 0;
    virtual void Began() = 0;
    virtual void Ended() = 0;
    virtual bool Turns() const { return false; }
    void Follow(engine::Vec2 screen, float top);
    void SetAnim(bool on);
    // The first object under the pointer whose name begins with `prefix`.
    engine::GameObject* HitUnderPointer(const char* prefix);
    void EndDrag(bool place, engine::Vec2 screen);
};

class Polisher;

class CleaningCloth final : public HandTool {
public:
    CleaningCloth() { LeftToBeCleaned = "Wax1,Wax2,Wax3,Wax4,Wax5,"; }
    int wax1Status = 0, wax2Status = 0, wax3Status = 0, wax4Status = 0, wax5Status = 0;
    engine::Ref<Polisher> polisher;

    void Awake() override;
    void OnDisable() override;
    void TestWax();
    int* Status(const std::string& name);

    static void Reflect(engine::TypeBuilder<CleaningCloth>& t);

private:
    const char* AnimBool() const override { return "clean"; }
    float EndTop() const override { return 3.2f; }
    engine::AudioSource* Sound() const override;
    void Began() override;
    void Ended() override;
    bool Turns() const override { return true; }
    engine::Task AddWax(std::string name);
};

class Polisher final : public HandTool {
public:
    int wax1Status = -1, wax2Status = -1, wax3Status = -1, wax4Status = -1, wax5Status = -1;
    engine::Ref<engine::ParticleSystem> psSparkles1, psSparkles2, psSparkles3, psSparkles4, psSparkles5;
    engine::Ref<engine::GameObject> target;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void TestWax();
    void StopSparcles();
    int* Status(const std::string& name);

    static void Reflect(engine::TypeBuilder<Polisher>& t);

private:
    const char* AnimBool() const override { return "bPolish"; }
    float EndTop() const override { return 2.5f; }
    engine::AudioSource* Sound() const override;
    void Began() override;
    void Ended() override;
    engine::ParticleSystem* Sparkles(int k) const;
    engine::Task CleanWax(std::string name);
};

class WheelBrush final : public HandTool {
public:
    static inline bool bWheelBrushEnabled = true;
    bool bCleaning = false;
    engine::Ref<engine::ParticleSystem> psDirt1, psDirt2, psDirt3;
    int dirtWheel1Status = 0, dirtWheel2Status = 0, dirtWheel3Status = 0;

    void Start() override;
    void OnDisable() override;
    void TestWheel();
    static void ResetClassValues() { bWheelBrushEnabled = true; }

    static void Reflect(engine::TypeBuilder<WheelBrush>& t);

private:
    const char* AnimBool() const override { return "clean"; }
    float EndTop() const override { return 3.0f; }
    engine::AudioSource* Sound() const override;
    void Began() override;
    void Ended() override;
    void StopDirt(int except);
    void RemoveDirt(engine::GameObject* dirt);
    engine::Task CleanDirt(engine::Ref<engine::GameObject> dirt);
    // The eighth pass under way: its star may put the brush away before the pass ends.
    engine::Ref<engine::GameObject> lastPass_;
};

}  // namespace game
