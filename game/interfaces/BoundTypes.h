#pragma once
// Game::BoundTypes: the game services the start-up bound, in bind order, shared by every start-up of the
// process. Created empty at first use and only appended to; a type is listed once, so a second start-up
// in the same process (tests, benchmarks) lists the same types.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/app/Container.h"

namespace Game {

class ITest;

class BoundTypes {
public:
    struct Entry {
        std::type_index type;
        std::string name;
        // The container's instance as the test hook, or nullptr when the service offers none.
        std::function<std::shared_ptr<ITest>(App::Container&)> resolveTest;
    };

    static const std::vector<Entry>& List() { return Mutable(); }

    // Appends TI unless it is listed already.
    template <class TI>
    static void Append(std::string name) {
        static_assert(std::is_polymorphic_v<TI>, "bound services are interfaces");
        for (const Entry& e : Mutable()) {
            if (e.type == std::type_index(typeid(TI))) {
                return;
            }
        }
        Mutable().push_back({std::type_index(typeid(TI)), std::move(name), [](App::Container& c) {
                                 return std::dynamic_pointer_cast<ITest>(c.Resolve<TI>());
                             }});
    }

private:
    static std::vector<Entry>& Mutable() {
        static std::vector<Entry> list;
        return list;
    }
};

}  // namespace Game
