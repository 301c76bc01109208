// Animator playback. Events and curve writes run game code (operations,
// OnEnable/OnDisable of toggled children) that may replay, disable or destroy
// this animator, so every such call is followed by a check before going on.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Wrapping states catch up at most this many cycles in one step.
constexpr long long kMaxCyclesPerStep = 64;

// Field writes at run time never carry object references.
class RuntimeWrite final : public LoadContext {
public:
    explicit RuntimeWrite(GameObject* object) : object_(object) {}
    // A request to resolve a reference later is dropped, since nothing here would run it after the
    // write.
    void ResolveLater(std::string, std::function<std::string(GameObject*)>) override {}
    GameObject* CurrentObject() const override { return object_; }

private:
    GameObject* object_;
};

// The index into a Vec2 or Vec3 for a target. The default 0 serves the X targets; it also comes
// back for rotation, Active and Field, where Write does not use it.
int AxisIndex(CurveTarget t) {
    switch (t) {
        case CurveTarget::PositionY:
        case CurveTarget::ScaleY:
        case CurveTarget::AnchoredY:
        case CurveTarget::SizeY: return 1;
        case CurveTarget::PositionZ:
        case CurveTarget::ScaleZ: return 2;
        default: return 0;
    }
}

// Colour and vector letters share indices, so 'x' and 'r' are both 0. The callers index with the
// result unchecked in the fast path, which relies on Resolve having refused a letter that does not
// fit the field's kind.
int ChannelIndex(char c) {
    switch (c) {
        case 'x': case 'r': return 0;
        case 'y': case 'g': return 1;
        case 'z': case 'b': return 2;
        case 'a': return 3;
        default: return -1;
    }
}

// A colour channel as scene data stores it (FormatColor).
int EightBit(float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); }

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string Article(AnimParamType t) { return (t == AnimParamType::Int ? "an " : "a ") + std::string(AnimParamTypeName(t)); }

}  // namespace

// Play is overloaded, so the cast picks the form with one string for use as an operation.
// currentState is a field too, but playback owns it: Enter and a failed Restart overwrite whatever
// was loaded into it.
void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.Name("Animator")
        .Base<Component>()
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("currentState", &Animator::currentState)
        .Op("Play", static_cast<void (Animator::*)(const std::string&)>(&Animator::Play))
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("SetSpeed", &Animator::SetSpeed)
        .Op("Rebind", &Animator::Rebind);
}

std::string Animator::Who() const { return "Animator on '" + gameObject().Path() + "'"; }

// --- lifecycle ---------------------------------------------------------------

void Animator::OnEnable() {
    // A call from a component ahead of this one already started it this frame.
    const bool startedJustNow = running_ && earlyStartFrame_ == world().time().frameCount;
    // The mark excuses one OnEnable only. Disabling and enabling again within the same frame
    // therefore restarts the animator as usual.
    earlyStartFrame_ = -1;
    // Restarting after an early start would throw away the state or parameters which that earlier
    // call had just set.
    if (!startedJustNow) Restart();
}

// Only the running mark goes: state, time, parameters and bindings stay, so the queries still
// describe where playback stopped until the next Restart. A step in progress sees running_ false
// after its current callback and ends.
void Animator::OnDisable() {
    running_ = false;
    earlyStartFrame_ = -1;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    // Recording the current name as loaded keeps Restart from replacing the controller handed in
    // here with one read from a file.
    loadedName_ = controller;
    // Bindings are indexed by state and curve of the old controller and mean nothing for the new
    // one.
    bindings_.clear();
    // An inactive animator just keeps the controller; its next OnEnable starts it.
    if (!running_ && !isActiveAndEnabled()) return;
    // Active but not yet running means that OnEnable may still come this frame, so it is told not
    // to restart again.
    if (!running_) earlyStartFrame_ = world().time().frameCount;
    Restart();
}

// Brings playback to the default state with default parameters, loading the controller only when
// its name has changed. running_ is cleared first and set again only once there is a controller,
// so a failed load leaves the animator stopped.
void Animator::Restart() {
    running_ = false;
    if (controller != loadedName_) {
        // The name is recorded before loading, so a controller that failed to load is not tried
        // again until the name changes.
        loadedName_ = controller;
        bindings_.clear();
        controller_.reset();
        if (!controller.empty()) {
            if (auto* system = world().GetSystem<AnimationSystem>()) {
                // The system shares one loaded controller between animators and logs a failure
                // itself. The branch without a system must do its own logging.
                controller_ = system->Controller(world(), controller, Who());
            } else {
                std::string error;
                controller_ = AnimatorController::Load(world().services().assetRoot, controller, error);
                if (!controller_) Log::Error(Who() + ": " + error);
            }
        }
    }
    if (!controller_) {
        state_ = -1;
        // With an empty name IsName answers false for every state, and the negative index keeps
        // the other queries from reading a state.
        currentState.clear();
        params_.clear();
        return;
    }
    // params_ runs parallel to the controller's parameter list, so one index serves both. Every
    // restart drops set triggers and changed values.
    params_.assign(controller_->parameters.size(), {});
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimParameter& p = controller_->parameters[i];
        params_[i] = {p.boolDefault, p.intDefault, p.floatDefault};
    }
    running_ = true;
    // Enter writes no pose; it marks the curves dirty and the next Step applies them.
    Enter(controller_->defaultState, 0);
}

// Called by Play and the parameter setters before they touch the controller or params_. On true
// both are loaded and match, even when the call came before OnEnable; on false a warning naming
// the call has been logged.
bool Animator::EnsureRunning(std::string_view what) {
    if (running_) return true;
    if (isActiveAndEnabled()) {
        // Asked before its own OnEnable (by a component ahead of it on the object).
        earlyStartFrame_ = world().time().frameCount;
        Restart();
        if (running_) return true;
    }
    // Still not running although active means that Restart found no controller. An inactive
    // animator gets the other message even if it has no controller either.
    if (!controller_ && isActiveAndEnabled())
        Log::Warning(Who() + " has no controller: " + std::string(what) + " ignored");
    else
        Log::Warning(Who() + " is not playing (inactive or disabled): " + std::string(what) + " ignored");
    return false;
}

// Every change of state goes through here. `state` must be a valid index into the controller's
// states. A state of length 2 entered at 0.25 starts at time 0.5.
void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    const AnimState& s = controller_->states[static_cast<size_t>(state)];
    // Kept beside time_ because a state without length has time 0 wherever it was entered.
    entryNormalized_ = normalizedTime;
    time_ = s.length > 0 ? static_cast<double>(normalizedTime) * s.length : 0.0;
    // Until time first advances, exit times do not count, and the first advance also fires events
    // lying exactly on the start time.
    fresh_ = true;
    dirty_ = true;
    // A new number for each entry lets code that called out to game code notice a replay, even one
    // of the same state, which comparing state_ would miss.
    ++serial_;
    currentState = s.name;
}

// Forgets the resolved objects and fields, and the failures too, so skipped curves get another
// try. Entries are reset in place: the lists keep their size, and a reference held by an
// ApplyCurves under way stays valid.
void Animator::Rebind() {
    for (auto& list : bindings_)
        for (auto& b : list) b = Binding{};
    dirty_ = true;
}

// --- playing -----------------------------------------------------------------

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    const std::string what = "Play(" + Quote(state) + ")";
    // There is one layer, and -1 is accepted as another way to name it.
    if (layer != 0 && layer != -1) {
        Log::Warning(Who() + " has only layer 0: " + what + " on layer " + std::to_string(layer) + " ignored");
        return;
    }
    // This must come before the state lookup, because it may be what loads the controller.
    if (!EnsureRunning(what)) return;
    const int s = controller_->FindState(state);
    if (s < 0) {
        Log::Warning(Who() + ": no state " + Quote(state) + " in " + controller_->name + " (states: " +
                     controller_->StateNames() + "); " + what + " ignored");
        return;
    }
    // NaN, infinite and negative starts become 0. Values above 1 stay: 1.25 starts a looping state
    // a quarter into its second cycle.
    if (!std::isfinite(normalizedTime) || normalizedTime < 0) normalizedTime = 0;
    Enter(s, normalizedTime);
}

Animator::StateInfo Animator::GetCurrentStateInfo(int /*layer*/) const {
    StateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimState& s = controller_->states[static_cast<size_t>(state_)];
    info.name = s.name;
    info.normalizedTime = NormalizedTime();
    info.length = s.length;
    info.loop = s.loop;
    return info;
}

// The empty check keeps a query for an empty name from matching an animator that has no state.
bool Animator::IsName(std::string_view state) const { return !currentState.empty() && currentState == state; }

float Animator::NormalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimState& s = controller_->states[static_cast<size_t>(state_)];
    // A state without length is at its end as soon as it has played.
    if (s.length <= 0) return fresh_ ? entryNormalized_ : std::max(1.0f, entryNormalized_);
    // Not wrapped or capped: a state of length 2 at time 5 gives 2.5, so the whole part counts
    // finished cycles.
    return static_cast<float>(time_ / s.length);
}

// The time at which curves are read. For length 2 and time 5, a looping state gives 1 and any
// other holds its end at 2. The caller must have a controller and a valid state.
double Animator::CycleTime() const {
    const AnimState& s = controller_->states[static_cast<size_t>(state_)];
    if (s.length <= 0) return 0;
    return s.loop ? std::fmod(time_, static_cast<double>(s.length)) : std::min(time_, static_cast<double>(s.length));
}

// One frame of playback: advance time, fire the events passed, write the pose, then take at most
// one transition and show the new state's first pose in the same frame.
void Animator::Step(float deltaTime) {
    if (!running_ || !controller_ || state_ < 0) return;
    // self turns null if a callback destroys this animator, and must be tested before any member
    // is read again.
    Ref<Animator> self(this);
    const auto keep = controller_;  // an event may swap the controller
    const std::uint64_t serial = serial_;
    const AnimState& s = keep->states[static_cast<size_t>(state_)];
    // A negative animator speed counts as 0. A delta of 0.02 with speed 1.5 and state speed 2
    // advances by 0.06.
    const double advance = static_cast<double>(deltaTime) * std::max(0.0f, speed) * s.speed;
    // Without an advance no event fires and fresh_ stays set, but a dirty pose is still written
    // and transitions are still tested. A paused animator thus reacts to Play and to parameters.
    if (advance > 0) {
        const double from = time_;
        const bool inclusive = fresh_;
        // Time moves before the events fire, so a handler that asks for the normalized time sees
        // the end of this step.
        time_ += advance;
        fresh_ = false;
        dirty_ = true;
        if (!FireEvents(self, keep, from, time_, inclusive)) {
            // An event played a state: show its first pose now.
            if (self && running_ && controller_ && serial_ != serial) ApplyCurves();
            return;
        }
    }
    // False means that a write replayed, stopped, swapped or destroyed this animator, so no member
    // may be touched after it.
    if (dirty_ && !ApplyCurves(self, keep)) return;
    const int t = PickTransition();
    if (t < 0) return;
    const AnimTransition& tr = keep->transitions[static_cast<size_t>(t)];
    // Only triggers tested by the transition taken are used up; other set triggers wait for a
    // later one.
    for (const AnimCondition& c : tr.conditions)
        if (keep->parameters[static_cast<size_t>(c.param)].type == AnimParamType::Trigger)
            params_[static_cast<size_t>(c.param)].b = false;
    Enter(tr.to, 0);
    // The result is ignored because nothing after this call reads the animator.
    ApplyCurves(self, keep);
}

// `self` and `keep` are the caller's: this animator and the controller it plays.
bool Animator::FireEvents(const Ref<Animator>& self, const std::shared_ptr<const AnimatorController>& keep, double from,
                          double to, bool inclusive) {
    // Returns false as soon as an event has changed what is playing. The remaining events belong
    // to the old state and are not sent.
    const AnimState& s = keep->states[static_cast<size_t>(state_)];
    if (s.events.empty()) return true;
    const std::uint64_t serial = serial_;
    // The start is left out except on the first step, so consecutive steps do not send an event
    // twice: one at 0.5 fires in the step from 0.4 to 0.5 and not in the next.
    auto inRange = [&](double t) { return (inclusive ? t >= from : t > from) && t <= to; };
    auto fire = [&](const AnimEvent& e) {
        gameObject().SendMessage(e.op, e.arg, true);
        // self comes first: the other tests read members, which are gone if the handler destroyed
        // the animator.
        return self && running_ && serial_ == serial && controller_ == keep;
    };
    // Without wrapping, time simply runs on past the last event, so each event is passed once per
    // entry.
    if (!s.loop || s.length <= 0) {
        for (const AnimEvent& e : s.events)
            if (inRange(e.time) && !fire(e)) return false;
        return true;
    }
    const double length = s.length;
    // Going from 3.5 to 6.5 with length 2 covers cycles 1 to 3. An event at 0.5 falls at 2.5, 4.5
    // and 6.5, and the last two fire.
    const long long last = static_cast<long long>(std::floor(to / length));
    // After a very long step the start is pulled up to 64 cycles before the last one, and events
    // of earlier cycles are dropped.
    const long long first = std::max(static_cast<long long>(std::floor(from / length)), last - kMaxCyclesPerStep);
    // Cycles form the outer loop so that the events of one cycle are all sent before those of the
    // next.
    for (long long cycle = first; cycle <= last; ++cycle)
        for (const AnimEvent& e : s.events)
            if (inRange(static_cast<double>(cycle) * length + e.time) && !fire(e)) return false;
    return true;
}

// A trigger is read like a bool, through b. Greater and Less are strict: an int of 3 does not pass
// Greater 3.
bool Animator::Holds(const AnimCondition& c) const {
    const ParamValue& v = params_[static_cast<size_t>(c.param)];
    const bool isInt = controller_->parameters[static_cast<size_t>(c.param)].type == AnimParamType::Int;
    switch (c.mode) {
        case CondMode::If: return v.b;
        case CondMode::IfNot: return !v.b;
        case CondMode::Equals: return v.i == c.intValue;
        case CondMode::NotEqual: return v.i != c.intValue;
        case CondMode::Greater: return isInt ? v.i > c.intValue : v.f > c.floatValue;
        case CondMode::Less: return isInt ? v.i < c.intValue : v.f < c.floatValue;
    }
    return false;
}

// Returns the first transition in list order that may be taken, so that order is the priority; -1
// means stay.
int Animator::PickTransition() const {
    const auto& list = controller_->transitions;
    for (size_t i = 0; i < list.size(); ++i) {
        const AnimTransition& t = list[i];
        // A negative `from` matches whatever state is playing.
        if (t.from >= 0 && t.from != state_) continue;
        // Without this, a transition from any state whose conditions go on holding would re-enter
        // its own target on every step.
        if (t.from < 0 && t.to == state_ && !t.toSelf) continue;
        // Exit times count only once the state has actually played.
        if (t.hasExitTime && (fresh_ || NormalizedTime() < t.exitTime)) continue;
        // all_of is true for an empty list, so a transition without conditions depends on its exit
        // time alone, or is taken at once if it has none.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimCondition& c) { return Holds(c); }))
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

// --- curves ------------------------------------------------------------------

bool Animator::ApplyCurves() {
    const Ref<Animator> self(this);
    // Takes its own hold on the controller, since the one Step holds may no longer be the one
    // playing after an event.
    const auto keep = controller_;
    return ApplyCurves(self, keep);
}

// `keep` is the controller playing now, held by the caller, so that a write which
// swaps it cannot free the state being read.
bool Animator::ApplyCurves(const Ref<Animator>& self, const std::shared_ptr<const AnimatorController>& keep) {
    // Cleared before the writes, not after, so that a Play or Rebind called from within one of
    // them leaves its own mark for the next step.
    dirty_ = false;
    const size_t state = static_cast<size_t>(state_);
    const AnimState& s = keep->states[state];
    if (s.curves.empty()) return true;
    // Bindings are made on first use, one list per state and one entry per curve. SetController
    // and Restart empty them when the controller changes.
    if (bindings_.size() != keep->states.size()) bindings_.assign(keep->states.size(), {});
    if (bindings_[state].size() != s.curves.size()) bindings_[state].assign(s.curves.size(), Binding{});
    const std::uint64_t serial = serial_;
    const float t = static_cast<float>(CycleTime());
    for (size_t i = 0; i < s.curves.size(); ++i) {
        const AnimCurve& curve = s.curves[i];
        Binding& b = bindings_[state][i];
        // A curve that cannot be bound is skipped alone; the others of the state still play.
        if (!Resolve(state, curve, b)) continue;
        Write(curve, b, curve.Evaluate(t, curve.step || b.step));
        // Toggling an object runs its callbacks, which may replay or remove this animator.
        if (!self || !running_ || serial_ != serial || controller_ != keep) return false;
    }
    return true;
}

// Finds what a curve writes to and remembers it in b. Every check that Write relies on is made
// here, so Write must not run unless this returned true.
bool Animator::Resolve(size_t state, const AnimCurve& c, Binding& b) {
    if (b.status == Binding::Status::Failed) return false;
    // The stored references are tested on each call. If the object or component has been
    // destroyed, the lookup below runs again and may find a replacement at the same path.
    if (b.status == Binding::Status::Bound && b.object && (c.target != CurveTarget::Field || b.component)) return true;
    auto fail = [&](const std::string& why) {
        b = Binding{};
        // The failure is remembered, so the warning appears once and not on every step, until
        // Rebind or another controller clears it.
        b.status = Binding::Status::Failed;
        Log::Warning(Who() + ": state " + Quote(controller_->states[state].name) + ": curve " +
                     Quote((c.path.empty() ? "" : c.path + ":") + c.property) + ": " + why + "; the curve is skipped");
        return false;
    };
    GameObject* o = c.path.empty() ? &gameObject() : gameObject().Find(c.path);
    if (!o) return fail("no object at path " + Quote(c.path));
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    bool step = false;
    switch (c.target) {
        case CurveTarget::AnchoredX:
        case CurveTarget::AnchoredY:
        case CurveTarget::SizeX:
        case CurveTarget::SizeY:
            // Write uses rectTransform() without a check, so an object that has none must be
            // refused here.
            if (!o->rectTransform()) return fail("'" + o->Path() + "' is not a UI rectangle");
            break;
        case CurveTarget::Field: {
            component = o->GetComponentByTypeName(c.component);
            if (!component) return fail("'" + o->Path() + "' has no component " + Quote(c.component));
            field = component->type().FindField(c.field);
            if (!field) return fail(Quote(c.component) + " has no field " + Quote(c.field));
            const std::string& kind = field->kind;
            if (kind == "material slots" || !c.slot.empty()) {
                if (kind != "material slots") return fail("a " + kind + " field has no slot " + Quote(c.slot));
                if (c.slot.empty())
                    return fail("a field of named slots is animated one slot at a time (." + c.field + ".name)");
                // The field is written out once to see that the slot exists and holds a number.
                // Such fields then go through the general path at each write.
                const Json slots = field->write(*component);
                const auto it = slots.find(c.slot);
                if (it == slots.end()) return fail(Quote(c.component + "." + c.field) + " has no slot " + Quote(c.slot));
                if (!it->is_number()) return fail("the slot " + Quote(c.slot) + " does not hold a number");
                break;
            }
            const bool scalar = kind == "float" || kind == "int" || kind == "bool";
            // The letters allowed for each kind: 'z' is refused for a vector2, which keeps the
            // index from ChannelIndex within the value.
            const std::string_view channels = kind == "colour" ? "rgba" : kind == "vector2" ? "xy" : kind == "vector3" ? "xyz" : "";
            if (!scalar && channels.empty()) return fail("a field of kind " + kind + " cannot be animated");
            if (scalar && c.channel) return fail("a " + kind + " field has no channel '" + std::string(1, c.channel) + "'");
            if (!scalar && (!c.channel || channels.find(c.channel) == std::string_view::npos))
                return fail("a " + kind + " field is animated one channel at a time (." +
                            std::string(channels.substr(0, 1)) + " and so on)");
            // A bool has nothing between its two values, so Evaluate is asked for stepped values
            // even if the curve does not say so.
            step = kind == "bool";
            break;
        }
        default: break;
    }
    // The binding is filled only after all checks have passed, so a half-resolved one is never
    // left behind.
    b = Binding{};
    b.status = Binding::Status::Bound;
    b.object.Reset(o);
    b.component.Reset(component);
    b.field = field;
    b.step = step;
    if (field && field->address) {
        using Raw = Binding::Raw;
        // The C++ type decides, not the kind: a field with another type behind it keeps Raw::None
        // and takes the general path.
        const std::type_index t = field->cppType;
        b.raw = t == typeid(float) ? Raw::Float : t == typeid(int) ? Raw::Int : t == typeid(bool) ? Raw::Bool
              : t == typeid(Vec2) ? Raw::Vec2 : t == typeid(Vec3) ? Raw::Vec3 : t == typeid(Color) ? Raw::Colour : Raw::None;
        // The address points into the component, so it may be used only after Resolve has found
        // the component still alive.
        if (b.raw != Raw::None) b.address = field->address(*component);
    }
    return true;
}

void Animator::Write(const AnimCurve& c, Binding& b, float value) {
    GameObject& o = *b.object;
    Transform& t = o.transform();
    const int axis = AxisIndex(c.target);
    switch (c.target) {
        case CurveTarget::PositionX:
        case CurveTarget::PositionY:
        case CurveTarget::PositionZ: {
            // The whole vector is read back and one axis replaced, so the other axes keep what
            // game code or other curves have set.
            Vec3 p = t.localPosition();
            p[axis] = value;
            t.SetLocalPosition(p);
            break;
        }
        case CurveTarget::ScaleX:
        case CurveTarget::ScaleY:
        case CurveTarget::ScaleZ: {
            Vec3 s = t.localScale();
            s[axis] = value;
            t.SetLocalScale(s);
            break;
        }
        case CurveTarget::RotationZ: t.SetLocalEulerZ(value); break;
        case CurveTarget::Active:
            // The curve is evaluated on every step while time advances, so SetActive is called
            // only on a real change. It may switch off this animator's own object, which
            // ApplyCurves checks for afterwards.
            if (const bool on = value >= 0.5f; o.activeSelf() != on) o.SetActive(on);
            break;
        case CurveTarget::AnchoredX:
        case CurveTarget::AnchoredY: {
            RectTransform* r = o.rectTransform();
            Vec2 a = r->anchoredPosition();
            a[axis] = value;
            r->SetAnchoredPosition(a);
            break;
        }
        case CurveTarget::SizeX:
        case CurveTarget::SizeY: {
            RectTransform* r = o.rectTransform();
            Vec2 s = r->sizeDelta();
            s[axis] = value;
            r->SetSizeDelta(s);
            break;
        }
        case CurveTarget::Field: WriteField(c, b, value); break;
    }
}

// Plain values are written in place, exactly as the general path below would leave them.
void Animator::WriteField(const AnimCurve& c, Binding& b, float value) {
    if (b.address) {
        switch (b.raw) {
            case Binding::Raw::Float: *static_cast<float*>(b.address) = value; return;
            // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5
            // gives -3.
            case Binding::Raw::Int: *static_cast<int*>(b.address) = static_cast<int>(std::lround(value)); return;
            case Binding::Raw::Bool: *static_cast<bool*>(b.address) = value >= 0.5f; return;
            case Binding::Raw::Vec2: (*static_cast<Vec2*>(b.address))[ChannelIndex(c.channel)] = value; return;
            case Binding::Raw::Vec3: (*static_cast<Vec3*>(b.address))[ChannelIndex(c.channel)] = value; return;
            case Binding::Raw::Colour: {
                // The other channels keep 1/255 precision, as colours read back from scene data do.
                Color& col = *static_cast<Color*>(b.address);
                float* const channels[] = {&col.r, &col.g, &col.b, &col.a};
                const int animated = ChannelIndex(c.channel);
                // A channel at 0.5 becomes 128/255 and then stays there on later writes. With
                // curves on both red and green, writing green also rounds the red just written.
                for (int i = 0; i < 4; ++i)
                    if (i != animated) *channels[i] = static_cast<float>(EightBit(*channels[i])) / 255.0f;
                *channels[animated] = value;
                return;
            }
            case Binding::Raw::None: break;
        }
    }
    WriteFieldAsData(c, b, value);
}

// The slow, general path: the field's value as scene data, one part changed, read back.
void Animator::WriteFieldAsData(const AnimCurve& c, Binding& b, float value) {
    Component& component = *b.component;
    const FieldInfo& f = *b.field;
    RuntimeWrite context(&component.gameObject());
    try {
        Json j;
        if (!c.slot.empty()) {
            // All slots are read and written back, so the others keep their values.
            j = f.write(component);
            j[c.slot] = value;
        } else if (f.kind == "float") {
            j = value;
        } else if (f.kind == "int") {
            j = static_cast<int>(std::lround(value));
        } else if (f.kind == "bool") {
            j = value >= 0.5f;
        } else if (f.kind == "colour") {
            // Colours read back as 8-bit text, so the other channels keep 1/255 precision (stable, not drifting).
            Color col;
            if (const Json current = f.write(component); !ParseColor(current, col))
                throw FieldError("cannot read the colour " + current.dump());
            float* const channels[] = {&col.r, &col.g, &col.b, &col.a};
            *channels[ChannelIndex(c.channel)] = value;
            // The animated channel goes in as a float and is not rounded to 8 bits by this step.
            j = Json::array({col.r, col.g, col.b, col.a});
        } else {
            j = f.write(component);
            const size_t index = static_cast<size_t>(ChannelIndex(c.channel));
            if (!j.is_array() || index >= j.size()) throw FieldError("cannot read the vector " + j.dump());
            j[index] = value;
        }
        f.read(component, j, context);
    } catch (const FieldError& e) {
        // The reader refused the value, so the curve is given up until Rebind or another
        // controller, instead of warning on every step.
        b.status = Binding::Status::Failed;
        Log::Warning(Who() + ": curve " + Quote(c.property) + ": " + e.what() + "; the curve is skipped");
    }
}

// --- parameters --------------------------------------------------------------

int Animator::ParamIndex(std::string_view name, AnimParamType want, std::string_view what, bool triggerAsBool) const {
    // Shared by the setters and getters: returns the index of a parameter of the wanted type, or
    // -1 after logging why `what` had no effect.
    if (!controller_) {
        Log::Warning(Who() + " has no controller: " + std::string(what) + " ignored");
        return -1;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Log::Warning(Who() + ": no parameter " + Quote(name) + " in " + controller_->name + " (parameters: " +
                     ParametersText() + "); " + std::string(what) + " ignored");
        return -1;
    }
    const AnimParamType type = controller_->parameters[static_cast<size_t>(i)].type;
    // Only GetBool lets a trigger pass as a bool; SetBool on a trigger is refused.
    if (type != want && !(triggerAsBool && type == AnimParamType::Trigger)) {
        Log::Warning(Who() + ": parameter " + Quote(name) + " is " + Article(type) + ", not " + Article(want) + "; " +
                     std::string(what) + " ignored");
        return -1;
    }
    return i;
}

// The trigger stays set until a transition that tests it is taken, ResetTrigger is called or the
// animator restarts. Setting it twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
    const std::string what = "SetTrigger(" + Quote(name) + ")";
    if (!EnsureRunning(what)) return;
    // No size check is needed here: EnsureRunning has returned true, so params_ has an entry for
    // each parameter.
    if (const int i = ParamIndex(name, AnimParamType::Trigger, what); i >= 0) params_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(const std::string& name) {
    const std::string what = "ResetTrigger(" + Quote(name) + ")";
    if (!EnsureRunning(what)) return;
    if (const int i = ParamIndex(name, AnimParamType::Trigger, what); i >= 0) params_[static_cast<size_t>(i)].b = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    const std::string what = "SetBool(" + Quote(name) + ")";
    if (!EnsureRunning(what)) return;
    if (const int i = ParamIndex(name, AnimParamType::Bool, what); i >= 0) params_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    // Reading a trigger as a bool tells whether it is set.
    const int i = ParamIndex(name, AnimParamType::Bool, "GetBool(" + Quote(name) + ")", true);
    // Getters do not start the animator, so a controller may be set while params_ is still empty.
    // The answer is then false, not the parameter's default.
    return i >= 0 && static_cast<size_t>(i) < params_.size() && params_[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    const std::string what = "SetInteger(" + Quote(name) + ")";
    if (!EnsureRunning(what)) return;
    if (const int i = ParamIndex(name, AnimParamType::Int, what); i >= 0) params_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = ParamIndex(name, AnimParamType::Int, "GetInteger(" + Quote(name) + ")");
    return i >= 0 && static_cast<size_t>(i) < params_.size() ? params_[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    const std::string what = "SetFloat(" + Quote(name) + ")";
    if (!EnsureRunning(what)) return;
    if (const int i = ParamIndex(name, AnimParamType::Float, what); i >= 0) params_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParamIndex(name, AnimParamType::Float, "GetFloat(" + Quote(name) + ")");
    return i >= 0 && static_cast<size_t>(i) < params_.size() ? params_[static_cast<size_t>(i)].f : 0.0f;
}

// Asks without logging, unlike the getters, which warn about an unknown name.
bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

std::vector<Animator::ParameterInfo> Animator::Parameters() const {
    std::vector<ParameterInfo> out;
    if (controller_)
        for (const auto& p : controller_->parameters) out.push_back({p.name, p.type});
    return out;
}

std::string Animator::ParametersText() const {
    if (!controller_ || controller_->parameters.empty()) return "none";
    std::string out;
    for (size_t i = 0; i < controller_->parameters.size(); ++i) {
        const AnimParameter& p = controller_->parameters[i];
        out += (out.empty() ? "" : ", ") + p.name + ": " + std::string(AnimParamTypeName(p.type));
        // Before the first start there are no values, so only the name and type are listed.
        if (i >= params_.size()) continue;
        const ParamValue& v = params_[i];
        switch (p.type) {
            case AnimParamType::Bool: out += v.b ? " = true" : " = false"; break;
            case AnimParamType::Trigger: out += v.b ? " = set" : " = off"; break;
            case AnimParamType::Int: out += " = " + std::to_string(v.i); break;
            case AnimParamType::Float: out += " = " + ArgToString(v.f); break;
        }
    }
    return out;
}

}  // namespace engine
