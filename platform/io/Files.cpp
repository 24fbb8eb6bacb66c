#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace Io::Files {

namespace {

std::function<bool(const std::filesystem::path&, const std::filesystem::path&)>& BeforeRenameHook() {
    static std::function<bool(const std::filesystem::path&, const std::filesystem::path&)> hook;
    return hook;
}

std::function<void(const std::filesystem::path&)>& SyncHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

// fsync that tells the test hook.
int FlushFd(int fd, const std::filesystem::path& path) {
    const int rc = ::fsync(fd);
    const int err = errno;
    if (auto& hook = SyncHook()) {
        hook(path);
    }
    errno = err;
    return rc;
}

void SyncFolder(std::filesystem::path folder) {
    if (folder.empty()) {
        folder = ".";
    }
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        FlushFd(dir, folder);
        ::close(dir);
    }
}

std::string Describe(std::string_view what, const std::filesystem::path& path, int err) {
    std::string text(what);
    text += " ";
    text += path.string();
    text += ": ";
    text += std::strerror(err);
    return text;
}

// Closes the descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int Release() { return std::exchange(fd_, -1); }
    // Closes now and reports the result: a failed close can mean lost written data.
    int Close() {
        int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Files replaced with Sync::Deferred and not yet flushed, each with its open descriptor.
struct Pending {
    std::vector<std::pair<std::filesystem::path, int>> files;
    Loop::MainLoop* hookedLoop = nullptr;  // the loop that flushes when it is destroyed
    bool scheduled = false;                // a flush waits at the end of the loop's frame
    // At exit, quietly: the log may be gone by now.
    ~Pending() {
        for (auto& [path, fd] : files) {
            ::fsync(fd);
            ::close(fd);
        }
    }
};

Pending& PendingFiles() {
    static Pending pending;
    return pending;
}

void Defer(const std::filesystem::path& path, int fd) {
    Pending& p = PendingFiles();
    // A file replaced again in the same frame: only its newest content needs the flush.
    for (auto& [pendingPath, pendingFd] : p.files) {
        if (pendingPath == path) {
            ::close(pendingFd);
            pendingFd = fd;
            fd = -1;
            break;
        }
    }
    if (fd >= 0) {
        p.files.emplace_back(path, fd);
    }
    Loop::MainLoop* loop = Loop::MainLoop::Current();
    if (loop == nullptr) {
        FlushPending();
        return;
    }
    if (p.hookedLoop != loop) {
        p.hookedLoop = loop;
        p.scheduled = false;
        loop->AtShutdown([] {
            FlushPending();
            PendingFiles().hookedLoop = nullptr;
            PendingFiles().scheduled = false;
        });
    }
    if (!p.scheduled) {
        p.scheduled = true;
        loop->AtEndOfFrame([] {
            PendingFiles().scheduled = false;
            FlushPending();
        });
    }
}

}  // namespace

void FlushPending() {
    auto files = std::exchange(PendingFiles().files, {});
    // The files first, then each folder once, so the folders record the renames of files on the disk.
    std::vector<std::filesystem::path> folders;
    for (auto& [path, fd] : files) {
        if (FlushFd(fd, path) != 0) {
            Core::Log::Warning(Describe("cannot flush", path, errno));
        }
        ::close(fd);
        std::filesystem::path folder = path.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    for (const auto& folder : folders) {
        SyncFolder(folder);
    }
}

Core::Result<std::string> Read(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) {
            return Core::NotFoundError(Describe("cannot open", path, err));
        }
        return Core::IoError(Describe("cannot open", path, err));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return Core::IoError(Describe("cannot stat", path, errno));
    }
    if (!S_ISREG(info.st_mode)) {
        return Core::IoError(Describe("not a regular file:", path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Core::IoError(Describe("cannot read", path, errno));
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

Core::Status WriteAtomic(const std::filesystem::path& path, std::string_view bytes, Sync sync) {
    if (path.filename().empty()) {
        return Core::InvalidArgumentError("not a file path: " + path.string());
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.Get() < 0) {
        return Core::IoError(Describe("cannot create", temporary, errno));
    }
    auto fail = [&](std::string text) {
        ::unlink(temporary.c_str());
        return Core::IoError(std::move(text));
    };
    // A temporary file left by an earlier crash keeps its mode under O_TRUNC.
    if (::fchmod(fd.Get(), 0600) != 0) {
        return fail(Describe("cannot set permissions of", temporary, errno));
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return fail(Describe("cannot write", temporary, errno));
        }
        done += static_cast<std::size_t>(n);
    }
    if (sync == Sync::Now) {
        // The data must be on the disk before the rename makes it the file, or a power loss could
        // leave an empty file under the real name.
        if (FlushFd(fd.Get(), temporary) != 0) {
            return fail(Describe("cannot flush", temporary, errno));
        }
        if (fd.Close() != 0) {
            return fail(Describe("cannot close", temporary, errno));
        }
    }
    if (auto& hook = BeforeRenameHook(); hook && !hook(temporary, path)) {
        return Core::IoError("interrupted before renaming " + temporary.string());
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(Describe("cannot rename over", path, errno));
    }
    if (sync == Sync::Deferred) {
        // The descriptor now names the renamed file: it is flushed through it later.
        Defer(path, fd.Release());
        return Core::Status::Ok();
    }
    // Make the rename itself durable.
    SyncFolder(path.parent_path());
    return Core::Status::Ok();
}

std::optional<Identity> IdentityOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return Identity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                    static_cast<int64_t>(info.st_size), static_cast<int64_t>(info.st_ctim.tv_sec),
                    static_cast<int64_t>(info.st_ctim.tv_nsec)};
}

Core::Status CreateDirectories(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (std::filesystem::is_directory(path)) {
        return Core::Status::Ok();
    }
    return Core::IoError("cannot create folder " + path.string() + ": " +
                         (ec ? ec.message() : std::string("a file is in the way")));
}

namespace Testing {
void SetBeforeRenameHook(
    std::function<bool(const std::filesystem::path& temporary, const std::filesystem::path& target)> hook) {
    BeforeRenameHook() = std::move(hook);
}
void SetSyncHook(std::function<void(const std::filesystem::path& flushed)> hook) {
    SyncHook() = std::move(hook);
}
}  // namespace Testing

}  // namespace Io::Files

namespace Io {

namespace {

struct Paths {
    std::optional<std::filesystem::path> persistentData;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> streamingAssets;
};

Paths& Settings() {
    static Paths paths;
    return paths;
}

std::filesystem::path WorkingDirectory() {
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    return ec ? std::filesystem::path(".") : cwd;
}

}  // namespace

std::filesystem::path AppPaths::persistentDataPath() {
    auto& s = Settings().persistentData;
    return s ? *s : WorkingDirectory() / "data" / "persistent";
}

std::filesystem::path AppPaths::dataPath() {
    auto& s = Settings().data;
    return s ? *s : WorkingDirectory() / "data";
}

std::filesystem::path AppPaths::streamingAssetsPath() {
    auto& s = Settings().streamingAssets;
    return s ? *s : WorkingDirectory() / "Assets" / "StreamingAssets";
}

void AppPaths::SetPersistentDataPath(std::filesystem::path path) {
    Settings().persistentData = std::move(path);
}
void AppPaths::SetDataPath(std::filesystem::path path) {
    Settings().data = std::move(path);
}
void AppPaths::SetStreamingAssetsPath(std::filesystem::path path) {
    Settings().streamingAssets = std::move(path);
}

}  // namespace Io
