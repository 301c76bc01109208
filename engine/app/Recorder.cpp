// Input recording. Events queued during a tick act at the start of the next
// tick, so a replay queues them at the same point between ticks.
#include "engine/app/Recorder.h"

#include <cmath>
#include <cstdio>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

void Recorder::Gap() {
    if (tick_ > lastTick_) text_ += "frames " + std::to_string(tick_ - lastTick_) + "\n";
    lastTick_ = tick_;
}

void Recorder::Pointer(int kind, int pointerId, float x, float y) {
    static const char* const kNames[] = {"down", "move", "up"};
    if (kind < 0 || kind > 2) return;
    Gap();
    char line[96];
    std::snprintf(line, sizeof line, "pointer %s %.2f %.2f %d\n", kNames[kind], static_cast<double>(x),
                  static_cast<double>(y), pointerId);
    text_ += line;
}

void Recorder::Key(const std::string& name, bool down) {
    Gap();
    text_ += std::string(down ? "keydown " : "keyup ") + "\"" + name + "\"\n";
}

void Recorder::Command(const std::string& line) {
    Gap();
    text_ += line + "\n";
}

bool Recorder::Write() const {
    std::string error;
    std::string text = text_;
    if (tick_ > lastTick_) text += "frames " + std::to_string(tick_ - lastTick_) + "\n";
    if (!WriteFileAtomic(file_, std::string_view(text), &error)) {
        Log::Error("Recording not saved: " + error);
        return false;
    }
    Log::Info("Recording saved to " + file_);
    return true;
}

}  // namespace engine
