#pragma once
// Loading of templates and sprite atlases through the virtual file system, by path
// ("Assets/Asset/Prefabs/Game/Node.prefab"). Parsed assets are cached in the current SceneManager by
// path, so a second load is free and every caller shares one immutable asset.
// Failures (missing file, bad JSON, bad format) come back as a Core::Status (sync, with the file's kind
// of failure) or as an AssetError thrown through co_await (async); nothing is cached then.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/async/Task.h"
#include "platform/scene/SpriteAtlas.h"

namespace App {
class VirtualFileSystem;
}

namespace Scene {

class Template;  // platform/scene/Template.h

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Assets {
public:
    // fileSystem must outlive the returned assets (templates keep it to load the atlases they name).
    static Core::Result<std::shared_ptr<const Template>> LoadTemplate(App::VirtualFileSystem& fileSystem,
                                                                      const std::string& path);
    static Async::Task<std::shared_ptr<const Template>> LoadTemplateAsync(App::VirtualFileSystem& fileSystem,
                                                                          std::string path);
    static Core::Result<std::shared_ptr<const SpriteAtlas>> LoadAtlas(App::VirtualFileSystem& fileSystem,
                                                                      const std::string& path);
    static Async::Task<std::shared_ptr<const SpriteAtlas>> LoadAtlasAsync(App::VirtualFileSystem& fileSystem,
                                                                          std::string path);
    // Drops the cached asset of that path (holders keep theirs).
    static void Release(std::string_view path);
};

}  // namespace Scene
