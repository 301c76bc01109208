// Process-wide log storage: a bounded ring of recent lines, per-level counters and an optional
// listener, all behind one mutex.
#include "engine/platform/Log.h"

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    // Guards every other field of this struct.
    std::mutex mutex;
    std::deque<LogLine> ring;
    // One slot per LogLevel, addressed by Index(). A new level needs a larger array.
    std::array<std::uint64_t, 3> counts{};
    bool echo = true;
    // Shared so a listener being replaced mid-call stays alive until that call returns.
    std::shared_ptr<std::function<void(const LogLine&)>> listener;
};

// The one piece of process-wide mutable state the engine allows.
LogState& State() {
    // Built on first use, with thread-safe initialization, so logging also works from constructors
    // of other static objects.
    static LogState state;
    return state;
}

std::size_t Index(LogLevel level) { return static_cast<std::size_t>(level); }

}  // namespace

std::string_view Log::Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    // Reached only by a value outside the enumerators, for example from a cast.
    return "[?] ";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Built before locking to keep the locked section short. The ring gets a copy, and this one
    // stays valid for the listener even if the ring drops its own.
    LogLine line{level, std::string(text)};
    std::shared_ptr<std::function<void(const LogLine&)>> listener;
    {
        std::lock_guard lock(state.mutex);
        if (state.echo) {
            std::string out;
            out.reserve(Prefix(level).size() + text.size() + 1);
            // The whole line goes out in one call under the lock, so lines from different threads
            // do not mix and stderr has the same order as the ring.
            out.append(Prefix(level)).append(text).push_back('\n');
            std::fwrite(out.data(), 1, out.size(), stderr);
        }
        ++state.counts[Index(level)];
        // Dropping the oldest line before adding keeps the ring at kRingCapacity or below; counts
        // is not reduced.
        if (state.ring.size() == kRingCapacity) state.ring.pop_front();
        state.ring.push_back(line);
        listener = state.listener;
    }
    // The mutex is not recursive, so a listener that calls back into Log would deadlock if it ran
    // inside the block above.
    if (listener) (*listener)(line);
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

bool Log::Echo() {
    std::lock_guard lock(State().mutex);
    return State().echo;
}

std::vector<LogLine> Log::Lines() {
    std::lock_guard lock(State().mutex);
    // Returns a copy taken under the lock, which later logging does not change.
    return {State().ring.begin(), State().ring.end()};
}

bool Log::Contains(std::string_view substring) {
    std::lock_guard lock(State().mutex);
    for (const LogLine& line : State().ring) {
        // Only the message text is searched; the level prefix is not part of it.
        if (line.text.find(substring) != std::string::npos) return true;
    }
    return false;
}

std::uint64_t Log::Count(LogLevel level) {
    std::lock_guard lock(State().mutex);
    return State().counts[Index(level)];
}

void Log::Clear() {
    std::lock_guard lock(State().mutex);
    // Empties the ring and the counters. The echo setting and the listener stay.
    State().ring.clear();
    State().counts = {};
}

void Log::SetListener(std::function<void(const LogLine&)> listener) {
    std::lock_guard lock(State().mutex);
    if (listener) {
        State().listener = std::make_shared<std::function<void(const LogLine&)>>(std::move(listener));
    } else {
        // An empty function is stored as a null pointer, so Write() has one thing to test and does
        // not call an empty std::function, which would throw.
        State().listener.reset();
    }
}

}  // namespace engine
