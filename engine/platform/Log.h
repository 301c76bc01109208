// Process-wide log: every engine and game message goes through here, to stderr and to an
// in-memory ring that tests and the scripted driver can inspect.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // How many of the most recent lines Lines() and Contains() can see.
    static constexpr std::size_t kRingCapacity = 20000;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Echo to stderr is on by default.
    static void SetEcho(bool echo);
    static bool Echo();

    // Oldest first; at most kRingCapacity lines.
    static std::vector<LogLine> Lines();
    static bool Contains(std::string_view substring);
    // Counts every line since start or the last Clear(), even those the ring has dropped.
    static std::uint64_t Count(LogLevel level);
    static void Clear();

    // One listener at a time; nullptr removes it. Called after the line is recorded, outside
    // the log's lock, so it may itself query the log.
    static void SetListener(std::function<void(const LogLine&)> listener);

    static std::string_view Prefix(LogLevel level);
};

}  // namespace engine
