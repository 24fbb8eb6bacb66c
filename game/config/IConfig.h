#pragma once
// Game::IConfig: the configuration tables, loaded by the configuration controller's start (the first
// controller start of the start-up). Both properties are nullptr before that start and after a failed one.

#include "game/controller/IController.h"
#include "game/data/Tables.h"

namespace Game {

class IConfig : public IController {
public:
    // The loaded tables.
    virtual const cfg::Tables* Tables() const = 0;
    // The one-row global settings of the loaded tables.
    virtual const cfg::Game::TbGlobalConfig* Global() const = 0;
};

}  // namespace Game
