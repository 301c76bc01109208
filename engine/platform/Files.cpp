// POSIX implementation of the file helpers: write-to-temporary, fsync, rename, fsync folder.
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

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

}  // namespace

fs::path AtomicTempPath(const fs::path& file) {
    fs::path temp = file;
    // += extends the file name where /= would add a folder level. The temporary therefore sits
    // beside the target, which rename() needs because it cannot cross filesystems.
    // PrefStore::Load() uses the same fixed name to find leftovers.
    temp += ".tmp";
    return temp;
}

bool WriteFileAtomic(const fs::path& file, std::span<const std::uint8_t> bytes, std::string* error) {
    const fs::path temp = AtomicTempPath(file);
    // err is taken by value, so errno is read before unlink() can overwrite it. The message names
    // the target, not the temporary.
    const auto fail = [&](int err) {
        ::unlink(temp.c_str());
        SetError(error, Describe("write", file, err));
        return false;
    };

    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) return fail(errno);
    if (!WriteAll(fd.get(), bytes.data(), bytes.size())) return fail(errno);
    // The contents must reach the disk before the rename. Otherwise a crash could leave the final
    // name pointing at incomplete data.
    if (::fsync(fd.get()) != 0) return fail(errno);
    // Closed by hand, since the destructor has no way to report a failed close().
    if (fd.Close() != 0) return fail(errno);
    if (::rename(temp.c_str(), file.c_str()) != 0) return fail(errno);

    // The data is in place; a folder that cannot be synced only weakens durability.
    fs::path folder = file.parent_path();
    // A bare file name has no parent path and lives in the current folder.
    if (folder.empty()) folder = ".";
    // The rename is a change to the folder, which needs its own fsync to survive a power loss.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        Log::Warning(Describe("sync folder", folder, errno));
    }
    return true;
}

bool WriteFileAtomic(const fs::path& file, std::string_view text, std::string* error) {
    return WriteFileAtomic(
        file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

std::optional<std::vector<std::uint8_t>> ReadFile(const fs::path& file, std::string* error) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        SetError(error, Describe("read", file, errno));
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        SetError(error, Describe("read", file, errno));
        return std::nullopt;
    }
    // Opening a folder read-only succeeds, so it is recognised here and reported with the usual
    // message for that case.
    if (S_ISDIR(info.st_mode)) {
        SetError(error, Describe("read", file, EISDIR));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    // The size is only a hint for reserving memory. The loop below reads until end of file, so a
    // file that grows or reports size 0 is still read completely.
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
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::optional<std::string> ReadTextFile(const fs::path& file, std::string* error) {
    auto bytes = ReadFile(file, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
