/*
 * Counts the executing frames of a scope-started chain and frees its started frame. A suspended
 * chain is destroyed here only when it is cancelled and its count is zero. A chain that ends
 * leaves its scope first, then loses its frame, then has its failure reported.
 */
#include "platform/async/Task.h"

#include "platform/async/Cancellation.h"
#include "platform/async/TaskScope.h"
#include "platform/core/Log.h"

namespace Async::detail {

namespace {

void DestroyChain(ScopeLink& link) noexcept {
    // top is cleared before destroy(), so a nested call from the frame's destructors finds nothing
    // to destroy twice.
    if (std::coroutine_handle<> h = std::exchange(link.top, {})) {
        h.destroy();
    }
}

}  // namespace

void PushRunning(PromiseBase& p) noexcept {
    if (p.link) {
        ++p.link->running;
    }
}

void PopRunning(PromiseBase& p) noexcept {
    if (p.link) {
        --p.link->running;
    }
}

void AfterSuspend(const std::shared_ptr<ScopeLink>& link) noexcept {
    if (link->cancelled && link->running == 0) {
        DestroyChain(*link);
    }
}

void FinishScoped(std::coroutine_handle<> h, PromiseBase& p) noexcept {
    // p lives inside the frame, so link and failure are copied out before h.destroy() frees it.
    std::shared_ptr<ScopeLink> link = p.link;
    const std::exception_ptr failure = p.exception;
    if (link->scope != nullptr) {
        link->scope->Leave(*link);
    }
    link->top = {};
    h.destroy();
    if (failure) {
        ReportFailure(failure);
    }
}

void ThrowCanceled() {
    throw OperationCanceled();
}

void ReportFailure(const std::exception_ptr& e) noexcept {
    try {
        std::rethrow_exception(e);
    } catch (const OperationCanceled&) {
        // A cancelled task ends quietly.
    } catch (const std::exception& ex) {
        Core::Log::Exception(ex, "TaskScope");
    } catch (...) {
        Core::Log::Error("TaskScope: a task failed with an unknown exception");
    }
}

}  // namespace Async::detail
