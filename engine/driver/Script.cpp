// Tokenising driver scripts.
#include "engine/driver/Script.h"

#include <cctype>
#include <sstream>

#include "engine/platform/Files.h"

namespace engine {

namespace {

// After the command, a word like "#ff8800ff" is a colour (expect pixel), not a comment.
bool IsColourWord(const std::string& raw, size_t at, bool lineHasWords) {
    return lineHasWords && at + 1 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[at + 1]));
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
    out.file = file;
    out.lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine line{file, number, {}};
        size_t i = 0;
        while (i < raw.size()) {
            const char c = raw[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            if (c == '#' && !IsColourWord(raw, i, !line.words.empty())) break;
            std::string word;
            if (c == '"') {
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    const char d = raw[i++];
                    if (d == '"') {
                        closed = true;
                        break;
                    }
                    if (d == '\\') {
                        if (i >= raw.size() || (raw[i] != '"' && raw[i] != '\\' && raw[i] != 'n')) {
                            error = line.Where() + ": bad escape in quoted text (use \\\" \\\\ or \\n)";
                            return false;
                        }
                        const char e = raw[i++];
                        word += e == 'n' ? '\n' : e;
                    } else {
                        word += d;
                    }
                }
                if (!closed) {
                    error = line.Where() + ": unterminated quoted text";
                    return false;
                }
            } else {
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') word += raw[i++];
            }
            line.words.push_back(std::move(word));
        }
        if (!line.words.empty()) out.lines.push_back(std::move(line));
    }
    return true;
}

bool LoadScript(const std::string& file, Script& out, std::string& error) {
    const auto text = ReadTextFile(file);
    if (!text) {
        error = file + ": cannot read the script";
        return false;
    }
    return ParseScript(*text, file, out, error);
}

}  // namespace engine
