#pragma once
// Whole-file reads and atomic replacement for records, the preferences file and the cached server
// configuration, plus the app's folder settings. Files the app writes are readable by their owner
// only (0600). Nothing here throws; failures come back as a Core::Status whose message names the
// path and the system error, never the content.

#include <filesystem>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Status.h"

namespace Io::Files {

// Reads the whole file at path. Fails with NotFound when there is no file at the path (the parent
// folder may be missing too), with Io when the path exists but could not be read (a folder, no
// permission, an I/O error).
[[nodiscard]] Core::Result<std::string> Read(const std::filesystem::path& path);

// When WriteAtomic makes a replacement durable, that is, safe from a power loss and not only from a
// killed process (which the rename alone already is).
enum class Sync {
    Now,       // the temporary file is flushed before the rename, the folder after it
    Deferred,  // renamed at once; the file and its folder are flushed after the frame (see FlushPending)
};

// Replaces the file at path with bytes as one step: the bytes go to a temporary file beside it
// ("<name>.tmp" in the same folder) and the temporary file is renamed over the target before this
// returns, so a reader, or the next run after a killed process, sees either the old content or the new
// one, whole. The parent folder must exist. The file ends up with owner-only permissions whatever the
// old file had. On failure the old file is untouched and the status tells why.
// With Sync::Deferred the flush to the disk comes after the frame (see FlushPending): until it is done a
// power loss may lose the new content, or on some file systems leave the file empty or cut short.
Core::Status WriteAtomic(const std::filesystem::path& path, std::string_view bytes, Sync sync = Sync::Now);

// Flushes every file replaced with Sync::Deferred since the last flush, and each of their folders, once
// each however often a file was replaced, and returns when they are on the disk. Callers run it where
// the app may be stopped next: pause and quit; it also runs when the main loop is destroyed, and at once
// for a deferred write made with no loop. Main thread only.
// Within a loop, the end of each frame that replaced files hands them to a flusher thread, so the next
// frame does not wait for the disk: a frame's files are flushed once, together, while the next frame
// runs (the frames handed over while a flush is running share the next one). A failed flush is logged
// with the path by the main thread, at the next hand-over or FlushPending().
void FlushPending();

// What tells one version of a file from another without reading it. WriteAtomic gives the file a new
// inode, and any other change moves its change time, so an equal identity means the file was left alone
// since the identity was taken.
struct Identity {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t changedSeconds = 0;
    int64_t changedNanoseconds = 0;
    bool operator==(const Identity&) const = default;
};
// The identity of the regular file at path; nothing when there is none (or it cannot be read).
std::optional<Identity> IdentityOf(const std::filesystem::path& path);

// Creates the folder and every missing parent; ok when the folder exists afterwards.
Core::Status CreateDirectories(const std::filesystem::path& path);

namespace Testing {
// Called by WriteAtomic after the temporary file is written and flushed, just before the rename.
// Returning false simulates a crash at that point: WriteAtomic fails and leaves the
// temporary file behind, as a killed process would. Pass an empty function to remove the hook.
// For tests only; not thread-safe.
void SetBeforeRenameHook(
    std::function<bool(const std::filesystem::path& temporary, const std::filesystem::path& target)> hook);
// Called with the path of every file or folder WriteAtomic and the flushes of deferred writes flush,
// after the flush, on the thread that flushed. Pass an empty function to remove the hook. For tests only.
void SetSyncHook(std::function<void(const std::filesystem::path& flushed)> hook);
// Returns once every flush handed over at the ends of frames so far is done; flushes nothing itself.
void WaitForHandedFlushes();
}  // namespace Testing

}  // namespace Io::Files

namespace Io {

// The app's folders, settings of the application (the host sets them at start from its command line
// or configuration; tests point them at a temporary folder). The game's own names are kept.
//   persistentDataPath   records, the preferences file, the cached server configuration;
//                        default "<working directory>/data/persistent"
//   dataPath             the app's data folder; default "<working directory>/data"
//   streamingAssetsPath  read-only files shipped with the app; default
//                        "<working directory>/Assets/StreamingAssets"
// Main thread only. The folders are not created here: writers create what they need.
struct AppPaths {
    static std::filesystem::path persistentDataPath();
    static std::filesystem::path dataPath();
    static std::filesystem::path streamingAssetsPath();

    static void SetPersistentDataPath(std::filesystem::path path);
    static void SetDataPath(std::filesystem::path path);
    static void SetStreamingAssetsPath(std::filesystem::path path);
};

}  // namespace Io
