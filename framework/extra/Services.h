#pragma once
// Norvik::Extra::Services: the framework's service container as the static code of the framework
// reaches it (a record's update operation, the game clock). The host (or the first framework provider
// that registers) points it at the application's container; the container must outlive that use.
// Main thread only.
#include <memory>

#include "platform/app/Container.h"

namespace Norvik::Extra {

class Services {
public:
    // Sets (or, with nullptr, clears) the container. Not owned.
    static void Use(App::Container* container);
    static App::Container* Current();
    // The service bound to I, or nullptr when there is no container or I is not bound (no error line:
    // callers decide how bad that is).
    template <class I>
    static std::shared_ptr<I> Find() {
        App::Container* c = Current();
        if (c == nullptr || !c->Has<I>()) {
            return nullptr;
        }
        return c->Resolve<I>();
    }
};

}  // namespace Norvik::Extra
