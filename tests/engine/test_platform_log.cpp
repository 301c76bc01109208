// Tests for the process-wide log: stderr echo, the bounded ring, counters and the listener.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Log is static state shared by the whole process, so the fixture clears it on both sides of a
// test and puts the echo setting back. A logged line is echoed to stderr if echo is on, stored in
// a bounded ring, counted by level and handed to the listener. The tests follow a line along each
// of these routes and check where they differ, such as counts that outlive the lines dropped from
// the ring.
class PlatformLog : public ::testing::Test {
protected:
    void SetUp() override {
        wasEcho_ = Log::Echo();
        Log::Clear();
    }
    void TearDown() override {
        // The listeners capture locals of the test body by reference, and those are gone by now,
        // so a later log call must not reach them.
        Log::SetListener(nullptr);
        Log::SetEcho(wasEcho_);
        Log::Clear();
    }
    bool wasEcho_ = true;
};

TEST_F(PlatformLog, EchoesWithLevelPrefixUnlessEchoIsOff) {
    Log::SetEcho(true);
    ::testing::internal::CaptureStderr();
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    Log::SetEcho(false);
    Log::Info("silent");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[info] one\n[warning] two\n[error] three\n");
    EXPECT_TRUE(Log::Contains("silent"));  // Echo off still records.
}

TEST_F(PlatformLog, RecordsLinesInOrderAndCountsPerLevel) {
    Log::SetEcho(false);
    Log::Info("a");
    Log::Error("b");
    Log::Warning("c");
    Log::Error("d");
    const std::vector<LogLine> lines = Log::Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "a");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(lines[3].text, "d");
    EXPECT_EQ(Log::Count(LogLevel::Info), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_TRUE(Log::Contains("c"));
    EXPECT_FALSE(Log::Contains("zz"));

    // Clearing covers the lines, the counters and what Contains can find.
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_FALSE(Log::Contains("a"));
}

TEST_F(PlatformLog, RingKeepsNewestLinesWhileCountsKeepEverything) {
    Log::SetEcho(false);
    const std::size_t extra = 5;
    for (std::size_t i = 0; i < Log::kRingCapacity + extra; ++i) {
        Log::Warning("line " + std::to_string(i));
    }
    const std::vector<LogLine> lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::kRingCapacity);
    EXPECT_EQ(lines.front().text, "line " + std::to_string(extra));
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Log::kRingCapacity + extra - 1));
    EXPECT_FALSE(Log::Contains("line 0"));  // Dropped lines are out of search reach.
    EXPECT_EQ(Log::Count(LogLevel::Warning), Log::kRingCapacity + extra);
}

TEST_F(PlatformLog, ListenerSeesEachLineAndMayQueryTheLog) {
    Log::SetEcho(false);
    std::vector<std::string> seen;
    std::size_t linesSeenInside = 0;
    Log::SetListener([&](const LogLine& line) {
        seen.push_back(line.text);
        // Would deadlock if the listener ran under the log's lock.
        linesSeenInside = Log::Lines().size();
    });
    Log::Info("x");
    Log::Error("y");
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y"}));
    // The last call came from "y" and already saw two lines, so a line is recorded before its
    // listener runs.
    EXPECT_EQ(linesSeenInside, 2u);

    Log::SetListener(nullptr);
    Log::Info("z");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(PlatformLog, ListenerMayReplaceItselfWhileRunning) {
    Log::SetEcho(false);
    int firstCalls = 0;
    int secondCalls = 0;
    Log::SetListener([&](const LogLine&) {
        ++firstCalls;
        // This replaces the listener that is still executing. The new one takes effect from the
        // next line: "a" goes to the first, "b" to the second.
        Log::SetListener([&](const LogLine&) { ++secondCalls; });
    });
    Log::Info("a");
    Log::Info("b");
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(secondCalls, 1);
}

}  // namespace
}  // namespace engine
