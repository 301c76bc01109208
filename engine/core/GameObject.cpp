// Scene tree nodes: hierarchy edits and look-ups. Lifecycle effects of those
// edits (activation, destruction) are the world's job.
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

// Edits the scene tree and searches it for objects, components and operations. A parent owns its
// children through unique_ptr while `parent_` points back without owning; objects without a parent
// are held by the World, so a change of parent passes ownership through it. Edits change the
// node's own state first and then tell the World, which works out the effects on activity. Names
// are joined by slashes to form paths, and Find walks such paths downwards from a given node.
GameObject::GameObject(World& world, std::string name, bool rect)
    : world_(world),
      name_(std::move(name)),
      nameHash_(std::hash<std::string_view>{}(name_)),
      transform_(rect ? std::unique_ptr<Transform>(new RectTransform(*this)) : std::make_unique<Transform>(*this)) {}

GameObject::~GameObject() {
    // Children first, so that nothing below outlives its parent.
    while (!children_.empty()) children_.pop_back();
    // Cleared here in the body, so that components go while the transform, the name and the other
    // members still exist.
    components_.clear();
}

// The cast relies on IsRect being true just for a RectTransform. The constructor's `rect` flag
// decides which kind the object gets.
RectTransform* GameObject::rectTransform() const {
    return transform_->IsRect() ? static_cast<RectTransform*>(transform_.get()) : nullptr;
}

void GameObject::SetActive(bool active) {
    // Keeps the World from being told about a change that didn't happen.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.OnActiveChanged(*this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("GetChild(" + std::to_string(index) + ") out of range on '" + Path() + "' with " +
                   std::to_string(childCount()) + " children");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

// Starts at this object, not at a root, so a leading slash has no effect. Empty and "." segments
// stay where they are, which makes an empty path return the object itself.
GameObject* GameObject::Find(std::string_view relativePath) const {
    const GameObject* at = this;
    size_t start = 0;
    // `<=` lets an empty last segment through. For "A/B" the segments start at 0 and 2, and start
    // = 4 ends the loop.
    while (start <= relativePath.size()) {
        size_t slash = relativePath.find('/', start);
        if (slash == std::string_view::npos) slash = relativePath.size();
        const std::string_view segment = relativePath.substr(start, slash - start);
        if (segment == "..") {
            // Going up from an object without a parent gives null.
            at = at->parent_;
            if (!at) return nullptr;
        } else if (!segment.empty() && segment != ".") {
            const GameObject* next = nullptr;
            const std::size_t hash = std::hash<std::string_view>{}(segment);
            // The hash rejects most names cheaply and the string comparison settles collisions.
            // Among living children with the same name the first one wins.
            for (const auto& child : at->children_)
                if (child->nameHash_ == hash && child->name_ == segment && child->IsAlive()) {
                    next = child.get();
                    break;
                }
            if (!next) return nullptr;
            at = next;
        }
        start = slash + 1;
    }
    return const_cast<GameObject*>(at);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is also true for the object itself, so this refuses making an object its own
    // parent as well as closing a loop further down.
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + Path() + "' under its own descendant '" + newParent->Path() + "'");
        return;
    }
    // Read before detaching, while the old parent still determines these values.
    const Vec3 worldPos = transform_->position();
    const float worldRot = transform_->eulerZ();
    const Vec3 worldScale = transform_->lossyScale();
    // `self` is the owner until the new parent or the World takes over; dropping it in between
    // would destroy the whole subtree.
    std::unique_ptr<GameObject> self = world_.Detach(*this);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        world_.AdoptRoot(std::move(self));
    }
    transform_->MarkDirty();
    if (worldPositionStays) {
        transform_->SetEulerZ(worldRot);
        Vec3 parentScale = parent_ ? parent_->transform_->lossyScale() : Vec3(1, 1, 1);
        // Local scale is world scale divided by the parent's: 6 under a parent scaled 2 becomes 3.
        // An axis where the parent's scale is 0 keeps its old local value.
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0) transform_->localScale_[i] = worldScale[i] / parentScale[i];
        transform_->SetPosition(worldPos);
    }
    // The object's own flag is unchanged, but its new ancestors may differ in activity from the
    // old ones.
    world_.OnActiveChanged(*this);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    // Also the answer when the object is not in the list, so 0 alone doesn't prove that it comes
    // first.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : const_cast<std::vector<std::unique_ptr<GameObject>>&>(world_.roots());
    const int from = GetSiblingIndex();
    // Out-of-range positions go to the nearest end: -1 means first, 99 means last. The list must
    // hold this object, since an empty one would give clamp an upper limit below its lower one.
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == index) return;
    auto self = std::move(list[static_cast<size_t>(from)]);
    // `index` is the final position, counted after the removal: moving A to 2 in A B C D leaves B
    // C D, then gives B C A D.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

// Built anew on each call. It begins with the root's own name, while Find begins with a child's.
// Slashes inside names aren't escaped, so Find can't reach such an object by name.
std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) path = o->name_ + "/" + path;
    return path;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->IsAlive() && c->type().IsA(typeName)) return c.get();
    return nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("Cannot add component '" + type.name + "': it is abstract");
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    auto* component = dynamic_cast<Component*>(made.get());
    if (!component) {
        Log::Error("Cannot add '" + type.name + "' to '" + Path() + "': it is not a component");
        return nullptr;
    }
    // Given up only once the cast has succeeded; on the failure path above, `made` still destroys
    // the object.
    made.release();
    return Attach(std::unique_ptr<Component>(component), type);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    // Owner and type are filled in before the World hears of the component, because look-ups by
    // name and calls to the owner depend on them.
    component->owner_ = this;
    component->type_ = &type;
    Component* raw = component.get();
    components_.push_back(std::move(component));
    world_.OnComponentAdded(*raw);
    return raw;
}

bool GameObject::SendMessage(std::string_view operation, const Arg& arg, bool requireReceiver) {
    bool any = false;
    // Receivers may add components; walk a snapshot.
    std::vector<Ref<Component>> receivers;
    // References instead of raw pointers: a receiver destroyed by an earlier one then reads as
    // null and is passed over.
    for (const auto& c : components_) receivers.emplace_back(c.get());
    for (auto& r : receivers)
        if (Component* c = r.get(); c && c->type().FindOp(operation)) {
            // Records that the operation exists on a component; what CallOperation makes of the
            // argument has no influence on the result.
            any = true;
            c->CallOperation(operation, arg);
        }
    if (!any && requireReceiver) Log::Error("SendMessage " + std::string(operation) + " has no receiver on '" + Path() + "'");
    return any;
}

std::string ObjectPathOf(const GameObject* object) { return object ? object->Path() : std::string(); }

}  // namespace engine
