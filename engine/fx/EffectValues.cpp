// Linear key evaluation and the scene forms of the effect value types.
#include "engine/fx/EffectValues.h"

#include <algorithm>

namespace engine {

namespace {

// Evaluates key lists at a fraction of a life and converts effect values between JSON and their
// structs. Both Evaluate overloads run through this template and differ in the member they read,
// the blend and the result for an empty list. The burst and key readers first locate their two
// members with ReadPair and then convert them, with a default for a missing one. Malformed input
// throws FieldError, but key order is not checked while reading; KeysInOrder answers that
// separately.
template <class Key, class V, class Lerp>
V EvaluateKeys(std::span<const Key> keys, float t, V none, auto value, Lerp lerp) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return value(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        // Stops at the first key not before t. With two keys at 0.5, t = 0.5 gives the first one's
        // value and anything later starts from the second, which makes a step.
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        const float span = b.time - a.time;
        // Keys (0.2, 1) and (0.6, 3) at t = 0.3 give a fraction of 0.1 / 0.4 = 0.25 and so 1.5.
        return span > 0 ? lerp(value(a), value(b), (t - a.time) / span) : value(b);
    }
    return value(keys.back());
}

template <class Key>
bool InOrder(std::span<const Key> keys) {
    // Starting from 0 makes a negative first time fail. Equal times pass, so steps are allowed.
    float last = 0;
    for (const Key& k : keys) {
        if (!(k.time >= last && k.time <= 1)) return false;  // also catches NaN
        last = k.time;
    }
    return true;
}

// Either {"first": .., "second": ..} or [first, second]; fills the two members.
void ReadPair(const Json& j, const char* first, const char* second, const Json*& a, const Json*& b) {
    if (j.is_array() && j.size() == 2) {
        a = &j[0];
        b = &j[1];
        return;
    }
    if (!j.is_object())
        throw FieldError(std::string("expected {\"") + first + "\": .., \"" + second + "\": ..} or a pair, got " + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != first && it.key() != second)
            throw FieldError("unknown key '" + it.key() + "' (keys: " + first + ", " + second + ")");
    // A missing key becomes null, which the callers turn into a default. The pointers refer into j
    // and are valid only as long as it is.
    a = j.contains(first) ? &j[first] : nullptr;
    b = j.contains(second) ? &j[second] : nullptr;
}

float ReadNumber(const Json* j, const char* what, float fallback) {
    if (!j) return fallback;
    if (!j->is_number()) throw FieldError(std::string(what) + ": expected a number, got " + JsonTypeName(*j));
    return j->get<float>();
}

}  // namespace

float Evaluate(std::span<const FloatKey> keys, float t) {
    return EvaluateKeys(keys, t, 1.0f, [](const FloatKey& k) { return k.value; },
                        [](float a, float b, float f) { return a + (b - a) * f; });
}

Color Evaluate(std::span<const ColorKey> keys, float t) {
    return EvaluateKeys(keys, t, Color{}, [](const ColorKey& k) { return k.color; }, &Color::Lerp);
}

bool KeysInOrder(std::span<const FloatKey> keys) { return InOrder(keys); }
bool KeysInOrder(std::span<const ColorKey> keys) { return InOrder(keys); }

void FieldTraits<FloatRange>::Read(FloatRange& out, const Json& j, LoadContext&) {
    if (j.is_number()) {
        out = FloatRange(j.get<float>());
        return;
    }
    // The order of the two numbers is not checked, so [3, 1] is stored as min 3 and max 1.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        throw FieldError("expected a number or [min, max], got " + j.dump());
    out = FloatRange(j[0].get<float>(), j[1].get<float>());
}

Json FieldTraits<FloatRange>::Write(const FloatRange& v) {
    // A range with equal ends is written in the short form: [2, 2] comes back as 2.
    return v.min == v.max ? Json(v.min) : Json::array({v.min, v.max});
}

void FieldTraits<Burst>::Read(Burst& out, const Json& j, LoadContext&) {
    const Json *time = nullptr, *count = nullptr;
    ReadPair(j, "time", "count", time, count);
    out.time = ReadNumber(time, "time", 0);
    // A number with a fraction part such as 20.0 is refused too, since JSON stores it as a float.
    if (count && !count->is_number_integer()) throw FieldError("count: expected an integer, got " + JsonTypeName(*count));
    out.count = count ? count->get<int>() : Burst{}.count;
}

Json FieldTraits<Burst>::Write(const Burst& v) { return Json{{"time", v.time}, {"count", v.count}}; }

void FieldTraits<FloatKey>::Read(FloatKey& out, const Json& j, LoadContext&) {
    const Json *time = nullptr, *value = nullptr;
    ReadPair(j, "time", "value", time, value);
    out.time = ReadNumber(time, "time", 0);
    out.value = ReadNumber(value, "value", 1);
}

Json FieldTraits<FloatKey>::Write(const FloatKey& v) { return Json{{"time", v.time}, {"value", v.value}}; }

void FieldTraits<ColorKey>::Read(ColorKey& out, const Json& j, LoadContext&) {
    const Json *time = nullptr, *color = nullptr;
    ReadPair(j, "time", "color", time, color);
    out.time = ReadNumber(time, "time", 0);
    // Reset first, so that a key without a colour reads as the default and not as what out held
    // before.
    out.color = Color{};
    if (color && !ParseColor(*color, out.color))
        throw FieldError("color: expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]), got " + color->dump());
}

Json FieldTraits<ColorKey>::Write(const ColorKey& v) { return Json{{"time", v.time}, {"color", FormatColor(v.color)}}; }

}  // namespace engine
