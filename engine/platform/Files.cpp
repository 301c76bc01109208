// POSIX implementation of the file helpers: write-to-temporary, fsync, rename, fsync folder.
// Temporaries carry a flock(2) from creation to rename, which the system drops when a writer dies.
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/platform/BrowserStorage.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string Describe(const char* verb, const fs::path& file, int err) {
    // The error code comes in as an argument, so later calls that change errno cannot alter the
    // message.
    return std::string("cannot ") + verb + " " + file.string() + ": " +
           std::generic_category().message(err);
}

void SetError(std::string* error, std::string message) {
    if (error != nullptr) *error = std::move(message);
}

// Closes on scope exit unless released; keeps every early return from leaking a descriptor.
class Fd {
public:
    // Takes ownership of the descriptor. A negative value from a failed open() may be held too;
    // the destructor ignores it.
    explicit Fd(int fd) : fd_(fd) {}
    // Two copies would close the same number twice, and by then it might belong to another open
    // file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Returns close()'s result; on some filesystems that is where write errors surface.
    int Close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the descriptor again even when
        // close() reports an error.
        fd_ = -1;
        return ::close(fd);
    }

private:
    int fd_;
};

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        // write() may accept only part of the data. If it takes 60 of 100 bytes, the next round
        // starts at offset 60 with 40 left. An empty buffer succeeds without a call.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

constexpr std::string_view kTempSuffix = ".tmp";
constexpr int kTempRandomChars = 6;  // what mkostemp fills in

// A temporary is exactly "<name>.tmp" or "<name>.tmp." and six more characters.
bool IsTempName(const std::string& fileName, const std::string& candidate) {
    if (!candidate.starts_with(fileName)) return false;
    const std::string_view rest = std::string_view(candidate).substr(fileName.size());
    if (rest == kTempSuffix) return true;
    return rest.size() == kTempSuffix.size() + 1 + kTempRandomChars && rest.starts_with(kTempSuffix) &&
           rest[kTempSuffix.size()] == '.';
}

// Opens a fresh temporary beside `file`, locked so that a start-up clean-up in another process
// leaves it alone. Returns -1 with errno set on failure; `temp` holds the name tried.
int CreateLockedTemp(const fs::path& file, fs::path& temp) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::string name = file.string() + std::string(kTempSuffix) + "." + std::string(kTempRandomChars, 'X');
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        temp = name;
        if (fd < 0) return -1;
        // Where the file system has no locks the save still goes ahead; the folder's lock is
        // what keeps other copies away.
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A clean-up may have taken it between creation and lock: start again with a new name.
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

bool IsAtomicTemp(const fs::path& file, const fs::path& candidate) {
    return candidate.parent_path() == file.parent_path() &&
           IsTempName(file.filename().string(), candidate.filename().string());
}

std::vector<fs::path> RemoveStaleTemps(const fs::path& file, std::string_view who) {
    std::vector<fs::path> removed;
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    const std::string fileName = file.filename().string();
    std::error_code ec;
    std::vector<fs::path> candidates;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsTempName(fileName, it->path().filename().string())) candidates.push_back(it->path());
    }
    const std::string prefix = std::string(who) + (who.empty() ? "" : ": ");
    for (const fs::path& temp : candidates) {
        // Never follow a link or block on a FIFO someone put there.
        Fd fd(::open(temp.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        if (fd.get() < 0) {
            if (errno != ENOENT) Log::Warning(prefix + Describe("remove", temp, errno));
            continue;
        }
        struct stat held {};
        if (::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode)) {
            Log::Warning(prefix + "cannot remove " + temp.string() + ": not a regular file");
            continue;
        }
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a live writer holds it
        // The writer may have renamed it to the real file before letting go.
        struct stat named {};
        if (::lstat(temp.c_str(), &named) != 0 || named.st_ino != held.st_ino || named.st_dev != held.st_dev) continue;
        if (::unlink(temp.c_str()) != 0) {
            if (errno != ENOENT) Log::Warning(prefix + Describe("remove", temp, errno));
            continue;
        }
        removed.push_back(temp);
    }
    return removed;
}

bool WriteFileAtomic(const fs::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    fs::path temp;
    const auto fail = [&](const char* verb, const fs::path& who, int err) {
        ::unlink(temp.c_str());
        SetError(error, Describe(verb, who, err));
        return false;
    };

    Fd fd(CreateLockedTemp(file, temp));
    if (fd.get() < 0) {
        // A folder that is missing or not a folder is the file's problem, not the temporary's.
        const int err = errno;
        SetError(error, err == ENOENT || err == ENOTDIR ? Describe("write", file, err) : Describe("create", temp, err));
        return false;
    }
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return fail("write", temp, errno);
    if (::fsync(fd.get()) != 0) return fail("write", temp, errno);
    // Renamed while still locked, so a clean-up never takes it for a leftover.
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail("write", file, errno);
    if (fd.Close() != 0) Log::Warning(Describe("close", file, errno));

    // The data is in place; a folder that cannot be synced only weakens durability.
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        Log::Warning(Describe("sync folder", folder, errno));
    }
    PersistBrowserStorage();  // in a web page the file is kept by the browser only from here on
    return true;
}

bool WriteFileAtomic(const fs::path& file, std::string_view text, std::string* error) {
    return WriteFileAtomic(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

namespace {

// "it is a FIFO, not a regular file"
std::string NotRegular(mode_t mode) {
    const char* kind = S_ISFIFO(mode)                     ? "a FIFO"
                       : S_ISSOCK(mode)                   ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode)   ? "a device"
                                                          : nullptr;
    return kind ? std::string("it is ") + kind + ", not a regular file" : "not a regular file";
}

std::optional<std::vector<std::uint8_t>> Read(const fs::path& file, bool regularOnly, std::size_t maxBytes,
                                              std::string* error) {
    // Opened without blocking so a FIFO without a writer cannot hang us; the type is then checked
    // on the open file, not on the name, which could change in between.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0)));
    if (fd.get() < 0) {
        const int err = errno;
        struct stat info {};
        // A socket cannot be opened at all; say what is there rather than "No such device".
        if (regularOnly && ::stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
            SetError(error, "cannot read " + file.string() + ": " + NotRegular(info.st_mode));
        } else {
            SetError(error, Describe("read", file, err));
        }
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        SetError(error, Describe("read", file, errno));
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode)) {
        SetError(error, Describe("read", file, EISDIR));
        return std::nullopt;
    }
    if (regularOnly) {
        if (!S_ISREG(info.st_mode)) {
            SetError(error, "cannot read " + file.string() + ": " + NotRegular(info.st_mode));
            return std::nullopt;
        }
        if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
            SetError(error, "cannot read " + file.string() + ": " + std::to_string(info.st_size) +
                                " bytes, more than the " + std::to_string(maxBytes) + " allowed");
            return std::nullopt;
        }
        const int flags = ::fcntl(fd.get(), F_GETFL);
        if (flags >= 0) ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    std::vector<std::uint8_t> bytes;
    if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, Describe("read", file, errno));
            return std::nullopt;
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {  // it grew while we read
            SetError(error, "cannot read " + file.string() + ": more than the " + std::to_string(maxBytes) +
                                " bytes allowed");
            return std::nullopt;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file, std::string* error) {
    return Read(file, false, SIZE_MAX, error);
}

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const fs::path& file, std::size_t maxBytes,
                                                         std::string* error) {
    return Read(file, true, maxBytes, error);
}

std::optional<std::string> ReadTextFile(const fs::path& file, std::string* error) {
    auto bytes = ReadFile(file, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
