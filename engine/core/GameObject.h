// A named node of the scene tree: tag, layer, active flag, a transform, an
// ordered list of children (which it owns) and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

// Defines one node of the scene tree together with the typed searches over its components,
// children and ancestors. Searches by type use dynamic_cast and skip components that are no longer
// alive; adding by type fetches the type's description from the World and goes on to the
// non-template overload. Template bodies that need a complete GameObject follow the class, and
// those that need a complete World come after World.h, which is included near the end for that
// reason. Moving them further up would break the build.
class World;

// Keeps a reference to its World and uses it for edits, so the World has to outlive the object.
// Owning its children and components through unique_ptr also makes it impossible to copy.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name, bool rect);
    ~GameObject() override;

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    // Name and hash must change together: Find compares the hash first and would miss the object
    // if it were stale.
    void SetName(std::string name) {
        name_ = std::move(name);
        nameHash_ = std::hash<std::string_view>{}(name_);
    }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    // Can be false while activeSelf() is true. The searches through children go by this flag.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const;

    GameObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // null (and logged) when out of range
    // May contain children that are no longer alive; Find tests for that, and code walking this
    // list has to do so itself.
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Child by relative path ("AnimationHolder/Body/ButtonExit"), inactive ones included.
    GameObject* Find(std::string_view relativePath) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const GameObject& ancestor) const;  // true for itself too
    // "Canvas/Panel/Button": names from the root down.
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        // T may be a base class or an interface, since the cast checks the real type. With several
        // matches the one added first is returned.
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole branch, itself included. Calling this
        // on an inactive object without `includeInactive` therefore gives null even if the object
        // has a T.
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        // The first child's whole subtree is searched before the second child is looked at, so a
        // deep match there beats a shallow one further on.
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        // Results are added to `out`, which isn't cleared, so one vector can gather several
        // searches.
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        // Begins with this object and climbs to the root without regard to active flags.
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByTypeName(std::string_view typeName) const;

    template <class T>
    T* AddComponent();
    // Gives null, after logging, when the type is abstract or turns out not to be a component.
    Component* AddComponent(const TypeInfo& type);

    // Calls an operation by name on every component that has it.
    // Returns false (and logs, when `requireReceiver`) if none had it.
    bool SendMessage(std::string_view operation, const Arg& arg = {}, bool requireReceiver = false);

private:
    friend class World;
    friend class SceneBuilder;
    friend class Transform;
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);

    World& world_;
    // Has to stay declared before `nameHash_`: members are initialised in this order, and the
    // constructor computes the hash from the stored name.
    std::string name_;
    std::size_t nameHash_;  // path look-ups compare this first
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world when the object joins it
    bool kept_ = false;               // survives scene changes
    std::unique_ptr<Transform> transform_;
    // Doesn't own. Null for an object without a parent, which is where the walks up the tree stop.
    GameObject* parent_ = nullptr;
    // The order is the sibling index, and also the order in which Find and the searches visit the
    // children.
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Needs `owner_`, which AddComponent sets after the component has been created, so a component's
// constructor can't use this.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

template <class C>
    requires std::is_base_of_v<Component, C>
void FieldTraits<Ref<C>>::Read(Ref<C>& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
        out.Reset();
        return;
    }
    if (!j.is_string()) throw FieldError("expected an object path or null, got " + JsonTypeName(j));
    // Keeps a reference to the field until the path is resolved, so the field must not move before
    // then. Any text returned reports a failure and leaves the field as it was; an empty string
    // means success.
    ctx.ResolveLater(j.get<std::string>(), [&out](GameObject* target) {
        C* c = target->GetComponent<C>();
        if (!c) return std::string("the object has no component of the field's type");
        out.Reset(c);
        return std::string();
    });
}

template <class C>
    requires std::is_base_of_v<Component, C>
Json FieldTraits<Ref<C>>::Write(const Ref<C>& v) {
    // Stores just the path of the object; the field's type says which component to fetch when it
    // is read back.
    return v ? Json(ObjectPathOf(&v->gameObject())) : Json(nullptr);
}

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            found = o.GetComponent<T>();
            // The callback asks to go on while nothing is found and returns false at the first
            // match.
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            // An object with several components of type T contributes all of them, next to each
            // other.
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

inline void GameObject::SetLayer(int layer) {
    // Setting the same layer again isn't noted as a change. A real change applies to this object
    // alone, not to its children.
    if (layer_ == layer) return;
    layer_ = layer;
    world_.NoteChange();
}

template <class T>
T* GameObject::AddComponent() {
    // The cast is unchecked and relies on the type registered for T creating a T. A null result
    // passes through as null.
    return static_cast<T*>(AddComponent(world_.types().template Get<T>()));
}
}  // namespace engine
