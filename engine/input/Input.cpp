// Turns queued raw events into the polled state of one frame.
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Input::QueuePointer(PointerInput::Kind kind, int pointerId, Vec2 position) {
    queuedPointers_.push_back({kind, pointerId, position});
}

void Input::QueueKey(std::string_view name, bool down) { queuedKeys_.emplace_back(std::string(name), down); }

// Call once per frame, before anything reads the state. Down, up, scroll and delta values are
// rebuilt here and last one frame, while held keys, held pointers and the mouse position carry
// over.
void Input::BeginFrame() {
    frameEvents_.clear();
    keysDown_.clear();
    keysUp_.clear();
    mouseDown_ = mouseUp_ = false;
    // An infinite or NaN sum counts as no scrolling, so it can't spread into the code that reads
    // it.
    scroll_ = std::isfinite(queuedScroll_) ? queuedScroll_ : 0.0f;
    queuedScroll_ = 0;
    // Taken before the queue is replayed, so the delta spans all of this frame's moves.
    const Vec2 mouseBefore = mousePosition_;
    // Ended touches leave; the rest stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }

    for (const PointerInput& e : queuedPointers_) {
        const bool isTouch = e.pointerId != kMouse;
        // In single-touch mode other fingers are dropped before they reach frameEvents_, so the UI
        // doesn't see them either.
        if (isTouch && !multiTouchEnabled && e.pointerId != 0) continue;
        frameEvents_.push_back(e);
        auto touch = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.pointerId; });
        switch (e.kind) {
            case PointerInput::Kind::Down:
                // A repeated Down must not list the same pointer twice.
                if (std::find(held_.begin(), held_.end(), e.pointerId) == held_.end()) held_.push_back(e.pointerId);
                if (isTouch) {
                    if (touch == touches_.end()) touches_.push_back({e.pointerId, e.position, {0, 0}, TouchPhase::Began});
                    else *touch = {e.pointerId, e.position, {0, 0}, TouchPhase::Began};
                }
                break;
            case PointerInput::Kind::Move:
                if (isTouch && touch != touches_.end()) {
                    // Deltas add up over the frame: moves from x 10 to 14 and then 20 give 4 + 6 =
                    // 10.
                    touch->deltaPosition += e.position - touch->position;
                    touch->position = e.position;
                    // A touch that began this frame stays Began even if it also moved, so readers
                    // don't miss its start.
                    if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
                }
                break;
            case PointerInput::Kind::Up:
                std::erase(held_, e.pointerId);
                if (isTouch && touch != touches_.end()) {
                    touch->deltaPosition += e.position - touch->position;
                    touch->position = e.position;
                    // The touch stays listed as Ended for this frame and leaves at the next
                    // BeginFrame. A tap queued whole within one frame shows only Ended, yet sets
                    // both mouseDown_ and mouseUp_.
                    touch->phase = TouchPhase::Ended;
                }
                break;
        }
        // The mouse, or the first touch standing in for it.
        if (e.pointerId == kMouse || e.pointerId == 0) {
            mousePosition_ = e.position;
            if (e.kind == PointerInput::Kind::Down) {
                mouseDown_ = true;
                mouseHeld_ = true;
            } else if (e.kind == PointerInput::Kind::Up) {
                mouseUp_ = true;
                mouseHeld_ = false;
            }
        }
    }
    queuedPointers_.clear();
    mouseDelta_ = mousePosition_ - mouseBefore;

    for (const auto& [name, down] : queuedKeys_) {
        if (down) {
            // Checked before the insert below, so key repeat while held doesn't count as a new
            // press.
            if (!keysHeld_.contains(name)) keysDown_.insert(name);
            keysHeld_.insert(name);
        } else {
            // A release counts only if the key was held. Press and release in one frame leave it
            // in both keysDown_ and keysUp_, but not held.
            if (keysHeld_.erase(name)) keysUp_.insert(name);
        }
    }
    queuedKeys_.clear();
}

const Touch& Input::GetTouch(int index) const {
    // Static, because the caller gets a reference that must outlive the call.
    static const Touch none{};
    if (touches_.empty()) return none;
    if (index < 0 || index >= touchCount()) return touches_.front();
    return touches_[static_cast<size_t>(index)];
}

namespace {
bool IsCancelKey(std::string_view key) { return key == "escape" || key == "AC Back" || key == "back" || key == "Cancel"; }
}  // namespace

bool Input::GetButtonDown(std::string_view button) const {
    // Each cancel key has its own press, so pressing a second one while the first is held reports
    // again.
    if (button == "Cancel") return std::any_of(keysDown_.begin(), keysDown_.end(), [](const std::string& k) { return IsCancelKey(k); });
    return GetKeyDown(button);
}

bool Input::GetButton(std::string_view button) const {
    if (button == "Cancel") return std::any_of(keysHeld_.begin(), keysHeld_.end(), [](const std::string& k) { return IsCancelKey(k); });
    return GetKey(button);
}

float Input::GetAxis(std::string_view axis) const {
    // A move of 30 reference pixels reads as 3.
    if (axis == "Mouse X") return mouseDelta_.x * 0.1f;
    if (axis == "Mouse Y") return mouseDelta_.y * 0.1f;
    return 0.0f;
}

}  // namespace engine
