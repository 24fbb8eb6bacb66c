/*
 * Keeps one table from pool class to pool: Start creates it once the file system is resolved,
 * Enter fills it, Lookup reads it, and Quit disposes the pools and empties it.
 */
#include "framework/pool/PoolManager.h"

#include "platform/app/Container.h"
#include "platform/core/Log.h"

namespace Norvik::Extra::Pool {

Async::Task<std::optional<App::StartError>> PoolManager::Start() {
    fileSystem_ =
        services_->Has<App::VirtualFileSystem>() ? services_->Resolve<App::VirtualFileSystem>() : nullptr;
    if (!fileSystem_) {
        throw App::StartException(App::StartError{kStartError, kStartErrorCode});
    }
    pools_.emplace();
    co_return std::nullopt;
}

void PoolManager::Enter(std::type_index type, std::shared_ptr<IPoolBase> pool) {
    if (!pools_) {
        Core::Log::Error("PoolManager: a pool was entered before the start");
        pools_.emplace();
    }
    auto& slot = (*pools_)[type];
    // Entering the same pool again must not dispose it, hence the comparison.
    if (slot && slot != pool) {
        slot->Dispose();
    }
    slot = std::move(pool);
}

std::shared_ptr<IPoolBase> PoolManager::Lookup(std::type_index type) {
    // Before Start this looks the same to callers as having no pool of that type.
    if (!pools_) {
        return nullptr;
    }
    auto it = pools_->find(type);
    return it == pools_->end() ? nullptr : it->second;
}

void PoolManager::Quit() {
    if (pools_) {
        for (auto& [type, pool] : *pools_) {
            pool->Dispose();
        }
        pools_->clear();
    }
}

}  // namespace Norvik::Extra::Pool
