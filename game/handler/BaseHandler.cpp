/*
 * Creates one context per container on first request and hands the same object to later callers,
 * so what the board fills in afterwards reaches the handlers already built.
 */
#include "game/handler/BaseHandler.h"

#include "platform/app/Container.h"

namespace Game::Handler {

std::shared_ptr<HandlerContext> HandlerContext::Of(App::Container& services) {
    if (!services.Has<HandlerContext>()) {
        services.Instance<HandlerContext>(std::make_shared<HandlerContext>());
    }
    return services.Resolve<HandlerContext>();
}

BaseHandler::BaseHandler(std::shared_ptr<const HandlerContext> context)
    : _ctx(context ? std::move(context) : std::make_shared<const HandlerContext>()) {}

void BaseHandler::Dispose() {
    // Tasks go first, so no suspended step can resume against the empty context, whose pointers
    // are all null.
    _tasks.Cancel();
    _ctx = std::make_shared<const HandlerContext>();
}

}  // namespace Game::Handler
