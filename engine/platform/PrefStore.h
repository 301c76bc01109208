// Persistent key-value preferences (ints, floats, strings by text key), saved atomically to one
// text file. A file that cannot be read back is set aside as evidence, never overwritten.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Clock;

class PrefStore {
public:
    // Nothing is read until Load(). `clock`, if given, must outlive the store; it stamps the
    // names of set-aside corrupt files (system local time otherwise).
    explicit PrefStore(std::filesystem::path file, const Clock* clock = nullptr);

    // Replaces the in-memory store with the file's contents. A missing file is an empty store;
    // an unreadable or malformed one, or anything but a regular file (a FIFO is never waited on),
    // is renamed to "<file>.corrupt-YYYYMMDD-HHMMSS[-N]" and the store starts empty. Temporaries
    // a killed write left are deleted; those a live writer holds are not.
    void Load();
    // Load() without the file: replaces the store with `text` in the file format. Malformed
    // text leaves the store empty and returns the reason.
    std::optional<std::string> LoadText(std::string_view text);
    // What Save() writes.
    std::string ToText() const;

    bool HasKey(std::string_view key) const;
    // A key of another type than asked for gives the default.
    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    std::string GetString(std::string_view key, std::string def = "") const;

    // Replaces both value and type.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the whole store if anything changed since the last Load()/Save(), or if the file
    // does not exist. On failure logs an error naming the file, stays dirty and returns false.
    bool Save();
    bool Dirty() const { return dirty_; }
    // Saves that failed since construction, and the error line of the first.
    int FailedSaves() const { return failedSaves_; }
    const std::string& FirstFailure() const { return firstFailure_; }

    const std::filesystem::path& File() const { return file_; }
    std::vector<std::string> Keys() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Put(std::string_view key, Value value);
    void SetAside(const std::string& reason);

    std::filesystem::path file_;
    const Clock* clock_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    int failedSaves_ = 0;
    std::string firstFailure_;
};

}  // namespace engine
