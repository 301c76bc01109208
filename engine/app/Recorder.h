// Writes a session's raw input as a driver script: pointer presses, moves and
// releases by coordinates, keys, and the ticks between them.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Recorder {
public:
    explicit Recorder(std::string file) : file_(std::move(file)) {}
    void Tick() { ++tick_; }
    void Pointer(int kind, int pointerId, float x, float y);
    void Key(const std::string& name, bool down);
    // A driver command written as given (a restart, a clock setting, a focus change) at this tick.
    void Command(const std::string& line);
    bool Write() const;  // false (and logged) when the file cannot be written
    const std::string& Text() const { return text_; }

private:
    void Gap();
    std::string file_;
    std::string text_ = "# recorded session\n";
    std::int64_t tick_ = 0, lastTick_ = 0;
};

}  // namespace engine
