#pragma once
// The store's in-app review: request a review flow (yields review information) and launch it with that
// information. Both are asynchronous and end with an error code, 0 (NoError) for success.

#include <optional>
#include <string>
#include <vector>

#include "platform/async/Task.h"

namespace Native {

enum class ReviewErrorCode {
    NoError = 0,
    StoreNotFound = 1,        // no store app on the device
    ErrorRequestingFlow = 2,  // the request failed
    ErrorLaunchingFlow = 3,   // the launch failed, or no review information was given
};

/// "NoError", "StoreNotFound", ... for logs.
const char* ToString(ReviewErrorCode code);

/// Opaque ticket from a successful request; spent by one launch.
struct ReviewInfo {
    std::string id;
    friend bool operator==(const ReviewInfo&, const ReviewInfo&) = default;
};

struct ReviewFlowResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info;  // set when error is NoError
};

class IReviewManager {
public:
    virtual ~IReviewManager() = default;
    /// Completes on a later frame.
    virtual Async::Task<ReviewFlowResult> RequestReviewFlow() = 0;
    /// Completes on a later frame; ErrorLaunchingFlow without info.
    virtual Async::Task<ReviewErrorCode> LaunchReviewFlow(std::optional<ReviewInfo> info) = 0;
};

/// Desktop: every request yields a fresh info after one frame; a launch with an info succeeds after
/// one frame (logged "store review shown"), without one it fails.
class DesktopReviewManager : public IReviewManager {
public:
    Async::Task<ReviewFlowResult> RequestReviewFlow() override;
    Async::Task<ReviewErrorCode> LaunchReviewFlow(std::optional<ReviewInfo> info) override;
    int Launches() const { return launches_; }

private:
    int requests_ = 0;
    int launches_ = 0;
};

/// Tests: answers as told (default: success with info "scripted"), after one frame; records launches.
class ScriptedReviewManager : public IReviewManager {
public:
    void SetRequestAnswer(ReviewFlowResult answer) { requestAnswer_ = std::move(answer); }
    void SetLaunchAnswer(ReviewErrorCode answer) { launchAnswer_ = answer; }

    Async::Task<ReviewFlowResult> RequestReviewFlow() override;
    Async::Task<ReviewErrorCode> LaunchReviewFlow(std::optional<ReviewInfo> info) override;

    int Requests() const { return requests_; }
    /// The info each launch was given, in order.
    const std::vector<std::optional<ReviewInfo>>& Launches() const { return launches_; }

private:
    ReviewFlowResult requestAnswer_{ReviewErrorCode::NoError, ReviewInfo{"scripted"}};
    ReviewErrorCode launchAnswer_ = ReviewErrorCode::NoError;
    int requests_ = 0;
    std::vector<std::optional<ReviewInfo>> launches_;
};

}  // namespace Native
