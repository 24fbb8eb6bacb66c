/*
 * Runs the request and launch tasks of the desktop and scripted review managers to completion on a
 * main loop. A request yields an error code and, on success, an info that the launch takes.
 */
#include "platform/native/ReviewManager.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace {

using Native::ReviewErrorCode;
using Native::ReviewFlowResult;
using Native::ReviewInfo;

// Takes over the task, checks that it doesn't finish at once, and steps the loop until it is done.
// The limit keeps a task that never ends from hanging the test.
template <class T>
T RunToEnd(Loop::MainLoop& loop, Async::Task<T> task) {
    auto started = Async::Start(std::move(task));
    EXPECT_FALSE(started.IsDone()) << "store operations complete on a later frame";
    loop.RunUntil([&] { return started.IsDone(); }, 1000);
    return started.Result();
}

TEST(ReviewManager, DesktopRequestYieldsInfoThatALaunchSpends) {
    Loop::MainLoop loop;
    Native::DesktopReviewManager store;
    Core::LogCapture log;
    ReviewFlowResult flow = RunToEnd(loop, store.RequestReviewFlow());
    EXPECT_EQ(flow.error, ReviewErrorCode::NoError);
    ASSERT_TRUE(flow.info.has_value());
    EXPECT_EQ(RunToEnd(loop, store.LaunchReviewFlow(flow.info)), ReviewErrorCode::NoError);
    // A launch without info fails and isn't counted, so Launches stays at 1.
    EXPECT_EQ(RunToEnd(loop, store.LaunchReviewFlow(std::nullopt)), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_EQ(store.Launches(), 1);
    EXPECT_TRUE(log.Contains(Core::LogLevel::Info, "store review shown"));
}

TEST(ReviewManager, ScriptedAnswersAsToldAndRecordsLaunches) {
    Loop::MainLoop loop;
    Native::ScriptedReviewManager store;
    // The error wins: the info given along with it is dropped.
    store.SetRequestAnswer({ReviewErrorCode::StoreNotFound, ReviewInfo{"ignored"}});
    ReviewFlowResult flow = RunToEnd(loop, store.RequestReviewFlow());
    EXPECT_EQ(flow.error, ReviewErrorCode::StoreNotFound);
    EXPECT_FALSE(flow.info.has_value()) << "a failed request hands out no info";
    EXPECT_STREQ(Native::ToString(flow.error), "StoreNotFound");

    store.SetLaunchAnswer(ReviewErrorCode::ErrorLaunchingFlow);
    // A launch that is told to fail is still recorded, with the info it was given.
    EXPECT_EQ(RunToEnd(loop, store.LaunchReviewFlow(ReviewInfo{"r1"})), ReviewErrorCode::ErrorLaunchingFlow);
    ASSERT_EQ(store.Launches().size(), 1u);
    EXPECT_EQ(store.Launches()[0], ReviewInfo{"r1"});
    EXPECT_EQ(store.Requests(), 1);
}

}  // namespace
