// The stand-ins the web build uses where its standard library has no float from_chars and
// to_chars: built and checked here against the desktop's standard ones.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Portable.h"

namespace {

using engine::portable::FloatFromChars;
using engine::portable::FloatToChars;

// Runs the portable float parser and writer beside std::from_chars and std::to_chars on the same
// inputs. Parsing must give the same error code, and on success the same value and stopping point.
// Written text must read back to the same float, which also puts the parser to work on the
// writer's output.
struct ParseCase {
    const char* text;
    bool ok;
    float value;
    std::size_t used;  // characters taken
};

TEST(PortableFloats, ParsesAsFromCharsDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    // Parsing stops at the first character that does not fit: "0x10" is read as 0 with one
    // character taken, since no hex prefix is known. Leading blanks and a plus sign are refused.
    // The last two rows are well formed but lie outside the range of a float.
    const ParseCase cases[] = {
        {"0.25", true, 0.25f, 4},  {"-3", true, -3.0f, 2},       {"1e3", true, 1000.0f, 3},
        {".5", true, 0.5f, 2},     {"2.5xyz", true, 2.5f, 3},    {"inf", true, inf, 3},
        {"", false, 0, 0},         {"-", false, 0, 0},            {" 1", false, 0, 0},
        {"+1", false, 0, 0},       {"0x10", true, 0.0f, 1},         {"abc", false, 0, 0},
        {"1e60", false, 0, 4},     {"1e-60", false, 0, 5},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        // 7 is not the value of any row, so an untouched output can be told from a written one.
        float got = 7.0f, want = 7.0f;
        const char* end = c.text + std::strlen(c.text);
        const auto ours = FloatFromChars(c.text, end, got);
        const auto std = std::from_chars(c.text, end, want);
        EXPECT_EQ(ours.ec == std::errc{}, c.ok);
        EXPECT_EQ(ours.ec, std.ec);
        if (c.ok) {
            EXPECT_EQ(got, c.value);
            EXPECT_EQ(static_cast<std::size_t>(ours.ptr - c.text), c.used);
            EXPECT_EQ(ours.ptr, std.ptr);
        } else {
            EXPECT_EQ(got, 7.0f) << "a refused text leaves the value alone";
        }
    }
    float nan = 0;
    EXPECT_EQ(FloatFromChars("nan", "nan" + 3, nan).ec, std::errc{});
    // NaN compares unequal even to itself, so it cannot go through the table's equality check.
    EXPECT_TRUE(std::isnan(nan));
}

TEST(PortableFloats, WritesTheShortestTextThatReadsBack) {
    const float values[] = {0.0f, 0.1f, 1.0f / 3.0f, -2.5f, 1e-7f, 3.4e38f, 16777217.0f, 123456.789f,
                            std::numeric_limits<float>::denorm_min()};
    for (const float v : values) {
        char ours[64], std[64];
        const auto a = FloatToChars(ours, ours + sizeof ours, v);
        const auto b = std::to_chars(std, std + sizeof std, v);
        ASSERT_EQ(a.ec, std::errc{});
        const std::string text(ours, a.ptr);
        SCOPED_TRACE(text);
        float back = 0;
        ASSERT_EQ(FloatFromChars(ours, a.ptr, back).ec, std::errc{});
        EXPECT_EQ(back, v);
        // As short as the standard's shortest form (the two may differ in notation only).
        auto digits = [](const char* first, const char* last) {
            // Counts the digits 1 to 9 ahead of any exponent, so zeros that depend on notation
            // drop out: 100000 and 1e+05 both count as 1.
            int n = 0;
            for (const char* p = first; p != last && *p != 'e'; ++p) n += *p >= '1' && *p <= '9' ? 1 : 0;
            return n;
        };
        EXPECT_LE(digits(ours, a.ptr), digits(std, b.ptr));
    }
    // Even ".125" needs four characters, so three cannot hold the value in any notation.
    char small[3];
    EXPECT_EQ(FloatToChars(small, small + sizeof small, 0.125f).ec, std::errc::value_too_large);
}

}  // namespace
