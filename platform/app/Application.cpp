/*
 * Drives the providers and the bootstrap through start, restart and quit. Run takes the whole
 * provider list through one phase before the next begins, and running_ both blocks a second Run
 * and freezes the list. Quit and Restart do nothing until Run has set that flag. Start errors are
 * gathered into one StartError form and go through ReportStartFailure, so one failing provider
 * doesn't hold up the rest.
 */
#include "platform/app/Application.h"

#include <exception>

#include "platform/core/Log.h"

namespace App {

namespace {

class StartOnlyBootstrap : public Bootstrap {
public:
    explicit StartOnlyBootstrap(std::function<Async::Task<>(Application&)> onStart)
        : onStart_(std::move(onStart)) {}
    Async::Task<> OnStart(Application& app) override { return onStart_(app); }

private:
    std::function<Async::Task<>(Application&)> onStart_;
};

}  // namespace

Application::Application() : events_(std::make_shared<EventBus>()) {
    // The container and events_ share one bus, so providers that resolve it meet the handlers
    // registered through Events().
    services_.Instance<EventBus>(events_);
}

Application::~Application() = default;

void Application::Register(std::shared_ptr<ServiceProvider> provider) {
    if (!provider) {
        Core::Log::Warning("Application: a null service provider was not registered");
        return;
    }
    if (running_) {
        Core::Log::Warning("Application: " + provider->Name() + " registered after Run() was not registered");
        return;
    }
    providers_.push_back(std::move(provider));
}

void Application::SetStartFailedHandler(StartFailedHandler handler) {
    startFailed_ = std::move(handler);
}

void Application::SetBootstrap(std::shared_ptr<Bootstrap> bootstrap) {
    bootstrap_ = std::move(bootstrap);
}

void Application::SetBootstrap(std::function<Async::Task<>(Application&)> onStart) {
    // An empty function clears the bootstrap; wrapping it would make OnStart throw
    // bad_function_call.
    bootstrap_ = onStart ? std::make_shared<StartOnlyBootstrap>(std::move(onStart)) : nullptr;
}

void Application::ReportStartFailure(const ServiceProvider& provider, const StartError& error) {
    if (startFailed_) {
        startFailed_(provider, error);
    } else {
        Core::Log::Error(provider.Name() + " --> " + error.message);
    }
}

Async::Task<> Application::Run() {
    if (running_) {
        co_return;
    }
    // Set before any hook or await, so a Run() entered while this one is suspended returns at the
    // check above.
    running_ = true;
    // Providers registered from a provider's own hooks would change the list under the loops: refused by
    // Register() since running_ is set.
    for (const auto& provider : providers_) {
        // Registration finishes for the whole list before the first Init, so an Init can resolve a
        // service bound by a later provider.
        provider->Register(services_);
    }
    for (const auto& provider : providers_) {
        provider->Init();
    }
    // The local copy keeps this bootstrap alive across the awaits, and OnInit and OnStart reach
    // the same object even if SetBootstrap is called in between.
    std::shared_ptr<Bootstrap> bootstrap = bootstrap_;
    if (bootstrap) {
        bootstrap->OnInit(*this);
    }
    for (const auto& provider : providers_) {
        std::optional<StartError> failure;
        try {
            failure = co_await provider->Start();
        } catch (const StartException& e) {
            // Keeps the error the provider threw; the handlers below have to build one from the
            // text they can get.
            failure = e.Error();
        } catch (const std::exception& e) {
            failure = StartError{e.what(), 0};
        } catch (...) {
            failure = StartError{"unknown exception", 0};
        }
        if (failure) {
            ReportStartFailure(*provider, *failure);
        }
    }
    if (bootstrap) {
        tasks_.Start(bootstrap->OnStart(*this));
    }
}

void Application::Quit() {
    if (!running_ || quit_) {
        return;
    }
    // Set before the hooks run, so a provider that calls Application::Quit from its own Quit does
    // not start the loop again.
    quit_ = true;
    for (const auto& provider : providers_) {
        try {
            provider->Quit();
        } catch (const std::exception& e) {
            Core::Log::Exception(e, provider->Name() + " quit");
        }
    }
    if (bootstrap_) {
        bootstrap_->OnQuit();
    }
}

void Application::Restart() {
    if (!running_) {
        return;
    }
    // No flag is kept here as in Quit, so a further call runs the hooks again.
    for (const auto& provider : providers_) {
        try {
            provider->Restart();
        } catch (const std::exception& e) {
            Core::Log::Exception(e, provider->Name() + " restart");
        }
    }
    if (bootstrap_) {
        bootstrap_->OnAppRestart();
    }
}

}  // namespace App
