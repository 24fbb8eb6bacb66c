#pragma once
// App::Container: the service container. Binds interfaces to implementations (lazy singletons made by
// constructor injection), to given instances, to keyed instances, and aliases of other bindings.
//
// Contracts:
// - Main thread only; no locks.
// - Resolve<I>() of an unbound type logs an error and returns nullptr (so a caller can check).
// - Constructing a singleton that needs itself, directly or through others, throws ResolveError: that is a
//   wiring fault, and handing back a half-built graph would only crash later. An exception thrown by an
//   implementation's constructor propagates as it is. In both cases the binding stays unbuilt.
// - Binding a type again replaces its binding (and drops the container's hold on an instance built from
//   the old one); the type keeps its first place in BoundTypes().
// - The container owns the instances it built or was given; when it dies it lets go of them, the last
//   built first.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace App {

// Thrown by Resolve when a singleton's construction needs the singleton itself.
class ResolveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Container;

// A class that takes its service fields from the container: `void Inject(App::Container&)`.
template <class T>
concept Injectable = requires(T& obj, Container& c) {
    obj.Inject(c);
};

class Container {
public:
    Container() = default;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Binds I to Impl as a lazy singleton: built on first resolution, from `Impl(Container&)` when it has
    // that constructor (it resolves its own dependencies there), else from `Impl()`.
    template <class I, class Impl = I>
    void Singleton() {
        static_assert(std::is_base_of_v<I, Impl> || std::is_same_v<I, Impl>, "Impl must derive from I");
        static_assert(std::is_constructible_v<Impl, Container&> || std::is_default_constructible_v<Impl>,
                      "Impl needs a constructor taking Container& or a default constructor");
        Bind(typeid(I), Binding::Kind::Singleton, [](Container& c) -> std::shared_ptr<void> {
            std::shared_ptr<I> made;
            if constexpr (std::is_constructible_v<Impl, Container&>) {
                made = std::make_shared<Impl>(c);
            } else {
                made = std::make_shared<Impl>();
            }
            return made;
        });
    }

    // Binds I to an existing instance (a null instance is refused with an error log).
    template <class I>
    void Instance(std::shared_ptr<I> instance) {
        if (!instance) {
            RefuseNull(typeid(I), {});
            return;
        }
        BindInstance(typeid(I), std::shared_ptr<void>(std::move(instance)));
    }

    // Binds an instance of I under a key ("EffectCamera"); keyed instances are not in BoundTypes().
    template <class I>
    void Instance(std::string key, std::shared_ptr<I> instance) {
        if (!instance) {
            RefuseNull(typeid(I), key);
            return;
        }
        keyed_[{std::type_index(typeid(I)), std::move(key)}] = std::shared_ptr<void>(std::move(instance));
    }

    // Makes IAlias resolve to the instance of I (bound now or later). The instance must also be an IAlias:
    // an upcast when I derives from IAlias, else a dynamic cast (a failed cast logs and resolves nullptr).
    template <class IAlias, class I>
    void Alias() {
        Bind(typeid(IAlias), Binding::Kind::Alias, [](Container& c) -> std::shared_ptr<void> {
            std::shared_ptr<I> target = c.Resolve<I>();
            if (!target) {
                return nullptr;
            }
            std::shared_ptr<IAlias> alias;
            if constexpr (std::is_base_of_v<IAlias, I>) {
                alias = target;
            } else {
                static_assert(std::is_polymorphic_v<I>,
                              "an alias to an unrelated type needs a polymorphic I");
                alias = std::dynamic_pointer_cast<IAlias>(target);
                if (!alias) {
                    BadAlias(typeid(IAlias), typeid(I));
                }
            }
            return alias;
        });
    }

    // The instance bound to I, built on first use; nullptr (and an error log) when I is not bound.
    template <class I>
    std::shared_ptr<I> Resolve() {
        return std::static_pointer_cast<I>(ResolveErased(typeid(I)));
    }

    // As Resolve, but nullptr without a log when I is not bound (a service that may be absent).
    template <class I>
    std::shared_ptr<I> TryResolve() {
        return Has<I>() ? Resolve<I>() : nullptr;
    }

    // The instance of I bound under key; nullptr (and an error log) when there is none.
    template <class I>
    std::shared_ptr<I> Resolve(std::string_view key) {
        return std::static_pointer_cast<I>(ResolveKeyed(typeid(I), key));
    }

    // As Resolve(key), but nullptr without a log when nothing is bound under key.
    template <class I>
    std::shared_ptr<I> TryResolve(std::string_view key) const {
        auto it = keyed_.find({std::type_index(typeid(I)), std::string(key)});
        return it != keyed_.end() ? std::static_pointer_cast<I>(it->second) : nullptr;
    }

    // The game's name for Resolve<I>().
    template <class I>
    std::shared_ptr<I> GetService() {
        return Resolve<I>();
    }

    template <class I>
    bool Has() const {
        return bindings_.count(std::type_index(typeid(I))) != 0;
    }

    // Field injection: lets obj take its services (`obj.Inject(*this)`).
    template <Injectable T>
    void Inject(T& obj) {
        obj.Inject(*this);
    }

    // Every unkeyed bound type (singletons, instances, aliases), in the order it was first bound.
    const std::vector<std::type_index>& BoundTypes() const { return boundTypes_; }

private:
    struct Binding {
        enum class Kind { Singleton, Instance, Alias };
        Kind kind = Kind::Singleton;
        std::function<std::shared_ptr<void>(Container&)> make;  // singleton and alias
        std::shared_ptr<void> instance;                         // built singleton or given instance
        bool building = false;
    };

    // The readable name of a type, for error texts only: demangling is far dearer than a lookup.
    static std::string TypeName(std::type_index type);
    static void RefuseNull(std::type_index type, const std::string& key);
    static void BadAlias(std::type_index alias, std::type_index target);

    void Bind(std::type_index type, Binding::Kind kind,
              std::function<std::shared_ptr<void>(Container&)> make);
    void BindInstance(std::type_index type, std::shared_ptr<void> instance);
    void Place(std::type_index type, Binding binding);
    std::shared_ptr<void> ResolveErased(std::type_index type);
    std::shared_ptr<void> ResolveKeyed(std::type_index type, std::string_view key);

    std::unordered_map<std::type_index, Binding> bindings_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> keyed_;
    std::vector<std::type_index> boundTypes_;
    std::vector<std::shared_ptr<void>> built_;  // singletons in build order, released in reverse
};

}  // namespace App
