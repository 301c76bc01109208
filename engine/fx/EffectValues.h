// Value types the effect components read from scene data: a number range that
// particles pick from, emission bursts, and linear key lists over a lifetime.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/platform/Random.h"

namespace engine {

// One number, or [min, max] picked uniformly per particle.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}  // implicit: a plain number is a fixed range
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    bool operator==(const FloatRange&) const = default;
    // A fixed range draws nothing from the random source.
    float Pick(Random& random) const { return min == max ? min : random.Range(min, max); }
};

// `count` particles at once when the cycle reaches `time` seconds.
struct Burst {
    float time = 0;
    int count = 10;
    bool operator==(const Burst&) const = default;
};

// Keys at `time` 0..1 of a particle's life, linear in between, held beyond the ends.
struct FloatKey {
    float time = 0;
    float value = 1;
    bool operator==(const FloatKey&) const = default;
};

struct ColorKey {
    float time = 0;
    Color color{};
    bool operator==(const ColorKey&) const = default;
};

// 1 (or white) with no keys; keys are expected in time order.
float Evaluate(std::span<const FloatKey> keys, float t);
Color Evaluate(std::span<const ColorKey> keys, float t);
// False when a key list is out of time order or has times outside 0..1.
bool KeysInOrder(std::span<const FloatKey> keys);
bool KeysInOrder(std::span<const ColorKey> keys);

inline Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Scene forms: 2 or [1, 3]; {"time": 0, "count": 20} or [0, 20];
// {"time": 0.5, "value": 2} or [0.5, 2]; {"time": 1, "color": "#ffffff00"} or [1, "#ffffff00"].
template <>
struct FieldTraits<FloatRange> {
    static std::string Kind() { return "number or [min, max]"; }
    static void Read(FloatRange& out, const Json& j, LoadContext& ctx);
    static Json Write(const FloatRange& v);
    static void Copy(const FloatRange& from, FloatRange& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<Burst> {
    static std::string Kind() { return "burst"; }
    static void Read(Burst& out, const Json& j, LoadContext& ctx);
    static Json Write(const Burst& v);
    static void Copy(const Burst& from, Burst& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<FloatKey> {
    static std::string Kind() { return "key"; }
    static void Read(FloatKey& out, const Json& j, LoadContext& ctx);
    static Json Write(const FloatKey& v);
    static void Copy(const FloatKey& from, FloatKey& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<ColorKey> {
    static std::string Kind() { return "colour key"; }
    static void Read(ColorKey& out, const Json& j, LoadContext& ctx);
    static Json Write(const ColorKey& v);
    static void Copy(const ColorKey& from, ColorKey& to, const CloneMap&) { to = from; }
};

}  // namespace engine
