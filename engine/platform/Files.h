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

// The fixed temporary name WriteFileAtomic uses next to `file`: "<file>.tmp".
std::filesystem::path AtomicTempPath(const std::filesystem::path& file);

// Writes "<file>.tmp", syncs it, renames it over `file` and syncs the folder. On failure the
// temporary is removed, any old `file` is left as it was, and *error (if given) reads like
// "cannot write /x/y: No space left on device".
bool WriteFileAtomic(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view text,
                     std::string* error = nullptr);

std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& file,
                                                  std::string* error = nullptr);
std::optional<std::string> ReadTextFile(const std::filesystem::path& file,
                                        std::string* error = nullptr);

}  // namespace engine
