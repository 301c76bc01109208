// Data folder operations. Checks are lexical first (cheap, and independent of what exists on
// disk), then a canonical-path containment check that catches escaping symlinks.
#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <system_error>

#include "engine/platform/Files.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Printable form for log lines: NUL and other control bytes would garble them.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The cast matters where char is signed: a UTF-8 byte such as 0xc3 would be negative and
        // pass for a control byte. As it is, bytes from 0x80 up go through unchanged, and a
        // newline becomes the four characters \x0a.
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

void Reject(std::string_view relative, std::string_view why) {
    Log::Warning("data folder: rejected path \"" + Printable(relative) + "\": " + std::string(why));
}

// True when `inner` is `outer` or lies below it, comparing whole names.
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    // Comparing name by name keeps "/data/saves2" out of "/data/saves", which a plain string
    // prefix test would let in.
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        // A trailing separator shows up as an empty final name.
        if (o->empty() && std::next(o) == outer.end()) break;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

DataFolder::DataFolder(fs::path root) {
    std::error_code ec;
    root_ = fs::absolute(root, ec);
    // On an error absolute() gives an empty path, so the path as passed in is kept instead.
    if (ec) root_ = std::move(root);
    // Drop a trailing separator so Root() compares equal to the same folder written without one.
    root_ = root_.lexically_normal();
    if (!root_.has_filename() && root_ != root_.root_path()) root_ = root_.parent_path();
    // Created before the canonical path is taken, so that links in the whole of the root can be
    // resolved.
    fs::create_directories(root_, ec);
    if (ec) Log::Warning("data folder: cannot create " + root_.string() + ": " + ec.message());
    // Resolve() compares fully resolved paths, so the root needs the same form: with a root
    // reached through a symlink, root_ itself would not match its own files.
    canonicalRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) canonicalRoot_ = root_;
}

DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

DataFolder::LockResult DataFolder::Lock(std::string* error) {
    // A second open of the folder would conflict with the lock already held here and come back as
    // Busy.
    if (lockFd_ >= 0) return LockResult::Held;
    // The folder itself, not a file in it: nothing to leave behind, and it works read-only.
    // Close-on-exec, so a helper program the game starts cannot keep the lock alive.
    const int fd = ::open(root_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = "cannot open " + root_.string() + ": " + std::generic_category().message(errno);
        return LockResult::Unavailable;
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK rather than wait; a call broken off
    // by a signal is simply repeated.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first, since close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (error) *error = root_.string() + " is in use by another running copy";
            return LockResult::Busy;
        }
        if (error) *error = "cannot lock " + root_.string() + ": " + std::generic_category().message(err);
        return LockResult::Unavailable;
    }
    // Set only once the lock is taken, so a descriptor of 0 or more means the lock is held;
    // closing it in the destructor lets go.
    lockFd_ = fd;
    return LockResult::Held;
}

std::optional<fs::path> DataFolder::Resolve(std::string_view relative) const {
    // System calls take C strings and would stop at the NUL, so the name opened would differ from
    // the one checked.
    if (relative.find('\0') != std::string_view::npos) {
        Reject(relative, "contains a NUL byte");
        return std::nullopt;
    }
    if (relative.find('\\') != std::string_view::npos) {
        Reject(relative, "contains a backslash");
        return std::nullopt;
    }
    // Without this the loop below would skip the empty name before the slash and quietly read
    // "/etc/x" as "etc/x" under the root.
    if (!relative.empty() && relative.front() == '/') {
        Reject(relative, "is absolute");
        return std::nullopt;
    }
    fs::path joined = root_;
    std::string_view rest = relative;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        // The last name has no slash after it. npos + 1 wraps to 0, which would leave the rest
        // unchanged and the loop endless.
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // "a//b/./c" comes out as a, b, c. For "" and "." nothing is joined, so the result equals
        // root_ exactly, which ResolveFile() tests for.
        if (name.empty() || name == ".") continue;
        if (name == "..") {
            Reject(relative, "contains \"..\"");
            return std::nullopt;
        }
        joined /= fs::path(std::string(name));
        // A dangling link cannot be checked now and could point outside once its target exists.
        std::error_code linkError;
        // symlink_status looks at the link itself, status at what it points to. Testing after each
        // name also catches a dangling link in the middle of the path.
        if (fs::is_symlink(fs::symlink_status(joined, linkError)) &&
            !fs::exists(fs::status(joined, linkError))) {
            Reject(relative, "goes through a dangling symlink");
            return std::nullopt;
        }
    }
    std::error_code ec;
    // Resolves the part that exists and appends the rest, so a file still to be written passes
    // too.
    const fs::path real = fs::weakly_canonical(joined, ec);
    if (ec) {
        Reject(relative, "cannot be resolved: " + ec.message());
        return std::nullopt;
    }
    if (!IsWithin(real, canonicalRoot_)) {
        Reject(relative, "leads outside the data folder");
        return std::nullopt;
    }
    return joined;
}

std::optional<fs::path> DataFolder::ResolveFile(std::string_view relative,
                                                std::string_view action) const {
    auto path = Resolve(relative);
    if (path && *path == root_) {
        Reject(relative, "names the data folder itself, " + std::string(action) + " needs a file");
        return std::nullopt;
    }
    return path;
}

std::optional<std::vector<std::uint8_t>> DataFolder::Read(std::string_view relative) const {
    const auto path = ResolveFile(relative, "read");
    if (!path) return std::nullopt;
    std::string error;
    auto bytes = ReadRegularFile(*path, SIZE_MAX, &error);
    if (!bytes) Log::Warning("data folder: " + error);
    return bytes;
}

std::optional<std::string> DataFolder::ReadText(std::string_view relative) const {
    auto bytes = Read(relative);
    // Nullopt means the read failed; an empty file read successfully is an empty string.
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool DataFolder::WriteAtomic(std::string_view relative, std::span<const std::uint8_t> bytes) const {
    const auto path = ResolveFile(relative, "write");
    if (!path) return false;
    std::string error;
    if (!WriteFileAtomic(*path, bytes, &error)) {
        Log::Warning("data folder: " + error);
        return false;
    }
    return true;
}

bool DataFolder::WriteAtomic(std::string_view relative, std::string_view text) const {
    return WriteAtomic(relative,
                       std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool DataFolder::CreateFolder(std::string_view relative) const {
    const auto path = Resolve(relative);
    if (!path) return false;
    std::error_code ec;
    // The return value is false for a folder that already exists, so success is judged by the
    // error code and the directory test instead.
    fs::create_directories(*path, ec);
    if (ec || !fs::is_directory(*path, ec)) {
        Log::Warning("data folder: cannot create folder " + path->string() + ": " +
                     (ec ? ec.message() : std::string("a file is in the way")));
        return false;
    }
    return true;
}

std::vector<std::string> DataFolder::ListFiles(std::string_view relativeFolder) const {
    std::vector<std::string> names;
    const auto path = Resolve(relativeFolder);
    if (!path) return names;
    std::error_code ec;
    const fs::file_status status = fs::status(*path, ec);
    if (status.type() == fs::file_type::not_found) return names;
    if (!fs::is_directory(status)) {
        Log::Warning("data folder: cannot list " + path->string() + ": not a folder");
        return names;
    }
    fs::directory_iterator it(*path, ec);
    // A failed increment ends the loop, and the names gathered so far are still returned. Errors
    // on a single entry go to their own code, so they skip only that entry.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        // is_regular_file follows links, so a link to a file has to be excluded separately.
        if (it->is_regular_file(entryError) && !it->is_symlink(entryError)) {
            names.push_back(it->path().filename().string());
        }
    }
    if (ec) Log::Warning("data folder: cannot list " + path->string() + ": " + ec.message());
    // Directory order is unspecified. The sort is by bytes: "save10" comes before "save2".
    std::sort(names.begin(), names.end());
    return names;
}

bool DataFolder::Delete(std::string_view relative) const {
    const auto path = ResolveFile(relative, "delete");
    if (!path) return false;
    std::error_code ec;
    const fs::file_status status = fs::status(*path, ec);
    // fs::remove would also take an empty folder, so this test is what refuses folders.
    if (!fs::is_regular_file(status)) {
        Log::Warning("data folder: cannot delete " + path->string() + ": " +
                     (fs::exists(status) ? "not a regular file" : "no such file"));
        return false;
    }
    if (!fs::remove(*path, ec)) {
        Log::Warning("data folder: cannot delete " + path->string() + ": " + ec.message());
        return false;
    }
    // In a browser the folder is only a copy in memory; unless the deletion is passed on, the file
    // would be back after a reload.
    PersistBrowserStorage();
    return true;
}

bool DataFolder::Exists(std::string_view relative) const {
    const auto path = Resolve(relative);
    if (!path) return false;
    std::error_code ec;
    // True for folders as well as files; a failed check counts as absent, like a rejected path.
    return fs::exists(*path, ec);
}

}  // namespace engine
