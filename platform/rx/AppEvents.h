#pragma once
// Application focus, pause and quit streams. The host raises them from its window and signal handling;
// tests raise them directly. Handlers run synchronously inside Raise...(), in subscription order; a
// handler reset during a raise does not run, one subscribed during a raise waits for the next one.

#include <functional>

#include "platform/core/Subscription.h"

namespace Rx {

class AppEvents {
public:
    [[nodiscard]] static Core::Subscription OnFocus(std::function<void(bool focused)> fn);
    [[nodiscard]] static Core::Subscription OnPause(std::function<void(bool paused)> fn);
    [[nodiscard]] static Core::Subscription OnQuit(std::function<void()> fn);

    static void RaiseFocus(bool focused);
    static void RaisePause(bool paused);
    static void RaiseQuit();
};

}  // namespace Rx
