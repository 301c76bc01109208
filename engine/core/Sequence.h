// Timed sequences: C++20 coroutines that a component starts and that resume on
// later frames after a wait. A sequence belongs to the component that started
// it and ends with it (stop, deactivation or destruction of its object).
//
//   engine::Task Blink() {
//       co_await engine::WaitSeconds{0.5f};
//       co_await engine::NextFrame{};
//   }
//   StartSequence(Blink());
#pragma once

#include "engine/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

// Before the definition of a sequence that is not a non-static member function (a
// shared helper): clang 14 cannot build such a coroutine with the undefined-behaviour
// sanitizer's function check on ("Cannot represent a difference across sections").
#if defined(__clang__)
#define ENGINE_FREE_SEQUENCE __attribute__((no_sanitize("function")))
#else
#define ENGINE_FREE_SEQUENCE
#endif

namespace engine {

struct WaitSeconds { float seconds; };      // scaled game time
struct WaitRealSeconds { float seconds; };  // unscaled time
struct NextFrame {};
struct NextPhysicsStep {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

class Task {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct ChildWait {};  // waiting for a nested task to finish
    using Wait = std::variant<std::monostate, WaitSeconds, WaitRealSeconds, NextFrame, NextPhysicsStep, EndOfFrame,
                              WaitUntil, WaitWhile, ChildWait>;

    struct promise_type {
        Wait wait;
        double waitStartedAt = 0;   // scaled or unscaled time when the wait began
        std::int64_t waitFrame = 0; // frame (or physics step) in which the wait began
        Handle child;               // nested task, owned by this frame
        std::exception_ptr error;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        template <class W>
        coro::suspend_always await_transform(W w) {
            wait = std::move(w);
            return {};
        }
        coro::suspend_always await_transform(Task&& nested) {
            child = nested.Release();
            wait = ChildWait{};
            return {};
        }
        ~promise_type() {
            if (child) child.destroy();
        }
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Names a running sequence so it can be stopped; 0 means none.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

}  // namespace engine
