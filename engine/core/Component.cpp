// Component plumbing: enable switch, sequences and delayed calls, calls by name.
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

namespace engine {

// Passes a component's requests on to its object, its world and the world's scheduler, and runs
// registered operations by name. The owner and type pointers are used unchecked, so both must be
// set before these methods are called.
Transform& Component::transform() const { return owner_->transform(); }
RectTransform* Component::rectTransform() const { return owner_->rectTransform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Changed before the world is told, so that the callback sees the new state; setting the same
    // value again tells it nothing.
    enabled_ = on;
    owner_->world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && IsAlive(); }

// A disabled component may still start a sequence; only a destroyed one or an inactive object is
// refused, with an empty handle.
SequenceHandle Component::StartSequence(Task task) {
    if (!IsAlive() || !owner_->activeInHierarchy()) {
        Log::Warning("Sequence not started: '" + owner_->Path() + "' is inactive");
        return {};
    }
    return world().scheduler().Start(*this, std::move(task));
}

void Component::StopSequence(SequenceHandle handle) { world().scheduler().Stop(handle); }
void Component::StopAllSequences() { world().scheduler().StopAll(*this); }

void Component::Invoke(std::string_view operation, float delay) {
    // The rate of -1 takes the place of the repeat interval that InvokeRepeating passes.
    world().scheduler().Invoke(*this, std::string(operation), delay, -1.0f);
}

void Component::InvokeRepeating(std::string_view operation, float delay, float rate) {
    world().scheduler().Invoke(*this, std::string(operation), delay, rate);
}

void Component::CancelInvoke() { world().scheduler().CancelInvoke(*this, nullptr); }

void Component::CancelInvoke(std::string_view operation) {
    const std::string name(operation);
    world().scheduler().CancelInvoke(*this, &name);
}

bool Component::IsInvoking(std::string_view operation) const {
    return owner_->world().scheduler().IsInvoking(*this, std::string(operation));
}

// True means the operation was found, took the argument and was called; it says nothing of what
// the operation achieved. The argument is converted to the operation's declared kind first, so a
// mismatch is logged and nothing runs.
bool Component::CallOperation(std::string_view operation, const Arg& arg) {
    const OpInfo* op = type_->FindOp(operation);
    if (!op) {
        Log::Error("'" + type_->name + "' on '" + owner_->Path() + "' has no operation '" + std::string(operation) + "'");
        return false;
    }
    Arg converted;
    if (!ConvertArg(arg, op->kind, converted)) {
        Log::Error("Operation " + type_->name + "." + op->name + " cannot take the argument '" + ArgToString(arg) + "'");
        return false;
    }
    op->call(*this, converted);
    return true;
}

}  // namespace engine
