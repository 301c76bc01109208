// Polled input state of one frame, fed with raw pointer and key events by the
// window or the scripted driver. Screen points are in the scene's reference
// resolution, origin bottom-left. Pointer ids: mouse -1, touches 0, 1, ...;
// the first touch also drives mouse button 0.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
};

struct PointerInput {
    enum class Kind { Down, Move, Up } kind;
    int pointerId;
    Vec2 position;
};

class Input {
public:
    static constexpr int kMouse = -1;

    void QueuePointer(PointerInput::Kind kind, int pointerId, Vec2 position);
    void QueueKey(std::string_view name, bool down);
    // Mouse wheel notches (positive away from the user), summed until the next frame.
    void QueueScroll(float notches) { queuedScroll_ += notches; }
    // Applies what was queued since the last frame.
    void BeginFrame();

    Vec2 mousePosition() const { return mousePosition_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    // Wheel notches this frame; 0 without a wheel.
    float mouseScrollDelta() const { return scroll_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const;  // the first touch when out of range
    bool multiTouchEnabled = true;

    // Keys by name ("space", "d", "escape"); "Cancel" is Escape or the Android back key.
    bool GetKeyDown(std::string_view name) const { return keysDown_.contains(std::string(name)); }
    bool GetKey(std::string_view name) const { return keysHeld_.contains(std::string(name)); }
    bool GetKeyUp(std::string_view name) const { return keysUp_.contains(std::string(name)); }
    bool GetButtonDown(std::string_view button) const;
    bool GetButton(std::string_view button) const;
    // "Mouse X" / "Mouse Y": pointer movement this frame, a tenth of a pixel per unit.
    float GetAxis(std::string_view axis) const;

    // This frame's pointer events in order, for the UI event system.
    const std::vector<PointerInput>& frameEvents() const { return frameEvents_; }
    bool AnyPointerHeld() const { return !held_.empty(); }

private:
    std::vector<PointerInput> queuedPointers_;
    std::vector<std::pair<std::string, bool>> queuedKeys_;
    std::vector<PointerInput> frameEvents_;
    std::vector<Touch> touches_;
    std::vector<int> held_;  // pointer ids currently down
    Vec2 mousePosition_{0, 0}, mouseDelta_{0, 0};
    float queuedScroll_ = 0, scroll_ = 0;
    bool mouseDown_ = false, mouseHeld_ = false, mouseUp_ = false;
    std::unordered_set<std::string> keysDown_, keysHeld_, keysUp_;
};

}  // namespace engine
