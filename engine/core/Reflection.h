// Run-time type information for scene data: each component (or data asset)
// type registers its name, its fields and the operations that event lists,
// animation events and delayed calls may invoke by name.
//
//   static void Reflect(engine::TypeBuilder<Spinner>& t) {
//       t.Name("Spinner").Field("speed", &Spinner::speed).Op("Spin", &Spinner::Spin);
//   }
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
using Json = nlohmann::json;

// The argument of an operation called by name.
using Arg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>>;
enum class ArgKind { None, Int, Float, String, Bool, Object };
std::string ArgToString(const Arg& arg);

// Thrown while reading scene data; the loader adds file and object path.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Maps originals to their clones while a subtree is copied, so that references
// inside the copy point into the copy.
struct CloneMap {
    std::unordered_map<const Object*, Object*> map;
    template <class T>
    T* Map(T* original) const {
        if (!original) return nullptr;
        auto it = map.find(original);
        return it == map.end() ? original : static_cast<T*>(it->second);
    }
};

// What a field reader needs from the loader: where it is (for messages) and a
// way to resolve object paths once every object of the file exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // `assign` returns an error text, or empty on success.
    virtual void ResolveLater(std::string path, std::function<std::string(GameObject*)> assign) = 0;
    virtual GameObject* CurrentObject() const = 0;
};

template <class M, class Enable = void>
struct FieldTraits;  // specialised per supported field type below

struct FieldInfo {
    std::string name;
    std::string kind;  // readable type name for messages
    std::function<void(Object&, const Json&, LoadContext&)> read;
    std::function<Json(const Object&)> write;
    std::function<void(const Object&, Object&, const CloneMap&)> copy;
    // The member itself, for plain numbers, flags, vectors and colours that code writes many
    // times a frame (animation curves) without a trip through scene data; null for other
    // kinds. `cppType` is the member's C++ type.
    std::function<void*(Object&)> address;
    std::type_index cppType = typeid(void);
};

struct OpInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(Object&, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Object>()> create;  // null for abstract types
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OpInfo* FindOp(std::string_view opName) const;
    bool IsA(std::string_view typeName) const;  // this type or one of its bases
    // Every field of the type and its bases, bases first.
    std::vector<const FieldInfo*> AllFields() const;
};

// Converts an argument to what an operation takes; false when it cannot.
bool ConvertArg(const Arg& in, ArgKind kind, Arg& out);

class TypeRegistry;

template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}

    TypeBuilder& Name(std::string name) {
        info_.name = std::move(name);
        return *this;
    }
    template <class B>
    TypeBuilder& Base();

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldTraits<M>::Kind();
        f.read = [member](Object& o, const Json& j, LoadContext& ctx) {
            FieldTraits<M>::Read(static_cast<T&>(o).*member, j, ctx);
        };
        f.write = [member](const Object& o) { return FieldTraits<M>::Write(static_cast<const T&>(o).*member); };
        f.copy = [member](const Object& from, Object& to, const CloneMap& map) {
            FieldTraits<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
        };
        if constexpr (std::is_same_v<M, float> || std::is_same_v<M, int> || std::is_same_v<M, bool> ||
                      std::is_same_v<M, Vec2> || std::is_same_v<M, Vec3> || std::is_same_v<M, Color>) {
            f.address = [member](Object& o) -> void* { return &(static_cast<T&>(o).*member); };
            f.cppType = typeid(M);
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field behind a getter and a setter, for settings whose owner must see every
    // change: loading, copying and animating all go through the setter. Plain values
    // only (an object reference is filled in after loading, when no setter would run).
    template <class R, class P>
    TypeBuilder& Field(std::string name, R (T::*get)() const, void (T::*set)(P)) {
        using V = std::remove_cvref_t<R>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<P>>, "getter and setter of different types");
        static_assert(!std::is_same_v<V, Ref<GameObject>>, "references need a member field");
        FieldInfo f;
        f.name = std::move(name);
        f.kind = FieldTraits<V>::Kind();
        f.read = [get, set](Object& o, const Json& j, LoadContext& ctx) {
            T& t = static_cast<T&>(o);
            V v = (t.*get)();
            FieldTraits<V>::Read(v, j, ctx);
            (t.*set)(std::move(v));
        };
        f.write = [get](const Object& o) { return FieldTraits<V>::Write((static_cast<const T&>(o).*get)()); };
        f.copy = [get, set](const Object& from, Object& to, const CloneMap& map) {
            V v{};
            FieldTraits<V>::Copy((static_cast<const T&>(from).*get)(), v, map);
            (static_cast<T&>(to).*set)(std::move(v));
        };
        info_.fields.push_back(std::move(f));  // no `address`: writes in place would pass the setter by
        return *this;
    }

    TypeBuilder& Op(std::string name, void (T::*fn)()) {
        return AddOp(std::move(name), ArgKind::None, [fn](Object& o, const Arg&) { (static_cast<T&>(o).*fn)(); });
    }
    TypeBuilder& Op(std::string name, void (T::*fn)(int)) {
        return AddOp(std::move(name), ArgKind::Int,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(std::get<int>(a)); });
    }
    TypeBuilder& Op(std::string name, void (T::*fn)(float)) {
        return AddOp(std::move(name), ArgKind::Float,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(std::get<float>(a)); });
    }
    TypeBuilder& Op(std::string name, void (T::*fn)(bool)) {
        return AddOp(std::move(name), ArgKind::Bool,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(std::get<bool>(a)); });
    }
    TypeBuilder& Op(std::string name, void (T::*fn)(const std::string&)) {
        return AddOp(std::move(name), ArgKind::String,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& Op(std::string name, void (T::*fn)(std::string)) {
        return AddOp(std::move(name), ArgKind::String,
                     [fn](Object& o, const Arg& a) { (static_cast<T&>(o).*fn)(std::get<std::string>(a)); });
    }
    TypeBuilder& Op(std::string name, void (T::*fn)(GameObject*)) {
        return AddOp(std::move(name), ArgKind::Object, [fn](Object& o, const Arg& a) {
            (static_cast<T&>(o).*fn)(std::get<Ref<GameObject>>(a).get());
        });
    }

private:
    TypeBuilder& AddOp(std::string name, ArgKind kind, std::function<void(Object&, const Arg&)> call) {
        info_.ops.push_back(OpInfo{std::move(name), kind, std::move(call)});
        return *this;
    }
    TypeRegistry& registry_;
    TypeInfo& info_;
};

class TypeRegistry {
public:
    template <class T>
    const TypeInfo& Register() {
        if (auto it = byCpp_.find(typeid(T)); it != byCpp_.end()) return *it->second;
        auto info = std::make_unique<TypeInfo>();
        TypeInfo& ref = *info;
        ref.cppType = typeid(T);
        if constexpr (!std::is_abstract_v<T>) ref.create = [] { return std::unique_ptr<Object>(new T()); };
        byCpp_[typeid(T)] = &ref;
        owned_.push_back(std::move(info));
        TypeBuilder<T> builder(*this, ref);
        T::Reflect(builder);
        if (ref.name.empty()) throw std::logic_error("reflected type without a name");
        byName_[ref.name] = &ref;
        return ref;
    }
    template <class T>
    const TypeInfo& Get() {
        return Register<T>();
    }
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<std::string> Names() const;

private:
    std::vector<std::unique_ptr<TypeInfo>> owned_;
    std::unordered_map<std::type_index, TypeInfo*> byCpp_;
    std::unordered_map<std::string, TypeInfo*> byName_;
};

template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = &registry_.template Register<B>();
    return *this;
}

}  // namespace engine

#include "engine/core/FieldTraits.h"
