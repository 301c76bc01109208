// Preference store and its file format.
//
// File format, UTF-8-agnostic text, every line ending in '\n':
//
//   pinewander-prefs<TAB>1
//   <type><TAB><key><TAB><value>      one line per entry, keys in sorted order
//   end<TAB><number of entries>
//
// <type> is 'i' (int, decimal), 'f' (float, shortest text that reads back bit-exact, or
// "nan"/"inf"/"-inf") or 's' (string). Keys and values are stored as raw bytes with four
// escapes: "\\" for backslash, "\t" tab, "\n" newline, "\r" carriage return; no other escape
// exists, and none of those four bytes may appear raw. Nothing may follow the end line; its
// count catches a file cut short at a line boundary. Any deviation makes the whole file corrupt.
#include "engine/platform/PrefStore.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <system_error>

#include "engine/core/Portable.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The name, tab and version are compared as one string against the whole first line, so a file
// whose version reads 2 is refused as an unknown header.
constexpr std::string_view kHeader = "pinewander-prefs\t1";
constexpr std::string_view kEnd = "end\t";
// Far beyond any real store; a larger file is not read into memory at all.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// Once this has run, a raw tab or newline in the text can only be a separator, which lets Parse
// split lines and fields first and unescape afterwards.
void AppendEscaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c; break;
        }
    }
}

// Inverse of AppendEscaped. Parse has already split on newlines and tabs, so carriage return is
// the one forbidden raw byte left to look for here.
std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the character after the backslash; a backslash that ends the text has nothing
        // to escape and is refused before text[i] could read past the end.
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// The whole text must be used up: "12x" stops with ptr short of end and gives nullopt, as does an
// empty text.
template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = FromChars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end || text.empty()) return std::nullopt;
    return value;
}

template <typename T>
std::string FormatNumber(T value) {
    char buffer[64];
    const auto [ptr, ec] = ToChars(buffer, buffer + sizeof buffer, value);
    (void)ec;  // 64 bytes always suffice for an int or a float.
    // Built from the range up to ptr, so the buffer needs no terminating zero.
    return std::string(buffer, ptr);
}

// Parses the whole file into `out`; on failure returns a short reason naming the line.
std::optional<std::string> Parse(std::string_view text,
                                 std::map<std::string, std::variant<int, float, std::string>,
                                          std::less<>>& out) {
    if (text.empty()) return "file is empty";
    // Besides catching a cut-off file, this guarantees that every find('\n') in the loop below
    // succeeds, so newline + 1 never goes past the text.
    if (text.back() != '\n') return "last line is cut short";
    std::size_t lineNumber = 0;
    std::size_t entries = 0;
    bool ended = false;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline + 1);
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // Tested before anything else in the line, so even a blank line or a second end line is
        // refused.
        if (ended) return where + "text after the end line";
        if (lineNumber == 1) {
            if (line != kHeader) return where + "unknown header";
            continue;
        }
        // No entry can be mistaken for the end line, because an entry has its first tab right
        // after a single type character.
        if (line.starts_with(kEnd)) {
            const auto count = ParseNumber<std::size_t>(line.substr(kEnd.size()));
            if (!count) return where + "bad entry count";
            // With three entries written and one line lost, the end line says 3 while entries is
            // 2, and the file is rejected.
            if (*count != entries) {
                return where + "end line counts " + std::to_string(*count) + " entries, file has " +
                       std::to_string(entries);
            }
            ended = true;
            continue;
        }
        const std::size_t tab1 = line.find('\t');
        const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
        // The type must be exactly one character and there must be exactly two tabs. For "i", tab,
        // "coins", tab, "5" the tabs are at 1 and 7, so the key is the 5 characters from 2 and the
        // value starts at 8. This check also makes line[0] valid below.
        if (tab1 != 1 || tab2 == std::string_view::npos ||
            line.find('\t', tab2 + 1) != std::string_view::npos) {
            return where + "not an entry";
        }
        auto key = Unescape(line.substr(2, tab2 - 2));
        auto raw = Unescape(line.substr(tab2 + 1));
        if (!key || !raw) return where + "bad escape";
        std::variant<int, float, std::string> value;
        switch (line[0]) {
            case 'i': {
                const auto number = ParseNumber<int>(*raw);
                if (!number) return where + "bad int";
                value = *number;
                break;
            }
            case 'f': {
                const auto number = ParseNumber<float>(*raw);
                if (!number) return where + "bad float";
                value = *number;
                break;
            }
            case 's': value = std::move(*raw); break;
            default: return where + "unknown type";
        }
        // emplace never replaces an existing key, so a repeated one shows up as a failed insert.
        // The order of the keys is not checked on reading.
        if (!out.emplace(std::move(*key), std::move(value)).second) return where + "duplicate key";
        ++entries;
    }
    if (!ended) return "end line is missing";
    return std::nullopt;
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    // Bitwise for floats, so -0 replaces 0 and NaN replaces NaN without counting as a change.
    if (std::holds_alternative<float>(a) && std::holds_alternative<float>(b)) {
        return BitCast<std::uint32_t>(std::get<float>(a)) ==
               BitCast<std::uint32_t>(std::get<float>(b));
    }
    // Variants of different types compare unequal, so int 1 and float 1 count as a change.
    return a == b;
}

}  // namespace

PrefStore::PrefStore(fs::path file, const Clock* clock) : file_(std::move(file)), clock_(clock) {}

void PrefStore::Load() {
    values_.clear();
    dirty_ = false;
    std::error_code ec;

    // Done before the file itself is looked at, so leftovers are cleared even when no preferences
    // file exists yet.
    for (const fs::path& temp : RemoveStaleTemps(file_, "preferences")) {
        Log::Warning("preferences: removed " + temp.string() + " left by an interrupted save");
    }

    // Looks at the link itself rather than its target: a dangling link is not taken for a missing
    // file, but fails to read below and is set aside.
    const fs::file_status status = fs::symlink_status(file_, ec);
    if (status.type() == fs::file_type::not_found) return;

    std::string error;
    const auto bytes = ReadRegularFile(file_, kMaxFileBytes, &error);
    if (!bytes) {
        SetAside(error);
        return;
    }
    const std::string text(bytes->begin(), bytes->end());
    if (const auto reason = LoadText(text)) SetAside(*reason);
}

std::optional<std::string> PrefStore::LoadText(std::string_view text) {
    values_.clear();
    dirty_ = false;
    auto reason = Parse(text, values_);
    // Parse fills values_ as it goes, so entries read before the bad line have to be dropped
    // again.
    if (reason) values_.clear();
    return reason;
}

// Deals only with the file on disk; both paths in Load() reach it with values_ already empty.
void PrefStore::SetAside(const std::string& reason) {
    const DateTime now = clock_ != nullptr ? clock_->Now() : SystemLocalNow();
    // For a four-digit year the stamp takes 24 characters plus the terminating zero, such as
    // ".corrupt-20240131-090507".
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, ".corrupt-%04d%02d%02d-%02d%02d%02d", now.year, now.month,
                  now.day, now.hour, now.minute, now.second);
    fs::path aside = file_;
    aside += stamp;
    std::error_code ec;
    // A POSIX rename replaces an existing target, so a free name is found first. A second corrupt
    // file within the same second gets "-2", the next "-3"; each try starts again from file_ so
    // that suffixes don't pile up.
    for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = file_;
        aside += std::string(stamp) + "-" + std::to_string(n);
    }
    fs::rename(file_, aside, ec);
    if (ec) {
        Log::Error("preferences file " + file_.string() + " is unusable (" + reason +
                   ") and could not be moved to " + aside.string() + ": " + ec.message() +
                   "; starting empty");
        return;
    }
    Log::Error("preferences file " + file_.string() + " is unusable (" + reason + "); moved to " +
               aside.string() + ", starting empty");
}

// True whatever type the value has, so a getter for another type can still return its default for
// this key.
bool PrefStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PrefStore::GetInt(std::string_view key, int def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    // Null when the entry holds another type; nothing is converted, so a stored float is not
    // readable as an int.
    const int* value = std::get_if<int>(&it->second);
    return value != nullptr ? *value : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* value = std::get_if<float>(&it->second);
    return value != nullptr ? *value : def;
}

std::string PrefStore::GetString(std::string_view key, std::string def) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : def;
}

// The setters all come through here. The store becomes dirty only for a new key or a different
// value or type, so setting the same value again causes no write on the next Save().
void PrefStore::Put(std::string_view key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (!SameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

void PrefStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PrefStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// Deleting a key that isn't there leaves dirty_ alone, as does DeleteAll() on an empty store.
void PrefStore::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

// The map keeps keys sorted, so equal contents give equal text whatever order they were set in.
// Numbers go in unescaped, since their text has no tab, newline or backslash.
std::string PrefStore::ToText() const {
    std::string text;
    text.append(kHeader).push_back('\n');
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) {
            text += "i\t";
            AppendEscaped(text, key);
            text += '\t';
            text += FormatNumber(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            text += "f\t";
            AppendEscaped(text, key);
            text += '\t';
            text += FormatNumber(*f);
        } else {
            text += "s\t";
            AppendEscaped(text, key);
            text += '\t';
            AppendEscaped(text, std::get<std::string>(value));
        }
        text += '\n';
    }
    // Counts entries only, not the header or this line, to match what Parse compares; an empty
    // store ends with 0.
    text.append(kEnd).append(std::to_string(values_.size())).push_back('\n');
    return text;
}

bool PrefStore::Save() {
    std::error_code ec;
    // A clean store is still written when the file is missing, so the first Save() creates a file
    // even with no entries.
    if (!dirty_ && fs::exists(file_, ec)) return true;
    std::string error;
    if (!WriteFileAtomic(file_, ToText(), &error)) {
        const std::string message = "preferences not saved to " + file_.string() + ": " + error;
        Log::Error(message);
        // The old count is tested, so only the first failure sets the message. A later successful
        // save resets neither.
        if (failedSaves_++ == 0) firstFailure_ = message;
        return false;
    }
    // Cleared only after the write succeeded, so a failed save is tried again by the next call.
    dirty_ = false;
    return true;
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
