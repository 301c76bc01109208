// Driver scripts: one command a line, words separated by spaces, "quoted
// words" with \" and \\ escapes, and # comments.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// The script a web page's address asks for, from its query ("a=1&script=NAME"):
// "script=NAME" names a script packaged with the game, `packaged`/NAME.play, NAME being 1 to 64
// letters, digits, '-' or '_' (nothing else can reach a file); "commands=TEXT" gives driver
// commands themselves, url-encoded, lines split by newlines. Neither: nullopt and no error.
// Both, a bad name or a bad escape: nullopt and the reason.
struct AddressScript {
    std::string name;  // what the script is called in messages
    std::string file;  // a packaged script, or
    std::string text;  // the commands themselves
};
std::optional<AddressScript> ScriptFromAddress(std::string_view query, const std::filesystem::path& packaged,
                                               std::string& error);

}  // namespace engine
