/*
 * Backs the typed templates of IPool with a type-erased table: they pass typeid(T) to the
 * overrides here and cast the result back to T.
 */
#pragma once
// PoolManager: IPool over the application's virtual file system.
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "framework/pool/IPool.h"

namespace App {
class Container;
}

namespace Norvik::Extra::Pool {

class PoolManager : public IPool, public IPoolInternal {
public:
    static constexpr const char* kStartError = "PoolManager Error On Start";
    static constexpr int kStartErrorCode = 406;

    explicit PoolManager(App::Container& services) : services_(&services) {}

    std::shared_ptr<App::VirtualFileSystem> FileSystem() override { return fileSystem_; }
    void Enter(std::type_index type, std::shared_ptr<IPoolBase> pool) override;
    std::shared_ptr<IPoolBase> Lookup(std::type_index type) override;

    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;

private:
    // Not owned; the container must still exist when Start resolves from it.
    App::Container* services_ = nullptr;
    // Null until Start succeeds, which is what makes IPool::PreLoad throw before then.
    std::shared_ptr<App::VirtualFileSystem> fileSystem_;
    // Empty until the table is made, as distinct from a table without pools.
    std::optional<std::unordered_map<std::type_index, std::shared_ptr<IPoolBase>>> pools_;
};

// "Norvik.PoolManager".
class PoolProvider : public ManagerProvider<IPool, IPoolInternal, PoolManager> {
public:
    PoolProvider() : ManagerProvider("Norvik.PoolManager") {}
};

}  // namespace Norvik::Extra::Pool
