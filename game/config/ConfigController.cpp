/*
 * Reads the table files through the virtual file system at Start and hands out the parsed set by
 * pointer.
 */
#include "game/config/ConfigController.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Format.h"

namespace Game {

ConfigController::ConfigController(App::Container& services)
    : files_(services.Resolve<App::VirtualFileSystem>()) {}

ConfigController::ConfigController(std::shared_ptr<App::VirtualFileSystem> files)
    : files_(std::move(files)) {}

Async::Task<> ConfigController::Start() {
    Load();
    co_return;
}

void ConfigController::Load() {
    if (!files_) {
        throw std::runtime_error("ConfigController: no virtual file system to load the tables from");
    }
    // tables_ is assigned after the Tables constructor returns, so a throw from LoadTable leaves
    // it as it was.
    tables_ = std::make_unique<cfg::Tables>([this](const std::string& f) { return LoadTable(f); });
}

cfg::ByteReader ConfigController::LoadTable(const std::string& fileName) const {
    // A table named items is read from Assets/Asset/GameData/items.bytes.
    Core::Result<std::string> asset = files_->LoadBytes(Core::Format(BASE_PATH, fileName));
    if (!asset.ok()) {
        throw std::runtime_error(asset.status().message());
    }
    return cfg::ByteReader(*std::move(asset));
}

}  // namespace Game
