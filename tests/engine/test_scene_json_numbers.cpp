// JSON text with a number beyond a double's range is a refused file, not a crash:
// the parser reports it as out of range rather than as a syntax error.
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"

namespace {

TEST(SceneJsonText, NumberBeyondADoubleIsRefusedWithTheFileName) {
    for (const char* text : {R"({"objects": [{"name": "A", "position": [1e400, 0]}]})", "1e739", "[-1e99999]"}) {
        engine::Json out;
        std::string error;
        EXPECT_FALSE(engine::ParseJsonText(text, "scenes/Big.json", out, error)) << text;
        EXPECT_TRUE(error.starts_with("scenes/Big.json: number overflow parsing '")) << error;
    }
}

TEST(SceneJsonText, SyntaxErrorsStillNameLineAndColumn) {
    engine::Json out;
    std::string error;
    EXPECT_FALSE(engine::ParseJsonText("{\n  \"a\": ,\n}", "scenes/Bad.json", out, error));
    EXPECT_TRUE(error.starts_with("scenes/Bad.json:2:")) << error;
}

}  // namespace
