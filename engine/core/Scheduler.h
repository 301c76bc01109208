// Runs the timed sequences and delayed calls of one world, phase by phase.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

namespace engine {

// Declares the scheduler that owns coroutine frames and pending by-name calls, both tied to a
// component. The world's loop is expected to call Resume once per phase and RunDelayedCalls, after
// updating the Time object that the scheduler only reads.
class Component;

enum class SequencePhase { Frame, PhysicsStep, EndOfFrame };

class Scheduler {
public:
    // Keeps a reference, so the Time object must outlive the scheduler.
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceHandle Start(Component& owner, Task task);
    void Stop(SequenceHandle handle);
    void StopAll(const Component& owner);
    std::size_t RunningCount() const;

    void Invoke(Component& owner, std::string operation, float delay, float rate);
    // A null operation means every call of this owner.
    void CancelInvoke(const Component& owner, const std::string* operation);
    bool IsInvoking(const Component& owner, const std::string& operation) const;

    void Resume(SequencePhase phase);
    void RunDelayedCalls();
    void Clear();  // ends everything without running it further

private:
    struct Sequence {
        std::uint64_t id;
        // Identity for StopAll; Resume goes through ownerRef to learn whether the component still
        // exists.
        Component* owner;
        Ref<Component> ownerRef;
        // Owned here after Task::Release, and must be destroyed by hand.
        Task::Handle root;
        bool stopped = false;
        // True while Drive is on the stack; such a frame must not be destroyed or resumed again.
        bool running = false;
    };
    struct DelayedCall {
        Component* owner;
        Ref<Component> ownerRef;
        std::string operation;
        double dueAt;
        float rate;  // < 0: once
        bool cancelled = false;
    };

    void Drive(Sequence& s);  // resumes until the sequence waits or ends
    bool Ready(const Task::promise_type& p, SequencePhase phase) const;
    void Arm(Task::promise_type& p) const;
    void Collect();

    const Time& time_;
    std::vector<std::unique_ptr<Sequence>> sequences_;
    std::vector<DelayedCall> calls_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while iterating: removal is deferred
};

}  // namespace engine
