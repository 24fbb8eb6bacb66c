#pragma once
// PropCrash: the dormant crash prop: one tile bursts and leaves, then the fall is queued.

#include "game/handler/Handlers.h"

namespace Game::Handler {

class PropCrash : public CrashHandler {
public:
    explicit PropCrash(App::Container& services) : CrashHandler(HandlerContext::Of(services)) {}

    void OnCrash(Core::Vector2Int crood) override;

private:
    Async::Task<> Crash(Core::Vector2Int crood);
};

}  // namespace Game::Handler
