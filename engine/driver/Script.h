// Driver scripts: one command a line, words separated by spaces, "quoted
// words" with \" and \\ escapes, and # comments.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct ScriptLine {
    std::string file;
    int line = 0;
    std::vector<std::string> words;
    std::string Where() const { return file + ":" + std::to_string(line); }
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;
};

// Splits the text into lines of words; false with "FILE:LINE: ..." on an
// unterminated quote or a bad escape.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error);
bool LoadScript(const std::string& file, Script& out, std::string& error);

}  // namespace engine
