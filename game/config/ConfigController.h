#pragma once
// Game::ConfigController: loads the nine table files "Assets/Asset/GameData/{0}.bytes" through the virtual
// file system when it starts. Its wake-up and its release do nothing.
//
// A failed load (a missing asset, a broken table) fails the start with that error; the tables then stay
// absent, so no caller sees a partly loaded configuration.

#include <memory>
#include <string>

#include "game/config/IConfig.h"
#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"

namespace Game {

class ConfigController final : public IConfig {
public:
    static constexpr const char* BASE_PATH = "Assets/Asset/GameData/{0}.bytes";

    // Takes the virtual file system from the container.
    explicit ConfigController(App::Container& services);
    explicit ConfigController(std::shared_ptr<App::VirtualFileSystem> files);

    void Awake() override {}
    // Loads all tables synchronously and completes at once.
    Async::Task<> Start() override;

    const cfg::Tables* Tables() const override { return tables_.get(); }
    const cfg::Game::TbGlobalConfig* Global() const override {
        return tables_ ? &tables_->TbGlobalConfig() : nullptr;
    }

private:
    void Load();
    cfg::ByteReader LoadTable(const std::string& fileName) const;

    std::shared_ptr<App::VirtualFileSystem> files_;
    std::unique_ptr<cfg::Tables> tables_;
};

}  // namespace Game
