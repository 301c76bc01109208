// An animation controller as read from assets/anim/<name>.json: its
// parameters, its states (with their curves and events) and the transitions
// between them. Immutable once parsed, so animators share one copy.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

enum class AnimParamType { Bool, Int, Float, Trigger };
std::string_view AnimParamTypeName(AnimParamType type);

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    bool boolDefault = false;
    int intDefault = 0;
    float floatDefault = 0;
};

// What a curve writes. The transform ones act on the local values.
enum class CurveTarget {
    PositionX, PositionY, PositionZ,
    ScaleX, ScaleY, ScaleZ,
    RotationZ,
    Active,
    AnchoredX, AnchoredY,
    SizeX, SizeY,
    Field,  // a reflected component field, "Image.color.a"
};

struct Keyframe {
    float time = 0;  // seconds into the state
    float value = 0;
};

struct AnimCurve {
    std::string path;      // relative to the animated object; empty for itself
    std::string property;  // as written, for messages
    CurveTarget target = CurveTarget::PositionX;
    std::string component, field;  // for CurveTarget::Field
    char channel = 0;              // 'x' 'y' 'z' or 'r' 'g' 'b' 'a' of a vector or colour field; 0 for none
    std::string slot;              // one named number of a field of named slots ("Material.floats._Cutoff")
    bool step = false;             // constant keys: hold each value until the next key
    std::vector<Keyframe> keys;    // sorted by time, never empty

    // Linear between keys (held when `stepped`), flat before the first and after the last.
    float Evaluate(float time, bool stepped) const;
    float Evaluate(float time) const { return Evaluate(time, step); }
};

struct AnimEvent {
    float time = 0;  // seconds into the state
    std::string op;
    Arg arg;
};

struct AnimState {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    float speed = 1;
    std::vector<AnimCurve> curves;
    std::vector<AnimEvent> events;  // sorted by time, file order among equal times
};

enum class CondMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimCondition {
    int param = -1;
    CondMode mode = CondMode::If;
    int intValue = 0;
    float floatValue = 0;
};

struct AnimTransition {
    int from = -1;  // -1: from any state
    int to = -1;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;   // normalised time of the source state
    bool toSelf = false;  // an any-state transition may restart the state it is in
};

class AnimatorController {
public:
    std::string name;  // file label for messages
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // any-state ones are checked first, then file order
    int defaultState = 0;

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view paramName) const;
    std::string StateNames() const;  // "Closed, Opening, Open" for messages

    // Null with a message naming `label` and the offending item when the data is bad.
    static std::shared_ptr<const AnimatorController> FromJson(const Json& doc, const std::string& label, std::string& error);
    static std::shared_ptr<const AnimatorController> FromText(const std::string& text, const std::string& label,
                                                              std::string& error);
    // assets/anim/<name>.json under `assetRoot`.
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& assetRoot, std::string_view name,
                                                          std::string& error);
};

}  // namespace engine
