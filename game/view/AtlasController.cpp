/*
 * Loads two sprite atlases through a file system that must be set before Start, then answers
 * sprite lookups from the first by node state or number.
 */
#include "game/view/AtlasController.h"

#include <stdexcept>
#include <string>

#include "platform/app/Container.h"
#include "platform/app/VirtualFileSystem.h"
#include "platform/scene/Assets.h"
#include "platform/scene/SpriteAtlas.h"

namespace Game {

void AtlasController::Inject(App::Container& services) {
    _vfs = services.Resolve<App::VirtualFileSystem>();
}

Async::Task<> AtlasController::Start() {
    if (!_vfs) {
        throw std::runtime_error("AtlasController: no virtual file system");
    }
    _gameNodeAtlas = co_await Scene::Assets::LoadAtlasAsync(*_vfs, GameNodePath);
    // Begins only after the first atlas is in its field, so a failure here still leaves
    // GetGameNodeSprite working.
    _redeemGiftAtlas = co_await Scene::Assets::LoadAtlasAsync(*_vfs, RedeemGiftPath);
}

std::shared_ptr<const Scene::Sprite> AtlasController::GetGameNodeSprite(Controller::ENodeState nodeState,
                                                                        int p) const {
    if (!_gameNodeAtlas) {
        return nullptr;
    }
    switch (nodeState) {
        case Controller::ENodeState::EPPBall:
            return _gameNodeAtlas->GetSprite("pp");
        case Controller::ENodeState::EAMBall:
            return _gameNodeAtlas->GetSprite("am");
        default:
            // Only here does p matter: 7 looks up the sprite "7", while the two states above
            // ignore it.
            return _gameNodeAtlas->GetSprite(std::to_string(p));
    }
}

}  // namespace Game
