#pragma once
// PersistProvider ("Norvik.PersistManager"): binds IPersist to PersistManager (alias IPersistInternal)
// and IEntity to EntityManager (alias IEntityInternal). Start starts the persistence service and then
// the entity store; a failure becomes the error result with its message and code. Quit: the entity
// store, then the persistence service.
#include "platform/app/ServiceProvider.h"
#include "platform/async/TaskScope.h"

namespace Norvik::Extra::Persist {

class PersistProvider : public App::ServiceProvider {
public:
    std::string Name() const override { return "Norvik.PersistManager"; }
    void Register(App::Container& services) override;
    Async::Task<std::optional<App::StartError>> Start() override;
    void Quit() override;

private:
    App::Container* services_ = nullptr;
    Async::TaskScope tasks_;
};

}  // namespace Norvik::Extra::Persist
