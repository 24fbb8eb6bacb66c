#pragma once
// PropFilter: the dormant filter prop: clears every tile of one grade and queues a fall, whose post step
// releases the lock.

#include "game/handler/Handlers.h"

namespace Game::Handler {

class PropFilter : public FilterHandler {
public:
    explicit PropFilter(App::Container& services) : FilterHandler(HandlerContext::Of(services)) {}

    Async::Task<> OnFilter(int filter) override;
};

}  // namespace Game::Handler
