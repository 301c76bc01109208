// Base class of everything attached to a GameObject. The world calls the
// lifecycle callbacks in this order: Awake (when the object is first active),
// OnEnable, Start (once, before the first Update), then every frame
// FixedUpdate (per physics step), Update and LateUpdate; OnDisable and
// OnDestroy at the end. Inactive objects and disabled components get no frame
// callbacks.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class RectTransform;
class World;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    RectTransform* rectTransform() const;
    World& world() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& TypeName() const { return type_->name; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Timed sequences owned by this component. Starting runs the sequence up
    // to its first wait at once.
    SequenceHandle StartSequence(Task task);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();

    // Delayed calls of this component's operations by name (scaled time).
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Calls an operation registered for this component's type.
    bool CallOperation(std::string_view operation, const Arg& arg = {});

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // 2D trigger and collision contacts (delivered by the physics system; they
    // also reach disabled components, never destroyed ones).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}

    // Pressing, dragging and releasing a collider on this object with the
    // pointer (delivered by the physics system's pointer raycaster).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    static void Reflect(TypeBuilder<Component>& t) { t.Name("Component"); }

private:
    friend class World;
    friend class SceneBuilder;
    friend class GameObject;
    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

}  // namespace engine
