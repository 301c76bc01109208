// Whole-file read and crash-safe replace helpers. Errors come back as readable text, never as
// exceptions.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// True when `candidate` is one of WriteFileAtomic's temporaries for `file`: "<file>.tmp.XXXXXX",
// a name no other writer shares, or "<file>.tmp" as older builds left it.
bool IsAtomicTemp(const std::filesystem::path& file, const std::filesystem::path& candidate);

// Removes the temporaries of `file` that no live writer holds (a writer keeps a lock on its
// temporary until it is renamed) and returns their paths. Problems are logged as warnings that
// start with `who`; one that vanished meanwhile is no problem.
std::vector<std::filesystem::path> RemoveStaleTemps(const std::filesystem::path& file, std::string_view who);

// Writes a fresh "<file>.tmp.XXXXXX" under a lock, syncs it, renames it over `file` and syncs
// the folder. On failure the temporary is removed, any old `file` is left as it was, and *error
// (if given) names the file that failed: "cannot write /x/y: No space left on device", or
// "cannot create /x/y.tmp.Ab12Cd: Permission denied".
bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text,
                     std::string* error = nullptr);

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file,
                                                  std::string* error = nullptr);
std::optional<std::string> ReadTextFile(const std::filesystem::path& file,
                                        std::string* error = nullptr);

// ReadFile() for files that must be regular, such as the store or art: a FIFO, device, socket or
// folder at the path is refused at once ("... is a FIFO, not a regular file") rather than blocking
// on it, and so is a file larger than `maxBytes`.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& file,
                                                         std::size_t maxBytes = SIZE_MAX,
                                                         std::string* error = nullptr);

}  // namespace engine
