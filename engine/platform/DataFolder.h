// The application's persistent data folder. Every path from outside (save names, script
// arguments) goes through Resolve(), which keeps it inside the root.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFolder {
public:
    // Creates the folder (and parents) if missing; a failure is logged, later calls then fail.
    explicit DataFolder(std::filesystem::path root);
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    enum class LockResult { Held, Busy, Unavailable };
    // One process per folder: takes an advisory lock (flock) on the folder itself, kept for this
    // object's lifetime and dropped by the system when the process dies, so a kill never leaves
    // it locked. Busy: another live process holds it. Unavailable: the folder cannot be locked
    // (missing, or a file system without locks); *error says why.
    LockResult Lock(std::string* error = nullptr);

    // The root made absolute.
    const std::filesystem::path& Root() const { return root_; }

    // Root joined with a relative path made of '/'-separated names. Rejected (nullopt, with a
    // warning): absolute paths, any ".." name, backslashes, NUL bytes, and anything that
    // resolves through a symlink to outside the root. "" and "." give the root itself.
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

    std::optional<std::vector<std::uint8_t>> Read(std::string_view relative) const;
    std::optional<std::string> ReadText(std::string_view relative) const;
    // The parent folder must already exist; see CreateFolder().
    bool WriteAtomic(std::string_view relative, std::span<const std::uint8_t> bytes) const;
    bool WriteAtomic(std::string_view relative, std::string_view text) const;
    bool CreateFolder(std::string_view relative) const;
    // Names of the regular files (not symlinks) directly in the folder, sorted. A folder that
    // does not exist yet lists as empty without a warning.
    std::vector<std::string> ListFiles(std::string_view relativeFolder = "") const;
    // Deletes one regular file; folders are refused.
    bool Delete(std::string_view relative) const;
    bool Exists(std::string_view relative) const;

private:
    // Resolve() that also refuses the root itself, for operations that need a file.
    std::optional<std::filesystem::path> ResolveFile(std::string_view relative,
                                                     std::string_view action) const;

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    int lockFd_ = -1;
};

}  // namespace engine
