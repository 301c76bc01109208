// The script a web page's address names: only packaged scripts by a plain name, or the
// commands themselves; nothing in the address reaches any other file.
#include <gtest/gtest.h>

#include <string>

#include "engine/driver/Script.h"

namespace {

TEST(AddressScript, ReadsTheQuery) {
    struct Case {
        const char* query;
        const char* file;      // expected packaged file, or
        const char* text;      // expected commands, or
        const char* problem;   // part of the error; all empty: no script asked for
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"?lang=en&x", "", "", ""},
        {"?script=web-progress", "/assets/web-scripts/web-progress.play", "", ""},
        {"lang=en&script=Check_2", "/assets/web-scripts/Check_2.play", "", ""},
        {"?commands=wait%201%0Aexpect+scene+Intro", "", "wait 1\nexpect scene Intro", ""},
        {"?commands=tap%20%22A%2FB%22", "", "tap \"A/B\"", ""},
        {"?script=../../etc/passwd", "", "", "not the name of a packaged script"},
        {"?script=%2Fetc%2Fpasswd", "", "", "not the name of a packaged script"},
        {"?script=a.play", "", "", "not the name of a packaged script"},
        {"?script=", "", "", "not the name of a packaged script"},
        {"?script=a&script=b", "", "", "twice"},
        {"?script=a&commands=wait%201", "", "", "both"},
        {"?commands=wait%2", "", "", "bad %-escape"},
        {"?commands=wait%zz", "", "", "bad %-escape"},
        {"?commands=a%00b", "", "", "bad %-escape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        std::string error;
        const auto got = engine::ScriptFromAddress(c.query, "/assets/web-scripts", error);
        if (*c.problem) {
            EXPECT_FALSE(got.has_value());
            EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        } else if (!*c.file && !*c.text) {
            EXPECT_FALSE(got.has_value());
            EXPECT_EQ(error, "");
        } else {
            ASSERT_TRUE(got.has_value()) << error;
            EXPECT_EQ(got->file, c.file);
            EXPECT_EQ(got->text, c.text);
        }
    }
}

}  // namespace
