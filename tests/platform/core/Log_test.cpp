/*
 * Checks where log messages go: to stderr by default, to a LogCapture while one is alive, and to
 * sinks added by hand. Sinks are shared by the whole process, so the tests depend on scopes and
 * handles to remove them again. The last two tests change the set of sinks while messages are
 * being sent, first from inside a sink and then from other threads.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Core {
namespace {

TEST(Log, DefaultSinkWritesLevelPrefixToStderr) {
    testing::internal::CaptureStderr();
    Log::Warning("low disk");
    Log::Exception(std::runtime_error("boom"), "loading table");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[Warning] low disk\n[Exception] loading table: boom\n");
}

TEST(Log, CaptureRecordsAndSilencesDefaultSink) {
    testing::internal::CaptureStderr();
    {
        LogCapture log;
        Log::Info("hello");
        Log::Error("bad table row 3");
        Log::Exception(std::logic_error("oops"));
        // Stops the test on a wrong count, because the lines below index into the list.
        ASSERT_EQ(log.Lines().size(), 3u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
        EXPECT_EQ(log.Lines()[2].text, "oops");
        EXPECT_TRUE(log.Contains(LogLevel::Error, "row 3"));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "row 3"));
        EXPECT_TRUE(log.Any(LogLevel::Error));
        log.Clear();
        EXPECT_FALSE(log.Any(LogLevel::Info));
    }
    Log::Info("after");
    // The exact match also proves that none of the three captured messages reached stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Info] after\n");
}

TEST(Log, NestedCapturesEachRecord) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Info("both");
        EXPECT_EQ(inner.Lines().size(), 1u);
    }
    Log::Info("outer only");
    // The outer capture saw both messages; the inner one ended with its scope.
    EXPECT_EQ(outer.Lines().size(), 2u);
}

TEST(Log, SinkMayRemoveItselfDuringACall) {
    // Keeps the two messages below off stderr.
    LogCapture quiet;
    int calls = 0;
    // Declared before the sink is added, so the lambda can refer to the handle that will own it.
    Subscription sink;
    sink = Log::AddSink([&](LogLevel, std::string_view) {
        ++calls;
        sink.Reset();
    });
    EXPECT_TRUE(sink.IsActive());
    Log::Info("one");
    Log::Info("two");
    EXPECT_EQ(calls, 1);
    sink.Reset();  // already gone: ignored
    EXPECT_FALSE(Log::AddSink(nullptr).IsActive());
}

TEST(Log, SinkRegistrationFromOtherThreads) {
    LogCapture log;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The lambda captures by reference, so the threads must be joined before the locals go out
        // of scope.
        threads.emplace_back([&] {
            while (!stop) {
                Log::AddSink([](LogLevel, std::string_view) {}).Reset();
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        Log::Info("tick");
    }
    stop = true;
    for (auto& t : threads) {
        t.join();
    }
    // Read after the joins. The count shows that no message was lost or recorded twice while sinks
    // came and went.
    EXPECT_EQ(log.Lines().size(), 2000u);
}

}  // namespace
}  // namespace Core
