#pragma once
// ManagerProvider: the provider of one framework service. Register binds the public interface I as a
// singleton of Impl and the internal interface (start and quit) as an alias of the same binding, and
// points Norvik::Extra::Services at the container; Init reports nothing; Start hands back the
// manager's own start result (an error result, or a failed completion that it throws); Quit calls the
// manager's quit; Restart does nothing.
#include <optional>
#include <string>
#include <utility>

#include "framework/extra/Services.h"
#include "platform/app/Container.h"
#include "platform/app/ServiceProvider.h"
#include "platform/async/Task.h"

namespace Norvik::Extra {

// The internal view of every manager: what its provider calls.
class IManagerInternal {
public:
    virtual ~IManagerInternal() = default;
    virtual Async::Task<std::optional<App::StartError>> Start() = 0;
    virtual void Quit() = 0;
};

template <class I, class IInternal, class Impl>
class ManagerProvider : public App::ServiceProvider {
public:
    explicit ManagerProvider(std::string name) : name_(std::move(name)) {}

    std::string Name() const override { return name_; }

    void Register(App::Container& services) override {
        services_ = &services;
        Services::Use(&services);
        services.Singleton<I, Impl>();
        services.Alias<IInternal, I>();
    }

    Async::Task<std::optional<App::StartError>> Start() override { return StartManager(services_); }

    void Quit() override {
        if (services_ != nullptr) {
            if (auto internal = services_->Resolve<IInternal>()) {
                internal->Quit();
            }
        }
    }

private:
    // A named coroutine (not a lambda), taking what it needs by value.
    static Async::Task<std::optional<App::StartError>> StartManager(App::Container* services) {
        if (services == nullptr) {
            co_return App::StartError{"service was not registered", 0};
        }
        std::shared_ptr<IInternal> internal = services->Resolve<IInternal>();
        if (!internal) {
            co_return App::StartError{"service could not be made", 0};
        }
        co_return co_await internal->Start();
    }

    std::string name_;
    App::Container* services_ = nullptr;
};

}  // namespace Norvik::Extra
