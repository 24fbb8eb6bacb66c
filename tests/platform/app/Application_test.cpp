/*
 * Checks how Application takes its providers and its bootstrap through register, init, start and
 * quit. The scripted provider and bootstrap write each step into one shared trace, and the tests
 * compare that trace with the exact order expected. Failures are scripted by an Outcome, and waits
 * by a number of frames, so the fixture's loop has to be run before a pending start can finish.
 */
#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Delay.h"
#include "platform/core/Log.h"
#include "platform/loop/MainLoop.h"

namespace {

using App::Application;
using App::StartError;
using App::StartException;
using Trace = std::vector<std::string>;

enum class Outcome {
    Ok,
    ErrorResult,     // completes with an error object
    StartException,  // fails with the error object
    OtherException,  // fails with some other exception
};

// A provider that logs its calls and ends Start as told. The trace is held by reference and must
// outlive the provider.
class ScriptedProvider : public App::ServiceProvider {
public:
    ScriptedProvider(std::string name, Outcome outcome, int waitFrames, Trace& trace)
        : name_(std::move(name)), outcome_(outcome), waitFrames_(waitFrames), trace_(trace) {}

    std::string Name() const override { return name_; }
    void Register(App::Container&) override { trace_.push_back(name_ + ".Register"); }
    void Init() override { trace_.push_back(name_ + ".Init"); }
    Async::Task<std::optional<StartError>> Start() override {
        trace_.push_back(name_ + ".Start");
        // With 0 frames Start runs through without suspending, so a provider can also be tested
        // finishing at once.
        if (waitFrames_ > 0) {
            co_await Async::DelayFrames(waitFrames_);
        }
        // Logged before the outcome is acted on, so a failing provider leaves a ".Started" entry
        // too; it marks the end of the wait, not success.
        trace_.push_back(name_ + ".Started");
        switch (outcome_) {
            case Outcome::Ok:
                break;
            case Outcome::ErrorResult:
                co_return StartError{name_ + " Error On Start", 406};
            case Outcome::StartException:
                throw StartException(StartError{name_ + " Error On Start", 406});
            case Outcome::OtherException:
                throw std::runtime_error(name_ + " broke");
        }
        co_return std::nullopt;
    }
    void Quit() override {
        // Logged before the throw, so the trace shows that Quit was reached even when it fails.
        trace_.push_back(name_ + ".Quit");
        if (outcome_ == Outcome::OtherException) {
            throw std::runtime_error("quit failed");
        }
    }

private:
    std::string name_;
    Outcome outcome_;
    int waitFrames_;
    Trace& trace_;
};

// A bootstrap whose OnStart stays pending until the test sets release, which shows whether Run
// waits for it.
class ScriptedBootstrap : public App::Bootstrap {
public:
    explicit ScriptedBootstrap(Trace& trace) : trace_(trace) {}
    void OnInit(Application&) override { trace_.push_back("Bootstrap.OnInit"); }
    Async::Task<> OnStart(Application&) override {
        trace_.push_back("Bootstrap.OnStart");
        // Reads the member through this at each check, so the bootstrap must stay alive while the
        // wait is pending.
        std::function<bool()> released = [this] { return release; };
        co_await Async::WaitUntil(std::move(released));
        trace_.push_back("Bootstrap.Done");
    }
    void OnQuit() override { trace_.push_back("Bootstrap.OnQuit"); }
    bool release = false;

private:
    Trace& trace_;
};

// A reported failure as plain values; the defaulted comparison lets whole lists be matched with
// EXPECT_EQ.
struct Failure {
    std::string provider;
    std::string message;
    int code;
    bool operator==(const Failure&) const = default;
};

class ApplicationTest : public ::testing::Test {
protected:
    void Add(std::string name, Outcome outcome, int waitFrames = 0) {
        app.Register(std::make_shared<ScriptedProvider>(std::move(name), outcome, waitFrames, trace));
    }
    // Runs the loop until the task is done. A failed ASSERT leaves only this helper, not the test
    // that called it.
    void RunToEnd(Async::Task<>& run) {
        ASSERT_TRUE(loop.RunUntil([&run] { return run.IsDone(); }, 2000));
        run.Result();
    }

    Loop::MainLoop loop;
    // Declared before app, so it is destroyed after it: the providers app holds refer to this
    // trace.
    Trace trace;
    Application app;
};

TEST_F(ApplicationTest, StartsInOrderReportsEveryKindOfFailureAndGoesOn) {
    Add("Persist", Outcome::Ok, 2);  // the next one must wait for it
    Add("ExtraData", Outcome::ErrorResult);
    Add("Audio", Outcome::StartException, 1);
    Add("Pool", Outcome::OtherException);
    Add("Event", Outcome::Ok);
    auto bootstrap = std::make_shared<ScriptedBootstrap>(trace);
    app.SetBootstrap(bootstrap);
    std::vector<Failure> failures;
    app.SetStartFailedHandler([&failures](const App::ServiceProvider& p, const StartError& e) {
        failures.push_back({p.Name(), e.message, e.code});
    });

    Async::Task<> run = Async::Start(app.Run());
    RunToEnd(run);

    // Each phase covers the providers in registration order before the next phase begins. Starts
    // do not overlap: Persist waits 2 frames, yet "Persist.Started" comes before
    // "ExtraData.Start". "Bootstrap.Done" is absent because release is still false.
    const Trace expected{"Persist.Register", "ExtraData.Register", "Audio.Register",    "Pool.Register",
                         "Event.Register",   "Persist.Init",       "ExtraData.Init",    "Audio.Init",
                         "Pool.Init",        "Event.Init",         "Bootstrap.OnInit",  "Persist.Start",
                         "Persist.Started",  "ExtraData.Start",    "ExtraData.Started", "Audio.Start",
                         "Audio.Started",    "Pool.Start",         "Pool.Started",      "Event.Start",
                         "Event.Started",    "Bootstrap.OnStart"};
    EXPECT_EQ(trace, expected);
    // A returned error and a thrown StartException arrive alike, with code 406. Another exception
    // is reported with its what() text and code 0.
    EXPECT_EQ(failures, (std::vector<Failure>{{"ExtraData", "ExtraData Error On Start", 406},
                                              {"Audio", "Audio Error On Start", 406},
                                              {"Pool", "Pool broke", 0}}));

    // The bootstrap's start is not awaited by Run; it goes on by itself.
    bootstrap->release = true;
    loop.RunFrames(2);
    EXPECT_EQ(trace.back(), "Bootstrap.Done");
}

TEST_F(ApplicationTest, SecondRunReturnsAtOnceEvenWhileTheFirstIsStarting) {
    // The 3 frame wait keeps the first run pending while the second one is made.
    Add("Persist", Outcome::Ok, 3);
    Async::Task<> first = Async::Start(app.Run());
    EXPECT_FALSE(first.IsDone());
    Async::Task<> second = Async::Start(app.Run());
    EXPECT_TRUE(second.IsDone());
    RunToEnd(first);
    Async::Task<> third = Async::Start(app.Run());
    EXPECT_TRUE(third.IsDone());
    // One set of entries after three runs: the second and third started nothing. No bootstrap is
    // set here, and the run still completes.
    EXPECT_EQ(trace, (Trace{"Persist.Register", "Persist.Init", "Persist.Start", "Persist.Started"}));
}

TEST_F(ApplicationTest, WithoutAHandlerAFailingStartIsLogged) {
    Add("ExtraDataManager", Outcome::ErrorResult);
    Core::LogCapture log;
    Async::Task<> run = Async::Start(app.Run());
    RunToEnd(run);
    // The logged text is the provider's name, an arrow, then the error's message, which here
    // begins with the name again.
    EXPECT_TRUE(log.Contains(Core::LogLevel::Error, "ExtraDataManager --> ExtraDataManager Error On Start"));
}

TEST_F(ApplicationTest, QuitReachesEveryProviderOnceAfterRun) {
    Add("Persist", Outcome::Ok);
    Add("Pool", Outcome::OtherException);  // its Quit throws too
    Add("Event", Outcome::Ok);
    app.SetBootstrap(std::make_shared<ScriptedBootstrap>(trace));
    // Takes Pool's start failure, which is not what this test is about.
    app.SetStartFailedHandler([](const App::ServiceProvider&, const StartError&) {});

    app.Quit();  // not running yet: nothing to quit
    EXPECT_TRUE(trace.empty());

    Async::Task<> run = Async::Start(app.Run());
    RunToEnd(run);
    // Drops the entries of the run, so what follows holds quit steps alone.
    trace.clear();
    Core::LogCapture log;
    app.Quit();
    app.Quit();
    // Quit goes in registration order, not in reverse, with the bootstrap last. Pool's throw does
    // not keep Event from quitting, a failed start does not exempt Pool, and the second Quit adds
    // nothing.
    EXPECT_EQ(trace, (Trace{"Persist.Quit", "Pool.Quit", "Event.Quit", "Bootstrap.OnQuit"}));
    EXPECT_TRUE(log.Contains(Core::LogLevel::Exception, "quit failed"));
}

TEST_F(ApplicationTest, ContainerHoldsTheEventBus) {
    // Compares addresses: services that resolve the bus must get the very object that Events()
    // returns, or they would miss each other's events.
    EXPECT_EQ(app.Services().Resolve<App::EventBus>().get(), &app.Events());
}

}  // namespace
