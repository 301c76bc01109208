// Type look-ups, argument conversion and the value formats of scene data.
#include "engine/core/Reflection.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"

namespace engine {

// Searches the type itself before its bases, so a field declared again under the same name in a
// derived type hides the base's. The pointer refers into that type's `fields` vector, and growing
// the vector afterwards could leave it dangling.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view opName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& op : t->ops)
            if (op.name == opName) return &op;
    return nullptr;
}

// Compares registered names along the base chain, not C++ types, so a base counts only if the
// type's Reflect linked it with Base().
bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

// Recursion puts the root type's fields at the front. Unlike FindField, it doesn't drop a base
// field whose name a derived type repeats: both are listed.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> out = base ? base->AllFields() : std::vector<const FieldInfo*>{};
    for (const auto& f : fields) out.push_back(&f);
    return out;
}

// A plain look-up that returns null for an unknown name; it never registers the type, as Register
// and Get do.
const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byCpp_.find(type);
    return it == byCpp_.end() ? nullptr : it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, info] : byName_) names.push_back(name);
    // The hash map has no useful order, so sorting keeps the list the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ArgToString(const Arg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            char buf[32];
            // %g keeps six significant digits and drops trailing zeros: 2.0 becomes "2", while
            // 1234567 becomes "1.23457e+06", so large or precise values don't survive a round trip
            // through text.
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
            return buf;
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        // The test goes through Ref::get(), so an object already asked to be destroyed also prints
        // as "null".
        std::string operator()(const Ref<GameObject>& v) const { return v ? v->Path() : "null"; }
    };
    return std::visit(Visitor{}, arg);
}

// Operations read their argument with std::get for the declared kind, so a successful conversion
// must leave exactly that alternative in `out`. On false, `out` is left untouched. An absent
// argument (monostate) becomes the kind's empty value: 0, false, an empty string or a null
// reference.
bool ConvertArg(const Arg& in, ArgKind kind, Arg& out) {
    switch (kind) {
        case ArgKind::None: out = std::monostate{}; return true;
        case ArgKind::Int:
            if (auto* i = std::get_if<int>(&in)) { out = *i; return true; }
            // Only whole floats convert: 3.0 gives 3, while 3.5 fails rather than being rounded.
            if (auto* f = std::get_if<float>(&in); f && std::floor(*f) == *f) { out = static_cast<int>(*f); return true; }
            if (std::holds_alternative<std::monostate>(in)) { out = 0; return true; }
            if (auto* s = std::get_if<std::string>(&in)) {
                int v = 0;
                auto r = std::from_chars(s->data(), s->data() + s->size(), v);
                // The whole text must be consumed, so "12" converts but "12px", " 12" and "+12"
                // don't. A number too large for int sets r.ec and is refused too.
                if (r.ec == std::errc() && r.ptr == s->data() + s->size()) { out = v; return true; }
            }
            return false;
        case ArgKind::Float:
            if (auto* f = std::get_if<float>(&in)) { out = *f; return true; }
            if (auto* i = std::get_if<int>(&in)) { out = static_cast<float>(*i); return true; }
            if (std::holds_alternative<std::monostate>(in)) { out = 0.0f; return true; }
            if (auto* s = std::get_if<std::string>(&in)) {
                char* end = nullptr;
                const float v = std::strtof(s->c_str(), &end);
                // For an empty string strtof stops at the start, which is also the end, so without
                // the empty() test it would pass as 0.
                if (!s->empty() && end == s->c_str() + s->size()) { out = v; return true; }
            }
            return false;
        case ArgKind::String:
            if (auto* s = std::get_if<std::string>(&in)) { out = *s; return true; }
            if (std::holds_alternative<std::monostate>(in)) { out = std::string(); return true; }
            // Every other kind has a text form, so conversion to String can't fail.
            out = ArgToString(in);
            return true;
        case ArgKind::Bool:
            if (auto* b = std::get_if<bool>(&in)) { out = *b; return true; }
            if (std::holds_alternative<std::monostate>(in)) { out = false; return true; }
            if (auto* s = std::get_if<std::string>(&in); s && (*s == "true" || *s == "false")) { out = *s == "true"; return true; }
            return false;
        case ArgKind::Object:
            if (auto* r = std::get_if<Ref<GameObject>>(&in)) { out = *r; return true; }
            if (std::holds_alternative<std::monostate>(in)) { out = Ref<GameObject>(); return true; }
            return false;
    }
    return false;
}

// The target may not exist yet while the file is being read, so only the path is handed over here
// and the reference is set later. The callback holds `out` by reference: the object owning the
// field must stay alive and in place until the loader has run it.
void FieldTraits<Ref<GameObject>>::Read(Ref<GameObject>& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out.Reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected an object path or null, got " + JsonTypeName(j));
    ctx.ResolveLater(j.get<std::string>(), [&out](GameObject* target) {
        out.Reset(target);
        // An empty text tells the loader that the assignment succeeded.
        return std::string();
    });
}

Json FieldTraits<Ref<GameObject>>::Write(const Ref<GameObject>& v) { return v ? Json(ObjectPathOf(v.get())) : Json(nullptr); }

// A target inside the copied subtree is replaced by its clone; one outside it is absent from the
// map and stays shared with the original. A destroyed target yields null from get() and is copied
// as null.
void FieldTraits<Ref<GameObject>>::Copy(const Ref<GameObject>& from, Ref<GameObject>& to, const CloneMap& map) {
    to.Reset(map.Map(from.get()));
}

// The names carry their article because they are dropped into messages such as "expected an object
// path or null, got an integer".
std::string JsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "a list";
        case Json::value_t::object: return "an object";
        default: return "a value";
    }
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

// Accepts "#rrggbb", "#rrggbbaa" or a list of three or four numbers. `out` is written only once
// everything has parsed, so a failure leaves the old colour in place.
bool ParseColor(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        float v[4] = {1, 1, 1, 1};
        // Each pass reads one pair of digits after the '#': seven characters give three passes and
        // leave alpha at 1, nine give four. "#ff8000" becomes 1, 128/255 (about 0.502), 0 and
        // alpha 1.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            // List values are taken as they are, neither divided by 255 nor clamped, so components
            // above 1 are kept.
            v[i] = j[i].get<float>();
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

std::string FormatColor(const Color& c) {
    // Rounds to the nearest byte rather than truncating, so a channel parsed from hex returns to
    // the same digits; 0.5 gives 127.5, rounded to 128 and written as "80".
    auto byte = [](float f) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

}  // namespace engine
