#pragma once
// The abstract handler classes: one per step of a move and one per dormant prop. The command loop is the
// only caller of the move handlers; the services are bound under these classes.

#include <vector>

#include "game/handler/Commands.h"
#include "game/handler/BaseHandler.h"
#include "platform/async/Task.h"
#include "platform/core/Math.h"

namespace Game::Handler {

class TouchHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    // position in board coordinates.
    virtual void OnTouchBegin(Core::Vector3 position) = 0;
    virtual void OnTouchMove(Core::Vector3 position) = 0;
    virtual void OnTouchEnd() = 0;
    // The board locked during the press: drop the chain without merging.
    virtual void OnTouchCancel() = 0;
};

class ConnectHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnConnected(Core::Vector2Int crood) = 0;
    virtual void OnUnconnected() = 0;
    virtual void OnSelected() = 0;
};

class MergeHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnMerge(std::vector<Core::Vector2Int> croods) = 0;
};

class FallHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnFall(const FallCommand& data) = 0;
};

class BoomHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnBoom(const BoomCommand& data) = 0;
};

class HitHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnHit() = 0;
    virtual void OnUnHit() = 0;
};

class PostHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnPost(const PostCommand& data) = 0;
};

class VEXAHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnVEXA(const VEXACommand& data) = 0;
};

class ShuffleHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnShuffle() = 0;
};

class FilterHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual Async::Task<> OnFilter(int filter) = 0;
};

class DoubleHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnDouble() = 0;
};

class CrashHandler : public BaseHandler {
public:
    using BaseHandler::BaseHandler;
    virtual void OnCrash(Core::Vector2Int crood) = 0;
};

}  // namespace Game::Handler
