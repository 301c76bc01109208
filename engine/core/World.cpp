// The frame loop and every lifecycle transition of objects and components.
// Callbacks may create, activate, re-parent or destroy objects: every walk
// below iterates over snapshots or indices and checks liveness as it goes.
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {
// Owns the object trees through roots_, and keeps a parallel flat list, live_, of raw component
// pointers that the per-frame callbacks walk. Building and activating are separate steps: under
// SuspendCallbacks or staging_, objects come out inactive, and a later Activate pass delivers
// Awake and OnEnable through RefreshActive. Destruction is split too: Destroy only marks and stops
// sequences, and ProcessDestroys delivers the callbacks and frees memory near the end of Tick.
// Scene requests are stored and applied as the last step of Tick, so the swap happens outside the
// frame's own walks. The flags awoken_, enabledCalled_ and started_ on each component keep the
// callbacks paired and stop them repeating.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// The handles are weak, so a component freed by an earlier callback shows up as expired instead of
// as a dangling pointer. The copy is also unaffected when a callback grows or shrinks the
// component list.
std::vector<Ref<Component>> SnapshotComponents(const GameObject& o) {
    std::vector<Ref<Component>> out;
    out.reserve(o.components().size());
    for (const auto& c : o.components()) out.emplace_back(c.get());
    return out;
}

std::vector<Ref<GameObject>> SnapshotChildren(const GameObject& o) {
    std::vector<Ref<GameObject>> out;
    out.reserve(o.children().size());
    for (const auto& c : o.children()) out.emplace_back(c.get());
    return out;
}

// Walks the child and component vectors directly, not snapshots, so the mark function must not
// add, move or free anything in the subtree.
void MarkSubtreeDestroyed(GameObject& o, const std::function<void(Object&)>& mark) {
    mark(o);
    for (const auto& c : o.components()) mark(*c);
    for (const auto& child : o.children()) MarkSubtreeDestroyed(*child, mark);
}
}  // namespace

// scheduler_ and loader_ are handed references while the world is still being built. Members
// declared after loader_, such as roots_ and live_, do not exist yet at that point, so the
// loader's constructor must not create objects.
World::World(TypeRegistry& types, Services services)
    : types_(types),
      services_(std::move(services)),
      scheduler_(time_),
      input_(std::make_unique<Input>()),
      loader_(std::make_unique<SceneLoader>(*this)) {
    types_.Register<Component>();
}

// Frees everything without callbacks. If the owner already called Shutdown(true), this second call
// returns at once.
World::~World() { Shutdown(false); }

// Negative scales become 0. At 0 the scaled clock stands still: no new fixed steps accumulate and
// delayed destroys do not come due, while Update still runs every frame.
void World::SetTimeScale(float scale) { time_.timeScale = std::max(0.0f, scale); }

// --- objects ---------------------------------------------------------------

GameObject* World::CreateObject(std::string name, GameObject* parent, bool rect) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), rect);
    GameObject* raw = object.get();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else if (staging_) {
        // Look-ups walk roots_ only, so a half-built scene stays invisible to them until
        // LoadSceneNow moves these across.
        stagedRoots_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
    // Objects built with callbacks suspended become active in Activate().
    raw->activeInHierarchy_ = !CallbacksSuspended() && !staging_ && (!parent || parent->activeInHierarchy_);
    return raw;
}

// Takes over ownership of a non-null object and appends it as the last root. Activation is not
// touched here; the caller has to settle it.
void World::AdoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller, so dropping the result frees the object. Returns null when no
// list holds it.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list = object.parent_ ? object.parent_->children_ : roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == list.end()) {
        // A staged root has no parent either, so the search above looked in roots_ and missed it.
        auto staged = std::find_if(stagedRoots_.begin(), stagedRoots_.end(), [&](const auto& p) { return p.get() == &object; });
        if (staged == stagedRoots_.end()) return nullptr;
        auto owned = std::move(*staged);
        stagedRoots_.erase(staged);
        return owned;
    }
    auto owned = std::move(*it);
    list.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void World::OnComponentAdded(Component& component) {
    NoteChange();
    // Registered even when callbacks are held back, because RunStarts and the frame walks find
    // components only through this list.
    live_.push_back(&component);
    GameObject& owner = component.gameObject();
    if (CallbacksSuspended() || !owner.activeInHierarchy_) return;
    const Ref<Component> self(&component);
    // Set before the call so that nothing Awake triggers can run it a second time. Awake runs for
    // disabled components as well; only OnEnable depends on enabled_.
    component.awoken_ = true;
    component.Awake();
    if (self.Expired()) return;  // Awake removed its own object at once
    // Awake may have toggled the component itself. If it switched off and on again,
    // OnComponentEnabledChanged has already delivered OnEnable and set enabledCalled_, so it is
    // not repeated here.
    if (component.IsAlive() && component.enabled_ && owner.activeInHierarchy_ && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        component.OnEnable();
    }
}

void World::OnComponentEnabledChanged(Component& component) {
    NoteChange();
    // Nothing is lost by returning: enabled_ already holds the new value, and RefreshActive reads
    // it when the object becomes active.
    if (!component.gameObject().activeInHierarchy_ || !component.IsAlive() || CallbacksSuspended()) return;
    if (component.enabled_ && !component.enabledCalled_) {
        // Reached when an earlier component's Awake enables a later one on the same object: the
        // object already counts as active, but the activation pass has not come to this component
        // yet. That pass then finds both flags set and skips it.
        if (!component.awoken_) {
            component.awoken_ = true;
            component.Awake();
        }
        component.enabledCalled_ = true;
        component.OnEnable();
    } else if (!component.enabled_ && component.enabledCalled_) {
        // Cleared first, so a nested change made inside OnDisable sees the component as already
        // disabled.
        component.enabledCalled_ = false;
        component.OnDisable();
    }
}

void World::OnActiveChanged(GameObject& object) {
    NoteChange();
    // An inactive root still being staged has nothing to settle; LoadSceneNow activates the staged
    // roots once they have moved into roots_.
    if (staging_ && !object.parent_ && !object.activeInHierarchy_) return;
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    if (CallbacksSuspended()) return;  // Activate() settles it
    RefreshActive(object, parentActive);
}

// Has no effect when the root is switched off itself or sits under an inactive parent. Its Awake
// calls then wait until a later change makes it active.
void World::Activate(GameObject& root) {
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    RefreshActive(root, parentActive);
}

// Brings activeInHierarchy_ in line with activeSelf_ and the parent, then tells this object's
// components before its children. For example, a child with activeSelf_ false under a parent being
// switched on computes false, matches its old flag and returns, so its whole subtree stays without
// Awake until the child itself is switched on.
void World::RefreshActive(GameObject& object, bool parentActive) {
    if (!object.IsAlive()) return;
    const bool now = object.activeSelf_ && parentActive;
    if (now == object.activeInHierarchy_) return;  // children depend only on this flag
    // Stored before the callbacks run, so one that switches this object again starts a nested pass
    // from the right state instead of being taken for no change.
    object.activeInHierarchy_ = now;
    // A callback may remove this very object (a duplicate controller destroying
    // itself at once in Awake): check before touching it again.
    const Ref<GameObject> self(&object);
    for (auto& ref : SnapshotComponents(object)) {
        if (self.Expired()) return;
        Component* c = ref.get();
        if (!c) continue;
        if (now) {
            // Leaves the loop rather than the method: the nested pass has settled the children,
            // and the child loop below passes them the current flag, which then changes nothing.
            if (!object.activeInHierarchy_) break;  // a callback switched it off again
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (ref.Expired()) continue;
            if (c->IsAlive() && c->enabled_ && object.activeInHierarchy_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            // Deactivating an object ends its sequences and delayed calls, and activating it again
            // does not bring them back. Disabling a single component leaves them running.
            scheduler_.StopAll(*c);
            scheduler_.CancelInvoke(*c, nullptr);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    if (self.Expired()) return;
    for (auto& ref : SnapshotChildren(object)) {
        if (self.Expired()) return;
        // A child that a callback moved to another parent no longer depends on this object's flag
        // and is skipped.
        if (GameObject* child = ref.get(); child && child->parent_ == &object)
            RefreshActive(*child, object.activeInHierarchy_);
    }
}

// Works in two passes. The first builds the copied objects and components and records each
// original with its copy in map; the second copies the fields. If a component on A refers to child
// B, B's copy does not exist yet when A is cloned, so the reference can be redirected only after
// the whole tree is built.
GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    GameObject* root = nullptr;
    {
        SuspendCallbacks suspend(*this);
        std::vector<std::pair<const Component*, Component*>> pairs;
        std::function<GameObject*(const GameObject&, GameObject*)> clone = [&](const GameObject& src, GameObject* dstParent) {
            GameObject* dst = CreateObject(src.name_, dstParent, src.transform_->IsRect());
            map.map[&src] = dst;
            dst->tag_ = src.tag_;
            dst->layer_ = src.layer_;
            dst->activeSelf_ = src.activeSelf_;
            Transform& dt = *dst->transform_;
            const Transform& st = *src.transform_;
            dt.localPosition_ = st.localPosition_;
            dt.localRotation_ = st.localRotation_;
            dt.localScale_ = st.localScale_;
            dt.anchorMin_ = st.anchorMin_;
            dt.anchorMax_ = st.anchorMax_;
            dt.pivot_ = st.pivot_;
            dt.anchoredPosition_ = st.anchoredPosition_;
            dt.sizeDelta_ = st.sizeDelta_;
            for (const auto& c : src.components_) {
                // Components awaiting removal are not copied, nor are types that have no create
                // function.
                if (!c->IsAlive() || !c->type().create) continue;
                auto made = c->type().create();
                auto* copy = static_cast<Component*>(made.release());
                // Written to the field directly, before attaching, so the copy starts with the
                // right state and no enabled-change handling runs.
                copy->enabled_ = c->enabled_;
                dst->Attach(std::unique_ptr<Component>(copy), c->type());
                map.map[c.get()] = copy;
                pairs.emplace_back(c.get(), copy);
            }
            for (const auto& child : src.children_)
                if (child->IsAlive()) clone(*child, dst);
            return dst;
        };
        root = clone(original, parent);
        for (auto& [src, dst] : pairs)
            for (const FieldInfo* f : src->type().AllFields()) f->copy(*src, *dst, map);
    }
    // The local transform fields were assigned directly above, so cached results have to be
    // invalidated by hand.
    root->transform_->MarkDirty();
    if (CallbacksSuspended()) return root;  // the caller places it first, then activates
    return ActivateNew(root);
}

// Creation callbacks may remove the new object at once; then there is nothing to return.
GameObject* World::ActivateNew(GameObject* root) {
    const Ref<GameObject> alive(root);
    Activate(*root);
    return alive.Expired() ? nullptr : root;
}

GameObject* World::Instantiate(const GameObject& original, const Vec3& position, float eulerZ, GameObject* parent) {
    GameObject* copy = nullptr;
    {
        // Place it before its creation callbacks see it.
        SuspendCallbacks suspend(*this);
        // The suspend counter is above zero here, so the inner overload returns the copy before
        // activating it. The copy therefore stays inactive while its position and rotation are set
        // below.
        copy = Instantiate(original, parent);
    }
    copy->transform().SetPosition(position);
    copy->transform().SetEulerZ(eulerZ);
    copy = ActivateNew(copy);
    return copy;
}

void World::Destroy(GameObject* object, float delay) {
    if (!object || !object->IsAlive()) return;
    NoteChange();
    if (delay > 0) {
        // Only a weak handle is kept, so an object that disappears earlier just drops out of the
        // list. With scaled time at 10 and a delay of 2, it comes due at 12; the object stays
        // fully alive until then.
        pendingDestroys_.push_back({Ref<GameObject>(object), {}, time_.time + delay});
        return;
    }
    // The whole subtree is gone for look-ups, refs and frame callbacks from
    // here on; its sequences end now; OnDisable/OnDestroy and the removal
    // come at the end of the frame.
    std::vector<Component*> components;
    // Components are gathered while marking, and their sequences are stopped only once the whole
    // subtree is marked.
    MarkSubtreeDestroyed(*object, [&](Object& o) {
        o.MarkDestroyRequested();
        if (auto* c = dynamic_cast<Component*>(&o)) components.push_back(c);
    });
    for (Component* c : components) {
        scheduler_.StopAll(*c);
        scheduler_.CancelInvoke(*c, nullptr);
    }
    // Tells ProcessDestroys to search the trees for marked objects; without it the marks would not
    // be acted on.
    destroysPending_ = true;
}

void World::Destroy(Component* component, float delay) {
    if (!component || !component->IsAlive()) return;
    NoteChange();
    if (delay > 0) {
        pendingDestroys_.push_back({{}, Ref<Component>(component), time_.time + delay});
        return;
    }
    scheduler_.StopAll(*component);
    scheduler_.CancelInvoke(*component, nullptr);
    // Only this component is marked. Its object and sibling components carry on.
    component->MarkDestroyRequested();
    destroysPending_ = true;
}

void World::DestroyImmediate(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    DestroyNow(*object, true);
}

void World::KeepAcrossScenes(GameObject* object) {
    if (!object) return;
    if (object->parent_) {
        Log::Warning("KeepAcrossScenes works on root objects: '" + object->Path() + "' is moved to the root");
        object->SetParent(nullptr, true);
    }
    // UnloadScene reads this flag on roots only, which is why a child is moved to the root first.
    // Descendants stay with their kept root.
    object->kept_ = true;
}

// Visits an object's components before its children. The set told carries over between passes of
// DestroyNow, so a repeated visit reaches only components added since. raw() is used because these
// objects are already marked destroyed but still exist.
void World::DeliverDestroyCallbacks(GameObject& object, std::unordered_set<const Component*>& told) {
    // Snapshots: the callbacks may add children here or free parts of the subtree.
    for (auto& ref : SnapshotComponents(object)) {
        if (ref.Expired() || !told.insert(ref.raw()).second) continue;
        Component& c = *ref.raw();
        scheduler_.StopAll(c);
        scheduler_.CancelInvoke(c, nullptr);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            c.OnDisable();
        }
        // A component that never got Awake, for example under an object that was never active,
        // gets no OnDestroy either.
        if (c.awoken_) c.OnDestroy();
    }
    for (auto& ref : SnapshotChildren(object))
        if (!ref.Expired() && ref.raw()->parent_ == &object) DeliverDestroyCallbacks(*ref.raw(), told);
}

void World::DestroyNow(GameObject& object, bool withCallbacks) { DestroyNow(std::vector<GameObject*>{&object}, withCallbacks); }

// A batch, so that unloading a large scene walks the live list and the roots once.
void World::DestroyNow(const std::vector<GameObject*>& objects, bool withCallbacks) {
    NoteChange();
    // Anything that points at these subtrees must see them as missing from here on.
    std::unordered_set<const Component*> gone;
    std::vector<Ref<GameObject>> doomed;
    for (GameObject* object : objects) {
        doomed.emplace_back(object);
        MarkSubtreeDestroyed(*object, [&](Object& o) {
            o.MarkDestroyRequested();
            if (auto* c = dynamic_cast<Component*>(&o)) gone.insert(c);
        });
    }
    // Callbacks may add objects or components to the doomed subtrees: those
    // go too, told like the rest, until a pass adds nothing.
    std::unordered_set<const Component*> told;
    // With three components, the first pass tells 3, which differs from 0, and the second adds
    // none, so 3 equals 3 and the loop ends. Without callbacks the loop is skipped entirely.
    for (size_t before = 0; withCallbacks;) {
        for (auto& ref : doomed)
            if (!ref.Expired()) DeliverDestroyCallbacks(*ref.raw(), told);
        for (auto& ref : doomed)
            if (!ref.Expired())
                MarkSubtreeDestroyed(*ref.raw(), [&](Object& o) {
                    o.MarkDestroyRequested();
                    if (auto* c = dynamic_cast<Component*>(&o)) gone.insert(c);
                });
        if (told.size() == before) break;
        before = told.size();
    }
    // Systems hear about the top object of each doomed subtree, not its descendants, and hear it
    // while the subtree is still in place. This happens with or without callbacks.
    for (auto& ref : doomed)
        if (!ref.Expired())
            for (auto& s : systems_) s->ObjectDestroyed(*this, *ref.raw());
    for (auto& c : live_)
        if (c && gone.contains(c)) c = nullptr;
    liveNeedsCompaction_ = true;
    std::unordered_set<const GameObject*> doomedRoots;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto& ref : doomed) {
        if (ref.Expired()) continue;  // a callback already removed it
        GameObject* o = ref.raw();
        o->activeInHierarchy_ = false;
        // Parented objects are taken from their parent's list one by one; roots are only
        // collected, so that a single sweep removes them together.
        if (o->parent_) graveyard.push_back(Detach(*o));
        else doomedRoots.insert(o);
    }
    if (!doomedRoots.empty()) {
        auto sweep = [&](std::vector<std::unique_ptr<GameObject>>& list) {
            // Moving a pointer out leaves null in its slot, and the erase after the loop closes
            // those gaps while keeping the order of the rest.
            for (auto& p : list)
                if (doomedRoots.contains(p.get())) graveyard.push_back(std::move(p));
            std::erase(list, nullptr);
        };
        sweep(roots_);
        sweep(stagedRoots_);
    }
    // The memory is released here, after live_, the root lists and the parents' lists have let go
    // of these objects, so destructors run against consistent lists.
    graveyard.clear();
}

// The component is freed by the final erase, so the caller's reference is dead on return.
void World::DestroyComponentNow(Component& component, bool withCallbacks) {
    NoteChange();
    if (withCallbacks) {
        if (component.enabledCalled_) {
            component.enabledCalled_ = false;
            component.OnDisable();
        }
        if (component.awoken_) component.OnDestroy();
    }
    for (auto& c : live_)
        if (c == &component) c = nullptr;
    liveNeedsCompaction_ = true;
    auto& list = component.gameObject().components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &component; });
}

void World::ProcessDestroys() {
    for (auto& p : pendingDestroys_) {
        // The small tolerance keeps rounding in the summed clock from delaying a removal by a
        // whole frame.
        if (time_.time + 1e-6 < p.dueAt) continue;
        if (GameObject* o = p.object.get()) Destroy(o);
        if (Component* c = p.component.get()) Destroy(c);
        // A negative due time marks the entry as handled for the erase below, which also drops
        // entries whose target has vanished in the meantime.
        p.dueAt = -1;
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return p.dueAt < 0 || (!p.object && !p.component); });
    while (destroysPending_) {
        // Reset before the callbacks run, so a Destroy made by one of them sets it again and leads
        // to another round within the same frame.
        destroysPending_ = false;
        std::vector<Ref<GameObject>> objects;
        std::vector<Ref<Component>> components;
        // Stops at the topmost marked object, since Destroy marked everything below it. Marked
        // components are collected only from objects that themselves survive.
        std::function<void(GameObject&)> collect = [&](GameObject& o) {
            if (o.DestroyRequested()) {
                objects.emplace_back(&o);
                return;
            }
            for (const auto& c : o.components_)
                if (c->DestroyRequested()) components.emplace_back(c.get());
            for (const auto& child : o.children_) collect(*child);
        };
        for (const auto& root : roots_) collect(*root);
        // OnDestroy may destroy more (the loop picks those up) or free what
        // was collected (DestroyImmediate of an ancestor): skip what is gone.
        for (auto& c : components)
            if (!c.Expired()) DestroyComponentNow(*c.raw(), true);
        std::vector<GameObject*> remaining;
        for (auto& o : objects)
            if (!o.Expired()) remaining.push_back(o.raw());
        DestroyNow(remaining, true);
    }
}

// --- finding ---------------------------------------------------------------

void World::ForEachObject(const std::function<bool(GameObject&)>& fn, bool includeInactive) const {
    // Returning true for a skipped object leaves out its subtree but lets the search go on with
    // its siblings; false from fn ends the whole walk. Children are visited by index with the size
    // read anew, so fn may append objects.
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (!o.IsAlive() || (!includeInactive && !o.activeInHierarchy_)) return true;
        if (!fn(o)) return false;
        for (size_t i = 0; i < o.children_.size(); ++i)
            if (!walk(*o.children_[i])) return false;
        return true;
    };
    for (size_t i = 0; i < roots_.size(); ++i)
        if (!walk(*roots_[i])) return;
}

GameObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const bool fromRoot = nameOrPath.front() == '/';
    if (fromRoot) nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    // "Boat/Sail" splits into "Boat" and "Sail". Without a slash, first takes the whole name and
    // rest stays empty, as it also does for a trailing slash.
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : nameOrPath.substr(slash + 1);
    // Roots first: that is what a path usually starts from, and it is cheap.
    if (!rest.empty() || fromRoot)
        for (const auto& root : roots_)
            if (root->name_ == first && root->activeInHierarchy_ && root->IsAlive())
                if (GameObject* hit = rest.empty() ? root.get() : root->Find(rest)) return hit;
    if (fromRoot) return nullptr;
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            // An object with the right name but without the rest of the path does not end the
            // search; a later one of the same name may still match.
            if (o.name_ != first) return true;
            found = rest.empty() ? &o : o.Find(rest);
            return found == nullptr;
        },
        false);
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag) found = &o;
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag) out.push_back(&o);
            return true;
        },
        false);
    return out;
}

// Returns the first matching index, or -1 for an unknown or empty name. With the default table,
// "Water" gives 4.
int World::LayerFromName(std::string_view name) const {
    for (size_t i = 0; i < layerNames_.size(); ++i)
        if (!name.empty() && layerNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// --- scenes ----------------------------------------------------------------

void World::LoadScene(std::string name) {
    Log::Info("Scene load requested: " + name);
    // One slot only: a later request in the same frame replaces an earlier one. ApplySceneRequest
    // picks it up at the end of Tick.
    requestedScene_ = std::move(name);
}

// Nothing is loaded in the background. The returned object is a countdown shared with the caller,
// who can hold it back by clearing allowSceneActivation.
std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(std::string name) {
    auto op = std::make_shared<AsyncSceneLoad>();
    op->scene = std::move(name);
    asyncLoads_.push_back(op);
    return op;
}

bool World::SceneExists(std::string_view name) const { return loader_->SceneExists(name); }

void World::UnloadScene() {
    // Collected first because DestroyNow removes entries from roots_. One batch also means all
    // these roots are marked before any callback runs.
    std::vector<GameObject*> doomed;
    for (const auto& root : roots_)
        if (!root->kept_) doomed.push_back(root.get());
    DestroyNow(doomed, true);
}

// Builds the new scene completely beside the old one and unloads the old one only on success, so a
// failed build leaves the current scene running.
bool World::LoadSceneNow(const std::string& name) {
    SceneSettings settings;
    staging_ = true;
    std::string error;
    {
        SuspendCallbacks suspend(*this);
        error = loader_->BuildScene(name, settings);
    }
    staging_ = false;
    if (!error.empty()) {
        Log::Error(error);
        // Holds the partly built objects until the method returns, so they are freed after
        // onSceneFailed. They never got Awake, and no destroy callbacks are sent.
        std::vector<std::unique_ptr<GameObject>> failed = std::move(stagedRoots_);
        stagedRoots_.clear();
        std::unordered_set<const Component*> staged;
        for (auto& root : failed)
            MarkSubtreeDestroyed(*root, [&](Object& o) {
                o.MarkDestroyRequested();
                if (auto* c = dynamic_cast<Component*>(&o)) staged.insert(c);
            });
        // Null, not erase: a frame may be walking the live list by index.
        for (auto& c : live_)
            if (c && staged.contains(c)) c = nullptr;
        liveNeedsCompaction_ = true;
        if (onSceneFailed) onSceneFailed(*this, name, error);
        return false;
    }
    // Callbacks of the old scene still see the old scene name and settings, since both are
    // replaced only afterwards.
    UnloadScene();
    sceneName_ = name;
    sceneSettings_ = settings;
    // All new roots move into roots_ and the systems are told before the first Awake runs. The
    // weak handles let the activation loop skip a root that an earlier root's callback destroyed.
    std::vector<Ref<GameObject>> added;
    for (auto& root : stagedRoots_) {
        root->transform_->MarkDirty();
        added.emplace_back(root.get());
        roots_.push_back(std::move(root));
    }
    stagedRoots_.clear();
    for (auto& s : systems_) s->SceneChanged(*this);
    for (auto& root : added)
        if (GameObject* r = root.get()) Activate(*r);
    Log::Info("Scene loaded: " + name);
    if (onSceneLoaded) onSceneLoaded(*this, name);
    return true;
}

GameObject* World::InstantiatePrefab(std::string_view prefabName, GameObject* parent) {
    GameObject* root = nullptr;
    std::string error;
    {
        SuspendCallbacks suspend(*this);
        error = loader_->BuildPrefab(prefabName, parent, root);
    }
    if (!error.empty()) {
        Log::Error(error);
        // The loader may fail after creating part of the tree. None of it has been activated, so
        // it is removed without callbacks.
        if (root) DestroyNow(*root, false);
        return nullptr;
    }
    root->transform_->MarkDirty();
    return ActivateNew(root);
}

void World::ApplySceneRequest() {
    for (auto& op : asyncLoads_) {
        if (op->isDone || !op->allowSceneActivation) continue;
        // The default of 3 goes to 2, 1 and 0, so the scene is requested in the third frame.
        // Frames with activation held back do not count.
        if (--op->framesLeft <= 0) {
            op->isDone = true;
            requestedScene_ = op->scene;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& op) { return op->isDone; });
    if (requestedScene_.empty()) return;
    // Taken out and cleared before loading, so a LoadScene call from the new scene's own callbacks
    // is kept for the next frame instead of being wiped.
    const std::string name = std::move(requestedScene_);
    requestedScene_.clear();
    LoadSceneNow(name);
}

// --- frame -----------------------------------------------------------------

template <class F>
void World::ForEachLiveComponent(F&& fn) {
    // The count is fixed up front, so components added during the walk are left out. Slots of
    // destroyed ones turn null without shifting the others; only Tick compacts the list.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c && c->started_ && c->enabled_ && c->owner_->activeInHierarchy_ && c->IsAlive()) fn(*c);
    }
}

void World::RunStarts() {
    // The size is read again on each round, so a component added during a Start can get its own
    // Start in the same pass.
    for (size_t i = 0; i < live_.size(); ++i) {
        Component* c = live_[i];
        // A disabled component is passed over, not forgotten: it gets Start in the first pass that
        // finds it enabled and active.
        if (c && !c->started_ && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_ && c->IsAlive()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void World::Tick(float unscaledDelta) {
    if (shutDown_) return;
    time_.unscaledDelta = unscaledDelta;
    time_.unscaledTime += unscaledDelta;
    time_.frameDelta = unscaledDelta * time_.timeScale;
    time_.time += time_.frameDelta;
    ++time_.frameCount;
    if (services_.clock) services_.clock->Tick(unscaledDelta);
    input_->BeginFrame();

    // Start comes ahead of the first FixedUpdate or Update. Components created during Update wait
    // for the next frame.
    RunStarts();
    fixedAccumulator_ += time_.frameDelta;
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next
    // frame. The tiny tolerance stops rounding from losing a step that is due.
    while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
        // Eight steps may run; a ninth one due discards the backlog, so a slow frame cannot cause
        // ever more work in the frames after it.
        if (++steps > kMaxPhysicsStepsPerFrame) {
            fixedAccumulator_ = 0;  // fell too far behind: drop the rest
            break;
        }
        fixedAccumulator_ -= time_.fixedDeltaTime;
        ++time_.fixedStepCount;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachLiveComponent([](Component& c) { c.FixedUpdate(); });
        for (auto& s : systems_) s->FixedStep(*this);
        scheduler_.Resume(SequencePhase::PhysicsStep);
        time_.inFixedStep = false;
        // Objects created in this step get Start before the next step or the coming Update.
        RunStarts();
    }

    for (auto& s : systems_) s->BeforeUpdate(*this);
    ForEachLiveComponent([](Component& c) { c.Update(); });
    scheduler_.Resume(SequencePhase::Frame);
    scheduler_.RunDelayedCalls();
    for (auto& s : systems_) s->AfterUpdate(*this);
    ForEachLiveComponent([](Component& c) { c.LateUpdate(); });
    for (auto& s : systems_) s->AfterLateUpdate(*this);
    scheduler_.Resume(SequencePhase::EndOfFrame);

    ProcessDestroys();
    // Done between walks, when no index into live_ is in use. It follows ProcessDestroys so that
    // this frame's removals are included.
    if (liveNeedsCompaction_) {
        std::erase(live_, nullptr);
        liveNeedsCompaction_ = false;
    }
    // Last, so no frame callback of this Tick runs on a mix of old and new scene. Slots emptied by
    // the unload are compacted in the next frame.
    ApplySceneRequest();
}

// Reaches components that are awake, even before their Start. Targets are gathered first and
// checked again before each call, since one handler may destroy another's component.
void World::Broadcast(const std::function<void(Component&)>& fn) {
    std::vector<Ref<Component>> targets;
    for (Component* c : live_)
        if (c && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy_ && c->IsAlive()) targets.emplace_back(c);
    for (auto& r : targets)
        if (Component* c = r.get()) fn(*c);
}

void World::SendApplicationPause(bool paused) {
    Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    Broadcast([focused](Component& c) { c.OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
    Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

void World::Shutdown(bool withCallbacks) {
    if (shutDown_) return;
    // Set before any callback runs, so a nested Shutdown or a later Tick returns at once.
    shutDown_ = true;
    if (withCallbacks) {
        std::vector<GameObject*> all;
        for (const auto& root : roots_) all.push_back(root.get());
        DestroyNow(all, true);
    }
    // Sequences and raw pointers go before the objects they refer to, and the systems go last, so
    // they still exist while objects are being freed.
    scheduler_.Clear();
    live_.clear();
    roots_.clear();
    stagedRoots_.clear();
    systems_.clear();
}

// Within each frame hook, systems run in the order they were added. The returned reference
// survives later additions, because the list holds pointers, and ends with Shutdown.
WorldSystem& World::AddSystem(std::unique_ptr<WorldSystem> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

}  // namespace engine
