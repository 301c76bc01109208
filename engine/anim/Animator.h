// The per-object animation state machine: plays one state of its controller
// at a time, switches state on transitions, writes the state's curves to the
// object and its children, and calls the state's events on the object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
public:
    // Reflected. `controller` names assets/anim/<name>.json and is read
    // when the animator (re)starts; `currentState` mirrors the playing state.
    std::string controller;
    float speed = 1;
    std::string currentState;

    // Uses this controller instead of the named file (tests, tools); restarts
    // the animation if it is running. Not carried over by Instantiate.
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* Controller() const { return controller_.get(); }

    // Always restarts the state, at a normalised time (1: at its end).
    // Layer 0 (or -1, "the default") is the only one.
    void Play(const std::string& state) { Play(state, -1, 0.0f); }
    void Play(std::string_view state, int layer, float normalizedTime);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    struct ParameterInfo {
        std::string name;
        AnimParamType type;
    };
    std::vector<ParameterInfo> Parameters() const;
    // "Open: trigger = off, Level: int = 2" for log lines.
    std::string ParametersText() const;

    struct StateInfo {
        std::string name;          // empty when nothing plays
        float normalizedTime = 0;  // past 1 once a non-looping state has played through
        float length = 0;
        bool loop = false;
        bool IsName(std::string_view n) const { return !name.empty() && name == n; }
    };
    StateInfo GetCurrentStateInfo(int layer = 0) const;
    bool IsName(std::string_view state) const;
    float NormalizedTime() const;
    // Started and not frozen by a disable or deactivation.
    bool IsPlaying() const { return running_; }

    void SetSpeed(float s) { speed = s; }
    // Forgets the resolved curve targets (after the animated hierarchy was rebuilt).
    void Rebind();

    // Advances by `deltaTime` seconds of scaled game time (times `speed`):
    // events, curves, then at most one transition. The animation system calls it.
    void Step(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Animator>& t);

private:
    struct ParamValue {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    // Where one curve writes, resolved on first use.
    struct Binding {
        enum class Status { Unresolved, Bound, Failed } status = Status::Unresolved;
        Ref<GameObject> object;
        Ref<Component> component;
        const FieldInfo* field = nullptr;
        bool step = false;  // bool fields hold their value between keys
        // The field's member inside `component`, when it is a plain value written in place.
        enum class Raw { None, Float, Int, Bool, Vec2, Vec3, Colour } raw = Raw::None;
        void* address = nullptr;
    };

    bool EnsureRunning(std::string_view what);
    void Restart();
    void Enter(int state, float normalizedTime);
    int ParamIndex(std::string_view name, AnimParamType want, std::string_view what, bool triggerAsBool = false) const;
    bool Resolve(size_t state, const AnimCurve& curve, Binding& b);
    void Write(const AnimCurve& curve, Binding& b, float value);
    void WriteField(const AnimCurve& curve, Binding& b, float value);
    void WriteFieldAsData(const AnimCurve& curve, Binding& b, float value);
    bool FireEvents(const Ref<Animator>& self, const std::shared_ptr<const AnimatorController>& keep, double from,
                    double to, bool inclusive);
    bool ApplyCurves();
    bool ApplyCurves(const Ref<Animator>& self, const std::shared_ptr<const AnimatorController>& keep);
    bool Holds(const AnimCondition& c) const;
    int PickTransition() const;
    double CycleTime() const;
    std::string Who() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedName_;  // the `controller` value controller_ came from
    std::vector<ParamValue> params_;
    std::vector<std::vector<Binding>> bindings_;  // [state][curve]
    int state_ = -1;
    double time_ = 0;              // seconds since the state started, unwrapped
    float entryNormalized_ = 0;
    bool fresh_ = false;           // not yet advanced: the next step's events include the start time
    bool dirty_ = false;           // curves not yet written for the current time
    bool running_ = false;
    std::int64_t earlyStartFrame_ = -1;  // started by a call just before its own OnEnable
    std::uint64_t serial_ = 0;     // bumped on every state entry; callbacks may replay
};

}  // namespace engine
