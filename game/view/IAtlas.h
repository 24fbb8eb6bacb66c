#pragma once
// IAtlas: the tile faces (GameNode atlas) and the redeem-gift sprites, loaded once by the start.

#include <memory>

#include "game/controller/IController.h"
#include "game/level/ENodeState.h"

namespace Scene {
class Sprite;
class SpriteAtlas;
}  // namespace Scene

namespace Game {

class IAtlas : public IController {
public:
    // "pp" for a PayPal ball, "am" for an Amazon ball, else the grade as text ("1".."11"); nullptr when
    // the atlas has no such sprite or is not loaded.
    virtual std::shared_ptr<const Scene::Sprite> GetGameNodeSprite(Controller::ENodeState nodeState,
                                                                   int p) const = 0;
    // nullptr before the start.
    virtual std::shared_ptr<const Scene::SpriteAtlas> RedeemGiftAtlas() const = 0;
};

}  // namespace Game
