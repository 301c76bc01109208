// Sequence driving. A sequence is resumed at its innermost nested task; a
// sequence stopped while it runs keeps running to its next wait, and its
// frame is freed only when no sequence is being driven.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Runs coroutine sequences and queued by-name calls, moving each on when its wait or due time is
// met. Start drives a new sequence at once to its first wait; later Resume passes ask Ready about
// the innermost task and hand ready sequences to Drive, which calls Arm when the task waits again.
// Stop and StopAll only set flags, and Collect frees the frames once depth_ is back to zero.
// Delayed calls keep their own list, walked by RunDelayedCalls, which also marks first and removes
// later.
constexpr double kTimeEpsilon = 1e-6;

Task::Handle Innermost(Task::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

// Sequence holds a bare coroutine handle, so emptying the list alone would leak the frames; Clear
// destroys them.
Scheduler::~Scheduler() { Clear(); }

SequenceHandle Scheduler::Start(Component& owner, Task task) {
    if (!task.Valid()) return {};
    auto seq = std::make_unique<Sequence>();
    seq->id = nextId_++;
    seq->owner = &owner;
    seq->ownerRef.Reset(&owner);
    seq->root = task.Release();
    Sequence& s = *seq;
    sequences_.push_back(std::move(seq));
    // Copied before Collect, which may free a sequence that ended in its first run; the caller
    // then gets a handle that no longer matches anything.
    const SequenceHandle handle{s.id};
    Drive(s);
    if (depth_ == 0) Collect();
    return handle;
}

void Scheduler::Drive(Sequence& s) {
    // A wait condition evaluated by Ready may have stopped this sequence just before the call.
    if (s.stopped) return;
    s.running = true;
    ++depth_;
    for (;;) {
        Task::Handle h = s.root;
        Task::Handle parent;
        while (h.promise().child) {
            parent = h;
            h = h.promise().child;
        }
        h.resume();
        if (s.stopped) break;
        Task::promise_type& p = h.promise();
        // Tested before done(), because a coroutine that threw is done as well. An error in a
        // nested task ends the whole sequence: its parents are not resumed and cannot catch it.
        if (p.error) {
            std::string what = "unknown error";
            try {
                std::rethrow_exception(p.error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("Sequence of '" + s.owner->gameObject().Path() + "' ended by an error: " + what);
            s.stopped = true;
            break;
        }
        // Must come before the look at p.wait: a finished coroutine still holds its last wait, and
        // a stale ChildWait would make the loop resume it again.
        if (h.done()) {
            if (!parent) {
                s.stopped = true;
                break;
            }
            // Unlink first, since the parent's promise destroys its child handle and would
            // otherwise free this frame a second time.
            parent.promise().child = {};
            h.destroy();
            continue;  // the parent goes on at once
        }
        if (std::holds_alternative<Task::ChildWait>(p.wait)) continue;  // run the nested task now
        Arm(p);
        break;
    }
    --depth_;
    s.running = false;
}

// Records the start on the same clock or counter that Ready will compare with: unscaled time for
// WaitRealSeconds, the step count for NextPhysicsStep, game time and frame count for the rest.
void Scheduler::Arm(Task::promise_type& p) const {
    if (std::holds_alternative<WaitRealSeconds>(p.wait))
        p.waitStartedAt = time_.unscaledTime;
    else
        p.waitStartedAt = time_.time;
    p.waitFrame = std::holds_alternative<NextPhysicsStep>(p.wait) ? time_.fixedStepCount : time_.frameCount;
}

// Timed waits also need a later frame, so WaitSeconds{0} still skips to the next one. The epsilon
// absorbs rounding: a 0.5 s wait begun at 10.0 is over from 10.499999. Conditions have no such
// frame check and may pass in the frame they were awaited; an empty condition passes at once.
bool Scheduler::Ready(const Task::promise_type& p, SequencePhase phase) const {
    const bool laterFrame = time_.frameCount > p.waitFrame;
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, WaitSeconds>)
                return phase == SequencePhase::Frame && laterFrame &&
                       time_.time - p.waitStartedAt + kTimeEpsilon >= w.seconds;
            else if constexpr (std::is_same_v<W, WaitRealSeconds>)
                return phase == SequencePhase::Frame && laterFrame &&
                       time_.unscaledTime - p.waitStartedAt + kTimeEpsilon >= w.seconds;
            else if constexpr (std::is_same_v<W, NextPhysicsStep>)
                return phase == SequencePhase::PhysicsStep && time_.fixedStepCount > p.waitFrame;
            else if constexpr (std::is_same_v<W, EndOfFrame>)
                return phase == SequencePhase::EndOfFrame;
            else if constexpr (std::is_same_v<W, WaitUntil>)
                return phase == SequencePhase::Frame && (!w.condition || w.condition());
            else if constexpr (std::is_same_v<W, WaitWhile>)
                return phase == SequencePhase::Frame && (!w.condition || !w.condition());
            else if constexpr (std::is_same_v<W, Task::ChildWait>)
                return false;
            else  // a bare suspension counts as one frame
                return phase == SequencePhase::Frame && laterFrame;
        },
        p.wait);
}

void Scheduler::Resume(SequencePhase phase) {
    ++depth_;
    // Walked by index because a driven sequence may start others and reallocate the vector; the
    // Sequence objects themselves stay put on the heap.
    const size_t count = sequences_.size();  // sequences started now wait for the next pass
    for (size_t i = 0; i < count; ++i) {
        Sequence& s = *sequences_[i];
        if (s.stopped || s.running) continue;
        Component* owner = s.ownerRef.get();
        // Deactivation ends a sequence for good; activating the object again does not continue it.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            s.stopped = true;
            continue;
        }
        if (Ready(Innermost(s.root).promise(), phase)) Drive(s);
    }
    --depth_;
    if (depth_ == 0) Collect();
}

// Ids start at 1, so an empty handle matches nothing. A sequence may stop itself here: Drive sees
// the flag when the coroutine next suspends.
void Scheduler::Stop(SequenceHandle handle) {
    for (auto& s : sequences_)
        if (s->id == handle.id) s->stopped = true;
    if (depth_ == 0) Collect();
}

void Scheduler::StopAll(const Component& owner) {
    for (auto& s : sequences_)
        if (s->owner == &owner) s->stopped = true;
    if (depth_ == 0) Collect();
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<size_t>(std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->stopped; }));
}

void Scheduler::Collect() {
    ++depth_;  // frames freed here may run destructors that stop other sequences
    std::vector<std::unique_ptr<Sequence>> dead;
    auto keep = std::stable_partition(sequences_.begin(), sequences_.end(),
                                      [](const auto& s) { return !(s->stopped && !s->running); });
    // Dead entries leave the list before any frame is destroyed, so a destructor that calls Stop
    // walks a list without them. What it stops is freed by a later Collect.
    for (auto it = keep; it != sequences_.end(); ++it) dead.push_back(std::move(*it));
    sequences_.erase(keep, sequences_.end());
    for (auto& s : dead) s->root.destroy();
    --depth_;
}

// Checks the name now, so an unknown operation is logged here and never queued. Even with no delay
// the call waits for a RunDelayedCalls pass.
void Scheduler::Invoke(Component& owner, std::string operation, float delay, float rate) {
    if (!owner.type().FindOp(operation)) {
        Log::Error("Trying to Invoke method: " + owner.TypeName() + "." + operation + " couldn't be called.");
        return;
    }
    DelayedCall call{&owner, Ref<Component>(&owner), std::move(operation), time_.time + std::max(0.0f, delay), rate};
    calls_.push_back(std::move(call));
}

// A null operation cancels all of the owner's calls. Entries are only marked, because this may run
// from inside a call that RunDelayedCalls is making.
void Scheduler::CancelInvoke(const Component& owner, const std::string* operation) {
    for (auto& c : calls_)
        if (c.owner == &owner && (!operation || c.operation == *operation)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
        return !c.cancelled && c.owner == &owner && c.operation == operation;
    });
}

void Scheduler::RunDelayedCalls() {
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled) continue;
        Component* owner = calls_[i].ownerRef.get();
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            calls_[i].cancelled = true;
            continue;
        }
        if (time_.time + kTimeEpsilon < calls_[i].dueAt) continue;
        const std::string operation = calls_[i].operation;  // the call may add calls and move the list
        // Updated before the call, so the operation can cancel its own repeat or queue itself
        // anew. Late repeats do not pile up: due at 10.0 with rate 0.5 but run at 11.3, the call
        // repeats in the next pass and is then due at about 11.8.
        if (calls_[i].rate < 0)
            calls_[i].cancelled = true;
        else
            calls_[i].dueAt = std::max(calls_[i].dueAt + calls_[i].rate, time_.time + 1e-9);
        owner->CallOperation(operation);
    }
    std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
}

void Scheduler::Clear() {
    for (auto& s : sequences_) s->stopped = true;
    for (auto& s : sequences_)
        if (!s->running) s->root.destroy();
    sequences_.clear();
    calls_.clear();
}

}  // namespace engine
