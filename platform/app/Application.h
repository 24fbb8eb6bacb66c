#pragma once
// App::Application: the application core. Owns the service container and the event bus, holds the
// service providers in registration order, runs them once and calls the bootstrap hook.
//
// Run(): Register of every provider, Init of every provider, the bootstrap's OnInit, then Start of each
// provider in order, each awaited before the next. A start that fails (an error result or a failed
// completion) goes to the failing-start handler with that provider and its error; the remaining providers
// still start. Then the bootstrap's OnStart runs in the application's task scope (not awaited; a failure
// in it is logged).
// A second Run() (also while the first is still starting) returns at once.
//
// The container holds the bus: Services().Resolve<EventBus>() is Events().
// Main thread only. The application must outlive its running start tasks.

#include <functional>
#include <memory>
#include <vector>

#include "platform/app/Container.h"
#include "platform/app/EventBus.h"
#include "platform/app/ServiceProvider.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScope.h"

namespace App {

class Application;

// Hooks of the game's start-up, called by the application.
class Bootstrap {
public:
    virtual ~Bootstrap() = default;
    // After every provider's Init, before the starts.
    virtual void OnInit(Application&) {}
    // After every provider's start; not awaited by the application.
    virtual Async::Task<> OnStart(Application& app) = 0;
    // From Application::Quit, after the providers.
    virtual void OnQuit() {}
    // From Application::Restart, after the providers.
    virtual void OnAppRestart() {}
};

class Application {
public:
    using StartFailedHandler = std::function<void(const ServiceProvider& provider, const StartError& error)>;

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application();

    // Adds a provider (run in this order). Refused with a warning once Run() has begun, or when null.
    void Register(std::shared_ptr<ServiceProvider> provider);

    // Without a handler, a failing start is written to the error log as "<name> --> <message>".
    void SetStartFailedHandler(StartFailedHandler handler);

    void SetBootstrap(std::shared_ptr<Bootstrap> bootstrap);
    // A bootstrap of only a start hook.
    void SetBootstrap(std::function<Async::Task<>(Application&)> onStart);

    Async::Task<> Run();

    // Quit of every provider in registration order, then the bootstrap's OnQuit. Once, and only after
    // Run() has begun; a provider's Quit that throws is logged and the others still quit.
    void Quit();

    // Restart of every provider in registration order, then the bootstrap's OnAppRestart; only after
    // Run() has begun; a throwing Restart is logged and the others still restart.
    void Restart();

    bool HasRun() const { return running_; }
    Container& Services() { return services_; }
    EventBus& Events() { return *events_; }
    const std::vector<std::shared_ptr<ServiceProvider>>& Providers() const { return providers_; }

private:
    void ReportStartFailure(const ServiceProvider& provider, const StartError& error);

    Container services_;
    std::shared_ptr<EventBus> events_;
    std::vector<std::shared_ptr<ServiceProvider>> providers_;
    StartFailedHandler startFailed_;
    std::shared_ptr<Bootstrap> bootstrap_;
    bool running_ = false;
    bool quit_ = false;
    // The bootstrap's start; goes first, while the services it uses are still here.
    Async::TaskScope tasks_;
};

}  // namespace App
