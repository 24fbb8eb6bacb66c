#pragma once
// App::VirtualFileSystem: loads assets by their path ("Assets/Asset/GameData/game_tbtask.bytes").
//
// - The asset root is the folder that "Assets/" names: by default "Assets" in the working directory; the
//   host sets the one it found with SetDefaultAssetRoot() before the services are made (or SetAssetRoot()
//   on one).
//   A path may start with "Assets/" or be relative to the root; both name the same file.
// - A path that would leave the root (absolute, or with a ".." part) is refused (InvalidArgument); a
//   missing asset is NotFound, an unreadable one Io, each with a clear text. Nothing throws.
// - No cache: every load reads the file, so nothing is held between loads. Release() is there for callers
//   that pair their loads with releases, and does nothing.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/app/ServiceProvider.h"
#include "platform/async/Task.h"
#include "platform/core/Status.h"

namespace App {

class VirtualFileSystem {
public:
    // The process-wide default root (initially "Assets" in the working directory).
    static std::filesystem::path DefaultAssetRoot();
    static void SetDefaultAssetRoot(std::filesystem::path root);

    VirtualFileSystem();  // root: DefaultAssetRoot()
    explicit VirtualFileSystem(std::filesystem::path root);

    const std::filesystem::path& AssetRoot() const { return root_; }
    void SetAssetRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The whole file; the failure's message names the path.
    [[nodiscard]] Core::Result<std::string> LoadBytes(std::string_view path) const;
    // The same load as a task (lazy: it reads when awaited or started).
    Async::Task<Core::Result<std::string>> LoadBytesAsync(std::string path) const;
    void Release(std::string_view path);

private:
    std::filesystem::path root_;
};

// Binds VirtualFileSystem as a singleton in the application's container.
class VirtualFileSystemProvider : public ServiceProvider {
public:
    std::string Name() const override { return "VirtualFileSystem"; }
    void Register(Container& services) override;
};

}  // namespace App
