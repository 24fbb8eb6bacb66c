/*
 * Loads templates and sprite atlases through a file system and caches the parsed results in the
 * current SceneManager. Each load looks in the cache first, then reads the bytes and hands the
 * read result to a parse helper, which adds context to a read failure and stores only a successful
 * parse. The synchronous and asynchronous loads share these helpers and differ in how they read
 * and report failure: one returns a status, the other throws. Without a current SceneManager
 * loading still works, but nothing is cached.
 */
#include "platform/scene/Assets.h"

#include "platform/app/VirtualFileSystem.h"
#include "platform/scene/SceneManagerImpl.h"

namespace Scene {

namespace {

// The asset root is part of the key, so the same path under two roots gives two entries: root
// "/data" and path "Assets/Node.prefab" give "/data|Assets/Node.prefab".
std::string Key(const App::VirtualFileSystem& fs, std::string_view path) {
    return fs.AssetRoot().string() + "|" + std::string(path);
}

// The member pointer picks the cache, so one helper serves both asset types. A null result means a
// miss, whether the key is absent or there is no SceneManager.
template <class Map>
typename Map::mapped_type Cached(Map SceneManager::Impl::*map, const std::string& key) {
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        return nullptr;
    }
    auto& m = sm->impl().*map;
    auto it = m.find(key);
    return it != m.end() ? it->second : nullptr;
}

template <class Map>
void Store(Map SceneManager::Impl::*map, const std::string& key, typename Map::mapped_type value) {
    if (SceneManager* sm = SceneManager::Current()) {
        (sm->impl().*map)[key] = std::move(value);
    }
}

using TemplateMap = decltype(SceneManager::Impl::templates);
using AtlasMap = decltype(SceneManager::Impl::atlases);

// Takes the read result rather than plain bytes, so both loads report a failed read alike: the
// kind is kept and the message gains the asset type and path.
Core::Result<std::shared_ptr<const Template>> ParseTemplate(App::VirtualFileSystem& fs,
                                                            const std::string& path,
                                                            const Core::Result<std::string>& bytes) {
    if (!bytes.ok()) {
        return Core::Status(bytes.status().kind(), "template " + path + ": " + bytes.status().message());
    }
    Core::Result<std::shared_ptr<const Template>> r = Template::Parse(*bytes, path, &fs);
    if (r.ok()) {
        Store(&SceneManager::Impl::templates, Key(fs, path), *r);
    }
    return r;
}

Core::Result<std::shared_ptr<const SpriteAtlas>> ParseAtlas(App::VirtualFileSystem& fs,
                                                            const std::string& path,
                                                            const Core::Result<std::string>& bytes) {
    if (!bytes.ok()) {
        return Core::Status(bytes.status().kind(), "atlas " + path + ": " + bytes.status().message());
    }
    Core::Result<std::shared_ptr<const SpriteAtlas>> r = SpriteAtlas::Parse(*bytes, path);
    if (r.ok()) {
        Store(&SceneManager::Impl::atlases, Key(fs, path), *r);
    }
    return r;
}

}  // namespace

Core::Result<std::shared_ptr<const Template>> Assets::LoadTemplate(App::VirtualFileSystem& fileSystem,
                                                                   const std::string& path) {
    if (auto hit = Cached(&SceneManager::Impl::templates, Key(fileSystem, path))) {
        return hit;
    }
    return ParseTemplate(fileSystem, path, fileSystem.LoadBytes(path));
}

Async::Task<std::shared_ptr<const Template>> Assets::LoadTemplateAsync(App::VirtualFileSystem& fileSystem,
                                                                       std::string path) {
    if (auto hit = Cached(&SceneManager::Impl::templates, Key(fileSystem, path))) {
        co_return hit;
    }
    // The path is a by-value parameter and so lives in the coroutine frame across this suspension.
    // The file system is held by reference and must still be alive when the task resumes.
    Core::Result<std::string> bytes = co_await fileSystem.LoadBytesAsync(path);
    Core::Result<std::shared_ptr<const Template>> r = ParseTemplate(fileSystem, path, bytes);
    if (!r.ok()) {
        throw AssetError(r.status().message());
    }
    co_return *std::move(r);
}

Core::Result<std::shared_ptr<const SpriteAtlas>> Assets::LoadAtlas(App::VirtualFileSystem& fileSystem,
                                                                   const std::string& path) {
    if (auto hit = Cached(&SceneManager::Impl::atlases, Key(fileSystem, path))) {
        return hit;
    }
    return ParseAtlas(fileSystem, path, fileSystem.LoadBytes(path));
}

Async::Task<std::shared_ptr<const SpriteAtlas>> Assets::LoadAtlasAsync(App::VirtualFileSystem& fileSystem,
                                                                       std::string path) {
    if (auto hit = Cached(&SceneManager::Impl::atlases, Key(fileSystem, path))) {
        co_return hit;
    }
    Core::Result<std::string> bytes = co_await fileSystem.LoadBytesAsync(path);
    Core::Result<std::shared_ptr<const SpriteAtlas>> r = ParseAtlas(fileSystem, path, bytes);
    if (!r.ok()) {
        throw AssetError(r.status().message());
    }
    co_return *std::move(r);
}

void Assets::Release(std::string_view path) {
    SceneManager* sm = SceneManager::Current();
    if (sm == nullptr) {
        return;
    }
    // Callers give no root here, so the entry is dropped for every root. The leading separator
    // makes the whole path match: "Node.prefab" does not remove "/data|Assets/Node.prefab".
    const std::string suffix = "|" + std::string(path);
    for (auto* map : {&sm->impl().templates}) {
        std::erase_if(*map, [&](const auto& kv) { return kv.first.ends_with(suffix); });
    }
    std::erase_if(sm->impl().atlases, [&](const auto& kv) { return kv.first.ends_with(suffix); });
}

}  // namespace Scene
