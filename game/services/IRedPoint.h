#pragma once

#include "game/controller/IController.h"

namespace cfg::Game {
class TbRedPoint;
}

namespace Game {

// The red-point service: a tree of badge counts built at start from the red-point table's keys.
class IRedPoint : public IController {
public:
    // The table read at start; nullptr before.
    virtual const cfg::Game::TbRedPoint* RedPointTable() const = 0;
};

}  // namespace Game
