#include "platform/io/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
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

using PendingFiles = std::vector<std::pair<std::filesystem::path, int>>;

// Flushes the files handed to it, newest descriptor of each path only, then each of their folders once,
// so the folders record the renames of files that are on the disk. Closes every descriptor. Failures
// come back as texts: this runs on the flusher's thread, where the log may not be used.
void FlushFiles(PendingFiles files, std::vector<std::string>& failures) {
    std::vector<std::filesystem::path> folders;
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto& [path, fd] = files[i];
        // A file replaced again in a later frame: the older inode is gone from the folder already.
        const bool replacedLater = std::any_of(files.begin() + static_cast<std::ptrdiff_t>(i) + 1, files.end(),
                                               [&](const auto& later) { return later.first == path; });
        if (!replacedLater && FlushFd(fd, path) != 0) {
            failures.push_back(Describe("cannot flush", path, errno));
        }
        ::close(fd);
        if (replacedLater) {
            continue;
        }
        std::filesystem::path folder = path.parent_path();
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    for (const auto& folder : folders) {
        SyncFolder(folder);
    }
}

// The flushes of deferred writes run on a thread of their own, so a frame does not wait for the disk.
// Batches handed over while one is being flushed are flushed together after it. Wait() returns once
// everything handed over before it is on the disk.
class Flusher {
public:
    Flusher() {
        // Made before the flusher, so it outlives the thread at exit.
        SyncHook();
    }
    ~Flusher() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        work_.notify_one();
        if (thread_.joinable()) {
            thread_.join();
        }
        // Left by a thread that never started, or handed over while it stopped.
        std::vector<std::string> ignored;
        FlushFiles(std::exchange(queue_, {}), ignored);
    }
    Flusher(const Flusher&) = delete;
    Flusher& operator=(const Flusher&) = delete;

    void Hand(PendingFiles files) {
        if (files.empty()) {
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (!thread_.joinable()) {
                thread_ = std::thread([this] { Run(); });
            }
            for (auto& file : files) {
                queue_.push_back(std::move(file));
            }
            ++handed_;
        }
        work_.notify_one();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        const uint64_t target = handed_;
        done_.wait(lock, [&] { return flushed_ >= target; });
    }

    // What failed since the last call, for the main thread's log.
    std::vector<std::string> TakeFailures() {
        std::lock_guard lock(mutex_);
        return std::exchange(failures_, {});
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (true) {
            work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;  // stopping, nothing left
            }
            PendingFiles batch = std::exchange(queue_, {});
            const uint64_t upTo = handed_;
            lock.unlock();
            std::vector<std::string> failures;
            FlushFiles(std::move(batch), failures);
            lock.lock();
            for (auto& failure : failures) {
                failures_.push_back(std::move(failure));
            }
            flushed_ = upTo;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    PendingFiles queue_;
    uint64_t handed_ = 0;   // batches handed over so far
    uint64_t flushed_ = 0;  // batches on the disk so far
    bool stop_ = false;
    std::vector<std::string> failures_;
    std::thread thread_;
};

// Files replaced with Sync::Deferred in the current frame, each with its open descriptor.
struct Pending {
    PendingFiles files;
    Loop::MainLoop* hookedLoop = nullptr;  // the loop that flushes when it is destroyed
    bool scheduled = false;                // a hand-over waits at the end of the loop's frame
    Flusher flusher;
    // At exit, quietly: the log may be gone by now. The flusher's destructor flushes what it holds.
    ~Pending() {
        for (auto& [path, fd] : files) {
            ::fsync(fd);
            ::close(fd);
        }
    }
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}

void LogFailures(Pending& p) {
    for (const std::string& failure : p.flusher.TakeFailures()) {
        Core::Log::Warning(failure);
    }
}

// The end of a frame: the frame's files go to the flusher, which the next frame does not wait for.
void HandOver() {
    Pending& p = ThePending();
    p.scheduled = false;
    p.flusher.Hand(std::exchange(p.files, {}));
    LogFailures(p);
}

void Defer(const std::filesystem::path& path, int fd) {
    Pending& p = ThePending();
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
            ThePending().hookedLoop = nullptr;
            ThePending().scheduled = false;
        });
    }
    if (!p.scheduled) {
        p.scheduled = true;
        loop->AtEndOfFrame(HandOver);
    }
}

}  // namespace

void FlushPending() {
    Pending& p = ThePending();
    p.flusher.Hand(std::exchange(p.files, {}));
    p.flusher.Wait();
    LogFailures(p);
}

namespace Testing {
void WaitForHandedFlushes() {
    ThePending().flusher.Wait();
}
}  // namespace Testing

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

    // A new temporary file takes its owner-only mode from the open.
    int created = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    const bool leftover = created < 0 && errno == EEXIST;
    if (leftover) {
        created = ::open(temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    }
    Fd fd(created);
    if (fd.Get() < 0) {
        return Core::IoError(Describe("cannot create", temporary, errno));
    }
    auto fail = [&](std::string text) {
        ::unlink(temporary.c_str());
        return Core::IoError(std::move(text));
    };
    // One left by an earlier crash keeps its mode under O_TRUNC.
    if (leftover && ::fchmod(fd.Get(), 0600) != 0) {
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
