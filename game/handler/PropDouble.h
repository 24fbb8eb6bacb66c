#pragma once
// PropDouble: the dormant double prop: every matrix grade and every non-ball tile one grade up.

#include "game/handler/Handlers.h"

namespace Game::Handler {

class PropDouble : public DoubleHandler {
public:
    void OnDouble() override;
};

}  // namespace Game::Handler
