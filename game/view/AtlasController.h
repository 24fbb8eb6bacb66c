/*
 * Declares the controller that keeps two sprite atlases in shared ownership, empty until Start
 * fills them, and serves lookups from them.
 */
#pragma once

#include <memory>

#include "game/view/IAtlas.h"

namespace App {
class Container;
class VirtualFileSystem;
}  // namespace App

namespace Game {

class AtlasController final : public IAtlas {
public:
    static constexpr const char* GameNodePath = "Assets/Asset/Texture/Atlas/GameNode.spriteatlas";
    static constexpr const char* RedeemGiftPath = "Assets/Asset/Texture/Atlas/RedeemGift.spriteatlas";

    AtlasController() = default;

    // Service fields: the virtual file system.
    void Inject(App::Container& services);
    // Sets the same field as Inject, so the later call of the two wins; Start reads it, and
    // atlases already loaded stay as they are.
    void SetFileSystem(std::shared_ptr<App::VirtualFileSystem> vfs) { _vfs = std::move(vfs); }

    void Awake() override {}
    // Loads both atlases; a missing one fails the start.
    Async::Task<> Start() override;

    std::shared_ptr<const Scene::Sprite> GetGameNodeSprite(Controller::ENodeState nodeState,
                                                           int p) const override;
    // The caller shares ownership, so an atlas it keeps outlives this controller.
    std::shared_ptr<const Scene::SpriteAtlas> RedeemGiftAtlas() const override { return _redeemGiftAtlas; }

private:
    std::shared_ptr<App::VirtualFileSystem> _vfs;
    std::shared_ptr<const Scene::SpriteAtlas> _gameNodeAtlas;
    std::shared_ptr<const Scene::SpriteAtlas> _redeemGiftAtlas;
};

}  // namespace Game
