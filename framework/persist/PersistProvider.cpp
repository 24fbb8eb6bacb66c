/*
 * Wires the persistence services into the container and drives their start and quit. Register
 * stores the container that Start and Quit later resolve from, so it has to run first. Start
 * launches both services without waiting for them to finish; one still running is handed to the
 * task scope the provider owns.
 */
#include "framework/persist/PersistProvider.h"

#include <system_error>

#include "framework/extra/Services.h"
#include "framework/persist/EntityManager.h"
#include "framework/persist/PersistManager.h"
#include "platform/app/Container.h"

namespace Norvik::Extra::Persist {

void PersistProvider::Register(App::Container& services) {
    services_ = &services;
    Services::Use(&services);
    services.Singleton<IPersist, PersistManager>();
    services.Alias<IPersistInternal, IPersist>();
    services.Singleton<IEntity, EntityManager>();
    services.Alias<IEntityInternal, IEntity>();
}

namespace {

// The start results are not awaited; a start that throws before its first wait is reported here.
void StartDetached(Async::TaskScope& tasks, Async::Task<std::optional<App::StartError>> task) {
    Async::Task<std::optional<App::StartError>> started = Async::Start(std::move(task));
    // A failure rethrown here lands in the try block of Start, which turns it into the returned
    // error.
    if (started.IsDone()) {
        (void)started.Result();  // rethrows a failure of the start
    } else {
        tasks.Start(std::move(started));  // still running: it logs a later failure itself
    }
}

}  // namespace

Async::Task<std::optional<App::StartError>> PersistProvider::Start() {
    try {
        if (services_ == nullptr) {
            throw std::logic_error("PersistProvider: not registered");
        }
        // Both are resolved before either starts, so a service that cannot be made leaves neither
        // started.
        std::shared_ptr<IPersistInternal> persist = services_->Resolve<IPersistInternal>();
        std::shared_ptr<IEntityInternal> entity = services_->Resolve<IEntityInternal>();
        if (!persist || !entity) {
            throw std::runtime_error("PersistProvider: the persistence services could not be made");
        }
        StartDetached(tasks_, persist->Start());
        // Begins even while the persistence start is still waiting, but not if that start has
        // already thrown.
        StartDetached(tasks_, entity->Start());
    } catch (const std::system_error& e) {
        // Caught ahead of std::exception, its base, where the numeric code would be lost.
        co_return App::StartError{e.what(), e.code().value()};
    } catch (const std::exception& e) {
        co_return App::StartError{e.what(), 0};
    }
    co_return std::nullopt;
}

void PersistProvider::Quit() {
    if (services_ == nullptr) {
        return;
    }
    if (auto entity = services_->Resolve<IEntityInternal>()) {
        entity->Quit();
    }
    if (auto persist = services_->Resolve<IPersistInternal>()) {
        persist->Quit();
    }
}

}  // namespace Norvik::Extra::Persist
