#pragma once
// AssetInfo<T>: an asset loaded lazily by path through the virtual file system, and one kept instance
// of it. GetAsset loads on the first call and keeps the asset (a failed load is logged and tried again
// next time); GetInstance makes one copy and keeps it until Dispose destroys it (the asset stays).
// T needs an AssetLoader<T>; templates (Scene::Template) have one, whose instance is a scene object.
// The file system is not owned and must outlive the holder.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/app/VirtualFileSystem.h"
#include "platform/async/Task.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Template.h"

namespace Game {

template <class T>
struct AssetLoader;

template <>
struct AssetLoader<Scene::Template> {
    using Instance = Scene::GameObject;
    static std::shared_ptr<const Scene::Template> Load(const Core::Result<std::string>& asset,
                                                       const std::string& path, App::VirtualFileSystem& vfs) {
        if (!asset.ok()) {
            Core::Log::Error("AssetInfo: " + asset.status().message());
            return nullptr;
        }
        Core::Result<std::shared_ptr<const Scene::Template>> parsed =
            Scene::Template::Parse(*asset, path, &vfs);
        if (!parsed.ok()) {
            Core::Log::Error("AssetInfo: " + parsed.status().message());
            return nullptr;
        }
        return *std::move(parsed);
    }
    static Instance* Instantiate(const Scene::Template& asset) { return Scene::Instantiate(asset); }
    static void Destroy(Instance* instance) { Scene::GameObject::Destroy(instance); }
};

template <class T>
class AssetInfo {
public:
    using Loader = AssetLoader<T>;

    AssetInfo(App::VirtualFileSystem& vfs, std::string path) : vfs_(&vfs), Path(std::move(path)) {}

    std::shared_ptr<const T> GetAsset() {
        if (!Asset) {
            Asset = Loader::Load(vfs_->LoadBytes(Path), Path, *vfs_);
        }
        return Asset;
    }
    // The holder must outlive the task.
    Async::Task<std::shared_ptr<const T>> GetAssetAsyn() { return LoadAsync(this); }

    typename Loader::Instance* GetInstance() {
        if (typename Loader::Instance* kept = ObjInstance.Get()) {
            return kept;
        }
        std::shared_ptr<const T> asset = GetAsset();
        ObjInstance = asset ? Loader::Instantiate(*asset) : nullptr;
        return ObjInstance.Get();
    }
    void Dispose() {
        if (typename Loader::Instance* kept = ObjInstance.Get()) {
            Loader::Destroy(kept);
        }
        ObjInstance = nullptr;
    }

private:
    static Async::Task<std::shared_ptr<const T>> LoadAsync(AssetInfo* self) {
        if (!self->Asset) {
            Core::Result<std::string> bytes = co_await self->vfs_->LoadBytesAsync(self->Path);
            if (!self->Asset) {
                self->Asset = Loader::Load(bytes, self->Path, *self->vfs_);
            }
        }
        co_return self->Asset;
    }

    App::VirtualFileSystem* vfs_;

public:
    const std::string Path;
    std::shared_ptr<const T> Asset;
    Scene::Ref<typename Loader::Instance> ObjInstance;
};

}  // namespace Game
