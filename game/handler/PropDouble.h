#pragma once
// PropDouble: the dormant double prop: every matrix grade and every non-ball tile one grade up.

#include "game/handler/Handlers.h"

namespace Game::Handler {

class PropDouble : public DoubleHandler {
public:
    explicit PropDouble(App::Container& services) : DoubleHandler(HandlerContext::Of(services)) {}

    void OnDouble() override;
};

}  // namespace Game::Handler
