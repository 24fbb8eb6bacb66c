/*
 * Runs the request and launch halves of a store review as coroutines, once for desktop play and
 * once under a test's control. Each one waits a single frame before it answers, so the result
 * arrives on a later frame. The info from a request is handed to the launch, which fails without
 * it.
 */
#include "platform/native/ReviewManager.h"

#include "platform/async/Delay.h"
#include "platform/core/Log.h"

namespace Native {

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::StoreNotFound:
            return "StoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            break;
    }
    return "ErrorLaunchingFlow";
}

Async::Task<ReviewFlowResult> DesktopReviewManager::RequestReviewFlow() {
    // Numbered before the wait, so requests that overlap still get their own ids; the first yields
    // "desktop-review-1".
    const int n = ++requests_;
    co_await Async::NextFrame();
    co_return ReviewFlowResult{ReviewErrorCode::NoError, ReviewInfo{"desktop-review-" + std::to_string(n)}};
}

Async::Task<ReviewErrorCode> DesktopReviewManager::LaunchReviewFlow(std::optional<ReviewInfo> info) {
    co_await Async::NextFrame();
    if (!info) {
        co_return ReviewErrorCode::ErrorLaunchingFlow;
    }
    ++launches_;
    Core::Log::Info("store review shown");
    co_return ReviewErrorCode::NoError;
}

Async::Task<ReviewFlowResult> ScriptedReviewManager::RequestReviewFlow() {
    ++requests_;
    // Copied before the wait: a SetRequestAnswer made during that frame applies to the next
    // request, not this one.
    ReviewFlowResult answer = requestAnswer_;
    co_await Async::NextFrame();
    if (answer.error != ReviewErrorCode::NoError) {
        answer.info.reset();  // a failed request never hands out information
    }
    co_return answer;
}

Async::Task<ReviewErrorCode> ScriptedReviewManager::LaunchReviewFlow(std::optional<ReviewInfo> info) {
    // Recorded before the check, so a launch without info shows up in Launches() too.
    launches_.push_back(info);
    const ReviewErrorCode answer = info ? launchAnswer_ : ReviewErrorCode::ErrorLaunchingFlow;
    co_await Async::NextFrame();
    co_return answer;
}

}  // namespace Native
