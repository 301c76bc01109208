// How each supported field type is read from scene data, written back out (for
// dumps and checks) and copied when a subtree is cloned.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Reflection.h"

namespace engine {

// Enums are reflected by name: declare `constexpr std::array<std::string_view, N>
// EnumNames(MyEnum)` next to the enum, in its namespace, listing the names in value order.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) { EnumNames(e); };

std::string JsonTypeName(const Json& j);

// The specialisations share one shape: Kind names the type, Read parses or throws FieldError,
// Write gives JSON, and Copy receives the CloneMap. Plain values ignore the map because they refer
// to no object. A new field type needs the same four functions, since the list version below calls
// them on its elements.
template <>
struct FieldTraits<int> {
    static std::string Kind() { return "int"; }
    static void Read(int& out, const Json& j, LoadContext&) {
        // Checked before the assignment, so a refused value leaves `out` as it was. A JSON 3.0 is
        // a floating-point number and is refused too.
        if (!j.is_number_integer()) throw FieldError("expected an integer, got " + JsonTypeName(j));
        out = j.get<int>();
    }
    static Json Write(int v) { return v; }
    static void Copy(int from, int& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<float> {
    static std::string Kind() { return "float"; }
    static void Read(float& out, const Json& j, LoadContext&) {
        // Integers pass as well: 2 is read as 2.0f.
        if (!j.is_number()) throw FieldError("expected a number, got " + JsonTypeName(j));
        out = j.get<float>();
    }
    static Json Write(float v) { return v; }
    static void Copy(float from, float& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<bool> {
    static std::string Kind() { return "bool"; }
    static void Read(bool& out, const Json& j, LoadContext&) {
        // There is no conversion from numbers or text; 0, 1 and "true" are all refused.
        if (!j.is_boolean()) throw FieldError("expected true or false, got " + JsonTypeName(j));
        out = j.get<bool>();
    }
    static Json Write(bool v) { return v; }
    static void Copy(bool from, bool& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<std::string> {
    static std::string Kind() { return "string"; }
    static void Read(std::string& out, const Json& j, LoadContext&) {
        if (!j.is_string()) throw FieldError("expected a string, got " + JsonTypeName(j));
        out = j.get<std::string>();
    }
    static Json Write(const std::string& v) { return v; }
    static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

// Fills N floats that must lie one after another from `out`. Numbers are stored as they are met,
// so an array that fails at its second item has already changed the first.
template <int N>
void ReadFloats(float* out, const Json& j) {
    // Takes exactly N numbers, or two when N is larger than two. With N = 3, [4, 5] is accepted
    // and leaves out[2] untouched; [4] and [4, 5, 6, 7] are refused.
    if (!j.is_array() || (j.size() != static_cast<size_t>(N) && !(N > 2 && j.size() == 2)))
        throw FieldError("expected an array of " + std::to_string(N) + " numbers, got " + JsonTypeName(j));
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) throw FieldError("expected numbers in the array, got " + JsonTypeName(j[i]));
        out[i] = j[i].get<float>();
    }
}

template <>
struct FieldTraits<Vec2> {
    static std::string Kind() { return "vector2"; }
    // Passing the address of x relies on y following it directly in Vec2.
    static void Read(Vec2& out, const Json& j, LoadContext&) { ReadFloats<2>(&out.x, j); }
    static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
    static void Copy(const Vec2& from, Vec2& to, const CloneMap&) { to = from; }
};

template <>
struct FieldTraits<Vec3> {
    static std::string Kind() { return "vector3"; }
    static void Read(Vec3& out, const Json& j, LoadContext&) {
        // Cleared first because ReadFloats leaves z alone for a two-number array: [4, 5] gives (4,
        // 5, 0) whatever z held before.
        out.z = 0;
        ReadFloats<3>(&out.x, j);
    }
    static Json Write(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
    static void Copy(const Vec3& from, Vec3& to, const CloneMap&) { to = from; }
};

// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with components 0..1.
bool ParseColor(const Json& j, Color& out);
std::string FormatColor(const Color& c);

template <>
struct FieldTraits<Color> {
    static std::string Kind() { return "colour"; }
    static void Read(Color& out, const Json& j, LoadContext&) {
        // Shows the value itself and not just its type, since a malformed colour is often a
        // string, as a good one would be.
        if (!ParseColor(j, out)) throw FieldError("expected a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]), got " + j.dump());
    }
    static Json Write(const Color& c) { return FormatColor(c); }
    static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

// Converts through the position in the names array, so enumerators must run 0, 1, 2 and so on
// without gaps, in the same order as the names.
template <NamedEnum E>
struct FieldTraits<E> {
    static std::string Kind() { return "enum"; }
    static void Read(E& out, const Json& j, LoadContext&) {
        // The argument just selects the right EnumNames by its type, which is how the function is
        // found in the enum's own namespace.
        const auto names = EnumNames(E{});
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            // The match is exact, including case. If a name were listed twice, the first position
            // would win.
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == s) {
                    out = static_cast<E>(i);
                    return;
                }
        }
        // Reached both by an unknown name and by JSON that isn't a string; a number is not
        // accepted in place of a name. The message lists the valid names, as in "A, B, C".
        std::string list;
        for (auto n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        throw FieldError("expected one of " + list + ", got " + j.dump());
    }
    static Json Write(E v) {
        const auto names = EnumNames(E{});
        const auto i = static_cast<size_t>(v);
        // The bounds check covers negative values too: -1 turns into the largest size_t, fails the
        // comparison and is written as the number -1.
        return i < names.size() ? Json(std::string(names[i])) : Json(static_cast<int>(i));
    }
    static void Copy(E from, E& to, const CloneMap&) { to = from; }
};

std::string ObjectPathOf(const GameObject* object);

template <>
struct FieldTraits<Ref<GameObject>> {
    static std::string Kind() { return "object reference"; }
    static void Read(Ref<GameObject>& out, const Json& j, LoadContext& ctx);
    static Json Write(const Ref<GameObject>& v);
    static void Copy(const Ref<GameObject>& from, Ref<GameObject>& to, const CloneMap& map);
};

// A reference to a component: the object's path; the component is the first of the field's type on it.
template <class C>
    requires std::is_base_of_v<Component, C>
struct FieldTraits<Ref<C>> {
    static std::string Kind() { return "component reference"; }
    // Read and Write need the complete GameObject type, so their bodies are in GameObject.h; code
    // that uses them must include that header. Copy needs no more than the map.
    static void Read(Ref<C>& out, const Json& j, LoadContext& ctx);
    static Json Write(const Ref<C>& v);
    static void Copy(const Ref<C>& from, Ref<C>& to, const CloneMap& map) { to.Reset(map.Map(from.get())); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Kind() { return "list of " + FieldTraits<T>::Kind(); }
    static void Read(std::vector<T>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, got " + JsonTypeName(j));
        // Emptied before resizing, so that each element starts from its default and keeps nothing
        // from an earlier read.
        out.clear();
        out.resize(j.size());  // sized once: deferred references keep element addresses
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::Read(out[i], j[i], ctx);
            } catch (const FieldError& e) {
                // Each level of nesting adds its own prefix, so a fault in a list of lists reads
                // "item 1: item 0: ...", outermost first.
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
    }
    static Json Write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& x : v) a.push_back(FieldTraits<T>::Write(x));
        return a;
    }
    // Goes element by element so that references inside the elements pass through the map. `from`
    // and `to` must be different vectors, because `to` is emptied first.
    static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
        to.clear();
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(from[i], to[i], map);
    }
};

// A vector<bool> packs its flags, so its elements cannot be read in place as above.
template <>
struct FieldTraits<std::vector<bool>> {
    static std::string Kind() { return "list of bool"; }
    static void Read(std::vector<bool>& out, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) throw FieldError("expected a list, got " + JsonTypeName(j));
        // Already has its full length before the first item is read. If an item throws, the flags
        // before it are set and the rest stay false.
        out.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            bool flag = false;
            try {
                FieldTraits<bool>::Read(flag, j[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
            out[i] = flag;
        }
    }
    static Json Write(const std::vector<bool>& v) {
        Json a = Json::array();
        for (bool flag : v) a.push_back(flag);
        return a;
    }
    // Plain assignment is enough, as flags hold nothing to map.
    static void Copy(const std::vector<bool>& from, std::vector<bool>& to, const CloneMap&) { to = from; }
};

}  // namespace engine
