// Tokenising driver scripts.
#include "engine/driver/Script.h"

#include <cctype>
#include <sstream>

#include "engine/platform/Files.h"

namespace engine {

namespace {

// After the command, a word like "#ff8800ff" is a colour (expect pixel), not a comment.
bool IsColourWord(const std::string& raw, size_t at, bool lineHasWords) {
    // Only the character after # is tested, and only once the line has a word: "#ff8800ff" stays a
    // word there, while "# note" or a # that opens the line starts a comment.
    return lineHasWords && at + 1 < raw.size() && std::isxdigit(static_cast<unsigned char>(raw[at + 1]));
}

}  // namespace

// Scans each line once, left to right, collecting words. It stops at the first error, so after a
// false return `out` still holds the lines parsed before the bad one.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
    out.file = file;
    out.lines.clear();
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before anything is skipped, so blank and comment lines keep the reported numbers
        // in step with the text.
        ++number;
        // getline splits at \n only; without this, text with \r\n endings would leave a \r on the
        // last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine line{file, number, {}};
        size_t i = 0;
        while (i < raw.size()) {
            const char c = raw[i];
            if (c == ' ' || c == '\t') {
                ++i;
                continue;
            }
            // Reached only where a word would begin, so a # inside one, as in a#b, is ordinary
            // text.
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
                        // The bounds test comes first because a backslash may be the last
                        // character of the line.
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
                // Quoted text cannot run on to the next line, since each line is scanned by
                // itself; a line break inside a word is written \n.
                if (!closed) {
                    error = line.Where() + ": unterminated quoted text";
                    return false;
                }
            } else {
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') word += raw[i++];
            }
            // Pushed even when empty, so "" counts as a word and can be passed as an argument.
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

namespace {

// %XX escapes and '+' for a space, as a form in an address writes them.
std::optional<std::string> UrlDecode(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            auto hex = [](char h) {
                return h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            };
            // Both digits must be present: "%41" gives 4 * 16 + 1 = 65, 'A', while "%4" at the end
            // is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int hi = hex(text[i + 1]), lo = hex(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            const char decoded = static_cast<char>(hi * 16 + lo);
            if (decoded == '\0') return std::nullopt;
            out += decoded;
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

bool IsScriptName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    return true;
}

}  // namespace

std::optional<AddressScript> ScriptFromAddress(std::string_view query, const std::filesystem::path& packaged,
                                               std::string& error) {
    // Callers tell "nothing asked for" from a failure by the error text, so an old message must
    // not survive.
    error.clear();
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    std::optional<std::string> name, commands;
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Advances before the `continue` below; otherwise an unrelated key would loop forever.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const size_t eq = pair.find('=');
        const std::string_view key = pair.substr(0, eq);
        if (key != "script" && key != "commands") continue;
        // A key without '=' counts as an empty value: "script" then fails the name check, while
        // "commands" gives an empty script.
        auto value = UrlDecode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
        if (!value) {
            error = "the address's " + std::string(key) + " has a bad %-escape";
            return std::nullopt;
        }
        // Tests whether a value was set, not whether it is empty, so "script=&script=a" is also a
        // repeat.
        if ((key == "script" ? name : commands).has_value()) {
            error = "the address gives " + std::string(key) + " twice";
            return std::nullopt;
        }
        (key == "script" ? name : commands) = std::move(*value);
    }
    if (name && commands) {
        error = "the address gives both script and commands; one of them, please";
        return std::nullopt;
    }
    if (name) {
        // Must come before the path is built: with no dots or slashes allowed, the name cannot
        // step out of `packaged`.
        if (!IsScriptName(*name)) {
            error = "the address's script \"" + *name + "\" is not the name of a packaged script (letters, digits, - and _)";
            return std::nullopt;
        }
        return AddressScript{*name, (packaged / (*name + ".play")).string(), {}};
    }
    if (commands) return AddressScript{"address", {}, *commands};
    return std::nullopt;
}

}  // namespace engine
