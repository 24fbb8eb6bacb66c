#include "platform/async/Task.h"

#include "platform/async/Cancellation.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace Async::detail {

namespace {

// Detached tasks still running. The loop releases them when it shuts down, so a task left waiting on
// a delay that will never come does not outlive the loop.
PromiseBase* g_detached = nullptr;
bool g_hooked = false;

void Unlink(PromiseBase& p) {
    if (p.prevDetached != nullptr) {
        p.prevDetached->nextDetached = p.nextDetached;
    } else if (g_detached == &p) {
        g_detached = p.nextDetached;
    }
    if (p.nextDetached != nullptr) {
        p.nextDetached->prevDetached = p.prevDetached;
    }
    p.prevDetached = nullptr;
    p.nextDetached = nullptr;
}

void DestroyAllDetached() {
    // Destroying a frame can wake others (a LifetimeSource local cancels): loop until none is left.
    while (g_detached != nullptr) {
        PromiseBase* p = g_detached;
        Unlink(*p);
        p->self.destroy();
    }
    g_hooked = false;
}

}  // namespace

void RegisterDetached(PromiseBase& p) {
    p.nextDetached = g_detached;
    p.prevDetached = nullptr;
    if (g_detached != nullptr) {
        g_detached->prevDetached = &p;
    }
    g_detached = &p;
    if (!g_hooked) {
        if (Loop::MainLoop* loop = Loop::MainLoop::Current()) {
            loop->AtShutdown(&DestroyAllDetached);
            g_hooked = true;
        }
    }
}

void FinishDetached(PromiseBase& p) noexcept {
    Unlink(p);
    if (p.exception) {
        ReportFailure(p.exception);
    }
}

void ReportFailure(const std::exception_ptr& e) noexcept {
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        // A cancelled task ends quietly.
    } catch (const std::exception& ex) {
        Core::Log::Exception(ex, "Task.Forget");
    } catch (...) {
        Core::Log::Error("Task.Forget: a task failed with an unknown exception");
    }
}

}  // namespace Async::detail
