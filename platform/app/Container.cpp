/*
 * Stores type-erased bindings and builds singletons on first use. Bind and BindInstance both end
 * in Place, which keeps one binding per type. ResolveErased returns a stored instance or runs the
 * make function, which may re-enter the container for its dependencies. Finished singletons are
 * cached in their binding and also listed in built_, which sets the release order.
 */
#include "platform/app/Container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/Log.h"

namespace App {

Container::~Container() {
    // Let go of the bindings first, so the built list holds the last reference of each singleton and the
    // release order is the reverse of the build order.
    bindings_.clear();
    keyed_.clear();
    // Popped one by one from the back, because the order in which a vector destroys its own
    // elements is not specified.
    while (!built_.empty()) {
        built_.pop_back();
    }
}

std::string Container::TypeName(std::type_index type) {
    const char* mangled = type.name();
    int status = 0;
    char* text = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : mangled;
    // __cxa_demangle allocates the text with malloc, so it is freed here after the copy; free
    // accepts null when demangling failed.
    std::free(text);
    return name;
}

void Container::RefuseNull(std::type_index type, const std::string& key) {
    Core::Log::Error("Container: null instance for " + TypeName(type) +
                     (key.empty() ? "" : " (key \"" + key + "\")") + " not bound");
}

void Container::BadAlias(std::type_index alias, std::type_index target) {
    Core::Log::Error("Container: the instance of " + TypeName(target) + " is not a " + TypeName(alias));
}

void Container::Place(std::type_index type, Binding binding) {
    auto it = bindings_.find(type);
    if (it == bindings_.end()) {
        // Only a first binding is recorded, so binding a type again leaves no duplicate in
        // boundTypes_.
        boundTypes_.push_back(type);
        bindings_.emplace(type, std::move(binding));
    } else {
        it->second = std::move(binding);
    }
}

void Container::Bind(std::type_index type, Binding::Kind kind,
                     std::function<std::shared_ptr<void>(Container&)> make) {
    Binding b;
    b.kind = kind;
    b.make = std::move(make);
    Place(type, std::move(b));
}

void Container::BindInstance(std::type_index type, std::shared_ptr<void> instance) {
    Binding b;
    b.kind = Binding::Kind::Instance;
    b.instance = std::move(instance);
    Place(type, std::move(b));
}

std::shared_ptr<void> Container::ResolveErased(std::type_index type) {
    auto it = bindings_.find(type);
    if (it == bindings_.end()) {
        Core::Log::Error("Container: no binding for " + TypeName(type));
        return nullptr;
    }
    // Given instances end here, since null ones are refused at binding; only singletons and
    // aliases go on to make.
    if (it->second.instance) {
        return it->second.instance;
    }
    // Still set means this type's make is on the call stack. If A's constructor resolves B and B's
    // resolves A, the second entry for A throws here.
    if (it->second.building) {
        throw ResolveError("Container: cyclic construction of " + TypeName(type));
    }
    // The make call may bind more types (rehashing bindings_), so find the binding again afterwards.
    struct Building {
        Container& c;
        std::type_index type;
        // Runs on an exception too, so a failed build clears the flag and a later resolve can try
        // again.
        ~Building() {
            auto found = c.bindings_.find(type);
            if (found != c.bindings_.end()) {
                found->second.building = false;
            }
        }
    };
    it->second.building = true;
    Building guard{*this, type};
    // Called through a copy, because make may rebind this very type and so destroy the stored
    // function while it runs.
    std::function<std::shared_ptr<void>(Container&)> make = it->second.make;
    Binding::Kind kind = it->second.kind;
    std::shared_ptr<void> made = make(*this);
    if (kind == Binding::Kind::Alias) {
        return made;  // the target holds the instance; the alias follows it
    }
    auto again = bindings_.find(type);
    // The binding may have been replaced during make; a given instance or a binding of another
    // kind is not overwritten.
    if (again != bindings_.end() && again->second.kind == kind && !again->second.instance) {
        again->second.instance = made;
    }
    // Dependencies resolved in a constructor finish first: if A needs B, built_ holds B then A,
    // and A is released before B.
    built_.push_back(made);
    return made;
}

std::shared_ptr<void> Container::ResolveKeyed(std::type_index type, std::string_view key) {
    auto it = keyed_.find({type, std::string(key)});
    if (it == keyed_.end()) {
        Core::Log::Error("Container: no " + TypeName(type) + " bound under the key \"" + std::string(key) +
                         "\"");
        return nullptr;
    }
    return it->second;
}

}  // namespace App
