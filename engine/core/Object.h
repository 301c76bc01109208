// Base of everything that lives in a world (objects and components), and the
// weak reference that tests as missing once its target is destroyed.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return id_; }
    // False once Destroy() has been called on it (or its object), even before
    // the end-of-frame removal: nothing is delivered to it after that.
    bool IsAlive() const { return life_ != nullptr && !destroyRequested_; }

protected:
    friend class World;
    template <class T> friend class Ref;
    void MarkDestroyRequested() { destroyRequested_ = true; }
    bool DestroyRequested() const { return destroyRequested_; }

private:
    std::uint64_t id_;
    bool destroyRequested_ = false;
    std::shared_ptr<int> life_;  // Refs watch this; it dies with the object
};

// A non-owning reference. get() returns null once the target is gone or has
// been asked to be destroyed, which is how "a reference to a destroyed object
// tests as missing".
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        life_ = target ? std::weak_ptr<int>(static_cast<const Object*>(target)->life_) : std::weak_ptr<int>();
    }
    T* get() const {
        if (!ptr_ || life_.expired() || static_cast<const Object*>(ptr_)->destroyRequested_) return nullptr;
        return ptr_;
    }
    // True once the target no longer exists at all (not merely asked to go).
    bool Expired() const { return life_.expired(); }
    // The raw target even if it was destroyed: only for identity comparisons.
    T* raw() const { return ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<int> life_;
};

}  // namespace engine
